/*
 * Prepares the slaughter packing list of one lot as a landscape report. The constructor sets the
 * SQL of four queries that all take the lot's id, and monta() builds the layout once. For each
 * lot, abre() binds the id, opens the queries and fills in the two texts that depend on the data;
 * visualizarRomaneio() then shows the preview. The body lists the slaughter records, and the
 * summary holds the lot's totals and three subreports: the slaughter summary, the negotiated
 * prices and the occurrences.
 */
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRomaneioAbate.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "purchase_orders/settlement/ColunasRelatorio.h"

#include <initializer_list>
#include <string_view>
#include <tuple>

using report::HAlign;

namespace {

const QString kPeso = QStringLiteral("#,##0.00");
// The sections are split by semicolons and the third one is for zero: a yield of 54.2 prints as
// 54.20 %, while one with no weight behind it prints as 0 %. The percent sign is quoted text and
// does not scale the value.
const QString kPercentual = QStringLiteral("#,##0.00\" %\";;0\" %\"");

using Coluna = ColunaRelatorio;

// Captioned values of the lot, one per line from y (in mm) at x.
void valores(report::Band &b, double x, double y, std::initializer_list<std::pair<const char *, const char *>> linhas,
             const QString &formato = kPeso)
{
    // Both element names are built from the field name, so a field should appear only once in a
    // band if it is to be found by name.
    for (const auto &[rotulo, campo] : linhas) {
        b.addLabel(QStringLiteral("ppLabel") + QLatin1String(campo), {x, y, 45, 4.5}, QString::fromUtf8(rotulo), HAlign::Left, true);
        // The caption takes 45 mm and the value 30 mm after a gap of 1 mm. With x = 0 the value
        // runs from 46 to 76, and with x = 32 from 78 to 108, which is where monta() puts the
        // Propriedade and Frigorífico headings.
        b.addData(QStringLiteral("ppDB") + QLatin1String(campo), {x + 46, y, 30, 4.5}, QLatin1String(campo), formato, HAlign::Right);
        // A line is 4.5 mm high, which leaves 0.5 mm before the next one.
        y += 5;
    }
}

} // namespace

