#include "core/HashChain.h"

#include <algorithm>
#include <array>
#include <cstdint>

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
    const Block& b = At(static_cast<size_t>(idx));
    const Key& key = keys_[b.key];
    return HashBlock{descriptions_[key.description].text, b.blockValue, HashAt(idx), key.indent};
}

namespace {

// A description is nearly always a literal pushed from the same place every step: the index
// last found for a text at an address is tried first, before the ordered lookup. The slot is
// only a guess (the address may hold other text now, or belong to another chain's lookup), so
// it is taken only when that chain's description at the index is the very text.
struct Recent {
    const char* data = nullptr;
    uint32_t index = 0;
};
constexpr int kRecentBits = 8;
thread_local std::array<Recent, size_t{1} << kRecentBits> recentDescriptions;

// Short literals lie a few bytes apart ("x", "y", "z"; "rx" ends in "x" and may share it): the
// address is mixed whole, so neighbours take different slots rather than evicting each other.
size_t RecentSlot(const char* data) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(data) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits));
}

}  // namespace

uint32_t HashChain::DescriptionIndex(std::string_view id) {
    Recent& recent = recentDescriptions[RecentSlot(id.data())];
    if (recent.data == id.data() && recent.index < descriptions_.size() && descriptions_[recent.index].text == id)
        return recent.index;
    uint32_t index = 0;
    if (const auto it = descriptionIndex_.find(id); it != descriptionIndex_.end()) {
        index = it->second;
    } else {
        index = static_cast<uint32_t>(descriptions_.size());
        descriptions_.push_back({std::string(id), HashBlock::Shake(HashBlock::StringHash(id)), {}});
        descriptionIndex_.emplace(std::string(id), index);
    }
    recent = {id.data(), index};
    return index;
}

uint32_t HashChain::KeyIndex(std::string_view id, int32_t indent) {
    const uint32_t description = DescriptionIndex(id);
    // A description is pushed under one indent or a few: a short scan.
    for (const uint32_t k : descriptions_[description].keys)
        if (keys_[k].indent == indent) return k;
    const auto index = static_cast<uint32_t>(keys_.size());
    // HashBlock::CalcHash's mix, up to the value, with the text's part taken from the table.
    keys_.push_back({description, indent, HashBlock::Shake(descriptions_[description].shaken ^ indent)});
    descriptions_[description].keys.push_back(index);
    return index;
}

void HashChain::NewChunk() {
    chunks_.emplace_back();
    chunks_.back().reserve(kChunkBlocks);
}

void HashChain::PushValue(std::string_view id, int32_t inValue, int32_t indent) {
    PushKeyed(KeyIndex(id, indent), inValue);
}

int HashChain::FirstMismatch(const HashChain& a, const HashChain& b) {
    const int common = std::min(a.Count(), b.Count());
    for (int i = 0; i < common; ++i)
        if (a.HashAt(i) != b.HashAt(i)) return i;
    return a.Count() == b.Count() ? -1 : common;
}
