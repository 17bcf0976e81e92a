/*
 * Posts purchase orders to the loopback webhook server and checks what comes back to the caller,
 * what went over the wire and what was written to the integration log. A test sets the fixture's
 * answer, which the server returns to each request, then calls TOrdemCompraAnimais or TConexao and
 * reads server.requests, logRows() and resumo(). Since the answer and the API row stay as last
 * set, each case has to set what it depends on. The last two tests need neither database nor
 * server and cover the text and status functions alone.
 */
#include "WebhookFixture.h"

#include "integration/TConexao.h"
#include "integration/TOrdemCompraAnimais.h"

namespace webhooktest {
namespace {

// Serves both as a returned result, for a reply without status, and as the message of the
// exception for operations that send nothing.
const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Korvanta ERP! Campos esperados: status e message, por favor verifique!");
const QString kConcluida = QStringLiteral("Integração Concluida");
const QString kCliente = QStringLiteral("Integração Pendente (Cliente)");
const QString kServidor = QStringLiteral("Integração Pendente (Servidor)");
const QString kRecusada = QStringLiteral("Conexão Recusada (Servidor não está online)");

// Compared byte by byte, so the order of the members and the form of the numbers count, not just
// the content. The values follow from the fixture order: a NULL rastreado becomes 0,
// codigo_produto is the material code of the item's species, and of the monitorings 4411 and 4412
// the higher is sent. The first item's total is 7 × 12.5 × 3.333 = 291.6375, rounded to 291.64;
// the second is 10 × 18 × 310.5 = 55890.
const QByteArray kDocumento =
    R"({"documento":"OrdemCompraAnimais","operacao":"insert","id_integracao":990001,"dados":{)"
    R"("codigo_empresa":1,"documento":"990001","cnpj":"12345678909","id_propriedade_rural":77,)"
    R"("data_emissao":"2026-03-02 08:30:00","data_embarque":"2026-03-05 00:00:00","data_abate":"2026-03-06 00:00:00",)"
    R"("tipo_abate":"P","rastreado":0,"id_procedencia":990001,"peso_morto":1,"pesar_balancao":0,"funrural_livre":1,)"
    R"("id_monitoramento":4412,"forma_pagamento":[)"
    R"({"codigo_forma_pagamento":1,"codigo_especie_titulo":2,"data_pagamento":"2026-03-20 00:00:00","porcentagem":60},)"
    R"({"codigo_forma_pagamento":1,"codigo_especie_titulo":2,"data_pagamento":"2026-04-20 00:00:00","porcentagem":40}],)"
    R"("itens":[{"id_raca":3,"codigo_produto":5001,"quantidade":7,"media_peso":12.5,"valor_unitario":3.333,"valor_total":291.64},)"
    R"({"id_raca":4,"codigo_produto":5002,"quantidade":10,"media_peso":18,"valor_unitario":310.5,"valor_total":55890}]}})";

// What an order without details looks like: missing numbers become 0 and a missing date becomes
// null, while the payment and item lists are left out altogether and not sent as empty arrays.
const QByteArray kDocumentoSimples =
    R"({"documento":"OrdemCompraAnimais","operacao":"delete","id_integracao":990002,"dados":{)"
    R"("codigo_empresa":1,"documento":"990002","cnpj":"","id_propriedade_rural":0,)"
    R"("data_emissao":"2026-03-02 00:00:00","data_embarque":null,"data_abate":"2026-03-06 00:00:00",)"
    R"("tipo_abate":"","rastreado":0,"id_procedencia":0,"peso_morto":0,"pesar_balancao":0,"funrural_livre":0,)"
    R"("id_monitoramento":0}})";

// Built with the client's own function, so quotes and line breaks inside a message are escaped
// alike on both sides; the tests check where the document ends up, not its encoding.
QString errorDocument(const QString &message)
{
    return QString::fromUtf8(TConexao::RetornaJsonErro(message));
}

// One table of replies and what the approval's post makes of them.
TEST_F(WebhookTest, RepliesGiveResultLogRowsAndSummary)
{
    struct Case
    {
        const char *tag;
        testhttp::Answer answer;
        // Sends the post to a port where nothing listens, so the case's answer isn't used.
        bool refused;
        QString result;                    // exact, or the beginning when startsWith
        // For messages whose ending isn't fixed; such cases also check the log by content and not
        // for equality.
        bool startsWith;
        QStringList situacoes;             // log rows in order
        QList<int> resolve;
        QString retornoDaUltima;           // json_retorno of the last row
        QString mensagemDaUltima;          // mensagem_retorno of the last row
        QString resumo;
    };
    const QString ok = R"({"status":"OK","message":"recebido"})";
    // The inner quotes show the message being decoded for the caller and escaped again in the
    // error document that is logged.
    const QString recusa = R"({"status":"ERRO","message":"Pecuarista \"sem\" cadastro"})";
    const QString semStatus = R"({"resultado":"gravado"})";
    // A refusal inside a 200 reply leaves two rows: the exchange itself as concluded, then a
    // pending one with the refusal. Only the exact text OK counts as acceptance. A reply without
    // status fails the form check and leaves a single pending row, but a nested status passes it,
    // and then the whole reply is returned as the result instead of OK. Of two "mensagem" members
    // only the first is renamed.
    const Case cases[] = {
        {"ok", {200, "OK", {}, ok.toUtf8(), 0, -1}, false, "OK", false, {kConcluida}, {0}, ok, ok, "Integração OK"},
        {"mensagem-read-as-message", {200, "OK", {}, R"({"status":"OK","mensagem":"a","mensagem":"b"})", 0, -1}, false,
         "OK", false, {kConcluida}, {0}, R"({"status":"OK","message":"a","mensagem":"b"})",
         R"({"status":"OK","message":"a","mensagem":"b"})", "Integração OK"},
        {"status-not-ok", {200, "OK", {}, recusa.toUtf8(), 0, -1}, false, "Pecuarista \"sem\" cadastro", false,
         {kConcluida, kCliente}, {0, 1}, errorDocument("Pecuarista \"sem\" cadastro"),
         errorDocument("Pecuarista \"sem\" cadastro"), "Integração com pendências"},
        {"lower-case-ok-is-refusal", {200, "OK", {}, R"({"status":"ok","message":"minusculo"})", 0, -1}, false,
         "minusculo", false, {kConcluida, kCliente}, {0, 1}, errorDocument("minusculo"), errorDocument("minusculo"),
         "Integração com pendências"},
        {"no-status", {200, "OK", {}, semStatus.toUtf8(), 0, -1}, false, kForaDoPadrao, false, {kCliente}, {1},
         semStatus, kForaDoPadrao, "Integração com pendências"},
        {"nested-status-passes-form-check", {200, "OK", {}, R"({"r":{"status":"OK"},"message":"x"})", 0, -1}, false,
         R"({"r":{"status":"OK"},"message":"x"})", false, {kConcluida}, {0}, R"({"r":{"status":"OK"},"message":"x"})",
         R"({"r":{"status":"OK"},"message":"x"})", "Integração OK"},
        {"403-empty-body", {403, "Forbidden", {}, "   ", 0, -1}, false, errorDocument("403 : Permissão negada"), false,
         {kCliente}, {1}, "", "", "Integração com pendências"},
        {"500", {500, "Internal Server Error", {}, "falha interna", 0, -1}, false, "falha interna", false,
         {kServidor}, {1}, "", "", "Integração com pendências"},
        {"refused-port", {}, true, "Socket Error # 10061\r\nConnection refused.", false, {kRecusada}, {1},
         errorDocument("Socket Error # 10061\r\nConnection refused."),
         errorDocument("Socket Error # 10061\r\nConnection refused."), "Não Houve Integração"},
        {"slow-reply", {200, "OK", {}, ok.toUtf8(), 60, -1}, false, "Tempo de resposta esgotado", true, {kCliente}, {1},
         "", "", "Integração com pendências"},
        {"untrusted-certificate", {200, "OK", {}, ok.toUtf8(), 0, -1}, false, "Falha na conexão segura", true, {kCliente},
         {1}, "", "", "Integração com pendências"},
    };
    // Shorter than the fixture's 5000 ms, so the slow reply runs out of time sooner; TearDown puts
    // the saved defaults back.
    http::Client::defaults().deadlineMs = 1200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // Rows and requests are counted for each case, so both have to start empty.
        clearLog();
        answer = c.answer;
        // Wrapped in QByteArray to compare the characters; two plain char pointers would be
        // compared by address.
        const bool untrusted = QByteArray(c.tag) == "untrusted-certificate";
        // Set again for every case, so that taking the test authority away in one can't spill into
        // another.
        http::Client::defaults().caCertificates = untrusted ? QList<QSslCertificate>{} : QList<QSslCertificate>{testhttp::TestPki::instance().authority};
        // The address is rewritten on both branches, because a case with a refused port would
        // otherwise leave its dead address to the next.
        if (c.refused)
            pointApiAt(QStringLiteral("https://localhost:%1/api").arg(testhttp::FakeServer::refusedPort()));
        else
            pointApiAt(server.baseUrl().toString() + QStringLiteral("/api/"));

