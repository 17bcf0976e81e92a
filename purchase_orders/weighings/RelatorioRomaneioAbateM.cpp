/*
 * Prints one slaughter lot on Letter paper: its carcasses grouped by species, then a summary by
 * class, typification, quality, animal value and condemned carcasses. Opening Q_LayoutM also opens
 * the queries that need only the lot. Q_TotalGeral is opened apart by abreTotalGeral, which has to
 * follow abre because it takes the first and last weighing from the open rows. While the summary
 * prints, each species header reopens the class, typification and quality queries, so those three
 * hold a single species at a time. The SQL texts are put together from shared fragments, and
 * arroba and porCabeca supply their rounding expressions.
 */
#include "purchase_orders/weighings/RelatorioRomaneioAbateM.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/weighings/ColunasRelatorio.h"
#include "purchase_orders/order/Comandos.h"

using report::HAlign;

namespace {

// Arrobas of 15 kg are cut to four decimals and rounded to three; weights are never negative, so
// FLOOR cuts them in both dialects.
QString arroba(const QString &kg)
{
    // Builds SQL text, not a number. The parentheses around %1 let a sum be passed, such as the
    // two side weights, and still be divided as a whole. For 238 kg: 238 / 15 = 15.86666..., cut
    // to 15.8666, rounded to 15.867.
    return QStringLiteral("ROUND(FLOOR((%1) / 15 * 10000) / 10000, 3)").arg(kg);
}

// Cuts and rounds as arroba does, with a head count as divisor, and works in whatever unit the
// value has. Given arrobas, it divides an already rounded figure: 714 kg are 47.6 arrobas, and
// over 3 heads 15.8666... gives 15.867. The divisor must not be zero; the callers pass counts or
// head sums over rows that exist.
QString porCabeca(const QString &valor, const QString &cabecas)
{
    return QStringLiteral("ROUND(FLOOR((%1) / (%2) * 10000) / 10000, 3)").arg(valor, cabecas);
}

// The lot's carcasses, grouped by species on the paper; the running number follows the weighings.
QString sqlLayoutM()
{
    // Placeholders %1 to %6 are lot and species totals over the outer rows X, and %7 to %9 are the
    // weights of one carcass inside it; the arguments below must keep that order. Each arroba
    // figure is rounded on its own, so the sides need not add up to the total: two sides of 100 kg
    // give 6.667 each, yet 200 kg give 13.333. PRIMEIRA_CABECA and ULTIMA_CABECA are the lowest
    // and highest weighing identifiers, which later bound the other queries. Sorting by species
    // identifier first is what the report's species group relies on.
    return QStringLiteral(
               "SELECT X.*, MIN(X.ID_CARCACA_PESAGEM) OVER () PRIMEIRA_CABECA, MAX(X.ID_CARCACA_PESAGEM) OVER () ULTIMA_CABECA,\n"
               "       MAX(X.NUMERO_CARCACA) OVER () MAIOR_CARCACA, SUM(X.TOTAL) OVER () TOTAL_GERAL,\n"
               "       %1 TOTAL_GERAL_ARROBA, COUNT(*) OVER () QUANTIDADE_CABECA, %2 TOTAL_MEDIA_ARROBA, %3 TOTAL_GERAL_MEDIA,\n"
               "       COUNT(*) OVER (PARTITION BY X.ID_ESPECIE_GADO) QTD_ANIMAL_ESP, SUM(X.TOTAL) OVER (PARTITION BY X.ID_ESPECIE_GADO) PESO_KG_ESP,\n"
               "       %4 MEDIA_KG_ESP, %5 PESO_ARROBA_ESP, %6 MEDIA_ARROBA_ESP\n"
               "  FROM (\n"
               "SELECT L.OBSERVACOES, D.SIGLA || ' - ' || D.DESCRICAO DESCRICAO_DESTINO,\n"
               "       TRIM(SUBSTR(NVL(KELMO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),\n"
               "                       CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN ASS.NOME ELSE PEC.NOME END), 1, 100)) PECUARISTA,\n"
               "       P.DESCRICAO PROPRIEDADE, P.ENDERECO, CI.DESCRICAO CIDADE, CI.UF,\n"
               "       TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO, TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO,\n"
               "       O.ID_ORDEM_COMPRA_GADO,\n"
               "       SUBSTR(KELMO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, O.ID_PROPRIEDADE_RURAL), 1, 200) ESPECIE,\n"
               "       L.NUMERO_LOTE, L.ID_LOTE_ABATE, CP.PESO1 PESO, CP.PESO2, NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) TOTAL,\n"
               "       %7 PESO_ARROBA, %8 PESO_ARROBA2, %9 TOTAL_ARROBA,\n"
               "       CP.ID_CARCACA_PESAGEM, CP.ID_ESPECIE_GADO, E.DESCRICAO DESCRICAO_ESPECIE,\n"
               "       ROW_NUMBER() OVER (ORDER BY CP.ID_CARCACA_PESAGEM) NUMERO_CARCACA\n"
               "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
               "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
               "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
               "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
               "  LEFT JOIN KELMO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE\n"
               "  LEFT JOIN KELMO_VEN.ENTIDADE PEC ON PEC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
               "  LEFT JOIN KELMO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
               "  LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN KELMO_FIN.CEP CE ON CE.CEP = P.CEP\n"
               "  LEFT JOIN KELMO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
               " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE) X\n"
               " ORDER BY X.ID_ESPECIE_GADO, X.ID_CARCACA_PESAGEM")
        .arg(arroba(QStringLiteral("SUM(X.TOTAL) OVER ()")),
             porCabeca(arroba(QStringLiteral("SUM(X.TOTAL) OVER ()")), QStringLiteral("COUNT(*) OVER ()")),
             porCabeca(QStringLiteral("SUM(X.TOTAL) OVER ()"), QStringLiteral("COUNT(*) OVER ()")),
             porCabeca(QStringLiteral("SUM(X.TOTAL) OVER (PARTITION BY X.ID_ESPECIE_GADO)"),
                       QStringLiteral("COUNT(*) OVER (PARTITION BY X.ID_ESPECIE_GADO)")),
             arroba(QStringLiteral("SUM(X.TOTAL) OVER (PARTITION BY X.ID_ESPECIE_GADO)")),
             porCabeca(arroba(QStringLiteral("SUM(X.TOTAL) OVER (PARTITION BY X.ID_ESPECIE_GADO)")),
                       QStringLiteral("COUNT(*) OVER (PARTITION BY X.ID_ESPECIE_GADO)")),
             arroba(QStringLiteral("NVL(CP.PESO1, 0)")), arroba(QStringLiteral("NVL(CP.PESO2, 0)")),
             arroba(QStringLiteral("NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)")));
}

// Carcasses between the first and last weighing, plus each sanitary slaughter of the lot as one
// head at its average weight.
QString sqlTotalGeral()
{
    // The range of weighings limits the carcasses only; sanitary slaughters are taken by lot.
    // Carcasses of 238 and 242 kg and a sanitary slaughter averaging 210 kg give 3 heads, 690 kg
    // and a mean of 230; in arrobas that is 46, or 15.333 a head. UNION ALL is needed because two
    // carcasses of equal weight are identical rows, and UNION would merge them into one.
    return QStringLiteral(
               "SELECT T.ID_ESPECIE_GADO, E.DESCRICAO DESCRICAO_ESPECIE, SUM(T.PESO) PESO, SUM(T.QTD) QUANTIDADE,\n"
               "       %1 MEDIA_KG, %2 MEDIA_ARROBA, %3 PESO_ARROBA\n"
               "  FROM (SELECT CP.ID_ESPECIE_GADO, NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) PESO, 1 QTD\n"
               "          FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
               "         WHERE CP.ID_LOTE_ABATE = :lote_abate AND CP.ID_CARCACA_PESAGEM BETWEEN :primeira_cabeca AND :ultima_cabeca\n"
               "        UNION ALL\n"
               "        SELECT S.ID_ESPECIE_GADO, NVL(S.PESO_MEDIO, 0), 1 FROM KELMO_PEC.ABATE_SANITARIO S WHERE S.ID_LOTE_ABATE = :lote_abate) T\n"
               "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = T.ID_ESPECIE_GADO\n"
               " GROUP BY T.ID_ESPECIE_GADO, E.DESCRICAO\n"
               " ORDER BY T.ID_ESPECIE_GADO")
        .arg(porCabeca(QStringLiteral("SUM(T.PESO)"), QStringLiteral("SUM(T.QTD)")),
             porCabeca(arroba(QStringLiteral("SUM(T.PESO)")), QStringLiteral("SUM(T.QTD)")), arroba(QStringLiteral("SUM(T.PESO)")));
}

// Price rows of the order's weight basis: carcass weight for a carcass-weight order, else live weight.
const char *const kPrecoDaBase =
    "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = LP.ID_LOTE_ABATE\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    " WHERE LP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "   AND NVL(LP.TIPO_PESO, 'M') = CASE WHEN NVL(O.PESO_MORTO, 1) = 1 THEN 'M' ELSE 'V' END\n";

QString sqlTotalClassi()
{
    // An aggregate without GROUP BY returns one row even when no price row matches, and NVL turns
    // its sums into 0, so the "Total Geral" line still has values to print. The quantities come
    // from the lot's price rows, not from the weighings.
    return QStringLiteral("SELECT NVL(SUM(LP.QUANTIDADE), 0) QUANTIDADE_TOTAL, NVL(SUM(LP.PESO), 0) TOTAL_GERAL_PESO,\n"
                          "       %1 TOTAL_GERAL_ARROBA\n"
                          "  FROM KELMO_PEC.LOTE_ABATE_PRECO LP\n")
               .arg(arroba(QStringLiteral("NVL(SUM(LP.PESO), 0)")))
           + QLatin1String(kPrecoDaBase);
}

QString sqlAnimais()
{
    // kPrecoDaBase ends in the WHERE clause, so further joins go before it and GROUP BY after it.
    // The value is rounded per price row and then added: 238 kg at 200 per arroba give 238 / 15 *
    // 200 = 3173.333. Price rows without a class drop out here through the inner joins, although
    // sqlTotalClassi counts them.
    return QStringLiteral("SELECT A.*, SUM(A.VALOR) OVER () TOTAL_ROMANEIO FROM (\n"
                          "SELECT E.DESCRICAO ANIMAL, SUM(ROUND(NVL(LP.PESO, 0) / 15 * NVL(LP.VALOR_UNITARIO, 0), 3)) VALOR\n"
                          "  FROM KELMO_PEC.LOTE_ABATE_PRECO LP\n"
                          "  JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM\n"
                          "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO\n")
           + QLatin1String(kPrecoDaBase) + QStringLiteral(" GROUP BY E.DESCRICAO) A ORDER BY A.ANIMAL");
}

QString sqlCondenados()
{
    // Only carcasses whose own typification has GRAXARIA = 1 are listed; the typification of side
    // B is not looked at. Species and typification are part of the grouping but not of the printed
    // columns, so the same class can appear on more than one line. The outer sums repeat the lot's
    // totals on each row for the section's summary.
    return QStringLiteral("SELECT K.*, SUM(K.QUANTIDADE) OVER () QUANTIDADE_CONDENADOS, SUM(K.PESO) OVER () PESO_CONDENADOS FROM (\n"
                          "SELECT C.DESCRICAO CLASSIFICACAO, E.DESCRICAO DESCRICAO_ESPECIE, T.DESCRICAO TIPIFICACAO, COUNT(*) QUANTIDADE,\n"
                          "       SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) PESO, %1 MEDIA_ARROBA\n"
                          "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
                          "  JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO AND T.GRAXARIA = 1\n"
                          "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
                          "  LEFT JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                          " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                          " GROUP BY C.DESCRICAO, E.DESCRICAO, T.DESCRICAO) K ORDER BY K.CLASSIFICACAO")
        .arg(porCabeca(arroba(QStringLiteral("SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0))")), QStringLiteral("COUNT(*)")));
}

// Carcasses of the species by class and the lot's price for that class; rendering left out.
QString sqlClassificacao()
{
    // %1 stands twice in the text and arg fills both, so the printed arrobas and the amount start
    // from the same rounded figure: 690 kg are 46 arrobas, and at 200 they make 9200. A class
    // without a price stays in, with an amount of 0, while a carcass without a class is left out
    // by the inner join. NVL on GRAXARIA keeps carcasses that have no typification, which a plain
    // <> 1 would drop because a comparison with NULL is not true.
    return QStringLiteral("SELECT K.*, SUM(K.QUANTIDADE) OVER () QUANTIDADE_ESPECIE, SUM(K.TOTAL_ARROBA) OVER () TOTAL_ARROBA_ESPECIE,\n"
                          "       SUM(K.PESO) OVER () PESO_ESPECIE FROM (\n"
                          "SELECT C.DESCRICAO CLASSIFICACAO, C.PESO_INICIAL, LP.VALOR_UNITARIO, COUNT(*) QUANTIDADE,\n"
                          "       SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) PESO, %1 ARROBA,\n"
                          "       ROUND(SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) / COUNT(*), 2) MEDIA, %2 MEDIA_ARROBA,\n"
                          "       ROUND(%1 * NVL(LP.VALOR_UNITARIO, 0), 2) TOTAL_ARROBA\n"
                          "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
                          "  JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                          "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
                          "  LEFT JOIN KELMO_PEC.LOTE_ABATE_PRECO LP ON LP.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
                          "                                        AND LP.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                          " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE AND CP.ID_ESPECIE_GADO = :id_especie_gado AND NVL(T.GRAXARIA, 0) <> 1\n"
                          " GROUP BY C.DESCRICAO, C.PESO_INICIAL, LP.VALOR_UNITARIO) K ORDER BY K.PESO_INICIAL")
        .arg(arroba(QStringLiteral("SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0))")),
             porCabeca(arroba(QStringLiteral("SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0))")), QStringLiteral("COUNT(*)")));
}

// Each side as half a head under its own grading (side B's, else the carcass's), between the
// first and last weighing, plus the sanitary slaughters as one head; rendering left out.
QString sqlMetades(const char *chave, const char *chaveB, const char *tabela, const char *id)
{
    // One text serves typification and quality: %1 is the key column, also expected in
    // ABATE_SANITARIO, %2 its side B twin, %3 and %4 the table that describes it and its
    // identifier. These names are spliced into the SQL, so they must be constants. The rendering
    // test uses each side's own typification, so a carcass can lose one side only: with 120 kg
    // kept and 118 kg for rendering, 0.5 head and 120 kg remain, with a mean of 240. Rows without
    // a key vanish in the join.
    return QStringLiteral(
               "SELECT G.DESCRICAO, SUM(M.QTD) QUANTIDADE, SUM(M.PESO) PESO, ROUND(SUM(M.PESO) / SUM(M.QTD), 2) MEDIA FROM (\n"
               "SELECT CP.%1 CHAVE, CP.ID_TIPIFICACAO_GADO TIPO, 0.5 QTD, NVL(CP.PESO1, 0) PESO FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
               " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE AND CP.ID_ESPECIE_GADO = :id_especie_gado\n"
               "   AND CP.ID_CARCACA_PESAGEM BETWEEN :primeira_cabeca AND :ultima_cabeca\n"
               "UNION ALL\n"
               "SELECT NVL(CP.%2, CP.%1), NVL(CP.ID_TIPIFICACAO_GADO_B, CP.ID_TIPIFICACAO_GADO), 0.5, NVL(CP.PESO2, 0)\n"
               "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
               " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE AND CP.ID_ESPECIE_GADO = :id_especie_gado\n"
               "   AND CP.ID_CARCACA_PESAGEM BETWEEN :primeira_cabeca AND :ultima_cabeca\n"
               "UNION ALL\n"
               "SELECT S.%1, S.ID_TIPIFICACAO_GADO, 1, NVL(S.PESO_MEDIO, 0) FROM KELMO_PEC.ABATE_SANITARIO S\n"
               " WHERE S.ID_LOTE_ABATE = :ID_LOTE_ABATE AND S.ID_ESPECIE_GADO = :id_especie_gado) M\n"
               "  JOIN %3 G ON G.%4 = M.CHAVE\n"
               "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = M.TIPO\n"
               " WHERE NVL(T.GRAXARIA, 0) <> 1\n"
               " GROUP BY G.DESCRICAO ORDER BY G.DESCRICAO")
        .arg(QLatin1String(chave), QLatin1String(chaveB), QLatin1String(tabela), QLatin1String(id));
}

// These patterns serve the totals; the column lists spell out the same ones as literals, so both
// have to change together.
const QString kKg = QStringLiteral("##,###,##0.00");
const QString kArroba = QStringLiteral("##,###,##0.000");
// One decimal, because sides count as half heads: 12.5 prints as 0012.5.
const QString kCabecas = QStringLiteral("0000.0");

// A sub-report of titled columns over a source, inside band `pai` at height y.
report::ReportBody &subRelatorio(report::Band &pai, const QString &nome, double y, report::RowSource *fonte, const QString &titulo,
                                 std::initializer_list<ColunaRelatorio> colunas)
{
    // The name also prefixes the title and the columns, so it must be unique within the report.
    // The sub-report belongs to the band, and the returned reference lets the caller add a summary
    // to its body. The source is kept as a pointer and must outlive the report, as the member row
    // sources passed here are meant to.
    auto *sub = pai.add<report::SubReport>(nome, {0, y, 190, 0});
    report::ReportBody &b = sub->body();
    b.source = fonte;
    b.title.height = 11;
    b.title.addLabel(nome + QStringLiteral("Titulo"), {0, 0.5, 80, 4.5}, titulo, HAlign::Left, true);
    b.detail.height = 4.8;
    adicionaColunas(b.title, 5.5, b.detail, nome, colunas);
    return b;
}

} // namespace

