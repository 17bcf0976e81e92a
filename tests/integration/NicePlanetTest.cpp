// The monitoring client against a loopback monitoring service (HTTPS, the X-Token checked on
// every route but the login) and the stand-in's integration tables.

#include "MonitoringSupport.h"

#include "integration/NicePlanetAPI.h"
#include "integration/NicePlanetUtil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace monitoringtest;

namespace {

// The login route hands out this token and the guard demands it on the other routes. Tests also
// pass it to look-ups directly, which then run without a login.
constexpr const char *kToken = "tok-7f3a";
constexpr const char *kCar = "GO-5208707-A1B2";
// The order and the property are passed to the client as text; both must match the ids of the rows
// that SetUp() inserts.
constexpr const char *kOrdem = "991001";
constexpr const char *kPropriedade = "991001";

class NicePlanetTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base SetUp() may return without a session, and its return does not end this
        // function; the inserts below would then run on a null pointer.
        if (!session)
            return;
        api = std::make_unique<RouteServer>(true);
        // Returning nullopt lets the request go on to its route, any other value is the reply. The
        // login has to be let through because the client has no token yet; elsewhere a missing or
        // different token gets a 401 before the route is looked at.
        api->guard = [](const testhttp::Recorded &r) -> std::optional<testhttp::Answer> {
            if (r.path.startsWith("/api/auth"))
                return std::nullopt;
            if (r.header("X-Token") != kToken)
                return RouteServer::json("{\"message\":\"token inválido\"}", 401);
            return std::nullopt;
        };
        api->routes["POST /api/auth"] = RouteServer::json(QByteArray("{\"X-Token\":\"") + kToken + "\"}");
        // Written before every test because the limit is shared by all clients: the time-out test
        // lowers it to 300 and relies on the next SetUp() to raise it again.
        tNicePlanetAPI::prazoRequisicaoMs() = 5000;

        // The resources are numbered from 9101 in the order listed, within the range the log
        // queries and removeApi() use. solicitacao and solicitacao_consulta share one path and
        // differ by method: a new request is a POST, a consult a GET with the identifier added.
        installApi(9101, 99001, api->server.baseUrl().toString() + QStringLiteral("/api/"),
                   {QStringLiteral("monitor@frigorifico"), QStringLiteral("S3nh@"), QStringLiteral("serrado")},
                   {"autenticacao:auth", "pecuarista:pecuarista", "propriedade:propriedade", "vinculos:vinculos",
                    "solicitacao:solicitacao", "solicitacao_consulta:solicitacao", "monitoramento:monitoramento",
                    "pecuarista_novo:pecuarista/novo", "pecuarista_editar:pecuarista/editar",
                    "pecuarista_files_novo:pecuarista/files", "pecuarista_files_editar:pecuarista/files/editar",
                    "propriedade_nova:propriedade/nova", "propriedade_editar:propriedade/editar",
                    "propriedade_files_novo:propriedade/files", "propriedade_files_editar:propriedade/files/editar",
                    "vinculo_novo:vinculo/novo", "vinculo_editar:vinculo/editar", "nfe_nova:nfe/nova",
                    "nfe_editar:nfe/editar", "gta_nova:gta/nova"});
        // This row and the two below form the chain a request follows: the order leads to its
        // property and producer, whose integration codes F77 and P42 go into the document sent. V5
        // is the identifier of the link between them.
        exec(QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural)"
                            " VALUES (991001, 101, 991001)"));
        exec(QStringLiteral("INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car,"
                            " codigo_fazenda_integracao, id_integracao_vinculo) VALUES (991001, 101, 'Fazenda Boa Vista', '%1', 'F77', 'V5')")
                 .arg(QLatin1String(kCar)));
        exec(QStringLiteral("INSERT INTO kelmo_pec.pecuarista (id_pecuarista, id_entidade, id_integracao) VALUES (991001, 101, 'P42')"));
    }

    void cleanUp() override
    {
        // Also turns the API numbers of the other parameter rows positive again. If it were
        // skipped they would stay negated, since installApi() changes them for the time of the
        // test.
        removeApi(9101, 99001);
        exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 991001"));
        exec(QStringLiteral("DELETE FROM kelmo_pec.propriedade_rural WHERE id_propriedade_rural = 991001"));
        exec(QStringLiteral("DELETE FROM kelmo_pec.pecuarista WHERE id_pecuarista = 991001"));
    }

    // "chave | identificador | situacao | mensagem" of the rows written, in order.
    QStringList logRows()
    {
        // Ordered by the log's own key, so the rows come in the order they were written, with the
        // login ahead of the call that needed it. The columns are joined by " | ", the form the
        // expectations below are written in.
        return column(QStringLiteral("SELECT chave, identificador, situacao, mensagem_retorno FROM kelmo_mat.integracao_log"
                                     " WHERE id_integracao_recurso BETWEEN 9101 AND 9199 ORDER BY id_integracao_log"));
    }
    QString logColumn(const char *column, int row)
    {
        // The parameter hides the inherited method of the same name, hence the this->.
        const QStringList v = this->column(QStringLiteral("SELECT %1 FROM kelmo_mat.integracao_log WHERE id_integracao_recurso"
                                                          " BETWEEN 9101 AND 9199 ORDER BY id_integracao_log").arg(QLatin1String(column)));
        // A missing row gives a text that no expectation matches, so the comparison fails with a
        // readable message instead of indexing past the end.
        return row < v.size() ? v.at(row) : QStringLiteral("<no row>");
    }

    // The empty fourth argument, the request identifier, is what makes this a new request. The
    // quotes in the observation check that the document is escaped. A client is created per call,
    // so each call has to log in again.
    TMonitoramento novaSolicitacao(bool exibir = false)
    {
        tNicePlanetAPI client(session->database());
        return client.obterMonitoramento(QLatin1String(kCar), QStringLiteral("12"), QLatin1String(kOrdem), QString(), exibir,
                                         QStringLiteral("1"), QStringLiteral("Lote \"A\""), QLatin1String(kPropriedade));
    }
    // The same call with an identifier: the client reads the existing request and its monitoring
    // instead of sending a new one. Priority and observation stay empty.
    TMonitoramento consulta(const QString &id)
    {
        tNicePlanetAPI client(session->database());
        return client.obterMonitoramento(QLatin1String(kCar), QStringLiteral("12"), QLatin1String(kOrdem), id, false,
                                         QString(), QString(), QLatin1String(kPropriedade));
    }

    std::unique_ptr<RouteServer> api;
};

