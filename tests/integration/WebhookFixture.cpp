/*
 * Prepares and undoes the database state that the webhook tests run on. Setup first remembers the
 * API and resource rows and the highest log id, then inserts the fixture orders; teardown deletes
 * the test's log rows and the orders and writes the remembered values back. The members filled
 * while saving are what the restoring half works from, so saveApiRows has to run before anything
 * changes those rows or adds to the log. clearLog can also be called in the middle of a test, to
 * start a new case from an empty log and request list.
 */
#include "WebhookFixture.h"

namespace webhooktest {

namespace {

// Run in this order, so that a row exists before another one names it. Order 990001 has two items,
// two payment forms and two monitoring rows; 990002 has none of them. Several values exercise a
// rule of the document: rastreado is NULL, the first item's total needs rounding, and two
// monitorings compete for one field. Each entry is several literals joined by the compiler, so a
// comma lost between entries would merge two statements into one.
const char *const kFixture[] = {
    "INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) VALUES (990001, 990001, 'Pecuarista de Teste', '12345678909')",
    "INSERT INTO kelmo_pec.destino_abate (id_destino_abate) VALUES (990001)",
    "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, codigo_material_recebimento) VALUES (990001, 5001)",
    "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, codigo_material_recebimento) VALUES (990002, 5002)",
    "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario,"
    "  id_propriedade_rural, id_destino_abate, data_emissao, data_embarque, data_abate, tipo_abate, rastreado,"
    "  peso_morto, pesar_balanca, funrural_livre)"
    " VALUES (990001, 1, 990001, 77, 990001, TIMESTAMP '2026-03-02 08:30:00', TIMESTAMP '2026-03-05 00:00:00',"
    "  TIMESTAMP '2026-03-06 00:00:00', 'P', NULL, 1, 0, 1)",
    "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,"
    "  id_raca, quantidade, peso_medio, valor_arroba) VALUES (990001, 990001, 990001, 3, 7, 12.5, 3.333)",
    "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,"
    "  id_raca, quantidade, peso_medio, valor_arroba) VALUES (990002, 990001, 990002, 4, 10, 18, 310.5)",
    "INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
    "  codigo_forma_pagamento, sequencial_especie_titulo, data, porcentagem)"
    " VALUES (990001, 990001, 1, 2, TIMESTAMP '2026-03-20 00:00:00', 60)",
    "INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
    "  codigo_forma_pagamento, sequencial_especie_titulo, data, porcentagem)"
    " VALUES (990002, 990001, 1, 2, TIMESTAMP '2026-04-20 00:00:00', 40)",
    "INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, id_monitoramento)"
    " VALUES (990001, 990001, 4411)",
    "INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, id_monitoramento)"
    " VALUES (990002, 990001, 4412)",
    "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_emissao, data_abate)"
    " VALUES (990002, 1, TIMESTAMP '2026-03-02 00:00:00', TIMESTAMP '2026-03-06 00:00:00')",
};

// The reverse of the insert order, so dependent rows go before the rows they name. The ranges
// reach 990009 to leave room for further ids that tests use, such as 990003.
const char *const kCleanup[] = {
    "DELETE FROM kelmo_pec.ordem_compra_monitoramento WHERE id_ordem_compra_gado BETWEEN 990001 AND 990009",
    "DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado BETWEEN 990001 AND 990009",
    "DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 990001 AND 990009",
    "DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 990001 AND 990009",
    "DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 990001 AND 990009",
    "DELETE FROM kelmo_pec.destino_abate WHERE id_destino_abate BETWEEN 990001 AND 990009",
    "DELETE FROM kelmo_ven.entidade WHERE id_entidade BETWEEN 990001 AND 990009",
};

} // namespace

// Values are kept by position in the order of the SELECT, and restoreApiRows binds them by the
// same positions. A column added or moved here has to change there too.
void WebhookTest::saveApiRows()
{
    db::Query api;
    api.setSql(QStringLiteral("SELECT nome, url, usuario, senha FROM kelmo_mat.integracao_api WHERE id_integracao_api = 1"));
    api.open();
    ASSERT_FALSE(api.isEmpty()) << "the demo's webhook API row is missing";
    for (int i = 0; i < api.fieldCount(); ++i)
        m_savedApi << api.field(i)->value();
    db::Query recurso;
    recurso.setSql(QStringLiteral("SELECT nome_recurso, stored_procedure, ponteiro_integracao, ultima_mensagem"
                                  "  FROM kelmo_mat.integracao_recurso WHERE id_integracao_recurso = 1"));
    recurso.open();
    ASSERT_FALSE(recurso.isEmpty()) << "the demo's webhook resource row is missing";
    for (int i = 0; i < recurso.fieldCount(); ++i)
        m_savedRecurso << recurso.field(i)->value();
    // Everything the test logs gets a higher id than this, which is how its rows are told from
    // those already there. NVL turns the NULL of an empty table into 0.
    m_firstLogId = value(QStringLiteral("SELECT NVL(MAX(id_integracao_log), 0) FROM kelmo_mat.integracao_log")).toLongLong();
}

void WebhookTest::restoreApiRows()
{
    // Four values mean that the row was read. If an ASSERT ended saveApiRows early, the list is
    // shorter and the row is left as it is, not overwritten with missing values. The same goes for
    // the resource row below.
    if (m_savedApi.size() == 4) {
        db::Query q;
        q.setSql(QStringLiteral("UPDATE kelmo_mat.integracao_api SET nome = :nome, url = :url, usuario = :usuario, senha = :senha"
                                " WHERE id_integracao_api = 1"));
        // The index ties the first saved value to :nome, the second to :url and so on, in the
        // order the parameters appear in the statement.
        for (int i = 0; i < 4; ++i)
            q.param(i).setValue(m_savedApi[i]);
        q.execSQL();
    }
    if (m_savedRecurso.size() == 4) {
        db::Query q;
        q.setSql(QStringLiteral("UPDATE kelmo_mat.integracao_recurso SET nome_recurso = :n, stored_procedure = :s,"
                                " ponteiro_integracao = :p, ultima_mensagem = :u WHERE id_integracao_recurso = 1"));
        for (int i = 0; i < 4; ++i)
            q.param(i).setValue(m_savedRecurso[i]);
        q.execSQL();
    }
}

// Strictly above the remembered id, so log rows from before the test stay. The server's recorded
// requests go as well, which lets a table-driven test count from zero in each case.
void WebhookTest::clearLog()
{
    db::Query q;
    q.setSql(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_log > :desde"));
    q.paramByName(QStringLiteral("desde")).setValue(m_firstLogId);
    q.execSQL();
    server.requests.clear();
}

void WebhookTest::insertOrders()
{
    // The parameter row of company 1 may already belong to the database. It is inserted only when
    // absent, and the flag tells deleteOrders whether it is the test's to remove.
    m_insertedParametros = value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.parametros WHERE codigo_empresa = 1")).toLongLong() == 0;
    if (m_insertedParametros)
        exec(QStringLiteral("INSERT INTO kelmo_pec.parametros (codigo_empresa) VALUES (1)"));
    for (const char *sql : kFixture)
        exec(QString::fromUtf8(sql));
}

void WebhookTest::deleteOrders()
{
    for (const char *sql : kCleanup)
        exec(QString::fromUtf8(sql));
    if (m_insertedParametros)
        exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 1"));
}

} // namespace webhooktest