RelatorioRomaneioAbateM::RelatorioRomaneioAbateM(QObject *parent)
    : QObject(parent), Q_LayoutM(comandos::consulta(this, "Q_LayoutM", sqlLayoutM())),
      Q_TotalGeral(comandos::consulta(this, "Q_TotalGeral", sqlTotalGeral())),
      Q_TotalGeral_Classi(comandos::consulta(this, "Q_TotalGeral_Classi", sqlTotalClassi())),
      Q_Animais_Detalhe(comandos::consulta(this, "Q_Animais_Detalhe", sqlAnimais())),
      Q_Condenados(comandos::consulta(this, "Q_Condenados", sqlCondenados())),
      Q_Classificacao(comandos::consulta(this, "Q_Classificacao", sqlClassificacao())),
      Q_Tipificacao(comandos::consulta(this, "Q_Tipificacao",
                                       sqlMetades("ID_TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO_B", "KELMO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"))),
      Q_Qualidade(comandos::consulta(this, "Q_Qualidade",
                                     sqlMetades("ID_QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA_B", "KELMO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"))),
      logotipo(&LogotipoEmpresa), m_pesagens(Q_LayoutM), m_totalGeral(Q_TotalGeral), m_totalClassi(Q_TotalGeral_Classi),
      m_animais(Q_Animais_Detalhe), m_condenados(Q_Condenados), m_classificacao(Q_Classificacao), m_tipificacao(Q_Tipificacao),
      m_qualidade(Q_Qualidade)
{
    // Opens the queries that need nothing but the lot. The species queries wait for their species
    // header and Q_TotalGeral for abreTotalGeral. With no weighings the lot has no value to pass
    // on.
    Q_LayoutM->afterOpen = [this](db::DataSet &) {
        const QVariant lote = principal("ID_LOTE_ABATE");
        for (db::Query *q : {Q_TotalGeral_Classi, Q_Animais_Detalhe, Q_Condenados})
            comandos::reabre(q, {{"ID_LOTE_ABATE", lote}});
    };
    // Switches between two sets of elements at the same place: the summed fields with their line
    // when there are condemned carcasses, the fixed zeros when there are none. Both directions are
    // set each time, since the same report object can open one lot after another. The names must
    // match those in montaResumo, as the result of find is used unchecked.
    Q_Condenados->afterOpen = [this](db::DataSet &condenados) {
        const bool tem = !condenados.isEmpty();
        for (const char *nome : {"ppTotalPeso", "ppQtdeEspecie", "ppSeparadorEspecie"})
            ppLayout_M.find(QLatin1String(nome))->visible = tem;
        for (const char *nome : {"ppTotalPeso0", "ppQtdeEspecie0"})
            ppLayout_M.find(QLatin1String(nome))->visible = !tem;
    };
    // The layout has to exist before any query opens, because the handler of Q_Condenados looks up
    // its elements. The handlers above are only stored at this point, so building it after them is
    // early enough.
    monta();
}

