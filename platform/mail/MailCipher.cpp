// The cipher of the stored e-mail password.

#include "platform/mail/SendMail.h"
#include "platform/mail/MailLibraries.h"

#include <QByteArray>
#include <memory>

namespace sendmail {

namespace {

// The stored form is the base64 of nonce, ciphertext and tag in a row. The sizes are not written
// with it, so changing one makes passwords stored earlier unreadable.
constexpr int keyBytes = 32;
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

QByteArray mailKey()
{
    const QByteArray setting = qgetenv("BRELVEX_MAIL_KEY").trimmed();
    if (setting.isEmpty())
        throw MailError("A chave da senha de e-mail (BRELVEX_MAIL_KEY) não está configurada.");
    QByteArray key;
    // The length picks the notation: 32 bytes take 64 characters in hexadecimal but 43 or 44 in
    // base64, so a key of the right size cannot be mistaken.
    if (setting.size() == keyBytes * 2)
        key = QByteArray::fromHex(setting);
    else
        key = QByteArray::fromBase64(setting, QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != keyBytes)
        throw MailError("A chave da senha de e-mail (BRELVEX_MAIL_KEY) deve ter 32 bytes em hexadecimal ou base64.");
    return key;
}

const CryptoLibrary &crypto()
{
    const CryptoLibrary *api = cryptoLibrary();
    if (!api)
        throw MailError("A biblioteca de criptografia (libcrypto) não está instalada.");
    return *api;
}

// Uses cryptoLibrary() and not crypto(), which can throw, something a deleter must not do. The
// pointer is good here because a context is made only after crypto() has found the library.
struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { cryptoLibrary()->ctx_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

CipherContext newContext()
{
    CipherContext ctx(crypto().ctx_new());
    if (!ctx)
        throw MailError("Sem memória para cifrar a senha de e-mail.");
    return ctx;
}

auto bytes(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }
auto bytes(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }

} // namespace

QString Encrypt(const QString &texto)
{
    // An empty password stays empty and needs neither key nor library.
    if (texto.isEmpty())
        return {};
    const QByteArray key = mailKey();
    const CryptoLibrary &c = crypto();
    const QByteArray plain = texto.left(maxText).toUtf8();
    // An 8-byte password takes 12 + 8 + 16 = 36 bytes, which is 48 characters of base64.
    QByteArray out(nonceBytes + plain.size() + tagBytes, '\0');
    // A nonce must not serve twice under one key, or GCM loses its protection. Drawing a new one
    // each time also makes equal passwords encrypt to different texts.
    if (c.rand_bytes(bytes(out), nonceBytes) != 1)
        throw MailError("Não foi possível gerar o vetor de inicialização da senha de e-mail.");
    CipherContext ctx = newContext();
    int len = 0;
    // The order matters: the cipher, then the nonce length, then key and nonce; the tag can be
    // read only after encrypt_final. The chain stops at the first call that fails.
    if (c.encrypt_init(ctx.get(), c.aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || c.ctx_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) != 1
        || c.encrypt_init(ctx.get(), nullptr, nullptr, bytes(key), bytes(out)) != 1
        || c.encrypt_update(ctx.get(), bytes(out) + nonceBytes, &len, bytes(plain), int(plain.size())) != 1
        || c.encrypt_final(ctx.get(), bytes(out) + nonceBytes + len, &len) != 1
        || c.ctx_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, bytes(out) + nonceBytes + plain.size()) != 1)
        throw MailError("Não foi possível cifrar a senha de e-mail.");
    return QString::fromLatin1(out.toBase64());
}

QString Decrypt(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    const QByteArray key = mailKey();
    const CryptoLibrary &c = crypto();
    const auto decoded = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Keeps plainSize from going negative; exactly 28 bytes would be an empty text.
    if (!decoded || decoded.decoded.size() < nonceBytes + tagBytes)
        throw MailError("A senha de e-mail gravada não está no formato cifrado.");
    QByteArray in = decoded.decoded;
    const int plainSize = int(in.size()) - nonceBytes - tagBytes;
    QByteArray plain(plainSize, '\0');
    CipherContext ctx = newContext();
    int len = 0;
    // decrypt_update fills plain before anything is verified. decrypt_final compares the tag, so
    // the tag has to be set before it, and plain must not be used unless ok is true. A wrong key
    // and altered data fail alike.
    const bool ok = c.decrypt_init(ctx.get(), c.aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && c.ctx_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, nonceBytes, nullptr) == 1
        && c.decrypt_init(ctx.get(), nullptr, nullptr, bytes(key), bytes(in)) == 1
        && c.decrypt_update(ctx.get(), bytes(plain), &len, bytes(in) + nonceBytes, plainSize) == 1
        && c.ctx_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, bytes(in) + nonceBytes + plainSize) == 1
        && c.decrypt_final(ctx.get(), bytes(plain) + len, &len) == 1;
    if (!ok)
        throw MailError("A senha de e-mail gravada não pôde ser decifrada com a chave configurada.");
    return QString::fromUtf8(plain);
}

} // namespace sendmail