        const QString result = TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "I", "N");
        if (c.startsWith)
            EXPECT_TRUE(result.startsWith(c.result)) << result.toStdString();
        else
            EXPECT_EQ(result, c.result);

        const QList<LogRow> rows = logRows();
        QStringList situacoes;
        QList<int> resolve;
        // Each row a call writes carries the operation, the order and the full document, even when
        // the connection was refused and nothing was sent.
        for (const LogRow &r : rows) {
            situacoes << r.situacao;
            resolve << r.resolve;
            EXPECT_EQ(r.identificador, QStringLiteral("INCLUSÃO"));
            EXPECT_EQ(r.chave, QStringLiteral("990001"));
            EXPECT_EQ(r.jsonEnvio.toUtf8(), kDocumento);
        }
        EXPECT_EQ(situacoes, c.situacoes);
        EXPECT_EQ(resolve, c.resolve);
        // Only the last row is compared, since it holds the final verdict when a refusal has
        // written two.
        if (!rows.isEmpty() && !c.startsWith) {
            EXPECT_EQ(rows.last().jsonRetorno, c.retornoDaUltima);
            EXPECT_EQ(rows.last().mensagemRetorno, c.mensagemDaUltima);
        }
        if (c.startsWith && !rows.isEmpty())
            EXPECT_TRUE(rows.last().jsonRetorno.contains(c.result)) << rows.last().jsonRetorno.toStdString();
        EXPECT_EQ(resumo(), c.resumo);
        // With a refused port or a rejected certificate no request gets as far as the handler. In
        // the other cases exactly one does, which also shows that an error or a late reply isn't
        // followed by a second post.
        if (!c.refused && !untrusted) {
            ASSERT_EQ(server.requests.size(), 1);
            EXPECT_EQ(server.requests[0].body, kDocumento);
        }
    }
}

