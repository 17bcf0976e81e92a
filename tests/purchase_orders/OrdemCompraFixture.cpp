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

// The fixture's orders, those the window's saves numbered from the sequence on the fixture's line
// included (%1 is the line), and their lots and receipts (%1 is the orders' query).
const char *const ordensDaLinha = "SELECT id_ordem_compra_gado FROM kelmo_pec.ordem_compra_gado "
                                  "WHERE id_ordem_compra_gado BETWEEN 9900000 AND 9999999 OR id_linha_producao = %1";
const char *const lotesDasOrdens = "SELECT id_lote_abate FROM kelmo_pec.lote_abate "
                                   "WHERE id_lote_abate BETWEEN 9900000 AND 9999999 OR id_ordem_compra_gado IN (%1)";
const char *const recebimentosDasOrdens = "SELECT id_recebimento_gado FROM kelmo_pec.recebimento_gado "
                                          "WHERE id_recebimento_gado BETWEEN 9900000 AND 9999999 OR id_ordem_compra_gado IN (%1)";

// Rows the tests and the windows hang on the orders, children before parents. A row is the
// fixture's when its key or its parent's key lies in 9900000..9999999 (the parent may be gone
// already) or its parent is one of the fixture's.
enum class Parent { Order, Lot, Receipt };
struct Rows { const char *table; const char *key; const char *parentKey; Parent parent; };
const Rows children[] = {
    {"kelmo_pec.ordem_compra_monitoramento", "id_ordem_compra_monitoramento", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.historico_aprovacao_compra", "id_historico_aprovacao_compra", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.transporte_animal", "id_transporte_animal", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.nota_fiscal_produtor", "id_nota_fiscal_produtor", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.forma_pagamento_ordem_compra", "id_forma_pagamen_ordem_compra", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.adiantamento_compra_gado", "id_adiantamento_compra_gado", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.acerto_conta_bancaria", "id_acerto_conta_bancaria", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.item_ordem_compra_gado", "id_item_ordem_compra_gado", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.acerto_lote", "id_acerto_lote", "id_lote_abate", Parent::Lot},
    {"kelmo_pec.acerto", "id_acerto", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.lote_abate_preco", "id_lote_abate_preco", "id_lote_abate", Parent::Lot},
    {"kelmo_pec.lote_abate_curral", "id_lote_abate_curral", "id_lote_abate", Parent::Lot},
    {"kelmo_pec.carcaca_pesagem", "id_carcaca_pesagem", "id_lote_abate", Parent::Lot},
    {"kelmo_pec.registro_abate", "id_registro_abate", "id_lote_abate", Parent::Lot},
    {"kelmo_pec.lote_abate", "id_lote_abate", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.item_recebimento_gado", "id_item_recebimento_gado", "id_recebimento_gado", Parent::Receipt},
    {"kelmo_pec.recebimento_gado", "id_recebimento_gado", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.modifica_oc", "id_ordem_compra_gado", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.modifica_oc_item", "id_ordem_compra_gado", "id_ordem_compra_gado", Parent::Order},
    {"kelmo_pec.modifica_oc_prazo", "id_ordem_compra_gado", "id_ordem_compra_gado", Parent::Order},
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

void removeOrderRows(testdb::Session &s)
{
    const QString ordens = QString::fromLatin1(ordensDaLinha).arg(linha);
    const QString pais[] = {ordens, QString::fromLatin1(lotesDasOrdens).arg(ordens),
                            QString::fromLatin1(recebimentosDasOrdens).arg(ordens)};
    for (const Rows &r : children)
        s.exec(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN 9900000 AND 9999999 OR %3 BETWEEN 9900000 AND 9999999 OR %3 IN (%4)")
                   .arg(QLatin1String(r.table), QLatin1String(r.key), QLatin1String(r.parentKey), pais[int(r.parent)]));
    s.exec(QStringLiteral("DELETE FROM kelmo_pec.escala_ordem_compra WHERE id_linha_producao = %1").arg(linha));
    // the properties of the order the detail window's monitoring page lists (IN-list key 25)
    s.exec(QStringLiteral("DELETE FROM kelmo.clausula_in WHERE chave = 25"));
}

void remove(testdb::Session &s)
{
    removeOrderRows(s);
    // orders saved through the window take the sequence's numbers on the fixture's line
    s.exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9900000 AND 9999999 "
                          "OR id_linha_producao = %1").arg(linha));
    s.exec(QStringLiteral("DELETE FROM kelmo_pcp.linha_producao WHERE id_linha_producao = %1").arg(linha));
}

} // namespace orders_test
