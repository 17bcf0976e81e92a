#include "platform/mail/MailLibraries.h"

#include <QLibrary>
#include <cstring>
#include <mutex>

namespace sendmail {

namespace {

// Fills every function of `api` from `library`, in the order of `names`; false when one is
// missing. The library is left loaded: its functions are kept until the process ends.
template <typename Api, std::size_t N>
bool resolve(QLibrary &library, Api &api, const char *const (&names)[N])
{
    static_assert(sizeof(Api) == N * sizeof(void (*)()), "one name per function");
    if (!library.load())
        return false;
    // the struct is N function pointers in a row
    auto *bytes = reinterpret_cast<char *>(&api);
    for (std::size_t i = 0; i < N; ++i) {
        const QFunctionPointer function = library.resolve(names[i]);
        if (!function)
            return false;
        std::memcpy(bytes + i * sizeof function, &function, sizeof function);
    }
    return true;
}

// Opens the library once per process (one Api type per library) and keeps its functions.
template <typename Api, std::size_t N>
const Api *openOnce(const char *library, int version, const char *const (&names)[N])
{
    static Api api{};
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [&] {
        QLibrary file(QString::fromLatin1(library), version);
        loaded = resolve(file, api, names);
    });
    return loaded ? &api : nullptr;
}

} // namespace

const CurlLibrary *curlLibrary()
{
    static const char *const names[] = {
        "curl_easy_init", "curl_easy_setopt", "curl_easy_perform", "curl_easy_cleanup",
        "curl_easy_strerror", "curl_slist_append", "curl_slist_free_all", "curl_mime_init",
        "curl_mime_free", "curl_mime_addpart", "curl_mime_data", "curl_mime_filedata",
        "curl_mime_filename", "curl_mime_type", "curl_mime_encoder"};
    return openOnce<CurlLibrary>("curl", 4, names);
}

const CryptoLibrary *cryptoLibrary()
{
    static const char *const names[] = {
        "RAND_bytes", "EVP_CIPHER_CTX_new", "EVP_CIPHER_CTX_free", "EVP_CIPHER_CTX_ctrl",
        "EVP_aes_256_gcm", "EVP_EncryptInit_ex", "EVP_EncryptUpdate", "EVP_EncryptFinal_ex",
        "EVP_DecryptInit_ex", "EVP_DecryptUpdate", "EVP_DecryptFinal_ex"};
    return openOnce<CryptoLibrary>("crypto", 3, names);
}

} // namespace sendmail
