/*
 * Builds the signed token that authorises requests to the hub, with the encoding helpers it needs.
 * Create URL-encodes the resource, signs that text with the expiry, and stores the parts; Text
 * then assembles the header value from them. Hashing and Base64 go through the library table from
 * Crypto(), and without it both helpers return empty text.
 */
#include "engine/services/EventHubToken.h"

#include <chrono>

#include "engine/services/CryptoLibrary.h"

namespace engine {
namespace event_hub {

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three output characters for each input byte is the worst case, so the loop never
    // reallocates.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // The cast keeps bytes above 0x7F from turning negative, which would make the shift below
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '!' ||
                          byte == '*' || byte == '(' || byte == ')';
        if (kept) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: '/' is 0x2F, so it becomes %2F.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

bool UrlDecode(std::string_view text, std::string& out) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text. In "%41" the index 0 + 2 is below the size 3
            // and passes; "%4" fails. On false, out keeps what was decoded so far.
            if (i + 2 >= text.size()) return false;
            const int high = digit(text[i + 1]);
            const int low = digit(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return true;
}

std::string Base64(std::string_view bytes) {
    const CryptoLibrary* crypto = Crypto();
    if (!crypto) return {};
    // Base64 writes four characters for each group of three bytes, the last group padded: a
    // 32-byte digest gives 4 * (34 / 3) = 44 characters.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        crypto->encode_block(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

std::string Sign(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const CryptoLibrary* crypto = Crypto();
    if (!crypto) return {};
    // The key text's own bytes go in as they are. The digest length comes back through the last
    // argument and bounds the view passed to Base64.
    if (!crypto->hmac(crypto->sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length))
        return {};
    return Base64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

int64_t UtcNowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace event_hub

EventHubToken EventHubToken::Create(std::string_view resourceUri, std::string_view keyName, std::string_view key,
                                    int64_t expiry) {
    EventHubToken token;
    // This must come before the signing below, which covers the encoded form, the same text that
    // Text sends.
    token.resource = event_hub::UrlEncode(resourceUri);
    token.expiry = expiry;
    token.keyName = std::string(keyName);
    token.signature = event_hub::Sign(key, token.resource + "\n" + std::to_string(expiry));
    return token;
}

std::string EventHubToken::Text() const {
    // Base64 can contain '+', '/' and '=', so the signature is encoded here. The resource is
    // already encoded; encoding it again would turn each '%' into %25 and no longer match what was
    // signed.
    return "SharedAccessSignature sr=" + resource + "&sig=" + event_hub::UrlEncode(signature) +
           "&se=" + std::to_string(expiry) + "&skn=" + keyName;
}

std::string EventHubToken::LogForm() const {
    return "SharedAccessSignature skn=" + keyName + " se=" + std::to_string(expiry);
}

}  // namespace engine
