#include "engine/services/CryptoLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The runtime name of the library the build's headers describe (OpenSSL 3).
constexpr const char* kCryptoLibraryName = "libcrypto.so.3";

template <typename Fn>
bool Bind(void* library, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(dlsym(library, name));
    return slot != nullptr;
}

bool Open(CryptoLibrary& crypto) {
    void* library = dlopen(kCryptoLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::Error(std::string("Crypto: libcrypto could not be loaded: ") + (why ? why : kCryptoLibraryName));
        return false;
    }
    const bool bound = Bind(library, "RAND_bytes", crypto.rand_bytes) &&
                       Bind(library, "PKCS5_PBKDF2_HMAC_SHA1", crypto.pbkdf2_hmac_sha1) &&
                       Bind(library, "OPENSSL_cleanse", crypto.cleanse) && Bind(library, "HMAC", crypto.hmac) &&
                       Bind(library, "EVP_sha256", crypto.sha256) &&
                       Bind(library, "EVP_EncodeBlock", crypto.encode_block);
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
    std::call_once(once, [] { opened = Open(crypto); });
    return opened ? &crypto : nullptr;
}

void Cleanse(void* bytes, size_t size) {
    if (const CryptoLibrary* crypto = Crypto()) {
        crypto->cleanse(bytes, size);
        return;
    }
    volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace engine
