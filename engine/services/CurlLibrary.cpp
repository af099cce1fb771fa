/*
 * Loads libcurl on first need, runs its global set-up and hands out a table of its functions. Curl
 * is the single way to the table: the first call does all the work under a once flag, and later
 * calls return the same result, null included. Callers therefore test for null before they create
 * a handle; code that already holds a handle can rely on the table.
 */
#include "engine/services/CurlLibrary.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/DynamicLibrary.h"

namespace engine {
namespace {

// The runtime name of the library the build's headers describe: curl's ABI has kept it since 7.16.
constexpr const char* kCurlLibraryName = "libcurl.so.4";

bool Open(CurlLibrary& curl) {
    // Never closed: curl's global state and its TLS library outlive every handle.
    void* library = OpenDynamicLibrary(kCurlLibraryName, "Network: libcurl");
    if (!library) return false;
    // Kept local and out of the table, since the set-up is run here and callers have no need of
    // it.
    decltype(&::curl_global_init) globalInit = nullptr;
    // The chain stops at the first name not found, so after a failure some pointers are still
    // null. That is why Curl gives out the table only when every step succeeded.
    const bool bound = BindSymbol(library, "curl_global_init", globalInit) &&
                       BindSymbol(library, "curl_easy_init", curl.easy_init) &&
                       BindSymbol(library, "curl_easy_setopt", curl.easy_setopt) &&
                       BindSymbol(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                       BindSymbol(library, "curl_easy_strerror", curl.easy_strerror) &&
                       BindSymbol(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                       BindSymbol(library, "curl_slist_append", curl.slist_append) &&
                       BindSymbol(library, "curl_slist_free_all", curl.slist_free_all) &&
                       BindSymbol(library, "curl_multi_init", curl.multi_init) &&
                       BindSymbol(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                       BindSymbol(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                       BindSymbol(library, "curl_multi_perform", curl.multi_perform) &&
                       BindSymbol(library, "curl_multi_info_read", curl.multi_info_read) &&
                       BindSymbol(library, "curl_multi_cleanup", curl.multi_cleanup);
    if (!bound) {
        Log::Error(std::string("Network: ") + kCurlLibraryName + " lacks an entry point the clients call");
        return false;
    }
    // Must come before any handle is made: curl_easy_init would otherwise run the set-up by
    // itself, which is not thread-safe in every build. Here the once flag in Curl holds other
    // threads back until it is done.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("Network: libcurl's set-up failed");
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* Curl() {
    static CurlLibrary curl;
    static bool opened = false;
    static std::once_flag once;
    // The result of the one attempt is final for the process; a failure is not retried, which also
    // keeps its log line from repeating.
    std::call_once(once, [] { opened = Open(curl); });
    return opened ? &curl : nullptr;
}

// Goes through Curl, so asking for an error text can itself trigger the first load; without a
// library it still returns printable text.
const char* CurlErrorText(CURLcode code) {
    const CurlLibrary* curl = Curl();
    return curl ? curl->easy_strerror(code) : "libcurl is not loaded";
}

}  // namespace engine
