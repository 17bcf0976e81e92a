#pragma once
// Synchronous HTTP(S) calls for the outside-service clients.
//
// A call blocks its caller but keeps the window painting: it runs a local event loop that leaves
// user input aside until the reply is complete. Every call has an overall deadline and a cap on
// the reply's size, because the transfer time-out of the network stack only watches for silence
// and would let a server that trickles one byte a second hold the window forever.
//
// HTTPS always verifies the server's certificate against the system's authorities (plus any
// given in caCertificates). Redirects are not followed unless maxRedirects > 0, and never to
// another scheme, host or port while the call carries credentials (basic authentication or a
// hand-set Authorization header), since the network stack would forward them to the new server.
//
// A header name or value with a line break or NUL is refused (HttpError) before anything is sent.
//
// Any HTTP status comes back as a Reply; the caller decides what a status means. Transport
// failures (refused, unreachable, certificate, time-out, too large, cut short) throw HttpError.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <stdexcept>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace http {

enum class Failure {
    ConnectionRefused,   // nothing listens on the port
    HostNotFound,
    Timeout,             // the overall deadline passed
    Tls,                 // handshake or certificate check failed
    TooLarge,            // the reply went over maxReplyBytes
    Truncated,           // the connection closed before the announced body was complete
    Network,             // any other transport failure
};

class HttpError : public std::runtime_error
{
public:
    HttpError(Failure kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind) {}
    Failure kind() const { return m_kind; }
    QString message() const { return QString::fromStdString(what()); }
private:
    Failure m_kind;
};

struct Header
{
    QByteArray name;
    QByteArray value;
};

// Fields and files of a multipart/form-data body.
class MultipartForm
{
public:
    void addField(const QString &name, const QString &value);
    void addFile(const QString &name, const QString &fileName, const QByteArray &data,
                 const QByteArray &contentType = "application/octet-stream");
    bool isEmpty() const { return m_parts.isEmpty(); }
    QHttpMultiPart *build() const;          // new object, owned by the caller

private:
    struct Part { QString name; QString fileName; QByteArray data; QByteArray contentType; bool isFile; };
    QList<Part> m_parts;
};

struct Request
{
    QByteArray method = "GET";
    QUrl url;
    QList<Header> headers;                  // sent as given, after the defaults
    QByteArray body;
    std::optional<MultipartForm> form;      // when set, the body is this form and `body` is ignored
    // Basic authentication, sent with the first request (no challenge round trip).
    bool basicAuth = false;
    QString user;
    QString password;

    void setHeader(const QByteArray &name, const QByteArray &value);
    bool hasCredentials() const;
};

struct Reply
{
    int status = 0;
    QByteArray reason;
    QByteArray body;
    QList<Header> headers;
    QUrl url;                               // where the final answer came from

    QByteArray header(const QByteArray &name) const;   // case-insensitive; empty when missing
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

class Client
{
public:
    Client();
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Starting values of every new client. Clients made deep inside a business routine take
    // them from here; a test points them at its own authority or shortens the deadline.
    struct Defaults
    {
        int deadlineMs = 60000;
        qint64 maxReplyBytes = 32 * 1024 * 1024;
        QList<QSslCertificate> caCertificates;
    };
    static Defaults &defaults();

    int deadlineMs;                         // whole call, redirects included
    qint64 maxReplyBytes;
    int maxRedirects = 0;
    QList<QSslCertificate> caCertificates;  // trusted besides the system's authorities

    Reply send(const Request &request);

    // Texts of the failures, for the messages of callers that translate them.
    static QString describe(Failure kind);

private:
    Reply sendOnce(const Request &request, const QUrl &url, const QByteArray &method,
                   bool withBody, int remainingMs);
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace http
