/*
 * Builds the slaughter list of a purchase order as a report fed by three queries. The constructor
 * gives each query its SQL and lays the report out once; prepara then runs the queries for one
 * order and fills the header labels, and it can be called again for another order. The three
 * statements start from the same WITH block, so a change to its joins or filter reaches the
 * carcass list and both summaries together. The report reads its rows through row sources bound to
 * the queries, so these must be open before it prints. The logo and the user name are filled in
 * later, at the moment of printing.
 */
#include "purchase_orders/settlement/RomaneioFaena.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/settlement/ColunasRelatorio.h"

#include <QStringList>
#include <initializer_list>

using report::HAlign;

namespace {

const QString kKilos = QStringLiteral("##,###,##0.00");
// The sections of the format stand for positive, negative and zero. The queries turn an upper
// bound above 999.98 into 0, so an open-ended weight class prints a dash there instead of a
// number.
const QString kFaixa = QStringLiteral("#0.00;;  -    ");

// The carcass weighings of the order's lots, only the chosen ones with the filter; the species
// the plant names come first in its own order, any other after them.
const QString kCarcacas = QStringLiteral(
    "WITH carcacas AS ( "
    "SELECT cp.id_carcaca_pesagem, NVL(cp.peso1, 0) peso1, NVL(cp.peso2, 0) peso2, esp.descricao especie, tip.sigla cg, "
    "       cl.peso_inicial, cl.peso_final, qc.descricao acabamento, la.id_lote_abate, la.numero_lote, "
    "       CASE UPPER(esp.descricao) WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 "
    "            ELSE 5 END ordem_especie "
    "  FROM kelmo_pec.carcaca_pesagem cp "
    "  JOIN kelmo_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate "
    "  LEFT JOIN kelmo_pec.especie_gado esp ON esp.id_especie_gado = cp.id_especie_gado "
    "  LEFT JOIN kelmo_pec.tipificacao_gado tip ON tip.id_tipificacao_gado = cp.id_tipificacao_gado "
    "  LEFT JOIN kelmo_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = cp.id_classificacao_pesagem "
    "  LEFT JOIN kelmo_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = cp.id_qualidade_carcaca "
    " WHERE la.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO "
    "   AND (:FILTRA_LOTE_ABATE = 0 OR la.id_lote_abate IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 1)) "
    ") ");

} // namespace

