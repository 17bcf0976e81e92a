/*
 * Exercises http::Client against real loopback servers and compares both ends: the Reply or
 * HttpError the caller gets, and the requests the server recorded. Server and client share one
 * thread, so a call can finish only because send lets events run while it waits. Unwanted statuses
 * come back as replies, while transport, trust and header problems are thrown. A server must be
 * started before its URL is taken, since the port is chosen then. Several handlers capture test
 * variables by reference and answer with their value at the moment of the call.
 */
#include "FakeServer.h"
#include "platform/http/HttpClient.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testhttp;

namespace {

class HttpClientTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; sockets and timers need the application
    // object.
    static void SetUpTestSuite() { ensureApplication(); }

    // A server with the test authority's certificate and a client that trusts that authority.
    void tlsServer(FakeServer::Handler handler)
    {
        m_server.setHandler(std::move(handler));
        // Set before start, so the first connection is already encrypted and baseUrl gives https.
        m_server.useTls(TestPki::instance().server, TestPki::instance().serverKey);
        m_server.start();
        m_client.caCertificates = {TestPki::instance().authority};
    }

    // Needs a started server for the port. The path is joined as text before parsing, so a query
    // in it becomes the query of the URL.
    http::Request get(const QString &path)
    {
        http::Request r;
        r.url = QUrl(m_server.baseUrl().toString() + path);
        return r;
    }

    FakeServer m_server;
    http::Client m_client;
};

TEST_F(HttpClientTest, TrustedHttpsCallSendsCredentialsAndHeaders)
{
    tlsServer([](const Recorded &) {
        Answer a;
        a.headers = {{"Content-Type", "application/json"}};
        a.body = R"({"status":"OK"})";
        return a;
    });
    http::Request r = get("/api/ordem?x=1");
    r.method = "POST";
    r.basicAuth = true;
    r.user = "usuário";
    // Holds a colon, a semicolon, a brace and a quote, which must reach the header unchanged.
    // Basic credentials split at the first colon, so one in the password does no harm.
    r.password = "s:e;c}r\"et";
    r.setHeader("X-Token", "abc");
    r.setHeader("Content-Type", "application/json");
    r.body = R"({"a":1})";
    const http::Reply reply = m_client.send(r);

    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, QByteArray(R"({"status":"OK"})"));
    // Asked for in lower case although the server sent Content-Type: the lookup ignores case.
    EXPECT_EQ(reply.header("content-type"), QByteArray("application/json"));
    ASSERT_EQ(m_server.requests.size(), 1);
    const Recorded &seen = m_server.requests[0];
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.path, QByteArray("/api/ordem?x=1"));
    EXPECT_EQ(seen.body, QByteArray(R"({"a":1})"));
    EXPECT_EQ(seen.header("X-Token"), QByteArray("abc"));
    // The expected value is built from the UTF-8 bytes of the literal, so a user name sent in
    // another encoding would not match.
    EXPECT_EQ(seen.header("Authorization"),
              "Basic " + QByteArray("usuário:s:e;c}r\"et").toBase64());
}

TEST_F(HttpClientTest, ErrorStatusesComeBackAsReplies)
{
    struct Case { const char *tag; int status; QByteArray body; };
    const Case cases[] = {
        {"403-empty-body", 403, ""},
        {"404-with-body", 404, "nao achei"},
        {"400-bad-request", 400, R"({"status":"Erro"})"},
        {"500-server", 500, "falhou"},
        {"503-unavailable", 503, "depois"},
        {"302-not-followed", 302, "moved"},
    };
    // Shared with the handler by reference: the loop moves it on only between calls, so the server
    // answers with the case being checked.
    int index = 0;
    tlsServer([&](const Recorded &) {
        Answer a;
        a.status = cases[index].status;
        a.reason = "X";
        a.body = cases[index].body;
        if (a.status == 302)
            a.headers = {{"Location", "/elsewhere"}};
        return a;
    });
    for (; index < int(std::size(cases)); ++index) {
        SCOPED_TRACE(cases[index].tag);
        const http::Reply reply = m_client.send(get("/x"));
        EXPECT_EQ(reply.status, cases[index].status);
        EXPECT_EQ(reply.body, cases[index].body);
    }
    // Exactly one request per case: no error was retried, and the 302 was not followed to its
    // Location.
    EXPECT_EQ(m_server.requests.size(), std::size(cases));
}

