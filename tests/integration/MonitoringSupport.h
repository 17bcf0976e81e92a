#pragma once
// What the tests of the monitoring client, the registry consult and the postal-code look-up
// share: a host session on the stand-in, a loopback server whose answers the test chooses by
// route, and small readers of the rows the code under test writes.

#include "../platform/http/FakeServer.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

#include "platform/db/Query.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
#include <QStringList>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>


namespace monitoringtest {

// A loopback server answering by "METHOD /path" (query left out); unknown routes get 404.
// `guard` may refuse a request before its route is looked at (e.g. a missing token).
class RouteServer
{
public:
    explicit RouteServer(bool tls)
    {
        if (tls)
            server.useTls(testhttp::TestPki::instance().server, testhttp::TestPki::instance().serverKey);
        server.setHandler([this](const testhttp::Recorded &r) { return answer(r); });
        server.start();
    }

    testhttp::Answer answer(const testhttp::Recorded &r)
    {
        ++hits;
        if (guard) {
            if (auto refused = guard(r))
                return *refused;
        }
        const QByteArray path = r.path.split('?').first();
        const auto it = routes.constFind(r.method + ' ' + path);
        if (it == routes.constEnd())
            return {404, "Not Found", {}, "{\"message\":\"rota desconhecida\"}"};
        return *it;
    }

    static testhttp::Answer json(const QByteArray &body, int status = 200)
    {
        return {status, status == 200 ? QByteArray("OK") : QByteArray("Internal Server Error"),
                {{"Content-Type", "application/json"}}, body};
    }

    QList<testhttp::Recorded> requestsTo(const QByteArray &methodAndPath) const
    {
        QList<testhttp::Recorded> out;
        for (const testhttp::Recorded &r : server.requests) {
            if (r.method + ' ' + r.path.split('?').first() == methodAndPath)
                out << r;
        }
        return out;
    }

    testhttp::FakeServer server;
    QHash<QByteArray, testhttp::Answer> routes;
    std::function<std::optional<testhttp::Answer>(const testhttp::Recorded &)> guard;
    int hits = 0;
};

// Session, Qt application, dialog responder and the HTTP defaults of the tests.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        m_savedDefaults = http::Client::defaults();
        http::Client::defaults().caCertificates = {testhttp::TestPki::instance().authority};
        http::Client::defaults().deadlineMs = 5000;
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        session = std::make_unique<testdb::Session>();
    }

    void TearDown() override
    {
        if (!session)
            return;
        session->rollbackOpen();
        cleanUp();
        session.reset();
        http::Client::defaults() = m_savedDefaults;
        ui::dialogs().reset();
    }

    virtual void cleanUp() {}

public:
    // reached from the tables of cases
    void exec(const QString &sql) { session->exec(sql); }
    QVariant value(const QString &sql) { return session->value(sql); }
    QStringList column(const QString &sql)
    {
        db::Query q;
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i)
                row << q.field(i)->asString();
            out << row.join(QStringLiteral(" | "));
        }
        return out;
    }

    // The monitoring service as the integration tables describe it: API `id` at `url` with
    // `login` (user, password, domain), its resources given as "name:path" and numbered from
    // `id`, and company `empresa`'s parameter row pointing at it. The lowest NICEPLANET_ID_API
    // is ours while the test runs, so the others are negated until removeApi() turns them back.
    // The test's API, resource and log rows lie in id..id + 98.
    void installApi(int id, int empresa, const QString &url, const QStringList &login, std::initializer_list<const char *> recursos,
                    const QString &unidade = QString())
    {
        exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET niceplanet_id_api = -niceplanet_id_api"
                            " WHERE niceplanet_id_api > 0"));
        exec(QStringLiteral("INSERT INTO kelmo_pec.parametro_ordem_compra_gado (codigo_empresa, niceplanet_id_api,"
                            " niceplanet_codigo_unidade) VALUES (%1, %2, %3)")
                 .arg(empresa).arg(id).arg(unidade.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(unidade)));
        exec(QStringLiteral("INSERT INTO kelmo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)"
                            " VALUES (%1, 'RIDID', '%2', '%3', '%4', '%5')")
                 .arg(id).arg(url, login.value(0), login.value(1), login.value(2)));
        int recurso = id;
        for (const char *r : recursos) {
            const QStringList parts = QString::fromLatin1(r).split(QLatin1Char(':'));
            exec(QStringLiteral("INSERT INTO kelmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                                " stored_procedure) VALUES (%1, %2, '%3', '%4')").arg(recurso++).arg(id).arg(parts[0], parts[1]));
        }
    }
    void removeApi(int id, int empresa)
    {
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN %1 AND %2").arg(id).arg(id + 98));
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_recurso WHERE id_integracao_recurso BETWEEN %1 AND %2").arg(id).arg(id + 98));
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_api WHERE id_integracao_api BETWEEN %1 AND %2").arg(id).arg(id + 98));
        exec(QStringLiteral("DELETE FROM kelmo_pec.parametro_ordem_compra_gado WHERE codigo_empresa = %1").arg(empresa));
        exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET niceplanet_id_api = -niceplanet_id_api"
                            " WHERE niceplanet_id_api < 0"));
    }

    std::unique_ptr<testdb::Session> session;

private:
    http::Client::Defaults m_savedDefaults;
};

} // namespace monitoringtest
