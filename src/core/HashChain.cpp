#include "core/HashChain.h"

#include <algorithm>

// All mixing is done in uint32_t: signed overflow is undefined, and the game's values
// must wrap exactly.
int32_t HashBlock::Shake(int32_t inHash) {
    const uint32_t shiftedRight = static_cast<uint32_t>(inHash >> 7);  // arithmetic in C++20
    const uint32_t shiftedLeft = static_cast<uint32_t>(inHash) << 5;
    return static_cast<int32_t>((shiftedRight ^ shiftedLeft) * 657180u);
}

int32_t HashBlock::StringHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

void HashBlock::CalcHash(int32_t /*prevBlockHash*/) {
    hash = 0;
    const int32_t x = Shake(StringHash(description)) ^ indent;
    const int32_t y = Shake(x);
    hash = Shake(y ^ blockValue);
}

std::string HashBlock::ToString() const {
    return description + ":" + std::to_string(blockValue) + " #" + std::to_string(hash);
}

std::optional<HashBlock> HashChain::Item(int idx) const {
    if (idx < 0 || idx >= Count()) return std::nullopt;
    return blocks_[static_cast<size_t>(idx)];
}

void HashChain::PushValue(std::string_view id, int32_t inValue, int32_t indent) {
    HashBlock block;
    block.description = std::string(id);
    block.blockValue = inValue;
    block.indent = indent;
    block.CalcHash(blocks_.empty() ? 0 : blocks_.back().hash);
    blocks_.push_back(std::move(block));
}

int HashChain::FirstMismatch(const HashChain& a, const HashChain& b) {
    const int common = std::min(a.Count(), b.Count());
    for (int i = 0; i < common; ++i)
        if (a.blocks_[static_cast<size_t>(i)].hash != b.blocks_[static_cast<size_t>(i)].hash) return i;
    return a.Count() == b.Count() ? -1 : common;
}
