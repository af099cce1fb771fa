#pragma once

#include <mutex>

#include <curl/curl.h>

namespace engine {

// libcurl's process-wide set-up, once for every client in the process.
inline void EnsureCurlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace engine