TEST_F(HttpClientTest, TransportFailuresThrowTheirKind)
{
    struct Case { const char *tag; Answer answer; int deadlineMs; qint64 cap; http::Failure expected; };
    // The trickle would take 200 bytes x 50 ms = 10 s against a 600 ms deadline, with data
    // arriving all along, so a limit on idle time alone would not stop it. The third case sends 5
    // bytes but claims 1 << 30, over the cap of 1000, so the claim itself must be refused. The
    // last claims 100 and sends 10: a 200 status does not make a short body acceptable.
    const Case cases[] = {
        {"trickle-stopped-by-deadline", {200, "OK", {}, QByteArray(200, 'x'), 50, -1}, 600, 1 << 20, http::Failure::Timeout},
        {"body-over-cap", {200, "OK", {}, QByteArray(5000, 'x'), 0, -1}, 10000, 1000, http::Failure::TooLarge},
        {"announced-over-cap", {200, "OK", {}, "short", 0, 1 << 30}, 10000, 1000, http::Failure::TooLarge},
        {"cut-off-with-200", {200, "OK", {}, QByteArray(10, 'x'), 0, 100}, 10000, 1 << 20, http::Failure::Truncated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // A new server and client for each case, so limits and connections don't carry over.
        FakeServer server([&](const Recorded &) { return c.answer; });
        server.useTls(TestPki::instance().server, TestPki::instance().serverKey);
        server.start();
        http::Client client;
        client.caCertificates = {TestPki::instance().authority};
        client.deadlineMs = c.deadlineMs;
        client.maxReplyBytes = c.cap;
        http::Request r;
        r.url = server.baseUrl();
        QElapsedTimer clock;
        clock.start();
        try {
            client.send(r);
            ADD_FAILURE() << "no failure";
        } catch (const http::HttpError &e) {
            // Compared as ints so that a mismatch prints readable numbers.
            EXPECT_EQ(int(e.kind()), int(c.expected)) << e.what();
        }
        // Leaves 2 s of slack for a slow machine; for the trickle that is 2600 ms, still far below
        // the 10 s of the full body.
        EXPECT_LT(clock.elapsed(), c.deadlineMs + 2000);
    }
}

TEST_F(HttpClientTest, RefusedPortAndUnknownHost)
{
    http::Request r;
    r.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(FakeServer::refusedPort()));
    try {
        m_client.send(r);
        ADD_FAILURE() << "no failure";
    } catch (const http::HttpError &e) {
        EXPECT_EQ(int(e.kind()), int(http::Failure::ConnectionRefused)) << e.what();
    }
    // The .invalid top-level domain is reserved and never resolves, so the lookup fails on any
    // network with a proper resolver.
    r.url = QUrl(QStringLiteral("http://nao-existe.invalid/x"));
    try {
        m_client.send(r);
        ADD_FAILURE() << "no failure";
    } catch (const http::HttpError &e) {
        EXPECT_EQ(int(e.kind()), int(http::Failure::HostNotFound)) << e.what();
    }
}

// Each client has its own connection manager, so no TLS session of a trusting client is reused.
TEST_F(HttpClientTest, UntrustedCertificatesFail)
{
    tlsServer({});
    {
        http::Client stranger;                   // knows only the system's authorities
        try {
            stranger.send(get("/"));
            ADD_FAILURE() << "a server signed by an unknown authority was accepted";
        } catch (const http::HttpError &e) {
            EXPECT_EQ(int(e.kind()), int(http::Failure::Tls)) << e.what();
        }
    }
    FakeServer selfSigned;
    // The certificate names the right host, and the client below trusts only the test authority,
    // so the failure can come only from the unknown signer.
    selfSigned.useTls(TestPki::instance().untrusted, TestPki::instance().untrustedKey);
    selfSigned.start();
    http::Client client;
    client.caCertificates = {TestPki::instance().authority};
    http::Request r;
    r.url = selfSigned.baseUrl();
    try {
        client.send(r);
        ADD_FAILURE() << "a self-signed server was accepted";
    } catch (const http::HttpError &e) {
        EXPECT_EQ(int(e.kind()), int(http::Failure::Tls)) << e.what();
    }
    // The handshake failed before any request was sent, so nothing of it, credentials included,
    // reached either server.
    EXPECT_TRUE(selfSigned.requests.isEmpty());
    EXPECT_EQ(m_server.requests.size(), 0);
}

