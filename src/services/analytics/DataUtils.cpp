/*
 * Merges field maps and makes random UUIDs. When a key is in both maps, the value from src wins.
 */
#include "services/analytics/DataUtils.h"

#include <random>

namespace QxAnalytics {

namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

FieldMap DataUtils::Merge(std::optional<FieldMap> dest, const std::optional<FieldMap>& src) {
    if (!dest) return src ? *src : FieldMap{};
    if (src) MergeInto(*dest, *src);
    // The move is explicit because *dest is not a local variable that return would move by itself.
    return std::move(*dest);
}

void DataUtils::MergeInto(FieldMap& dest, const FieldMap& src) {
    for (const auto& [key, value] : src) dest.Set(key, value);
}

std::string DataUtils::GenerateRandomUUID() {
    uint64_t high = Generator()();
    uint64_t low = Generator()();
    // Bits 12 to 15 of high are the 13th hex digit, so the third group starts with 4.
    high = (high & ~uint64_t{0xF000}) | 0x4000;                    // version 4
    // Fixes the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(uint64_t{0xC} << 60)) | (uint64_t{0x8} << 60);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        const uint64_t word = i < 16 ? high : low;
        const int shift = 60 - 4 * (i % 16);
        text += kHex[(word >> shift) & 0xF];
    }
    return text;
}

void DataUtils::SeedRandomForTests(uint64_t seed) { Generator().seed(seed); }

}  // namespace QxAnalytics
