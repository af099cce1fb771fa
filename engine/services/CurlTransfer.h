#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <curl/curl.h>

namespace engine {

// What every client's transfer shares, whatever it sends.
struct CurlTransferSettings {
    const char* protocols = "https";  // curl's list, "http,https" where plain loopback servers are allowed
    std::string caFile;               // a CA bundle in place of the system's; empty for the system's
    long connectTimeoutMs = 10000;
    long requestTimeoutMs = 30000;
};

// Protocols, time-outs and TLS on one easy handle. Certificates are always verified, peer and
// host: a certificate fault fails the transfer and is never a reason to go on.
void ApplyTransferSettings(CURL* easy, const CurlTransferSettings& settings);

// A transfer's easy handle and its header list, freed together.
struct CurlHandles {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;

    CurlHandles() = default;
    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;
    ~CurlHandles() { Release(); }
    void Release();
};

// Moves every transfer of `multi` on, then hands each finished one's private pointer (set as
// CURLOPT_PRIVATE) and result to `finish`.
template <class Transfer, class Finish>
void PerformAndCollect(CURLM* multi, Finish&& finish);

// The delay of a "Retry-After" header line (the name in any case) in its delay-seconds form;
// none for another header, a negative number or an HTTP date.
std::optional<int> RetryAfterSeconds(std::string_view headerLine);

}  // namespace engine

#include "engine/services/CurlLibrary.h"

template <class Transfer, class Finish>
void engine::PerformAndCollect(CURLM* multi, Finish&& finish) {
    const CurlLibrary& curl = *Curl();
    int running = 0;
    curl.multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer) finish(*transfer, message->data.result);
    }
}