// How far a post got decides whether the approval's caller must post the undo: a reply that is
// cut, late or unreadable (also a status or message of another kind, or named twice) leaves the
// webhook possibly holding the post; an answered refusal or a post never sent does not.
TEST_F(WebhookTest, EachOutcomeSaysHowFarThePostGot)
{
    using E = TConexao::Entrega;
    const QByteArray ok = R"({"status":"OK","message":"recebido"})";
    struct Case { const char *tag; testhttp::Answer answer; bool refused; E entrega; const char *resultStart; };
    // A 500 and a status of ERRO both count as refused, since each is a complete answer. In the
    // cut reply only ten bytes are sent while the full size is passed along, so the client sees it
    // end early. With status named as ERRO and then as OK, taking either would be a guess, so the
    // outcome stays uncertain, unlike the repeated "mensagem" of the table above, which is
    // accepted.
    const Case cases[] = {
        {"accepted", {200, "OK", {}, ok, 0, -1}, false, E::Aceita, "OK"},
        {"refused-by-status", {200, "OK", {}, R"({"status":"ERRO","message":"sem cadastro"})", 0, -1}, false, E::Recusada, ""},
        {"http-error", {500, "Internal Server Error", {}, "falha interna", 0, -1}, false, E::Recusada, "falha interna"},
        {"nothing-listens", {}, true, E::NaoEnviada, ""},
        {"closed-mid-reply", {200, "OK", {}, ok.left(10), 0, ok.size()}, false, E::Incerta, ""},
        {"slower-than-the-deadline", {200, "OK", {}, ok, 60, -1}, false, E::Incerta, ""},
        {"status-as-a-flag", {200, "OK", {}, R"({"status":true,"message":"x"})", 0, -1}, false, E::Incerta,
         "Retorno da integração com \"status\" que não é texto: "},
        {"message-as-a-number", {200, "OK", {}, R"({"status":"ERRO","message":7})", 0, -1}, false, E::Incerta,
         "Retorno da integração com \"message\" que não é texto: "},
        {"status-named-twice", {200, "OK", {}, R"({"status":"ERRO","message":"x","status":"OK"})", 0, -1}, false, E::Incerta,
         "Retorno da integração com o campo \"status\" repetido: "},
    };
    http::Client::defaults().deadlineMs = 1200;
    // The log isn't cleared between cases, because only the returned text and the outcome are
    // checked here.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        answer = c.answer;
        if (c.refused)
            pointApiAt(QStringLiteral("https://localhost:%1/api").arg(testhttp::FakeServer::refusedPort()));
        else
            pointApiAt(server.baseUrl().toString() + QStringLiteral("/api/"));
        E entrega = E::Aceita;
        // The last argument is optional, as the other tests show; a caller that has to decide
        // about an undo passes it.
        const QString result = TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "I", "N", &entrega);
        EXPECT_EQ(int(entrega), int(c.entrega)) << result.toStdString();
        EXPECT_TRUE(result.startsWith(QString::fromUtf8(c.resultStart))) << result.toStdString();
        // The text OK and the outcome Aceita must come together, so a caller that looks only at
        // the text reaches the same verdict.
        EXPECT_EQ(result == u"OK", c.entrega == E::Aceita);
    }
    // an order that is not found sends nothing
    E entrega = E::Aceita;
    // The outcome starts as Aceita, so the check below passes only if the early return for an
    // unknown order sets it too.
    TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("12abc"), "I", "N", &entrega);
    EXPECT_EQ(int(entrega), int(E::NaoEnviada));
}

