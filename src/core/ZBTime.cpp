/*
 * Serves the current time and turns spans of time into label texts, all from one process-wide
 * state that holds the replaceable clock, the format texts and the fixed-step flags. A reading
 * comes from the installed source, or else from the device, and Now and NowMillis first report a
 * read made inside the fixed step. Span texts load their formats on first use, then pass through
 * the choice of a unit, the split into four numbers and the placeholder substitution. Nothing here
 * locks, so calls that change the state must not overlap with others on another thread.
 */
#include "core/ZBTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

#include "core/ZBLocalizationDataAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

struct ClockState {
    ZBTime::ClockSource source;
    ZBTime::FormatTexts texts;
    bool inFixedStep = false;
    bool reportedThisStep = false;
    bool initialized = false;
};

// Built on the first call, so a static initializer in another file can already read or pin the
// clock.
ClockState& State() {
    static ClockState state;
    return state;
}

// Floor division, so instants before the epoch land on the right calendar day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Division truncates toward zero, so an inexact negative quotient is one too high: -1 /
    // 86400000 gives 0 and is lowered to -1, the day before the epoch.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

ZBDateTimeOffset::Civil ZBDateTimeOffset::Local() const {
    using namespace std::chrono;
    const int64_t local = LocalMillis();
    const int64_t dayIndex = FloorDiv(local, 86400000);
    // Measured from the floored day, so it stays within 0..86399999 before 1970 too: a local value
    // of -1 gives day -1 and 86399999, which is 1969-12-31 23:59:59.999.
    const int64_t msOfDay = local - dayIndex * 86400000;
    const year_month_day ymd{sys_days{days{dayIndex}}};
    Civil c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(msOfDay / 3600000);
    c.minute = static_cast<int>(msOfDay / 60000 % 60);
    c.second = static_cast<int>(msOfDay / 1000 % 60);
    c.millisecond = static_cast<int>(msOfDay % 1000);
    return c;
}

namespace {

int64_t DeviceMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ReportReadInStep(ClockState& s) {
    if (s.inFixedStep && !s.reportedThisStep) {
        // Raised before logging, so a clock read made while the message is written could not
        // report again.
        s.reportedThisStep = true;
        engine::Log::Error("ZBTime: the wall clock was read inside the fixed step; the run will not replay");
    }
}

}  // namespace

ZBDateTimeOffset ZBTime::DeviceNow() {
    using namespace std::chrono;
    // One reading supplies both the instant and the offset, so the two cannot fall on different
    // sides of a daylight-saving change.
    const auto now = system_clock::now();
    const int64_t millis = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // The offset in force at this instant (it changes with daylight saving).
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    int32_t offsetMinutes = 0;
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes. If the conversion fails
    // the offset stays 0 and the instant is still returned.
    if (localtime_r(&seconds, &local)) offsetMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
    return {millis, offsetMinutes};
}

ZBDateTimeOffset ZBTime::Now() {
    ClockState& s = State();
    ReportReadInStep(s);
    return s.source ? s.source() : DeviceNow();
}

int64_t ZBTime::NowMillis() {
    ClockState& s = State();
    ReportReadInStep(s);
    return s.source ? s.source().unixMillis : DeviceMillis();
}

int64_t ZBTime::StampMillis() {
    const ClockState& s = State();
    return s.source ? s.source().unixMillis : DeviceMillis();
}

void ZBTime::SetClockSource(ClockSource source) { State().source = std::move(source); }

void ZBTime::PinClock(int64_t unixMillis, int32_t offsetMinutes) {
    // Both values are captured by copy, so the pin outlasts the caller and time stands still until
    // another source is set.
    SetClockSource([unixMillis, offsetMinutes] { return ZBDateTimeOffset{unixMillis, offsetMinutes}; });
}

void ZBTime::SetInFixedStep(bool inStep) {
    State().inFixedStep = inStep;
    // Entering a step re-arms the report; leaving one does not, so the flag keeps its value
    // between steps.
    if (inStep) State().reportedThisStep = false;
}

bool ZBTime::InFixedStep() { return State().inFixedStep; }

// 90061 splits into 1, 1, 1 and 1; -61 splits into 0, 0, -1 and -1.
ZBTime::Breakdown ZBTime::Split(int32_t s) {
    // C++ division truncates toward zero and % keeps the dividend's sign, as wanted.
    return {s / DAY, (s % DAY) / HOUR, (s % HOUR) / MINUTE, s % MINUTE};
}