TEST_F(NicePlanetTest, newRequestSendsTheDocumentWithTheTokenAndLogsLoginAndRequest)
{
    // The identifier comes as a JSON number and the status as a text. Both kinds are accepted and
    // both end up as text in the result.
    api->routes["POST /api/solicitacao"] = RouteServer::json(
        "{\"insert_id\": 123, \"status_solicitacao\": \"1\", \"status\": \"Recebida\", \"data_solicitacao\": \"2024-03-09 08:05:00\"}");

    const TMonitoramento m = novaSolicitacao(true);

    EXPECT_EQ(m.idSolicitacao, "123");
    EXPECT_EQ(m.status_solicitacao, "1");
    // The description comes from the client's own table and not from the reply, whose "status"
    // goes to status_servico. Elsewhere in these tests 0 reads "Em Aberto" and 2 "Respondida".
    EXPECT_EQ(m.status_solicitacao_descricao, QStringLiteral("Em Análise"));
    EXPECT_EQ(m.status_servico, "Recebida");
    EXPECT_EQ(m.data_solicitacao, QDateTime(QDate(2024, 3, 9), QTime(8, 5, 0)));
    EXPECT_FALSE(m.data_conclusao.isValid());

    const auto login = api->requestsTo("POST /api/auth");
    ASSERT_EQ(login.size(), 1);
    // Compared byte by byte, so the order of the members is part of what is checked.
    EXPECT_EQ(login[0].body, "{\"email\":\"monitor@frigorifico\",\"senha\":\"S3nh@\",\"dominio\":\"serrado\"}");
    const auto pedido = api->requestsTo("POST /api/solicitacao");
    ASSERT_EQ(pedido.size(), 1);
    EXPECT_EQ(pedido[0].header("X-Token"), kToken);
    EXPECT_EQ(pedido[0].header("Content-Type"), "application/json");
    // P42 and F77 are the integration codes read from the tables, not our own ids. The CAR is not
    // sent.
    EXPECT_EQ(pedido[0].body, "{\"pecuarista\":\"P42\",\"propriedade\":\"F77\",\"unidade_origem\":\"12\",\"prioridade\":\"1\","
                              "\"observacoes\":\"Lote \\\"A\\\"\"}");

    // The key of the request's row ends in nothing because a new request has no identifier when
    // the call is made; the 123 of the reply is not put there.
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("OC 991001 | OC - 991001 | Executada | "),
                                      QStringLiteral("idSolicitacao:  | Ordem Compra Gado - 991001 | Executada | Operação realizada com sucesso!")}));
    EXPECT_EQ(logColumn("json_envio", 0), "{\"email\":\"monitor@frigorifico\",\"dominio\":\"serrado\"}") << "no password in the log";
    EXPECT_EQ(logColumn("json_envio", 1), QString::fromUtf8(pedido[0].body));
    EXPECT_EQ(logColumn("json_retorno", 0), "{\"X-Token\":\"***\"}") << "no session token in the log";
    // With exibir set, the call shows exactly one message, and its kind tells success from
    // failure.
    ASSERT_EQ(ui::dialogs().shown().size(), 1);
    EXPECT_EQ(ui::dialogs().shown()[0].kind, ui::MessageKind::Information);
}

// One way for a new request to fail. Members left empty mean that the normal situation applies, so
// a case states only what is wrong with it.
struct FalhaCase
{
    const char *tag;
    QByteArray authReply;                  // empty: the default token
    testhttp::Answer solicitacao;
    // A null pointer and an empty text differ here: null takes the order's CAR, "" really sends an
    // empty one.
    const char *carOverride;               // nullptr: the order's CAR
    bool semVinculo;
    QString mensagem;                      // expected start of status_servico
    int logRows;
};

