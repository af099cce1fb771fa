#pragma once

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace engine {

// libcrypto's entry points, opened with the first use: a run that signs, ciphers and draws no
// random bytes never maps the library (about 1.5 MB of a process's resident set).
struct CryptoLibrary {
    decltype(&::RAND_bytes) rand_bytes = nullptr;
    decltype(&::PKCS5_PBKDF2_HMAC_SHA1) pbkdf2_hmac_sha1 = nullptr;
    decltype(&::OPENSSL_cleanse) cleanse = nullptr;
    decltype(&::HMAC) hmac = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    decltype(&::EVP_EncodeBlock) encode_block = nullptr;
};

// Opened once for the process, never closed; null when libcrypto cannot be opened, which is
// logged once.
const CryptoLibrary* Crypto();

// Zeroes bytes the compiler may not drop as dead stores, with or without the library.
void Cleanse(void* bytes, size_t size);

}  // namespace engine