// Reads the row the cursor stands on. The lot and the first and last weighing are the same on all
// rows, so for them the position does not matter as long as there is a row.
QVariant RelatorioRomaneioAbateM::principal(const char *campo) const
{
    return comandos::campo(Q_LayoutM, campo);
}

bool RelatorioRomaneioAbateM::abre(qint64 idLoteAbate)
{
    // The lot's other queries are opened by the afterOpen handler, so a caller still has to call
    // abreTotalGeral to fill the species summary.
    comandos::reabre(Q_LayoutM, {{"ID_LOTE_ABATE", idLoteAbate}});
    return !Q_LayoutM->isEmpty();
}

void RelatorioRomaneioAbateM::abreTotalGeral()
{
    // Puts the cursor on a row before the parameters are read, since an earlier walk through the
    // rows may have left it at the end.
    Q_LayoutM->first();
    comandos::reabre(Q_TotalGeral, {{"lote_abate", principal("ID_LOTE_ABATE")},
                                    {"primeira_cabeca", principal("PRIMEIRA_CABECA")},
                                    {"ultima_cabeca", principal("ULTIMA_CABECA")}});
}

void RelatorioRomaneioAbateM::monta()
{
    report::Report &r = ppLayout_M;
    r.title = QStringLiteral("Romaneio de Abate");
    r.paper = QPageSize::Letter;
    r.body.source = &m_pesagens;

    // The heading sits in the body's title and not in a page header. As part of the body, its
    // fields need no source of their own, and QUANTIDADE_CABECA can be read from the first row
    // because the SQL repeats it on each one.
    report::Band &titulo = r.body.title;
    titulo.height = 40;
    auto *logo = titulo.add<report::ImageElement>(QStringLiteral("ppImageLayoutM"), {0, 0, 35, 18});
    logo->keepAspect = true;
    auto *nome = titulo.addLabel(QStringLiteral("ppLabelTitulo"), {40, 0, 155, 7}, QStringLiteral("Romaneio de Abate"), HAlign::Center, true);
    nome->font.pointSize = 12;
    struct Rotulo { const char *rotulo; const char *campo; double x, y, w; const char *formato; };
    static const Rotulo rotulos[] = {
        {"Pecuarista:", "PECUARISTA", 40, 9, 85, nullptr},   {"Propriedade:", "PROPRIEDADE", 40, 14, 85, nullptr},
        {"Cidade:", "CIDADE", 40, 19, 60, nullptr},          {"UF:", "UF", 40, 24, 20, nullptr},
        {"Quantidade:", "QUANTIDADE_CABECA", 40, 29, 30, "0000.0"}, {"Espécie:", "ESPECIE", 40, 34, 120, nullptr},
        {"Destino:", "DESCRICAO_DESTINO", 130, 9, 45, nullptr}, {"OBS:", "OBSERVACOES", 130, 14, 45, nullptr},
        {"Lote:", "NUMERO_LOTE", 130, 19, 45, nullptr},      {"OC:", "ID_ORDEM_COMPRA_GADO", 130, 24, 45, nullptr},
        {"Data:", "DATA_INICIO", 130, 29, 45, nullptr},      {"Hora:", "HORA_INICIO", 165, 29, 20, nullptr},
    };
    // Caption and field share the column's name, as in ppLabelUF and ppDBUF. A null formato means
    // no pattern, and the value prints as it comes.
    for (const Rotulo &c : rotulos) {
        const QString campo = QString::fromLatin1(c.campo);
        titulo.addLabel(QStringLiteral("ppLabel") + campo, {c.x, c.y, 23, 4.5}, QString::fromUtf8(c.rotulo), HAlign::Left, true);
        titulo.addData(QStringLiteral("ppDB") + campo, {c.x + 24, c.y, c.w, 4.5}, campo, c.formato ? QString::fromLatin1(c.formato) : QString());
    }

    // Works because the query sorts by this identifier first; with another order, a species would
    // break into several groups, each repeating the full species totals.
    report::Group &especie = r.body.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    especie.header.height = 12;
    especie.header.addData(QStringLiteral("ppDBEspecieGrupo"), {0, 1, 20, 4.5}, QStringLiteral("ID_ESPECIE_GADO"))->font.bold = true;
    especie.header.addData(QStringLiteral("ppDBDescricaoGrupo"), {21, 1, 80, 4.5}, QStringLiteral("DESCRICAO_ESPECIE"))->font.bold = true;
    r.body.detail.height = 4.8;
    adicionaColunas(especie.header, 6.5, r.body.detail, QStringLiteral("ppPesagem"),
                    {{"Seq", "NUMERO_CARCACA", 0, 15, "0"},        {"Produto", "DESCRICAO_ESPECIE", 17, 50},
                     {"Peso A", "PESO", 70, 25, "##,###,##0.00"},  {"Peso B", "PESO2", 97, 25, "##,###,##0.00"},
                     {"Peso Liquído", "TOTAL", 124, 30, "##,###,##0.00"}, {"Peso @", "TOTAL_ARROBA", 156, 34, "##,###,##0.000"}});
    // Lays out the same five totals for a species and for the whole lot. The prefix keeps the two
    // sets of element names apart, and the caption gets an extra "L" so that it differs from its
    // field. It also sets the band's height to 12, which for the lot's summary is set nowhere
    // else.
    auto totais = [](report::Band &b, const QString &prefixo, const char *qtd, const char *kg, const char *arr, const char *mediaArr,
                     const char *mediaKg) {
        b.height = 12;
        // "Média Kg" uses the three-decimal pattern as well, because porCabeca rounds its result
        // to three places.
        const struct { const char *rotulo; const char *campo; double x, y; const QString formato; } linhas[] = {
            {"Qtd. de Animais:", qtd, 0, 1, kCabecas},        {"Total Kg:", kg, 65, 1, kKg},     {"Total @:", arr, 130, 1, kArroba},
            {"Média por cabeça @:", mediaArr, 0, 6, kArroba}, {"Média Kg:", mediaKg, 65, 6, kArroba},
        };
        for (const auto &l : linhas) {
            b.addLabel(prefixo + QStringLiteral("L") + QLatin1String(l.campo), {l.x, l.y, 36, 4.5}, QString::fromUtf8(l.rotulo), HAlign::Left, true);
            b.addData(prefixo + QLatin1String(l.campo), {l.x + 37, l.y, 25, 4.5}, QLatin1String(l.campo), l.formato, HAlign::Right);
        }
    };
    totais(especie.footer, QStringLiteral("ppEsp"), "QTD_ANIMAL_ESP", "PESO_KG_ESP", "PESO_ARROBA_ESP", "MEDIA_ARROBA_ESP", "MEDIA_KG_ESP");

    // The sub-reports go into the same summary band as the lot totals below. They are placed from
    // 14 down, clear of the totals, which take up 12.
    montaResumo();
    totais(r.body.summary, QStringLiteral("ppLote"), "QUANTIDADE_CABECA", "TOTAL_GERAL", "TOTAL_GERAL_ARROBA", "TOTAL_MEDIA_ARROBA",
           "TOTAL_GERAL_MEDIA");

    r.pageFooter.height = 7;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), {0, 0.5, 195, 0});
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), {0, 1.5, 40, 4.5}, QStringLiteral("KORVANTA Software"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelEmissao"), {42, 1.5, 15, 4.5}, QStringLiteral("Emissão:"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemData"), {58, 1.5, 30, 4.5}, report::SystemText::Variable::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy hh:nn"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelPagina"), {90, 1.5, 10, 4.5}, QStringLiteral("Pag.:"));
    r.pageFooter.addSystem(QStringLiteral("ppSystemPagina"), {101, 1.5, 12, 4.5}, report::SystemText::Variable::PageNumber);
    r.pageFooter.addLabel(QStringLiteral("ppLabelNomeUsuario"), {115, 1.5, 25, 4.5}, QStringLiteral("Nome Usuário:"));
    r.pageFooter.addLabel(QStringLiteral("ppNomeUsuario"), {141, 1.5, 54, 4.5}, QString());

    // the logo is read once per report object, however often it prints
    r.beforePrint = [this, logo] {
        // tag records that loading was tried. It is set before the call, so a logo that fails is
        // not tried again at the next print, and the empty catch lets the report print without it.
        // A hidden logo is neither loaded nor marked, so it can still be loaded once it is made
        // visible.
        if (logo->visible && logo->tag == 0) {
            logo->tag = 1;
            try {
                logo->image = logotipo ? logotipo() : QImage();
            } catch (...) {
            }
        }
        // Unlike the logo, the user's name is read anew for each print.
        ppLayout_M.findAs<report::Label>(QStringLiteral("ppNomeUsuario"))->text = UsuarioBanco();
    };
}