TEST_F(NicePlanetTest, failedNewRequestsReportTheMessageAndStatusThree)
{
    // The expected number of log rows shows how far each call got. An empty CAR fails before the
    // login and logs nothing; the others log the login and the failed request. Cases expected to
    // fail earlier leave the request's reply empty. For the HTTP error the message names the
    // status, not the "boom" of the body.
    const FalhaCase cases[] = {
        {"car-empty", {}, {}, "", false, QStringLiteral("Monitoramento Propriedade Rural - CAR não Informado"), 0},
        {"service-refuses", {}, RouteServer::json("{\"error\": true, \"message\": \"Propriedade já monitorada\"}"), nullptr, false,
         QStringLiteral("Propriedade já monitorada"), 2},
        {"login-refused", "{\"message\": \"Senha inválida\"}", {}, nullptr, false, QStringLiteral("Senha inválida"), 2},
        {"http-error", {}, RouteServer::json("{\"message\":\"boom\"}", 500), nullptr, false,
         QStringLiteral("Sem resposta do serviço de monitoramento: HTTP 500"), 2},
        {"no-producer-link", {}, {}, nullptr, true, QStringLiteral("Vínculo não localizado para a propriedade CAR GO-5208707-A1B2"), 2},
    };
    for (const FalhaCase &c : cases) {
        SCOPED_TRACE(c.tag);
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN 9101 AND 9199"));
        // Written in each round and not just for the case without a link, so that the identifier
        // is back for whichever case comes next. The login reply below is set anew for the same
        // reason.
        exec(QStringLiteral("UPDATE kelmo_pec.pecuarista SET id_integracao = %1 WHERE id_pecuarista = 991001")
                 .arg(c.semVinculo ? QStringLiteral("NULL") : QStringLiteral("'P42'")));
        api->routes["POST /api/auth"] = RouteServer::json(c.authReply.isEmpty() ? QByteArray("{\"X-Token\":\"") + kToken + "\"}" : c.authReply);
        api->routes["POST /api/solicitacao"] = c.solicitacao;
        ui::dialogs().clearShown();

        tNicePlanetAPI client(session->database());
        const TMonitoramento m = client.obterMonitoramento(c.carOverride ? QLatin1String(c.carOverride) : QLatin1String(kCar),
                                                           QStringLiteral("12"), QLatin1String(kOrdem), QString(), true,
                                                           QStringLiteral("0"), QString(), QLatin1String(kPropriedade));
        EXPECT_TRUE(m.status_servico.startsWith(c.mensagem)) << m.status_servico.toStdString();
        EXPECT_EQ(m.smessage, m.status_servico);
        EXPECT_EQ(m.status_monitoramento, "0");
        // Status 3 with an empty identifier is how a failed new request is told from an accepted
        // one; the caller gets no exception.
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_TRUE(m.idSolicitacao.isEmpty());
        ASSERT_EQ(ui::dialogs().shown().size(), 1);
        EXPECT_EQ(ui::dialogs().shown()[0].kind, ui::MessageKind::Warning);
        const QStringList rows = logRows();
        // An ASSERT, because last() must not be called on an empty list.
        ASSERT_EQ(rows.size(), c.logRows) << rows.join('\n').toStdString();
        if (c.logRows) {
            EXPECT_TRUE(rows.last().startsWith(QStringLiteral("OC 991001 | Ordem Compra Gado - 991001 | Falha | ") + c.mensagem))
                << rows.last().toStdString();
        }
    }
    // the refused login's row carries the login document, never its password
    exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN 9101 AND 9199"));
    api->routes["POST /api/auth"] = RouteServer::json("{\"message\": \"Senha inválida\"}");
    novaSolicitacao();
    // The two rows word the failure differently: the login's own row says "Falha na Execução", the
    // request's row says "Falha". Row 1 belongs to the request yet carries the login document and
    // its reply, as that was the exchange that failed.
    EXPECT_EQ(logColumn("situacao", 0), QStringLiteral("Falha na Execução"));
    EXPECT_EQ(logColumn("json_envio", 1), "{\"email\":\"monitor@frigorifico\",\"dominio\":\"serrado\"}");
    EXPECT_EQ(logColumn("json_retorno", 1), QStringLiteral("{\"message\": \"Senha inválida\"}"));
}

TEST_F(NicePlanetTest, consultReadsTheRequestAndItsMonitoring)
{
    // A consult makes two calls, first the request and then its monitoring. Each answers with a
    // list of one object and the values are read from that object. The status is a number here and
    // a text elsewhere, and both are taken.
    api->routes["GET /api/solicitacao/123"] = RouteServer::json(
        "[{\"status\": \"Concluída\", \"status_solicitacao\": 2, \"data_conclusao\": \"2024-03-10 17:30:00\"}]");
    // The address is escaped twice. After the C++ literal and the JSON are decoded, the value
    // still reads https:\/\/laudos.example\/555.pdf, so the client itself has to drop the
    // remaining backslashes to give the address expected below.
    api->routes["GET /api/monitoramento/123"] = RouteServer::json(
        "[{\"id\": 555, \"situacao\": 2, \"biomas\": \"Cerrado\", \"latitude\": \"-16.6\", \"longitude\": \"-49.2\","
        " \"data_monitoramento\": \"2024-03-10 10:00:00\", \"analista\": \"Ana\", \"status\": \"Ativo\","
        " \"parecer\": \"Área com alerta\", \"PDF\": \"https:\\\\/\\\\/laudos.example\\\\/555.pdf\", \"id_smba\": \"S9\"}]");

    const TMonitoramento m = consulta(QStringLiteral("123"));

    EXPECT_EQ(m.idSolicitacao, "123");
    EXPECT_EQ(m.status_servico, QStringLiteral("Concluída"));
    EXPECT_EQ(m.status_solicitacao_descricao, "Respondida");
    EXPECT_EQ(m.data_conclusao, QDateTime(QDate(2024, 3, 10), QTime(17, 30)));
    EXPECT_EQ(m.monitoramento, "555");
    EXPECT_EQ(m.status_monitoramento, "2");
    // The monitoring has a scale of its own: its 2 reads "Alerta", while the same 2 as request
    // status reads "Respondida".
    EXPECT_EQ(m.status_monitoramento_descricao, "Alerta");
    EXPECT_EQ(m.bioma, "Cerrado");
    EXPECT_EQ(m.data_monitoramento, QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    EXPECT_FALSE(m.data_cadastro_partida.isValid()) << "absent: the zero date";
    EXPECT_EQ(m.anotacoes, "") << "absent member";
    EXPECT_EQ(m.parecer, QStringLiteral("Área com alerta"));
    EXPECT_EQ(m.pdf, "https://laudos.example/555.pdf");
    EXPECT_EQ(m.id_smba, "S9");
    // value(0) gives an empty record when the call was not made, so the test fails here instead of
    // indexing an empty list.
    EXPECT_EQ(api->requestsTo("GET /api/monitoramento/123").value(0).header("X-Token"), kToken);
    // One login row for two calls: the token is kept and used again within a client.
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("OC 991001 | OC - 991001 | Executada | "),
                                      QStringLiteral("idSolicitacao: 123 | Ordem Compra Gado - 991001 | Executada | Operação realizada com sucesso!"),
                                      QStringLiteral("idSolicitacao: 123 | Ordem Compra Gado - 991001 | Executada | Operação realizada com sucesso!")}));
    // A GET has no body, so the log stores the identifier as what was sent.
    EXPECT_EQ(logColumn("json_envio", 2), "idSolicitacao: 123");
}

