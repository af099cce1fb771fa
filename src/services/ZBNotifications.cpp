/*
 * Sends reminder events to the marketing service and writes a log line for each one sent. Both
 * Track overloads return at once, with nothing sent or logged, until the service has started; the
 * named helpers in the header go through them. The rest turns numbers, instants and spans into
 * text, for those log lines and for the debug helper that sends a due time as a parameter.
 */
#include "services/ZBNotifications.h"

#include <charconv>
#include <cstdio>

#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "services/GameNotification.h"

namespace {

constexpr int64_t kTicksPerSecond = 10000000;

// The shortest text that reads back as the same float, whatever the locale: 0.5f gives "0.5". The
// "?" stands in if the conversion reports an error.
std::string FloatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The instant with its offset, "2026-12-19T12:00:30.0000000+01:00".
std::string DateTimeOffsetText(const ZBDateTimeOffset& time) {
    const ZBDateTimeOffset::Civil c = time.Local();
    // The sign is printed on its own, so hours and minutes come from the magnitude: -90 gives
    // "-01:30", where dividing -90 itself would put a minus in both parts.
    const int32_t offset = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
    char buffer[64];
    // Milliseconds times 10000 fill the seven fraction digits: 30 ms becomes "0300000".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.millisecond * 10000, time.offsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return buffer;
}

const ZBDebug& Log() {
    static const ZBDebug log = ZBDebug::New("ZBNotifications");
    return log;
}

}  // namespace

void ZBNotifications::Track(std::string_view name, float value) {
    if (!engine::MarketingService::HasStarted()) return;
    engine::MarketingService::Track(name, value);
    Log().Log("Track " + std::string(name) + " " + FloatText(value));
}

// The log line leaves out the info and the parameters, which have been moved into the call by
// then.
void ZBNotifications::Track(std::string_view name, float value, std::string_view info,
                            engine::MarketingService::Parameters parameters) {
    if (!engine::MarketingService::HasStarted()) return;
    engine::MarketingService::Track(name, value, info, std::move(parameters));
    Log().Log("Track " + std::string(name) + " " + FloatText(value));
}

void ZBNotifications::TrackCompleteStatueUnlockTime(int32_t seconds) {
    const ZBDateTimeOffset now = ZBTime::Now();
    ZBDateTimeOffset due = now;
    // Widened before multiplying: as a 32-bit product, anything above 2,147,483 seconds would
    // overflow.
    due.unixMillis += int64_t{seconds} * 1000;
    const int64_t nowTicks = notification_time::LocalTicks(now);
    const int64_t span = int64_t{seconds} * kTicksPerSecond;
    Log().Error("TS1 - " + TimeSpanText(nowTicks));
    Log().Error("TS2 - " + TimeSpanText(span));
    Log().Error("TS3 - " + TimeSpanText(nowTicks + span));
    Track("statue_unlock_time", static_cast<float>(seconds), "", {{"test_time_wendrik", DateTimeOffsetText(due)}});
}

std::string ZBNotifications::TimeSpanText(int64_t ticks) {
    const bool negative = ticks < 0;
    // Unsigned, so the most negative span does not overflow.
    uint64_t t = negative ? uint64_t(0) - uint64_t(ticks) : uint64_t(ticks);
    // The fraction is taken off before t is cut down to whole seconds; the other way round it
    // would be lost.
    const uint64_t fraction = t % kTicksPerSecond;
    t /= kTicksPerSecond;
    // 90061 seconds split into d 1, h 1, m 1, s 1 and print as "1.01:01:01".
    const uint64_t s = t % 60, m = t / 60 % 60, h = t / 3600 % 24, d = t / 86400;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (d) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(d));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(h),
                       static_cast<unsigned long long>(m), static_cast<unsigned long long>(s));
    // Left out for whole seconds; 15000000 ticks give "00:00:01.5000000".
    if (fraction) std::snprintf(buffer + n, sizeof buffer - n, ".%07llu", static_cast<unsigned long long>(fraction));
    return buffer;
}