// Builds four parts, in this order: the species with their details, the general total, the value
// by animal, and the condemned carcasses. Each has its own row source, so none depends on the
// cursor of the carcass list.
void RelatorioRomaneioAbateM::montaResumo()
{
    report::Band &resumo = ppLayout_M.body.summary;
    // species of the lot with their classes, typifications and qualities
    auto *especies = resumo.add<report::SubReport>(QStringLiteral("ppSubReportTotalGeral"), {0, 14, 195, 0});
    report::ReportBody &e = especies->body();
    e.source = &m_totalGeral;
    // Q_TotalGeral returns one row per species, so this group holds a single row and its header
    // works as the species section. The body has no detail of its own.
    report::Group &g = e.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    g.header.height = 7;
    g.header.addData(QStringLiteral("ppDBResumoEspecie"), {0, 1, 120, 4.5}, QStringLiteral("DESCRICAO_ESPECIE"))->font.bold = true;
    // Refills the three shared queries for the species about to print, before the sub-reports
    // inside this header read them. Without it they would show the rows of the previous species,
    // or none for the first.
    g.header.beforePrint = [this] {
        const QVariant especie = comandos::campo(Q_TotalGeral, "ID_ESPECIE_GADO");
        const QVariant lote = principal("ID_LOTE_ABATE");
        // Takes no range of weighings, because sqlClassificacao has no such parameters; the two
        // queries below need both ends.
        comandos::reabre(Q_Classificacao, {{"ID_LOTE_ABATE", lote}, {"id_especie_gado", especie}});
        for (db::Query *q : {Q_Tipificacao, Q_Qualidade})
            comandos::reabre(q, {{"ID_LOTE_ABATE", lote}, {"id_especie_gado", especie}, {"primeira_cabeca", principal("PRIMEIRA_CABECA")},
                                 {"ultima_cabeca", principal("ULTIMA_CABECA")}});
    };
    report::ReportBody &classes = subRelatorio(g.header, QStringLiteral("ppClassificacao"), 7, &m_classificacao, QStringLiteral("Classificação"),
                                               {{"Classificação", "CLASSIFICACAO", 0, 45}, {"Qtd", "QUANTIDADE", 46, 18, "0000.0"},
                                                {"Peso", "PESO", 65, 25, "##,###,##0.00"}, {"Média", "MEDIA", 91, 22, "##,###,##0.00"},
                                                {"Média@", "MEDIA_ARROBA", 114, 22, "##,###,##0.000"},
                                                {"Valor@", "VALOR_UNITARIO", 137, 25, "##,###,##0.00"},
                                                {"Total@", "TOTAL_ARROBA", 163, 30, "##,###,##0.00"}});
    // PESO_ESPECIE and TOTAL_ARROBA_ESPECIE are sums over all rows of Q_Classificacao, which holds
    // one species at this point, so they are that species' totals. They sit at the x positions of
    // the "Peso" and "Total@" columns.
    classes.summary.height = 6;
    classes.summary.addLabel(QStringLiteral("ppLabelTotalProduto"), {0, 0.5, 45, 4.5}, QStringLiteral("Total Produto:"), HAlign::Left, true);
    classes.summary.addData(QStringLiteral("ppDBTotalProdutoPeso"), {65, 0.5, 25, 4.5}, QStringLiteral("PESO_ESPECIE"), kKg, HAlign::Right);
    classes.summary.addData(QStringLiteral("ppDBTotalProdutoArroba"), {163, 0.5, 30, 4.5}, QStringLiteral("TOTAL_ARROBA_ESPECIE"), kKg,
                            HAlign::Right);
    // The query also returns a mean, as it shares its text with the quality one, but only the
    // quality table prints it.
    subRelatorio(g.header, QStringLiteral("ppTipificacao"), 7, &m_tipificacao, QStringLiteral("Tipificação"),
                 {{"Tipificação", "DESCRICAO", 0, 45}, {"Qtd", "QUANTIDADE", 46, 18, "0000.0"}, {"Peso", "PESO", 65, 25, "##,###,##0.00"}});
    subRelatorio(g.header, QStringLiteral("ppQualidade"), 7, &m_qualidade, QStringLiteral("Qualidade"),
                 {{"Qualidade", "DESCRICAO", 0, 45}, {"Qtd", "QUANTIDADE", 46, 18, "0000.0"}, {"Peso", "PESO", 65, 25, "##,###,##0.00"},
                  {"Média", "MEDIA", 91, 22, "##,###,##0.00"}});

    auto *geral = resumo.add<report::SubReport>(QStringLiteral("ppSubReportGeralClassi"), {0, 14, 195, 0});
    report::ReportBody &t = geral->body();
    // The source has exactly one row, so the detail band prints once and serves as the total line.
    // Its fields stand under the columns of the class table above.
    t.source = &m_totalClassi;
    t.detail.height = 7;
    t.detail.addLabel(QStringLiteral("ppLabelTotalGeral"), {0, 1, 45, 4.5}, QStringLiteral("Total Geral:"), HAlign::Left, true);
    t.detail.addData(QStringLiteral("ppDBQuantidadeTotal"), {46, 1, 18, 4.5}, QStringLiteral("QUANTIDADE_TOTAL"), kCabecas, HAlign::Right);
    t.detail.addData(QStringLiteral("ppDBTotalGeralPeso"), {65, 1, 25, 4.5}, QStringLiteral("TOTAL_GERAL_PESO"), kKg, HAlign::Right);
    t.detail.addData(QStringLiteral("ppDBTotalGeralArroba"), {163, 1, 30, 4.5}, QStringLiteral("TOTAL_GERAL_ARROBA"), kArroba, HAlign::Right);

    // The title is an empty string, so only the column headings show.
    report::ReportBody &animais = subRelatorio(resumo, QStringLiteral("ppAnimais"), 14, &m_animais, QString(),
                                               {{"Animal", "ANIMAL", 0, 60}, {"Valor T.", "VALOR", 61, 35, "##,###,##0.00"}});
    animais.summary.height = 6;
    animais.summary.addLabel(QStringLiteral("ppLabelTotalRomaneio"), {0, 0.5, 60, 4.5}, QStringLiteral("Total Romaneio"), HAlign::Left, true);
    animais.summary.addData(QStringLiteral("ppDBTotalRomaneio"), {61, 0.5, 35, 4.5}, QStringLiteral("TOTAL_ROMANEIO"), kKg, HAlign::Right);

    // a fixed section, so its totals print "0" and "0,0" when the lot has no condemned carcass
    auto *condenados = resumo.add<report::SubReport>(QStringLiteral("ppSubReportCondenados"), {0, 14, 195, 0});
    // This body gets no source; the rows belong to the inner sub-report, so an empty list does not
    // take the heading and the totals away with it.
    report::ReportBody &c = condenados->body();
    c.title.height = 11;
    c.title.addLabel(QStringLiteral("ppLabelCondenados"), {0, 0.5, 80, 4.5}, QStringLiteral("Condenados"), HAlign::Left, true);
    auto *linhas = c.title.add<report::SubReport>(QStringLiteral("ppSubReportCondenadosLinhas"), {0, 11, 195, 0});
    report::ReportBody &l = linhas->body();
    l.source = &m_condenados;
    l.detail.height = 4.8;
    // The headings go into the outer title and the data into the inner detail, so the headings
    // print even when there are no rows. Both start at x 0, which keeps the columns in line.
    adicionaColunas(c.title, 5.5, l.detail, QStringLiteral("ppCondenados"),
                    {{"Classificação", "CLASSIFICACAO", 0, 45}, {"Qtd", "QUANTIDADE", 46, 18, "0000.0"},
                     {"Peso", "PESO", 65, 25, "##,###,##0.00"}, {"Media@", "MEDIA_ARROBA", 91, 25, "##,###,##0.000"}});
    c.summary.height = 7;
    c.summary.addLabel(QStringLiteral("ppLabelTotalCondenados"), {0, 1, 45, 4.5}, QStringLiteral("Total Condenados:"), HAlign::Left, true);
    c.summary.addLine(QStringLiteral("ppSeparadorEspecie"), {46, 0.5, 44, 0});
    // The field names its source itself, since the surrounding body has none. The total is the
    // same on each row of Q_Condenados.
    c.summary.addData(QStringLiteral("ppQtdeEspecie"), {46, 1, 18, 4.5}, QStringLiteral("QUANTIDADE_CONDENADOS"), QStringLiteral("0"), HAlign::Right)
        ->source = &m_condenados;
    c.summary.addData(QStringLiteral("ppTotalPeso"), {65, 1, 25, 4.5}, QStringLiteral("PESO_CONDENADOS"), QStringLiteral("##,###,##0.0"), HAlign::Right)
        ->source = &m_condenados;
    // The zeros share position and size with the two fields above. Only one set may be visible,
    // which the afterOpen handler of Q_Condenados sees to.
    c.summary.addLabel(QStringLiteral("ppQtdeEspecie0"), {46, 1, 18, 4.5}, QStringLiteral("0"), HAlign::Right);
    c.summary.addLabel(QStringLiteral("ppTotalPeso0"), {65, 1, 25, 4.5}, QStringLiteral("0,0"), HAlign::Right);
}
