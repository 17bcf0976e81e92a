#pragma once

#include <QByteArray>
#include <QUrl>

struct SoapHttpRequest
{
    QUrl url;
    QByteArray body;
    QByteArray contentType;
    QByteArray soapAction; // sent quoted in the SOAPAction header
};

struct SoapHttpReply
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Carries one SOAP message to an endpoint and brings back the reply.
class SoapTransport
{
public:
    virtual ~SoapTransport() = default;
    // Throws SoapError when no HTTP reply arrives (connection refused, time-out).
    virtual SoapHttpReply post(const SoapHttpRequest &request) = 0;
};

// HTTP transport on the project's HTTP client: certificates verified, the whole call bounded by
// the time-out and the reply by the client's size cap. Blocks the calling thread in a local event
// loop; needs a Qt application object.
class QtSoapTransport : public SoapTransport
{
public:
    explicit QtSoapTransport(int timeoutMs = 60000) : m_timeoutMs(timeoutMs) {}
    SoapHttpReply post(const SoapHttpRequest &request) override;

private:
    int m_timeoutMs;
};