TEST_F(NicePlanetTest, consultWithoutMonitoringFailsWithTheOpinionOrNotFound)
{
    // The service's opinion becomes the message only for status 3, and only when there is one. The
    // open request has an opinion too, "x", and still reports that no monitoring was found.
    struct Case { const char *tag; QByteArray solicitacao; QString mensagem; };
    const Case cases[] = {
        {"insufficient-data-with-opinion", "[{\"status_solicitacao\": \"3\", \"parecer\": \"CAR cancelado no SICAR\"}]",
         QStringLiteral("CAR cancelado no SICAR")},
        {"insufficient-data-without-opinion", "[{\"status_solicitacao\": \"3\"}]", QStringLiteral("Monitoramento não localizado!")},
        {"open-request", "[{\"status_solicitacao\": \"0\", \"parecer\": \"x\"}]", QStringLiteral("Monitoramento não localizado!")},
    };
    // An empty list is a valid reply that means there is no monitoring yet.
    api->routes["GET /api/monitoramento/77"] = RouteServer::json("[]");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        api->routes["GET /api/solicitacao/77"] = RouteServer::json(c.solicitacao);
        const TMonitoramento m = consulta(QStringLiteral("77"));
        EXPECT_EQ(m.status_servico, c.mensagem);
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_EQ(m.idSolicitacao, "77") << "a consult keeps the identifier given";
        // The log is not cleared between the cases, so only the last row belongs to this one.
        EXPECT_EQ(logRows().last(), QStringLiteral("idSolicitacao: 77 | Ordem Compra Gado - 991001 | Falha | ") + c.mensagem);
    }
}

// A refusal written as a text or a number, identifiers and statuses of the wrong kind and a
// member named twice are failed calls with the member named: never a success, a zero or the
// member's JSON text.
TEST_F(NicePlanetTest, repliesWithMembersOfTheWrongKindOrNamedTwiceFailTheCall)
{
    const QString tipo = QStringLiteral("Resposta inválida do serviço de monitoramento: o campo ");
    struct Case { const char *tag; QByteArray rota; QByteArray resposta; bool consulta; QString mensagem; };
    // Most replies also hold something that looks like success, such as an insert_id or a
    // situation of 1, so a lenient reader would pass them. "12abc" must not become 12. For a
    // member named twice, taking either value could hide a refusal, so the call fails whatever the
    // values are. Some cases check only the start of the message, up to the member's name.
    const Case cases[] = {
        {"error-as-text", "POST /api/solicitacao", R"({"error": "true", "message": "Propriedade bloqueada", "insert_id": 9})", false,
         tipo + "\"error\" deveria ser verdadeiro ou falso e veio como texto (true)."},
        {"error-as-number", "POST /api/solicitacao", R"({"error": 1, "message": "Propriedade bloqueada", "insert_id": 9})", false,
         tipo + "\"error\""},
        {"insert-id-as-flag", "POST /api/solicitacao", R"({"insert_id": true, "status_solicitacao": "1"})", false,
         tipo + "\"insert_id\" deveria ser um número inteiro e veio como verdadeiro/falso (true)."},
        {"insert-id-text-beginning-with-a-number", "POST /api/solicitacao", R"({"insert_id": "12abc"})", false, tipo + "\"insert_id\""},
        {"status-as-object", "POST /api/solicitacao", R"({"insert_id": 5, "status_solicitacao": {"codigo": 1}})", false,
         tipo + "\"status_solicitacao\""},
        {"error-named-twice", "POST /api/solicitacao", R"({"error": true, "insert_id": 5, "error": false})", false,
         QStringLiteral("Resposta inválida do serviço de monitoramento: o campo \"error\" aparece mais de uma vez.")},
        {"monitoring-status-as-flag", "GET /api/monitoramento/123", R"([{"id": 555, "situacao": true}])", true, tipo + "\"situacao\""},
        {"monitoring-id-as-list", "GET /api/monitoramento/123", R"([{"id": [555], "situacao": 1}])", true, tipo + "\"id\""},
        {"monitoring-named-twice", "GET /api/monitoramento/123", R"([{"situacao": 3, "situacao": 1}])", true,
         QStringLiteral("Resposta inválida do serviço de monitoramento: o campo \"situacao\" aparece mais de uma vez.")},
        {"monitoring-list-of-numbers", "GET /api/monitoramento/123", "[1]", true,
         QStringLiteral("Resposta inválida do serviço de monitoramento: a lista traz número em lugar de um objeto (1).")},
    };
    // The first call of the consult has to succeed, or the defective monitoring reply would not be
    // reached.
    api->routes["GET /api/solicitacao/123"] = RouteServer::json(R"([{"status": "Concluída", "status_solicitacao": 2}])");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN 9101 AND 9199"));
        // The route is chosen by the case, and so is the call in the next line: `consulta` has to
        // be true for the GET routes, otherwise the reply is not read at all.
        api->routes[c.rota] = RouteServer::json(c.resposta);
        const TMonitoramento m = c.consulta ? consulta(QStringLiteral("123")) : novaSolicitacao();
        EXPECT_TRUE(m.status_servico.startsWith(c.mensagem)) << m.status_servico.toStdString();
        EXPECT_EQ(m.smessage, m.status_servico);
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_TRUE(m.monitoramento.isEmpty());
        // Checked for new requests only: a consult keeps the identifier it was given, even when it
        // fails.
        if (!c.consulta) {
            EXPECT_EQ(m.status_solicitacao, "3");
            EXPECT_TRUE(m.idSolicitacao.isEmpty());
        }
        const QStringList rows = logRows();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_TRUE(rows.last().contains(QStringLiteral(" | Falha | ") + c.mensagem)) << rows.last().toStdString();
    }

    // the registration family and the look-ups read their replies the same way
    tNicePlanetAPI client(session->database());
    QString retorno;
    // The registration calls report a defective reply through the status of their result, with the
    // identifier left empty.
    api->routes["POST /api/pecuarista/novo"] = RouteServer::json(R"({"insert_id": [31]})");
    const TPecuarista novo = client.inserirPecuarista(QStringLiteral("7"), QStringLiteral("{\"nome\":\"Fazenda\"}"), retorno);
    EXPECT_TRUE(novo.idPecuarista.isEmpty());
    EXPECT_TRUE(novo.status.startsWith(tipo + "\"insert_id\"")) << novo.status.toStdString();
    EXPECT_TRUE(logRows().last().startsWith(QStringLiteral("PEC 7 | Pecuarista - 7 | Falha"))) << logRows().last().toStdString();
    // The text "false" is not the flag false. Read leniently it would pass as a change that was
    // carried out.
    api->routes["PUT /api/vinculo/editar"] = RouteServer::json(R"({"error": "false"})");
    const TVinculo vinculo = client.alterarVinculo(QStringLiteral("V5"), QStringLiteral("{\"nome\":\"Fazenda\"}"), retorno);
    EXPECT_TRUE(vinculo.idVinculo.isEmpty()) << "a change the service may have refused is no success";
    EXPECT_TRUE(vinculo.status.startsWith(tipo + "\"error\"")) << vinculo.status.toStdString();
    api->routes["POST /api/pecuarista"] = RouteServer::json(R"([{"id": false, "status": "Ativo"}])");
    // A look-up throws db::Error where the registration calls return a status. ADD_FAILURE lets
    // the test go on, so the log row and the login below are checked even when nothing was thrown.
    try {
        client.listarPecuarista(QStringLiteral("123.456.789-09"), QLatin1String(kOrdem));
        ADD_FAILURE() << "a producer id of the wrong kind was taken";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().startsWith(tipo + "\"id\"")) << e.message().toStdString();
    }
    EXPECT_TRUE(logRows().last().contains(QStringLiteral(" | Falha na Execução | ") + tipo + "\"id\"")) << logRows().last().toStdString();
    // novaSolicitacao() creates a client of its own, which has to log in and so meets the numeric
    // token. The message gets the login's prefix in front of the usual text.
    api->routes["POST /api/auth"] = RouteServer::json(R"({"X-Token": 7})");
    const TMonitoramento semLogin = novaSolicitacao();
    EXPECT_TRUE(semLogin.status_servico.startsWith(QStringLiteral("Autenticação RIDID - ") + tipo + "\"X-Token\""))
        << semLogin.status_servico.toStdString();
}

