/*
 * Unpacks a saved date, with its kind in the two top bits and its ticks below, and refuses numbers
 * that are no date.
 */
#include "services/statistics/StatisticValue.h"

namespace Tollivar::Statistics {

std::optional<StatisticDateTime> StatisticDateTime::FromBinary(int64_t binary) {
    // A Local date, kind 2, has the top bit set and is negative as int64; the unsigned shift still
    // gives 2.
    const uint64_t bits = static_cast<uint64_t>(binary);
    const uint64_t kind = bits >> 62;
    if (kind == 3) return std::nullopt;
    const int64_t ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    // 62 bits reach about 4.6e18, beyond the last calendar tick at about 3.2e18.
    if (ticks > kMaxTicks) return std::nullopt;
    return StatisticDateTime{ticks, static_cast<DateTimeKind>(kind)};
}

}  // namespace Tollivar::Statistics

bool ValueDate::OnAfterDeserialize() {
    const auto date = Tollivar::Statistics::StatisticDateTime::FromBinary(V);
    DateTime = date.value_or(Tollivar::Statistics::StatisticDateTime{});
    return date.has_value();
}
