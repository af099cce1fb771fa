#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The hub's shared-access-signature token. The signature is HMAC-SHA256 keyed with the bytes of
// the key text as issued (never its Base64-decoded bytes) over the URL-encoded resource, a line
// feed and the expiry.
struct EventHubToken {
    static constexpr int64_t kLifetimeSeconds = 604800;  // a week

    std::string resource;   // URL-encoded, as sent in sr
    std::string signature;  // Base64, before URL encoding
    int64_t expiry = 0;     // UTC seconds since 1970; 64-bit so 2038 is no edge
    std::string keyName;

    // A token for `resourceUri` (the namespace's host name) that expires at `expiry`.
    static EventHubToken Create(std::string_view resourceUri, std::string_view keyName, std::string_view key,
                                int64_t expiry);
    // A token valid for a week from `nowUtcSeconds`.
    static EventHubToken ForNow(std::string_view resourceUri, std::string_view keyName, std::string_view key,
                                int64_t nowUtcSeconds) {
        return Create(resourceUri, keyName, key, nowUtcSeconds + kLifetimeSeconds);
    }

    // The Authorization header's value: SharedAccessSignature sr=..&sig=..&se=..&skn=..
    std::string Text() const;
    // What a log line may show of it: the key name and expiry only.
    std::string LogForm() const;
};

namespace event_hub {

// Keeps A-Z a-z 0-9 - _ . ! * ( ), writes a space as '+', and every other byte as %XX (upper case).
std::string UrlEncode(std::string_view text);
// The inverse; '+' reads as a space. False on a broken escape.
bool UrlDecode(std::string_view text, std::string& out);
std::string Base64(std::string_view bytes);
// Base64 of HMAC-SHA256(key bytes, message).
std::string Sign(std::string_view key, std::string_view message);
// The device's UTC clock in whole seconds since 1970.
int64_t UtcNowSeconds();

}  // namespace event_hub

}  // namespace engine
