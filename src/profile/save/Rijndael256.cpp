/*
 * Enciphers and deciphers data in 32-byte blocks, chained in CBC mode, under a key that the
 * constructor expands once. The byte tables are computed at compile time from the field
 * arithmetic, and the round steps change a block in place. Encryption runs those steps forward and
 * decryption undoes them in reverse order, both reading the same round keys. The CBC methods add
 * chaining and padding on top of the single-block ones. The round keys stay unchanged from
 * construction until the destructor wipes them.
 */
#include "profile/save/Rijndael256.h"

#include <string.h>  // explicit_bzero

#include <algorithm>

namespace {

// The state is kept as the block's own bytes: byte 4c + r is row r of column c.
constexpr int kColumns = 8;
// Row r moves left by kShift[r] columns; these are the offsets for an 8-column state.
constexpr int kShift[4] = {0, 1, 3, 4};

// Doubles a in GF(2^8). If the top bit is shifted out, the xor with 0x1b reduces the result and
// the cast drops bit 8: 0x80 becomes 0x100 ^ 0x1b = 0x11b, kept as 0x1b.
constexpr std::uint8_t XTime(std::uint8_t a) {
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add without carries: a is doubled for each bit of b and xored in where that bit is
// set. Mul(0x57, 3) is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotL(std::uint8_t b, int n) { return static_cast<std::uint8_t>((b << n) | (b >> (8 - n))); }

struct Tables {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverse{};
};

// The S-box is the multiplicative inverse in GF(2^8) followed by the affine map; built here
// rather than typed in, so there is no table to mistype.
constexpr Tables MakeTables() {
    Tables t;
    // 3 generates the multiplicative group, so x^-1 = 3^(255 - log3 x).
    std::array<std::uint8_t, 256> exp{}, log{};
    std::uint8_t p = 1;
    // Stops at 254 because 3^255 is 1 again; one more step would replace log[1] = 0 with 255.
    for (int i = 0; i < 255; ++i) {
        exp[static_cast<std::size_t>(i)] = p;
        log[p] = static_cast<std::uint8_t>(i);
        p = Mul(p, 3);
    }
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse or logarithm, so it maps to 0 directly. The % 255 is for x = 1,
        // where 255 - 0 would otherwise pick exp[255], which the loop above does not fill.
        const std::uint8_t inv =
            x == 0 ? 0 : exp[static_cast<std::size_t>((255 - log[static_cast<std::size_t>(x)]) % 255)];
        const std::uint8_t s = inv ^ RotL(inv, 1) ^ RotL(inv, 2) ^ RotL(inv, 3) ^ RotL(inv, 4) ^ 0x63;
        t.sbox[static_cast<std::size_t>(x)] = s;
        // The S-box is a permutation, so the 256 distinct values of s fill the whole inverse
        // table.
        t.inverse[s] = static_cast<std::uint8_t>(x);
    }
    return t;
}

constexpr Tables kTables = MakeTables();
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xed);

using Block = Rijndael256::Block;

void AddRoundKey(Block& s, const Block& k) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] ^= k[i];
}

void SubBytes(Block& s, const std::array<std::uint8_t, 256>& table) {
    for (std::uint8_t& b : s) b = table[b];
}

void ShiftRows(Block& s) {
    // The rows wrap round, so sources must come from a copy. In row 2, for example, byte 2 takes
    // old byte 14, which is row 2 of column 3.
    const Block old = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < kColumns; ++c) s[4 * c + r] = old[4 * ((c + kShift[r]) % kColumns) + r];
}

void InvShiftRows(Block& s) {
    const Block old = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < kColumns; ++c) s[4 * ((c + kShift[r]) % kColumns) + r] = old[4 * c + r];
}

void MixColumns(Block& s) {
    for (int c = 0; c < kColumns; ++c) {
        std::uint8_t* col = &s[static_cast<std::size_t>(4 * c)];
        // All four inputs are saved first, since each output needs them and the column is
        // overwritten in place. The column db 13 53 45 becomes 8e 4d a1 bc.
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
        col[1] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
        col[2] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
        col[3] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
    }
}

// Multiplies by the inverse of the MixColumns matrix, so 8e 4d a1 bc turns back into db 13 53 45.
void InvMixColumns(Block& s) {
    for (int c = 0; c < kColumns; ++c) {
        std::uint8_t* col = &s[static_cast<std::size_t>(4 * c)];
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9);
        col[1] = Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13);
        col[2] = Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11);
        col[3] = Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14);
    }
}

}  // namespace

