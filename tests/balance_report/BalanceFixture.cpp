#include "BalanceFixture.h"

#include "support/TestDb.h"

#include <QStringList>

namespace balance_test {

namespace {

// Budget days (caixa previsto, comprado, faturado, disponível) and what each one tests:
//   02 two instalments of a bought order, one by percentage, one by value: one line of 10000
//   03 nothing bought nor billed (as Null): a quiet line
//   04 bought only by a pending and a cancelled order: no line
//   05 an order with every lot billed (no bought line) and its open title of 3000
//   06 an order billed exactly 100 % with a lot still waiting: its whole instalment of 9000
//   09 an order 25 % billed: 4500 of 6000; its paid title, a title of an open settlement and a
//      title whose payment form is not confirmed give nothing
//   10 an order billed over 100 %: nothing left to pay, no line
const char *const fixture[] = {
    "INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social) VALUES (91, 'FRIGORIFICO TESTE SALDO'), "
    "(92, 'OUTRA EMPRESA'), (9, 'EMPRESA NOVE')",
    "INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('COMPRAS', 91), ('COMPRAS', 9)",
    "INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES "
    "(9100001, 9100001, 'PRODUTOR UM'), (9100002, 9100002, 'PRODUTOR DOIS')",
    "INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, "
    "valor_comprado, valor_faturado, caixa_disponivel) VALUES "
    "(9100102, 91, DATE '2026-03-02', 100000, 10000, 0, 90000), "
    "(9100103, 91, DATE '2026-03-03', 100000, NULL, NULL, 100000), "
    "(9100104, 91, DATE '2026-03-04', 100000, 7000, 0, 93000), "
    "(9100105, 91, DATE '2026-03-05', 100000, 8000, 3000, 89000), "
    "(9100106, 91, DATE '2026-03-06', 100000, 9000, 0, 91000), "
    "(9100109, 91, DATE '2026-03-09', 100000, 6000, 500, 93500), "
    "(9100110, 91, DATE '2026-03-10', 100000, 5000, 0, 95000), "
    "(9100111, 91, DATE '2026-03-11', 100000, 1, 0, 99999), "
    "(9100202, 92, DATE '2026-03-02', 50000, 2000, 0, 48000)",
    // orders: A bought, B pending, C cancelled, D all lots billed, E 100 %, G 25 %, H 120 %, X other company
    "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_abate, "
    "id_entidade_proprietario, id_propriedade_rural, valor_total) VALUES "
    "(9100001, 91, 'AP', DATE '2026-02-27', 9100001, 9100001, 20000), "
    "(9100002, 91, 'PE', DATE '2026-02-27', 9100002, 9100002, 4000), "
    "(9100003, 91, 'CA', DATE '2026-02-27', 9100002, 9100002, 3000), "
    "(9100004, 91, 'FE', DATE '2026-02-20', 9100002, 9100004, 8000), "
    "(9100005, 91, 'AP', DATE '2026-02-21', 9100001, 9100005, 9000), "
    "(9100007, 91, 'AP', DATE '2026-02-22', 9100002, 9100007, 6000), "
    "(9100008, 91, 'AP', DATE '2026-02-23', 9100001, 9100008, 5000), "
    "(9100009, 92, 'AP', DATE '2026-02-27', 9100001, 9100009, 2000)",
    "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade) VALUES "
    "(9100004, 9100004, 10), (9100005, 9100005, 20), (9100007, 9100007, 30), (9100017, 9100007, 10), "
    "(9100008, 9100008, 10)",
    "INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, data, "
    "porcentagem, valor_parcela) VALUES "
    "(9100011, 9100001, DATE '2026-03-02', 30, NULL), (9100012, 9100001, DATE '2026-03-02', 70, 4000), "
    "(9100021, 9100002, DATE '2026-03-04', 100, 4000), (9100031, 9100003, DATE '2026-03-04', 100, 3000), "
    "(9100041, 9100004, DATE '2026-03-05', 100, 8000), (9100051, 9100005, DATE '2026-03-06', 100, 0), "
    "(9100071, 9100007, DATE '2026-03-09', 100, 6000), (9100081, 9100008, DATE '2026-03-10', 100, 5000), "
    "(9100091, 9100009, DATE '2026-03-02', 100, 2000)",
    // lots: D1 billed; E1 billed with every head, E2 waiting; G1 billed with 10 of 40 heads of the
    // order's property (and 5 from another property), G2 waiting, G3 released but never weighed;
    // H1 billed with 12 of 10 heads, H2 waiting
    "INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) VALUES "
    "(9100041, 9100004, DATE '2026-02-21'), (9100051, 9100005, DATE '2026-02-22'), (9100052, 9100005, NULL), "
    "(9100071, 9100007, DATE '2026-02-23'), (9100072, 9100007, NULL), (9100073, 9100007, DATE '2026-02-23'), "
    "(9100081, 9100008, DATE '2026-02-24'), (9100082, 9100008, NULL)",
    "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES "
    "(9100041, 9100041), (9100051, 9100051), (9100052, 9100051), (9100071, 9100071), (9100081, 9100081)",
    "INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) VALUES "
    "(9100041, 9100004, 9100004), (9100051, 9100005, 9100005), (9100071, 9100007, 9100007), "
    "(9100072, 9100007, 9100099), (9100081, 9100008, 9100008)",
    "INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) VALUES "
    "(9100041, 9100041, 10), (9100051, 9100051, 20), (9100071, 9100071, 10), (9100073, 9100071, 10), "
    "(9100072, 9100072, 5), (9100081, 9100081, 12)",
    "INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado) VALUES "
    "(9100041, 9100041, 9100041), (9100051, 9100051, 9100051), (9100071, 9100071, 9100071), "
    "(9100073, 9100073, 9100073), (9100072, 9100071, 9100072), (9100081, 9100081, 9100081)",
    "INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES "
    "(9100004, 9100004, 1, 0), (9100005, 9100005, 1, 0), (9100007, 9100007, 1, 0), (9100077, 9100007, 0, 0), "
    "(9100008, 9100008, 1, 0)",
    "INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES "
    "(9100041, 9100004, 9100041), (9100051, 9100005, 9100051), (9100071, 9100007, 9100071), "
    "(9100073, 9100007, 9100073), (9100081, 9100008, 9100081)",
    // titles: T1 of D open 3000; T2 of G paid; T3 of G's open settlement; T4 of G not confirmed
    "INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, data_vencimento, valor) "
    "VALUES (9100001, 91, 'T1', DATE '2026-03-05', 5000), (9100002, 91, 'T2', DATE '2026-03-09', 700), "
    "(9100003, 91, 'T3', DATE '2026-03-09', 500), (9100004, 91, 'T4', DATE '2026-03-09', 400)",
    "INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto) VALUES "
    "(9100001, 9100001, DATE '2026-03-01', 2000), (9100002, 9100002, DATE '2026-03-01', 700)",
    "INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento, "
    "sequencial_titulo_pagar, data, valor) VALUES "
    "(9100001, 9100004, 'C', 9100001, DATE '2026-03-05', 5000), (9100002, 9100007, 'C', 9100002, DATE '2026-03-09', 700), "
    "(9100003, 9100077, 'C', 9100003, DATE '2026-03-09', 500), (9100004, 9100007, 'P', 9100004, DATE '2026-03-09', 400)",
};

struct Owned { const char *table; const char *key; };
const Owned owned[] = {
    {"kelmo_pec.acerto_forma_pagamento", "id_acerto_forma_pagamento"},
    {"kelmo_fin.pagamento_titulo", "id_pagamento_titulo"},
    {"kelmo_fin.titulo_pagar", "sequencial_titulo_pagar"},
    {"kelmo_pec.acerto_lote", "id_acerto_lote"},
    {"kelmo_pec.acerto", "id_acerto"},
    {"kelmo_pec.lote_abate_curral", "id_lote_abate_curral"},
    {"kelmo_pec.item_recebimento_gado", "id_item_recebimento_gado"},
    {"kelmo_pec.recebimento_gado", "id_recebimento_gado"},
    {"kelmo_pec.carcaca_pesagem", "id_carcaca_pesagem"},
    {"kelmo_pec.lote_abate", "id_lote_abate"},
    {"kelmo_pec.forma_pagamento_ordem_compra", "id_forma_pagamen_ordem_compra"},
    {"kelmo_pec.item_ordem_compra_gado", "id_item_ordem_compra_gado"},
    {"kelmo_pec.ordem_compra_gado", "id_ordem_compra_gado"},
    {"kelmo_pec.alcada_compra_diaria", "id_alcada_compra_diaria"},
    {"kelmo_ven.entidade", "id_entidade"},
};

} // namespace

void install(testdb::Session &session)
{
    remove(session);                                        // a run that died half-way left rows
    for (const char *statement : fixture)
        session.exec(QString::fromUtf8(statement));
}

void removeRange(testdb::Session &session, int first, int last)
{
    for (const Owned &o : owned)
        session.exec(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN %3 AND %4")
                         .arg(QLatin1String(o.table), QLatin1String(o.key)).arg(first).arg(last));
}

void remove(testdb::Session &session)
{
    removeRange(session, 9100000, 9199999);
    session.exec(QStringLiteral("DELETE FROM kelmo.usuario_empresa WHERE usuario = 'COMPRAS' AND codigo_empresa IN (9, 91)"));
    session.exec(QStringLiteral("DELETE FROM kelmo_fis.empresa WHERE codigo_empresa IN (9, 91, 92)"));
}

Plant::Plant(testdb::Session &session)
    : m_session(session), m_dayLanguage(session.value(QStringLiteral("SELECT @@lc_time_names FROM DUAL")).toString())
{
    session.exec(QStringLiteral("SET lc_time_names = 'en_US'"));
    install(session);
}

Plant::~Plant()
{
    remove(m_session);
    m_session.exec(QStringLiteral("SET lc_time_names = %1").arg(db::quoteLiteral(m_dayLanguage)));
}

} // namespace balance_test
