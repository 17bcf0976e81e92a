/*
 * Sends one SOAP message as an HTTP POST under the configured time-out and passes status, content
 * type and body back without judging them.
 */
#include "platform/soap/SoapTransport.h"

#include "platform/http/HttpClient.h"
#include "platform/soap/XsTypes.h"

SoapHttpReply QtSoapTransport::post(const SoapHttpRequest &request)
{
    http::Request req;
    req.method = "POST";
    req.url = request.url;
    req.body = request.body;
    req.setHeader("Content-Type", request.contentType);
    req.setHeader("SOAPAction", '"' + request.soapAction + '"');
    http::Client client;
    client.deadlineMs = m_timeoutMs;
    try {
        const http::Reply reply = client.send(req);
        return {reply.status, reply.header("Content-Type"), reply.body};
    } catch (const http::HttpError &e) {
        // Turns the client's own exception into the one the interface promises.
        throw SoapError(e.what());
    }
}
