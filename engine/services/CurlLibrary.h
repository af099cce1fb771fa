#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl's entry points, opened with the first transfer: a run that never reaches the network
// never maps libcurl and the TLS, name and compression libraries it brings.
struct CurlLibrary {
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

// Opened and set up (curl_global_init) once for the process, never closed; null when libcurl
// cannot be opened, which is logged once.
const CurlLibrary* Curl();

// The library's error text, or why there is no library.
const char* CurlErrorText(CURLcode code);

}  // namespace engine
