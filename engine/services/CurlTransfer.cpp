#include "engine/services/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/services/CurlLibrary.h"

namespace engine {

void ApplyTransferSettings(CURL* easy, const CurlTransferSettings& settings) {
    const auto setopt = Curl()->easy_setopt;  // a handle exists, so the library does
    setopt(easy, CURLOPT_PROTOCOLS_STR, settings.protocols);
    setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    setopt(easy, CURLOPT_TIMEOUT_MS, settings.requestTimeoutMs);
    setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for name look-ups: the game has other threads
    setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // curl copies the string, so the settings need not outlive the call.
    if (!settings.caFile.empty()) setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
}

void CurlHandles::Release() {
    // Either one was made through the library, so it is open.
    if (easy) Curl()->easy_cleanup(easy);
    if (headers) Curl()->slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
}

std::optional<int> RetryAfterSeconds(std::string_view line) {
    constexpr std::string_view kRetryAfter = "retry-after:";
    if (line.size() <= kRetryAfter.size()) return std::nullopt;
    std::string name(line.substr(0, kRetryAfter.size()));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name != kRetryAfter) return std::nullopt;
    std::string_view value = line.substr(kRetryAfter.size());
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    int seconds = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), seconds).ec != std::errc() || seconds < 0)
        return std::nullopt;
    return seconds;
}

}  // namespace engine
