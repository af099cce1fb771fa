/*
 * Loads libcrypto on first need and hands out a table of its functions. Crypto does the loading
 * once and remembers a failure as well as a success, and Cleanse works either way.
 */
#include "engine/services/CryptoLibrary.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/DynamicLibrary.h"

namespace engine {
namespace {

// The runtime name of the library the build's headers describe (OpenSSL 3).
constexpr const char* kCryptoLibraryName = "libcrypto.so.3";

bool Open(CryptoLibrary& crypto) {
    void* library = OpenDynamicLibrary(kCryptoLibraryName, "Crypto: libcrypto");
    if (!library) return false;
    // Binding stops at the first missing name and leaves the later pointers null, so a partly
    // filled table must not reach callers; opened stays false and Crypto returns null.
    const bool bound = BindSymbol(library, "RAND_bytes", crypto.rand_bytes) &&
                       BindSymbol(library, "PKCS5_PBKDF2_HMAC_SHA1", crypto.pbkdf2_hmac_sha1) &&
                       BindSymbol(library, "OPENSSL_cleanse", crypto.cleanse) &&
                       BindSymbol(library, "HMAC", crypto.hmac) && BindSymbol(library, "EVP_sha256", crypto.sha256) &&
                       BindSymbol(library, "EVP_EncodeBlock", crypto.encode_block);
    if (!bound) {
        Log::Error(std::string("Crypto: ") + kCryptoLibraryName + " lacks an entry point the game calls");
        return false;
    }
    return true;
}

}  // namespace

const CryptoLibrary* Crypto() {
    static CryptoLibrary crypto;
    static bool opened = false;
    static std::once_flag once;
    // Threads arriving during the first call wait until Open has finished, so none sees a
    // half-filled table. A failed load is not tried again.
    std::call_once(once, [] { opened = Open(crypto); });
    return opened ? &crypto : nullptr;
}

void Cleanse(void* bytes, size_t size) {
    if (const CryptoLibrary* crypto = Crypto()) {
        crypto->cleanse(bytes, size);
        return;
    }
    // Writes through a volatile pointer count as visible effects, so the compiler must keep them
    // even when the buffer is never read again.
    volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace engine