// Identifiers come from replies and callers; in an address they must stay one path segment.
TEST_F(NicePlanetTest, identifiersTravelAsOnePathSegment)
{
    // The encoded form of 12/../../auth?x=1. Each slash becomes %2F, the question mark %3F and the
    // equals sign %3D, while the dots stay. Sent raw, the identifier would add segments and a
    // query, and the address would point at another resource.
    const QByteArray segmento = "12%2F..%2F..%2Fauth%3Fx%3D1";
    api->routes["GET /api/solicitacao/" + segmento] = RouteServer::json("[{\"status_solicitacao\": \"1\"}]");
    api->routes["GET /api/monitoramento/" + segmento] = RouteServer::json("[{\"situacao\": 1}]");
    const TMonitoramento m = consulta(QStringLiteral("12/../../auth?x=1"));
    EXPECT_EQ(m.status_monitoramento, "1") << m.status_servico.toStdString();

    // Here the identifier comes from the service itself and is used in the address of the next
    // call. "FALSE" from the producer look-up sends the client on to the links, whose route exists
    // only in its encoded form.
    api->routes["POST /api/propriedade"] = RouteServer::json("[{\"id\": \"F7/../auth\", \"status\": \"Ativa\"}]");
    api->routes["POST /api/pecuarista"] = RouteServer::json("FALSE");
    api->routes["GET /api/vinculos/F7%2F..%2Fauth"] = RouteServer::json("[{\"propriedade\": \"F7/../auth\", \"pecuarista\": \"P9\"}]");
    tNicePlanetAPI client(session->database());
    // The third argument is a token the caller already holds; with it the look-up needs no login.
    EXPECT_EQ(client.listarPropriedade(QLatin1String(kCar), QLatin1String(kOrdem), QLatin1String(kToken)).pecuarista.idPecuarista,
              "P9");
}

TEST_F(NicePlanetTest, resourcesComeFromTheLowestParameterApiAndItsOwnAddress)
{
    // a branch API of the main one holds the request resource at another address
    RouteServer filial(true);
    // This server has no guard, so it answers without looking at the token. What matters is the
    // address the request arrives at.
    filial.routes["POST /outra/solicitacao"] = RouteServer::json("{\"insert_id\": \"8\", \"status_solicitacao\": \"0\"}");
    // The API is tied to 9101 as its main one and has no user or password of its own. Its id lies
    // in the range removeApi() deletes, so no further cleaning is needed.
    exec(QStringLiteral("INSERT INTO kelmo_mat.integracao_api (id_integracao_api, nome, url, id_integracao_api_principal)"
                        " VALUES (9102, 'RIDID filial', '%1/outra/', 9101)").arg(filial.server.baseUrl().toString()));
    // Only the request resource moves. The login stays with the main API, so a single call uses
    // two addresses.
    exec(QStringLiteral("UPDATE kelmo_mat.integracao_recurso SET id_integracao_api = 9102 WHERE nome_recurso = 'solicitacao'"
                        " AND id_integracao_recurso BETWEEN 9101 AND 9199"));
    TMonitoramento m = novaSolicitacao();
    EXPECT_EQ(m.idSolicitacao, "8");
    EXPECT_EQ(m.status_solicitacao_descricao, "Em Aberto");
    EXPECT_EQ(filial.requestsTo("POST /outra/solicitacao").size(), 1);

    // a resource that is not configured while the RIDID row exists
    exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN 9101 AND 9199"));
    // Without its resource the login has no address, and the message has to name the resource that
    // is missing.
    exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_recurso WHERE nome_recurso = 'autenticacao'"
                        " AND id_integracao_recurso BETWEEN 9101 AND 9199"));
    m = novaSolicitacao();
    EXPECT_EQ(m.status_servico,
              QStringLiteral("Autenticação RIDID - Recurso autenticacao não parametrizado na KorvantaAPI! Por farvor verifique"));
}

