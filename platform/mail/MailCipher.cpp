// The cipher of the stored e-mail password.

#include "platform/mail/SendMail.h"

#include <QByteArray>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>

namespace sendmail {

namespace {

constexpr int keyBytes = 32;
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

QByteArray mailKey()
{
    const QByteArray setting = qgetenv("BRELVEX_MAIL_KEY").trimmed();
    if (setting.isEmpty())
        throw MailError("A chave da senha de e-mail (BRELVEX_MAIL_KEY) não está configurada.");
    QByteArray key;
    if (setting.size() == keyBytes * 2)
        key = QByteArray::fromHex(setting);
    else
        key = QByteArray::fromBase64(setting, QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != keyBytes)
        throw MailError("A chave da senha de e-mail (BRELVEX_MAIL_KEY) deve ter 32 bytes em hexadecimal ou base64.");
    return key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw MailError("Sem memória para cifrar a senha de e-mail.");
    return ctx;
}

auto bytes(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }
auto bytes(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }

} // namespace

QString Encrypt(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    const QByteArray key = mailKey();
    const QByteArray plain = texto.left(maxText).toUtf8();
    QByteArray out(nonceBytes + plain.size() + tagBytes, '\0');
    if (RAND_bytes(bytes(out), nonceBytes) != 1)
        throw MailError("Não foi possível gerar o vetor de inicialização da senha de e-mail.");
    CipherContext ctx = newContext();
    int len = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(out)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(out) + nonceBytes, &len, bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes(out) + nonceBytes + len, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, bytes(out) + nonceBytes + plain.size()) != 1)
        throw MailError("Não foi possível cifrar a senha de e-mail.");
    return QString::fromLatin1(out.toBase64());
}

QString Decrypt(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    const QByteArray key = mailKey();
    const auto decoded = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < nonceBytes + tagBytes)
        throw MailError("A senha de e-mail gravada não está no formato cifrado.");
    QByteArray in = decoded.decoded;
    const int plainSize = int(in.size()) - nonceBytes - tagBytes;
    QByteArray plain(plainSize, '\0');
    CipherContext ctx = newContext();
    int len = 0;
    const bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(in)) == 1
        && EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(in) + nonceBytes, plainSize) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, bytes(in) + nonceBytes + plainSize) == 1
        && EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + len, &len) == 1;
    if (!ok)
        throw MailError("A senha de e-mail gravada não pôde ser decifrada com a chave configurada.");
    return QString::fromUtf8(plain);
}

} // namespace sendmail
