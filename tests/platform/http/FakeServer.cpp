/*
 * Serves canned HTTP and HTTPS answers on the loopback interface. FakeServer hands each accepted
 * socket to a Connection, which gathers one request, adds it to the server's list, asks the
 * handler for an Answer, writes it and hangs up. Everything is driven by Qt signals, so an
 * application object must exist and the server's thread must process events during a call.
 * Certificate and handler are read when a connection arrives, so they have to be set before the
 * client connects. The certificates come from the openssl tool, run once per program.
 */
#include "FakeServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace testhttp {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps references to argc and argv, so they must live as long as the
    // application does; hence the statics.
    static int argc = 1;
    static char name[] = "brelvex-test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Ignores case and takes the first match. A missing header and one with an empty value both come
// back empty.
QByteArray Recorded::header(const QByteArray &name) const
{
    for (const http::Header &h : headers) {
        if (h.name.compare(name, Qt::CaseInsensitive) == 0)
            return h.value;
    }
    return {};
}

namespace {

void openssl(const QString &dir, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    // waitForFinished is also false when the tool could not be started, so a machine without
    // openssl ends here too.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        std::fprintf(stderr, "openssl %s failed: %s\n", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        std::abort();
    }
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

TestPki makePki()
{
    static QTemporaryDir dir;
    const QString d = dir.path();
    // -nodes leaves the key files unencrypted, so they can be loaded without a passphrase.
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    openssl(d, QStringList{"req", "-x509"} + ec + QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "2",
             "-subj", "/CN=Brelvex Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    openssl(d, QStringList{"req"} + ec + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"});
    // The names a client checks are given in this file, which is handed to the signing step. It
    // must be closed before openssl runs, or its text could still be in the buffer.
    QFile ext(d + "/server.ext");
    ext.open(QIODevice::WriteOnly);
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
    ext.close();
    openssl(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "server.crt", "-days", "2", "-extfile", "server.ext"});
    // Carries the same host names as the server certificate, so a client can reject it only for
    // lack of trust and not for a name mismatch.
    openssl(d, QStringList{"req", "-x509"} + ec + QStringList{"-keyout", "other.key", "-out", "other.crt", "-days", "2",
             "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    TestPki pki;
    pki.authority = QSslCertificate(readFile(d + "/ca.crt"));
    pki.server = QSslCertificate(readFile(d + "/server.crt"));
    pki.serverKey = QSslKey(readFile(d + "/server.key"), QSsl::Ec);
    pki.untrusted = QSslCertificate(readFile(d + "/other.crt"));
    pki.untrustedKey = QSslKey(readFile(d + "/other.key"), QSsl::Ec);
    if (pki.authority.isNull() || pki.server.isNull() || pki.serverKey.isNull() || pki.untrusted.isNull())
        std::abort();
    return pki;
}

// One connection: reads one request, writes one answer, closes.
class Connection : public QObject
{
public:
    // The socket becomes a child, so the deleteLater on disconnect frees both; a connection still
    // open when the server is destroyed goes with it.
    Connection(QTcpSocket *socket, FakeServer *server, FakeServer::Handler handler)
        : QObject(server), m_socket(socket), m_server(server), m_handler(std::move(handler))
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::onRead);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    // A request may arrive in pieces, so each call appends to the buffer and parses again from the
    // start until headers and body are complete.
    void onRead()
    {
        m_buffer += m_socket->readAll();
        if (m_answered)
            return;
        const int end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes. "POST /api/ordem?x=1 HTTP/1.1" gives the method POST and the path
        // /api/ordem?x=1.
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        Recorded r;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        qint64 length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            http::Header h{lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()};
            if (h.name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = h.value.toLongLong();
            r.headers.append(h);
        }
        // The 4 is the blank-line marker itself: with end at 60 and a Content-Length of 7, the
        // request is complete at 71 bytes.
        if (m_buffer.size() < end + 4 + length)
            return;
        r.body = m_buffer.mid(end + 4, length);
        m_answered = true;
        m_server->requests.append(r);
        // Without a handler the default Answer goes out: 200 OK with an empty body.
        const Answer a = m_handler ? m_handler(r) : Answer{};
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
        for (const http::Header &h : a.headers)
            head += h.name + ": " + h.value + "\r\n";
        // A claimed length above the real one, say 100 for a body of 10 bytes, makes the close
        // look like a cut-off transfer.
        head += "Content-Length: " + QByteArray::number(a.announcedLength >= 0 ? a.announcedLength : a.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        if (a.trickleMs <= 0) {
            m_socket->write(a.body);
            finish();
            return;
        }
        m_pending = a.body;
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            // Sends one byte per tick; the tick after the last byte closes, and so does the first
            // one after the client has hung up.
            if (m_pending.isEmpty() || m_socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                finish();
                return;
            }
            m_socket->write(m_pending.left(1));
            m_pending.remove(0, 1);
        });
        timer->start(a.trickleMs);
    }

    void finish()
    {
        // disconnectFromHost still sends what is waiting to be written before it closes, so the
        // answer is not cut short.
        m_socket->flush();
        m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    FakeServer *m_server;
    FakeServer::Handler m_handler;
    QByteArray m_buffer;
    QByteArray m_pending;
    bool m_answered = false;
};

} // namespace

const TestPki &TestPki::instance()
{
    static const TestPki pki = makePki();
    return pki;
}

FakeServer::FakeServer(Handler handler) : m_handler(std::move(handler)) {}

// A non-null certificate is what switches the server to TLS, both for new connections and for the
// scheme in baseUrl.
void FakeServer::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

void FakeServer::start()
{
    if (!listen(QHostAddress::LocalHost, 0))
        std::abort();
}

QUrl FakeServer::baseUrl() const
{
    if (m_certificate.isNull())
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()));
    return QUrl(QStringLiteral("https://localhost:%1").arg(serverPort()));
}

quint16 FakeServer::refusedPort()
{
    // Port 0 lets the system pick a free port; the number is of use only until another program
    // binds it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void FakeServer::incomingConnection(qintptr descriptor)
{
    if (m_certificate.isNull()) {
        auto *socket = new QTcpSocket;
        socket->setSocketDescriptor(descriptor);
        new Connection(socket, this, m_handler);
        return;
    }
    auto *socket = new QSslSocket;
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Connected before encryption starts, so no decrypted data can arrive unheard.
    new Connection(socket, this, m_handler);
    socket->startServerEncryption();
}

} // namespace testhttp
