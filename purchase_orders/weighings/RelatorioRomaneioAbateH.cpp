/*
 * Prints the weighings of one slaughter lot from three queries, each wrapped in a row source that
 * feeds its own part of a single report. abre opens the main query; its afterOpen handler then
 * finds the lot's company, asks reclassificacao::utilizaBandaB how heads are to be counted, and
 * opens both summaries for the same lot. The layout is built once, in the constructor, and its
 * fields name the SQL's column aliases, so an alias renamed in a query must be renamed in monta
 * too. Totals come ready from window functions in the SQL and repeat on the rows, so the bands
 * only show them.
 */
#include "purchase_orders/weighings/RelatorioRomaneioAbateH.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/weighings/ColunasRelatorio.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/weighings/ReclassificacaoPesagens.h"

using report::HAlign;

namespace {

// A condemnation with a discount shows its typification after the species and orders apart.
const char *const kSqlRomaneioAbate =
    "SELECT X.*, LPAD(2 * X.NUMERO_CARCACA - 1, 4, '0') SEQBANDA1, LPAD(2 * X.NUMERO_CARCACA, 4, '0') SEQBANDA2,\n"
    "       COUNT(*) OVER () QUANTIDADE_CABECA, SUM(X.PESO) OVER () PESO_TOTAL1, SUM(X.PESO2) OVER () PESO_TOTAL2,\n"
    "       SUM(X.TOTAL) OVER () TOTAL_GERAL\n"
    "  FROM (\n"
    "SELECT CASE O.CODIGO_EMPRESA WHEN 50 THEN 'CENTRAL' WHEN 54 THEN 'PLANTA 4' WHEN 55 THEN 'PLANTA 5'\n"
    "                             WHEN 56 THEN 'PLANTA 35' ELSE '' END ESTABELECIMENTO,\n"
    "       TRIM(SUBSTR(NVL(KELMO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),\n"
    "                       CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN ASS.NOME ELSE PEC.NOME END), 1, 100)) PECUARISTA,\n"
    "       P.DESCRICAO PROPRIEDADE, P.ENDERECO, CI.DESCRICAO CIDADE, TO_CHAR(L.DATA, 'DD/MM/YYYY') DATA_ABATE,\n"
    "       TO_CHAR(L.DATA_FIM, 'HH24:MI') HORA_FIM, O.DATA_COMPRA, O.ID_ORDEM_COMPRA_GADO, IND.DESCRICAO MOEDA,\n"
    "       (NVL(P.DISTANCIA_ASFALTO, 0) + NVL(P.DISTANCIA_TERRA, 0)) || ' Km' DISTANCIA,\n"
    "       RPAD(E.DESCRICAO || CASE WHEN T.CONDENACAO = 1 AND NVL(T.DESCONTO, 0) > 0 THEN ' ' || T.DESCRICAO END, 20) ESPECIE,\n"
    "       CP.PESO1 PESO, CP.PESO2, NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) TOTAL, E.DESCRICAO DESCRICAO_ESPECIE,\n"
    "       T.SIGLA, T.DESCRICAO TIPIFICACAO, C.PESO_INICIAL,\n"
    "       CASE WHEN C.PESO_FINAL > 999.98 THEN 0 ELSE C.PESO_FINAL END PESO_FINAL,\n"
    "       Q.DESCRICAO QUALIDADE, C.DESCRICAO CLASSIFICACAO, CP.ID_CARCACA_PESAGEM, CP.ID_ESPECIE_GADO,\n"
    "       CP.ID_TIPIFICACAO_GADO, CP.ID_QUALIDADE_CARCACA, CP.ID_CLASSIFICACAO_PESAGEM, L.ID_LOTE_ABATE, L.NUMERO_LOTE,\n"
    "       E.PESAGEM PESAGEM_UNICA,\n"
    "       CASE WHEN NOT (T.CONDENACAO = 1 AND NVL(T.DESCONTO, 0) > 0) OR T.CONDENACAO IS NULL THEN\n"
    "                 CASE Q.DESCRICAO WHEN 'NORMAL' THEN 0 WHEN 'REGULAR' THEN 1 WHEN 'FRACO' THEN 2 ELSE 5 END\n"
    "            WHEN T.DESCRICAO = 'TF' THEN 3 WHEN T.DESCRICAO = 'CONSERVA' THEN 4 ELSE 5 END ORDENACAO,\n"
    "       KELMO_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE) CURRAL,\n"
    "       CASE E.DESCRICAO WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 ELSE 5 END ORDEM,\n"
    "       ROW_NUMBER() OVER (ORDER BY CP.ID_CARCACA_PESAGEM, CP.CARCACA1) NUMERO_CARCACA\n"
    "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
    "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
    "  LEFT JOIN KELMO_VEN.ENTIDADE PEC ON PEC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN KELMO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
    "  LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KELMO_FIN.CEP CE ON CE.CEP = P.CEP\n"
    "  LEFT JOIN KELMO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
    "  LEFT JOIN KELMO_FIN.INDICE IND ON IND.CODIGO_INDICE = O.CODIGO_INDICE\n"
    "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
    "  LEFT JOIN KELMO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
    "  LEFT JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
    " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE) X\n"
    " ORDER BY X.ID_CARCACA_PESAGEM, X.NUMERO_CARCACA";

// The halves of the lot's weighings: with the company's side grading (BANDA = 1) each side counts
// half a head with its own weight, typification and quality; otherwise a carcass counts one head
// with both sides' weight under its own grading.
const char *const kSqlMetades =
    "SELECT CP.ID_ESPECIE_GADO, CP.ID_CLASSIFICACAO_PESAGEM, CP.ID_TIPIFICACAO_GADO ID_TIPIFICACAO, CP.ID_QUALIDADE_CARCACA ID_QUALIDADE,\n"
    "       CASE WHEN :BANDA = 1 THEN 0.5 ELSE 1 END QTD,\n"
    "       CASE WHEN :BANDA = 1 THEN NVL(CP.PESO1, 0) ELSE NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) END PESO\n"
    "  FROM KELMO_PEC.CARCACA_PESAGEM CP WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "UNION ALL\n"
    "SELECT CP.ID_ESPECIE_GADO, CP.ID_CLASSIFICACAO_PESAGEM, NVL(CP.ID_TIPIFICACAO_GADO_B, CP.ID_TIPIFICACAO_GADO),\n"
    "       NVL(CP.ID_QUALIDADE_CARCACA_B, CP.ID_QUALIDADE_CARCACA), 0.5, NVL(CP.PESO2, 0)\n"
    "  FROM KELMO_PEC.CARCACA_PESAGEM CP WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE AND :BANDA = 1\n";

// %1 takes kSqlMetades, whose rows are sides or whole carcasses, and the means divide summed
// weight by summed heads. With side grading, a carcass of 120 and 118 kg in two different
// qualities gives two lines of 0.5 head, with means 120 / 0.5 = 240 and 118 / 0.5 = 236, while its
// species adds up to 1 head, 238 kg and a mean of 238. The divisor cannot be zero, because a group
// holds at least one row of 0.5 or 1. The left joins keep carcasses that lack a class,
// typification or quality.
const QString kSqlResumo = QStringLiteral(
    "SELECT G.*, SUM(G.QUANTIDADE) OVER (PARTITION BY G.ID_ESPECIE_GADO) QUANTIDADE_ESPECIE,\n"
    "       SUM(G.PESO) OVER (PARTITION BY G.ID_ESPECIE_GADO) PESO_ESPECIE,\n"
    "       ROUND(SUM(G.PESO) OVER (PARTITION BY G.ID_ESPECIE_GADO) / SUM(G.QUANTIDADE) OVER (PARTITION BY G.ID_ESPECIE_GADO), 2) MEDIA_ESPECIE,\n"
    "       SUM(G.QUANTIDADE) OVER () QUANTIDADE_TOTAL, SUM(G.PESO) OVER () PESO_TOTAL,\n"
    "       ROUND(SUM(G.PESO) OVER () / SUM(G.QUANTIDADE) OVER (), 2) MEDIA_TOTAL\n"
    "  FROM (SELECT E.DESCRICAO DESCRICAO_ESPECIE, M.ID_ESPECIE_GADO, C.DESCRICAO CLASSIFICACAO, C.PESO_INICIAL,\n"
    "               T.SIGLA, T.DESCRICAO TIPIFICACAO, Q.DESCRICAO QUALIDADE,\n"
    "               CASE E.DESCRICAO WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 ELSE 5 END ORDEM,\n"
    "               SUM(M.QTD) QUANTIDADE, SUM(M.PESO) PESO, ROUND(SUM(M.PESO) / SUM(M.QTD), 2) MEDIA\n"
    "          FROM (%1) M\n"
    "          JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = M.ID_ESPECIE_GADO\n"
    "          LEFT JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = M.ID_CLASSIFICACAO_PESAGEM\n"
    "          LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = M.ID_TIPIFICACAO\n"
    "          LEFT JOIN KELMO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = M.ID_QUALIDADE\n"
    "         GROUP BY E.DESCRICAO, M.ID_ESPECIE_GADO, C.DESCRICAO, C.PESO_INICIAL, T.SIGLA, T.DESCRICAO, Q.DESCRICAO) G\n"
    " ORDER BY G.ORDEM, G.DESCRICAO_ESPECIE, G.SIGLA, G.PESO_INICIAL DESC, G.QUALIDADE");

// Counts weighing rows, whatever the company's side grading, so it takes no BANDA parameter. The
// mean adds both sides first and then divides by the carcasses: totals of 238 and 242 kg give 2
// heads, 480 kg and 240. A missing side weight counts as zero through NVL. Rows are grouped by the
// species' description, not its identifier; ORDEM puts the four named species first and the others
// follow by name.
const QString kSqlResumo2 = QStringLiteral(
    "SELECT G.*, SUM(G.QUANTIDADE) OVER () QUANTIDADE_TOTAL, SUM(G.PESO) OVER () PESO_TOTAL,\n"
    "       ROUND(SUM(G.PESO) OVER () / SUM(G.QUANTIDADE) OVER (), 2) MEDIA_TOTAL\n"
    "  FROM (SELECT E.DESCRICAO DESCRICAO_ESPECIE,\n"
    "               CASE E.DESCRICAO WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 WHEN 'VACAS' THEN 4 ELSE 5 END ORDEM,\n"
    "               COUNT(*) QUANTIDADE, SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) PESO,\n"
    "               ROUND(SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) / COUNT(*), 2) MEDIA\n"
    "          FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
    "          JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
    "         WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "         GROUP BY E.DESCRICAO) G\n"
    " ORDER BY G.ORDEM, G.DESCRICAO_ESPECIE");

