#include "core/HashChain.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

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
    return HashBlock{std::string(TextOf(b.key)), b.blockValue, HashAt(idx), IndentOf(b.key)};
}

namespace {

// A description is nearly always a literal pushed from the same place, under the same indent,
// every step: the key last found for a text at an address and an indent is tried first, before
// the ordered lookup. The slot is only a guess (the address may hold other text now, or belong
// to another chain's lookup), so it is taken only when that chain's key there has the indent
// and its description is the very text.
struct Recent {
    const char* data = nullptr;
    size_t size = 0;
    int32_t indent = 0;
    uint32_t key = 0;
};
constexpr int kRecentBits = 10;
thread_local std::array<Recent, size_t{1} << kRecentBits> recentKeys;

// Short literals lie a few bytes apart ("x", "y", "z"; "rx" ends in "x" and may share it): the
// address is mixed whole, so neighbours take different slots rather than evicting each other.
size_t RecentSlot(const char* data, int32_t indent) {
    const uint64_t mixed = reinterpret_cast<uintptr_t>(data) + static_cast<uint64_t>(static_cast<uint32_t>(indent));
    return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits));
}

bool SameText(std::string_view text, std::string_view id) {
    return text.size() == id.size() && std::memcmp(text.data(), id.data(), id.size()) == 0;
}

// The table's key of a text and indent, or kCount.
uint32_t KnownKey(std::string_view id, int32_t indent) {
    for (uint32_t i = 0; i < hash_keys::kCount; ++i)
        if (hash_keys::kTable[i].indent == indent && hash_keys::kTable[i].text == id) return i;
    return hash_keys::kCount;
}

}  // namespace

uint32_t HashChain::DescriptionIndex(std::string_view id) {
    if (const auto it = descriptionIndex_.find(id); it != descriptionIndex_.end()) return it->second;
    const auto index = static_cast<uint32_t>(descriptions_.size());
    descriptions_.push_back({std::string(id), HashBlock::Shake(HashBlock::StringHash(id)), {}});
    descriptionIndex_.emplace(std::string(id), index);
    return index;
}

uint32_t HashChain::KeyIndex(std::string_view id, int32_t indent) {
    Recent& recent = recentKeys[RecentSlot(id.data(), indent)];
    if (recent.data == id.data() && recent.size == id.size() && recent.indent == indent &&
        recent.key < kKnown + keys_.size() && IndentOf(recent.key) == indent && SameText(TextOf(recent.key), id))
        return recent.key;
    const uint32_t description = DescriptionIndex(id);
    uint32_t index = std::numeric_limits<uint32_t>::max();
    // A description is pushed under one indent or a few: a short scan.
    for (const uint32_t k : descriptions_[description].keys)
        if (IndentOf(k) == indent) {
            index = k;
            break;
        }
    if (index == std::numeric_limits<uint32_t>::max()) {
        index = KnownKey(id, indent);
        if (index == kKnown) {
            index = kKnown + static_cast<uint32_t>(keys_.size());
            // HashBlock::CalcHash's mix, up to the value, with the text's part taken from the table.
            keys_.push_back({description, indent, HashBlock::Shake(descriptions_[description].shaken ^ indent)});
        }
        descriptions_[description].keys.push_back(index);
    }
    recent = {id.data(), id.size(), indent, index};
    return index;
}

HashChain::HashChain(const HashChain& other)
    : count_(other.count_),
      keys_(other.keys_),
      descriptions_(other.descriptions_),
      descriptionIndex_(other.descriptionIndex_) {
    chunks_.reserve(other.chunks_.size());
    for (size_t c = 0; c < other.chunks_.size(); ++c) {
        chunks_.push_back(std::make_unique_for_overwrite<Block[]>(kChunkBlocks));
        const size_t filled = std::min(kChunkBlocks, count_ - c * kChunkBlocks);
        std::copy_n(other.chunks_[c].get(), filled, chunks_.back().get());
    }
}

HashChain& HashChain::operator=(const HashChain& other) {
    if (this != &other) *this = HashChain(other);
    return *this;
}

HashChain::HashChain(HashChain&& other) noexcept
    : chunks_(std::move(other.chunks_)),
      count_(std::exchange(other.count_, 0)),
      keys_(std::move(other.keys_)),
      descriptions_(std::move(other.descriptions_)),
      descriptionIndex_(std::move(other.descriptionIndex_)) {
    other.chunks_.clear();
    other.keys_.clear();
    other.descriptions_.clear();
    other.descriptionIndex_.clear();
}

HashChain& HashChain::operator=(HashChain&& other) noexcept {
    if (this != &other) {
        chunks_ = std::move(other.chunks_);
        count_ = std::exchange(other.count_, 0);
        keys_ = std::move(other.keys_);
        descriptions_ = std::move(other.descriptions_);
        descriptionIndex_ = std::move(other.descriptionIndex_);
        other.chunks_.clear();
        other.keys_.clear();
        other.descriptions_.clear();
        other.descriptionIndex_.clear();
    }
    return *this;
}

void HashChain::NewChunk() { chunks_.push_back(std::make_unique_for_overwrite<Block[]>(kChunkBlocks)); }

void HashChain::PushValue(std::string_view id, int32_t inValue, int32_t indent) {
    PushKeyed(KeyIndex(id, indent), inValue);
}

int HashChain::FirstMismatch(const HashChain& a, const HashChain& b) {
    const int common = std::min(a.Count(), b.Count());
    for (int i = 0; i < common; ++i)
        if (a.HashAt(i) != b.HashAt(i)) return i;
    return a.Count() == b.Count() ? -1 : common;
}