// Nothing is opened here, so the object can be created before a lot is known. The SQL and the
// layout stay the same for its whole life; only the lot's id, the data and two texts change.
TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget *owner)
    : TF_Print_Form5(owner), logotipo(&LogotipoEmpresa)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRomaneioAbate"));
    setWindowTitle(QStringLiteral("Romaneio Abate"));

    // The lot's figures repeat on every record: the farm weight less the scale's lot discount,
    // the plant's scale weights, the loss when a farm weight exists and the yields (0 without
    // the weight they are taken on); rendering carcasses stay out of the plant's yield.
    QRelatorio.setObjectName(QStringLiteral("QRelatorio"));
    // Built in three steps: registros reads one row per slaughter record, lote adds the totals of
    // the whole lot to each row with OVER (), and the last SELECT derives averages and percentages
    // from them. The summary can therefore take the lot's figures from whichever record is
    // current. The outer joins keep a record that has no weighing or classification yet. Each
    // joined table must give at most one row per record, the scale view one per lot; a second row
    // would count the head twice in cabecas and its weight twice in peso_carcaca.
    QRelatorio.setSql(QStringLiteral(
        "WITH registros AS ( "
        "SELECT o.id_ordem_compra_gado, o.data_abate, la.sequencia, la.numero_lote, la.id_lote_abate, "
        "       LPAD(forn.codigo_entidade, 8, '0') || ' - ' || forn.nome fornecedor, "
        "       LPAD(ace.codigo_entidade, 8, '0') || ' - ' || ace.nome assessor, "
        "       SUBSTR(kelmo_pec.pkg_lote_abate.propriedade_rural_lote(la.id_lote_abate), 1, 200) origem, "
        "       kelmo_pec.pkg_lote_abate.notas_fiscais(la.id_lote_abate) notas_produtor, "
        "       kelmo_pec.pkg_registro_abate.gta_lote_abate(o.id_ordem_compra_gado, la.id_lote_abate, 0) gtas, "
        "       ra.sequencia_abate, CASE WHEN ra.sexo = 'F' THEN 'FÊMEA' ELSE 'MACHO' END sexo, "
        "       fi.codigo || ' - ' || fi.descricao idade, tc.sigla tipificacao, "
        "       qc.id_qualidade_carcaca || ' - ' || qc.descricao qualidade, cl.descricao classificacao, td.descricao destino, "
        "       CASE WHEN EXISTS (SELECT 1 FROM kelmo_pec.registro_abate_ocorrencia x WHERE x.id_registro_abate = ra.id_registro_abate) "
        "            THEN 'Sim' ELSE 'Não' END ocorrencia, "
        "       cf.codigo || ' - ' || cf.descricao camara, "
        "       NVL(cp.peso1, 0) + NVL(cp.peso2, 0) peso, NVL(tc.graxaria, 0) graxaria, "
        "       la.peso_fazenda, b.balancao_lote_bruto, b.balancao_lote_liquido, NVL(b.desconto_quilos_lote, 0) desconto_quilos_lote "
        "  FROM kelmo_pec.registro_abate ra "
        "  JOIN kelmo_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate "
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado "
        "  LEFT JOIN kelmo_ven.entidade forn ON forn.id_entidade = NVL(la.id_entidade_pecuarista, o.id_entidade_proprietario) "
        "  LEFT JOIN kelmo_ven.entidade ace ON ace.id_entidade = o.id_entidade_acessor "
        "  LEFT JOIN kelmo_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = ra.id_carcaca_pesagem "
        "  LEFT JOIN kelmo_pec.faixa_idade fi ON fi.id_idade = ra.id_idade "
        "  LEFT JOIN kelmo_pec.tipificacao_gado tc ON tc.id_tipificacao_gado = cp.id_tipificacao_gado "
        "  LEFT JOIN kelmo_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = cp.id_qualidade_carcaca "
        "  LEFT JOIN kelmo_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = cp.id_classificacao_pesagem "
        "  LEFT JOIN kelmo_pec.tipificacao_gado td ON td.id_tipificacao_gado = ra.id_tipificacao_gado "
        "  LEFT JOIN kelmo_pec.endereco_estoque ee ON ee.id_endereco_estoque = ra.id_endereco_estoque "
        "  LEFT JOIN kelmo_pec.camara_fria cf ON cf.id_camara_fria = ee.id_camara_fria "
        "  LEFT JOIN kelmo_pec.v_carcaca_pesagem_balancao b ON b.id_lote_abate = la.id_lote_abate "
        " WHERE ra.id_lote_abate = :ID_LOTE_ABATE "
        "), lote AS ( "
        "SELECT r.*, "
        "       r.peso_fazenda - r.desconto_quilos_lote peso_fazenda_liquido, "
        "       CASE WHEN NVL(r.peso_fazenda, 0) > 0 THEN r.peso_fazenda - NVL(r.balancao_lote_bruto, 0) ELSE 0 END quebra, "
        "       COUNT(*) OVER () cabecas, SUM(r.peso) OVER () peso_carcaca, "
        "       SUM(CASE WHEN r.graxaria = 1 THEN r.peso ELSE 0 END) OVER () peso_graxaria "
        "  FROM registros r "
        ") "
        "SELECT l.*, "
        "       CASE WHEN NVL(l.balancao_lote_liquido, 0) = 0 THEN 0 "
        "            ELSE ROUND((l.peso_carcaca - l.peso_graxaria) / l.balancao_lote_liquido * 100, 2) END rendimento_frigorifico, "
        "       CASE WHEN NVL(l.peso_fazenda_liquido, 0) = 0 THEN 0 "
        "            ELSE ROUND(l.peso_carcaca / l.peso_fazenda_liquido * 100, 2) END rendimento_fazenda, "
        "       ROUND(l.peso_fazenda_liquido / l.cabecas, 2) media_fazenda, ROUND(l.balancao_lote_liquido / l.cabecas, 2) media_frigorifico, "
        "       ROUND(l.peso_carcaca / l.cabecas, 2) media_carcaca, ROUND(l.quebra / l.cabecas, 2) media_quebra, "
        "       CASE WHEN NVL(l.peso_fazenda, 0) = 0 THEN 0 ELSE ROUND(l.quebra / l.peso_fazenda * 100, 2) END percentual_quebra "
        "  FROM lote l "
        " ORDER BY l.sequencia_abate "));

    Q_ResumoAbate.setObjectName(QStringLiteral("Q_ResumoAbate"));
    // Takes only the price rows of weight kind 'M'. The species comes from the classification, or
    // from the tipificacao when the classification gives none. Rows are grouped by descriptions
    // and not by ids, so two ids with equal texts are added together. The order must begin with
    // the species, because the report starts a new group, with its own subtotal, whenever ESPECIE
    // changes.
    Q_ResumoAbate.setSql(QStringLiteral(
        "SELECT esp.descricao especie, td.descricao destino, cl.descricao classificacao, qc.descricao qualidade, fi.descricao idade, "
        "       SUM(p.quantidade) cabecas, SUM(p.peso_liquido) peso "
        "  FROM kelmo_pec.lote_abate_preco p "
        "  LEFT JOIN kelmo_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = p.id_classificacao_pesagem "
        "  LEFT JOIN kelmo_pec.tipificacao_gado td ON td.id_tipificacao_gado = p.id_tipificacao_gado "
        "  LEFT JOIN kelmo_pec.especie_gado esp ON esp.id_especie_gado = NVL(cl.id_especie_gado, td.id_especie_gado) "
        "  LEFT JOIN kelmo_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = p.id_qualidade_carcaca "
        "  LEFT JOIN kelmo_pec.faixa_idade fi ON fi.id_idade = p.id_idade "
        " WHERE p.id_lote_abate = :ID_LOTE_ABATE AND p.tipo_peso = 'M' "
        " GROUP BY esp.descricao, fi.descricao, qc.descricao, cl.descricao, td.descricao "
        " ORDER BY esp.descricao, td.descricao, cl.descricao, qc.descricao, fi.descricao "));

    Q_Ocorrencias.setObjectName(QStringLiteral("Q_Ocorrencias"));
    // Lists only occurrences whose kind has a discount in kilograms. The main list answers Sim for
    // an occurrence of whatever kind, so an animal marked there may be absent here. The species
    // leads the order, as the group in the subreport requires.
    Q_Ocorrencias.setSql(QStringLiteral(
        "SELECT ra.sequencia_abate, esp.descricao especie, oq.descricao tipo, oq.codigo ocorrencia, o.desconto_quilos "
        "  FROM kelmo_pec.registro_abate_ocorrencia o "
        "  JOIN kelmo_pec.registro_abate ra ON ra.id_registro_abate = o.id_registro_abate "
        "  JOIN kelmo_pec.ocorrencia_qualidade oq ON oq.id_ocorrencia_qualidade = o.id_ocorrencia_qualidade "
        "  LEFT JOIN kelmo_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = ra.id_carcaca_pesagem "
        "  LEFT JOIN kelmo_pec.especie_gado esp ON esp.id_especie_gado = cp.id_especie_gado "
        " WHERE ra.id_lote_abate = :ID_LOTE_ABATE AND NVL(oq.desconto_quilo, 0) > 0 "
        " ORDER BY esp.descricao, ra.sequencia_abate "));

    // Only for a company that groups its prices by unit value: the lot's prices of the order's
    // weight kind per invoice species and unit value, with the producer's Funrural and the
    // Fundesa per head; the value per arroba unless the company buys by the kilogram.
    Q_Negociacao.setObjectName(QStringLiteral("Q_Negociacao"));
    // Example by arroba: 3,000 kg net at 300.00 give 300 * 3,000 / 15 = 60,000.00; a Funrural rate
    // of 1.5 takes 900.00, and 12 heads at 2.00 of Fundesa take 24.00, leaving 59,076.00. By the
    // kilogram the divisor is 1. Funrural is rounded the same way in its own column and inside
    // valor_liquido, so the printed parts add up. The columns passed to the two package functions
    // must stay in the GROUP BY. For a company that does not group by unit value the query returns
    // no rows.
    Q_Negociacao.setSql(QStringLiteral(
        "SELECT n.*, ROUND(n.valor_bruto * n.aliquota_funrural / 100, 2) funrural, n.cabecas * n.fundesa_cabeca fundesa, "
        "       n.valor_bruto - ROUND(n.valor_bruto * n.aliquota_funrural / 100, 2) - n.cabecas * n.fundesa_cabeca valor_liquido "
        "  FROM (SELECT 'Negociação ' || CASE WHEN o.peso_morto = 1 THEN 'Peso de Carcaça (Morto)' ELSE 'Peso Vivo' END descricao_negociacao, "
        "               CASE WHEN poc.unidade_compra = 'A' THEN '@' ELSE poc.unidade_compra END unidade_compra, "
        "               en.descricao especie, MAX(td.descricao) destino, SUM(p.quantidade) cabecas, SUM(p.peso) peso_bruto, "
        "               SUM(NVL(p.desconto_peso, 0)) desconto_peso, SUM(p.peso_liquido) peso_liquido, p.valor_unitario, "
        "               p.valor_unitario * SUM(p.peso_liquido) / CASE WHEN UPPER(poc.unidade_compra) = 'KG' THEN 1 ELSE 15 END valor_bruto, "
        "               kelmo_pec.pkg_parametros.aliquta_funrural_pecuarista(o.id_ordem_compra_gado) aliquota_funrural, "
        "               kelmo_pec.pkg_parametros.valor_fundesa_cabeca(o.id_ordem_compra_gado, p.id_especie_gado_nota) fundesa_cabeca "
        "          FROM kelmo_pec.lote_abate_preco p "
        "          JOIN kelmo_pec.lote_abate la ON la.id_lote_abate = p.id_lote_abate "
        "          JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado "
        "          LEFT JOIN kelmo_pec.parametros par ON par.codigo_empresa = o.codigo_empresa "
        "          LEFT JOIN kelmo_pec.parametro_ordem_compra_gado poc ON poc.codigo_empresa = o.codigo_empresa "
        "          LEFT JOIN kelmo_pec.especie_gado en ON en.id_especie_gado = p.id_especie_gado_nota "
        "          LEFT JOIN kelmo_pec.tipificacao_gado td ON td.id_tipificacao_gado = p.id_tipificacao_gado "
        "         WHERE p.id_lote_abate = :ID_LOTE_ABATE AND p.tipo_peso = DECODE(o.peso_morto, 1, 'M', 'V') AND NVL(p.peso, 0) > 0 "
        "           AND NVL(par.agrupar_itens_valor_unitario, 0) = 1 "
        "         GROUP BY o.id_ordem_compra_gado, o.peso_morto, poc.unidade_compra, p.id_especie_gado_nota, en.descricao, "
        "                  p.valor_unitario) n "
        " ORDER BY n.especie, n.valor_unitario "));
    monta();
}

TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

void TF_OrdemCompraDetalheRomaneioAbate::abre(qint64 idLoteAbate)
{
    // All four queries must move to the new lot together, or one part of the report would still
    // show the previous lot. Each is closed first, because the new parameter takes effect only
    // when the query is opened again.
    for (db::Query *q : {&QRelatorio, &Q_Ocorrencias, &Q_ResumoAbate, &Q_Negociacao}) {
        q->close();
        q->paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
        q->open();
    }
    QRelatorio.first();
    // These two texts are taken from the first row, which is enough because they depend on the
    // lot's order and its company and not on the single price. A purchase unit of 'A' arrives from
    // the SQL as '@' and gives the heading "Valor (@)".
    if (!Q_Negociacao.isEmpty()) {
        Q_Negociacao.first();
        // The element names here must agree with those that monta() produces, as the result of the
        // search is used directly.
        rbRelatorio.findAs<report::Label>(QStringLiteral("ppLabelNegociacao"))->text =
            Q_Negociacao.fieldByName(QStringLiteral("DESCRICAO_NEGOCIACAO"))->asString();
        rbRelatorio.findAs<report::Label>(QStringLiteral("ppTituloVALOR_UNITARIO"))->text =
            QStringLiteral("Valor (") + Q_Negociacao.fieldByName(QStringLiteral("UNIDADE_COMPRA"))->asString() + QLatin1Char(')');
    }
}

