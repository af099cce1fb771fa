/*
 * Checks the game clock, its calendar conversion, and the texts made from time spans and
 * countdowns. The clock source can be pinned, replaced by a function or set to the device clock,
 * and readings pass through it. The source, the fixed-step flag and the format texts are static,
 * so the fixture installs known texts first and undoes all three afterwards. The tests outside the
 * fixture use the real localisation data or the countdown, which needs no format texts.
 */
#include "core/ZBTime.h"

#include <gtest/gtest.h>

#include <utility>

#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

class ZBTimeTest : public ::testing::Test {
protected:
    // The leading letter shows which unit's text was chosen, and the four placeholders show the
    // days, hours, minutes and seconds passed to it. The bracketed text is the one for seconds
    // alone.
    void SetUp() override { ZBTime::SetFormatTexts({"D{0}:{1}:{2}:{3}", "H{0}:{1}:{2}:{3}", "M{0}:{1}:{2}:{3}", "S{0}:{1}:{2}:{3}", "[{0}]"}); }
    void TearDown() override {
        ZBTime::UseDeviceClock();
        ZBTime::SetInFixedStep(false);
        ZBTime::ForgetFormatTexts();
    }
};

// 2024-03-10 12:34:56.789 UTC.
constexpr int64_t kInstant = 1710074096789;

TEST_F(ZBTimeTest, PinnedClockGivesTheSameMillisUnderAnyOffset) {
    ZBTime::PinClock(kInstant, 0);
    EXPECT_EQ(ZBTime::NowMillis(), kInstant);
    const ZBDateTimeOffset utc = ZBTime::Now();

    ZBTime::PinClock(kInstant, -300);  // the device moved five hours west
    EXPECT_EQ(ZBTime::NowMillis(), kInstant);
    // Changing the offset changes the calendar reading, not the instant, so both values convert to
    // the same milliseconds.
    EXPECT_EQ(ZBTime::ToMillis(ZBTime::Now()), ZBTime::ToMillis(utc));
    EXPECT_EQ(ZBTime::Now().offsetMinutes, -300);
}

TEST_F(ZBTimeTest, LocalCalendarFollowsTheOffset) {
    const ZBDateTimeOffset::Civil utc = ZBDateTimeOffset{kInstant, 0}.Local();
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 3);
    EXPECT_EQ(utc.day, 10);
    EXPECT_EQ(utc.hour, 12);
    EXPECT_EQ(utc.minute, 34);
    EXPECT_EQ(utc.second, 56);
    EXPECT_EQ(utc.millisecond, 789);

    // 12:34 UTC plus 13 hours is 01:34 on the following day.
    const ZBDateTimeOffset::Civil east = ZBDateTimeOffset{kInstant, 13 * 60}.Local();  // crosses midnight
    EXPECT_EQ(east.day, 11);
    EXPECT_EQ(east.hour, 1);

    // One millisecond before the epoch is 23:59:59.999 on the previous day. This needs division
    // that rounds down; truncating towards zero would leave a negative millisecond part.
    const ZBDateTimeOffset::Civil beforeEpoch = ZBDateTimeOffset{-1, 0}.Local();
    EXPECT_EQ(beforeEpoch.year, 1969);
    EXPECT_EQ(beforeEpoch.month, 12);
    EXPECT_EQ(beforeEpoch.day, 31);
    EXPECT_EQ(beforeEpoch.hour, 23);
    EXPECT_EQ(beforeEpoch.millisecond, 999);
}

TEST_F(ZBTimeTest, FromMillisIsUtc) {
    const ZBDateTimeOffset t = ZBTime::FromMillis(-86400000);
    EXPECT_EQ(t.offsetMinutes, 0);
    EXPECT_EQ(ZBTime::ToMillis(t), -86400000);
    EXPECT_EQ(t.Local().day, 31);
}

TEST_F(ZBTimeTest, CustomSourceAndDeviceClock) {
    int64_t fake = 1000;
    // The source moves on by 500 with each call, so 1500 and then 2000 also show that NowMillis
    // reads it exactly once. The function refers to the local variable and has to be replaced
    // before that goes out of scope.
    ZBTime::SetClockSource([&fake] { return ZBDateTimeOffset{fake += 500, 60}; });
    EXPECT_EQ(ZBTime::NowMillis(), 1500);
    EXPECT_EQ(ZBTime::NowMillis(), 2000);

    ZBTime::UseDeviceClock();
    const int64_t before = ZBTime::DeviceNow().unixMillis;
    const int64_t now = ZBTime::NowMillis();
    EXPECT_GE(now, before);
    EXPECT_GT(now, kInstant);  // this test was written after that instant
}

