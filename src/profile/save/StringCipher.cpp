/*
 * Turns a short text into a self-contained Base64 string under a pass phrase, and back.
 * Enciphering draws a salt and an IV, derives the key from pass phrase and salt, and stores both
 * in front of the cipher text. Deciphering reads them back from those fixed positions, derives the
 * same key and checks that the result is UTF-8. The random bytes and the key derivation come from
 * the engine's crypto library, and a missing library is reported as a failure.
 */
#include "profile/save/StringCipher.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/CryptoLibrary.h"

namespace {

using Block = Rijndael256::Block;

constexpr std::size_t kSaltSize = Rijndael256::kBlockSize;
constexpr std::size_t kIvSize = Rijndael256::kBlockSize;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Exact size: each started group of three bytes takes four characters, so 96 bytes give 128.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Up to three bytes fill v from the top, and absent ones stay zero. The single byte 0x4d
        // gives v = 0x4d0000 and the text "TQ==".
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // '=' lands here as well, so padding anywhere but at the very end is reported as a bad
    // character.
    return -1;
}

// Strict: standard alphabet, whole groups of four, '=' only as the last one or two characters.
bool FromBase64(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (text.size() % 4 != 0) {
        error = "not Base64: length " + std::to_string(text.size()) + " is not a multiple of 4";
        return false;
    }
    std::size_t padding = 0;
    // Counts at most two trailing '=' characters; a third one is then looked up as a digit and
    // refused.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const std::size_t at = i + j;
            const bool isPad = at >= text.size() - padding;
            // Padding counts as zero bits so that the last group still yields three bytes; the
            // resize after the loop removes the surplus. "TQ==" gives 4d 00 00, cut to 4d.
            const int d = isPad ? 0 : Base64Value(text[at]);
            if (d < 0) {
                error = "not Base64: bad character at " + std::to_string(at);
                return false;
            }
            v = v << 6 | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    out.resize(out.size() - padding);
    return true;
}

// Walks the text one sequence at a time: n is the number of continuation bytes and cp the decoded
// code point. E2 82 AC gives n = 2 and cp = 0x20AC. Empty text passes.
bool IsUtf8(const std::vector<std::uint8_t>& s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::uint8_t c = s[i];
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0)
            n = 1, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0)
            n = 2, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0)
            n = 3, cp = c & 0x07;
        else
            return false;
        // The last continuation byte sits at i + n, so a sequence cut off by the end of the text
        // is refused before it is read.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return false;
            cp = cp << 6 | (s[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin[n] is the smallest code point that needs n continuation bytes: C0 80 decodes to 0,
        // below 0x80, and is refused. F5 80 80 80 gives 0x140000 and fails the upper limit.
        if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += n + 1;
    }
    return true;
}

// The same pass phrase, salt, iteration count and key length must be used both ways. Changing
// kDerivationIterations therefore makes strings that are already stored undecipherable.
bool DeriveKey(std::string_view passPhrase, const Block& salt, Rijndael256::Key& key) {
    const engine::CryptoLibrary* crypto = engine::Crypto();
    return crypto && crypto->pbkdf2_hmac_sha1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                                              static_cast<int>(salt.size()), StringCipher::kDerivationIterations,
                                              static_cast<int>(key.size()), key.data()) == 1;
}

}  // namespace

bool StringCipher::Generate256BitsOfRandomEntropy(Block& out) {
    const engine::CryptoLibrary* crypto = engine::Crypto();
    return crypto && crypto->rand_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

// An empty result means failure, either of the random source here or of the key derivation in
// EncryptWith. Success gives at least 128 characters, even for empty text.
std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    Block salt, iv;
    if (!Generate256BitsOfRandomEntropy(salt) || !Generate256BitsOfRandomEntropy(iv)) {
        engine::Log::Error("StringCipher: the system's random source failed; nothing enciphered");
        return {};
    }
    return EncryptWith(plainText, passPhrase, salt, iv);
}

std::string StringCipher::EncryptWith(std::string_view plainText, std::string_view passPhrase, const Block& salt,
                                      const Block& iv) {
    Rijndael256::Key key;
    if (!DeriveKey(passPhrase, salt, key)) {
        engine::Log::Error("StringCipher: key derivation failed; nothing enciphered");
        return {};
    }
    const Rijndael256 cipher(key);
    // The cipher has already expanded its own round keys, which its destructor wipes, so this copy
    // is no longer needed.
    engine::Cleanse(key.data(), key.size());
    const auto* plain = reinterpret_cast<const std::uint8_t*>(plainText.data());
    const std::vector<std::uint8_t> body = cipher.EncryptCbc(iv, {plain, plainText.size()});
    std::vector<std::uint8_t> stored;
    stored.reserve(salt.size() + iv.size() + body.size());
    // Decrypt finds the parts by position, so the order salt, IV, body must not change. A
    // five-byte text gives 32 + 32 + 32 = 96 bytes.
    stored.insert(stored.end(), salt.begin(), salt.end());
    stored.insert(stored.end(), iv.begin(), iv.end());
    stored.insert(stored.end(), body.begin(), body.end());
    return ToBase64(stored);
}

// plainText is emptied first and filled only after the last check, so a failure leaves it empty.
// cipherText must not view plainText's own memory.
bool StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase, std::string& plainText,
                           std::string& error) {
    plainText.clear();
    std::vector<std::uint8_t> bytes;
    if (!FromBase64(cipherText, bytes, error)) return false;
    // At least 96 bytes are needed, which keeps the two copies and the subtraction below in range.
    // Whether the body is a whole number of blocks is left to DecryptCbc.
    if (bytes.size() < kSaltSize + kIvSize + Rijndael256::kBlockSize) {
        error = "too short: " + std::to_string(bytes.size()) + " bytes, at least " +
                std::to_string(kSaltSize + kIvSize + Rijndael256::kBlockSize) + " needed (salt, IV, one block)";
        return false;
    }
    Block salt, iv;
    std::copy_n(bytes.begin(), kSaltSize, salt.begin());
    std::copy_n(bytes.begin() + kSaltSize, kIvSize, iv.begin());
    Rijndael256::Key key;
    if (!DeriveKey(passPhrase, salt, key)) {
        error = "key derivation failed";
        return false;
    }
    const Rijndael256 cipher(key);
    engine::Cleanse(key.data(), key.size());
    std::vector<std::uint8_t> plain;
    const std::span<const std::uint8_t> body(bytes.data() + kSaltSize + kIvSize, bytes.size() - kSaltSize - kIvSize);
    if (!cipher.DecryptCbc(iv, body, plain, error)) return false;
    // A wrong key can by chance leave a valid padding byte, such as a final 0x01, so the text
    // itself is checked as well.
    if (!IsUtf8(plain)) {
        engine::Cleanse(plain.data(), plain.size());
        error = "deciphered text is not UTF-8 (wrong pass phrase or damaged cipher text)";
        return false;
    }
    plainText.assign(plain.begin(), plain.end());
    engine::Cleanse(plain.data(), plain.size());
    return true;
}
