#pragma once
// A small HTTP/1.1 server on the loopback interface for the tests of the outside-service
// clients: plain or TLS (with a certificate made at test time), canned answers chosen per
// request, and the misbehaviours the clients must survive (slow trickle, cut-off body).

#include "platform/http/HttpClient.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

namespace testhttp {

// A QCoreApplication for the event loops of the calls, made once per test program.
void ensureApplication();

struct Recorded
{
    QByteArray method;
    QByteArray path;                       // with the query
    QList<http::Header> headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
};

struct Answer
{
    int status = 200;
    QByteArray reason = "OK";
    QList<http::Header> headers;           // Content-Length and Connection are added
    QByteArray body;
    int trickleMs = 0;                     // pause before each byte of the body
    qint64 announcedLength = -1;           // Content-Length to claim; -1: the body's size
};

// Certificates made with the openssl tool in a temporary folder: an authority and a server
// certificate for localhost/127.0.0.1 signed by it, and a self-signed one nobody trusts.
struct TestPki
{
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    QSslCertificate untrusted;
    QSslKey untrustedKey;
    static const TestPki &instance();      // made on first use; aborts the test program on failure
};

class FakeServer : public QTcpServer
{
public:
    using Handler = std::function<Answer(const Recorded &)>;
    explicit FakeServer(Handler handler = {});

    void useTls(const QSslCertificate &certificate, const QSslKey &key);
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void start();                          // listens on 127.0.0.1, any free port
    QUrl baseUrl() const;                  // https://localhost:port or http://127.0.0.1:port

    QList<Recorded> requests;

    // A port on which nothing listens (bound once, then closed).
    static quint16 refusedPort();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Handler m_handler;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace testhttp
