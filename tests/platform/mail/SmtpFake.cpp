/*
 * Plays the server side of an SMTP session on a thread of its own. The constructor starts the
 * thread and waits for its port; run() then takes one connection after another, answers each
 * command by its first four letters and gathers the envelope in a local message. The end of DATA
 * moves that message to the list the test reads, under the mutex that also guards the refused
 * address. The destructor raises the stop flag and joins the thread.
 */
#include "SmtpFake.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace mailtest {

SmtpFake::SmtpFake()
{
    start();
    while (m_port == 0)
        QThread::msleep(1);
}

SmtpFake::~SmtpFake()
{
    m_stop = true;
    // run() uses the members, so it must have ended before they are destroyed.
    wait();
}

void SmtpFake::run()
{
    // Created here and not as a member, because Qt sockets belong to the thread that makes them.
    // No event loop runs, hence the waitFor calls.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    m_port = server.serverPort();
    while (!m_stop) {
        // The short wait lets the loop notice m_stop while no client comes.
        if (!server.waitForNewConnection(50))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        auto send = [&](const QByteArray &line) {
            socket->write(line + "\r\n");
            socket->waitForBytesWritten(1000);
        };
        // Gives false on stop, disconnect or five silent seconds, which ends the session.
        auto readLine = [&](QByteArray &line) {
            while (!socket->canReadLine()) {
                if (m_stop || !socket->waitForReadyRead(5000))
                    return false;
            }
            line = socket->readLine();
            line.chop(line.endsWith("\r\n") ? 2 : 1);
            return true;
        };
        Received message;
        send("220 fake ESMTP");
        QByteArray line;
        while (readLine(line)) {
            const QByteArray verb = line.left(4).toUpper();
            if (verb == "EHLO") {
                send("250-fake");
                send("250 AUTH PLAIN LOGIN");
            } else if (verb == "HELO") {
                send("250 fake");
            } else if (verb == "AUTH") {
                const QList<QByteArray> parts = line.split(' ');
                // "AUTH PLAIN token" has three parts; with fewer, the token is asked for and comes
                // on the next line.
                if (parts.size() >= 3) {
                    message.authPlain = parts.at(2);
                } else {
                    send("334 ");
                    readLine(message.authPlain);
                }
                send("235 ok");
            } else if (verb == "MAIL") {
                message.mailFrom = line.mid(line.indexOf(':') + 1).trimmed();
                send("250 ok");
            } else if (verb == "RCPT") {
                const QByteArray to = line.mid(line.indexOf(':') + 1).trimmed();
                QMutexLocker l(&m_mutex);
                if (!m_refused.isEmpty() && to.contains(m_refused)) {
                    send("550 5.1.1 user unknown");
                } else {
                    message.rcptTo << to;
                    send("250 ok");
                }
            } else if (verb == "DATA") {
                send("354 go on");
                QByteArray data;
                while (readLine(line) && line != ".")
                    data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                message.data = data;
                {
                    QMutexLocker l(&m_mutex);
                    // Stored before the 250 goes out, so a client that was told of success finds
                    // its mail in received().
                    m_received << message;
                }
                message = Received{};
                send("250 queued");
            } else if (verb == "QUIT") {
                send("221 bye");
                break;
            } else if (verb == "RSET" || verb == "NOOP") {
                send("250 ok");
            } else {
                send("502 not here");
            }
        }
        socket->disconnectFromHost();
    }
}

} // namespace mailtest