TEST_F(ZBTimeTest, ReadingInsideTheFixedStepIsReportedOncePerStep) {
    ZBTime::PinClock(kInstant, 0);
    engine::LogCapture capture;
    ZBTime::NowMillis();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);

    ZBTime::SetInFixedStep(true);
    EXPECT_EQ(ZBTime::NowMillis(), kInstant);
    // The first reading in the step was reported and still returned its value; this second one
    // stays silent. Leaving and entering the step again allows the next report.
    ZBTime::NowMillis();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "fixed step"), 1);
    ZBTime::SetInFixedStep(false);
    ZBTime::SetInFixedStep(true);
    ZBTime::NowMillis();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "fixed step"), 2);
}

TEST_F(ZBTimeTest, TestIsOpenAtTheStartAndClosedAtTheEnd) {
    EXPECT_FALSE(ZBTime::Test(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(ZBTime::Test(1.5f, 1.0f, 2.0f));
    EXPECT_TRUE(ZBTime::Test(2.0f, 1.0f, 2.0f));
    EXPECT_FALSE(ZBTime::Test(2.01f, 1.0f, 2.0f));
}

TEST_F(ZBTimeTest, RemainingTimePicksTheUnitAtEachBoundary) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // A unit is chosen from its exact boundary on: 3600 takes the hour text, 3599 the minute text.
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Negative spans use the seconds text and
    // keep the sign in each part, so -90 becomes -1 minute and -30 seconds.
    const Case cases[] = {
        {86400, "D1:0:0:0"}, {86399, "H0:23:59:59"}, {3600, "H0:1:0:0"}, {3599, "M0:0:59:59"},
        {60, "M0:0:1:0"},    {59, "S0:0:0:59"},      {0, "S0:0:0:0"},   {-90, "S0:0:-1:-30"},
        {90061, "D1:1:1:1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBTime::GetTimeSpanAsString(c.seconds), c.text) << c.seconds;
}

TEST_F(ZBTimeTest, FractionalSpanIsTruncatedAndHugeOnesSaturate) {
    EXPECT_EQ(ZBTime::GetTimeSpanAsString(90.9), "M0:0:1:30");
    EXPECT_EQ(ZBTime::GetTimeSpanAsString(-0.9), "S0:0:0:0");
    // 1e300 does not fit in 32 bits, and converting such a value directly is undefined in C++, so
    // it has to be limited to INT32_MAX first.
    EXPECT_EQ(ZBTime::GetTimeSpanAsString(1e300), ZBTime::GetTimeSpanAsString(INT32_MAX));
}

TEST_F(ZBTimeTest, OnlySecondsTextKeepsOneDecimalOfTheSecondsInTheMinute) {
    // Whole minutes are dropped before rounding: 125.26 - 120 = 5.26, shown as 5.3.
    EXPECT_EQ(ZBTime::GetOnlySecondsString(125.26f), "[5.3]");
    EXPECT_EQ(ZBTime::GetOnlySecondsString(60.0f), "[0.0]");
    EXPECT_EQ(ZBTime::GetOnlySecondsString(75.3f), "[15.3]");
}

TEST_F(ZBTimeTest, FormatLeavesUnknownPlaceholdersAndEscapesBraces) {
    const std::string args[2] = {"a", "b"};
    // With two arguments, {2} has no match and stays as written, while doubled braces come out as
    // single ones.
    EXPECT_EQ(ZBTime::Format("{1}{0} {{x}} {2}", args, 2), "ba {x} {2}");
}

}  // namespace

namespace {

TEST(ZBTimeInit, ALanguageChangeReadsTheFormatTextsFromTheLocalisationAsset) {
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    // An empty cache makes the language change read the asset from the data root set above.
    // Clearing it again at the end keeps the loaded assets from later tests.
    engine::Resources::ClearCache();
    ZBTime::ChangeLanguage("en");
    ZBTime::Init();  // already has its texts: keeps them
    EXPECT_EQ(ZBTime::GetTimeSpanAsString(3 * 3600 + 4 * 60), "3h 4m");
    EXPECT_EQ(ZBTime::GetTimeSpanAsString(42), "42s");
    engine::Resources::ClearCache();
}

// A wait reads whole seconds rounded up, so it never shows 0:00 while it runs.
TEST(ZBTimeCountdown, ReadsMinutesAndSecondsWithHoursPastTheHour) {
    // 59'001 ms rounds up to 60 seconds and reads 1:00, and a single millisecond still reads 0:01.
    // Negative waits read 0:00. Hours are not split into days: 90'061'000 ms is 25:01:01.
    const std::pair<int64_t, const char*> cases[] = {
        {-5000, "0:00"}, {0, "0:00"}, {1, "0:01"}, {59'001, "1:00"}, {600'000, "10:00"},
        {3'599'000, "59:59"}, {3'600'000, "1:00:00"}, {90'061'000, "25:01:01"},
    };
    for (const auto& [millis, text] : cases) EXPECT_EQ(ZBTime::CountdownText(millis), text) << millis;
}

}  // namespace