// Used by the totals in the summary and footer bands. The column lists repeat the same pattern as
// literals, so a change of decimals has to be made in both places.
const QString kPeso = QStringLiteral("##,###,##0.00");

} // namespace

// The queries are declared before the row sources in the class, so they already exist when
// m_pesagens, m_resumo and m_resumo2 are built on them; declared the other way round, the row
// sources would receive uninitialized pointers. logotipo starts as LogotipoEmpresa and is public,
// so a caller can replace it before printing.
RelatorioRomaneioAbateH::RelatorioRomaneioAbateH(QObject *parent)
    : QObject(parent), Q_RomaneioAbate(comandos::consulta(this, "Q_RomaneioAbate", QString::fromUtf8(kSqlRomaneioAbate))),
      Q_ResumoRomaneioAbate(comandos::consulta(this, "Q_ResumoRomaneioAbate", kSqlResumo.arg(QString::fromUtf8(kSqlMetades)))),
      Q_ResumoRomaneioAbate2(comandos::consulta(this, "Q_ResumoRomaneioAbate2", kSqlResumo2)), logotipo(&LogotipoEmpresa),
      m_pesagens(Q_RomaneioAbate), m_resumo(Q_ResumoRomaneioAbate), m_resumo2(Q_ResumoRomaneioAbate2)
{
    // Ties the summaries to the opening of the main query, so reopening it moves them to the same
    // lot and they cannot show the figures of the one before.
    Q_RomaneioAbate->afterOpen = [this](db::DataSet &) {
        // The lot is read back from the rows. With no rows it stays a null value, and as a
        // comparison with NULL matches nothing in SQL, both summaries then come out empty.
        const QVariant lote = Q_RomaneioAbate->isEmpty() ? QVariant() : Q_RomaneioAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->value();
        // The company is reached through the lot's purchase order. It matters only for the way the
        // first summary counts heads.
        const qint64 empresa = comandos::valor(QStringLiteral("SELECT O.CODIGO_EMPRESA FROM KELMO_PEC.LOTE_ABATE L JOIN KELMO_PEC.ORDEM_COMPRA_GADO O "
                                                              "ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = :L"),
                                               {{"L", lote}}).toLongLong();
        // BANDA picks the branch of kSqlMetades. With 1, its second SELECT takes part and each
        // side counts 0.5 head; with 0, that SELECT yields nothing and the first one returns the
        // whole carcass, so 120 and 118 kg become one row of 1 head and 238 kg.
        comandos::reabre(Q_ResumoRomaneioAbate, {{"ID_LOTE_ABATE", lote}, {"BANDA", reclassificacao::utilizaBandaB(empresa) ? 1 : 0}});
        comandos::reabre(Q_ResumoRomaneioAbate2, {{"ID_LOTE_ABATE", lote}});
    };
    // Runs once per object. A second call would add the elements to the same bands again under the
    // same names, and the lookups by name in the print handlers need those names to be unique.
    monta();
}

