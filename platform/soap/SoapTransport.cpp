#include "platform/soap/SoapTransport.h"

#include "platform/soap/XsTypes.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

SoapHttpReply QtSoapTransport::post(const SoapHttpRequest &request)
{
    QNetworkAccessManager manager;
    QNetworkRequest req(request.url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    req.setRawHeader("SOAPAction", '"' + request.soapAction + '"');
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = manager.post(req, request.body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { timedOut = true; reply->abort(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    SoapHttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    out.body = reply->readAll();
    const QString error = reply->errorString();
    const bool noHttpReply = out.status == 0;
    reply->deleteLater();
    if (timedOut)
        throw SoapError("no reply from " + request.url.toString(QUrl::RemoveUserInfo).toStdString() + " within the time-out");
    if (noHttpReply)
        throw SoapError("cannot reach " + request.url.toString(QUrl::RemoveUserInfo).toStdString() + ": " + error.toStdString());
    return out;
}
