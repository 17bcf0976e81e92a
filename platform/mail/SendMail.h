#pragma once
// The mail library the order e-mail goes through: one message with one attached file over SMTP,
// and the cipher of the e-mail password the company keeps in its settings.
//
// Every text argument is cut to 255 characters, as the library has always taken them.

#include <QString>
#include <stdexcept>

namespace sendmail {

constexpr int maxText = 255;

class MailError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Sends the message; answers 1 when the server took it, 0 otherwise (lastError() tells why).
// The POP3 host, port, user and password are kept for the servers that wanted a POP3 login before
// SMTP; no server of ours asks for it, so they are not used. `autenticar` 1 logs in to the SMTP
// server with smtpUser/smtpPassword; `ssl` 1 requires TLS (implicit on port 465, STARTTLS
// elsewhere) with the server's certificate verified. `confirmacaoLeitura` 1 asks the reader's
// program for a read receipt; `anexar` 0 leaves the file out.
int Enviar(const QString &pop3Host, int pop3Port, const QString &pop3User, const QString &pop3Password,
           const QString &smtpHost, int smtpPort, const QString &smtpUser, const QString &smtpPassword,
           const QString &remetente, const QString &nomeRemetente, const QString &destinatario,
           const QString &assunto, const QString &arquivoAnexo, const wchar_t *corpo, int autenticar, int ssl,
           const QString &tipoConteudo, int confirmacaoLeitura, int anexar);

// Why the last Enviar of this thread answered 0 (never holds the password).
QString lastError();

// The stored password: AES-256-GCM under the key of the setting BRELVEX_MAIL_KEY (32 bytes, as 64
// hexadecimal digits or in base64), written as base64 of nonce, cipher text and tag. Both throw
// MailError when the key is missing or malformed; Decrypt also when the text was not enciphered
// under that key or was altered. An empty text stays empty. A password of 255 characters gives
// an enciphered text of up to 380 characters.
QString Encrypt(const QString &texto);
QString Decrypt(const QString &texto);

} // namespace sendmail
