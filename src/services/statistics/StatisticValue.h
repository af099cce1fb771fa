#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace Tollivar::Statistics {

enum class StatisticType : int32_t { Bool = 0, Date = 1, Double = 2, Long = 3, String = 4 };

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date as ticks of 100 ns since 0001-01-01 00:00 with its kind. The saved form packs the
// kind into the two top bits of the ticks; no zone conversion happens on the way, so a save
// read under another time zone keeps its dates.
struct StatisticDateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Whole Unix seconds, in 64 bits so that dates past 2038 keep working.
    static StatisticDateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc) {
        return {kUnixEpochTicks + seconds * kTicksPerSecond, kind};
    }
    // Rounds toward the past, so a date before 1970 gives the second it lies in.
    int64_t ToUnixSeconds() const {
        const int64_t since = ticks - kUnixEpochTicks;
        return since >= 0 ? since / kTicksPerSecond : -((-since + kTicksPerSecond - 1) / kTicksPerSecond);
    }

    int64_t ToBinary() const {
        return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{static_cast<uint8_t>(kind)} << 62));
    }
    // Empty when the ticks lie outside the calendar or the kind bits are both set.
    static std::optional<StatisticDateTime> FromBinary(int64_t binary);

    friend bool operator==(const StatisticDateTime&, const StatisticDateTime&) = default;
};

}  // namespace Tollivar::Statistics

// The stored records of the statistic map, outside the namespace like the saved lists they fill.
template <class T>
struct StatisticValue {
    std::string K;
    int32_t S = 0;  // 1 once the value has been set
    T V{};
};

struct ValueBool : StatisticValue<int32_t> {};

struct ValueDate : StatisticValue<int64_t> {
    // Not saved: V carries it in the saved form only.
    Tollivar::Statistics::StatisticDateTime DateTime;

    void OnBeforeSerialize() { V = DateTime.ToBinary(); }
    // False, with the date left at its default, when V is no date.
    bool OnAfterDeserialize();
};

struct ValueDouble : StatisticValue<double> {};
struct ValueLong : StatisticValue<int64_t> {};
struct ValueString : StatisticValue<std::optional<std::string>> {};

// The map's whole state. The lists are deques so that a statistic may keep a reference to its
// record while later records are appended.
struct StatisticValueContainer {
    std::deque<ValueBool> Bools;
    std::deque<ValueDate> Dates;
    std::deque<ValueDouble> Doubles;
    std::deque<ValueLong> Longs;
    std::deque<ValueString> Strings;

    void OnBeforeSerialize() {
        for (ValueDate& date : Dates) date.OnBeforeSerialize();
    }
};
