#pragma once

#include <string>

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

}  // namespace engine
