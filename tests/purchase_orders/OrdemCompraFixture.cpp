#include "OrdemCompraFixture.h"

namespace orders_test {

namespace {

struct Order { qint64 id; int offset; const char *situacao; const char *tipo; int futuro; };
const Order orders[] = {
    {9900001, -14, "PE", "C", 0},
    {9900002, -15, "PE", "C", 0},                           // a day before the period
    {9900003, 14, "FE", "C", 0},
    {9900004, 15, "FE", "C", 0},                            // a day after it
    {9900005, 0, "AP", "C", 0},
    {9900006, 0, "RE", "C", 0},                             // second order of the day
    {9900007, 3, "AC", "X", 0},                             // not a purchase order
    {9900008, 2, "ZZ", "C", 0},                             // a situation the calendar never lists
    {9900009, 1, "CA", "C", 1},
    {pendente, 5, "PE", "C", 0},
};

} // namespace

void install(testdb::Session &s)
{
    s.exec(QStringLiteral("INSERT INTO kelmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) "
                          "VALUES (%1, 1, 'ZZ Linha de Teste', 1, 'M')").arg(linha));
    for (const Order &o : orders) {
        s.exec(QStringLiteral(
                   "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, tipo_registro, "
                   "situacao, data_compra, data_emissao, data_embarque, data_abate, id_entidade_acessor, id_entidade_proprietario, "
                   "id_propriedade_rural, usuario, pesar_balanca, peso_morto, funrural_livre, cabeca, codigo_indice, tipo_frete, "
                   "tipo_abate, rastreado, negociacao_mercado_futuro, situacao_negociacao_m_futuro) "
                   "VALUES (%1, 1, %2, '%3', '%4', CURDATE(), CURDATE(), CURDATE(), ADDDATE(CURDATE(), %5), 3101, 3001, 4001, "
                   "'COMPRAS', 1, 1, 0, 30, 1, 'C', 'P', 0, %6, %7)")
                   .arg(o.id).arg(linha).arg(QLatin1String(o.tipo), QLatin1String(o.situacao)).arg(o.offset).arg(o.futuro)
                   .arg(o.futuro ? QStringLiteral("'A'") : QStringLiteral("NULL")));
    }
    s.exec(QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, status) "
                          "VALUES (9900010, %1, 'Liberado')").arg(pendente));
}

void remove(testdb::Session &s)
{
    const char *tables[][2] = {
        {"kelmo_pec.ordem_compra_monitoramento", "id_ordem_compra_gado"},
        {"kelmo_pec.acerto_lote", "id_acerto_lote"},
        {"kelmo_pec.acerto", "id_ordem_compra_gado"},
        {"kelmo_pec.lote_abate", "id_ordem_compra_gado"},
        {"kelmo_pec.recebimento_gado", "id_ordem_compra_gado"},
        {"kelmo_pec.modifica_oc", "id_ordem_compra_gado"},
        {"kelmo_pec.modifica_oc_item", "id_ordem_compra_gado"},
        {"kelmo_pec.modifica_oc_prazo", "id_ordem_compra_gado"},
        {"kelmo_pec.ordem_compra_gado", "id_ordem_compra_gado"},
    };
    for (const auto &t : tables)
        s.exec(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN 9900000 AND 9999999").arg(QLatin1String(t[0]), QLatin1String(t[1])));
    // orders saved through the window take the sequence's numbers on the fixture's line
    s.exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_linha_producao = %1").arg(linha));
    s.exec(QStringLiteral("DELETE FROM kelmo_pcp.linha_producao WHERE id_linha_producao = %1").arg(linha));
}

} // namespace orders_test