// Stores the logo function without calling it, so a caller can replace it before the first print.
// The row sources hold the addresses of the query members and beforePrint keeps this, so the
// object has to stay where it was built.
RomaneioFaena::RomaneioFaena() : logotipo(&LogotipoEmpresa)
{
    Q_RomaneioAbate.setObjectName(QStringLiteral("Q_RomaneioAbate"));
    // Each carcass takes two consecutive band numbers, 2n - 1 and 2n: the third row gets 0005 and
    // 0006. The numbering runs over the rows left by the filter, so it starts at 1 for any choice
    // of lots. The producer and the property come from the lot and fall back on the order when the
    // lot has none; the outer joins keep a carcass whose producer, property or currency is not
    // found. COUNT(*) OVER () repeats the total on every row, which lets the header take it from a
    // single one.
    Q_RomaneioAbate.setSql(kCarcacas + QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY c.id_carcaca_pesagem) numero, "
        "       LPAD(2 * ROW_NUMBER() OVER (ORDER BY c.id_carcaca_pesagem) - 1, 4, '0') banda_um, "
        "       LPAD(2 * ROW_NUMBER() OVER (ORDER BY c.id_carcaca_pesagem), 4, '0') banda_dois, "
        "       c.peso1 kilos_um, c.peso2 kilos_dois, c.peso1 + c.peso2 total, c.especie categoria, c.cg, "
        "       c.peso_inicial desde, CASE WHEN c.peso_final > 999.98 THEN 0 ELSE c.peso_final END ate, "
        "       COUNT(*) OVER () quantidade, c.numero_lote, kelmo_pec.pkg_lote_abate.currais(c.id_lote_abate) curral, "
        "       o.id_ordem_compra_gado, o.codigo_empresa, o.data_abate, pec.nome pecuarista, pr.descricao propriedade, "
        "       pr.endereco, pr.uf, ind.descricao moeda "
        "  FROM carcacas c "
        "  JOIN kelmo_pec.lote_abate la ON la.id_lote_abate = c.id_lote_abate "
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado "
        "  LEFT JOIN kelmo_ven.entidade pec ON pec.id_entidade = NVL(la.id_entidade_pecuarista, o.id_entidade_proprietario) "
        "  LEFT JOIN kelmo_pec.propriedade_rural pr ON pr.id_propriedade_rural = NVL(la.id_propriedade_rural, o.id_propriedade_rural) "
        "  LEFT JOIN kelmo_fin.indice ind ON ind.codigo_indice = o.codigo_indice "
        " ORDER BY c.id_carcaca_pesagem "));
    Q_ResumoRomaneioAbate.setObjectName(QStringLiteral("Q_ResumoRomaneioAbate"));
    // One row per combination of species, weight class, typification and finish. The rows of a
    // species must stay together, because the report's group breaks when ESPECIE changes. The mean
    // is total weight over carcasses, so 3 carcasses with 750.50 kg give 250.17; a group has at
    // least one row, so the division never meets zero.
    Q_ResumoRomaneioAbate.setSql(kCarcacas + QStringLiteral(
        "SELECT c.especie, c.ordem_especie, c.peso_inicial desde, CASE WHEN c.peso_final > 999.98 THEN 0 ELSE c.peso_final END ate, "
        "       c.cg, c.acabamento, "
        "       COUNT(*) quantidade, SUM(c.peso1 + c.peso2) peso, ROUND(SUM(c.peso1 + c.peso2) / COUNT(*), 2) media "
        "  FROM carcacas c "
        " GROUP BY c.especie, c.ordem_especie, c.peso_inicial, c.peso_final, c.cg, c.acabamento "
        " ORDER BY c.ordem_especie, c.especie, c.cg, c.peso_inicial DESC, c.acabamento "));
    Q_ResumoRomaneioAbate2.setObjectName(QStringLiteral("Q_ResumoRomaneioAbate2"));
    // ordem_especie depends on the species alone, so grouping by it adds no rows; it is there
    // because the ORDER BY needs it.
    Q_ResumoRomaneioAbate2.setSql(kCarcacas + QStringLiteral(
        "SELECT c.especie, COUNT(*) quantidade, SUM(c.peso1 + c.peso2) peso, ROUND(SUM(c.peso1 + c.peso2) / COUNT(*), 2) media "
        "  FROM carcacas c "
        " GROUP BY c.especie, c.ordem_especie "
        " ORDER BY c.ordem_especie, c.especie "));
    monta();
}

// Runs one query again for the given order. With the filter on, the chosen lots must already be in
// the IN-list table under key 1; if none are there, the query returns no carcasses.
void RomaneioFaena::abre(db::Query &q, qint64 ordemCompra, bool filtraLoteAbate)
{
    q.close();
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ordemCompra);
    // The SQL compares this parameter with 0 to switch the lot filter off, hence a number and not
    // a boolean.
    q.paramByName(QStringLiteral("FILTRA_LOTE_ABATE")).setValue(filtraLoteAbate ? 1 : 0);
    q.open();
}

