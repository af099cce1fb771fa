#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}  // namespace engine::ui

// A point in time with the UTC offset it was read under. The instant is kept as Unix
// milliseconds, so two readings of one instant under different offsets compare equal
// by unixMillis whatever their offsets.
struct ZBDateTimeOffset {
    int64_t unixMillis = 0;
    int32_t offsetMinutes = 0;

    // Milliseconds since 1970-01-01 00:00 of the local calendar (unixMillis + offset).
    int64_t LocalMillis() const { return unixMillis + int64_t{offsetMinutes} * 60000; }

    // Local calendar fields (proleptic Gregorian; years before 1970 work too).
    struct Civil {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
    };
    Civil Local() const;

    friend bool operator==(const ZBDateTimeOffset&, const ZBDateTimeOffset&) = default;
};

// The game's only reader of the wall clock, for the meta game's real-time timers
// (upgrades, chests, stores, quests, play time, save stamps). Simulation time is never
// read here: it is the level's step count times the step length, so that it replays.
class ZBTime {
public:
    static constexpr int32_t MINUTE = 60;
    static constexpr int32_t HOUR = 3600;
    static constexpr int32_t DAY = 86400;

    // The device's local time and its current UTC offset.
    static ZBDateTimeOffset Now();
    // Now().unixMillis, without working out the local offset it does not need.
    static int64_t NowMillis();
    // For stamps written into the save (when a level was first won): the simulation never
    // reads them back, so a read inside the fixed step is fine here.
    static int64_t StampMillis();
    static int64_t ToMillis(const ZBDateTimeOffset& time) { return time.unixMillis; }
    // The instant at offset zero (UTC).
    static ZBDateTimeOffset FromMillis(int64_t unixMillis) { return {unixMillis, 0}; }

    // The clock behind Now. Tests and headless runs pin it; an empty source goes back
    // to the device clock.
    using ClockSource = std::function<ZBDateTimeOffset()>;
    static void SetClockSource(ClockSource source);
    // Pins Now to one instant under one offset.
    static void PinClock(int64_t unixMillis, int32_t offsetMinutes);
    static void UseDeviceClock() { SetClockSource(nullptr); }
    // The device clock itself, whatever source is set.
    static ZBDateTimeOffset DeviceNow();

    // The level's fixed step brackets itself with this. A wall-clock read inside the step
    // would make the run depend on when it was played, so it is reported (once per step);
    // the reading is still returned.
    static void SetInFixedStep(bool inStep);
    static bool InFixedStep();

    // True when frameStart < eventTime <= frameEnd: open at the start, closed at the end.
    static bool Test(float eventTime, float frameStart, float frameEnd) {
        return frameStart < eventTime && eventTime <= frameEnd;
    }

    // --- Remaining-time texts ------------------------------------------------------------

    // Whole-second breakdown; each field truncates toward zero and keeps the sign of s.
    struct Breakdown {
        int32_t days = 0;
        int32_t hours = 0;
        int32_t minutes = 0;
        int32_t seconds = 0;
    };
    static Breakdown Split(int32_t totalSeconds);

    enum class Unit { Days, Hours, Minutes, Seconds };
    // Days from a full day up, then hours, then minutes; seconds for the rest, zero and
    // negative spans included.
    static Unit ChooseUnit(int32_t totalSeconds);

    // The localized format texts: the four unit formats take {0} days, {1} hours,
    // {2} minutes and {3} seconds; the slash format takes one text, {0}. Unset until set.
    struct FormatTexts {
        std::string days;
        std::string hours;
        std::string minutes;
        std::string seconds;
        std::string secondsWithSlash;
    };
    static void SetFormatTexts(FormatTexts texts);
    // Texts emptied and counted as unread: the next Init reads them again (tests that set their
    // own, or that run on data without the localisation asset).
    static void ForgetFormatTexts();

    // Once per run: reads the format texts for the current language. The text operations
    // run it themselves when the start-up has not.
    static void Init();
    static bool IsInitialized();
    // Re-reads the five texts from the localisation asset. One language (a stand-in): the
    // argument is not read and nothing notifies a change.
    static void ChangeLanguage(std::string_view language);
    static const FormatTexts& GetFormatTexts();

    // The chosen unit's format with the four numbers substituted.
    static std::string GetTimeSpanAsString(int32_t totalSeconds);
    // A span of fractional seconds, truncated toward zero first (90.9 s is 90 s).
    static std::string GetTimeSpanAsString(double totalSeconds);
    // A countdown as "m:ss", or "h:mm:ss" past the hour, rounded up to the second so a wait
    // never reads 0:00 while it still runs; a span below zero reads "0:00".
    static std::string CountdownText(int64_t millis);
    // The seconds within the minute (fmod, sign of the dividend) with one decimal,
    // substituted into the slash format: 125.26 gives "5.3".
    static std::string GetOnlySecondsString(float totalSeconds);

    // The same texts written into a label; a missing label is skipped.
    static void SetTextTimeRemaining(engine::ui::Text* text, int32_t totalSeconds);
    static void SetTextTimeRemainingOnlySeconds(engine::ui::Text* text, float totalSeconds);

    // Composite formatting of {0}..{9}; "{{" and "}}" are literal braces, an index with
    // no argument is left as written.
    static std::string Format(std::string_view format, const std::string* args, int count);
};
