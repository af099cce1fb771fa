#include "services/analytics/SdkCommonFieldsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/CommonFieldDataStore.h"
#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {
namespace {

using PWTools::Logger::LogLevel;
using Testing::FakeClock;
using Tollivar::Statistics::StatisticMap;

class CommonFieldsTest : public ::testing::Test {
protected:
    void Configure() { provider.ConfigureDataStore(std::make_unique<CommonFieldDataStore>()); }

    Testing::ZoneScope zone{"UTC"};
    Testing::LogCapture log;
    FakeClock clock{1'709'647'629};  // 2024-03-05T14:07:09Z
    StatisticMap map;
    MessageBroker broker;
    QxAnalyticsDataAccess data{map, clock};
    SdkCommonFieldsProvider provider{data, clock, broker};
};

template <class T>
bool Holds(const FieldMap& fields, const char* name) {
    const FieldValue* value = fields.Find(name);
    return value && std::holds_alternative<T>(*value);
}

TEST_F(CommonFieldsTest, TheTwentySevenFieldsComeInTheirOrderWithTheirTypes) {
    map.GetString("player_id")->SetValue("P");
    map.GetLong("num_sessions")->SetValue(int64_t{5'000'000'007});  // read as 32 bits
    map.GetLong("days_retained")->SetValue(12);
    map.GetDouble("first_play_time_offset")->SetValue(-3.5);
    map.GetString("lang_code")->SetValue("fr");
    Configure();

    const FieldMap fields = provider.GetFields();
    std::vector<std::string> names;
    for (const auto& [name, value] : fields) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"device_event_id",
                                               "event_time",
                                               "timezone_offset",
                                               "bundle_id",
                                               "client_version",
                                               "hardware_version",
                                               "sdk_version",
                                               "days_retained",
                                               "first_client_version",
                                               "first_play_time",
                                               "first_play_time_offset",
                                               "first_sdk_version",
                                               "platform",
                                               "client_os_type",
                                               "client_os_version",
                                               "data_connection_type",
                                               "dev_client_version",
                                               "google_ad_id",
                                               "lang_code",
                                               "locale_code",
                                               "pkg_src",
                                               "player_id",
                                               "filter_type",
                                               "time_skew",
                                               "ntp_time",
                                               "num_sessions",
                                               "session_id"}));
    EXPECT_EQ(*fields.Find("event_time"), FieldValue(std::string("2024-03-05T14:07:09.000Z")));
    EXPECT_EQ(*fields.Find("timezone_offset"), FieldValue(0.0));
    EXPECT_EQ(*fields.Find("player_id"), FieldValue(std::string("P")));
    EXPECT_EQ(*fields.Find("lang_code"), FieldValue(std::string("fr")));
    EXPECT_EQ(*fields.Find("days_retained"), FieldValue(int64_t{12}));
    EXPECT_EQ(*fields.Find("first_play_time_offset"), FieldValue(-3.5));
    EXPECT_EQ(*fields.Find("num_sessions"), FieldValue(static_cast<int32_t>(int64_t{5'000'000'007})));
    EXPECT_EQ(*fields.Find("time_skew"), FieldValue(int64_t{0}));
    // Unset texts are null, not empty; the session id is null between sessions.
    EXPECT_TRUE(IsNull(*fields.Find("bundle_id")));
    EXPECT_TRUE(IsNull(*fields.Find("session_id")));
    EXPECT_TRUE(Holds<std::string>(fields, "device_event_id"));
}

TEST_F(CommonFieldsTest, EveryReadGivesAFreshEventIdAndTheClocksTime) {
    Configure();
    std::set<std::string> ids;
    std::set<std::string> times;
    for (int i = 0; i < 3; ++i) {
        const FieldMap fields = provider.GetFields();
        ids.insert(std::get<std::string>(*fields.Find("device_event_id")));
        times.insert(std::get<std::string>(*fields.Find("event_time")));
        clock.AdvanceMilliseconds(7);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(times, (std::set<std::string>{"2024-03-05T14:07:09.000Z", "2024-03-05T14:07:09.007Z",
                                            "2024-03-05T14:07:09.014Z"}));
    // A statistic changed after configuring shows at the next read: nothing is cached.
    map.GetString("player_id")->SetValue("later");
    EXPECT_EQ(*provider.GetFields().Find("player_id"), FieldValue(std::string("later")));
}

TEST_F(CommonFieldsTest, TheTimeZoneOffsetIsTheDevicesInHours) {
    Configure();
    struct Case {
        const char* zone;  // POSIX TZ: the sign is west of UTC
        double hours;
    };
    for (const Case& c : {Case{"NST3:30", -3.5}, Case{"NPT-5:45", 5.75}, Case{"UTC", 0.0}}) {
        Testing::ZoneScope zone(c.zone);
        EXPECT_EQ(*provider.GetFields().Find("timezone_offset"), FieldValue(c.hours)) << c.zone;
    }
}

TEST_F(CommonFieldsTest, ReadingBeforeAStoreIsConfiguredFails) { EXPECT_THROW(provider.GetFields(), std::logic_error); }

TEST(CommonFieldDataStore, RefusesDuplicatesKeepsTheFirstAndSkipsDisabledFields) {
    Testing::LogCapture log;
    Testing::LogCapture::Raise("QxAnalytics.CommonFieldDataStore", LogLevel::Error);
    CommonFieldDataStore store;
    store.Add(std::make_unique<CommonField>("a", [] { return FieldValue(1); }));
    store.Add(std::make_unique<CommonField>("a", [] { return FieldValue(2); }));       // same identifier
    store.Add(std::make_unique<CommonField>("b", "a", [] { return FieldValue(3); }));  // same name
    store.Add(std::make_unique<CommonField>(
        "c", [] { return FieldValue(4); }, false));
    store.Add(std::make_unique<CommonField>("d", GetCommonFieldValue()));  // no getter

    EXPECT_EQ(store.Count(), 4u);
    EXPECT_EQ(store.GetFields(), (FieldMap{{"a", 1}, {"d", std::string("Not-Found")}}));
    EXPECT_TRUE(
        log.Has("QxAnalytics.CommonFieldDataStore", LogLevel::Error, "Field with Identifer [{0}] already exists"));
    EXPECT_TRUE(log.Has("QxAnalytics.CommonFieldDataStore", LogLevel::Error,
                        "Field with Name [{0}] already exists in dictionary"));
}

}  // namespace
}  // namespace QxAnalytics
