/*
 * Runs the real statistic extensions over a map that is saved to text and read back, which is how
 * one test plays several starts of the game. Start rebuilds the map, the application data and the
 * extensions, and creating the extensions already writes their values. Save carries the map's
 * state to the next Start; without it, that Start reads the earlier text again. The fake clock and
 * the zone decide the first play time and the days counted from it.
 */
#include "services/analytics/StatisticExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/DataUtils.h"
#include "services/analytics/DateUtils.h"
#include "services/analytics/IPlatformDataProvider.h"
#include "services/analytics/SdkDefaultValuesProvider.h"
#include "services/statistics/StatisticMap.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace QxAnalytics {
namespace statistic_extensions_test {

using Tollivar::Statistics::StatisticMap;
using Text = std::optional<std::string>;

class FixedPlatform : public IPlatformDataProvider {
public:
    Text GetClientOsVersion() override { return "Linux 6.1"; }
    Text GetCountryCode() override { return "CA"; }
    Text GetDataConnectionType() override { return "wifi"; }
    Text GetDevClientVersion() override { return "dev-7"; }
    Text GetPkgSrc() override { return "linux"; }
    Text GetLangCode() override { return "fr"; }
    Text GetLocaleCode() override { return "fr-CA"; }
    // No value on purpose: the first test expects google_ad_id to be set and still empty, which
    // differs from a statistic that was not written.
    Text GetAdvertisingIdentifier() override { return std::nullopt; }
    Text GetPlatformString() override { return "linux"; }
    void Dispose() override {}
};

using Testing::FakeClock;
using Testing::ZoneScope;
constexpr int64_t kFirstStart = 1709632800;  // 2024-03-05T10:00:00Z
constexpr int64_t kDay = 86400;

class StatisticExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The provider keeps this pointer in static state, beyond the life of the fixture.
        // TearDown therefore puts null back before the clock is destroyed.
        SdkDefaultValuesProvider::SetTimeProvider(&clock);
        DataUtils::SeedRandomForTests(20);
    }
    void TearDown() override { SdkDefaultValuesProvider::SetTimeProvider(nullptr); }

    // One start of the game over the saved statistics: the map comes back from its text.
    void Start(std::string_view version = "2.3.4") {
        // The extensions work on the map and the application data, so the old ones are dropped
        // before either is replaced.
        extensions.clear();
        map = StatisticMap::FromJson(saved, "test statistics");
        app = std::make_unique<DefaultApplicationDataProvider>("com.test.zb", std::string(version), "Model X");
        extensions = CreateStatisticExtensions(map, *app, platform, clock);
    }
    void Save() { saved = map.ToJson(); }
    Text String(std::string_view key) { return map.GetString(key)->Value(); }

    ZoneScope zone{"UTC"};
    FakeClock clock{kFirstStart};
    FixedPlatform platform;
    std::unique_ptr<DefaultApplicationDataProvider> app;
    // An empty object gives a map without statistics, which the extensions treat as a first start.
    std::string saved = "{}";
    StatisticMap map;
    // Declared last and so destroyed first, while the map, platform and clock the extensions were
    // given still exist.
    std::vector<std::unique_ptr<IQxStatisticExtension>> extensions;
};

TEST_F(StatisticExtensionsTest, AFirstStartWritesEveryValueAndTheLegacyTimeOnesStayUnset) {
    Start();
    EXPECT_EQ(String("bundle_id"), "com.test.zb");
    EXPECT_EQ(String("client_version"), "2.3.4");
    EXPECT_EQ(String("hardware_version"), "Model X");
    EXPECT_EQ(String("sdk_version"), "qx-analytics-0.7.0");
    EXPECT_EQ(String("first_client_version"), "2.3.4");
    EXPECT_EQ(String("first_play_time"), "2024-03-05T10:00:00.000Z");
    // The offset is in hours and is 0 under the fixture's UTC zone; the Tokyo test below gets 9.0.
    EXPECT_EQ(map.GetDouble("first_play_time_offset")->Value(), 0.0);
    EXPECT_EQ(String("first_sdk_version"), "qx-analytics-0.7.0");
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 0);
    // 36 characters is the length of a UUID in text form. The empty fallback turns a missing id
    // into a failed comparison of 0 with 36.
    EXPECT_EQ(String("player_id").value_or("").size(), 36u);

    const struct {
        const char* key;
        Text value;
    } platformRows[] = {{"google_ad_id", std::nullopt},
                        {"client_os_type", "linux"},
                        {"client_os_version", "Linux 6.1"},
                        {"country_code", "CA"},
                        {"data_connection_type", "wifi"},
                        {"dev_client_version", "dev-7"},
                        {"lang_code", "fr"},
                        {"locale_code", "fr-CA"},
                        {"platform", "linux"},
                        {"pkg_src", "linux"}};
    for (const auto& row : platformRows) {
        EXPECT_EQ(String(row.key), row.value) << row.key;
        // IsSet is checked as well, because the value alone cannot tell google_ad_id, written as
        // empty, from a statistic that was not written.
        EXPECT_TRUE(map.GetString(row.key)->IsSet()) << row.key;
    }
    for (const char* key : {"filter_type", "ntp_time"}) {
        EXPECT_FALSE(map.GetString(key)->IsSet()) << key;
        EXPECT_EQ(String(key), std::nullopt) << key;
    }
    EXPECT_FALSE(map.GetLong("time_skew")->IsSet());
}