TEST_F(WebhookTest, RequestCarriesTheDocumentAndItsHeaders)
{
    answer = {200, "OK", {}, R"({"status":"OK","message":"ok"})", 0, -1};
    EXPECT_EQ(TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "I", "N"), QStringLiteral("OK"));
    ASSERT_EQ(server.requests.size(), 1);
    const testhttp::Recorded &seen = server.requests[0];
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.path, QByteArray("/api/webhooks/ordem-compra-animais"));        // one slash after the base
    // The fixture stores user and password with spaces around them; each is trimmed on its own
    // before the two are joined with a colon and encoded.
    EXPECT_EQ(seen.header("Authorization"), "Basic " + QByteArray("integra:s3;cr}t").toBase64());   // trimmed
    EXPECT_EQ(seen.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(seen.body, kDocumento);
}

// The undo differs in the document's operacao and in the log's identificador, not in the HTTP
// method, which stays POST.
TEST_F(WebhookTest, UndoOfAnOrderWithoutDetailsSendsDeleteByPost)
{
    answer = {200, "OK", {}, R"({"status":"OK","message":"ok"})", 0, -1};
    EXPECT_EQ(TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990002"), "D", "N"), QStringLiteral("OK"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, QByteArray("POST"));
    EXPECT_EQ(server.requests[0].body, kDocumentoSimples);
    const QList<LogRow> rows = logRows();
    // ASSERT and not EXPECT, because the lines below index the list and must not run when it is
    // empty.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].identificador, QStringLiteral("EXCLUSÃO"));
    EXPECT_EQ(rows[0].chave, QStringLiteral("990002"));
}

TEST_F(WebhookTest, NothingIsSentOrLoggedWithoutAnOrderOrAnAddress)
{
    struct Case { const char *tag; QString id; QString apiName; bool url; QString result; };
    // An API row without an address means the webhook is switched off, and the answer is OK, so
    // that an approval can go on without it. A name that merely contains the expected one isn't
    // treated as switched off: the post fails for want of an address, although the row has one.
    const Case cases[] = {
        {"order-missing", "990009", "KorvantaWebhooks", true, "Ordem de Compra Animais não foi encontrada, Verifique."},
        {"id-not-a-number", "99x", "KorvantaWebhooks", true, "Ordem de Compra Animais não foi encontrada, Verifique."},
        {"webhook-off-without-url", "990001", "KorvantaWebhooks", false, "OK"},
        {"name-contains-but-differs", "990001", "KorvantaWebhooks Produção", true, errorDocument("URL API não informado.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        db::Query q;
        q.setSql(QStringLiteral("UPDATE kelmo_mat.integracao_api SET nome = :nome, url = :url WHERE id_integracao_api = 1"));
        q.paramByName(QStringLiteral("nome")).setValue(c.apiName);
        // An invalid QVariant is written as NULL, which makes the address absent.
        q.paramByName(QStringLiteral("url")).setValue(c.url ? QVariant(server.baseUrl().toString()) : QVariant());
        q.execSQL();
        EXPECT_EQ(TOrdemCompraAnimais().Post_OrdemCompraAnimais(c.id, "I", "N"), c.result);
        // Nothing is cleared between cases, so a request or a log row left by one would also show
        // in those after it.
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_TRUE(logRows().isEmpty());
    }
}

// The approval and the webhook share the host's transaction; the log has its own.
TEST_F(WebhookTest, DocumentSeesUncommittedOrderAndLogSurvivesRollback)
{
    answer = {200, "OK", {}, R"({"status":"ERRO","message":"recusado"})", 0, -1};
    // The order exists only inside this open transaction. The post finds it because it reads
    // through the host's connection; over another one it would report the order as not found.
    session->database().startTransaction();
    exec(QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, tipo_abate)"
                        " VALUES (990003, 1, 'T')"));
    EXPECT_EQ(TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990003"), "I", "N"), QStringLiteral("recusado"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].body.contains(R"("documento":"990003")"));
    EXPECT_TRUE(session->database().inTransaction());           // the post left the host's transaction alone
    session->database().rollback();

    // The rollback took the order away, while both log rows of the refusal are still there. A
    // record of what was sent must not vanish with an approval that was undone.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 990003")).toInt(), 0);
    const QList<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].chave, QStringLiteral("990003"));
    EXPECT_EQ(rows[1].situacao, kCliente);
    EXPECT_EQ(resumo(), QStringLiteral("Integração com pendências"));
}

