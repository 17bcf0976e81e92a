/*
 * Holds the SQL texts behind a purchase budget report and the helper that runs them for one
 * company and period. The daily and totals statements share one FROM and WHERE through a macro,
 * because QStringLiteral needs string literals and adjacent ones are joined at compile time. The
 * analytic statement writes the same filter out in its branches, so a change to the macro has to
 * be repeated there. Column aliases are part of the contract: the report layouts and the company
 * list read them by name. The placeholders have to match the names that openForPeriod binds.
 */
#include "balance_report/report/SaldoDisponivelSql.h"

#include "platform/db/Query.h"

namespace balance_report {

// The budget rows of one company in the period; every statement of the report starts from them.
#define BUDGET_OF_PERIOD \
    "  FROM kelmo_pec.alcada_compra_diaria a\n" \
    " WHERE a.codigo_empresa = :codigo_empresa\n" \
    "   AND a.data BETWEEN :data_inicial AND :data_final\n"

// The label pads the code to the larger of two and its own length. Code 7 gives GREATEST(2, 1) = 2
// and prints as (07); code 123 gives GREATEST(2, 3) = 3 and stays (123), where a fixed width of 2
// would have LPAD cut it to 12. Sorting goes by the first column, the code itself, and not by the
// label. Rows for which permissao_empresa does not return 1 are left out, so the list may be
// empty. fillCompanies reads both columns by their quoted, accented aliases.
QString empresaSql()
{
    // The list offers only the companies themselves: an entry for all of them would select no
    // budget row, since every statement filters by one company code. Codes take at least two
    // digits and are never cut, so a code of three names its own company.
    return QStringLiteral(
        "SELECT /*PRG #8097*/ e.codigo_empresa \"Código\",\n"
        "       '(' || LPAD(e.codigo_empresa, GREATEST(2, LENGTH(e.codigo_empresa)), '0') || ') ' || e.razao_social\n"
        "       \"Descrição\"\n"
        "  FROM kelmo_fis.empresa e\n"
        " WHERE kelmo.permissao_empresa(e.codigo_empresa) = 1\n"
        " ORDER BY 1");
}

// Returns one line per budget row; a day without a row is absent rather than shown as zeros. NVL
// matters most in the sum: a null purchase plus 500 billed would be null in SQL, while 0 + 500
// gives a total_pagar of 500. The alias data_alcada is display text, day first and followed by the
// weekday abbreviation, so it cannot serve for sorting: text starting 01/02 would come before text
// starting 15/01. The ORDER BY therefore uses the date column a.data.
QString sinteticoSql()
{
    // Lines by date: the order a finance user reads a cash forecast in.
    return QStringLiteral(
        "SELECT a.id_alcada_compra_diaria, a.codigo_empresa,\n"
        "       TO_CHAR(a.data, 'DD/MM/YYYY') || '       ' || UPPER(TO_CHAR(a.data, 'DY')) data_alcada,\n"
        "       NVL(a.caixa_previsto, 0) caixa_previsto, NVL(a.valor_comprado, 0) valor_comprado,\n"
        "       NVL(a.valor_faturado, 0) valor_faturado, NVL(a.caixa_disponivel, 0) caixa_disponivel,\n"
        "       NVL(a.valor_comprado, 0) + NVL(a.valor_faturado, 0) total_pagar\n"
        BUDGET_OF_PERIOD
        " ORDER BY a.data");
}

// An aggregate without GROUP BY returns exactly one row, even when no budget row matches, so this
// result cannot tell whether the period has data; the window tests the line query for that. SUM
// skips nulls, so amounts of 100, null and 50 give 150, but over no rows or nothing but nulls it
// yields null. That is why NVL stands outside the sums, and why both parts of total_pagar get
// their own.
QString totalGeralSql()
{
    // The aliases repeat those of the line queries, since buildSummary binds its totals by the
    // same field names as the day columns.
    return QStringLiteral(
        "SELECT NVL(SUM(a.caixa_previsto), 0) caixa_previsto, NVL(SUM(a.valor_comprado), 0) valor_comprado,\n"
        "       NVL(SUM(a.valor_faturado), 0) valor_faturado, NVL(SUM(a.caixa_disponivel), 0) caixa_disponivel,\n"
        "       NVL(SUM(a.valor_comprado), 0) + NVL(SUM(a.valor_faturado), 0) total_pagar\n"
        BUDGET_OF_PERIOD);
}

// The quiet and order branches are joined by UNION, the title branch by UNION ALL. So two titles
// of one order with equal open amounts of 500 stay two rows, and the outer SUM makes 1,000 of
// them. DISTINCT in s keeps a title from counting again when several payment rows of an order
// refer to it. An instalment whose own value is null or 0 takes a percentage of the order total.
// With 25 percent billed, 1,000 leaves 1,000 * 75 / 100 = 750. Orders whose remaining amount is 0
// drop out through parcela_comprado > 0.
QString analiticoSql()
{
    // Three kinds of line: quiet days; instalments of orders bought and not yet billed (less the
    // billed share F of the order); open titles of closed settlements. Then one line per day,
    // order, due date, producer and slaughter date.
    return QStringLiteral(
        "SELECT x.id_alcada_compra_diaria, x.codigo_empresa,\n"
        "       TO_CHAR(x.data, 'DD/MM/YYYY') || '       ' || UPPER(TO_CHAR(x.data, 'DY')) data_alcada,\n"
        "       x.caixa_previsto, x.valor_comprado, x.valor_faturado, x.caixa_disponivel, x.total_pagar,\n"
        "       CASE WHEN x.total_pagar > 0 THEN 'OC ' || x.id_ordem_compra_gado END ordem_compra_gado,\n"
        "       x.data_parcela,\n"
        "       SUM(NVL(x.parcela_comprado, 0)) parcela_comprado,\n"
        "       SUM(NVL(x.parcela_faturado, 0)) parcela_faturado,\n"
        "       CASE WHEN x.total_pagar > 0 THEN 'Abate: ' || TO_CHAR(x.data_abate, 'DD/MM/YYYY') END abate,\n"
        "       CASE WHEN x.total_pagar > 0 THEN x.pecuarista END pecuarista\n"
        "  FROM (SELECT a.id_alcada_compra_diaria, a.codigo_empresa, a.data,\n"
        "               NVL(a.caixa_previsto, 0) caixa_previsto, NVL(a.valor_comprado, 0) valor_comprado,\n"
        "               NVL(a.valor_faturado, 0) valor_faturado, NVL(a.caixa_disponivel, 0) caixa_disponivel,\n"
        "               0 total_pagar, NULL id_ordem_compra_gado, a.data data_parcela,\n"
        "               0 parcela_comprado, 0 parcela_faturado, NULL data_abate, NULL pecuarista\n"
        "          FROM kelmo_pec.alcada_compra_diaria a\n"
        "         WHERE a.codigo_empresa = :codigo_empresa\n"
        "           AND a.data BETWEEN :data_inicial AND :data_final\n"
        "           AND NVL(a.valor_comprado, 0) + NVL(a.valor_faturado, 0) = 0\n"
        "        UNION\n"
        "        SELECT c.id_alcada_compra_diaria, c.codigo_empresa, c.data, c.caixa_previsto, c.valor_comprado,\n"
        "               c.valor_faturado, c.caixa_disponivel, c.total_pagar, c.id_ordem_compra_gado, c.data_parcela,\n"
        "               c.parcela_comprado, 0 parcela_faturado, c.data_abate, c.pecuarista\n"
        "          FROM (SELECT a.id_alcada_compra_diaria, a.codigo_empresa, a.data,\n"
        "                       NVL(a.caixa_previsto, 0) caixa_previsto, NVL(a.valor_comprado, 0) valor_comprado,\n"
        "                       NVL(a.valor_faturado, 0) valor_faturado, NVL(a.caixa_disponivel, 0) caixa_disponivel,\n"
        "                       NVL(a.valor_comprado, 0) + NVL(a.valor_faturado, 0) total_pagar,\n"
        "                       o.id_ordem_compra_gado, p.data data_parcela, o.data_abate,\n"
        "                       'Pecuarista: ' || e.id_entidade || ' - ' || e.nome pecuarista,\n"
        "                       CASE WHEN kelmo_pec.pkg_alcada_compra_diaria.qtde_lote_nao_faturados_oc(o.id_ordem_compra_gado) = 0 THEN 0\n"
        "                            ELSE SUM(CASE WHEN f.percentual > 100 THEN 0\n"
        "                                          WHEN f.percentual > 0 AND f.percentual < 100\n"
        "                                               THEN v.valor * (100 - f.percentual) / 100\n"
        "                                          ELSE v.valor END) END parcela_comprado\n"
        "                  FROM kelmo_pec.alcada_compra_diaria a\n"
        "                  JOIN kelmo_pec.forma_pagamento_ordem_compra p ON p.data = a.data\n"
        "                  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = p.id_ordem_compra_gado\n"
        "                  JOIN kelmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
        "                  JOIN (SELECT pv.id_forma_pagamen_ordem_compra,\n"
        "                               CASE WHEN NVL(pv.valor_parcela, 0) = 0 THEN ov.valor_total * pv.porcentagem / 100\n"
        "                                    ELSE pv.valor_parcela END valor\n"
        "                          FROM kelmo_pec.forma_pagamento_ordem_compra pv\n"
        "                          JOIN kelmo_pec.ordem_compra_gado ov ON ov.id_ordem_compra_gado = pv.id_ordem_compra_gado) v\n"
        "                    ON v.id_forma_pagamen_ordem_compra = p.id_forma_pagamen_ordem_compra\n"
        "                  LEFT JOIN (SELECT l.id_ordem_compra_gado,\n"
        "                                    SUM(100 * (SELECT NVL(SUM(ir.quantidade), 0)\n"
        "                                                 FROM kelmo_pec.item_recebimento_gado ir\n"
        "                                                 JOIN kelmo_pec.recebimento_gado r ON r.id_recebimento_gado = ir.id_recebimento_gado\n"
        "                                                WHERE r.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        "                                                  AND r.id_propriedade_rural = ol.id_propriedade_rural\n"
        "                                                  AND EXISTS (SELECT 1 FROM kelmo_pec.lote_abate_curral lc\n"
        "                                                               WHERE lc.id_item_recebimento_gado = ir.id_item_recebimento_gado\n"
        "                                                                 AND lc.id_lote_abate = l.id_lote_abate))\n"
        "                                        / (SELECT SUM(io.quantidade) FROM kelmo_pec.item_ordem_compra_gado io\n"
        "                                            WHERE io.id_ordem_compra_gado = l.id_ordem_compra_gado)) percentual\n"
        "                               FROM kelmo_pec.lote_abate l\n"
        "                               JOIN kelmo_pec.ordem_compra_gado ol ON ol.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        "                              WHERE l.data_liberacao_fat IS NOT NULL\n"
        "                                AND EXISTS (SELECT 1 FROM kelmo_pec.carcaca_pesagem cp WHERE cp.id_lote_abate = l.id_lote_abate)\n"
        "                                AND EXISTS (SELECT 1 FROM kelmo_pec.acerto_lote al\n"
        "                                              JOIN kelmo_pec.acerto ac ON ac.id_acerto = al.id_acerto\n"
        "                                             WHERE al.id_lote_abate = l.id_lote_abate AND ac.encerrado = 1)\n"
        "                                AND EXISTS (SELECT 1 FROM kelmo_pec.recebimento_gado rg\n"
        "                                             WHERE rg.id_ordem_compra_gado = l.id_ordem_compra_gado)\n"
        "                              GROUP BY l.id_ordem_compra_gado) f\n"
        "                    ON f.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
        "                 WHERE a.codigo_empresa = :codigo_empresa\n"
        "                   AND a.data BETWEEN :data_inicial AND :data_final\n"
        "                   AND o.codigo_empresa = :codigo_empresa\n"
        "                   AND o.situacao NOT IN ('PE', 'CA')\n"
        "                 GROUP BY a.id_alcada_compra_diaria, a.codigo_empresa, a.data, a.caixa_previsto, a.valor_comprado,\n"
        "                          a.valor_faturado, a.caixa_disponivel, o.id_ordem_compra_gado, p.data, o.data_abate,\n"
        "                          e.id_entidade, e.nome) c\n"
        "         WHERE c.parcela_comprado > 0\n"
        "        UNION ALL\n"
        "        SELECT a.id_alcada_compra_diaria, a.codigo_empresa, a.data,\n"
        "               NVL(a.caixa_previsto, 0), NVL(a.valor_comprado, 0), NVL(a.valor_faturado, 0), NVL(a.caixa_disponivel, 0),\n"
        "               NVL(a.valor_comprado, 0) + NVL(a.valor_faturado, 0),\n"
        "               o.id_ordem_compra_gado, t.data_vencimento, 0,\n"
        "               kelmo_fin.pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar),\n"
        "               o.data_abate, 'Pecuarista: ' || e.id_entidade || ' - ' || e.nome\n"
        "          FROM kelmo_pec.alcada_compra_diaria a\n"
        "          JOIN kelmo_fin.titulo_pagar t ON t.data_vencimento = a.data\n"
        "          JOIN (SELECT DISTINCT fp.sequencial_titulo_pagar, ac.id_ordem_compra_gado\n"
        "                  FROM kelmo_pec.acerto_forma_pagamento fp\n"
        "                  JOIN kelmo_pec.acerto ac ON ac.id_acerto = fp.id_acerto\n"
        "                 WHERE fp.situacao_pagamento = 'C' AND ac.encerrado = 1) s\n"
        "            ON s.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        "          JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = s.id_ordem_compra_gado\n"
        "          JOIN kelmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
        "         WHERE a.codigo_empresa = :codigo_empresa\n"
        "           AND a.data BETWEEN :data_inicial AND :data_final\n"
        "           AND o.codigo_empresa = :codigo_empresa\n"
        "           AND kelmo_fin.pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar) > 0) x\n"
        " GROUP BY x.id_alcada_compra_diaria, x.codigo_empresa, x.data, x.caixa_previsto, x.valor_comprado, x.valor_faturado,\n"
        "          x.caixa_disponivel, x.total_pagar, x.id_ordem_compra_gado, x.data_parcela, x.pecuarista, x.data_abate\n"
        " ORDER BY x.data_parcela, x.id_ordem_compra_gado\n");
}

#undef BUDGET_OF_PERIOD

// Runs a statement again with new values. The caller has to pass valid dates in order: with from
// later than to, BETWEEN matches nothing and the result is merely empty. Passing the same day
// twice selects that one day.
void openForPeriod(db::Query &query, const QVariant &company, const QDate &from, const QDate &to)
{
    // An open result belongs to the previous company and period; closing it first lets open() run
    // with the new values.
    query.close();
    // Bound by name, once, although the analytic statement uses the placeholder several times.
    query.paramByName(QStringLiteral("codigo_empresa")).setValue(company);
    query.paramByName(QStringLiteral("data_inicial")).setValue(from);
    query.paramByName(QStringLiteral("data_final")).setValue(to);
    // The report's row sources were built on these same query objects, so the new rows reach the
    // layouts without further wiring.
    query.open();
}

} // namespace balance_report