ZBTime::Unit ZBTime::ChooseUnit(int32_t s) {
    // Tested from the largest unit down: 86399 still counts as Hours and 86400 is the first value
    // to give Days.
    if (s > DAY - 1) return Unit::Days;
    if (s >= HOUR) return Unit::Hours;
    if (s >= MINUTE) return Unit::Minutes;
    return Unit::Seconds;
}

// Texts given directly count as read, so Init does not replace them.
void ZBTime::SetFormatTexts(FormatTexts texts) {
    State().texts = std::move(texts);
    State().initialized = true;
}
void ZBTime::ForgetFormatTexts() {
    State().texts = {};
    State().initialized = false;
}

// The reference is to the shared state, so a later change of texts shows through it. It does not
// load the texts; before Init they may be empty.
const ZBTime::FormatTexts& ZBTime::GetFormatTexts() { return State().texts; }

void ZBTime::Init() {
    if (State().initialized) return;
    ChangeLanguage({});
    // Raised even when the asset was missing, so the lookup is not repeated for each label. A
    // later ChangeLanguage can still fill the texts.
    State().initialized = true;
}

bool ZBTime::IsInitialized() { return State().initialized; }

void ZBTime::ChangeLanguage(std::string_view) {
    const ZBLocalizationDataAsset* texts = ZBLocalizationDataAsset::Get();
    if (!texts) return;  // GetAsset has said what is missing; the texts stay as they were
    // The braces fill FormatTexts by position, so this order must match the order of its fields.
    SetFormatTexts({texts->daysStringEntry, texts->hoursStringEntry, texts->minutesStringEntry,
                    texts->secondsStringEntry, texts->secondsWithSlashStringEntry});
}

std::string ZBTime::GetTimeSpanAsString(int32_t totalSeconds) {
    Init();
    const FormatTexts& t = State().texts;
    const std::string* format = &t.seconds;
    switch (ChooseUnit(totalSeconds)) {
        case Unit::Days: format = &t.days; break;
        case Unit::Hours: format = &t.hours; break;
        case Unit::Minutes: format = &t.minutes; break;
        case Unit::Seconds: format = &t.seconds; break;
    }
    const Breakdown p = Split(totalSeconds);
    // The position in this array is the placeholder index. All four numbers are passed whatever
    // the unit, so the hours format can show minutes too: 3725 offers 0, 1, 2 and 5.
    const std::string args[4] = {std::to_string(p.days), std::to_string(p.hours), std::to_string(p.minutes),
                                 std::to_string(p.seconds)};
    return Format(*format, args, 4);
}

std::string ZBTime::GetTimeSpanAsString(double totalSeconds) {
    // Converting an out-of-range double to int is undefined: saturate, and NaN reads 0.
    double truncated = std::isnan(totalSeconds) ? 0.0 : std::trunc(totalSeconds);
    // A double holds both int32 limits exactly, so after the clamp the cast is always in range,
    // infinities included.
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (truncated < lo) truncated = lo;
    if (truncated > hi) truncated = hi;
    return GetTimeSpanAsString(static_cast<int32_t>(truncated));
}

void ZBTime::SetTextTimeRemaining(engine::ui::Text* text, int32_t totalSeconds) {
    if (text) text->SetText(GetTimeSpanAsString(totalSeconds));
}

void ZBTime::SetTextTimeRemainingOnlySeconds(engine::ui::Text* text, float totalSeconds) {
    if (text) text->SetText(GetOnlySecondsString(totalSeconds));
}

std::string ZBTime::GetOnlySecondsString(float totalSeconds) {
    Init();
    const float r = std::fmod(totalSeconds, 60.0f);
    char buffer[64];
    // The game's texts use '.' whatever the device locale; printf's "C" locale gives that.
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(r));
    const std::string args[1] = {buffer};
    return Format(State().texts.secondsWithSlash, args, 1);
}

// Works in one pass and never rescans what it has written, so braces inside an argument are not
// expanded. With arguments 1 and 2, "{{{1}}}" gives "{2}".
std::string ZBTime::Format(std::string_view format, const std::string* args, int count) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{' && i + 2 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '9' &&
                   format[i + 2] == '}' && format[i + 1] - '0' < count) {
            // The test against count keeps this index inside the array, so count must not exceed
            // the number of strings in args.
            out += args[format[i + 1] - '0'];
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ZBTime::CountdownText(int64_t millis) {
    // Adding 999 before dividing rounds up: 1 and 1000 ms both give 1 s, and 1001 ms gives 2 s.
    // Rounding before the split lets it carry, so 3599001 ms reads "1:00:00".
    const int64_t total = (std::max<int64_t>(millis, 0) + 999) / 1000;
    const int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                      static_cast<long long>(s));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(m), static_cast<long long>(s));
    return text;
}
