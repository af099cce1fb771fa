#include "engine/services/CurlTransfer.h"

namespace engine {

void ApplyTransferSettings(CURL* easy, const CurlTransferSettings& settings) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, settings.protocols);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings.requestTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for name look-ups: the game has other threads
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // curl copies the string, so the settings need not outlive the call.
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
}

}  // namespace engine