// The answer depends on the main query alone, since the summaries follow from its rows. On false
// there is nothing to print for the lot.
bool RelatorioRomaneioAbateH::abre(qint64 idLoteAbate)
{
    comandos::reabre(Q_RomaneioAbate, {{"ID_LOTE_ABATE", idLoteAbate}});
    return !Q_RomaneioAbate->isEmpty();
}

// Rectangles are x, y, width and height, laid out on a width of 190. The weighing columns use all
// of it: the last one starts at 171 and is 19 wide, so widening a column means taking the room
// from another.
void RelatorioRomaneioAbateH::monta()
{
    report::Report &r = rbRelatorioRomaneioAbate;
    r.title = QStringLiteral("Romaneio de Abate");
    r.paper = QPageSize::A4;
    r.body.source = &m_pesagens;

    r.pageHeader.height = 52;
    auto *logo = r.pageHeader.add<report::ImageElement>(QStringLiteral("ppImage1"), {0, 0, 35, 18});
    logo->keepAspect = true;
    auto *titulo = r.pageHeader.addLabel(QStringLiteral("ppLabelTitulo"), {40, 0, 150, 7}, QStringLiteral("Romaneio de Abate"),
                                         HAlign::Center, true);
    titulo->font.pointSize = 12;
    // One entry yields a caption 28 wide at x and its field 55 wide at x + 29. For the captions at
    // 40 the field runs from 69 to 124, just short of the second column at 125, so neither can
    // grow without moving that column.
    struct Rotulo { const char *rotulo; const char *campo; double x, y; };
    static const Rotulo rotulos[] = {
        {"Estabelecimento:", "ESTABELECIMENTO", 40, 9}, {"Pecuarista:", "PECUARISTA", 40, 14}, {"Propriedade:", "PROPRIEDADE", 40, 19},
        {"Endereço:", "ENDERECO", 40, 24},              {"Cidade:", "CIDADE", 40, 29},         {"Quantidade:", "QUANTIDADE_CABECA", 40, 34},
        {"Lote:", "NUMERO_LOTE", 125, 9},               {"OC:", "ID_ORDEM_COMPRA_GADO", 125, 14}, {"Data de Abate:", "DATA_ABATE", 125, 19},
        {"Moeda:", "MOEDA", 125, 24},                   {"Curral:", "CURRAL", 125, 29},
    };
    // Element names are built from the column, such as ppLabelCIDADE and ppDBCIDADE, so a column
    // can appear only once in the table. Captions hold accented letters and go through fromUtf8;
    // the column names are plain ASCII.
    for (const Rotulo &c : rotulos) {
        const QString campo = QString::fromLatin1(c.campo);
        r.pageHeader.addLabel(QStringLiteral("ppLabel") + campo, {c.x, c.y, 28, 4.5}, QString::fromUtf8(c.rotulo), HAlign::Left, true);
        // The source is set on the field itself, because the page header belongs to the report and
        // not to the body that carries m_pesagens.
        r.pageHeader.addData(QStringLiteral("ppDB") + campo, {c.x + 29, c.y, 55, 4.5}, campo)->source = &m_pesagens;
    }
    r.pageHeader.addLine(QStringLiteral("ppLineCabecalho"), {0, 44, 190, 0});
    r.body.detail.height = 5;
    // Each carcass is one line with two running side numbers: carcass 3 shows 2 * 3 - 1 = 0005 and
    // 2 * 3 = 0006. The SQL turns an upper class limit above 999.98 into 0, and the third section
    // of the "Até" pattern, the one for zero, prints a dash, so a class without a real upper limit
    // shows no number.
    adicionaColunas(r.pageHeader, 46, r.body.detail, QStringLiteral("ppPesagem"),
                    {{"Categoria", "ESPECIE", 0, 38},     {"CG", "SIGLA", 39, 12},
                     {"Banda Um", "SEQBANDA1", 51, 18},   {"Kilos", "PESO", 69, 20, "##,###,##0.00"},
                     {"Banda Dois", "SEQBANDA2", 90, 18}, {"Kilos", "PESO2", 109, 20, "##,###,##0.00"},
                     {"Total", "TOTAL", 130, 22, "##,###,##0.00"}, {"Desde", "PESO_INICIAL", 153, 17, "#0.00"},
                     {"Até", "PESO_FINAL", 171, 19, "#0.00;;  -    "}});

    report::Band &resumo = r.body.summary;
    resumo.height = 8;
    resumo.addLine(QStringLiteral("ppLineTotal"), {0, 0.5, 190, 0});
    resumo.addLabel(QStringLiteral("ppLabelTotal"), {0, 1.5, 30, 4.5}, QStringLiteral("TOTAL"), HAlign::Left, true);
    // The x position also decides the width: only TOTAL_GERAL, at 130, gets 22, like the "Total"
    // column above it. Moving that field means changing the comparison as well. Comparing doubles
    // for equality is exact here, since both sides are the same literal.
    for (const auto &[campo, x] : {std::pair{"PESO_TOTAL1", 69.0}, std::pair{"PESO_TOTAL2", 109.0}, std::pair{"TOTAL_GERAL", 130.0}})
        resumo.addData(QStringLiteral("ppDB") + QLatin1String(campo), {x, 1.5, x == 130.0 ? 22.0 : 20.0, 4.5}, QLatin1String(campo), kPeso,
                       HAlign::Right);

    // Starts at 8, the height given to the summary band, so it begins where the totals line ends.
    auto *classes = resumo.add<report::SubReport>(QStringLiteral("ppResumoRomaneioAbate"), {0, 8, 190, 0});
    report::ReportBody &c = classes->body();
    c.source = &m_resumo;
    c.title.height = 12;
    c.detail.height = 5;
    adicionaColunas(c.title, 6, c.detail, QStringLiteral("ppResumo"),
                    {{"Espécie", "DESCRICAO_ESPECIE", 0, 35}, {"Classificação Kg", "CLASSIFICACAO", 36, 45},
                     {"CG", "SIGLA", 82, 12},                {"Qualidade", "QUALIDADE", 95, 25},
                     {"Quantidade", "QUANTIDADE", 121, 20, "##,##0.0"}, {"Peso", "PESO", 142, 24, "##,###,##0.00"},
                     {"Média", "MEDIA", 167, 23, "##,###,##0.00"}});
    // Breaks on the identifier, the same key the SQL partitions by, so the footer can take its
    // figures from a row of the group instead of adding them up. Two class lines of 0.5 and 1.5
    // heads, for example, both carry a QUANTIDADE_ESPECIE of 2.
    report::Group &especie = c.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    especie.footer.height = 6;
    especie.footer.addData(QStringLiteral("ppDBResumoQtdEspecie"), {121, 0.5, 20, 4.5}, QStringLiteral("QUANTIDADE_ESPECIE"), QStringLiteral("##,##0.0"), HAlign::Right);
    especie.footer.addData(QStringLiteral("ppDBResumoPesoEspecie"), {142, 0.5, 24, 4.5}, QStringLiteral("PESO_ESPECIE"), kPeso, HAlign::Right);
    especie.footer.addData(QStringLiteral("ppDBResumoMediaEspecie"), {167, 0.5, 23, 4.5}, QStringLiteral("MEDIA_ESPECIE"), kPeso, HAlign::Right);
    c.summary.height = 6;
    c.summary.addLabel(QStringLiteral("ppLabelTotalGeral"), {0, 0.5, 40, 4.5}, QStringLiteral("Total Geral"), HAlign::Left, true);
    c.summary.addData(QStringLiteral("ppDBResumoQtdTotal"), {121, 0.5, 20, 4.5}, QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral("##,##0.0"), HAlign::Right);
    c.summary.addData(QStringLiteral("ppDBResumoPesoTotal"), {142, 0.5, 24, 4.5}, QStringLiteral("PESO_TOTAL"), kPeso, HAlign::Right);
    c.summary.addData(QStringLiteral("ppDBResumoMediaTotal"), {167, 0.5, 23, 4.5}, QStringLiteral("MEDIA_TOTAL"), kPeso, HAlign::Right);

    // This summary counts whole carcasses, hence a quantity pattern without decimals, where the
    // one above needs a decimal for its half heads.
    auto *especies = resumo.add<report::SubReport>(QStringLiteral("ppResumoRomaneioAbate2"), {0, 16, 190, 0});
    report::ReportBody &e = especies->body();
    e.source = &m_resumo2;
    e.title.height = 12;
    e.detail.height = 5;
    adicionaColunas(e.title, 6, e.detail, QStringLiteral("ppEspecie"),
                    {{"Espécie", "DESCRICAO_ESPECIE", 0, 60}, {"Quantidade", "QUANTIDADE", 100, 25, "##,##0"},
                     {"Peso", "PESO", 130, 30, "##,###,##0.00"},      {"Média", "MEDIA", 162, 28, "##,###,##0.00"}});
    e.summary.height = 6;
    e.summary.addLabel(QStringLiteral("ppLabelQtdAnimais"), {0, 0.5, 60, 4.5}, QStringLiteral("Quantidade de Animais"), HAlign::Left, true);
    e.summary.addData(QStringLiteral("ppDBEspecieQtdTotal"), {100, 0.5, 25, 4.5}, QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral("##,##0"), HAlign::Right);
    e.summary.addLabel(QStringLiteral("ppLabelTotalKg"), {62, 0.5, 30, 4.5}, QStringLiteral("Total"), HAlign::Left, true);
    e.summary.addData(QStringLiteral("ppDBEspeciePesoTotal"), {130, 0.5, 30, 4.5}, QStringLiteral("PESO_TOTAL"), kPeso, HAlign::Right);
    e.summary.addLabel(QStringLiteral("ppLabelKg"), {162, 0.5, 28, 4.5}, QStringLiteral("Kg"), HAlign::Right, true);

    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 190, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 55, 4.5}, QStringLiteral("Korvanta - Sistemas Corporativos"));
    r.pageFooter.addLabel(QStringLiteral("ppLabel106"), {56, 1.5, 45, 4.5}, QString());
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {102, 1.5, 15, 4.5}, QStringLiteral("Emissão:"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemData"), {118, 1.5, 30, 4.5}, report::SystemText::Variable::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy hh:nn"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {150, 1.5, 40, 4.5}, report::SystemText::Variable::PageNumber,
                           QStringLiteral("Página %1"), HAlign::Right);

    // the logo and the user are read each time the report prints
    r.pageHeader.beforePrint = [this] {
        // Calling an empty std::function throws, so it is tested first; without one, the element
        // gets a null image, which also clears the logo of an earlier print.
        const QImage imagem = logotipo ? logotipo() : QImage();
        rbRelatorioRomaneioAbate.findAs<report::ImageElement>(QStringLiteral("ppImage1"))->image = imagem;
    };
    r.beforePrint = [this] {
        // Fills the label that the page footer creates blank. It is found by name, so renaming it
        // in the footer means renaming it here.
        rbRelatorioRomaneioAbate.findAs<report::Label>(QStringLiteral("ppLabel106"))->text = QStringLiteral("Usuário: ") + UsuarioBanco();
    };
}
