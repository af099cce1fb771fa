/*
 * Pins down the stored form of an enciphered string: Base64 over a 32-byte salt, a 32-byte IV and
 * the CBC cipher text, under a key derived from the pass phrase. One test rebuilds that form with
 * OpenSSL and libmcrypt and expects identical text, which fixed salts and IVs make possible. The
 * others check that repeated encryptions differ yet still decipher, and that bad input is refused
 * with a fitting message and an empty result.
 */
#include "profile/save/StringCipher.h"

#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace string_cipher_test {

using Block = Rijndael256::Block;

constexpr std::string_view kPass = "QW_MARBLEPOND";

// Steps by 7 and wraps at 256, so Filled(200) runs 200, 207 and on to 249, then 0. The bytes
// within a block all differ, which exposes a shifted or reordered salt or IV.
Block Filled(std::uint8_t first) {
    Block b;
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(first + 7 * i);
    return b;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    // The extra byte is for the terminating NUL that EVP_EncodeBlock writes but does not count: 96
    // bytes need 129 here, and the resize below leaves 128.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t value = 0x5a) {
    return std::vector<std::uint8_t>(n, value);
}

// The stored form built from other hands: OpenSSL's PBKDF2 and Base64, libmcrypt's CBC.
std::string ReferenceStoredForm(std::string_view plain, std::string_view pass, const Block& salt, const Block& iv) {
    unsigned char key[32];
    // The stored text records neither the 1000 rounds nor the key size. Changing either in the
    // cipher would leave existing stored texts undecipherable.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt.data(), 32, 1000, 32, key), 1);
    std::vector<std::uint8_t> body(plain.begin(), plain.end());
    const std::size_t pad = 32 - body.size() % 32;
    body.insert(body.end(), pad, static_cast<std::uint8_t>(pad));
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    std::vector<std::uint8_t> ivCopy(iv.begin(), iv.end());
    EXPECT_EQ(mcrypt_generic_init(td, key, 32, ivCopy.data()), 0);
    // Enciphers body in place, so from here on it holds the cipher text.
    EXPECT_EQ(mcrypt_generic(td, body.data(), static_cast<int>(body.size())), 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    std::vector<std::uint8_t> stored(salt.begin(), salt.end());
    stored.insert(stored.end(), iv.begin(), iv.end());
    stored.insert(stored.end(), body.begin(), body.end());
    return Base64(stored);
}

TEST(StringCipher, StoredFormIsSaltIvAndCipherTextInBase64) {
    const Block salt = Filled(1), iv = Filled(200);
    // Covers an empty text, one of 36 bytes that spills into a second block, and one with
    // multi-byte UTF-8 characters.
    for (std::string_view plain : {std::string_view(""), std::string_view("3f2a9c1e-7b44-4e0a-9d1c-5a6b7c8d9e0f"),
                                   std::string_view("appareil-\xc3\xa9t\xc3\xa9-\xe2\x82\xac")}) {
        const std::string stored = StringCipher::EncryptWith(plain, kPass, salt, iv);
        EXPECT_EQ(stored, ReferenceStoredForm(plain, kPass, salt, iv)) << plain;
        std::string back, error;
        ASSERT_TRUE(StringCipher::Decrypt(stored, kPass, back, error)) << error;
        EXPECT_EQ(back, plain);
    }
    // An empty text is salt, IV and one block of padding: 96 bytes, 128 Base64 characters.
    EXPECT_EQ(StringCipher::EncryptWith("", kPass, salt, iv).size(), 128u);
}

TEST(StringCipher, EveryEncryptDrawsANewSaltAndIv) {
    const std::string first = StringCipher::Encrypt("device-42", kPass);
    const std::string second = StringCipher::Encrypt("device-42", kPass);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_NE(first.substr(0, 43), second.substr(0, 43));  // the salt alone differs
    // Decrypt takes the salt and IV from the text itself, so the pass phrase alone opens both.
    for (const std::string& stored : {first, second}) {
        std::string back, error;
        ASSERT_TRUE(StringCipher::Decrypt(stored, kPass, back, error)) << error;
        EXPECT_EQ(back, "device-42");
    }
}

TEST(StringCipher, BadInputFailsNamingWhatIsWrong) {
    // A wrong key turns the padding into noise, which about once in 256 times would still look
    // valid. Fixed values here keep the outcome the same on every run.
    const Block salt = Filled(9), iv = Filled(90);
    const std::string good = StringCipher::EncryptWith("device-42", kPass, salt, iv);
    std::string tampered = good;
    // The stored form is 96 bytes and so has no trailing '=', which makes this a data character
    // within the last block. The swap always changes it and keeps the text valid Base64, so the
    // failure shows up in the padding.
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == 'A' ? 'B' : 'A';
    // A full salt and IV, then one block and a single byte more.
    std::vector<std::uint8_t> unevenBody = Bytes(64 + 33);
    // Each case passes the checks before the one it names. 63 bytes are valid Base64 but one short
    // of salt and IV, 64 lack the block that even an empty text has, and the last case deciphers
    // with correct padding, so only the UTF-8 check can refuse it.
    const struct {
        const char* name;
        std::string cipherText;
        std::string_view pass;
        const char* error;
    } cases[] = {
        {"empty", "", kPass, "too short"},
        {"odd length", "abcde", kPass, "not Base64"},
        {"bad character", "ab*d", kPass, "not Base64"},
        {"padding inside", "ab=dabcd", kPass, "not Base64"},
        {"salt and part of an IV", Base64(Bytes(63)), kPass, "too short"},
        {"salt and IV, no block", Base64(Bytes(64)), kPass, "too short"},
        {"partial block", Base64(unevenBody), kPass, "whole number"},
        {"wrong pass phrase", good, "QW_MARBLEPONE", "bad padding"},
        {"damaged last block", tampered, kPass, "bad padding"},
        {"deciphers to non-UTF-8", StringCipher::EncryptWith("\xff\xfe id", kPass, salt, iv), kPass, "not UTF-8"},
    };
    for (const auto& c : cases) {
        // The old content must be gone after a failure, so a caller cannot mistake it for a
        // result.
        std::string plain = "left over", error;
        EXPECT_FALSE(StringCipher::Decrypt(c.cipherText, c.pass, plain, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(plain.empty()) << c.name;
    }
}

}  // namespace string_cipher_test
