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

#include <QtGlobal>

namespace mailtest {

// The key of the stored mail passwords (BRELVEX_MAIL_KEY) set while one lives, the previous
// setting back afterwards.
class MailKey
{
public:
    explicit MailKey(const QByteArray &key) : m_old(qgetenv("BRELVEX_MAIL_KEY")), m_had(qEnvironmentVariableIsSet("BRELVEX_MAIL_KEY"))
    {
        qputenv("BRELVEX_MAIL_KEY", key);
    }
    ~MailKey() { m_had ? qputenv("BRELVEX_MAIL_KEY", m_old) : qunsetenv("BRELVEX_MAIL_KEY"); }
    MailKey(const MailKey &) = delete;
    MailKey &operator=(const MailKey &) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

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