// Expands the key into 120 words, each the xor of the word eight places back and a possibly
// transformed copy of the previous word. The first eight words are the key itself.
Rijndael256::Rijndael256(const Key& key) {
    // Nk = Nb = 8 words, so every round key is eight consecutive words of the schedule.
    constexpr int kWords = kColumns * (kRounds + 1);
    std::array<std::array<std::uint8_t, 4>, kWords> w{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = key[static_cast<std::size_t>(4 * i + j)];
    std::uint8_t rcon = 1;
    for (int i = 8; i < kWords; ++i) {
        std::array<std::uint8_t, 4> t = w[static_cast<std::size_t>(i - 1)];
        if (i % 8 == 0) {
            t = {kTables.sbox[t[1]], kTables.sbox[t[2]], kTables.sbox[t[3]], kTables.sbox[t[0]]};
            t[0] ^= rcon;
            // Fourteen constants are needed, more than one byte can give by plain doubling, so
            // XTime wraps the ninth from 0x80 to 0x1b.
            rcon = XTime(rcon);
        } else if (i % 8 == 4) {
            for (std::uint8_t& b : t) b = kTables.sbox[b];
        }
        for (int j = 0; j < 4; ++j)
            w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                w[static_cast<std::size_t>(i - 8)][static_cast<std::size_t>(j)] ^ t[static_cast<std::size_t>(j)];
    }
    for (int r = 0; r <= kRounds; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (int j = 0; j < 4; ++j)
                roundKeys_[static_cast<std::size_t>(r)][static_cast<std::size_t>(4 * c + j)] =
                    w[static_cast<std::size_t>(8 * r + c)][static_cast<std::size_t>(j)];
    // The schedule holds the key itself. explicit_bzero is used because the compiler may drop an
    // ordinary memset of a local about to go out of scope.
    explicit_bzero(w.data(), sizeof(w));
}

Rijndael256::~Rijndael256() { explicit_bzero(roundKeys_.data(), sizeof(roundKeys_)); }

Rijndael256::Block Rijndael256::EncryptBlock(const Block& in) const {
    Block s = in;
    AddRoundKey(s, roundKeys_[0]);
    for (int r = 1; r < kRounds; ++r) {
        SubBytes(s, kTables.sbox);
        ShiftRows(s);
        MixColumns(s);
        AddRoundKey(s, roundKeys_[static_cast<std::size_t>(r)]);
    }
    // The last round leaves out MixColumns, and DecryptBlock relies on this by starting without
    // InvMixColumns.
    SubBytes(s, kTables.sbox);
    ShiftRows(s);
    AddRoundKey(s, roundKeys_[kRounds]);
    return s;
}

// Takes the round keys from last to first. The key is removed before InvMixColumns because
// encryption adds it after MixColumns; swapping the two would need transformed round keys.
Rijndael256::Block Rijndael256::DecryptBlock(const Block& in) const {
    Block s = in;
    AddRoundKey(s, roundKeys_[kRounds]);
    InvShiftRows(s);
    SubBytes(s, kTables.inverse);
    for (int r = kRounds - 1; r >= 1; --r) {
        AddRoundKey(s, roundKeys_[static_cast<std::size_t>(r)]);
        InvMixColumns(s);
        InvShiftRows(s);
        SubBytes(s, kTables.inverse);
    }
    AddRoundKey(s, roundKeys_[0]);
    return s;
}

// The IV goes into the first block only and is not part of the output, so the caller must keep it
// for DecryptCbc.
std::vector<std::uint8_t> Rijndael256::EncryptCbc(const Block& iv, std::span<const std::uint8_t> plain) const {
    // PKCS #7: always 1 to 32 bytes of padding, each holding the count.
    const std::size_t pad = kBlockSize - plain.size() % kBlockSize;
    // For 40 bytes pad is 24 and the output 64. For 32 bytes a full block of padding is added,
    // also giving 64, and empty input gives 32.
    std::vector<std::uint8_t> out(plain.size() + pad);
    Block chain = iv;
    for (std::size_t offset = 0; offset < out.size(); offset += kBlockSize) {
        Block b;
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            const std::size_t at = offset + i;
            b[i] = (at < plain.size() ? plain[at] : static_cast<std::uint8_t>(pad)) ^ chain[i];
        }
        chain = EncryptBlock(b);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return out;
}

bool Rijndael256::DecryptCbc(const Block& iv, std::span<const std::uint8_t> cipher, std::vector<std::uint8_t>& plain,
                             std::string& error) const {
    plain.clear();
    // Empty input is refused too, since EncryptCbc writes at least one block; out.back() below
    // depends on this.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        error = "cipher text of " + std::to_string(cipher.size()) + " bytes is not a whole number of " +
                std::to_string(kBlockSize) + "-byte blocks";
        return false;
    }
    std::vector<std::uint8_t> out(cipher.size());
    Block chain = iv;
    for (std::size_t offset = 0; offset < cipher.size(); offset += kBlockSize) {
        Block b;
        std::copy_n(cipher.begin() + static_cast<std::ptrdiff_t>(offset), kBlockSize, b.begin());
        const Block d = DecryptBlock(b);
        for (std::size_t i = 0; i < kBlockSize; ++i) out[offset + i] = d[i] ^ chain[i];
        // The next block is xored with this cipher block, not with its deciphered form.
        chain = b;
    }
    const std::uint8_t pad = out.back();
    // The range check must come before the loop: with pad at most 32 and out at least 32 bytes
    // long, the index cannot run below zero.
    bool sound = pad >= 1 && pad <= kBlockSize;
    for (std::size_t i = 0; sound && i < pad; ++i) sound = out[out.size() - 1 - i] == pad;
    if (!sound) {
        explicit_bzero(out.data(), out.size());
        error = "bad padding (wrong pass phrase or damaged cipher text)";
        return false;
    }
    // One block with a pad of 32 leaves an empty text, which still counts as success.
    out.resize(out.size() - pad);
    plain = std::move(out);
    return true;
}
