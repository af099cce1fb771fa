/*
 * Converts between tick-based dates, Unix seconds, ISO 8601 text and local day numbers, and reads
 * the system clock. Most conversions first go through ToUtc, which asks the C library for the
 * device zone, and then count from the Unix epoch. Calendar dates and day numbers are turned into
 * each other by a pair of inverse functions, used for both formatting and parsing. Divisions that
 * may meet a time before 1970 in those steps use FloorDiv, so that the remainder stays positive.
 */
#include "services/analytics/DateUtils.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "services/logger/PWLogger.h"

namespace QxAnalytics {

namespace {

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t kSecondsPerDay = 86400;

PWTools::Logger::PWLogger& Log() {
    // Created on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const auto logger = PWTools::Logger::PWLogger::GetLogger("QxAnalytics.DateUtils");
    return *logger;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year. The unsigned sum wraps back to m - 3 for March onwards, so 1
    // March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    // For 2000-03-01, era is 5 and doe 0, which gives 730485 - 719468 = 11017.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that 365 divides evenly. The last term matters on the final day
    // of an era: doe 146096 gives 145999 / 365 = 399, where 146000 would give year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index from March. For doy 31, 157 / 153 is 1, April, and the day below is 31 - 31 + 1
    // = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {y + (m <= 2), m, d};
}

// Rounds towards minus infinity for a positive b; plain division rounds towards zero. One second
// before the epoch, FloorDiv(-1, 86400) is -1, the day before, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Offset of the device zone, in seconds, at a UTC instant.
int64_t ZoneOffsetAt(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    // A time the C library cannot convert is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Offset of the device zone for a wall-clock time read as if it were UTC: the offset at the
// instant that wall time names (the earlier one when a clock change repeats it).
int64_t ZoneOffsetForLocal(int64_t wallSeconds) {
    // The first lookup takes the wall time for a UTC instant, so it may land on the wrong side of
    // a clock change; the second uses the corrected instant. If a UTC+1 zone moves to UTC+2 at
    // 01:00 UTC, 01:30 that morning first gives +2, then, looked up at 23:30 UTC, +1.
    int64_t offset = ZoneOffsetAt(wallSeconds);
    offset = ZoneOffsetAt(wallSeconds - offset);
    return offset;
}

}  // namespace

DateTime DateUtils::ToUtc(const DateTime& date) {
    if (date.kind == DateTimeKind::Utc) return date;
    const int64_t wall = FloorDiv(date.ticks - DateTime::kUnixEpochTicks, kTicksPerSecond);
    // The offset is taken from the full tick count, so the fraction of a second survives.
    return {date.ticks - ZoneOffsetForLocal(wall) * kTicksPerSecond, DateTimeKind::Utc};
}

int64_t DateUtils::ToUnixTime(const DateTime& date) {
    const int64_t since = ToUtc(date).ticks - DateTime::kUnixEpochTicks;
    int64_t whole = FloorDiv(since, kTicksPerSecond);
    const int64_t rest = since - whole * kTicksPerSecond;
    const int64_t half = kTicksPerSecond / 2;
    // The floor keeps rest within [0, one second), also before 1970. On a tie only an odd second
    // moves up: 2.5 gives 2, 3.5 gives 4 and -0.5, held as -1 plus a half, gives 0.
    if (rest > half || (rest == half && (whole & 1))) ++whole;
    return whole;
}

DateTime DateUtils::FromUnixTime(int64_t unixTime) { return DateTime::FromUnixSeconds(unixTime, DateTimeKind::Utc); }

double DateUtils::GetTimeZoneOffset(const DateTime& utcNow) {
    return static_cast<double>(ZoneOffsetAt(ToUnixTime(utcNow))) / 3600.0;
}

std::string DateUtils::ToISO8601(const DateTime& date) {
    const int64_t ticks = ToUtc(date).ticks - DateTime::kUnixEpochTicks;
    const int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
    // Cut, not rounded, so 0.9999 s prints as .999 and never carries into the seconds.
    const int64_t millis = (ticks - seconds * kTicksPerSecond) / 10'000;
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t inDay = seconds - days * kSecondsPerDay;
    const Civil civil = CivilFromDays(days);
    // Every event formats one of these: digits by hand cost a tenth of snprintf.
    if (civil.year >= 0 && civil.year <= 9999) {
        std::string text(24, '0');
        const auto put = [&text](size_t at, int64_t value, int width) {
            // Fills from the right, so a short value gets leading zeros: 3 with width 2 becomes
            // 03.
            for (int i = width - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
        };
        put(0, civil.year, 4);
        text[4] = '-';
        put(5, civil.month, 2);
        text[7] = '-';
        put(8, civil.day, 2);
        text[10] = 'T';
        put(11, inDay / 3600, 2);
        text[13] = ':';
        put(14, inDay / 60 % 60, 2);
        text[16] = ':';
        put(17, inDay % 60, 2);
        text[19] = '.';
        put(20, millis, 3);
        text[23] = 'Z';
        return text;
    }
    // Other years do not fit the fixed 24-character layout.
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<long long>(civil.year), civil.month, civil.day, static_cast<long long>(inDay / 3600),
                  static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60),
                  static_cast<long long>(millis));
    return text;
}

namespace {

// Reads the text left to right through the cursor at, which digits and expect move only when they
// succeed. A date alone means midnight, and seconds, fraction and zone may be left out.
std::optional<DateTime> ParseSimplified(std::string_view text) {
    size_t at = 0;
    auto digits = [&](size_t count) -> std::optional<int64_t> {
        if (at + count > text.size()) return std::nullopt;
        int64_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        at += count;
        return value;
    };
    auto expect = [&](char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    const auto year = digits(4);
    if (!year || !expect('-')) return std::nullopt;
    const auto month = digits(2);
    if (!month || !expect('-')) return std::nullopt;
    const auto day = digits(2);
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        ++at;
        const auto h = digits(2);
        if (!h || !expect(':')) return std::nullopt;
        const auto mi = digits(2);
        if (!mi) return std::nullopt;
        hour = *h;
        minute = *mi;
        if (expect(':')) {
            const auto s = digits(2);
            if (!s) return std::nullopt;
            second = *s;
            if (expect('.')) {
                int64_t scale = kTicksPerSecond;
                size_t count = 0;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    scale /= 10;
                    // The first digit is worth a tenth of a second, so .123 adds 1,230,000 ticks.
                    // Once scale reaches 0, further digits are read but add nothing.
                    if (scale > 0) fraction += (text[at] - '0') * scale;
                    ++at;
                    ++count;
                }
                if (count == 0) return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    const int64_t days = DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    // DaysFromCivil lets a day past the month's end run into the next month: 31 February 2024
    // comes back as 2 March, so the month differs.
    if (CivilFromDays(days).month != *month) return std::nullopt;  // 31 February
    int64_t ticks = DateTime::kUnixEpochTicks +
                    ((days * kSecondsPerDay) + hour * 3600 + minute * 60 + second) * kTicksPerSecond + fraction;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (expect('Z')) {
        kind = DateTimeKind::Utc;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int64_t sign = text[at] == '+' ? 1 : -1;
        ++at;
        const auto oh = digits(2);
        if (!oh) return std::nullopt;
        int64_t om = 0;
        if (expect(':') || (at < text.size() && text[at] >= '0' && text[at] <= '9')) {
            const auto m = digits(2);
            if (!m) return std::nullopt;
            om = *m;
        }
        // Local time is ahead of UTC for a plus sign, so the offset is taken away: 12:00+05:30
        // becomes 06:30 UTC. The colon and the minutes are optional.
        ticks -= sign * (*oh * 3600 + om * 60) * kTicksPerSecond;
        kind = DateTimeKind::Utc;
    }
    // Text left over after the zone makes the whole date invalid.
    if (at != text.size()) return std::nullopt;
    // Checked after the offset, which can push a date near either end out of range.
    if (ticks < 0 || ticks > DateTime::kMaxTicks) return std::nullopt;
    return DateTime{ticks, kind};
}

}  // namespace

DateTime DateUtils::ParseISO8601(std::string_view date) {
    // A fraction that runs up to a "+" offset becomes ".000".
    std::string simplified;
    simplified.reserve(date.size());
    for (size_t i = 0; i < date.size(); ++i) {
        if (date[i] == '.') {
            const size_t plus = date.find('+', i + 1);
            if (plus != std::string_view::npos) {
                simplified += ".000";
                // The loop's ++i then lands on the plus sign, which is copied as usual:
                // 09.123+02:00 becomes 09.000+02:00.
                i = plus - 1;
                continue;
            }
        }
        simplified += date[i];
    }
    if (auto parsed = ParseSimplified(simplified)) return *parsed;
    Log().Error("Failed to parse ISO8601 date: {0}, simplifiedDate: {1}, error={2}", std::string(date), simplified,
                std::string("not an ISO 8601 date"));
    return DateTime{0, DateTimeKind::Unspecified};
}

// Compares day numbers, not elapsed time: from 23:00 to 01:00 the next morning is 1 day, though
// only two hours passed.
int64_t DateUtils::DaysSince(int64_t utcTime, double tzOffset, const DateTime& utcNow) {
    const double a = static_cast<double>(ToUnixTime(utcNow)) + GetTimeZoneOffset(utcNow) * 3600.0;
    const double b = static_cast<double>(utcTime) + tzOffset * 3600.0;
    return static_cast<int64_t>(a) / kSecondsPerDay - static_cast<int64_t>(b) / kSecondsPerDay;
}

int64_t DateUtils::DaysSince(int64_t utcTime, double tzOffset) {
    DefaultQxAnalyticTimeProvider clock;
    return DaysSince(utcTime, tzOffset, clock.UtcNow());
}

// Day number since 1970-01-01 on the local calendar: 82800 (23:00 UTC) with an offset of 2 gives
// 90000 / 86400 = 1.
int64_t DateUtils::DayOfEra(int64_t utcTime, double tzOffset) {
    return static_cast<int64_t>(static_cast<double>(utcTime) + tzOffset * 3600.0) / kSecondsPerDay;
}

DateTime DefaultQxAnalyticTimeProvider::UtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 ns, hence the division of the nanoseconds.
    return {DateTime::kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100,
            DateTimeKind::Utc};
}

DateTime DefaultQxAnalyticTimeProvider::Now() {
    const DateTime utc = UtcNow();
    const int64_t offset = ZoneOffsetAt(DateUtils::ToUnixTime(utc));
    // Local ticks hold the wall time itself, so the offset is added here and taken away again by
    // ToUtc.
    return {utc.ticks + offset * kTicksPerSecond, DateTimeKind::Local};
}

}  // namespace QxAnalytics