TEST_F(NicePlanetTest, aHostWithoutSchemeIsCalledOverHttps)
{
    // In "localhost:port/api/" a URL parser can take "localhost" for the scheme, so the missing
    // scheme has to be recognised before the address is parsed. The server speaks TLS, so getting
    // the identifier back means that https was used.
    exec(QStringLiteral("UPDATE kelmo_mat.integracao_api SET url = '%1/api/' WHERE id_integracao_api = 9101")
             .arg(QStringLiteral("localhost:%1").arg(api->server.serverPort())));
    api->routes["POST /api/solicitacao"] = RouteServer::json("{\"insert_id\": 5}");
    EXPECT_EQ(novaSolicitacao().idSolicitacao, "5");
}

TEST_F(NicePlanetTest, aSilentServiceEndsTheCallWithATimeOutMessage)
{
    // The reply is well formed and only slow, so the failure can come from nothing but the limit.
    // SetUp() sets the limit back for the next test.
    tNicePlanetAPI::prazoRequisicaoMs() = 300;
    testhttp::Answer lenta = RouteServer::json("{\"insert_id\": 5}");
    lenta.trickleMs = 100;
    api->routes["POST /api/solicitacao"] = lenta;
    const TMonitoramento m = novaSolicitacao();
    EXPECT_TRUE(m.status_servico.contains(QStringLiteral("Tempo de resposta esgotado"))) << m.status_servico.toStdString();
    EXPECT_EQ(m.status_solicitacao, "3");
}

// The producer is looked up by a CPF up to 11 digits and by a CNPJ beyond, whether the document
// is stored bare or formatted.
TEST_F(NicePlanetTest, producerDocumentIsFormattedByItsDigits)
{
    api->routes["POST /api/propriedade"] = RouteServer::json("[{\"id\": \"F77\", \"status\": \"Ativa\"}]");
    api->routes["POST /api/pecuarista"] = RouteServer::json("[{\"id\": \"P1\"}]");
    // The digits are counted, not the characters: "123.456.789-09" has 14 characters like a bare
    // CNPJ but only 11 digits, so it is a CPF. 11222333000181 has 14 digits and gets the CNPJ
    // format. The member is called "cpf" in both cases.
    const struct { const char *tag, *stored, *sent; } cases[] = {
        {"cpf-bare", "12345678909", "{\"cpf\":\"123.456.789-09\"}"},
        {"cpf-formatted", "123.456.789-09", "{\"cpf\":\"123.456.789-09\"}"},
        {"cnpj-bare", "11222333000181", "{\"cpf\":\"11.222.333/0001-81\"}"},
    };
    const testdb::KeepValue documento(*session, QStringLiteral("kelmo_ven.entidade"), QStringLiteral("cpf_cnpj"),
                                      QStringLiteral("id_entidade = 101"));   // the demo's producer of the order
    tNicePlanetAPI client(session->database());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        exec(QStringLiteral("UPDATE kelmo_ven.entidade SET cpf_cnpj = '%1' WHERE id_entidade = 101").arg(QLatin1String(c.stored)));
        client.listarPropriedade(QLatin1String(kCar), QLatin1String(kOrdem));
        const QList<testhttp::Recorded> sent = api->requestsTo("POST /api/pecuarista");
        ASSERT_FALSE(sent.isEmpty());
        // The requests of earlier cases are still in the list, hence the last one.
        EXPECT_EQ(sent.last().body, c.sent);
    }
}

