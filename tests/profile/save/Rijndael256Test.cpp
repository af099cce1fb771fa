/*
 * Checks a Rijndael cipher with 32-byte blocks and keys, first block by block and then in CBC mode
 * with padding. Small helpers make keys and blocks from hex or random bytes, and another runs the
 * same input through libmcrypt for comparison. The last test builds cipher texts that decipher to
 * chosen bad padding and expects each to be refused. The random generators have fixed seeds, so a
 * failing case comes back on the next run.
 */
#include "profile/save/Rijndael256.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Block = Rijndael256::Block;
using Key = Rijndael256::Key;

// Reads two digits per byte, so 64 digits make a key or a block. An odd last digit is dropped:
// "80f" gives the single byte 0x80.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The vector must hold at least N bytes, because copy_n does not check; bytes beyond N are
// ignored.
template <std::size_t N>
std::array<std::uint8_t, N> ToArray(const std::vector<std::uint8_t>& v) {
    std::array<std::uint8_t, N> a{};
    std::copy_n(v.begin(), N, a.begin());
    return a;
}

// Takes one draw per byte and keeps its low eight bits. The order of the calls decides the data,
// so swapping two fills changes every later case.
template <class Bytes>
void FillRandom(std::mt19937& rng, Bytes& bytes) {
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng() & 0xff);
}

// libmcrypt's "rijndael-256" in the given mode over whole blocks; the reference we check against.
std::vector<std::uint8_t> Mcrypt(const char* mode, bool encrypt, const Key& key, const Block* iv,
                                 std::vector<std::uint8_t> data) {
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>(mode), nullptr);
    // No handle exists on this path, so there is nothing to close; the empty result also fails the
    // caller's comparison.
    if (td == MCRYPT_FAILED) {
        ADD_FAILURE() << "libmcrypt has no rijndael-256 in mode " << mode;
        return {};
    }
    // The library takes pointers to non-const data, so it gets copies of the key and IV.
    std::vector<std::uint8_t> k(key.begin(), key.end());
    std::vector<std::uint8_t> v = iv ? std::vector<std::uint8_t>(iv->begin(), iv->end()) : std::vector<std::uint8_t>{};
    EXPECT_EQ(mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), iv ? v.data() : nullptr), 0);
    // Works in place, which is why data is passed by value and then returned. No padding is added
    // or removed here: callers pass a multiple of 32 bytes.
    const int rc = encrypt ? mcrypt_generic(td, data.data(), static_cast<int>(data.size()))
                           : mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(rc, 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

}  // namespace

// Published NESSIE vector for Rijndael-256/256 (set 1, vector 0): key 80 00..00, zero block.
TEST(Rijndael256, MatchesThePublishedVector) {
    const Key key = ToArray<32>(FromHex("8000000000000000000000000000000000000000000000000000000000000000"));
    const Block plain{};
    const Block expected = ToArray<32>(FromHex("e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"));
    const Rijndael256 cipher(key);
    EXPECT_EQ(cipher.EncryptBlock(plain), expected);
    // Starting from the published cipher text instead of our own output keeps this check
    // independent of the one above.
    EXPECT_EQ(cipher.DecryptBlock(expected), plain);
}

TEST(Rijndael256, AgreesWithLibmcryptOnRandomKeysAndBlocks) {
    std::mt19937 rng(20240618u);
    for (int n = 0; n < 200; ++n) {
        Key key;
        Block plain;
        FillRandom(rng, key);
        FillRandom(rng, plain);
        const Rijndael256 cipher(key);
        const Block ours = cipher.EncryptBlock(plain);
        // ECB over a single block is the bare block function, so no IV is involved.
        const std::vector<std::uint8_t> theirs = Mcrypt("ecb", true, key, nullptr, {plain.begin(), plain.end()});
        ASSERT_EQ(std::vector<std::uint8_t>(ours.begin(), ours.end()), theirs) << "case " << n;
        ASSERT_EQ(cipher.DecryptBlock(ours), plain) << "case " << n;
    }
}

// Our CBC with PKCS #7 against libmcrypt's CBC over the same padded text, both ways, for every
// length around the block edges (a whole block of padding at 0, 32 and 64).
TEST(Rijndael256, CbcAgreesWithLibmcryptAndRoundTrips) {
    std::mt19937 rng(7u);
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 63u, 64u, 100u}) {
        Key key;
        Block iv;
        std::vector<std::uint8_t> plain(length);
        FillRandom(rng, key);
        FillRandom(rng, iv);
        FillRandom(rng, plain);
        const Rijndael256 cipher(key);
        const std::vector<std::uint8_t> ours = cipher.EncryptCbc(iv, plain);

        std::vector<std::uint8_t> padded = plain;
        // Gives 1 to 32, never 0: length 31 gets one byte of value 1, length 33 gets 31 bytes of
        // 31, and length 32 gets a whole block of 32s.
        const std::size_t pad = 32 - length % 32;
        padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
        EXPECT_EQ(ours, Mcrypt("cbc", true, key, &iv, padded)) << "length " << length;
        // libmcrypt leaves the padding in place, so the result is compared with the padded text,
        // not with plain.
        EXPECT_EQ(Mcrypt("cbc", false, key, &iv, ours), padded) << "length " << length;

        std::vector<std::uint8_t> back;
        std::string error;
        ASSERT_TRUE(cipher.DecryptCbc(iv, ours, back, error)) << error;
        EXPECT_EQ(back, plain) << "length " << length;
    }
}

TEST(Rijndael256, DecryptCbcRefusesBadLengthsAndPadding) {
    Key key{};
    Block iv{};
    const Rijndael256 cipher(key);
    // Blocks whose deciphered padding is each kind of wrong: 0, over 32, and uneven bytes.
    auto cipherOf = [&](Block plainBlock) {
        Block x;
        // CBC decryption XORs the deciphered block with the IV. Applying that XOR beforehand makes
        // plainBlock come out exactly as given, bad padding included.
        for (std::size_t i = 0; i < 32; ++i) x[i] = plainBlock[i] ^ iv[i];
        const Block c = cipher.EncryptBlock(x);
        return std::vector<std::uint8_t>(c.begin(), c.end());
    };
    Block zeroPad{};
    Block overPad{};
    // The last byte states the padding length, and 33 is more than a block can hold.
    overPad[31] = 33;
    Block unevenPad{};
    // A last byte of 3 requires bytes 29 to 31 all to be 3; byte 29 holds 2, so only a check of
    // every padding byte notices.
    unevenPad[31] = 3;
    unevenPad[30] = 3;
    unevenPad[29] = 2;
    const struct {
        const char* name;
        std::vector<std::uint8_t> cipherText;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a whole number"},
        {"partial block", std::vector<std::uint8_t>(33, 1), "not a whole number"},
        {"zero padding", cipherOf(zeroPad), "bad padding"},
        {"padding over a block", cipherOf(overPad), "bad padding"},
        {"uneven padding", cipherOf(unevenPad), "bad padding"},
    };
    for (const auto& c : cases) {
        // Starts with content to show that a refused text also clears the output.
        std::vector<std::uint8_t> plain{1, 2, 3};
        std::string error;
        EXPECT_FALSE(cipher.DecryptCbc(iv, c.cipherText, plain, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(plain.empty()) << c.name;
    }
}
