/*
 * Sends HTTP requests and blocks until the answer is in, on top of QNetworkAccessManager. send()
 * checks the request, then calls sendOnce() for the first address and for each redirect it agrees
 * to follow, all within one deadline. sendOnce() waits in a local event loop while signal handlers
 * collect the body, enforce the size limit and note TLS errors, then turns the outcome into a
 * Reply or an HttpError. An error status such as 404 is returned as a Reply, not thrown.
 */
#include "platform/http/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace http {

namespace {

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // A port left out counts as the scheme's own, so https without a port and https with port 443
    // match, while http and https on the same host do not.
    const auto defaultPort = [](const QUrl &u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && defaultPort(a) == defaultPort(b);
}

QString shownUrl(const QUrl &url)
{
    // User info and query can carry passwords or tokens, and this text goes into error messages.
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// The network stack writes header lines as given: a line break in a value taken from a reply or
// a setting would add headers of its own.
bool isSafeHeaderText(const QByteArray &text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

void MultipartForm::addField(const QString &name, const QString &value)
{
    m_parts.append({name, {}, value.toUtf8(), {}, false});
}

void MultipartForm::addFile(const QString &name, const QString &fileName, const QByteArray &data,
                            const QByteArray &contentType)
{
    m_parts.append({name, fileName, data, contentType, true});
}

// Makes a new object on each call, so a redirect that keeps its body can send the form again. The
// caller owns the result.
QHttpMultiPart *MultipartForm::build() const
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const Part &p : m_parts) {
        QHttpPart part;
        // quotes and line breaks in names would end the header parameter early
        auto clean = [](QString s) { return s.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(clean(p.name));
        if (p.isFile) {
            disposition += QStringLiteral("; filename=\"%1\"").arg(clean(p.fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader, p.contentType);
        }
        part.setRawHeader("Content-Disposition", disposition.toUtf8());
        part.setBody(p.data);
        multi->append(part);
    }
    return multi;
}

void Request::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Names compare without regard to case, so setting content-type replaces an existing
    // Content-Type instead of adding a second line.
    for (Header &h : headers) {
        if (sameName(h.name, name)) {
            h.value = value;
            return;
        }
    }
    headers.append({name, value});
}

bool Request::hasCredentials() const
{
    if (basicAuth)
        return true;
    for (const Header &h : headers) {
        if (sameName(h.name, "Authorization") || sameName(h.name, "Proxy-Authorization") || sameName(h.name, "Cookie"))
            return true;
    }
    return false;
}

QByteArray Reply::header(const QByteArray &name) const
{
    for (const Header &h : headers) {
        if (sameName(h.name, name))
            return h.value;
    }
    return {};
}

Client::Defaults &Client::defaults()
{
    // The constructor copies these values, so a change here reaches only clients made afterwards.
    static Defaults values;
    return values;
}

Client::Client()
    : deadlineMs(defaults().deadlineMs), maxReplyBytes(defaults().maxReplyBytes), caCertificates(defaults().caCertificates)
{
}

Client::~Client() = default;

QString Client::describe(Failure kind)
{
    switch (kind) {
    case Failure::ConnectionRefused: return QStringLiteral("Conexão recusada");
    case Failure::HostNotFound: return QStringLiteral("Servidor não encontrado");
    case Failure::Timeout: return QStringLiteral("Tempo de resposta esgotado");
    case Failure::Tls: return QStringLiteral("Falha na conexão segura");
    case Failure::TooLarge: return QStringLiteral("Resposta maior que o permitido");
    case Failure::Truncated: return QStringLiteral("Resposta incompleta");
    case Failure::Network: return QStringLiteral("Falha de comunicação");
    }
    return {};
}

Reply Client::send(const Request &request)
{
    if (!QCoreApplication::instance())
        throw HttpError(Failure::Network, QStringLiteral("Falha de comunicação: aplicação sem laço de eventos."));
    const QString scheme = request.url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw HttpError(Failure::Network, QStringLiteral("Endereço inválido: %1").arg(shownUrl(request.url)));
    // The message names the header but leaves out its value, which may be a secret; simplified()
    // flattens line breaks in the name.
    for (const Header &h : request.headers) {
        if (h.name.isEmpty() || !isSafeHeaderText(h.name) || !isSafeHeaderText(h.value))
            throw HttpError(Failure::Network, QStringLiteral("Cabeçalho inválido na requisição: %1")
                                                  .arg(QString::fromLatin1(h.name).simplified()));
    }
    // Kept for later sends, so open connections can be reused. The manager belongs to the thread
    // that creates it, so a client has to stay on the thread of its first send.
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();

    QElapsedTimer clock;
    clock.start();
    QUrl url = request.url;
    QByteArray method = request.method.toUpper();
    bool withBody = true;
    for (int hop = 0;; ++hop) {
        // Redirects share one deadline: with 10000 ms allowed and 7000 ms spent, the next hop gets
        // 3000 ms.
        const int remaining = deadlineMs - int(clock.elapsed());
        if (remaining <= 0)
            throw HttpError(Failure::Timeout, QStringLiteral("%1 (%2 ms): %3").arg(describe(Failure::Timeout)).arg(deadlineMs).arg(shownUrl(url)));
        Reply reply = sendOnce(request, url, method, withBody, remaining);
        // hop counts the redirects already followed. With maxRedirects at 2, hops 0, 1 and 2 are
        // sent, and a third redirect goes back to the caller as it came.
        if (!isRedirect(reply.status) || hop >= maxRedirects)
            return reply;
        // Location may be relative to the current address: seen at /x/a, "/b" leads to /b and "b"
        // to /x/b.
        const QUrl next = url.resolved(QUrl::fromEncoded(reply.header("Location")));
        const QString nextScheme = next.scheme().toLower();
        if (!next.isValid() || (nextScheme != QLatin1String("http") && nextScheme != QLatin1String("https")))
            return reply;
        // A request that began with https is not continued over plain http; the caller gets the
        // redirect reply instead.
        if (scheme == QLatin1String("https") && nextScheme != QLatin1String("https"))
            return reply;
        // Credentials are sent again on each hop, so a hop to another origin would hand them to a
        // different server.
        if (request.hasCredentials() && !sameOrigin(url, next))
            return reply;
        // 303 continues as GET, and so does a POST answered with 301 or 302. 307 and 308 repeat
        // the method and body, and a PUT answered with 301 stays a PUT.
        if (reply.status == 303 || ((reply.status == 301 || reply.status == 302) && method == "POST")) {
            method = "GET";
            withBody = false;
        }
        url = next;
    }
}

Reply Client::sendOnce(const Request &request, const QUrl &url, const QByteArray &method,
                       bool withBody, int remainingMs)
{
    QNetworkRequest nr(url);
    // Redirects must come back as replies, or the stack could follow them past the checks in
    // send().
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    nr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    nr.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caCertificates.isEmpty())
        tls.addCaCertificates(caCertificates);
    nr.setSslConfiguration(tls);
    // Without this the stack asks for gzip and unpacks it, and the announced length no longer
    // tells whether the body arrived whole.
    nr.setRawHeader("Accept-Encoding", "identity");
    if (request.basicAuth) {
        const QByteArray pair = request.user.toUtf8() + ':' + request.password.toUtf8();
        nr.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    // These come last because setRawHeader() replaces an earlier value: an Authorization or
    // Accept-Encoding given in the request wins over the one set above.
    for (const Header &h : request.headers)
        nr.setRawHeader(h.name, h.value);

    QNetworkReply *reply = nullptr;
    if (withBody && request.form) {
        // The stack reads the form while sending, so it has to live as long as the reply. As the
        // reply's child it is freed together with it.
        QHttpMultiPart *multi = request.form->build();
        reply = m_manager->sendCustomRequest(nr, method, multi);
        multi->setParent(reply);
    } else if (withBody && !request.body.isEmpty()) {
        reply = m_manager->sendCustomRequest(nr, method, request.body);
    } else {
        reply = m_manager->sendCustomRequest(nr, method);
    }
    // Deletes the reply on every way out, exceptions included. Being declared before the loop, it
    // is destroyed after it, and by then the handlers bound to the loop are disconnected and
    // cannot touch variables that are gone.
    std::unique_ptr<QNetworkReply> owner(reply);

    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    QStringList tlsProblems;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { timedOut = true; reply->abort(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        // A body of exactly maxReplyBytes passes. Replies that announce no length are stopped
        // here, once too much has arrived.
        if (body.size() > maxReplyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // A length announced above the limit ends the transfer without waiting for the body.
        if (announced.isValid() && announced.toLongLong() > maxReplyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // Collected for the error text only. As ignoreSslErrors() is not called, the stack itself ends
    // the connection.
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            tlsProblems << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(remainingMs);
    // A reply that has already finished does not emit the signal again, and nothing would end the
    // loop. Timers and network events of the rest of the program still run in here, so other code
    // may be entered before send() returns; user input is held back.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (!tooLarge && !timedOut && reply->isOpen())
        body += reply->readAll();

    const QString where = shownUrl(url);
    // Both flags are tested before the reply's own error, because abort() leaves a cancelled error
    // that would be reported as a plain network failure.
    if (timedOut)
        throw HttpError(Failure::Timeout, QStringLiteral("%1 (%2 ms): %3").arg(describe(Failure::Timeout)).arg(deadlineMs).arg(where));
    if (tooLarge)
        throw HttpError(Failure::TooLarge, QStringLiteral("%1 (%2 bytes): %3").arg(describe(Failure::TooLarge)).arg(maxReplyBytes).arg(where));

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const auto fail = [&](Failure kind) {
        QString text = describe(kind) + QStringLiteral(": ") + where;
        if (!tlsProblems.isEmpty())
            text += QStringLiteral(" (") + tlsProblems.join(QStringLiteral("; ")) + QLatin1Char(')');
        else if (!reply->errorString().isEmpty())
            text += QStringLiteral(" (") + reply->errorString() + QLatin1Char(')');
        return HttpError(kind, text);
    };
    // Codes below 200 are the transport's own; above, the stack only names an HTTP status.
    if (error != QNetworkReply::NoError && (error < 200 || !statusAttr.isValid())) {
        switch (error) {
        case QNetworkReply::ConnectionRefusedError: throw fail(Failure::ConnectionRefused);
        case QNetworkReply::HostNotFoundError: throw fail(Failure::HostNotFound);
        case QNetworkReply::TimeoutError: throw fail(Failure::Timeout);
        case QNetworkReply::SslHandshakeFailedError: throw fail(Failure::Tls);
        // With a status the headers had arrived and the body was cut off; without one there was no
        // reply to speak of.
        case QNetworkReply::RemoteHostClosedError:
            throw fail(statusAttr.isValid() ? Failure::Truncated : Failure::Network);
        default:
            throw fail(tlsProblems.isEmpty() ? Failure::Network : Failure::Tls);
        }
    }
    if (!statusAttr.isValid())
        throw fail(Failure::Network);

    Reply result;
    result.status = statusAttr.toInt();
    result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    result.url = url;
    for (const auto &pair : reply->rawHeaderPairs())
        result.headers.append({pair.first, pair.second});
    const QByteArray announced = result.header("Content-Length");
    // HEAD, 204 and 304 replies may announce a length without sending a body. Otherwise 1000 bytes
    // announced and 900 received is Truncated, while a missing or unreadable length is not
    // checked.
    if (!announced.isEmpty() && method != "HEAD" && result.status != 204 && result.status != 304) {
        bool ok = false;
        const qint64 expected = announced.trimmed().toLongLong(&ok);
        if (ok && expected != body.size())
            throw HttpError(Failure::Truncated, QStringLiteral("%1 (%2 de %3 bytes): %4")
                                                    .arg(describe(Failure::Truncated)).arg(body.size()).arg(expected).arg(where));
    }
    result.body = std::move(body);
    return result;
}

} // namespace http
