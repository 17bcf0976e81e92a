#pragma once
// A loopback SMTP server for the mail tests: speaks enough of the protocol for one client at a time
// (EHLO, AUTH PLAIN/LOGIN, MAIL, RCPT, DATA, QUIT) on its own thread, since the client blocks the
// test's thread while it sends, and keeps what it received.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

namespace mailtest {

struct Received
{
    QByteArray mailFrom;
    QList<QByteArray> rcptTo;
    QByteArray data;                    // the message as sent, dot-stuffing undone
    QByteArray authPlain;               // the AUTH PLAIN token as sent (base64), empty without a login
};

class SmtpFake final : public QThread
{
public:
    SmtpFake();
    ~SmtpFake() override;

    quint16 port() const { return m_port; }
    // Recipients refused with 550 (the server's "user unknown").
    void refuseRecipient(const QByteArray &address) { QMutexLocker l(&m_mutex); m_refused = address; }
    QList<Received> received() const { QMutexLocker l(&m_mutex); return m_received; }

protected:
    void run() override;

private:
    mutable QMutex m_mutex;
    QList<Received> m_received;
    QByteArray m_refused;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_stop{false};
};

} // namespace mailtest
