#pragma once
// A host session on the stand-in, the webhook API pointed at a loopback HTTPS server that the
// test answers, and fixture orders. Everything written is removed again in TearDown, and the
// API and resource rows of the demo data get their values back.

#include "../platform/http/FakeServer.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include "platform/db/Query.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Guard.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace webhooktest {

struct LogRow
{
    QString identificador;
    QString chave;
    QString situacao;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    int resolve = -1;
    qint64 resolvidoPor = 0;
};

constexpr qint64 kApi = 1;                 // the demo's webhook API and resource
constexpr qint64 kRecurso = 1;
constexpr qint64 kOrdem = 990001;          // with items, payment forms and monitoring
constexpr qint64 kOrdemSimples = 990002;   // none of them
constexpr qint64 kOrdemOutra = 990003;     // written by tests inside a transaction

class WebhookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        m_handled.clear();
        ui::setExceptionHandler([this](const std::exception &e) { m_handled << QString::fromUtf8(e.what()); });
        m_savedDefaults = http::Client::defaults();
        http::Client::defaults().caCertificates = {testhttp::TestPki::instance().authority};
        http::Client::defaults().deadlineMs = 5000;

        session = std::make_unique<testdb::Session>();
        session->database().setParams({
            QStringLiteral("SERVER NAME=") + qEnvironmentVariable("BRELVEX_ODBC_BASE"),
            QStringLiteral("USER NAME=") + qEnvironmentVariable("BRELVEX_DB_USER"),
            QStringLiteral("PASSWORD=") + qEnvironmentVariable("BRELVEX_DB_PASSWORD"),
            QStringLiteral("DEFAULT COMPANY=1"),
        });
        server.useTls(testhttp::TestPki::instance().server, testhttp::TestPki::instance().serverKey);
        server.setHandler([this](const testhttp::Recorded &) { return answer; });
        server.start();

        saveApiRows();
        // one trailing slash on the base address, removed before the service path is added
        pointApiAt(server.baseUrl().toString() + QStringLiteral("/api/"));
        insertOrders();
    }

    void TearDown() override
    {
        if (!session)
            return;
        session->rollbackOpen();
        clearLog();
        deleteOrders();
        restoreApiRows();
        session.reset();
        http::Client::defaults() = m_savedDefaults;
        ui::setExceptionHandler({});
    }

    void exec(const QString &sql) { session->exec(sql); }
    QVariant value(const QString &sql) { return session->value(sql); }

    void pointApiAt(const QString &url)
    {
        db::Query q;
        q.setSql(QStringLiteral("UPDATE kelmo_mat.integracao_api SET url = :url, usuario = ' integra ', senha = ' s3;cr}t '"
                                " WHERE id_integracao_api = :id"));
        q.paramByName(QStringLiteral("url")).setValue(url);
        q.paramByName(QStringLiteral("id")).setValue(kApi);
        q.execSQL();
    }

    QList<LogRow> logRows()
    {
        db::Query q;
        q.setSql(QStringLiteral("SELECT identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno,"
                                "       resolve_integracao, id_resolve_integracao"
                                "  FROM kelmo_mat.integracao_log WHERE id_integracao_recurso = :r AND id_integracao_log > :desde"
                                " ORDER BY id_integracao_log"));
        q.paramByName(QStringLiteral("r")).setValue(kRecurso);
        q.paramByName(QStringLiteral("desde")).setValue(m_firstLogId);
        q.open();
        QList<LogRow> rows;
        for (q.first(); !q.eof(); q.next()) {
            rows.append({q.field(0)->asString(), q.field(1)->asString(), q.field(2)->asString(), q.field(3)->asString(),
                         q.field(4)->asString(), q.field(5)->asString(), int(q.field(6)->asInteger()), q.field(7)->asInteger()});
        }
        return rows;
    }

    QString resumo() { return value(QStringLiteral("SELECT ultima_mensagem FROM kelmo_mat.integracao_recurso WHERE id_integracao_recurso = 1")).toString(); }

    // Removes the log rows the test wrote (and, with them, the resource's summary of them).
    void clearLog();

    std::unique_ptr<testdb::Session> session;
    testhttp::FakeServer server;
    testhttp::Answer answer;
    QStringList m_handled;                 // what went to the library's error handler

private:
    void saveApiRows();
    void restoreApiRows();
    void insertOrders();
    void deleteOrders();

    http::Client::Defaults m_savedDefaults;
    QVariantList m_savedApi;
    QVariantList m_savedRecurso;
    qint64 m_firstLogId = 0;
    bool m_insertedParametros = false;
};

} // namespace webhooktest