TEST_F(StatisticExtensionsTest, LaterStartsKeepTheFirstPlayAndOnlyCountTheDaysAgain) {
    Start("2.3.4");
    const Text playerId = String("player_id");
    Save();

    // 3 * 86400 + 5 = 259205 seconds, from 10:00:00 on 5 March to 10:00:05 on 8 March, which
    // counts as 3 days.
    clock.Advance(3 * kDay + 5);
    Start("2.4.0");
    EXPECT_EQ(String("first_play_time"), "2024-03-05T10:00:00.000Z");
    EXPECT_EQ(String("first_client_version"), "2.3.4");
    EXPECT_EQ(String("client_version"), "2.4.0");  // the application's values are fresh
    EXPECT_EQ(String("player_id"), playerId);
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 3);
}

TEST_F(StatisticExtensionsTest, DaysRetainedCountLocalCalendarDaysInEachOffset) {
    ZoneScope tokyo("Asia/Tokyo");
    // 23:30 in Tokyo on the first day; 00:10 there the next day is one day later.
    clock.Advance(4 * 3600 + 1800);
    Start();
    EXPECT_EQ(map.GetDouble("first_play_time_offset")->Value(), 9.0);
    Save();
    // 14:30 UTC becomes 15:10 UTC, still 5 March there, but 23:30 becomes 00:10 in Tokyo. Counting
    // UTC dates or full 24 hour spans would give 0.
    clock.Advance(40 * 60);
    Start();
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 1);
}

TEST_F(StatisticExtensionsTest, ResetGivesANewPlayerAndFreshFirstPlayWithNoDaysRetained) {
    Start();
    const Text playerId = String("player_id");
    QxAnalyticsModel legacy;
    legacy.FilterType = "strict";
    legacy.NtpTime = "2020-01-01T00:00:00Z";
    legacy.TimeSkew = 12;
    // Gives the filter type, NTP time and skew real values first, so the checks after the reset
    // prove that they were cleared.
    for (auto& extension : extensions) extension->LoadFromLegacyData(legacy);

    clock.Advance(10 * kDay);
    for (auto& extension : extensions) extension->Reset();
    EXPECT_NE(String("player_id"), playerId);
    EXPECT_EQ(String("player_id").value_or("").size(), 36u);
    // Counted from the new first play time. Against the old one, ten days back, it would be 10.
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 0);
    EXPECT_EQ(String("first_play_time"), "2024-03-15T10:00:00.000Z");
    EXPECT_EQ(String("filter_type"), std::nullopt);
    EXPECT_EQ(String("ntp_time"), std::nullopt);
    // The cleared skew reads as 0, whereas the two cleared texts read as no value.
    EXPECT_EQ(map.GetLong("time_skew")->Value(), 0);
}

TEST_F(StatisticExtensionsTest, LegacyDataReplacesTheFirstValuesAndRecountsTheDays) {
    Start();
    QxAnalyticsModel legacy;
    legacy.FirstClientVersion = "0.9";
    // 2024 is a leap year, so from 29 February to 5 March is 5 days: 1, 2, 3, 4 and 5 March. The
    // recount happens during the load, without another Start.
    legacy.FirstPlayTime = "2024-02-29T10:00:00.000Z";
    legacy.FirstPlayTimeOffset = -5.0;
    legacy.FirstSdkVersion = "qx-analytics-0.5.0";
    legacy.PlayerId = "P";
    // An empty text is a value of its own and must come back as "", not as a missing one.
    legacy.FilterType = "";
    legacy.TimeSkew = -3;
    for (auto& extension : extensions) extension->LoadFromLegacyData(legacy);

    EXPECT_EQ(String("first_client_version"), "0.9");
    EXPECT_EQ(String("first_play_time"), "2024-02-29T10:00:00.000Z");
    EXPECT_EQ(map.GetDouble("first_play_time_offset")->Value(), -5.0);
    EXPECT_EQ(String("first_sdk_version"), "qx-analytics-0.5.0");
    EXPECT_EQ(String("player_id"), "P");
    EXPECT_EQ(String("filter_type"), "");
    EXPECT_EQ(map.GetLong("time_skew")->Value(), -3);
    // 05:00 on the 29th at -5 to 10:00 on 5 March in UTC.
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 5);
    EXPECT_EQ(String("client_version"), "2.3.4");  // the application's values are not legacy
}

TEST_F(StatisticExtensionsTest, AStatisticSavedWithAnotherTypeIsLoggedAndLeftAlone) {
    // Two kinds of damage: player_id is stored as a long where a text is expected, and
    // first_play_time has the right type but is no date.
    saved = R"({"Longs":[{"K":"player_id","S":1,"V":42}],"Strings":[{"K":"first_play_time","S":1,"V":"garbage"}]})";
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "player_id"), 1);
    // The saved number stays under its own type; the extension does not overwrite it with a new
    // id.
    EXPECT_EQ(map.GetLong("player_id")->Value(), 42);
    // An unreadable first play is the minimum date: the count is large but finite.
    EXPECT_GT(map.GetLong("days_retained")->Value(), 700000);
    // Reset normally gives a new player id. With the type clash it has to leave the number alone
    // as well.
    for (auto& extension : extensions) extension->Reset();
    EXPECT_EQ(map.GetLong("player_id")->Value(), 42);
}

}  // namespace
}  // namespace QxAnalytics