// Each of the four calls writes one row. A new call settles the pending row of the same key and
// operation, even when it fails itself and becomes the pending one.
TEST_F(WebhookTest, LaterCallsSettleEarlierPendingOnesOfTheSameKey)
{
    answer = {500, "Internal Server Error", {}, "fora", 0, -1};
    TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "I", "N");
    TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "I", "N");
    TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "D", "N");     // another operation
    answer = {200, "OK", {}, R"({"status":"OK","message":"ok"})", 0, -1};
    EXPECT_EQ(TOrdemCompraAnimais().Post_OrdemCompraAnimais(QStringLiteral("990001"), "I", "N"), QStringLiteral("OK"));

    const QList<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 4);
    // The lowest id of this key is the row of the first call. The sums below rely on consecutive
    // ids, so nothing else may write to the log while the test runs.
    const qint64 first = value(QStringLiteral("SELECT MIN(id_integracao_log) FROM kelmo_mat.integracao_log WHERE id_integracao_recurso = 1"
                                              " AND chave = '990001'")).toLongLong();
    EXPECT_EQ(rows[0].resolve, 0);
    EXPECT_EQ(rows[0].resolvidoPor, first + 1);                 // settled by the second call
    EXPECT_EQ(rows[1].resolve, 0);
    EXPECT_EQ(rows[1].resolvidoPor, first + 3);                 // and that one by the success
    // The insert that succeeds after it has another operation and so doesn't settle it.
    EXPECT_EQ(rows[2].resolve, 1);                              // the undo stays pending
    EXPECT_EQ(rows[2].identificador, QStringLiteral("EXCLUSÃO"));
    EXPECT_EQ(rows[3].situacao, kConcluida);
    EXPECT_EQ(resumo(), QStringLiteral("Integração OK"));      // the summary follows the latest call
}

