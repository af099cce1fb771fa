#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HashKeys.h"

// One hashed record of a run: what was recorded, its value and its nesting depth.
struct HashBlock {
    std::string description;
    int32_t blockValue = 0;
    int32_t hash = 0;
    int32_t indent = 0;

    // The hash mixes only this block's description, indent and value: prevBlockHash is
    // not used, so two runs are compared position by position and one difference does
    // not spill into every later block.
    void CalcHash(int32_t prevBlockHash);

    // ((h >> 7) ^ (h << 5)) * 657180, wrapping in 32 bits; the right shift keeps the sign.
    // The mixing is done in uint32_t: signed overflow is undefined, and the values must wrap.
    static constexpr int32_t Shake(int32_t inHash) {
        const uint32_t shiftedRight = static_cast<uint32_t>(inHash >> 7);  // arithmetic in C++20
        const uint32_t shiftedLeft = static_cast<uint32_t>(inHash) << 5;
        return static_cast<int32_t>((shiftedRight ^ shiftedLeft) * 657180u);
    }
    // FNV-1a over the bytes: the same text gives the same value in every run and build.
    static constexpr int32_t StringHash(std::string_view text) {
        uint32_t h = 2166136261u;
        for (const char c : text) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int32_t>(h);
    }

    // "description:value #hash".
    std::string ToString() const;
};

namespace hash_keys {
// Shake(Shake(StringHash(text)) ^ indent) of every key in the table: the part of a block's
// hash its key gives.
inline constexpr std::array<int32_t, kCount> kShaken = [] {
    std::array<int32_t, kCount> shaken{};
    for (uint32_t i = 0; i < kCount; ++i)
        shaken[i] = HashBlock::Shake(HashBlock::Shake(HashBlock::StringHash(kTable[i].text)) ^ kTable[i].indent);
    return shaken;
}();
}  // namespace hash_keys

// The blocks hashed during one round, in push order. A play pushes a few hundred blocks a
// step under a few dozen descriptions and indents, so a block keeps its value and the index of
// its description and indent in a table of the chain's own, and its hash is mixed again from
// the two when asked: 8 bytes a block, where a copy of the text each took 48 and more.
// The blocks lie in chunks of 64 KB, each allocated once at its full size: a long round's
// chain never holds an old and a new copy of itself while it grows, nor room it may not use.
// The keys of hash_keys::kTable are every chain's, under their table indices; the chain's own
// follow them.
class HashChain {
public:
    HashChain() = default;
    HashChain(const HashChain& other);
    HashChain& operator=(const HashChain& other);
    HashChain(HashChain&& other) noexcept;
    HashChain& operator=(HashChain&& other) noexcept;

    int Count() const { return static_cast<int>(count_); }
    // A copy of the block; empty outside 0..Count-1.
    std::optional<HashBlock> Item(int idx) const;
    // The hash of block idx, which must be in 0..Count-1.
    int32_t HashAt(int idx) const {
        const Block& b = At(static_cast<size_t>(idx));
        return HashBlock::Shake(ShakenOf(b.key) ^ b.blockValue);
    }
    int32_t IndentAt(int idx) const { return IndentOf(At(static_cast<size_t>(idx)).key); }

    // By a key of the table: the block its text and indent give.
    void Push(HashKey key, int32_t inValue) { PushKeyed(key.index, inValue); }
    void Push(HashKey key, float inValue) { PushKeyed(key.index, std::bit_cast<int32_t>(inValue)); }

    void PushValue(std::string_view id, int32_t inValue, int32_t indent);
    // A float is recorded by its exact bits: a last-bit difference is a desync too.
    void PushValue(std::string_view id, float inValue, int32_t indent) {
        PushValue(id, std::bit_cast<int32_t>(inValue), indent);
    }
    // A description and an indent looked up once, for a loop that pushes them many times: the
    // key is this chain's (and its copies'), and pushing by it gives the same block as by text.
    uint32_t KeyOf(std::string_view id, int32_t indent) { return KeyIndex(id, indent); }
    void PushKeyed(uint32_t key, int32_t inValue) {
        const size_t slot = count_ % kChunkBlocks;
        if (slot == 0) [[unlikely]]
            NewChunk();
        chunks_.back()[slot] = {key, inValue};
        ++count_;
    }
    void PushKeyed(uint32_t key, float inValue) { PushKeyed(key, std::bit_cast<int32_t>(inValue)); }
    // A position as three blocks, "x", "y" and "z".
    void PushPoint(float x, float y, float z, int32_t indent) {
        PushValue("x", x, indent);
        PushValue("y", y, indent);
        PushValue("z", z, indent);
    }
    // The same, under three keys of the table.
    void PushPoint(float x, float y, float z, HashKey xKey, HashKey yKey, HashKey zKey) {
        Push(xKey, x);
        Push(yKey, y);
        Push(zKey, z);
    }

    // The first index whose hashes differ, or -1 when the chains agree. When one chain
    // is a prefix of the other, the first index past the shorter one differs: a run that
    // recorded more (or less) did not replay.
    static int FirstMismatch(const HashChain& a, const HashChain& b);

private:
    // No default values: a new chunk is left unwritten until its blocks are pushed.
    struct Block {
        uint32_t key;  // a table index, or kKnown past it into keys_
        int32_t blockValue;
    };
    // A description and an indent, and the part of a block's hash the two give.
    struct Key {
        uint32_t description = 0;
        int32_t indent = 0;
        int32_t shaken = 0;  // Shake(Shake(StringHash(text)) ^ indent)
    };
    struct Description {
        std::string text;
        int32_t shaken = 0;  // Shake(StringHash(text)), the part of a block's hash its text gives
        std::vector<uint32_t> keys;  // one an indent the text was pushed with (a table key among them)
    };

    static constexpr size_t kChunkBlocks = 8192;
    static constexpr uint32_t kKnown = hash_keys::kCount;

    int32_t ShakenOf(uint32_t key) const {
        return key < kKnown ? hash_keys::kShaken[key] : keys_[key - kKnown].shaken;
    }
    int32_t IndentOf(uint32_t key) const {
        return key < kKnown ? hash_keys::kTable[key].indent : keys_[key - kKnown].indent;
    }
    std::string_view TextOf(uint32_t key) const {
        return key < kKnown ? hash_keys::kTable[key].text
                            : std::string_view(descriptions_[keys_[key - kKnown].description].text);
    }

    void NewChunk();
    uint32_t DescriptionIndex(std::string_view id);
    uint32_t KeyIndex(std::string_view id, int32_t indent);
    const Block& At(size_t i) const { return chunks_[i / kChunkBlocks][i % kChunkBlocks]; }

    // Each of kChunkBlocks, filled up to count_: a push is a store, with no size of its own to keep.
    std::vector<std::unique_ptr<Block[]>> chunks_;
    size_t count_ = 0;
    std::vector<Key> keys_;  // the chain's own, from index kKnown on
    std::vector<Description> descriptions_;
    std::map<std::string, uint32_t, std::less<>> descriptionIndex_;
};
