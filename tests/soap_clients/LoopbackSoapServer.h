/*
 * Listens on a free local port, gathers bytes until a whole HTTP request has arrived, stores it
 * and writes back the reply the test has set. A test sets status and reply first, points its
 * client at url(), and reads requests or header() once the call is over. Unfinished input waits in
 * m_buffers, one entry per socket.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

// A one-thread HTTP fake on 127.0.0.1: records each request and answers with the canned reply.
// It runs in the event loop that the SOAP transport spins while it waits.
class LoopbackSoapServer : public QTcpServer
{
public:
    struct Request { QByteArray head; QByteArray body; };

    LoopbackSoapServer()
    {
        // QCoreApplication keeps referring to argc and argv while it lives, so they must outlast
        // this constructor.
        static int argc = 1;
        static char name[] = "soap_tests";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/service").arg(serverPort()); }
    // Reads the latest request only, so one must have been recorded. Case is ignored, and an
    // absent header gives an empty array.
    QByteArray header(const char *name) const
    {
        for (const QByteArray &line : requests.back().head.split('\n'))
            if (line.toLower().startsWith(QByteArray(name).toLower() + ':'))
                return line.mid(line.indexOf(':') + 1).trimmed();
        return {};
    }

    int status = 200;
    QByteArray reply;
    std::vector<Request> requests;

private:
    void serve(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        // Without a Content-Length line this stays 0 and the request counts as complete at the
        // blank line.
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        // The body must be copied out before the next line, which destroys the entry buffer refers
        // to.
        requests.push_back({head, buffer.mid(end + 4, length)});
        m_buffers.remove(s);
        s->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error")
                 + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(reply.size())
                 + "\r\nConnection: close\r\n\r\n" + reply);
        s->disconnectFromHost();
    }

    QHash<QTcpSocket *, QByteArray> m_buffers;
};