TEST_F(WebhookTest, PasswordsStayOutOfTheLog)
{
    answer = {200, "OK", {}, R"({"status":"OK","message":"ok"})", 0, -1};
    TConexao conexao;
    int status = 0;
    // One secret sits at the top level and one in a nested object, under names in different
    // languages and letter cases, so masking has to look at every level.
    const QByteArray login = R"({"email":"a@b.c","senha":"segredo-123","dados":{"Password":"outro-segredo"}})";
    EXPECT_EQ(conexao.RequestJson("KorvantaWebhooks", "I", "webhooks/ordem-compra-animais", "1", login, status, "I", "N"),
              QStringLiteral("OK"));
    EXPECT_EQ(status, 200);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].body, login);                   // the service gets what was sent
    const QList<LogRow> rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    // The word looked for is part of both secrets, so a single check covers them; the one after it
    // makes sure that ordinary members are still logged.
    EXPECT_FALSE(rows[0].jsonEnvio.contains("segredo")) << rows[0].jsonEnvio.toStdString();
    EXPECT_TRUE(rows[0].jsonEnvio.contains(R"("email":"a@b.c")"));
}

// G, P and an unknown letter are accepted as arguments but send no request, so there is no reply
// to pass the form check and the call throws. The pending log row is written all the same.
TEST_F(WebhookTest, OperationsThatSendNothingFailTheFormCheck)
{
    TConexao conexao;
    for (const char *op : {"G", "P", "x"}) {
        SCOPED_TRACE(op);
        clearLog();
        // An arbitrary mark: finding it unchanged afterwards shows that no HTTP status was ever
        // stored.
        int status = -7;
        try {
            conexao.RequestJson("KorvantaWebhooks", op, "webhooks/ordem-compra-animais", "5", "{}", status, op, "N");
            ADD_FAILURE() << "no failure";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), kForaDoPadrao);
        }
        EXPECT_EQ(status, -7);
        EXPECT_TRUE(server.requests.isEmpty());
        const QList<LogRow> rows = logRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].situacao, kCliente);
        // Whatever isn't recognised is logged as PATCH, as the letter x shows.
        EXPECT_EQ(rows[0].identificador, QString(op) == "G" ? QStringLiteral("CONSULTA") : QStringLiteral("PATCH"));
    }
}

TEST_F(WebhookTest, FailedConnectGoesToTheErrorHandlerWithoutThePassword)
{
    const QString wrong = QStringLiteral("errada;DATABASE=mysql");
    // Changes only the login that TConexao takes for its own connection. The host's connection is
    // already open and goes on working, which the look-up below depends on.
    session->database().setParams({QStringLiteral("SERVER NAME=") + qEnvironmentVariable("BRELVEX_ODBC_BASE"),
                                   QStringLiteral("USER NAME=") + qEnvironmentVariable("BRELVEX_DB_USER"),
                                   QStringLiteral("PASSWORD=") + wrong});
    // The constructor connects, and a failure there goes to the error handler instead of being
    // thrown, so the object exists but isn't connected.
    TConexao conexao;
    ASSERT_EQ(m_handled.size(), 1);
    EXPECT_FALSE(m_handled[0].contains(QStringLiteral("errada")));
    EXPECT_FALSE(conexao.conexao().isConnected());
    // the look-ups run on the host's connection and still answer
    EXPECT_TRUE(conexao.RecursoHabilitado("KorvantaWebhooks", "ordemcompraanimais"));
    // the call itself tries to connect again and fails with the database's message
    int status = 0;
    // Here the failure is thrown to the caller, since without its own connection the call can't go
    // on; nothing is sent in that case.
    EXPECT_THROW(conexao.RequestJson("KorvantaWebhooks", "I", "x", "1", "{}", status, "I", "N"), db::Error);
    EXPECT_TRUE(server.requests.isEmpty());
}