TEST_F(HttpClientTest, RedirectsKeepCredentialsAtHome)
{
    // Same host as home but another port, which makes it a different origin.
    FakeServer other([](const Recorded &) { return Answer{200, "OK", {}, "other", 0, -1}; });
    other.start();
    // Captured by reference and set anew for each case, so one home server can redirect to
    // different places.
    QByteArray target;
    FakeServer home([&](const Recorded &r) {
        if (r.path == "/final")
            return Answer{200, "OK", {}, "home", 0, -1};
        return Answer{302, "Found", {{"Location", target}}, "", 0, -1};
    });
    home.start();
    http::Client client;
    client.maxRedirects = 3;

    struct Case { const char *tag; bool credentials; QByteArray target; int status; QByteArray body; int otherHits; };
    // With credentials, a redirect to the other port stops there: the caller gets the 302 and
    // other sees 0 requests. The same credentials follow /final on home and end in 200. Without
    // credentials the other port is followed, and other is hit once.
    const Case cases[] = {
        {"credentials-other-port-not-followed", true, other.baseUrl().toEncoded() + "/x", 302, "", 0},
        {"credentials-same-origin-followed", true, "/final", 200, "home", 0},
        {"no-credentials-other-port-followed", false, other.baseUrl().toEncoded() + "/x", 200, "other", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        target = c.target;
        other.requests.clear();
        home.requests.clear();
        http::Request r;
        r.url = QUrl(home.baseUrl().toString() + "/start");
        // Given as a plain header and not through basicAuth, so the client has to spot credentials
        // in the header list too.
        if (c.credentials)
            r.setHeader("Authorization", "Basic c2VjcmV0");
        const http::Reply reply = client.send(r);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(other.requests.size(), c.otherHits);
        for (const Recorded &seen : other.requests)
            EXPECT_TRUE(seen.header("Authorization").isEmpty());
        // The last request at home is the one for /final, so this shows the header went along on
        // the second hop.
        if (c.credentials && c.status == 200)
            EXPECT_EQ(home.requests.last().header("Authorization"), QByteArray("Basic c2VjcmV0"));
    }
}

TEST_F(HttpClientTest, MultipartFormCarriesFieldsAndFiles)
{
    tlsServer({});
    http::Request r = get("/upload");
    r.method = "POST";
    // The form is absent until emplaced, and must exist before fields are added.
    r.form.emplace();
    r.form->addField("propriedade", "Fazenda São João");
    r.form->addFile("arquivo", "car.pdf", QByteArray("%PDF-1.4 conteudo"), "application/pdf");
    EXPECT_EQ(m_client.send(r).status, 200);
    ASSERT_EQ(m_server.requests.size(), 1);
    const Recorded &seen = m_server.requests[0];
    // The boundary is the client's choice, so only the text before it is compared.
    EXPECT_TRUE(seen.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // A blank line parts the field's headers from its value, and the accented text must arrive as
    // the same UTF-8 bytes.
    EXPECT_TRUE(seen.body.contains("name=\"propriedade\"\r\n\r\nFazenda São João\r\n"));
    EXPECT_TRUE(seen.body.contains("name=\"arquivo\"; filename=\"car.pdf\""));
    EXPECT_TRUE(seen.body.contains("Content-Type: application/pdf"));
    EXPECT_TRUE(seen.body.contains("%PDF-1.4 conteudo"));
}

TEST_F(HttpClientTest, EventsKeepRunningDuringACall)
{
    // Eight bytes at 40 ms each keep the call busy for about 320 ms, room for some 16 ticks of the
    // 20 ms timer. Asking for more than 3 tolerates a loaded machine, while a blocking call would
    // give none.
    tlsServer([](const Recorded &) { return Answer{200, "OK", {}, QByteArray(8, 'x'), 40, -1}; });
    int ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&] { ++ticks; });
    painter.start(20);
    EXPECT_EQ(m_client.send(get("/")).body, QByteArray(8, 'x'));
    EXPECT_GT(ticks, 3);
}

} // namespace

namespace {

TEST_F(HttpClientTest, HeaderValuesCannotAddHeaders)
{
    tlsServer([](const Recorded &) { return Answer{}; });
    http::Request r = get("/x");
    // a token or parameter with a line break would otherwise go out as a header of its own
    for (const http::Header &h : {http::Header{"X-Token", "abc\r\nX-Injected: 1"}, http::Header{"X-A\nB", "1"},
                                  http::Header{"grupo", QByteArray("a\0b", 3)}}) {
        // Assigned straight to the list, bypassing setHeader, so send itself has to refuse them.
        // The last value is built with an explicit length of 3 because its zero byte would
        // otherwise end it after the first letter.
        r.headers = {h};
        EXPECT_THROW(m_client.send(r), http::HttpError) << h.name.toStdString();
    }
    // The refusal comes before anything is sent, so the server has recorded no request.
    EXPECT_TRUE(m_server.requests.isEmpty());
}

} // namespace