TEST_F(NicePlanetTest, lookUpsOfProducerAndProperty)
{
    api->routes["POST /api/propriedade"] = RouteServer::json("[{\"id\": \"F77\", \"status\": \"Ativa\"}]");
    api->routes["POST /api/pecuarista"] = RouteServer::json("FALSE");
    // The first link belongs to another property. The producer has to come from the link whose
    // property is F77, so taking the first entry would give P1 instead of P42.
    api->routes["GET /api/vinculos/F77"] = RouteServer::json(
        "[{\"propriedade\": \"F10\", \"pecuarista\": \"P1\"}, {\"propriedade\": \"F77\", \"pecuarista\": \"P42\"}]");
    tNicePlanetAPI client(session->database());
    const TPropriedade p = client.listarPropriedade(QLatin1String(kCar), QLatin1String(kOrdem));
    EXPECT_EQ(p.idPropriedade, "F77");
    EXPECT_EQ(p.status, "Ativa");
    EXPECT_EQ(p.pecuarista.idPecuarista, "P42") << "found through the links when the CPF look-up fails";
    EXPECT_EQ(api->requestsTo("POST /api/pecuarista").value(0).body, "{\"cpf\":\"123.456.789-09\"}");

    // An object with a message in place of the list is reported in the result's status, together
    // with the document asked about. Nothing is thrown here, unlike in the property look-up below.
    api->routes["POST /api/pecuarista"] = RouteServer::json("{\"message\": \"CPF inválido\"}");
    EXPECT_EQ(client.listarPecuarista(QStringLiteral("1"), QLatin1String(kOrdem)).status,
              QStringLiteral("Listar Pecuarista - CPF inválido - CPF: 1"));
    EXPECT_EQ(client.listarPecuarista(QString(), QLatin1String(kOrdem)).status, QStringLiteral("CPF não Informado"));

    // "false" and "FALSE" both mean not found. For a property this is an error that ends the call,
    // whereas for a producer the links are tried next.
    api->routes["POST /api/propriedade"] = RouteServer::json("false");
    try {
        client.listarPropriedade(QLatin1String(kCar), QLatin1String(kOrdem), QLatin1String(kToken));
        FAIL() << "no failure";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Propriedade não encontrada para o car GO-5208707-A1B2! Por forvor verifique"));
    }

    // Answers from the tables alone: the three identifiers are the integration codes that SetUp()
    // stored for the property, its link and its producer.
    const TPropriedade offline = client.listarPropriedadeOffline(QLatin1String(kOrdem), QLatin1String(kPropriedade));
    EXPECT_EQ(offline.idPropriedade, "F77");
    EXPECT_EQ(offline.idVinculo, "V5");
    EXPECT_EQ(offline.pecuarista.idPecuarista, "P42");
    // Ids that match no row are reported through the statuses of the property and of its producer;
    // an order that is not a number throws instead.
    const TPropriedade nenhuma = client.listarPropriedadeOffline(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(nenhuma.status, QStringLiteral("Propriedade Rural não encontrado para este domínio!"));
    EXPECT_EQ(nenhuma.pecuarista.status, QStringLiteral("Pecuarista não encontrado para este domínio!"));
    EXPECT_THROW(client.listarPecuaristaOffline(QStringLiteral("abc"), QStringLiteral("2")), db::Error);
}

TEST_F(NicePlanetTest, propertyLookUpWritesItsLogRowWhateverTheReply)
{
    struct Case { const char *tag; testhttp::Answer reply; QString mensagem; };
    // The three ways to fail need different messages: a plain "not found", a reply of the wrong
    // shape quoted in full, and an HTTP error with its status and reason.
    const Case cases[] = {
        {"false", RouteServer::json("FALSE"),
         QStringLiteral("Propriedade não encontrada para o car GO-5208707-A1B2! Por forvor verifique")},
        {"object-not-array", RouteServer::json("{\"message\": \"sem acesso\"}"),
         QStringLiteral("Resposta inesperada do serviço de monitoramento: {\"message\": \"sem acesso\"}")},
        {"server-error", RouteServer::json("", 500),
         QStringLiteral("Sem resposta do serviço de monitoramento: HTTP 500 Internal Server Error")},
    };
    tNicePlanetAPI client(session->database());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN 9101 AND 9199"));
        api->routes["POST /api/propriedade"] = c.reply;
        try {
            client.listarPropriedade(QLatin1String(kCar), QLatin1String(kOrdem), QLatin1String(kToken));
            // Not a FAIL, so the log row below is checked as well when nothing was thrown.
            ADD_FAILURE() << "no failure";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        // Exactly one row, because the token is passed in and no login is logged. The row has to
        // be written before the exception leaves the client.
        EXPECT_EQ(logRows(), QStringList{QStringLiteral("OC 991001 | Ordem Compra Gado - 991001 | Falha na Execução | ") + c.mensagem});
        EXPECT_EQ(logColumn("json_envio", 0), QStringLiteral("{\"car\":\"GO-5208707-A1B2\"}"));
    }
}

// One registration call with its route, reply, result and log row. The calls return different
// types, so `chama` turns each result into a list of texts that can be compared in one place.
struct CadastroCase
{
    const char *tag;
    // Empty when the document must not leave the client; the test then expects no request apart
    // from a login.
    QByteArray rota;                       // method and path the document must reach; empty: nothing sent
    QByteArray resposta;
    std::function<QStringList(tNicePlanetAPI &, QString &)> chama;   // id, status (and url) of the result
    QStringList esperado;
    // Start of the last log row; empty means that no row at all may be written, not even for the
    // login.
    QString logLinha;                      // chave | identificador | situacao
};

TEST_F(NicePlanetTest, registrationFamilyFollowsItsTable)
{
    const QString doc = QStringLiteral("{\"nome\":\"Fazenda\"}");
    const auto pec = [](const TPecuarista &r) { return QStringList{r.idPecuarista, r.status}; };
    const auto arq = [](const TArquivo &r) { return QStringList{r.idArquivo, r.url, r.status}; };
    // Less obvious outcomes: 31.0 counts as the integer 31; a refusal that brings the existing
    // record in "dados" is a success with that record's id; a change answered without an id keeps
    // the one given; a change without an identifier sends nothing, yet is logged as carried out;
    // text after the JSON object is ignored. The 41 characters kept from the transit document's
    // status are the fixed start of the message, up to its colon.
    const CadastroCase cases[] = {
        {"insert-producer-insert-id", "POST /api/pecuarista/novo", "{\"insert_id\": 31.0}",
         [&](tNicePlanetAPI &c, QString &ret) { return pec(c.inserirPecuarista(QStringLiteral("7"), doc, ret)); },
         {"31", ""}, QStringLiteral("PEC 7 | Pecuarista - 7 | Executada")},
        {"insert-producer-already-there", "POST /api/pecuarista/novo",
         "{\"error\": true, \"message\": \"duplicado\", \"dados\": [{\"id\": \"P9\", \"status\": \"Ativo\"}]}",
         [&](tNicePlanetAPI &c, QString &ret) { return pec(c.inserirPecuarista(QStringLiteral("7"), doc, ret)); },
         {"P9", "Ativo"}, QStringLiteral("PEC 7 | Pecuarista - 7 | Executada")},
        {"change-producer-refused", "PUT /api/pecuarista/editar", "{\"error\": true, \"message\": \"CPF divergente\"}",
         [&](tNicePlanetAPI &c, QString &ret) { return pec(c.alterarPecuarista(QStringLiteral("7"), doc, ret)); },
         {"", "CPF divergente"}, QStringLiteral("PEC 7 | Pecuarista - 7 | Falha")},
        {"change-link-keeps-identifier", "PUT /api/vinculo/editar", "{\"error\": false}",
         [&](tNicePlanetAPI &c, QString &ret) { const TVinculo v = c.alterarVinculo(QStringLiteral("V5"), doc, ret); return QStringList{v.idVinculo, v.status}; },
         {"V5", ""}, QStringLiteral("VCL V5 | Vinculo - V5 | Executada")},
        {"change-without-identifier-sends-nothing", {}, {},
         [&](tNicePlanetAPI &c, QString &ret) { const TPropriedade p = c.alterarPropriedade(QString(), doc, ret); return QStringList{p.idPropriedade, p.status}; },
         {"", ""}, QStringLiteral("PRO  | Propriedade -  | Executada")},
        {"invoice-reply-with-debris", "POST /api/nfe/nova", "{\"insert_id\": 88}\r\n<!-- 0.02s -->",
         [&](tNicePlanetAPI &c, QString &ret) { const TNFe n = c.inserirNFe(QStringLiteral("3"), doc, ret); return QStringList{n.idNFe, n.status}; },
         {"88", ""}, QStringLiteral("NFe 3 | NFe - 3 | Executada")},
        {"transit-document-empty-reply", "POST /api/gta/nova", "",
         [&](tNicePlanetAPI &c, QString &ret) { const TGTA g = c.inserirGTA(QStringLiteral("4"), doc, ret); return QStringList{g.idGTA, g.status.left(41)}; },
         {"", QStringLiteral("Sem resposta do serviço de monitoramento:")}, QStringLiteral("GTA 4 | GTA - 4 | Falha")},
        {"file-change-label", "PUT /api/propriedade/files/editar", "{}",
         [&](tNicePlanetAPI &c, QString &ret) { return arq(c.alterarArquivoPropriedade(QStringLiteral("2"), doc, ret)); },
         {"2", "", ""}, QStringLiteral("APR 2 | Arquivo Proprietario - 2 | Executada")},
        {"empty-document", {}, {},
         [&](tNicePlanetAPI &c, QString &ret) { return pec(c.inserirPecuarista(QStringLiteral("7"), QString(), ret)); },
         {"", QStringLiteral("JSON de Envio está vazio.")}, QString()},
    };
    for (const CadastroCase &c : cases) {
        SCOPED_TRACE(c.tag);
        exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_recurso BETWEEN 9101 AND 9199"));
        // The server lives as long as the test, so the requests of the previous case have to go
        // before this one's are counted.
        api->server.requests.clear();
        if (!c.rota.isEmpty())
            api->routes[c.rota] = RouteServer::json(c.resposta);
        tNicePlanetAPI client(session->database());
        QString retorno;
        EXPECT_EQ(c.chama(client, retorno), c.esperado);
        // Logins are left out of the count, so it does not matter whether the case needed one.
        const int enviados = int(api->server.requests.size()) - int(api->requestsTo("POST /api/auth").size());
        EXPECT_EQ(enviados, c.rota.isEmpty() ? 0 : 1);
        if (!c.rota.isEmpty()) {
            EXPECT_EQ(api->requestsTo(c.rota).value(0).body, doc.toUtf8());
        }
        const QStringList rows = logRows();
        if (c.logLinha.isEmpty()) {
            EXPECT_TRUE(rows.isEmpty());
        } else {
            ASSERT_FALSE(rows.isEmpty());
            EXPECT_TRUE(rows.last().startsWith(c.logLinha)) << rows.last().toStdString();
        }
    }
}

TEST_F(NicePlanetTest, fileUploadSendsFieldsInOrderAndTheChosenFile)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("car.pdf"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 conteudo");
    // Closed before the upload, so that the buffered content is in the file when the client reads
    // it.
    f.close();
    // "dados" is a single object here, while the producer's reply in the registration table has a
    // list. The address is escaped twice, as in the monitoring's PDF.
    api->routes["POST /api/propriedade/files"] = RouteServer::json(
        "{\"error\": false, \"dados\": {\"insert_id\": 14, \"url\": \"https:\\\\/\\\\/files.example\\\\/14.pdf\"}}");

    tNicePlanetAPI client(session->database());
    QString retorno;
    // The members are deliberately not in alphabetical order. QJsonObject sorts its keys, so a
    // client that built the form from one would send alfa first and fail the order check below.
    // "file" names the file to attach, and "alfa" is a number that has to become a form field too.
    const QString json = QStringLiteral("{\"zeta\":\"1\",\"propriedade\":\"F77\",\"file\":\"%1\",\"alfa\":2}").arg(caminho);
    const TArquivo a = client.inserirArquivoPropriedade(QStringLiteral("F77"), json, retorno);
    EXPECT_EQ(a.idArquivo, "14");
    EXPECT_EQ(a.url, "https://files.example/14.pdf");
    const auto sent = api->requestsTo("POST /api/propriedade/files");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_EQ(sent[0].header("Content-Encoding"), "multipart/form-data");
    EXPECT_EQ(sent[0].header("X-Token"), kToken);
    const QByteArray body = sent[0].body;
    // For the file only its presence is checked, under its bare name without the folder; its place
    // among the fields is left open.
    const qsizetype zeta = body.indexOf("name=\"zeta\""), prop = body.indexOf("name=\"propriedade\""),
                    alfa = body.indexOf("name=\"alfa\""), file = body.indexOf("name=\"file\"; filename=\"car.pdf\"");
    EXPECT_TRUE(zeta >= 0 && prop > zeta && alfa > prop) << "fields in the document's order";
    EXPECT_GT(file, 0);
    EXPECT_TRUE(body.contains("Content-Type: application/pdf"));
    EXPECT_TRUE(body.contains("%PDF-1.4 conteudo"));

    // a file that cannot be read fails the call; nothing goes out without it
    api->server.requests.clear();
    // The file is checked before anything is sent: no upload is recorded, the identifier stays
    // empty and `retorno` gets a JSON text with the error in place of a reply.
    const TArquivo falha = client.inserirArquivoPropriedade(
        QStringLiteral("F77"), QStringLiteral("{\"file\":\"%1\"}").arg(dir.filePath(QStringLiteral("nao-existe.pdf"))), retorno);
    EXPECT_TRUE(falha.idArquivo.isEmpty());
    EXPECT_TRUE(falha.status.startsWith(QStringLiteral("Arquivo para envio não encontrado"))) << falha.status.toStdString();
    EXPECT_TRUE(api->requestsTo("POST /api/propriedade/files").isEmpty());
    EXPECT_TRUE(retorno.startsWith(QStringLiteral("{\"Erro\":\"Arquivo para envio")));
    // a folder is not a file
    EXPECT_FALSE(client.inserirArquivoPropriedade(QStringLiteral("F77"), QStringLiteral("{\"file\":\"%1\"}").arg(dir.path()), retorno)
                     .status.isEmpty());
    // The list has not been cleared since the missing file, so this covers both failed calls.
    EXPECT_TRUE(api->requestsTo("POST /api/propriedade/files").isEmpty());
}

} // namespace