void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(qint64 idLoteAbate)
{
    // The layout holds no data of its own, so the queries have to be open on this lot before the
    // preview runs.
    abre(idLoteAbate);
    TF_Preview::run(this, rbRelatorio);
}

// Builds the bands and their elements, with positions and sizes in millimetres. It is called once,
// from the constructor; a second call would add the same elements again.
void TF_OrdemCompraDetalheRomaneioAbate::monta()
{
    report::Report &r = rbRelatorio;
    r.title = QStringLiteral("Romaneio Abate");
    r.orientation = QPageLayout::Landscape;                 // ten columns of names
    r.body.source = &m_registros;
    report::Band &t = r.body.title;
    // The last row of texts starts at 38 and ends at 42.5, which leaves 7.5 mm free before the
    // column headings.
    t.height = 50;
    // The image is only placed here; the picture is fetched in beforePrint.
    t.add<report::ImageElement>(QStringLiteral("ppImageLogo"), {0, 0, 30, 11});
    t.addLabel(QStringLiteral("ppLabelTitulo"), {40, 2, 197, 7}, QStringLiteral("Romaneio Abate"), HAlign::Center, true);
    struct Texto { const char *rotulo; const char *campo; double x, y, w; };
    static const Texto textos[] = {
        {"Data Abate", "DATA_ABATE", 0, 13, 30},         {"Ordem de Compra", "ID_ORDEM_COMPRA_GADO", 60, 13, 25},
        {"Lote", "NUMERO_LOTE", 120, 13, 20},            {"Sequência", "SEQUENCIA", 155, 13, 15},
        {"Fornecedor", "FORNECEDOR", 0, 18, 150},        {"Assessor Pecuário", "ASSESSOR", 0, 23, 150},
        {"Município", "ORIGEM", 0, 28, 150},             {"NF Produtor", "NOTAS_PRODUTOR", 0, 33, 150},
        {"GTA", "GTAS", 0, 38, 150},
    };
    for (const Texto &x : textos) {
        // The width is estimated from the number of characters, counted after decoding so that an
        // accented letter counts as one. "Ordem de Compra" has 15, giving 33.5 mm; its value
        // starts at 60 + 33.5 + 1 = 94.5 and ends at 119.5, just before Lote at 120. A longer
        // caption in that first row would run into its neighbour.
        const double w = QString::fromUtf8(x.rotulo).size() * 2.1 + 2;   // in mm, bold 8 pt
        t.addLabel(QStringLiteral("ppLabel") + QLatin1String(x.campo), {x.x, x.y, w, 4.5}, QString::fromUtf8(x.rotulo) + QLatin1Char(':'),
                   HAlign::Left, true);
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address. Fields other than the date get an empty format.
        t.addData(QStringLiteral("ppDB") + QLatin1String(x.campo), {x.x + w + 1, x.y, x.w, 4.5}, QLatin1String(x.campo),
                  x.campo == std::string_view("DATA_ABATE") ? QStringLiteral("dd/mm/yyyy") : QString());
    }
    report::Band &titulos = r.body.columnHeader;
    titulos.height = 6;
    titulos.addLine(QStringLiteral("ppLineTitulos"), {0, 0, 277, 0});
    // Each entry gives the heading, the field, the left edge, the width and, for numbers, a
    // format. Neighbours are at least 1 mm apart: Peso runs from 11 to 29 and Sexo starts at 31.
    // The last column ends at 228 + 49 = 277, the length of the separator lines, so widening one
    // column means moving or narrowing those after it.
    colunasRelatorio(titulos, 0.5, r.body.detail,
            {Coluna{"Seq.", "SEQUENCIA_ABATE", 0, 10}, Coluna{"Peso", "PESO", 11, 18, kPeso},
             Coluna{"Sexo", "SEXO", 31, 14},           Coluna{"Idade", "IDADE", 46, 38},
             Coluna{"Tipificação", "TIPIFICACAO", 85, 19}, Coluna{"Qualidade", "QUALIDADE", 105, 36},
             Coluna{"Classificação", "CLASSIFICACAO", 142, 30}, Coluna{"Ocorrência", "OCORRENCIA", 173, 18},
             Coluna{"Destino", "DESTINO", 192, 35},     Coluna{"Câmara", "CAMARA", 228, 49}});

    report::Band &s = r.body.summary;
    // The lowest line of values starts at 31.5 and ends at 36, so it fits within the 42 mm.
    s.height = 42;
    s.addLine(QStringLiteral("ppLineResumo"), {0, 0.5, 277, 0});
    s.addLabel(QStringLiteral("ppLabelResumo"), {0, 1.5, 30, 4.5}, QStringLiteral("Resumo"), HAlign::Left, true);
    s.addLabel(QStringLiteral("ppLabelPropriedade"), {46, 6.5, 30, 4.5}, QStringLiteral("Propriedade"), HAlign::Right, true);
    s.addLabel(QStringLiteral("ppLabelFrigorifico"), {78, 6.5, 30, 4.5}, QStringLiteral("Frigorífico"), HAlign::Right, true);
    // Three lines at 11.5, 16.5 and 21.5; the yield follows at 26.5 in a call of its own because a
    // call takes a single format. With 10,100 kg on the farm and a lot discount of 100 kg the net
    // weight is 10,000, and for 20 heads the average is 500.00.
    valores(s, 0, 11.5, {{"Peso Balança", "PESO_FAZENDA"}, {"Peso Liquido", "PESO_FAZENDA_LIQUIDO"}, {"Média Peso Liquido", "MEDIA_FAZENDA"}});
    valores(s, 0, 26.5, {{"Rendimento/Quebra", "RENDIMENTO_FAZENDA"}}, kPercentual);
    // The plant's column shares the captions of the farm's column on the left. Its own captions
    // must stay empty, since their boxes run from 32 to 77 and would print over the farm's values.
    valores(s, 32, 11.5, {{"", "BALANCAO_LOTE_BRUTO"}, {"", "BALANCAO_LOTE_LIQUIDO"}, {"", "MEDIA_FRIGORIFICO"}});
    // Example: carcasses of 5,000 kg, 200 of them graxaria, on a net scale weight of 9,600 kg give
    // (5,000 - 200) / 9,600 = 50.00 %. The farm's yield on the left keeps the graxaria in, so the
    // two are not taken on the same carcass weight.
    valores(s, 32, 26.5, {{"", "RENDIMENTO_FRIGORIFICO"}}, kPercentual);
    // Quebra is the farm weight before the discount less the gross scale weight: 10,100 - 9,900 =
    // 200 kg, which is 10.00 per head for 20 heads and 200 / 10,100 = 1.98 % in the line below. A
    // scale weight above the farm's gives a negative loss.
    valores(s, 115, 11.5, {{"Peso Carcaça", "PESO_CARCACA"}, {"Média Carcaça", "MEDIA_CARCACA"}, {"Quebra", "QUEBRA"},
                           {"Média Quebra", "MEDIA_QUEBRA"}});
    valores(s, 115, 31.5, {{"% Quebra", "PERCENTUAL_QUEBRA"}}, kPercentual);
    valores(s, 0, 31.5, {{"Cabeças", "CABECAS"}}, QStringLiteral("#0"));

    auto *resumo = s.add<report::SubReport>(QStringLiteral("ppSubReportResumoAbate"), {0, 0, 190, 0});
    report::ReportBody &rb = resumo->body();
    rb.source = &m_resumo;
    rb.title.height = 12;
    rb.title.addLabel(QStringLiteral("ppLabelResumoAbate"), {0, 1, 60, 4.5}, QStringLiteral("Resumo do Abate"), HAlign::Left, true);
    colunasRelatorio(rb.title, 7, rb.detail,
            {Coluna{"Espécie", "ESPECIE", 0, 35},   Coluna{"Destino", "DESTINO", 36, 40},
             Coluna{"Classificação", "CLASSIFICACAO", 77, 40}, Coluna{"Qualidade", "QUALIDADE", 118, 40},
             Coluna{"Idade", "IDADE", 159, 45},     Coluna{"Cabeças", "CABECAS", 205, 20, kPeso},
             Coluna{"Peso", "PESO", 226, 30, kPeso}});
    // CABECAS is laid out with kPeso like the other number columns and then switched to whole
    // numbers, so 12 heads print as 12 and not as 12.00.
    static_cast<report::DataText *>(rb.detail.find(QStringLiteral("ppDBCABECAS")))->displayFormat = QStringLiteral("#0");
    // Subtotals per species. The group breaks when the value changes from one row to the next, so
    // it depends on the query being ordered by species first.
    report::Group &especie = rb.addGroup(QStringLiteral("ESPECIE"));
    especie.footer.height = 6;
    especie.footer.addLine(QStringLiteral("ppLineResumoEspecie"), {205, 0.5, 51, 0});
    // The subtotals repeat the left edge and width of the columns above them, 205 and 20 for the
    // heads, 226 and 30 for the weight, and must be moved along with those.
    especie.footer.addCalc(QStringLiteral("ppCalcCabecasEspecie"), {205, 1, 20, 4.5}, QStringLiteral("CABECAS"), QStringLiteral("#0"));
    especie.footer.addCalc(QStringLiteral("ppCalcPesoEspecie"), {226, 1, 30, 4.5}, QStringLiteral("PESO"), kPeso);

    auto *negociacao = s.add<report::SubReport>(QStringLiteral("ppSubReportNegociacao"), {0, 0, 277, 0});
    report::ReportBody &rn = negociacao->body();
    rn.source = &m_negociacao;
    rn.title.height = 18;
    // Left empty here; abre() writes the kind of negotiation when the lot has negotiated rows.
    rn.title.addLabel(QStringLiteral("ppLabelNegociacao"), {0, 1, 90, 4.5}, QString(), HAlign::Left, true);
    rn.title.addLabel(QStringLiteral("ppLabelAliquotaFunrural"), {100, 1, 25, 4.5}, QStringLiteral("Funrural:"), HAlign::Left, true);
    // The percent sign is quoted, so the rate prints as the query gives it: 1.5 becomes 1.50%.
    rn.title.addData(QStringLiteral("ppDBALIQUOTA_FUNRURAL"), {126, 1, 20, 4.5}, QStringLiteral("ALIQUOTA_FUNRURAL"),
                     QStringLiteral("#0.00\"%\""));
    rn.title.addLabel(QStringLiteral("ppLabelFundesaCabeca"), {150, 1, 35, 4.5}, QStringLiteral("Fundesa por Cabeça:"), HAlign::Left, true);
    rn.title.addData(QStringLiteral("ppDBFUNDESA_CABECA"), {186, 1, 25, 4.5}, QStringLiteral("FUNDESA_CABECA"), QStringLiteral("\"R$ \"#0.00"));
    // The heading "Valor" is only a starting text, which abre() replaces with one that names the
    // purchase unit. The columns fill the same 277 mm as the main list, the last one ending at 249
    // + 28.
    colunasRelatorio(rn.title, 7, rn.detail,
            {Coluna{"Espécie", "ESPECIE", 0, 30},        Coluna{"Destino", "DESTINO", 31, 35},
             Coluna{"Cabeças", "CABECAS", 67, 14, kPeso},         Coluna{"Peso Bruto", "PESO_BRUTO", 82, 22, kPeso},
             Coluna{"Ocorrências (Kg)", "DESCONTO_PESO", 105, 28, kPeso}, Coluna{"Peso Líquido", "PESO_LIQUIDO", 134, 21, kPeso},
             Coluna{"Valor", "VALOR_UNITARIO", 156, 20, kPeso},   Coluna{"Total Bruto", "VALOR_BRUTO", 177, 25, kPeso},
             Coluna{"Funrural", "FUNRURAL", 203, 22, kPeso},      Coluna{"Fundesa", "FUNDESA", 226, 22, kPeso},
             Coluna{"Valor Líquido", "VALOR_LIQUIDO", 249, 28, kPeso}});
    static_cast<report::DataText *>(rn.detail.find(QStringLiteral("ppDBCABECAS")))->displayFormat = QStringLiteral("#0");
    report::Group &especieNegociada = rn.addGroup(QStringLiteral("ESPECIE"));
    especieNegociada.footer.height = 6;
    especieNegociada.footer.addLine(QStringLiteral("ppLineNegociacao"), {67, 0.5, 210, 0});
    // Subtotals stand under the columns that can be added up; the unit value is left out because a
    // sum of prices has no meaning. Each position and width repeats the column's entry above, so
    // the two lists must be changed together.
    for (const auto &[campo, x, w] : {std::tuple{"CABECAS", 67.0, 14.0}, std::tuple{"PESO_BRUTO", 82.0, 22.0},
                                      std::tuple{"DESCONTO_PESO", 105.0, 28.0}, std::tuple{"PESO_LIQUIDO", 134.0, 21.0},
                                      std::tuple{"VALOR_BRUTO", 177.0, 25.0}, std::tuple{"FUNRURAL", 203.0, 22.0},
                                      std::tuple{"FUNDESA", 226.0, 22.0}, std::tuple{"VALOR_LIQUIDO", 249.0, 28.0}})
        especieNegociada.footer.addCalc(QStringLiteral("ppCalcNegociacao") + QLatin1String(campo), {x, 1, w, 4.5}, QLatin1String(campo),
                                        campo == std::string_view("CABECAS") ? QStringLiteral("#0") : kPeso);

    auto *ocorrencias = s.add<report::SubReport>(QStringLiteral("ppSubReportOcorrencias"), {0, 0, 190, 0});
    report::ReportBody &ro = ocorrencias->body();
    ro.source = &m_ocorrencias;
    ro.title.height = 12;
    ro.title.addLabel(QStringLiteral("ppLabelOcorrencias"), {0, 1, 60, 4.5}, QStringLiteral("Ocorrências Abate"), HAlign::Left, true);
    colunasRelatorio(ro.title, 7, ro.detail,
            {Coluna{"Seq.", "SEQUENCIA_ABATE", 0, 12}, Coluna{"Espécie", "ESPECIE", 13, 35},
             Coluna{"Ocorrência", "TIPO", 49, 50},      Coluna{"Descrição", "OCORRENCIA", 100, 40},
             Coluna{"Desconto (Kg)", "DESCONTO_QUILOS", 150, 40, kPeso}});
    // Adds up the discounted kilograms per species; as in the other subreports, this relies on the
    // query's order starting with the species.
    report::Group &porEspecie = ro.addGroup(QStringLiteral("ESPECIE"));
    porEspecie.footer.height = 6;
    porEspecie.footer.addCalc(QStringLiteral("ppCalcDescontoEspecie"), {150, 1, 40, 4.5}, QStringLiteral("DESCONTO_QUILOS"), kPeso);

    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 277, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 45, 4.5}, QStringLiteral("KORVANTA Software"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {50, 1.5, 15, 4.5}, QStringLiteral("Emissão:"));
    // In this format nn stands for the minutes, as mm is already taken by the month.
    r.pageFooter.addSystem(QStringLiteral("ppSystemEmissao"), {66, 1.5, 35, 4.5}, report::SystemText::Variable::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy h:nn"));
    // The page number replaces %1, and the box ends at 242 + 35 = 277, flush with the line above.
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {242, 1.5, 35, 4.5}, report::SystemText::Variable::PageNumber,
                           QStringLiteral("Pag.: %1"), HAlign::Right);
    // The logo is fetched each time the report is about to print, so it is not fixed when the
    // layout is built. With no function set, an empty image replaces the earlier one.
    r.beforePrint = [this] {
        rbRelatorio.findAs<report::ImageElement>(QStringLiteral("ppImageLogo"))->image = logotipo ? logotipo() : QImage();
    };
}
