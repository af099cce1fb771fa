#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    static int32_t Shake(int32_t inHash);
    // FNV-1a over the bytes: the same text gives the same value in every run and build.
    static int32_t StringHash(std::string_view text);

    // "description:value #hash".
    std::string ToString() const;
};

// The blocks hashed during one round, in push order. A play pushes a few hundred blocks a
// step under a few dozen descriptions and indents, so a block keeps its value and the index of
// its description and indent in a table of the chain's own, and its hash is mixed again from
// the two when asked: 8 bytes a block, where a copy of the text each took 48 and more.
// The blocks lie in chunks of 64 KB, each allocated once at its full size: a long round's
// chain never holds an old and a new copy of itself while it grows, nor room it may not use.
class HashChain {
public:
    HashChain() = default;

    int Count() const { return static_cast<int>(count_); }
    // A copy of the block; empty outside 0..Count-1.
    std::optional<HashBlock> Item(int idx) const;
    // The hash of block idx, which must be in 0..Count-1.
    int32_t HashAt(int idx) const {
        const Block& b = At(static_cast<size_t>(idx));
        return HashBlock::Shake(keys_[b.key].shaken ^ b.blockValue);
    }
    int32_t IndentAt(int idx) const { return keys_[At(static_cast<size_t>(idx)).key].indent; }

    void PushValue(std::string_view id, int32_t inValue, int32_t indent);
    // A float is recorded by its exact bits: a last-bit difference is a desync too.
    void PushValue(std::string_view id, float inValue, int32_t indent) {
        PushValue(id, std::bit_cast<int32_t>(inValue), indent);
    }
    // A description and an indent looked up once, for a loop that pushes them many times: the
    // key is this chain's (and its copies'), and pushing by it gives the same block as by text.
    uint32_t KeyOf(std::string_view id, int32_t indent) { return KeyIndex(id, indent); }
    void PushKeyed(uint32_t key, int32_t inValue) {
        if (count_ % kChunkBlocks == 0) NewChunk();
        chunks_.back().push_back({key, inValue});
        ++count_;
    }
    void PushKeyed(uint32_t key, float inValue) { PushKeyed(key, std::bit_cast<int32_t>(inValue)); }
    // A position as three blocks, "x", "y" and "z".
    void PushPoint(float x, float y, float z, int32_t indent) {
        PushValue("x", x, indent);
        PushValue("y", y, indent);
        PushValue("z", z, indent);
    }

    // The first index whose hashes differ, or -1 when the chains agree. When one chain
    // is a prefix of the other, the first index past the shorter one differs: a run that
    // recorded more (or less) did not replay.
    static int FirstMismatch(const HashChain& a, const HashChain& b);

private:
    struct Block {
        uint32_t key = 0;  // into keys_
        int32_t blockValue = 0;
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
        std::vector<uint32_t> keys;  // into keys_, one an indent the text was pushed with
    };

    static constexpr size_t kChunkBlocks = 8192;

    void NewChunk();
    uint32_t DescriptionIndex(std::string_view id);
    uint32_t KeyIndex(std::string_view id, int32_t indent);
    const Block& At(size_t i) const { return chunks_[i / kChunkBlocks][i % kChunkBlocks]; }

    std::vector<std::vector<Block>> chunks_;  // each reserved to kChunkBlocks
    size_t count_ = 0;
    std::vector<Key> keys_;
    std::vector<Description> descriptions_;
    std::map<std::string, uint32_t, std::less<>> descriptionIndex_;
};
