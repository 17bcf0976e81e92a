/*
 * Builds and runs the printed settlement statement of a cattle purchase order, in layout A or
 * layout B. The constructor sets the SQL and builds both reports once; PreparaRelatorio then reads
 * the company's parameters, chooses the layout, binds and opens its queries and returns the
 * report. The money arithmetic is done in the SQL, while the C++ places elements, hides lines and
 * sets captions. Layout A is filled and its summary stacked before printing; layout B opens its
 * summaries from the group footer's print event. The reports read through row sources held by this
 * object, so it must outlive the printing.
 */
#include "purchase_orders/settlement/RelatorioAcerto.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/settlement/ColunasRelatorio.h"

#include <QStringList>
#include <initializer_list>
#include <tuple>

using report::HAlign;

namespace {

const QString kMoeda = QStringLiteral("#,##0.00");
const QString kPeso = QStringLiteral("#,##0.000");

// The order's lots the statement covers: all, or those under key 1 of the IN-list table.
const QString kFiltroLote = QStringLiteral(
    "   AND (:FILTRA_LOTE_ABATE = 0 OR la.id_lote_abate IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 1)) ");

// A dead-weight lot (order o, lot la) whose slaughter started with no heads left in its pens
// is out of layout A.
const QString kLoteComCabecas = QStringLiteral(
    "   AND NOT (NVL(o.peso_morto, 0) = 1 AND la.data_inicio IS NOT NULL "
    "            AND NVL((SELECT SUM(ir.quantidade) FROM kelmo_pec.lote_abate_curral lc "
    "                       JOIN kelmo_pec.item_recebimento_gado ir ON ir.id_item_recebimento_gado = lc.id_item_recebimento_gado "
    "                      WHERE lc.id_lote_abate = la.id_lote_abate), 0) = 0) ");

// The typed advance, or the order's non-cancelled stored ones.
const QString kAdiantamento = QStringLiteral(
    "CASE WHEN :INFORMA_ADTO = 1 THEN :ADIANTAMENTO "
    "     ELSE (SELECT NVL(SUM(a.valor_adiantamento), 0) FROM kelmo_pec.acerto a "
    "            WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado AND NVL(a.cancelado, 0) = 0) END");

// The order's header texts both layouts print.
const QString kCabecalho = QStringLiteral(
    "       o.id_ordem_compra_gado, ace.nome assessor, pec.nome pecuarista, pr.descricao propriedade_rural, "
    "       pr.uf nomeuf, cid.descricao cidade, ind.descricao descricao_moeda, o.data_abate data_abate_ordem, pec.id_entidade id_pecuarista, "
    "       emp.nome_fantasia nome_fantasia_empresa, emp.cidade cidade_empresa, emp.uf uf_empresa, emp.e_mail_comprador, ");

// Joins shared by both layouts, ending in an open WHERE, so whatever follows has to start with
// AND. Lot, price and typification are inner joins: a lot without prices gives no line. The others
// are left joins, so a missing class, age or city only leaves a blank. The lot's own producer and
// property come before the order's through NVL. The joins by company expect one row per company; a
// second row would double the lines and with them the totals.
const QString kJuncoes = QStringLiteral(
    "  FROM kelmo_pec.ordem_compra_gado o "
    "  JOIN kelmo_pec.lote_abate la ON la.id_ordem_compra_gado = o.id_ordem_compra_gado "
    "  JOIN kelmo_pec.lote_abate_preco lap ON lap.id_lote_abate = la.id_lote_abate "
    "  JOIN kelmo_pec.tipificacao_gado tip ON tip.id_tipificacao_gado = lap.id_tipificacao_gado "
    "  LEFT JOIN kelmo_pec.especie_gado esp ON esp.id_especie_gado = tip.id_especie_gado "
    "  LEFT JOIN kelmo_pec.classificacao_pesagem cp ON cp.id_classificacao_pesagem = lap.id_classificacao_pesagem "
    "  LEFT JOIN kelmo_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = lap.id_qualidade_carcaca "
    "  LEFT JOIN kelmo_pec.faixa_idade fi ON fi.id_idade = lap.id_idade "
    "  LEFT JOIN kelmo_ven.entidade ace ON ace.id_entidade = o.id_entidade_acessor "
    "  LEFT JOIN kelmo_ven.entidade pec ON pec.id_entidade = NVL(la.id_entidade_pecuarista, o.id_entidade_proprietario) "
    "  LEFT JOIN kelmo_pec.propriedade_rural pr ON pr.id_propriedade_rural = NVL(la.id_propriedade_rural, o.id_propriedade_rural) "
    "  LEFT JOIN kelmo_fin.cep cep ON cep.cep = pr.cep "
    "  LEFT JOIN kelmo_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade "
    "  LEFT JOIN kelmo_fin.indice ind ON ind.codigo_indice = o.codigo_indice "
    "  LEFT JOIN kelmo_pec.parametro_ordem_compra_gado poc ON poc.codigo_empresa = o.codigo_empresa "
    "  LEFT JOIN kelmo_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa "
    " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ");

// Behind the lot prices (a CTE "precos" with the order's lots, their totals and quantities and
// whether each is chosen): the order's settlements, those of the printed lots marked chosen;
// each lot of a settlement takes its share of the settlement's Funrural by its total, the first
// lot the rounding difference; and the entry invoices of the chosen lots' settlements,
// complementary and cancelled ones left out.
const QString kAcertosDosLotes = QStringLiteral(
        "acertos AS ( "
        "SELECT a.* FROM kelmo_pec.acerto a WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO AND NVL(a.cancelado, 0) = 0 "
        "), acerto_lotes AS ( "
        "SELECT al.id_acerto, al.id_lote_abate, NVL(a.valor_funrural, 0) valor_funrural, "
        "       ROUND(NVL(t.total, 0) * NVL(a.aliquota_funrural, 0) / 100, 2) funrural, "
        "       MIN(al.id_lote_abate) OVER (PARTITION BY al.id_acerto) primeiro_lote, "
        "       SUM(ROUND(NVL(t.total, 0) * NVL(a.aliquota_funrural, 0) / 100, 2)) OVER (PARTITION BY al.id_acerto) soma_funrural, "
        "       ROUND(NVL(t.quantidade, 0) * NVL(a.valor_fundesa_cabeca, 0), 2) fundesa, "
        "       CASE WHEN al.id_lote_abate IN (SELECT p.id_lote_abate FROM precos p WHERE p.escolhido = 1) THEN 1 ELSE 0 END escolhido "
        "  FROM kelmo_pec.acerto_lote al "
        "  JOIN acertos a ON a.id_acerto = al.id_acerto "
        "  LEFT JOIN (SELECT id_lote_abate, SUM(total) total, SUM(quantidade) quantidade FROM precos GROUP BY id_lote_abate) t "
        "         ON t.id_lote_abate = al.id_lote_abate "
        "), notas AS ( "
        "SELECT DISTINCT a.id_acerto, NVL(a.aliquota_fundepec, 0) aliquota_fundepec, NVL(a.aliquota_fundeinfra, 0) aliquota_fundeinfra, "
        "       ne.sequencial_nota_entrada, ne.nota_entrada, NVL(ne.desconto_tfsa, 0) desconto_tfsa "
        "  FROM acertos a "
        "  JOIN kelmo_pec.acerto_nota_fiscal anf ON anf.id_acerto = a.id_acerto AND NVL(anf.tipo_nota, 'N') <> 'C' "
        "  JOIN kelmo_mat.nota_entrada ne ON ne.id_nota_entrada = anf.id_nota_entrada AND NVL(ne.situacao, 'N') NOT IN ('C', 'R') "
        " WHERE a.id_acerto IN (SELECT x.id_acerto FROM acerto_lotes x WHERE x.escolhido = 1) ");

void rotulo(report::Band &b, const QString &nome, double x, double y, double w, const QString &texto, bool negrito = true,
            HAlign a = HAlign::Left)
{
    b.addLabel(nome, {x, y, w, 4.5}, texto, a, negrito);
}

using Coluna = ColunaRelatorio;

constexpr double kFonteColunas = 7;                       // in pt: a dozen columns across the page

// A line at top and the columns' titles under it, titles and values in the columns' font.
void colunas(report::Band &titulos, double top, report::Band &detalhe, std::span<const Coluna> cs)
{
    titulos.addLine(QStringLiteral("ppLineTitulos"), {0, top, 190, 0});
    colunasRelatorio(titulos, top + 0.5, detalhe, cs);
    for (const Coluna &c : cs) {
        // Both elements exist at this point because colunasRelatorio has just added them, named by
        // its prefixes plus the field. A prefix changed in kEstilo has to be changed here too, and
        // a field may appear once per pair of bands, or the lookup by name could not tell the two
        // apart.
        titulos.find(QStringLiteral("ppTitulo") + QLatin1String(c.campo))->font.pointSize = kFonteColunas;
        detalhe.find(QStringLiteral("ppDB") + QLatin1String(c.campo))->font.pointSize = kFonteColunas;
    }
}

struct Valor { const char *nome; const char *rotulo; const char *campo; };

// Captioned amounts one under the other from y (in mm), caption at 100 mm and the amount
// right-aligned at 146 mm; answers where the next line goes.
double valores(report::Band &b, double y, double largura, std::initializer_list<Valor> linhas)
{
    // Each line takes 5 mm, so the returned position follows from the count: two lines from 12 sit
    // at 12 and 17 and the answer is 22, which lets the caller put a line of another shape in
    // between.
    for (const Valor &v : linhas) {
        rotulo(b, QStringLiteral("ppLabel") + QLatin1String(v.nome), 100, y, 45, QString::fromUtf8(v.rotulo));
        b.addData(QStringLiteral("ppDB") + QLatin1String(v.campo), {146, y, largura, 4.5}, QLatin1String(v.campo), kMoeda,
                  HAlign::Right);
        y += 5;
    }
    return y;
}

// The foetuses weighed in one lot's slaughter, with their totals, below the band b.
void pesagensFeto(report::Band &b, report::RowSource *fonte)
{
    // The rows come from fonte, which the body refers to by pointer; the query behind it has to be
    // open before the band prints. Both layouts pass the same source, so it holds the foetuses of
    // one lot at a time.
    auto *sub = b.add<report::SubReport>(QStringLiteral("ppSubReportPesagemFeto"), {0, 0, 190, 0});
    report::ReportBody &f = sub->body();
    f.source = fonte;
    f.title.height = 6;
    colunasRelatorio(f.title, 1, f.detail,
                     {{"Sequência Carcaça", "SEQUENCIA_ABATE", 0, 30}, {"Pesagem Feto", "ID_PESAGEM_FETO", 31, 25},
                      {"Peso Líquido", "PESO", 57, 25, kPeso}, {"Peso Bruto", "PESO_BRUTO", 83, 25, kPeso},
                      {"Tara", "TARA", 109, 25, kPeso}});
    f.summary.height = 6;
    f.summary.addLine(QStringLiteral("ppLineFeto"), {57, 0.5, 77, 0});
    for (const auto &[campo, x] : {std::pair{"PESO", 57.0}, std::pair{"PESO_BRUTO", 83.0}, std::pair{"TARA", 109.0}})
        f.summary.addCalc(QStringLiteral("ppCalcFeto") + QLatin1String(campo), {x, 1, 25, 4.5}, QLatin1String(campo), kPeso);
}

void rodape(report::Report &r)
{
    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 190, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 45, 4.5}, QStringLiteral("KORVANTA Software"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {50, 1.5, 15, 4.5}, QStringLiteral("Emissão:"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemEmissao"), {66, 1.5, 35, 4.5}, report::SystemText::Variable::PrintDateTime);
    r.pageFooter.addLabel(QStringLiteral("ppLabelUsuario"), {105, 1.5, 45, 4.5}, QString());
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {155, 1.5, 35, 4.5}, report::SystemText::Variable::PageNumber,
                           QStringLiteral("Pag.: %1"), HAlign::Right);
}

void titulo(report::Report &r)
{
    r.pageHeader.height = 12;
    r.pageHeader.add<report::ImageElement>(QStringLiteral("ppImageLogo"), {0, 0, 30, 11});
    r.pageHeader.addLabel(QStringLiteral("ppLabelTitulo"), {40, 2, 110, 7}, QStringLiteral("Acerto"), HAlign::Center, true);
}

} // namespace

