#pragma once
// libcurl and OpenSSL's libcrypto, opened the first time a message is sent or a password
// enciphered. Linked at build time they would be loaded with the plug-in, and libcurl alone
// brings some twenty libraries whose loading made up most of the plug-in's start-up; most
// sessions never send a mail.

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace sendmail {

struct CurlLibrary
{
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_filedata) mime_filedata;
    decltype(&curl_mime_filename) mime_filename;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_mime_encoder) mime_encoder;
};

struct CryptoLibrary
{
    decltype(&RAND_bytes) rand_bytes;
    decltype(&EVP_CIPHER_CTX_new) ctx_new;
    decltype(&EVP_CIPHER_CTX_free) ctx_free;
    decltype(&EVP_CIPHER_CTX_ctrl) ctx_ctrl;
    decltype(&EVP_aes_256_gcm) aes_256_gcm;
    decltype(&EVP_EncryptInit_ex) encrypt_init;
    decltype(&EVP_EncryptUpdate) encrypt_update;
    decltype(&EVP_EncryptFinal_ex) encrypt_final;
    decltype(&EVP_DecryptInit_ex) decrypt_init;
    decltype(&EVP_DecryptUpdate) decrypt_update;
    decltype(&EVP_DecryptFinal_ex) decrypt_final;
};

// Each opened once and kept until the process ends; nullptr when the library or one of its
// functions is missing.
const CurlLibrary *curlLibrary();
const CryptoLibrary *cryptoLibrary();

} // namespace sendmail
