#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/IQxAnalyticTimeProvider.h"

namespace QxAnalytics {

// Date conversions of the library. All second counts are 64-bit, so nothing wraps in 2038.
class DateUtils {
public:
    // Seconds since 1970-01-01 UTC, a Local or Unspecified date going through the device's
    // time zone; rounded to the nearest second, halves to even.
    static int64_t ToUnixTime(const DateTime& date);
    static DateTime FromUnixTime(int64_t unixTime);
    // The device time zone's offset from UTC at that instant, in hours (5.5 for UTC+05:30).
    static double GetTimeZoneOffset(const DateTime& utcNow);
    // 2024-03-05T14:07:09.123Z, always in UTC.
    static std::string ToISO8601(const DateTime& date);
    // "Z" gives a UTC date, an offset a UTC date converted by it, no zone an Unspecified one.
    // Fractional seconds before a "+" offset are dropped. A text that does not parse is logged
    // and gives the minimum date (0001-01-01).
    static DateTime ParseISO8601(std::string_view date);
    // Local calendar days between the two instants, each in its own offset.
    static int64_t DaysSince(int64_t utcTime, double tzOffset, const DateTime& utcNow);
    static int64_t DaysSince(int64_t utcTime, double tzOffset);
    static int64_t DayOfEra(int64_t utcTime, double tzOffset);

    // The same date in UTC (kind Utc).
    static DateTime ToUtc(const DateTime& date);
};

}  // namespace QxAnalytics