// Sets up SQL and layouts without opening a query, so creating the object needs no order. The
// logo's source is kept as a callable and first called when a report prints. The layouts are built
// once; later preparations change texts, formats, positions and visibility of the same elements,
// so whatever one order changed must be set again for the next.
RelatorioAcerto::RelatorioAcerto() : logotipo(&LogotipoEmpresa)
{
    Q_Parametros.setObjectName(QStringLiteral("Q_Parametros"));
    // The company is reached through the order, so an unknown order or a company without
    // parameters gives no row; layout() then answers an empty text and PreparaRelatorio a null
    // pointer. The flags pass through NVL, so a null counts as off.
    Q_Parametros.setSql(QStringList{
        QStringLiteral("SELECT p.codigo_empresa, p.descricao_funrural, NVL(p.imprime_inss, 0) imprime_inss, "),
        QStringLiteral("       NVL(p.impr_frete_comiss_despesa_gta, 0) impr_frete_comiss_despesa_gta, p.descricao_campo_fundepec, "),
        QStringLiteral("       p.layout_acerto, NVL(p.digita_funrural_ordem_compra, 0) digita_funrural_ordem_compra "),
        QStringLiteral("  FROM kelmo_pec.parametros p "),
        QStringLiteral("  JOIN kelmo_pec.ordem_compra_gado o ON o.codigo_empresa = p.codigo_empresa "),
        QStringLiteral(" WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ")});
    Q_Adiantamento.setObjectName(QStringLiteral("Q_Adiantamento"));
    Q_Adiantamento.setSql(QStringList{
        QStringLiteral("SELECT SUM(valor_adiantamento) valor_adiantamento "),
        QStringLiteral("  FROM kelmo_pec.acerto "),
        QStringLiteral(" WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO "),
        QStringLiteral("   AND cancelado = 0 ")});

    // One line per species, typification, discount and price of the lots' prices of the order's
    // weight kind; rendering typifications of dead weight only when asked. Totals per arroba
    // when the company buys by the arroba (15 kg; stored '@' or 'A'), each line's rounded to 4 decimals. The
    // deductions and additions under the totals are the same on every line.
    Q_RelatorioA.setObjectName(QStringLiteral("Q_RelatorioA"));
    // precos holds the order's priced lots, chosen or not, because a settlement's Funrural is
    // shared over its lots; linhas keeps the chosen ones and grupos adds them up into printed
    // lines. extras is one row of deductions and additions, cross joined to somas, whose window
    // sums put the grand totals on each line. apurado picks between stored and computed Funrural
    // and funds, valores adds the bonuses and the last SELECT the net total. A line is weight
    // times price over the divisor: 300 kg at 280.00 per arroba is 300 * 280 / 15 = 5600.0000.
    Q_RelatorioA.setSql(QStringLiteral(
        "/*PRG# 3362*/ "
        "WITH precos AS ( "
        "SELECT esp.descricao especie, tip.descricao tipificacao_normal, tip.sigla, tip.id_especie_gado, "
        "       cp.descricao classificacao, cp.peso_inicial, cp.peso_final, "
        "       CASE WHEN cp.id_classificacao_pesagem IS NOT NULL THEN 'até' END ate, "
        "       qc.descricao descricao, fi.descricao id_idade, "
        "       NVL(lap.desconto, tip.desconto) desconto_efetuado, lap.valor_unitario, lap.quantidade, lap.peso, lap.peso_liquido, "
        "       ROUND(lap.peso_liquido * lap.valor_unitario / DECODE(poc.unidade_compra, '@', 15, 'A', 15, 1), 4) total, "
        "       DECODE(poc.unidade_compra, '@', 15, 'A', 15, 1) divisor, o.funrural_livre, la.data_inicio, la.id_lote_abate, "
        "       la.observacoes_acerto, NVL(la.habilitado_ue, 0) lote_ue, NVL(pr.habilitado_ue, 0) propriedade_ue, pr.uf uf_propriedade, "
        "       CASE WHEN :FILTRA_LOTE_ABATE = 0 OR la.id_lote_abate IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 1) "
        "            THEN 1 ELSE 0 END escolhido, ")
        + kCabecalho + kAdiantamento + QStringLiteral(" valor_adiantamento ")
        + kJuncoes + QStringLiteral(
        "   AND lap.tipo_peso = DECODE(o.peso_morto, 1, 'M', 'V') "
        "   AND (lap.tipo_peso = 'V' OR :GRAXARIA = 1 OR NVL(tip.graxaria, 0) <> 1) "
        "   AND NVL(lap.quantidade, 0) <> 0 "
        ) + kLoteComCabecas + QStringLiteral(
        "), linhas AS ( "
        "SELECT * FROM precos WHERE escolhido = 1 "
        "), grupos AS ( "
        "SELECT especie, classificacao, peso_inicial, ate, peso_final, tipificacao_normal, sigla, descricao, id_idade, "
        "       desconto_efetuado, valor_unitario, "
        "       SUM(quantidade) quantidade, SUM(peso) peso, SUM(peso_liquido) peso_liquido, SUM(total) total, "
        "       MAX(divisor) divisor, MAX(funrural_livre) funrural_livre, MIN(data_inicio) data_inicio, "
        "       MIN(id_lote_abate) id_lote_abate, MAX(observacoes_acerto) observacoes_acerto, "
        "       MAX(id_ordem_compra_gado) id_ordem_compra_gado, MAX(assessor) assessor, MAX(pecuarista) pecuarista, "
        "       MAX(propriedade_rural) propriedade_rural, MAX(cidade) cidade, MAX(nomeuf) nomeuf, MAX(descricao_moeda) descricao_moeda, "
        "       MAX(valor_adiantamento) valor_adiantamento, MAX(data_abate_ordem) data_abate, "
        "       MAX(id_pecuarista) id_pecuarista, MAX(nome_fantasia_empresa) nome_fantasia_empresa, "
        "       MAX(cidade_empresa) cidade_empresa, MAX(uf_empresa) uf_empresa, MAX(e_mail_comprador) e_mail_comprador "
        "  FROM linhas "
        " GROUP BY especie, classificacao, peso_inicial, ate, peso_final, tipificacao_normal, sigla, descricao, id_idade, "
        "          desconto_efetuado, valor_unitario "
        "), ")
        + kAcertosDosLotes + QStringLiteral(
        "), extras AS ( "
        "SELECT (SELECT NVL(SUM(CASE WHEN x.valor_funrural > 0 AND NVL(o.funrural_livre, 0) = 0 "
        "                            THEN x.funrural + CASE WHEN x.id_lote_abate = x.primeiro_lote THEN x.valor_funrural - x.soma_funrural ELSE 0 END "
        "                            ELSE 0 END), 0) "
        "          FROM acerto_lotes x WHERE x.escolhido = 1) funrural_acertos, "
        "       (SELECT COUNT(*) FROM acerto_lotes x WHERE x.escolhido = 1) lotes_acertados, "
        // the expenses of the chosen lots' settlements, each settlement once
        "       (SELECT NVL(SUM(a.valor_despesas), 0) FROM acertos a "
        "         WHERE a.id_acerto IN (SELECT x.id_acerto FROM acerto_lotes x WHERE x.escolhido = 1)) despesas, "
        "       (SELECT NVL(SUM(x.fundesa), 0) FROM acerto_lotes x WHERE x.escolhido = 1) valor_fundesa, "
        "       (SELECT NVL(MAX(n.desconto_tfsa), 0) FROM notas n) desconto_tfsa, "
        "       (SELECT NVL(SUM(te.imposto_creditado), 0) FROM notas n JOIN kelmo_mat.tributacao_entrada te "
        "            ON te.sequencial_nota_entrada = n.sequencial_nota_entrada "
        "         WHERE te.codigo_tipo_imposto = 5 AND te.codigo_tipo_tributacao = 1) valor_irrf, "
        "       (SELECT NVL(SUM(te.imposto_creditado), 0) FROM notas n JOIN kelmo_mat.tributacao_entrada te "
        "            ON te.sequencial_nota_entrada = n.sequencial_nota_entrada "
        "         WHERE te.codigo_tipo_imposto = 11 AND te.codigo_tipo_tributacao = 1) valor_csll, "
        "       (SELECT ROUND(NVL(SUM(NVL(NULLIF(i.valor_unit_pauta_fundepec, 0), pc.valor) * i.quantidade * n.aliquota_fundepec / 100), 0), 2) "
        "          FROM notas n JOIN kelmo_pec.item_especie_nota i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada "
        "          LEFT JOIN kelmo_pec.pauta_compra_gado pc ON pc.uf = pro.uf AND pc.id_especie_gado = i.id_especie_gado) fundepec_acertos, "
        "       (SELECT ROUND(NVL(SUM(NVL(NULLIF(i.valor_unit_pauta_fundeinfra, 0), pc.valor_fundeinfra) * i.quantidade "
        "                             * n.aliquota_fundeinfra / 100), 0), 2) "
        "          FROM notas n JOIN kelmo_pec.item_especie_nota i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada "
        "          LEFT JOIN kelmo_pec.pauta_compra_gado pc ON pc.uf = pro.uf AND pc.id_especie_gado = i.id_especie_gado) fundeinfra_acertos, "
        "       (SELECT ROUND(NVL(SUM(pc.valor * l.quantidade * NVL(par.aliquota_fundepec, 0) / 100), 0), 2) "
        "          FROM linhas l JOIN kelmo_pec.pauta_compra_gado pc ON pc.uf = l.uf_propriedade AND pc.id_especie_gado = l.id_especie_gado) "
        "         fundepec_pauta, "
        "       (SELECT ROUND(NVL(SUM(pc.valor_fundeinfra * l.quantidade * NVL(par.aliquota_fundeinfra, 0) / 100), 0), 2) "
        "          FROM linhas l JOIN kelmo_pec.pauta_compra_gado pc ON pc.uf = l.uf_propriedade AND pc.id_especie_gado = l.id_especie_gado) "
        "         fundeinfra_pauta, "
        "       CASE WHEN NVL(par.impr_frete_comiss_despesa_gta, 0) = 1 THEN "
        "         (SELECT NVL(SUM(CASE ec.operacao WHEN 'C' THEN v.valor WHEN 'D' THEN -v.valor ELSE 0 END), 0) "
        "            FROM kelmo_ven.conta_corrente_entidade v "
        "            JOIN kelmo_fin.especie_comissao ec ON ec.id_especie_comissao = v.id_especie_comissao "
        "           WHERE v.id_acerto IN (SELECT a.id_acerto FROM acertos a) AND v.tipo_entidade = 10 AND v.tipo = 'CG' "
        "             AND v.sequencial_nota_saida IS NULL) ELSE 0 END valor_comissao, "
        "       CASE WHEN NVL(par.impr_frete_comiss_despesa_gta, 0) = 1 THEN "
        "         (SELECT NVL(SUM(CASE ec.operacao WHEN 'C' THEN v.valor WHEN 'D' THEN -v.valor ELSE 0 END), 0) "
        "            FROM kelmo_ven.conta_corrente_entidade v "
        "            JOIN kelmo_fin.especie_comissao ec ON ec.id_especie_comissao = v.id_especie_comissao "
        "           WHERE v.id_acerto IN (SELECT a.id_acerto FROM acertos a) AND v.tipo_entidade = 7 AND v.tipo = 'FG' "
        "             AND (v.documento IN (SELECT r.id_recebimento_gado FROM kelmo_pec.recebimento_gado r "
        "                                   WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado) "
        "                  OR v.documento IN (SELECT n2.nota_entrada FROM acertos a2 "
        "                                       JOIN kelmo_pec.acerto_nota_fiscal f2 ON f2.id_acerto = a2.id_acerto "
        "                                       JOIN kelmo_mat.nota_entrada n2 ON n2.id_nota_entrada = f2.id_nota_entrada))) "
        "         ELSE 0 END valor_frete, "
        "       CASE WHEN NVL(par.impr_frete_comiss_despesa_gta, 0) = 1 THEN "
        "         (SELECT NVL(SUM(g.valor_gta), 0) FROM kelmo_pec.gta g "
        "            JOIN kelmo_pec.recebimento_gado r ON r.id_recebimento_gado = g.id_recebimento_gado "
        "           WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado) ELSE 0 END valor_gta, "
        "       CASE WHEN NVL(poc.programa_bonus, 0) = 1 AND NVL(o.participa_programa_bonus, 0) = 1 THEN 1 ELSE 0 END programa_bonus, "
        "       (SELECT NVL(MAX(bp.bonus_fidelidade), 0) FROM kelmo_pec.bonus_pecuarista bp "
        "          JOIN kelmo_pec.bonus_pecuarista_lote bl ON bl.id_bonus_pecuarista = bp.id_bonus_pecuarista "
        "         WHERE bl.id_lote_abate IN (SELECT l.id_lote_abate FROM linhas l)) perc_bonus_fidelidade, "
        "       (SELECT NVL(MAX(bp.bonus_ue), 0) FROM kelmo_pec.bonus_pecuarista bp "
        "          JOIN kelmo_pec.bonus_pecuarista_lote bl ON bl.id_bonus_pecuarista = bp.id_bonus_pecuarista "
        "         WHERE bl.id_lote_abate IN (SELECT l.id_lote_abate FROM linhas l)) perc_bonus_ue, "
        "       (SELECT NVL(MAX(NVL(bp.bonus_peso, 0) + NVL(bp.bonus_acabamento, 0) + NVL(bp.bonus_idade, 0)), 0) "
        "          FROM kelmo_pec.bonus_pecuarista bp "
        "          JOIN kelmo_pec.bonus_pecuarista_lote bl ON bl.id_bonus_pecuarista = bp.id_bonus_pecuarista "
        "         WHERE bl.id_lote_abate IN (SELECT l.id_lote_abate FROM linhas l)) perc_bonus_qualidade, "
        "       (SELECT NVL(MAX(GREATEST(l.lote_ue, l.propriedade_ue)), 0) FROM linhas l) habilitado_ue "
        "  FROM kelmo_pec.ordem_compra_gado o "
        "  LEFT JOIN kelmo_pec.parametros par ON par.codigo_empresa = o.codigo_empresa "
        "  LEFT JOIN kelmo_pec.parametro_ordem_compra_gado poc ON poc.codigo_empresa = o.codigo_empresa "
        "  LEFT JOIN kelmo_pec.propriedade_rural pro ON pro.id_propriedade_rural = o.id_propriedade_rural "
        " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO "
        "), somas AS ( "
        "SELECT g.*, "
        "       SUM(g.total) OVER () total_geral, SUM(g.quantidade) OVER () quantidade_total, "
        "       SUM(g.peso_liquido) OVER () peso_liquido_total, "
        "       SUM(CASE WHEN NVL(g.funrural_livre, 0) = 1 THEN 0 ELSE ROUND(g.total * :ALIQUOTA_FUNRURAL / 100, 2) END) OVER () "
        "         funrural_taxa, "
        "       MAX(g.observacoes_acerto) OVER () observacoes, MIN(g.data_inicio) OVER () data_inicio_lotes, MIN(g.id_lote_abate) OVER () primeiro_lote "
        "  FROM grupos g "
        // the settlements' Funrural when there is any, else the rate's; the funds of the
        // settlements' invoices, or of the state's price list while the lots have no settlement
        "), apurado AS ( "
        "SELECT s.*, e.*, "
        "       CASE WHEN e.funrural_acertos <> 0 THEN e.funrural_acertos ELSE s.funrural_taxa END funrural_usado, "
        "       CASE WHEN e.valor_fundesa > 0 THEN e.valor_fundesa "
        "            WHEN e.lotes_acertados > 0 THEN e.fundepec_acertos ELSE e.fundepec_pauta END valor_fundepec, "
        "       CASE WHEN e.lotes_acertados > 0 THEN e.fundeinfra_acertos ELSE e.fundeinfra_pauta END valor_fundeinfra "
        "  FROM somas s CROSS JOIN extras e "
        "), bonus AS ( "
        "SELECT p.*, p.funrural_usado + p.desconto_tfsa valor_funrural, "
        "       p.total_geral - DECODE(:IMPRIME_INSS, 1, p.funrural_usado, 0) base_bonus "
        "  FROM apurado p "
        "), valores AS ( "
        "SELECT b.*, "
        "       CASE WHEN b.programa_bonus = 1 THEN ROUND(b.base_bonus * b.perc_bonus_fidelidade / 100, 2) ELSE 0 END bonus_fidelidade, "
        "       CASE WHEN b.programa_bonus = 1 AND b.habilitado_ue = 1 THEN ROUND(b.base_bonus * b.perc_bonus_ue / 100, 2) ELSE 0 END bonus_ue, "
        "       CASE WHEN b.programa_bonus = 1 THEN ROUND(b.base_bonus * b.perc_bonus_qualidade / 100, 2) ELSE 0 END bonus_qualidade "
        "  FROM bonus b "
        ") "
        // the printed deductions come off once each: the fund line shows the Fundesa in place
        // of the Fundepec when the settlements charge one
        "SELECT v.*, "
        "       ROUND(v.total_geral - v.despesas - v.valor_adiantamento - DECODE(:IMPRIME_INSS, 1, v.funrural_usado, 0) "
        "             - v.valor_irrf - v.valor_csll + v.bonus_fidelidade + v.bonus_ue + v.bonus_qualidade "
        "             + v.valor_comissao + v.valor_frete + v.valor_gta - v.desconto_tfsa, 2) "
        "         - v.valor_fundepec - v.valor_fundeinfra valor_total_geral, "
        "       ROUND(v.total_geral / NULLIF(v.peso_liquido_total, 0), 4) * v.divisor valor_unitario_medio "
        "  FROM valores v "
        " ORDER BY v.sigla, v.tipificacao_normal, v.especie DESC "));

    // One line per lot price; a statement per lot sequence, or one (sequence 0) for all lots.
    Q_RelatorioB.setObjectName(QStringLiteral("Q_RelatorioB"));
    // precos again holds the order's lots, chosen or not, and linhas the chosen ones, one line per
    // price. por_lote totals them per lot, valores_lote sets the lot's Funrural and Fundesa, and
    // por_sequencia adds these per statement. fundos goes through DISTINCT pairs of statement and
    // settlement, so that a settlement of three lots in one statement brings its invoices in once.
    // The arroba is fixed at 15 kg here, whatever unit the company buys by: 300 kg are 20.00
    // arrobas. With a single receipt sequencia becomes 0, and the partitions by sequencia then
    // span the chosen lots together.
    Q_RelatorioB.setSql(QStringLiteral(
        "WITH precos AS ( "
        "SELECT DECODE(:IMPRIME_RECIBO_UNICO, 1, 0, la.sequencia) sequencia, "
        "       DECODE(:IMPRIME_RECIBO_UNICO, 1, la.numero_lote, la.numero_lote || ' / ' || la.sequencia) lote, "
        "       esp.descricao especie, tip.descricao tipificacao, tip.sigla, NVL(lap.desconto, tip.desconto) percentual_desconto, "
        "       cp.descricao classificacao, cp.peso_inicial, qc.descricao qualidade, fi.descricao id_idade, "
        "       lap.quantidade, lap.peso_liquido, lap.valor_unitario, "
        "       ROUND(lap.peso_liquido / 15, 2) arroba, ROUND(lap.peso_liquido / 15 / NULLIF(lap.quantidade, 0), 2) arroba_media, "
        "       ROUND(lap.peso_liquido / 15 * lap.valor_unitario, 4) valor_total, "
        "       ROUND(lap.peso_liquido / 15 * lap.valor_unitario, 4) total, "
        "       la.id_lote_abate, la.data_inicio data_abate, la.observacoes_acerto observacao, "
        "       (SELECT MAX(f.data) FROM kelmo_pec.forma_pagamento_ordem_compra f "
        "         WHERE f.id_ordem_compra_gado = o.id_ordem_compra_gado) vencimento, "
        "       CASE WHEN :FILTRA_LOTE_ABATE = 0 OR la.id_lote_abate IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 1) "
        "            THEN 1 ELSE 0 END escolhido, ")
        + kCabecalho + kAdiantamento + QStringLiteral(" adiantamento ")
        + kJuncoes + QStringLiteral(
        "   AND (:GRAXARIA = 1 OR NVL(tip.graxaria, 0) <> 1) "
        "   AND NVL(lap.quantidade, 0) <> 0 "
        "), linhas AS ( "
        "SELECT * FROM precos WHERE escolhido = 1 "
        "), ")
        + kAcertosDosLotes + QStringLiteral(
        // per lot its settlements' Funrural shares, or the order's rate on its total, and its Fundesa
        "), por_lote AS ( "
        "SELECT l.sequencia, l.id_lote_abate, SUM(l.valor_total) total_lote FROM linhas l GROUP BY l.sequencia, l.id_lote_abate "
        "), valores_lote AS ( "
        "SELECT p.sequencia, p.id_lote_abate, "
        "       NVL(fa.funrural, ROUND(p.total_lote * :ALIQUOTA_FUNRURAL / 100, 2)) funrural, NVL(fa.fundesa, 0) fundesa "
        "  FROM por_lote p "
        "  LEFT JOIN (SELECT x.id_lote_abate, "
        "                    SUM(CASE WHEN x.valor_funrural > 0 "
        "                             THEN x.funrural + CASE WHEN x.id_lote_abate = x.primeiro_lote "
        "                                                    THEN x.valor_funrural - x.soma_funrural ELSE 0 END END) funrural, "
        "                    SUM(x.fundesa) fundesa "
        "               FROM acerto_lotes x GROUP BY x.id_lote_abate) fa ON fa.id_lote_abate = p.id_lote_abate "
        "), por_sequencia AS ( "
        "SELECT v.sequencia, SUM(v.funrural) funrural, SUM(v.fundesa) valor_fundesa FROM valores_lote v GROUP BY v.sequencia "
        // the funds of the invoices of the settlements of each statement's lots
        "), fundos AS ( "
        "SELECT s.sequencia, "
        "       ROUND(SUM(NVL(i.valor_unit_pauta_fundepec, 0) * i.quantidade * n.aliquota_fundepec / 100), 2) fundepec, "
        "       ROUND(SUM(NVL(i.valor_unit_pauta_fundeinfra, 0) * i.quantidade * n.aliquota_fundeinfra / 100), 2) fundeinfra "
        "  FROM (SELECT DISTINCT p.sequencia, x.id_acerto FROM por_lote p JOIN acerto_lotes x ON x.id_lote_abate = p.id_lote_abate) s "
        "  JOIN notas n ON n.id_acerto = s.id_acerto "
        "  JOIN kelmo_pec.item_especie_nota i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada "
        " GROUP BY s.sequencia "
        "), somas AS ( "
        "SELECT l.*, ps.funrural, ps.valor_fundesa, "
        "       CASE WHEN ps.valor_fundesa > 0 THEN ps.valor_fundesa ELSE NVL(f.fundepec, 0) END valor_fundepec, "
        "       NVL(f.fundeinfra, 0) valor_fundeinfra, "
        "       CASE WHEN ps.valor_fundesa > 0 THEN 'Fundesa:' ELSE 'FundePec:' END rotulo_fundepec, "
        "       SUM(l.valor_total) OVER (PARTITION BY l.sequencia) total_sequencia, "
        "       ROUND(SUM(l.peso_liquido) OVER (PARTITION BY l.sequencia) "
        "             / NULLIF(SUM(l.quantidade) OVER (PARTITION BY l.sequencia), 0) / 15, 2) total_arroba, "
        "       ROUND(SUM(l.valor_total) OVER (PARTITION BY l.sequencia) "
        "             / NULLIF(SUM(l.peso_liquido) OVER (PARTITION BY l.sequencia) / 15, 0), 4) media_valor_unitario "
        "  FROM linhas l "
        "  JOIN por_sequencia ps ON ps.sequencia = l.sequencia "
        "  LEFT JOIN fundos f ON f.sequencia = l.sequencia "
        ") "
        // the fund line shows the Fundesa in place of the Fundepec: each comes off once
        "SELECT s.*, s.total_sequencia - s.funrural - s.valor_fundepec - s.adiantamento - s.valor_fundeinfra valor_liquido "
        "  FROM somas s "
        " ORDER BY s.sequencia, s.lote, s.especie, s.peso_inicial DESC, s.qualidade, s.tipificacao "));

    // Layout B's summaries of one statement: the order's lot prices of its sequence (all lots
    // for sequence 0) per carcass finish, rendering left out; its slaughter records per age.
    Q_ResumoQualidadeB.setObjectName(QStringLiteral("Q_ResumoQualidadeB"));
    // SEQUENCIA 0 switches the sequence filter off, to match the single receipt. The percentage is
    // of the heads listed here, since prices without a finish drop out in the inner join: 30 of
    // 120 heads give 25. Each is rounded to a whole number, so three equal finishes show 33 each
    // and sum to 99. The NULLIFs turn a zero divisor into a blank instead of a database error.
    Q_ResumoQualidadeB.setSql(QStringLiteral(
        "SELECT r.qualidade, r.quantidade, r.peso_liquido, "
        "       ROUND(r.quantidade * 100 / NULLIF(SUM(r.quantidade) OVER (), 0), 0) percentual, "
        "       ROUND(r.peso_liquido / NULLIF(r.quantidade, 0), 2) media_kg, "
        "       ROUND(r.peso_liquido / 15 / NULLIF(r.quantidade, 0), 2) media_arroba "
        "  FROM (SELECT qc.descricao qualidade, SUM(lap.quantidade) quantidade, SUM(lap.peso_liquido) peso_liquido "
        "          FROM kelmo_pec.lote_abate la "
        "          JOIN kelmo_pec.lote_abate_preco lap ON lap.id_lote_abate = la.id_lote_abate "
        "          JOIN kelmo_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = lap.id_qualidade_carcaca "
        "          LEFT JOIN kelmo_pec.tipificacao_gado tip ON tip.id_tipificacao_gado = lap.id_tipificacao_gado "
        "         WHERE la.id_ordem_compra_gado = :ORDEM_COMPRA AND (:SEQUENCIA = 0 OR la.sequencia = :SEQUENCIA) "
        "           AND NVL(tip.graxaria, 0) <> 1 AND NVL(lap.quantidade, 0) <> 0 "
        "         GROUP BY qc.descricao) r "
        " ORDER BY r.qualidade "));
    Q_ResumoIdadeB.setObjectName(QStringLiteral("Q_ResumoIdadeB"));
    // Counts slaughter records, not priced heads, so its quantity can differ from the finish
    // summary's. The weight is peso1 plus peso2 of the carcass; a record without a weighing still
    // counts as a head with 0 kg, so one of 240 kg and one unweighed average 120. COUNT(*) cannot
    // be 0 inside a group, which is why no NULLIF guards the division.
    Q_ResumoIdadeB.setSql(QStringLiteral(
        "SELECT fi.descricao idade, COUNT(*) quantidade, SUM(NVL(cp.peso1, 0) + NVL(cp.peso2, 0)) peso_liquido, "
        "       ROUND(SUM(NVL(cp.peso1, 0) + NVL(cp.peso2, 0)) / COUNT(*), 2) media_kg, "
        "       ROUND(SUM(NVL(cp.peso1, 0) + NVL(cp.peso2, 0)) / 15 / COUNT(*), 2) media_arroba "
        "  FROM kelmo_pec.registro_abate ra "
        "  JOIN kelmo_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate "
        "  JOIN kelmo_pec.faixa_idade fi ON fi.id_idade = ra.id_idade "
        "  LEFT JOIN kelmo_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = ra.id_carcaca_pesagem "
        " WHERE la.id_ordem_compra_gado = :ORDEM_COMPRA AND (:SEQUENCIA = 0 OR la.sequencia = :SEQUENCIA) "
        " GROUP BY fi.id_idade, fi.meses_inicio, fi.descricao "
        " ORDER BY fi.meses_inicio, fi.descricao "));

    Q_PesagemFeto.setObjectName(QStringLiteral("Q_PesagemFeto"));
    // Reversed weighings (data_estorno filled) are left out. The gross weight is worked out here
    // as net plus tare: 3.200 and 0.500 give 3.700, and a null on either side counts as 0. The
    // filter is a single lot, which each layout chooses in its own way.
    Q_PesagemFeto.setSql(QStringLiteral(
        "SELECT pf.id_pesagem_feto, pf.peso, pf.tara, NVL(pf.peso, 0) + NVL(pf.tara, 0) peso_bruto, ra.sequencia_abate, "
        "       la.numero_lote, NVL(la.id_entidade_pecuarista, o.id_entidade_proprietario) id_pecuarista, la.data_inicio data_abate "
        "  FROM kelmo_pec.pesagem_feto pf "
        "  JOIN kelmo_pec.registro_abate ra ON ra.id_registro_abate = pf.id_registro_abate "
        "  JOIN kelmo_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate "
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado "
        " WHERE ra.id_lote_abate = :ID_LOTE_ABATE AND pf.data_estorno IS NULL "
        " ORDER BY ra.sequencia_abate, pf.id_pesagem_feto "));

    Q_AcertoFormaPagamento.setObjectName(QStringLiteral("Q_AcertoFormaPagamento"));
    // the due dates of the settlements of the chosen lots only
    Q_AcertoFormaPagamento.setSql(QStringLiteral("SELECT DISTINCT KELMO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(la.id_lote_abate) vencimento "
                                                 "  FROM kelmo_pec.lote_abate la "
                                                 " WHERE la.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ")
                                  + kFiltroLote + QStringLiteral(" ORDER BY 1 "));
    Q_Lotes.setObjectName(QStringLiteral("Q_Lotes"));
    // The order is joined only because kLoteComCabecas reads o.peso_morto; the aliases la and o
    // are fixed by the two shared filters. The prices are not consulted, so a lot that has none
    // yet is still listed.
    Q_Lotes.setSql(QStringLiteral("SELECT DISTINCT la.numero_lote FROM kelmo_pec.lote_abate la "
                                  "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado "
                                  " WHERE la.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ")
                   + kFiltroLote + kLoteComCabecas + QStringLiteral(" ORDER BY la.numero_lote "));

    Q_Parametro_Compra.setObjectName(QStringLiteral("Q_Parametro_Compra"));
    // A company without a row leaves this query empty, so its readers test isEmpty() first and
    // treat the missing row as the option being off, the same as a null.
    Q_Parametro_Compra.setSql(QStringLiteral(
        "SELECT NVL(conta_bancaria_favorecido, 0) conta_bancaria_favorecido, NVL(programa_bonus, 0) programa_bonus, "
        "       NVL(acerto_por_idade_animal, 0) acerto_por_idade_animal "
        "  FROM kelmo_pec.parametro_ordem_compra_gado WHERE codigo_empresa = :CODIGO_EMPRESA "));
    // The SELECT and joins common to the three account queries, ending before WHERE so that a JOIN
    // can still follow. The payee is the linked entity's name, or the account's own when there is
    // none. A tipo_conta of 1 reads as Corrente and any other value, null included, as Poupança.
    const QString contas = QStringLiteral(
        "SELECT c.codigo_banco, b.nome nome_banco, c.agencia, c.digito_agencia, c.conta, c.digito_conta, "
        "       CASE WHEN c.tipo_conta = 1 THEN 'Corrente' ELSE 'Poupança' END tipo_conta, c.tipo_pessoa_favorecido, "
        "       c.cnpj_cpf_favorecido, NVL(fav.nome, c.nome) favorecido, "
        "       c.agencia || '-' || c.digito_agencia agencia_digito, c.conta || '-' || c.digito_conta conta_digito, "
        "       c.codigo_banco || ' - ' || b.nome banco "
        "  FROM kelmo_fin.conta_corrente_entidade c "
        "  LEFT JOIN kelmo_fin.banco b ON b.codigo_banco = c.codigo_banco "
        "  LEFT JOIN kelmo_ven.entidade fav ON fav.id_entidade = c.id_entidade_favorecido ");
    // The same rows for two places: abreContasBancarias opens the first query for the block under
    // the header and the second for the list at the foot, each with its own cursor.
    for (db::Query *q : {&Q_ContasBancariasEntidade, &Q_AllContasBancarias2})
        q->setSql(contas + QStringLiteral(" WHERE c.id_entidade = :ID_ENTIDADE ORDER BY c.id_conta_corrente_entidade "));
    Q_ContasBancariasEntidade.setObjectName(QStringLiteral("Q_ContasBancariasEntidade"));
    Q_AllContasBancarias2.setObjectName(QStringLiteral("Q_AllContasBancarias2"));
    Q_AcertoContasBancarias.setObjectName(QStringLiteral("Q_AcertoContasBancarias"));
    Q_AcertoContasBancarias.setSql(contas + QStringLiteral(
        "  JOIN kelmo_pec.acerto_conta_bancaria acb ON acb.id_conta_corrente_entidade = c.id_conta_corrente_entidade "
        " WHERE acb.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO ORDER BY acb.id_acerto_conta_bancaria "));

    montaLayoutA();
    montaLayoutB();
}