// Answers a reference to the member report, so the next call changes what an earlier caller holds.
// When the order has no carcasses the loop does not run and the labels are set to empty text,
// which keeps the previous order's header from showing.
report::Report &RomaneioFaena::prepara(qint64 ordemCompra, bool filtraLoteAbate)
{
    abre(Q_RomaneioAbate, ordemCompra, filtraLoteAbate);
    abre(Q_ResumoRomaneioAbate, ordemCompra, filtraLoteAbate);
    abre(Q_ResumoRomaneioAbate2, ordemCompra, filtraLoteAbate);

    // the header: the first carcass's order and producer, every lot and corral of the list
    QStringList lotes, currais;
    // Slots 0 to 6 follow the order of the field names in the loop below and slot 7 is the
    // slaughter date. The label assignments further down use these positions, so both places
    // change together.
    QString texto[8];
    qint64 empresa = 0;
    for (Q_RomaneioAbate.first(); !Q_RomaneioAbate.eof(); Q_RomaneioAbate.next()) {
        const QString lote = Q_RomaneioAbate.fieldByName(QStringLiteral("NUMERO_LOTE"))->asString();
        const QString curral = Q_RomaneioAbate.fieldByName(QStringLiteral("CURRAL"))->asString();
        // Keeps the lots in the order they first appear and drops repeats: rows of lots 12, 12 and
        // 15 print as "12, 15".
        if (!lotes.contains(lote))
            lotes << lote;
        // The corral text of a lot is compared as a whole, and a lot without one adds nothing, so
        // no stray comma is printed.
        if (!curral.isEmpty() && !currais.contains(curral))
            currais << curral;
        // Zero also means that the header has not been taken yet: the first row with a company
        // code fills it and the later rows only add lots and corrals.
        if (empresa == 0) {
            empresa = Q_RomaneioAbate.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
            int i = 0;
            for (const char *campo : {"PECUARISTA", "PROPRIEDADE", "ENDERECO", "UF", "ID_ORDEM_COMPRA_GADO", "MOEDA", "QUANTIDADE"})
                texto[i++] = Q_RomaneioAbate.fieldByName(QLatin1String(campo))->asString();
            texto[7] = Q_RomaneioAbate.fieldByName(QStringLiteral("DATA_ABATE"))->asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    // The scan left the query at its end; this puts it back on the first carcass for the report.
    Q_RomaneioAbate.first();
    // Plant names by company code, so 54 prints "PLANTA 4". A company outside the table leaves the
    // label blank.
    static const std::pair<int, const char *> plantas[] = {{50, "CENTRAL"}, {54, "PLANTA 4"}, {55, "PLANTA 5"}, {56, "PLANTA 35"}};
    QString planta;
    for (const auto &[codigo, nome] : plantas)
        if (codigo == empresa)
            planta = QLatin1String(nome);
    report::Report &r = rbRelatorioRomaneioAbate;
    // The label is used without a check, so each name passed here must be one that monta creates.
    const auto poe = [&r](const char *nome, const QString &valor) { r.findAs<report::Label>(QLatin1String(nome))->text = valor; };
    poe("ppTextoEstabelecimento", planta);
    poe("ppTextoPecuarista", texto[0]);
    poe("ppTextoPropriedade", texto[1]);
    poe("ppTextoEndereco", texto[2]);
    poe("ppTextoCidade", texto[3]);
    poe("ppTextoOC", texto[4]);
    poe("ppTextoMoeda", texto[5]);
    poe("ppTextoQuantidade", texto[6]);
    poe("ppTextoDataAbate", texto[7]);
    poe("ppTextoLote", lotes.join(QStringLiteral(", ")));
    poe("ppTextoCurral", currais.join(QStringLiteral(", ")));
    return r;
}

// Creates the bands and elements with fixed positions in mm on a width of 190. It runs once, from
// the constructor; a second run would add every element again.
void RomaneioFaena::monta()
{
    report::Report &r = rbRelatorioRomaneioAbate;
    r.title = QStringLiteral("Romaneo de Faena");
    r.body.source = &m_carcacas;
    report::Band &cab = r.pageHeader;
    cab.height = 46;
    cab.add<report::ImageElement>(QStringLiteral("ppImageLogo"), {0, 0, 30, 11});
    cab.addLabel(QStringLiteral("ppLabelTitulo"), {40, 2, 110, 7}, QStringLiteral("Romaneo de Faena"), HAlign::Center, true);
    struct Texto { const char *nome; const char *rotulo; double x, y; };
    // Each entry makes a caption "ppLabel" + name and an empty value label "ppTexto" + name, and
    // prepara finds the latter by that name.
    static const Texto textos[] = {
        {"Estabelecimento", "Estabelecimento:", 0, 13}, {"DataAbate", "Data de Abate:", 120, 13},
        {"Pecuarista", "Pecuarista:", 0, 18},           {"Lote", "Lote:", 120, 18},
        {"Propriedade", "Propriedade:", 0, 23},         {"OC", "OC:", 120, 23},
        {"Endereco", "Endereço:", 0, 28},               {"Moeda", "Moeda:", 120, 28},
        {"Cidade", "Cidade:", 0, 33},                   {"Quantidade", "Quantidade:", 120, 33},
        {"Curral", "Curral:", 120, 38},
    };
    for (const Texto &t : textos) {
        const QString rot = QString::fromUtf8(t.rotulo);
        // Counts characters after the conversion from UTF-8, so the "ç" of "Endereço:" counts
        // once. "Lote:" has 5 characters and takes 10.5 mm; its value starts at 131.5, is 59.5
        // wide and ends at 191. The other values of that column end there too, whatever their
        // caption's length.
        const double w = rot.size() * 2.1;                  // in mm, bold 8 pt
        cab.addLabel(QStringLiteral("ppLabel") + QLatin1String(t.nome), {t.x, t.y, w, 4.5}, rot, HAlign::Left, true);
        cab.addLabel(QStringLiteral("ppTexto") + QLatin1String(t.nome), {t.x + w + 1, t.y, (t.x == 0 ? 115.0 : 70.0) - w, 4.5}, QString());
    }
    cab.addLine(QStringLiteral("ppLineCabecalho"), {0, 44, 190, 0});

    report::Band &titulos = r.body.columnHeader;
    titulos.height = 11;
    // Spans 12 to 52, over the sequence and kilos columns of the first half; the next heading does
    // the same from 54 for the second half.
    titulos.addLabel(QStringLiteral("ppLabelBandaUm"), {12, 0, 40, 4.5}, QStringLiteral("Banda Um"), HAlign::Center, true);
    titulos.addLabel(QStringLiteral("ppLabelBandaDois"), {54, 0, 40, 4.5}, QStringLiteral("Banda Dois"), HAlign::Center, true);
    r.body.detail.height = 5;
    colunasRelatorio(titulos, 5, r.body.detail,
            {{"Nº", "NUMERO", 0, 10},         {"Seq.", "BANDA_UM", 12, 14},
             {"Kilos", "KILOS_UM", 27, 24, kKilos},    {"Seq.", "BANDA_DOIS", 54, 14},
             {"Kilos", "KILOS_DOIS", 69, 24, kKilos},  {"Total", "TOTAL", 95, 25, kKilos},
             {"Categoria", "CATEGORIA", 123, 30}, {"CG", "CG", 154, 10},
             {"Desde", "DESDE", 165, 12, kFaixa},      {"Até", "ATE", 178, 12, kFaixa}});

    report::Band &s = r.body.summary;
    s.height = 7;
    s.addLine(QStringLiteral("ppLineTotal"), {0, 0.5, 190, 0});
    s.addLabel(QStringLiteral("ppLabelTotal"), {0, 1.5, 20, 4.5}, QStringLiteral("TOTAL"), HAlign::Left, true);
    // The totals repeat the x and width of their detail columns, so moving a column means moving
    // its total as well.
    s.addCalc(QStringLiteral("ppCalcKilosUm"), {27, 1.5, 24, 4.5}, QStringLiteral("KILOS_UM"), kKilos);
    s.addCalc(QStringLiteral("ppCalcKilosDois"), {69, 1.5, 24, 4.5}, QStringLiteral("KILOS_DOIS"), kKilos);
    s.addCalc(QStringLiteral("ppCalcTotal"), {95, 1.5, 25, 4.5}, QStringLiteral("TOTAL"), kKilos);

    // by species, class, typification and finish, with each species' totals
    auto *resumo = s.add<report::SubReport>(QStringLiteral("ppSubReportResumo"), {0, 0, 190, 0});
    report::ReportBody &rb = resumo->body();
    rb.source = &m_resumo;
    rb.title.height = 12;
    rb.detail.height = 5;
    colunasRelatorio(rb.title, 6, rb.detail,
            {{"Espécie", "ESPECIE", 0, 35},  {"Classificação Kg", "DESDE", 36, 17, kFaixa}, {"", "ATE", 54, 17, kFaixa},
             {"CG", "CG", 72, 15},           {"Acabamento", "ACABAMENTO", 88, 40},
             {"Quantidade", "QUANTIDADE", 129, 18, kFaixa}, {"Peso", "PESO", 148, 24, kKilos},
             {"Média", "MEDIA", 173, 17, kKilos}});
    // The column was declared with the two-decimal format; a count of 12 has to print as 12, not
    // 12.00.
    static_cast<report::DataText *>(rb.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#0");
    if (report::Element *faixa = rb.title.find(QStringLiteral("ppTituloDESDE"))) {
        // The title covers both bounds of the class: from 36, a width of 35 reaches 71, where the
        // ATE column (54 + 17) ends. That column's own title is empty for this reason.
        faixa->rect.setWidth(35);
        faixa->alignment = HAlign::Left;
    }
    // Closes a group at each change of species, which works because the query sorts by species
    // first.
    report::Group &especie = rb.addGroup(QStringLiteral("ESPECIE"));
    especie.footer.height = 6;
    especie.footer.addLine(QStringLiteral("ppLineEspecie"), {129, 0.5, 61, 0});
    especie.footer.addCalc(QStringLiteral("ppCalcQuantidadeEspecie"), {129, 1, 18, 4.5}, QStringLiteral("QUANTIDADE"), QStringLiteral("#0"));
    especie.footer.addCalc(QStringLiteral("ppCalcPesoEspecie"), {148, 1, 24, 4.5}, QStringLiteral("PESO"), kKilos);

    // by species alone
    auto *porEspecie = s.add<report::SubReport>(QStringLiteral("ppSubReportResumoEspecie"), {0, 0, 190, 0});
    report::ReportBody &re = porEspecie->body();
    re.source = &m_resumoEspecie;
    re.title.height = 12;
    re.detail.height = 5;
    colunasRelatorio(re.title, 6, re.detail,
            {{"Espécie", "ESPECIE", 0, 35}, {"Quantidade de Animais", "QUANTIDADE", 36, 40, kFaixa},
             {"Total Kg", "PESO", 80, 30, kKilos},   {"Média", "MEDIA", 112, 20, kKilos}});
    // Whole numbers here too, replacing the format given in the column list.
    static_cast<report::DataText *>(re.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#0");

    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 190, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 55, 4.5}, QStringLiteral("Korvanta - Sistemas Corporativos"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelUsuario"), {58, 1.5, 50, 4.5}, QString());
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {110, 1.5, 15, 4.5}, QStringLiteral("Emissão:"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemEmissao"), {126, 1.5, 34, 4.5}, report::SystemText::Variable::PrintDateTime);
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {160, 1.5, 30, 4.5}, report::SystemText::Variable::PageNumber,
                           QStringLiteral("Pag.: %1"), HAlign::Right);
    // Runs at print time, so the user and the logo are those of that moment. An empty logo
    // function gives an empty image, since calling it would throw.
    r.beforePrint = [this] {
        report::Report &rel = rbRelatorioRomaneioAbate;
        rel.findAs<report::ImageElement>(QStringLiteral("ppImageLogo"))->image = logotipo ? logotipo() : QImage();
        rel.findAs<report::Label>(QStringLiteral("ppLabelUsuario"))->text = QStringLiteral("Usuário: ") + UsuarioBanco();
    };
}
