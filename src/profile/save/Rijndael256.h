#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Rijndael with a 32-byte block and a 32-byte key (Nb = Nk = 8, 14 rounds). Not AES: AES
// fixes the block at 16 bytes, and the stored device id was written with the wide block.
class Rijndael256 {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    static constexpr int kRounds = 14;

    using Block = std::array<std::uint8_t, kBlockSize>;
    using Key = std::array<std::uint8_t, kKeySize>;

    explicit Rijndael256(const Key& key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    Block EncryptBlock(const Block& in) const;
    Block DecryptBlock(const Block& in) const;

    // CBC with PKCS #7 padding: the output is always a whole number of blocks, at least one.
    std::vector<std::uint8_t> EncryptCbc(const Block& iv, std::span<const std::uint8_t> plain) const;
    // False, with the reason, when the length is not a whole number of blocks or the padding
    // is not sound (the usual sign of a wrong key); `plain` is then left empty.
    bool DecryptCbc(const Block& iv, std::span<const std::uint8_t> cipher, std::vector<std::uint8_t>& plain,
                    std::string& error) const;

private:
    // One 32-byte round key per round, and one before the first.
    std::array<Block, kRounds + 1> roundKeys_{};
};