// User and password are put in braces so that a semicolon inside them stays part of the value and
// can't begin another attribute.
TEST(TConexaoTextTest, ConnectionStringQuotesUserAndPassword)
{
    struct Case { const char *tag; QString server; QString user; QString password; QString expected; };
    // Only a closing brace is doubled, because it alone would end the value: p}w{ becomes {p}}w{}.
    // A semicolon already at the end of the server part isn't repeated.
    const Case cases[] = {
        {"plain", "DRIVER={x};SOCKET=/s", "compras", "abc", "DRIVER={x};SOCKET=/s;UID={compras};PWD={abc}"},
        {"semicolon-cannot-add-attributes", "DRIVER={x};", "u", "a;DATABASE=mysql", "DRIVER={x};UID={u};PWD={a;DATABASE=mysql}"},
        {"brace-doubled", "S", "u}", "p}w{", "S;UID={u}}};PWD={p}}w{}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TConexao::connectionString(c.server, c.user, c.password), c.expected) << c.tag;
}

TEST(TConexaoTextTest, StatusTableAndOperations)
{
    struct Case { int status; const char *situacao; const char *resumo; int resolve; };
    // The rows sit on the edges of the ranges: 200 to 299 concluded, 300 to 414 pending on the
    // client's side, 500 to 511 on the server's. 415 and 512 fall just outside and are unknown,
    // yet still pending. 10061 isn't an HTTP status but the socket error of a refused connection,
    // and has a summary of its own.
    const Case cases[] = {
        {200, "Integração Concluida", "Integração OK", 0},        {299, "Integração Concluida", "Integração OK", 0},
        {300, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {512, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
        {0, "ERRO DESCONHECIDO", "Integração com pendências", 1},
    };
    for (const Case &c : cases) {
        const TConexao::SituacaoStatus s = TConexao::situacao(c.status);
        EXPECT_EQ(s.situacao, QString::fromUtf8(c.situacao)) << c.status;
        EXPECT_EQ(s.ultimaMensagem, QString::fromUtf8(c.resumo)) << c.status;
        EXPECT_EQ(s.resolve, c.resolve) << c.status;
    }
    EXPECT_EQ(TConexao::RetornaOperacao("D"), QStringLiteral("delete"));
    EXPECT_EQ(TConexao::RetornaOperacao("Insert"), QStringLiteral("insert"));
    // Letter case counts: a small i isn't taken for an insert and falls through to update.
    EXPECT_EQ(TConexao::RetornaOperacao("i"), QStringLiteral("update"));
    // The number is found in the message text, even after leading spaces. Only 10061 is kept as it
    // is; another socket error, such as 10060, is turned into 404.
    EXPECT_EQ(TConexao::statusDaFalha("  Socket Error # 10061\r\nConnection refused."), 10061);
    EXPECT_EQ(TConexao::statusDaFalha("Socket Error # 10060\r\nTimed out."), 404);
    // The id arrives as text but is written without quotes, so it has to be a number for the
    // document to stay valid JSON.
    EXPECT_EQ(TConexao::RetornaHeadJson("Doc", "insert", "12"), QByteArray(R"({"documento":"Doc","operacao":"insert","id_integracao":12})"));
}

} // namespace
} // namespace webhooktest