// First letter of the company's layout code, trimmed and in upper case, so that 'b1' reads as B.
// Answers an empty text while Q_Parametros is closed or has no row, which is why PreparaRelatorio
// opens it first.
QString RelatorioAcerto::layout() const
{
    if (!Q_Parametros.isActive() || Q_Parametros.isEmpty())
        return {};
    return Q_Parametros.fieldByName(QStringLiteral("LAYOUT_ACERTO"))->asString().trimmed().left(1).toUpper();
}

// Stands apart from the report: it opens and closes a query of its own, so it can be called before
// or after PreparaRelatorio without disturbing a prepared statement.
double RelatorioAcerto::adiantamentoGravado(qint64 ordemCompra)
{
    Q_Adiantamento.close();
    Q_Adiantamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ordemCompra);
    Q_Adiantamento.open();
    // SUM without GROUP BY gives a row even when the order has no settlement, with a null total,
    // so isEmpty() alone does not tell that nothing was advanced.
    const double valor = Q_Adiantamento.isEmpty() ? 0 : Q_Adiantamento.fieldByName(QStringLiteral("valor_adiantamento"))->asFloat();
    Q_Adiantamento.close();
    return valor;
}

// The order of the steps matters: the parameters give the layout and the company, the company
// gives the purchase options, and only then are the statement's queries bound and opened. Returns
// a null pointer when the layout is neither A nor B, so the caller has to test it. Otherwise the
// report belongs to this object, is not the caller's to delete and stays valid as long as the
// object does; a later call for the same layout refills the same report.
report::Report *RelatorioAcerto::PreparaRelatorio(const Parametros &p)
{
    // abreContasBancarias opens just the queries it needs and does not close them first. Without
    // this step the accounts of the previous order would stay open, and new parameters would be
    // set on an open query.
    for (db::Query *q : {&Q_ContasBancariasEntidade, &Q_AcertoContasBancarias, &Q_AllContasBancarias2})
        q->close();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
    Q_Parametros.open();
    const QString l = layout();
    if (l != QLatin1String("A") && l != QLatin1String("B"))
        return nullptr;
    Q_Parametro_Compra.close();
    Q_Parametro_Compra.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(Q_Parametros.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Parametro_Compra.open();
    // the age column shows for a company that settles by the animals' age
    const bool idade = !Q_Parametro_Compra.isEmpty()
                       && Q_Parametro_Compra.fieldByName(QStringLiteral("ACERTO_POR_IDADE_ANIMAL"))->asInteger() == 1;
    // Set in both directions, since the reports outlive the call and the previous company may have
    // had the column on. Both layouts name the column ID_IDADE, so one loop serves the two. Hiding
    // leaves its space blank: the neighbouring columns do not move.
    for (report::Report *r : {&ppReportA, &ppReportB})
        for (const char *nome : {"ppTituloID_IDADE", "ppDBID_IDADE"})
            r->find(QLatin1String(nome))->visible = idade;
    // The two statements share the next six parameters, so they are bound once through this
    // reference. IMPRIME_INSS exists only in layout A's SQL and IMPRIME_RECIBO_UNICO only in
    // layout B's, which is why those are bound inside their own branches.
    db::Query &q = l == QLatin1String("A") ? Q_RelatorioA : Q_RelatorioB;
    q.close();
    q.paramByName(QStringLiteral("ADIANTAMENTO")).setValue(p.valorAdiantamento);
    // The typed value counts only with this flag: 0.00 with the flag on deducts nothing, while the
    // same 0.00 with the flag off lets the SQL sum the order's stored advances.
    q.paramByName(QStringLiteral("INFORMA_ADTO")).setValue(p.informaAdiantamento ? 1 : 0);
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
    // With 1 the chosen lots have to be in kelmo.clausula_in under key 1 before this call, as
    // nothing here writes them; if none is there, the statement has no lines. With 0 the table's
    // contents are ignored and this filter leaves no lot out.
    q.paramByName(QStringLiteral("FILTRA_LOTE_ABATE")).setValue(p.filtraLoteAbate ? 1 : 0);
    // Layout A lets rendering lines of live-weight prices through whatever this says and applies
    // it to dead weight; layout B applies it to both. Layout B's finish summary does not read it
    // and leaves rendering out in either case.
    q.paramByName(QStringLiteral("GRAXARIA")).setValue(p.graxaria ? 1 : 0);
    // A percentage, used where no settlement supplies the Funrural. Layout A falls back to it for
    // the whole statement, when the chosen lots' settlements sum to 0; layout B decides lot by
    // lot, taking the rate for a lot whose settlements charge none. At 1.5 a total of 5600.00
    // gives 84.00.
    q.paramByName(QStringLiteral("ALIQUOTA_FUNRURAL")).setValue(p.aliquotaFunrural);
    if (l == QLatin1String("A")) {
        // A 1 takes the Funrural off the grand total and also off the base on which the bonuses
        // are worked out: with 10000.00 of cattle and 150.00 of Funrural a 2% bonus is 197.00
        // instead of 200.00. resumoA shows the Funrural line by the same parameter.
        q.paramByName(QStringLiteral("IMPRIME_INSS")).setValue(Q_Parametros.fieldByName(QStringLiteral("IMPRIME_INSS"))->asInteger());
        q.open();
        Q_AcertoFormaPagamento.close();
        Q_AcertoFormaPagamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
        Q_AcertoFormaPagamento.paramByName(QStringLiteral("FILTRA_LOTE_ABATE")).setValue(p.filtraLoteAbate ? 1 : 0);
        Q_AcertoFormaPagamento.open();
        Q_Lotes.close();
        Q_Lotes.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
        Q_Lotes.paramByName(QStringLiteral("FILTRA_LOTE_ABATE")).setValue(p.filtraLoteAbate ? 1 : 0);
        Q_Lotes.open();
        // Needs the statement, due dates and lots open, as it walks the last two and reads the
        // first. It leaves Q_RelatorioA on its first row, where the next two calls read the lot
        // and the producer.
        preencheCabecalhoA();
        // Layout A prints the foetuses of a single lot, the one with the lowest id among the
        // chosen lines. Without lines the parameter is null, and as a comparison with null matches
        // nothing in SQL, the list comes out empty.
        abrePesagemFeto(Q_RelatorioA.isEmpty() ? QVariant() : Q_RelatorioA.fieldByName(QStringLiteral("PRIMEIRO_LOTE"))->value());
        abreContasBancarias(p);
        resumoA();
        return &ppReportA;
    }
    // A 1 turns the sequence of each line into 0, so the group on SEQUENCIA does not break and one
    // statement covers the chosen lots. With 0, lots of sequences 1 and 2 give two statements, and
    // the lot is shown with its sequence, as in '120 / 2'.
    q.paramByName(QStringLiteral("IMPRIME_RECIBO_UNICO")).setValue(p.reciboUnico ? 1 : 0);
    // The foetuses and summaries are not opened here: each statement needs its own, so the group
    // footer opens them while printing.
    q.open();
    return &ppReportB;
}

void RelatorioAcerto::carregaLogotipo(report::Report &r)
{
    if (!m_logotipoCarregado) {
        // Set before the call, so the logo is asked for once per object, even if it comes back
        // empty or the call fails. Both reports use the stored image; the user's name below is
        // read again at each print.
        m_logotipoCarregado = true;
        if (logotipo)
            m_logotipo = logotipo();                        // a logo that cannot be read stays empty
    }
    r.findAs<report::ImageElement>(QStringLiteral("ppImageLogo"))->image = m_logotipo;
    r.findAs<report::Label>(QStringLiteral("ppLabelUsuario"))->text = UsuarioBanco();
}

void RelatorioAcerto::montaLayoutA()
{
    report::Report &r = ppReportA;
    r.title = QStringLiteral("Acerto");
    titulo(r);
    r.body.source = &m_linhasA;
    report::Band &cab = r.body.title;
    cab.height = 26;
    // nome completes both element names, ppLabel and ppTexto, and preencheCabecalhoA writes the
    // values by those names, so a renamed entry has to be renamed there as well. Positions are in
    // mm, and w is the width of the value, not of the caption.
    struct Texto { const char *nome; const char *rotulo; double x, y, w; };
    static const Texto textos[] = {
        {"Ordem", "Ordem Compra:", 0, 0, 25},       {"Data", "Data:", 120, 0, 30},
        {"Assessor", "Assessor Pecuário:", 0, 5, 90}, {"Hora", "Hora:", 120, 5, 30},
        {"Pecuarista", "Pecuarista:", 0, 10, 90},   {"Lote", "Lote:", 120, 10, 60},
        {"Propriedade", "Propriedade:", 0, 15, 90},  {"UF", "UF:", 120, 15, 20},
        {"Moeda", "Moneda:", 150, 15, 30},          {"Cidade", "Cidade:", 0, 20, 90},
    };
    for (const Texto &t : textos) {
        const QString rot = QString::fromUtf8(t.rotulo);
        // Estimates the caption's width at 2.1 mm per character to set the value right behind it:
        // 'Data:' has 5 characters, so at x 120 it takes 10.5 mm and the value starts at 131.5.
        const double w = rot.size() * 2.1;                  // in mm, bold 8 pt
        rotulo(cab, QStringLiteral("ppLabel") + QLatin1String(t.nome), t.x, t.y, w, rot);
        rotulo(cab, QStringLiteral("ppTexto") + QLatin1String(t.nome), t.x + w + 1, t.y, t.w, QString(), false);
    }

    // the producer's accounts right under the header texts, when the window asks for them
    auto *contas = cab.add<report::SubReport>(QStringLiteral("ppSubReportContasCabecalho"), {0, 0, 190, 0});
    report::ReportBody &cc = contas->body();
    cc.source = &m_contasCabecalho;
    cc.title.height = 5;
    rotulo(cc.title, QStringLiteral("ppLabelContasCabecalho"), 0, 0, 60, QStringLiteral("CONTAS BANCÁRIAS"));
    cc.detail.height = 5;
    struct Conta { const char *rotulo; const char *campo; double x, w; };
    static const Conta cs1[] = {{"Banco:", "BANCO", 0, 70}, {"Agência:", "AGENCIA_DIGITO", 85, 25}, {"Conta Corrente:", "CONTA_DIGITO", 120, 37}};
    for (const Conta &c : cs1) {
        const QString rot = QString::fromUtf8(c.rotulo);
        // Measured on the converted text, as an accented letter takes two bytes in UTF-8 but
        // counts once in the QString. 'Conta Corrente:' has 15 characters: 31.5 mm from 120, with
        // the value from 152.5 to 189.5, just inside the 190 mm line.
        const double w = rot.size() * 2.1;
        rotulo(cc.detail, QStringLiteral("ppLabelCab") + QLatin1String(c.campo), c.x, 0, w, rot);
        cc.detail.addData(QStringLiteral("ppDBCab") + QLatin1String(c.campo), {c.x + w + 1, 0, c.w, 4.5}, QLatin1String(c.campo));
    }

    static const Coluna cs[] = {
        {"Espécie", "ESPECIE", 0, 14},           {"Classificação", "CLASSIFICACAO", 15, 14},
        {"Tipificação", "TIPIFICACAO_NORMAL", 57, 18}, {"Qualidade", "DESCRICAO", 76, 16},
        {"Idade", "ID_IDADE", 93, 10},           {"Qtde.", "QUANTIDADE", 104, 8, kPeso},
        {"Desconto(%)", "DESCONTO_EFETUADO", 113, 18.5, kMoeda}, {"Bruto", "PESO", 132, 13, kPeso},
        {"Líquido", "PESO_LIQUIDO", 146, 14, kPeso},     {"Unitário", "VALOR_UNITARIO", 161, 13, kMoeda},
        {"Total", "TOTAL", 175, 15, kMoeda},
    };
    r.body.columnHeader.height = 6;
    colunas(r.body.columnHeader, 0.5, r.body.detail, cs);
    static_cast<report::DataText *>(r.body.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#,##0");
    // the class's weight range after its name, under the same title
    r.body.columnHeader.find(QStringLiteral("ppTituloCLASSIFICACAO"))->rect.setWidth(41);
    // ATE holds the word between the two limits and is null in the SQL for a price without a
    // weight class, so a line without a range does not print the word alone. The last of the three
    // ends at 56 mm, where the widened title ends too.
    for (report::DataText *faixa :
         {r.body.detail.addData(QStringLiteral("ppDBPESO_INICIAL"), {29, 0.5, 11, 4.5}, QStringLiteral("PESO_INICIAL"), kMoeda, HAlign::Right),
          r.body.detail.addData(QStringLiteral("ppDBATE"), {40.5, 0.5, 5, 4.5}, QStringLiteral("ATE")),
          r.body.detail.addData(QStringLiteral("ppDBPESO_FINAL"), {45, 0.5, 11, 4.5}, QStringLiteral("PESO_FINAL"), kMoeda, HAlign::Right)})
        faixa->font.pointSize = kFonteColunas;

    report::Band &s = r.body.summary;
    s.addLine(QStringLiteral("ppLineTotais"), {0, 0.5, 190, 0});
    rotulo(s, QStringLiteral("ppLabelTotais"), 0, 1.5, 30, QStringLiteral("Totais"));
    for (report::Element *soma : {s.addCalc(QStringLiteral("ppCalcQuantidade"), {104, 1.5, 8, 4.5}, QStringLiteral("QUANTIDADE"),
                                            QStringLiteral("#,##0")),
                                  s.addCalc(QStringLiteral("ppCalcPeso"), {132, 1.5, 13, 4.5}, QStringLiteral("PESO"), kPeso),
                                  s.addCalc(QStringLiteral("ppCalcPesoLiquido"), {146, 1.5, 14, 4.5}, QStringLiteral("PESO_LIQUIDO"), kPeso)})
        soma->font.pointSize = kFonteColunas;
    // The head and weight totals are added up by the report from the printed lines, but this
    // amount is the SQL's window sum, which repeats the same value on each line. The net total
    // starts from that same sum, so the two agree.
    s.addData(QStringLiteral("ppDBTOTAL_GERAL"), {161, 1.5, 29, 4.5}, QStringLiteral("TOTAL_GERAL"), kMoeda, HAlign::Right);

    // Caption at 100 mm, an optional percentage before the amount, the amount right-aligned at
    // 146 mm; resumoA() sets each line's height from the lines shown above it.
    struct Linha { const char *chave; const char *rotulo; const char *campo; const char *percentual; };
    // In print order. In the SQL the net total takes off expenses, advance, IRRF, CSLL, Funrural
    // when it is printed, and the funds, and adds bonuses, commission, freight and GTA. For
    // 10000.00 of cattle with expenses 100.00, advance 2000.00, Funrural 150.00 and Fundepec 20.00
    // it is 7730.00. Commission and freight carry their own sign: debit entries are summed as
    // negative amounts, so a debit lowers the total.
    static const Linha linhas[] = {
        {"Despesas", "Despesas", "DESPESAS", nullptr},
        {"Adiantamento", "Adiantamento", "VALOR_ADIANTAMENTO", nullptr},
        {"IRRF", "IRRF", "VALOR_IRRF", nullptr},
        {"CSLL", "CSLL", "VALOR_CSLL", nullptr},
        {"Funrural", "Funrural", "VALOR_FUNRURAL", nullptr},
        {"Fundepec", "Fundepec", "VALOR_FUNDEPEC", nullptr},
        {"Fundeinfra", "Fundeinfra", "VALOR_FUNDEINFRA", nullptr},
        {"BonusUE", "Bônus U.E.", "BONUS_UE", "PERC_BONUS_UE"},
        {"BonusQualidade", "Bônus Qualidade", "BONUS_QUALIDADE", "PERC_BONUS_QUALIDADE"},
        {"BonusFidelidade", "Bônus Fidelidade", "BONUS_FIDELIDADE", "PERC_BONUS_FIDELIDADE"},
        {"GTA", "Valor GTA", "VALOR_GTA", nullptr},
        {"Comissao", "Valor Comissão", "VALOR_COMISSAO", nullptr},
        {"Frete", "Valor Frete", "VALOR_FRETE", nullptr},
        {"TotalGeral", "Total Geral", "VALOR_TOTAL_GERAL", nullptr},
    };
    for (const Linha &l : linhas) {
        // chave is what resumoA tests to show or hide the line, and the prefix Bonus marks the
        // three that belong to the bonus programme. The list holds pointers to elements that stay
        // in the summary band; it groups them so that they move together.
        LinhaResumo linha{QLatin1String(l.chave), {}};
        const QString campo = QLatin1String(l.campo);
        // A line with a percentage gives up caption width for it: caption from 100 to 128,
        // percentage from 128 to 140, the sign from 140.5, and the amount at 146 as on the other
        // lines.
        linha.elementos << s.addLabel(QStringLiteral("ppLabel") + linha.chave, {100, 0, l.percentual ? 28.0 : 45.0, 4.5},
                                      QString::fromUtf8(l.rotulo), HAlign::Left, true);
        if (l.percentual) {
            linha.elementos << s.addData(QStringLiteral("ppDB") + QLatin1String(l.percentual), {128, 0, 12, 4.5},
                                         QLatin1String(l.percentual), kMoeda, HAlign::Right);
            linha.elementos << s.addLabel(QStringLiteral("ppLabelPerc") + linha.chave, {140.5, 0, 5, 4.5}, QStringLiteral("%"));
        }
        linha.elementos << s.addData(QStringLiteral("ppDB") + campo, {146, 0, 44, 4.5}, campo, kMoeda, HAlign::Right);
        // Kept in the same group as the amount, so the rule lands at the top of the total's line,
        // wherever that ends up once hidden lines are skipped.
        if (linha.chave == QLatin1String("TotalGeral"))
            linha.elementos << s.addLine(QStringLiteral("ppLineTotalGeral"), {100, 0, 90, 0});
        m_resumoA << linha;
    }
    // The average is total over net weight, rounded to 4 decimals before it is multiplied by the
    // divisor, so the last decimals carry that rounding: 5600.00 over 300 kg is 18.6667 per kg and
    // prints as 280.0005 per arroba. Without net weight the NULLIF leaves it blank.
    m_resumoA << LinhaResumo{QStringLiteral("UnitarioMedio"),
                             {s.addLabel(QStringLiteral("ppLabelUnitarioMedio"), {100, 0, 45, 4.5},
                                         QStringLiteral("Valor Unitário Médio"), HAlign::Left, true),
                              s.addData(QStringLiteral("ppDBVALOR_UNITARIO_MEDIO"), {146, 0, 44, 4.5},
                                        QStringLiteral("VALOR_UNITARIO_MEDIO"), QStringLiteral("#,##0.0000"), HAlign::Right)}};
    m_resumoA << LinhaResumo{QStringLiteral("Vencimentos"),
                             {s.addLabel(QStringLiteral("ppLabelVencimentos"), {0, 0, 30, 4.5}, QStringLiteral("Vencimento(s):"),
                                         HAlign::Left, true),
                              s.addLabel(QStringLiteral("ppTextoVencimentos"), {31, 0, 159, 4.5}, QString())}};
    // The SQL takes MAX over the lots' notes, so with several different notes one of them prints,
    // the one that sorts last; the texts are not joined.
    m_resumoA << LinhaResumo{QStringLiteral("Observacoes"),
                             {s.addLabel(QStringLiteral("ppLabelObservacoes"), {0, 0, 30, 4.5}, QStringLiteral("Observações:"),
                                         HAlign::Left, true),
                              s.addData(QStringLiteral("ppDBOBSERVACOES"), {31, 0, 159, 4.5}, QStringLiteral("OBSERVACOES"))}};

    pesagensFeto(s, &m_pesagemFeto);

    // the payee accounts chosen for the order, or all the producer's when none was chosen
    static const Conta cs2[] = {{"Banco", "BANCO", 0, 45},      {"Agência", "AGENCIA", 46, 15},
                                {"DV", "DIGITO_AGENCIA", 62, 7}, {"Conta", "CONTA", 70, 22},
                                {"DV", "DIGITO_CONTA", 93, 7},   {"Tipo", "TIPO_CONTA", 101, 17},
                                {"Favorecido", "FAVORECIDO", 119, 45}, {"CNPJ/CPF", "CNPJ_CPF_FAVORECIDO", 165, 25}};
    // Two lists of the same shape, one for the accounts chosen for the order and one for the
    // producer's full list, of which abreContasBancarias shows one at most. SR5 or SR2 goes into
    // each element name because both lists use the same fields.
    for (const auto &[nome, titulo, fonte] : {std::tuple{"SR5", "Contas Bancárias:  SR5", &m_contasAcerto},
                                              std::tuple{"SR2", "Contas Bancárias:  SR2", &m_contasTodas}}) {
        auto *sub = s.add<report::SubReport>(QStringLiteral("ppSubReportContas") + QLatin1String(nome), {0, 0, 190, 0});
        report::ReportBody &b = sub->body();
        b.source = fonte;
        b.title.height = 11;
        rotulo(b.title, QStringLiteral("ppLabelContas") + QLatin1String(nome), 0, 1, 80, QString::fromUtf8(titulo));
        b.detail.height = 5;
        for (const Conta &c : cs2) {
            const QString campo = QLatin1String(c.campo);
            rotulo(b.title, QStringLiteral("ppTitulo") + QLatin1String(nome) + campo, c.x, 6, c.w, QString::fromUtf8(c.rotulo));
            b.detail.addData(QStringLiteral("ppDB") + QLatin1String(nome) + campo, {c.x, 0, c.w, 4.5}, campo);
        }
    }
    rodape(r);
    // Runs at print time and reaches the object through this, so the object has to be alive and in
    // the same place when the report prints.
    r.beforePrint = [this] { carregaLogotipo(ppReportA); };
}

// Writes the texts that are not bound to fields. Expects Q_Parametros, Q_RelatorioA, Q_Lotes and
// Q_AcertoFormaPagamento to be open. An order without lines still gets its labels written, as
// empty texts, because the labels would otherwise keep what an earlier order left in them.
void RelatorioAcerto::preencheCabecalhoA()
{
    report::Report &r = ppReportA;
    const auto texto = [&r](const char *nome, const QString &valor) {
        r.findAs<report::Label>(QStringLiteral("ppTexto") + QLatin1String(nome))->text = valor;
    };
    const auto campo = [this](const char *nome) { return Q_RelatorioA.fieldByName(QLatin1String(nome)); };
    QStringList lotes;
    for (Q_Lotes.first(); !Q_Lotes.eof(); Q_Lotes.next())
        lotes << Q_Lotes.fieldByName(QStringLiteral("numero_lote"))->asString();
    QStringList vencimentos;
    for (Q_AcertoFormaPagamento.first(); !Q_AcertoFormaPagamento.eof(); Q_AcertoFormaPagamento.next())
        if (const QString v = Q_AcertoFormaPagamento.fieldByName(QStringLiteral("VENCIMENTO"))->asString(); !v.isEmpty())
            vencimentos << v;
    const bool vazio = Q_RelatorioA.isEmpty();
    // The first line in print order stands for the statement. The start date and the totals are
    // the same on each line, but producer and property can differ by lot, and then the header
    // shows those of the first line.
    Q_RelatorioA.first();
    // Earliest slaughter start among the chosen lots, which fills both Data and Hora; the
    // isValid() tests below leave the two blank when there is no such date.
    const QDateTime inicio = vazio ? QDateTime() : campo("DATA_INICIO_LOTES")->asDateTime();
    texto("Ordem", vazio ? QString() : campo("ID_ORDEM_COMPRA_GADO")->asString());
    texto("Assessor", vazio ? QString() : campo("ASSESSOR")->asString());
    texto("Pecuarista", vazio ? QString() : campo("PECUARISTA")->asString());
    texto("Propriedade", vazio ? QString() : campo("PROPRIEDADE_RURAL")->asString());
    texto("Cidade", vazio ? QString() : campo("CIDADE")->asString());
    texto("UF", vazio ? QString() : campo("NOMEUF")->asString());
    texto("Data", inicio.isValid() ? inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    texto("Hora", inicio.isValid() ? inicio.toString(QStringLiteral("hh:mm:ss")) : QString());
    texto("Lote", lotes.join(QLatin1Char(',')).left(200));
    r.findAs<report::Label>(QStringLiteral("ppTextoVencimentos"))->text = vencimentos.join(QLatin1Char(',')).left(1000);

    auto *funrural = r.findAs<report::Label>(QStringLiteral("ppLabelFunrural"));
    const QString descricao = Q_Parametros.fieldByName(QStringLiteral("DESCRICAO_FUNRURAL"))->asString();
    // The company may name the charge itself; an empty description falls back to the usual
    // caption, so the line is not left without one. The amount beside it is the Funrural plus the
    // TFSA discount of the settlements' invoices.
    funrural->text = descricao.isEmpty() ? QStringLiteral("Funrural") : descricao;
    r.findAs<report::Label>(QStringLiteral("ppLabelDespesas"))->text =
        Q_Parametros.fieldByName(QStringLiteral("DIGITA_FUNRURAL_ORDEM_COMPRA"))->asInteger() == 1 ? QStringLiteral("Descontos")
                                                                                                 : QStringLiteral("Despesas");
    // the fund line shows the Fundesa when the settlements charge one, else the company's Fundepec
    const QString fundepec = Q_Parametros.fieldByName(QStringLiteral("DESCRICAO_CAMPO_FUNDEPEC"))->asString();
    // Uses the test the SQL applies to VALOR_FUNDEPEC, so caption and amount stay together. That
    // amount is the Fundesa when above 0, say 40 heads at 2.50 for 100.00; else the Fundepec of
    // the settlements' invoices once a chosen lot has a settlement; else a figure from the state's
    // price list.
    r.findAs<report::Label>(QStringLiteral("ppLabelFundepec"))->text =
        !vazio && campo("VALOR_FUNDESA")->asFloat() > 0 ? QStringLiteral("Fundesa")
        : fundepec.isEmpty()                            ? QStringLiteral("Fundepec")
                                                        : fundepec;

    // amounts in the order's currency; a plant outside Brazil names the currency in the header
    const QString moeda = vazio ? QString() : campo("DESCRICAO_MOEDA")->asString().trimmed();
    // The name is compared trimmed and in upper case, and a currency other than these two prints
    // without a prefix. Guarani amounts have no decimals, while the others show two to four. Only
    // the two totals take this format; the lines between them keep two decimals.
    const QString formato = moeda.toUpper() == QLatin1String("DOLAR")     ? QStringLiteral("\"USD \",#0.00##")
                            : moeda.toUpper() == QLatin1String("GUARANI") ? QStringLiteral("\"GS \",#0")
                                                                          : QStringLiteral(",#0.00##");
    for (const char *total : {"ppDBTOTAL_GERAL", "ppDBVALOR_TOTAL_GERAL"})
        r.findAs<report::DataText>(QLatin1String(total))->displayFormat = formato;
    const QVariant pais = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // A missing setting counts as foreign, so the currency is shown. Caption and text are switched
    // together, in both directions, for each order.
    const bool estrangeira = pais.isNull() || pais.toInt() != 55;
    r.find(QStringLiteral("ppLabelMoeda"))->visible = estrangeira;
    auto *textoMoeda = r.findAs<report::Label>(QStringLiteral("ppTextoMoeda"));
    textoMoeda->visible = estrangeira;
    textoMoeda->text = moeda;
}

// The summary lines shown by the company's parameters, one under the other.
void RelatorioAcerto::resumoA()
{
    const auto parametro = [this](const char *campo) {
        return Q_Parametros.fieldByName(QLatin1String(campo))->asInteger() == 1;
    };
    // This is the company's option alone. The SQL also asks that the order takes part in the
    // programme, so for an order that does not, the bonus lines print with amounts of 0.00.
    const bool bonus = !Q_Parametro_Compra.isEmpty()
                       && Q_Parametro_Compra.fieldByName(QStringLiteral("PROGRAMA_BONUS"))->asInteger() == 1;
    const bool inss = parametro("IMPRIME_INSS");
    const bool frete = parametro("IMPR_FRETE_COMISS_DESPESA_GTA");
    double y = 8;
    for (LinhaResumo &l : m_resumoA) {
        // Lines without a rule below always show, even at zero. Hiding changes no amount, as the
        // net total comes from the SQL, which reads the same company options: commission, freight
        // and GTA are already 0 there when their option is off.
        bool visivel = true;
        if (l.chave == QLatin1String("Funrural"))
            visivel = inss;
        else if (l.chave.startsWith(QLatin1String("Bonus")))
            visivel = bonus;
        else if (l.chave == QLatin1String("GTA") || l.chave == QLatin1String("Comissao") || l.chave == QLatin1String("Frete"))
            visivel = frete;
        if (l.chave == QLatin1String("Vencimentos"))
            y += 2;
        // Hidden elements are moved too, but y does not advance for them, so the next line takes
        // their place: the first four lines stand at 8, 13, 18 and 23, and with the Funrural off
        // the Fundepec takes 28 instead of 33. Starting from 8 at each call makes the result
        // independent of the previous order.
        for (report::Element *e : l.elementos) {
            e->visible = visivel;
            e->rect.moveTop(y);
            // the grand total's caption and the line above it come with the bonus lines; its
            // amount always shows
            if (e->name == QLatin1String("ppLabelTotalGeral") || e->name == QLatin1String("ppLineTotalGeral"))
                e->visible = bonus;
        }
        // The grand total counts as shown even when its caption is hidden, because its amount
        // still needs the space.
        if (visivel)
            y += 5;
    }
    // With the 17 lines all shown, they and the 2 mm gap end at 95 and the band is 96 mm high;
    // each hidden line shortens it by 5 mm.
    ppReportA.body.summary.height = y + 1;
}

// Shows one list of accounts at most. The header block, when asked for, takes precedence and needs
// no company option; otherwise the company has to have the payee account option on, and the
// accounts chosen for the order come before the producer's full list. It has to run after
// Q_RelatorioA is opened, since the producer comes from its current line.
void RelatorioAcerto::abreContasBancarias(const Parametros &p)
{
    report::Report &r = ppReportA;
    auto *cabecalho = r.findAs<report::SubReport>(QStringLiteral("ppSubReportContasCabecalho"));
    auto *sr5 = r.findAs<report::SubReport>(QStringLiteral("ppSubReportContasSR5"));
    auto *sr2 = r.findAs<report::SubReport>(QStringLiteral("ppSubReportContasSR2"));
    // Hidden first because the early returns below leave the rest untouched, and the report may
    // still show a list from the previous order.
    cabecalho->visible = sr5->visible = sr2->visible = false;
    const QVariant pecuarista = Q_RelatorioA.isEmpty() ? QVariant() : Q_RelatorioA.fieldByName(QStringLiteral("ID_PECUARISTA"))->value();
    // Binds without closing, which holds because PreparaRelatorio closed these queries at its
    // start. A null producer matches no account.
    const auto abre = [&pecuarista](db::Query &q) {
        q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(pecuarista);
        q.open();
    };
    if (p.contasBancariasCabecalho) {
        abre(Q_ContasBancariasEntidade);
        cabecalho->visible = true;
        return;
    }
    if (Q_Parametro_Compra.isEmpty() || Q_Parametro_Compra.fieldByName(QStringLiteral("CONTA_BANCARIA_FAVORECIDO"))->asInteger() != 1)
        return;
    Q_AcertoContasBancarias.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(p.ordemCompra);
    Q_AcertoContasBancarias.open();
    if (!Q_AcertoContasBancarias.isEmpty()) {
        sr5->visible = true;
        return;
    }
    // Reached with no account chosen for the order: the producer's full list prints, and SR5 stays
    // hidden although its query is open.
    abre(Q_AllContasBancarias2);
    sr2->visible = true;
}

// The summaries under a statement of layout B, for the order and the statement's sequence: the
// rows' cursor stands on the statement's last line while its footer prints.
void RelatorioAcerto::abrePesagemFeto(const QVariant &lote)
{
    // Closed before the new lot is bound, as layout B calls this once per statement on the query
    // the previous statement left open.
    Q_PesagemFeto.close();
    Q_PesagemFeto.paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(lote);
    Q_PesagemFeto.open();
}

void RelatorioAcerto::abreResumosB()
{
    // The lot of the statement's last line, so a statement covering several lots lists the
    // foetuses of that one alone. Layout A takes the lowest lot id instead.
    abrePesagemFeto(Q_RelatorioB.fieldByName(QStringLiteral("ID_LOTE_ABATE"))->value());
    // Order and sequence come from the current line, so both summaries follow the statement being
    // printed. For a single receipt SEQUENCIA is 0, which the two queries read as no filter by
    // sequence.
    for (db::Query *q : {&Q_ResumoQualidadeB, &Q_ResumoIdadeB}) {
        q->close();
        q->paramByName(QStringLiteral("ORDEM_COMPRA")).setValue(Q_RelatorioB.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->value());
        q->paramByName(QStringLiteral("SEQUENCIA")).setValue(Q_RelatorioB.fieldByName(QStringLiteral("SEQUENCIA"))->value());
        q->open();
    }
}

void RelatorioAcerto::montaLayoutB()
{
    report::Report &r = ppReportB;
    r.title = QStringLiteral("Acerto");
    titulo(r);
    r.body.source = &m_linhasB;
    // A new statement starts when SEQUENCIA changes from one line to the next, which is why the
    // SQL sorts by it first; another sort order would split one statement into several.
    report::Group &g = r.body.addGroup(QStringLiteral("SEQUENCIA"));
    g.startNewPage = true;
    report::Band &cab = g.header;
    cab.height = 22;
    // Bound to fields, unlike layout A's labels: one run can print several statements, and each
    // header has to show its own lot, date and producer.
    struct Texto { const char *rotulo; const char *campo; double x, y, w; };
    static const Texto textos[] = {
        {"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 0, 25}, {"Data:", "DATA_ABATE", 120, 0, 30},
        {"Assessor Pecuário:", "ASSESSOR", 0, 5, 80},        {"Lote / Sequencia:", "LOTE", 120, 5, 35},
        {"Pecuarista:", "PECUARISTA", 0, 10, 90},            {"UF:", "NOMEUF", 120, 10, 20},
        {"Propriedade:", "PROPRIEDADE_RURAL", 0, 15, 90},    {"Cidade:", "CIDADE", 120, 15, 55},
    };
    for (const Texto &t : textos) {
        const QString rot = QString::fromUtf8(t.rotulo);
        const double w = rot.size() * 2.1;                  // in mm, bold 8 pt
        rotulo(cab, QStringLiteral("ppLabel") + QLatin1String(t.campo), t.x, t.y, w, rot);
        cab.addData(QStringLiteral("ppDBCab") + QLatin1String(t.campo), {t.x + w + 1, t.y, t.w, 4.5}, QLatin1String(t.campo),
                    t.campo == std::string_view("DATA_ABATE") ? QStringLiteral("dd/MM/yyyy") : QString());
    }
    static const QString kArroba = QStringLiteral("#,##0.00");
    // The two arroba columns are worked out in the SQL, not here: 300 kg over 2 heads give 20.00
    // in total and 10.00 per head. Title, field, left edge and width in mm are followed by a
    // format for the numeric columns.
    static const Coluna cs[] = {
        {"Espécie", "ESPECIE", 0, 14},            {"Classificação", "CLASSIFICACAO", 15, 20},
        {"Tipificação", "TIPIFICACAO", 36, 18},   {"Qualidade", "QUALIDADE", 55, 15},
        {"Idade", "ID_IDADE", 71, 13},            {"Desc.", "PERCENTUAL_DESCONTO", 85, 9, kMoeda},
        {"Qtde.", "QUANTIDADE", 95, 8, kMoeda},           {"Líquido", "PESO_LIQUIDO", 103, 15, kPeso},
        {"Unitário", "VALOR_UNITARIO", 119, 13, kMoeda},  {"@ Total", "ARROBA", 133, 13, kArroba},
        {"Total", "VALOR_TOTAL", 147, 22, kMoeda},        {"@ Média", "ARROBA_MEDIA", 176, 14, kArroba},
    };
    // The rule goes at 21 mm, under the last header texts, which end at 19.5. The titles start at
    // 21.5, so the header needs the larger height set next to hold them.
    colunas(cab, 21, r.body.detail, cs);
    cab.height = 27;
    static_cast<report::DataText *>(r.body.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#,##0");

    report::Band &f = g.footer;
    f.height = 42;
    f.addLine(QStringLiteral("ppLineTotais"), {0, 0.5, 190, 0});
    f.addCalc(QStringLiteral("ppCalcQuantidade"), {95, 1.5, 8, 4.5}, QStringLiteral("QUANTIDADE"), QStringLiteral("#,##0"));
    f.addCalc(QStringLiteral("ppCalcPesoLiquido"), {103, 1.5, 15, 4.5}, QStringLiteral("PESO_LIQUIDO"), kPeso);
    f.addCalc(QStringLiteral("ppCalcArroba"), {133, 1.5, 13, 4.5}, QStringLiteral("ARROBA"), kArroba);
    f.addCalc(QStringLiteral("ppCalcValorTotal"), {147, 1.5, 22, 4.5}, QStringLiteral("VALOR_TOTAL"), kMoeda);
    // An average, not a sum: the statement's net weight over its heads, in arrobas. Adding up
    // ARROBA_MEDIA would mean nothing, since lines have different numbers of heads; 3000 kg over
    // 10 heads give 20.00 whatever the split into lines.
    f.addData(QStringLiteral("ppDBTOTAL_ARROBA"), {176, 1.5, 14, 4.5}, QStringLiteral("TOTAL_ARROBA"), kArroba, HAlign::Right);
    rotulo(f, QStringLiteral("ppLabelMedia"), 100, 7, 45, QStringLiteral("Média Unitário:"));
    // Weighted by weight, as total value over total arrobas: 20 arrobas at 280 and 10 at 250 give
    // 8100 / 30 = 270.0000, not the plain mean of 265.
    f.addData(QStringLiteral("ppDBMEDIA_VALOR_UNITARIO"), {146, 7, 26, 4.5}, QStringLiteral("MEDIA_VALOR_UNITARIO"),
              QStringLiteral("#,##0.0000"), HAlign::Right);
    // The Funrural is the sum of the lots' shares, where the settlement's lowest lot id absorbs
    // the rounding. Take lots of 1000.33 and 2000.33 at 1.5% and a stored charge of 45.01: the
    // shares round to 15.00 and 30.00, so the first lot gets 15.01. valores answers 22, the
    // position of the fund line.
    double y = valores(f, 12, 26, {{"FUNRURAL", "Funrural:", "FUNRURAL"}, {"ADIANTAMENTO", "Adiantamento", "ADIANTAMENTO"}});
    // captioned "Fundesa:" when the settlements charge it per head
    f.addData(QStringLiteral("ppDBROTULO_FUNDEPEC"), {100, y, 45, 4.5}, QStringLiteral("ROTULO_FUNDEPEC"))->font.bold = true;
    f.addData(QStringLiteral("ppDBVALOR_FUNDEPEC"), {146, y, 26, 4.5}, QStringLiteral("VALOR_FUNDEPEC"), kMoeda, HAlign::Right);
    // The net amount is the statement's total less Funrural, fund, advance and Fundeinfra: 5600.00
    // less 84.00, 10.00, 1000.00 and 5.00 leaves 4501.00. These two lines stand at 27 and 32, and
    // the notes follow at 37.
    y = valores(f, y + 5, 26, {{"FUNDEINFRA", "FundeInfra", "VALOR_FUNDEINFRA"},
                               {"VALOR_LIQUIDO", "Valor Líquido:", "VALOR_LIQUIDO"}});
    rotulo(f, QStringLiteral("ppLabelObservacoes"), 0, y, 30, QStringLiteral("Observações:"));
    f.addData(QStringLiteral("ppDBOBSERVACAO"), {31, y, 159, 4.5}, QStringLiteral("OBSERVACAO"));
    f.height = y + 6;
    // The query behind this source also serves layout A, and printing layout B reopens it
    // statement by statement. A layout A report prepared earlier has to be prepared again before
    // it prints.
    pesagensFeto(f, &m_pesagemFeto);
    // the statement's summaries by carcass finish and by age, of its own sequence
    struct Resumo { const char *nome; const char *titulo; const char *coluna; const char *campo; report::DataSetRowSource *fonte; };
    // The two summaries share four columns, and Resumo holds what differs. The elements of each go
    // into its own body, so repeated names such as ppDBQUANTIDADE do not meet.
    for (const Resumo &rs : {Resumo{"Qualidade", "Resumo por Acabamento de Carcaça", "Acabamento", "QUALIDADE", &m_resumoQualidade},
                             Resumo{"Idade", "Resumo por Idade do Animal", "Idade", "IDADE", &m_resumoIdade}}) {
        auto *sub = f.add<report::SubReport>(QStringLiteral("ppSubReportResumo") + QLatin1String(rs.nome), {0, 0, 190, 0});
        report::ReportBody &b = sub->body();
        b.source = rs.fonte;
        b.title.height = 11;
        rotulo(b.title, QStringLiteral("ppLabelResumo") + QLatin1String(rs.nome), 0, 1, 100, QString::fromUtf8(rs.titulo));
        colunasRelatorio(b.title, 6, b.detail,
                         {{rs.coluna, rs.campo, 0, 45}, {"Qtde.", "QUANTIDADE", 46, 15, kMoeda},
                          {"Líquido", "PESO_LIQUIDO", 62, 25, kPeso}, {"Média Kg", "MEDIA_KG", 88, 20, kArroba},
                          {"Média @", "MEDIA_ARROBA", 109, 20, kArroba}});
        static_cast<report::DataText *>(b.detail.find(QStringLiteral("ppDBQUANTIDADE")))->displayFormat = QStringLiteral("#,##0");
        // The percentage exists only in the finish query, so the age summary must not ask for it.
        // The second call adds the column to the same bands, from 130 mm, right after the average
        // that ends at 129, and sets the same 5 mm detail height again.
        if (rs.fonte == &m_resumoQualidade) {
            colunasRelatorio(b.title, 6, b.detail, {{"%", "PERCENTUAL", 130, 12, kMoeda}});
            static_cast<report::DataText *>(b.detail.find(QStringLiteral("ppDBPERCENTUAL")))->displayFormat = QStringLiteral("#,##0");
        }
    }
    // The queries open just before the footer prints, while the row cursor is still on the
    // statement's last line. Opened earlier, in PreparaRelatorio, they would hold one statement's
    // summaries for the whole run.
    f.beforePrint = [this] { abreResumosB(); };

    report::Band &s = r.body.summary;
    s.height = 6;
    rotulo(s, QStringLiteral("ppLabelVencimento"), 0, 1, 25, QStringLiteral("Vencimento:"));
    // The SQL gives the same date on each line, the latest among the order's payment forms, so it
    // does not matter on which line the cursor stands when the summary prints.
    s.addData(QStringLiteral("ppDBVENCIMENTO"), {26, 1, 40, 4.5}, QStringLiteral("VENCIMENTO"), QStringLiteral("dd/MM/yyyy"));
    rodape(r);
    r.beforePrint = [this] { carregaLogotipo(ppReportB); };
}
