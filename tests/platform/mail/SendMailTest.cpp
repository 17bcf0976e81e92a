// The mail library against a loopback SMTP server, and the cipher of the stored password.

#include "platform/mail/SendMail.h"
#include "platform/mail/SmtpFake.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The two keys differ in their first two digits alone, so a cipher that ignored part of the key
// could be caught.
const QByteArray keyA = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const QByteArray keyB = "ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

using mailtest::MailKey;

// What the tests vary in a mail. The defaults describe a session without login or TLS; port and
// file are filled in by SetUp().
struct Message
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString to = QStringLiteral("produtor@fazenda.test");
    QString subject = QStringLiteral("Referente à Ordem de Compra 42");
    QString file;
    int auth = 0;
    int ssl = 0;
};

// Passes the varying fields on and fixes the rest. The result is 1 for a mail sent and 0 for a
// refusal, whose reason is then in sendmail::lastError().
int send(const Message &m)
{
    return sendmail::Enviar(m.host, 110, "comprador@frigorifico.test", "s3cr3t", m.host, m.port,
                            "comprador@frigorifico.test", "s3cr3t", "comprador@frigorifico.test", "", m.to, m.subject,
                            m.file, L"Prezado Fornecedor \r\n\r\nSegue e-mail", m.auth, m.ssl, "text/plain", 0, 1);
}

// GoogleTest builds a new fixture for each test, so each starts with its own server, an empty list
// of received mails and no refused recipient.
class SendMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Already valid here: the fake's constructor returns once its port is known.
        m_message.port = m_server.port();
        m_message.file = m_dir.filePath("ORDEM_COMPRA.PDF");
        // The file closes when f goes out of scope, so its content is on disk before a test sends
        // it.
        QFile f(m_message.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 fake order\n");
    }
    QTemporaryDir m_dir;
    mailtest::SmtpFake m_server;
    Message m_message;
};

TEST_F(SendMailTest, SendsTheMessageWithItsAttachmentAndLogsIn)
{
    m_message.auth = 1;
    ASSERT_EQ(send(m_message), 1) << sendmail::lastError().toStdString();
    const auto received = m_server.received();
    // Must stop the test when it fails, since first() needs a non-empty list.
    ASSERT_EQ(received.size(), 1);
    const mailtest::Received &r = received.first();
    EXPECT_EQ(r.mailFrom, "<comprador@frigorifico.test>");
    ASSERT_EQ(r.rcptTo.size(), 1);
    EXPECT_EQ(r.rcptTo.first(), "<produtor@fazenda.test>");
    // A PLAIN token is NUL, user, NUL, password. The length is given because the text holds NULs:
    // 1 + 26 + 1 + 6 = 34.
    EXPECT_EQ(QByteArray::fromBase64(r.authPlain), QByteArray("\0comprador@frigorifico.test\0s3cr3t", 34));
    // The à forces an encoded word. The 31 bytes of UTF-8 make 44 base64 characters, which fit in
    // a single word of at most 75.
    EXPECT_TRUE(r.data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Referente à Ordem de Compra 42").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(r.data.contains("filename=\"ORDEM_COMPRA.PDF\""));
    // Twenty bytes make 28 base64 characters, so no line break splits the text looked for.
    EXPECT_TRUE(r.data.contains(QByteArray("%PDF-1.4 fake order\n").toBase64()));
    EXPECT_TRUE(r.data.contains("Prezado Fornecedor"));
}

TEST_F(SendMailTest, RefusalsAnswerZeroWithAReason)
{
    struct Case { const char *tag; std::function<void(Message &)> change; const char *reason; };
    // The expected reason tells who refused. The default recipient is refused by the server too,
    // so a bad subject or a missing file that got that far would show 550 and not its own reason.
    // The TLS case takes another recipient so that 550 cannot be what stops it.
    const Case cases[] = {
        {"recipient-refused-by-server", [](Message &) {}, "550"},
        {"header-injection-in-subject", [](Message &m) { m.subject += "\r\nBcc: x@y.test"; }, "controle"},
        {"attachment-missing", [](Message &m) { m.file += ".none"; }, "ORDEM_COMPRA.PDF.none"},
        {"no-smtp-host", [](Message &m) { m.host.clear(); }, "SMTP"},
        // the fake offers no STARTTLS: a required TLS is never given up for a plain session
        {"tls-required-but-not-offered", [](Message &m) { m.ssl = 1; m.to = "outro@fazenda.test"; }, ""},
    };
    m_server.refuseRecipient("produtor@fazenda.test");
    for (const Case &c : cases) {
        // A fresh copy per case keeps the changes from piling up.
        Message m = m_message;
        c.change(m);
        EXPECT_EQ(send(m), 0) << c.tag;
        EXPECT_TRUE(sendmail::lastError().contains(QString::fromUtf8(c.reason))) << c.tag << ": " << sendmail::lastError().toStdString();
        // Error texts may reach users or logs, so the password must not be in them.
        EXPECT_FALSE(sendmail::lastError().contains("s3cr3t")) << c.tag;
    }
    EXPECT_TRUE(m_server.received().isEmpty());
}

TEST_F(SendMailTest, TextsLongerThan255CharactersAreCut)
{
    m_message.subject = QString(300, QLatin1Char('x'));
    ASSERT_EQ(send(m_message), 1) << sendmail::lastError().toStdString();
    const QByteArray data = m_server.received().value(0).data;
    // The line end right after the 255th x rules out both a longer subject and a folded one. Plain
    // ASCII needs no encoded word, so the text can be compared directly.
    EXPECT_TRUE(data.contains("Subject: " + QByteArray(255, 'x') + "\r\n")) << data.left(600).toStdString();
}

TEST(MailCipher, DecryptReversesEncryptUnderTheSameKeyOnly)
{
    const QString passwords[] = {QStringLiteral("s3cr3t"), QStringLiteral("senha com acentuação e espaço"), QString(255, 'p')};
    for (const QString &password : passwords) {
        QString stored;
        {
            // Lives to the end of this block, so keyA is no longer set when keyB takes its place
            // below.
            MailKey key(keyA);
            stored = sendmail::Encrypt(password);
            EXPECT_NE(stored, password);
            EXPECT_LE(stored.size(), 400);
            EXPECT_NE(sendmail::Encrypt(password), stored);            // a fresh nonce every time
            EXPECT_EQ(sendmail::Decrypt(stored), password);
        }
        MailKey other(keyB);
        // A wrong key must be noticed and throw, not return garbage as if it were the password.
        EXPECT_THROW(sendmail::Decrypt(stored), sendmail::MailError);
    }
    MailKey key(keyA);
    EXPECT_EQ(sendmail::Encrypt({}), QString());
    EXPECT_EQ(sendmail::Decrypt({}), QString());
    // Text that Encrypt did not produce is refused and not handed back as it is.
    EXPECT_THROW(sendmail::Decrypt(QStringLiteral("texto em claro")), sendmail::MailError);
}

TEST(MailCipher, MissingOrMalformedKeyIsRefused)
{
    // The last one is a single character short of the 64 that keyA and keyB have.
    for (const QByteArray &bad : {QByteArray(), QByteArray("curta"), QByteArray(63, 'a')}) {
        MailKey key(bad);
        EXPECT_THROW(sendmail::Encrypt(QStringLiteral("x")), sendmail::MailError) << bad.constData();
    }
}

} // namespace
