#include "services/analytics/DateUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/DataUtils.h"

namespace QxAnalytics {
namespace {


TEST(DateUtils, ParsesIsoTextsIntoUtcOrGivesTheMinimumDate) {
    const Testing::ZoneScope zone("UTC");
    struct Case {
        const char* text;
        const char* iso;
    };
    const Case cases[] = {
        // A fraction before a plus offset is dropped; with Z or a minus offset it stays.
        {"2021-05-07T20:34:43.8501234+02:00", "2021-05-07T18:34:43.000Z"},
        {"2021-05-07T20:34:43.8501234Z", "2021-05-07T20:34:43.850Z"},
        {"2021-05-07T20:34:43.85-03:30", "2021-05-08T00:04:43.850Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
        {"2023-02-29T00:00:00Z", "0001-01-01T00:00:00.000Z"},
        {"not a date", "0001-01-01T00:00:00.000Z"},
        {"", "0001-01-01T00:00:00.000Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateUtils::ToISO8601(DateUtils::ParseISO8601(c.text)), c.iso) << c.text;
}

TEST(DateUtils, UnixTimeIsSixtyFourBitAndRoundsHalvesToEven) {
    const Testing::ZoneScope zone("UTC");
    EXPECT_EQ(DateUtils::ToUnixTime(DateUtils::FromUnixTime(4'102'444'800)), 4'102'444'800);  // 2100
    EXPECT_EQ(DateUtils::ToISO8601(DateUtils::FromUnixTime(4'102'444'800)), "2100-01-01T00:00:00.000Z");
    DateTime half = DateUtils::FromUnixTime(10);
    half.ticks += DateTime::kTicksPerSecond / 2;
    EXPECT_EQ(DateUtils::ToUnixTime(half), 10);
    half = DateUtils::FromUnixTime(11);
    half.ticks += DateTime::kTicksPerSecond / 2;
    EXPECT_EQ(DateUtils::ToUnixTime(half), 12);
}

TEST(DateUtils, ZoneOffsetsAndLocalDaysFollowTheDeviceZone) {
    const DateTime instant = DateUtils::FromUnixTime(1'700'000'000);
    {
        const Testing::ZoneScope zone("<-0330>3:30");
        EXPECT_DOUBLE_EQ(DateUtils::GetTimeZoneOffset(instant), -3.5);
    }
    {
        const Testing::ZoneScope zone("<+0545>-5:45");
        EXPECT_DOUBLE_EQ(DateUtils::GetTimeZoneOffset(instant), 5.75);
        // A local date goes through the zone on its way to UTC.
        const DateTime local{instant.ticks + (5 * 3600 + 45 * 60) * DateTime::kTicksPerSecond, DateTimeKind::Local};
        EXPECT_EQ(DateUtils::ToUnixTime(local), 1'700'000'000);
    }
    {
        // First play at 23:30 local, now 00:30 local the next day: one day retained.
        const Testing::ZoneScope zone("<+02>-2");
        const int64_t firstPlay = int64_t{19'700} * 86'400 + 84'600 - 7'200;  // 23:30 local
        EXPECT_EQ(DateUtils::DaysSince(firstPlay, 2.0, DateUtils::FromUnixTime(firstPlay + 3600)), 1);
        EXPECT_EQ(DateUtils::DaysSince(firstPlay, 2.0, DateUtils::FromUnixTime(firstPlay + 1200)), 0);
    }
}

TEST(DataUtils, MergeWritesInPlaceAppendsNewKeysAndNeverChangesTheSource) {
    const FieldMap src{{"b", 2}, {"c", std::string("three")}};
    EXPECT_EQ(DataUtils::Merge(std::nullopt, src), src);
    EXPECT_EQ(DataUtils::Merge(FieldMap{{"a", 1}}, std::nullopt), (FieldMap{{"a", 1}}));
    EXPECT_EQ(DataUtils::Merge(std::nullopt, std::nullopt), FieldMap{});
    const FieldMap merged = DataUtils::Merge(FieldMap{{"c", true}, {"a", 1}}, src);
    EXPECT_EQ(merged, (FieldMap{{"c", std::string("three")}, {"a", 1}, {"b", 2}}));
    EXPECT_EQ(src, (FieldMap{{"b", 2}, {"c", std::string("three")}}));
}

TEST(DataUtils, UuidsAreVersionFourAndRepeatableUnderASeed) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string id = DataUtils::GenerateRandomUUID();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
    DataUtils::SeedRandomForTests(7);
    const std::string first = DataUtils::GenerateRandomUUID();
    DataUtils::SeedRandomForTests(7);
    EXPECT_EQ(DataUtils::GenerateRandomUUID(), first);
}

}  // namespace
}  // namespace QxAnalytics
