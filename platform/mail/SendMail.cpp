// SMTP through libcurl: the message is built as MIME by libcurl, the attachment read from its file.

#include "platform/mail/SendMail.h"
#include "platform/mail/MailLibraries.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <memory>

namespace sendmail {

namespace {

// One reason per thread, so a send failing on one thread does not replace the reason another
// thread is about to read.
thread_local QString t_lastError;

// Counts QChars, not bytes, so accents do not shorten what is kept; a shorter text comes back
// whole.
QString cut(const QString &text) { return text.left(maxText); }

// Header fields come from the database: a line break would start a header of its own.
bool headerSafe(const QString &text)
{
    // Refuses tabs and DEL along with line breaks; accented letters pass and are left to
    // encodedWord. An empty text passes, so required fields need their own check.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// RFC 2047 for texts that are not plain ASCII (the subject carries accents).
QByteArray encodedWord(const QString &text)
{
    // One character outside ASCII puts the whole text into a single encoded word: "Olá" has the
    // UTF-8 bytes 4F 6C C3 A1 and becomes "=?UTF-8?B?T2zDoQ==?=".
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray rfc2822Date()
{
    return QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
}

// Returns Enviar's failure value, so that each check can store its reason and leave in one
// statement.
int fail(const QString &why)
{
    t_lastError = why;
    return 0;
}

// The pointer type picks the matching free function. curlLibrary() needs no null check here: a
// pointer to free exists only after Enviar got the library, and unique_ptr does not call its
// deleter for nullptr.
struct CurlDeleter
{
    void operator()(CURL *c) const { curlLibrary()->easy_cleanup(c); }
    void operator()(curl_mime *m) const { curlLibrary()->mime_free(m); }
    void operator()(curl_slist *l) const { curlLibrary()->slist_free_all(l); }
};

} // namespace

QString lastError()
{
    return t_lastError;
}

int Enviar(const QString &, int, const QString &, const QString &, const QString &smtpHostArg, int smtpPort,
           const QString &smtpUserArg, const QString &smtpPasswordArg, const QString &remetenteArg,
           const QString &nomeRemetenteArg, const QString &destinatarioArg, const QString &assuntoArg,
           const QString &arquivoAnexoArg, const wchar_t *corpo, int autenticar, int ssl, const QString &tipoConteudoArg,
           int confirmacaoLeitura, int anexar)
{
    // Cleared first, so that a successful send does not leave the reason of an earlier failure
    // behind.
    t_lastError.clear();
    // Only the host and the two addresses are trimmed. Blanks in the user, password, names and
    // subject are kept, since they may be part of the value.
    const QString smtpHost = cut(smtpHostArg).trimmed(), smtpUser = cut(smtpUserArg), smtpPassword = cut(smtpPasswordArg);
    const QString remetente = cut(remetenteArg).trimmed(), nomeRemetente = cut(nomeRemetenteArg);
    const QString destinatario = cut(destinatarioArg).trimmed(), assunto = cut(assuntoArg);
    const QString arquivoAnexo = cut(arquivoAnexoArg), tipoConteudo = cut(tipoConteudoArg);

    // The argument checks come before curlLibrary(), so a wrong setting is reported without
    // opening the library.
    if (smtpHost.isEmpty() || smtpPort <= 0 || smtpPort > 65535)
        return fail(QStringLiteral("Servidor SMTP não configurado."));
    // These are the texts that go into the URL, the envelope or a header line.
    for (const QString *text : {&smtpHost, &remetente, &nomeRemetente, &destinatario, &assunto, &tipoConteudo})
        if (!headerSafe(*text))
            return fail(QStringLiteral("Endereço, assunto ou servidor com caracteres de controle."));
    if (remetente.isEmpty() || destinatario.isEmpty())
        return fail(QStringLiteral("Remetente ou destinatário não informado."));
    // isFile() also turns down a directory. With anexar 0 the path is not checked.
    if (anexar && !QFileInfo(arquivoAnexo).isFile())
        return fail(QStringLiteral("Arquivo anexo não encontrado: %1").arg(arquivoAnexo));

    const CurlLibrary *const c = curlLibrary();
    if (!c)
        return fail(QStringLiteral("A biblioteca de envio de e-mail (libcurl) não está instalada."));
    // Declared before the lists and the MIME tree, so it is destroyed after them. libcurl keeps
    // only pointers to those, so their owners must outlive easy_perform; option strings such as
    // the URL it copies.
    std::unique_ptr<CURL, CurlDeleter> curl(c->easy_init());
    if (!curl)
        return fail(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
    const bool implicitTls = ssl == 1 && smtpPort == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(implicitTls ? "smtps" : "smtp", smtpHost).arg(smtpPort).toUtf8();
    c->easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    c->easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (ssl == 1) {
        // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of going
        // on in plain text. easy_setopt is variadic, so numeric options must be passed as long; an
        // int would be read wrongly on some platforms.
        c->easy_setopt(curl.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        c->easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
        c->easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    }
    const QByteArray user = smtpUser.toUtf8(), password = smtpPassword.toUtf8();
    // Only the value 1 turns on the login, as with ssl and confirmacaoLeitura, whereas any
    // non-zero anexar attaches the file.
    if (autenticar == 1) {
        c->easy_setopt(curl.get(), CURLOPT_USERNAME, user.constData());
        c->easy_setopt(curl.get(), CURLOPT_PASSWORD, password.constData());
    }
    // The bracketed forms serve both the envelope and the headers. The whole of destinatario
    // becomes one recipient; a list of addresses is not split.
    const QByteArray from = "<" + remetente.toUtf8() + ">", to = "<" + destinatario.toUtf8() + ">";
    c->easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, CurlDeleter> recipients(c->slist_append(nullptr, to.constData()));
    c->easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    // In seconds: 30 to connect and 300 for the whole transfer, attachment included. The caller's
    // thread is blocked meanwhile.
    c->easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    c->easy_setopt(curl.get(), CURLOPT_TIMEOUT, 300L);

    const QByteArray fromHeader = nomeRemetente.isEmpty() ? "From: " + from
                                                          : "From: " + encodedWord(nomeRemetente) + " " + from;
    // An entry left empty is skipped by the loop below, which is how the read receipt is dropped
    // when it is not wanted.
    const QByteArray headerLines[] = {
        "Date: " + rfc2822Date(),
        fromHeader,
        "To: " + to,
        "Subject: " + encodedWord(assunto),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@brelvex>",
        confirmacaoLeitura == 1 ? "Disposition-Notification-To: " + from : QByteArray(),
    };
    curl_slist *headerList = nullptr;
    for (const QByteArray &line : headerLines)
        if (!line.isEmpty())
            headerList = c->slist_append(headerList, line.constData());
    std::unique_ptr<curl_slist, CurlDeleter> headers(headerList);
    c->easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(c->mime_init(curl.get()));
    // The body is not cut to maxText. A null corpo sends an empty text part.
    const QByteArray body = QString::fromWCharArray(corpo ? corpo : L"").toUtf8();
    // An empty tipoConteudo gives "text/plain; charset=UTF-8". The charset is added to any type,
    // so callers pass a bare one such as "text/html".
    const QByteArray textType = (tipoConteudo.isEmpty() ? QStringLiteral("text/plain") : tipoConteudo).toLatin1()
        + "; charset=UTF-8";
    curl_mimepart *text = c->mime_addpart(mime.get());
    c->mime_data(text, body.constData(), size_t(body.size()));
    c->mime_type(text, textType.constData());
    c->mime_encoder(text, "quoted-printable");
    // The path is in the file system's encoding for opening the file; the recipient sees only the
    // bare file name, in UTF-8.
    const QByteArray path = QFile::encodeName(arquivoAnexo), name = QFileInfo(arquivoAnexo).fileName().toUtf8();
    if (anexar) {
        curl_mimepart *file = c->mime_addpart(mime.get());
        // The contents are read during easy_perform, so the file must stay in place until then.
        c->mime_filedata(file, path.constData());
        c->mime_filename(file, name.constData());
        c->mime_type(file, name.toLower().endsWith(".pdf") ? "application/pdf" : "application/octet-stream");
        c->mime_encoder(file, "base64");
    }
    c->easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());

    // Starts zeroed so that an empty buffer after a failure shows that libcurl wrote no detail,
    // and the general text of the result code is used instead.
    char errorText[CURL_ERROR_SIZE] = {};
    c->easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = c->easy_perform(curl.get());
    if (result != CURLE_OK)
        return fail(QString::fromUtf8(errorText[0] ? errorText : c->easy_strerror(result)));
    return 1;
}

} // namespace sendmail
