/*
 * Checks the JSON form of the analytics record, its values for a fresh installation and its
 * conversion from a statistics map. A parse has two layers of outcome: ok tells whether the text
 * was readable, and the optional inside tells a record from a JSON null. ToJson writes its keys in
 * a fixed order, with null for unset texts and objects, so whole texts can be compared for
 * equality.
 */
#include "services/analytics/QxAnalyticsModel.h"

#include <gtest/gtest.h>

#include "services/analytics/DataUtils.h"
#include "services/analytics/DateUtils.h"
#include "services/analytics/SdkDefaultValuesProvider.h"
#include "services/statistics/StatisticMap.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace QxAnalytics {
namespace qx_analytics_model_test {

using Testing::FakeClock;
using Testing::ZoneScope;

// The pieces join into one text without whitespace, in the key order of ToJson, because it is
// compared character by character. The values agree with each other: Start is the same instant as
// FirstPlayTime, and Active lies 300 seconds later, equal to SessionLengthSeconds.
constexpr const char* kFullRecord =
    R"({"CurrentSession":{"Id":"s-1","Start":1700000000,"Active":1700000300,"FinishRequested":true},)"
    R"("FirstPlayTime":"2023-11-14T22:13:20Z","FirstPlayTimeOffset":5.5,"FirstSdkVersion":"qx-analytics-0.6.1",)"
    R"("FirstClientVersion":"1.0","FilterType":"","IsFirstPlay":false,"NumSessions":7,"PlayerId":"P",)"
    R"("PlayerInfo":null,"SessionId":"s-1","SessionLengthSeconds":300,"TimeSkew":-2,"NtpTime":null})";

TEST(QxAnalyticsModel, ARecordReadsAndWritesBackTheSameTextWithTimesKeptAsText) {
    const auto parsed = QxAnalyticsModel::FromJson(kFullRecord);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_TRUE(parsed->has_value());
    const QxAnalyticsModel& model = **parsed;
    // The text stays as read. Parsing and reformatting the time could add milliseconds, as in the
    // ".000Z" of the default record, and break the round trip.
    EXPECT_EQ(model.FirstPlayTime, "2023-11-14T22:13:20Z");
    EXPECT_EQ(model.NumSessions, 7);
    ASSERT_TRUE(model.CurrentSession);
    EXPECT_EQ(model.CurrentSession->Active, 1700000300);
    EXPECT_EQ(model.ToJson(), kFullRecord);
}

TEST(QxAnalyticsModel, MissingAndNullKeysGiveDefaultsAndUnknownKeysAreIgnored) {
    // 7.0 is accepted for an integer because it has no fractional part. Null gives 0 for TimeSkew
    // and no object for CurrentSession, and the unknown Extra is skipped together with its nested
    // content.
    const auto parsed = QxAnalyticsModel::FromJson(
        R"({"PlayerId":"P","NumSessions":7.0,"TimeSkew":null,"CurrentSession":null,"Extra":{"a":[1]}})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const QxAnalyticsModel& model = **parsed;
    EXPECT_EQ(model.PlayerId, "P");
    EXPECT_EQ(model.NumSessions, 7);
    EXPECT_EQ(model.TimeSkew, 0);
    EXPECT_FALSE(model.CurrentSession);
    EXPECT_FALSE(model.FirstPlayTime);
    EXPECT_FALSE(model.IsFirstPlay);
    // Keys absent from the input are still written: numbers as 0 or 0.0, the bool as false, texts
    // and objects as null.
    EXPECT_EQ(model.ToJson(),
              R"({"CurrentSession":null,"FirstPlayTime":null,"FirstPlayTimeOffset":0.0,"FirstSdkVersion":null,)"
              R"("FirstClientVersion":null,"FilterType":null,"IsFirstPlay":false,"NumSessions":7,"PlayerId":"P",)"
              R"("PlayerInfo":null,"SessionId":null,"SessionLengthSeconds":0,"TimeSkew":0,"NtpTime":null})");
}

TEST(QxAnalyticsModel, ATextOfNullParsesToNothingAndBrokenTextsNameWhatIsWrong) {
    // Whitespace around the null is allowed, and the result is a success without a record, not an
    // error.
    const auto nothing = QxAnalyticsModel::FromJson(" null ");
    ASSERT_TRUE(nothing.ok());
    EXPECT_FALSE(nothing->has_value());

    // Wrong types are refused, not converted: 1 is no bool and 5 is no text. 3000000000 is above
    // the 32-bit maximum of 2147483647, and 1.5 would lose its fraction. An error inside the
    // session is named by its path, as in CurrentSession.Start.
    const struct {
        const char* text;
        const char* mentions;
    } broken[] = {
        {"", ""},
        {"{\"PlayerId\":", ""},
        {"[1,2]", "object"},
        {R"({"NumSessions":"seven"})", "NumSessions"},
        {R"({"NumSessions":3000000000})", "NumSessions"},
        {R"({"NumSessions":1.5})", "NumSessions"},
        {R"({"IsFirstPlay":1})", "IsFirstPlay"},
        {R"({"PlayerId":5})", "PlayerId"},
        {R"({"CurrentSession":5})", "CurrentSession"},
        {R"({"CurrentSession":{"Start":"soon"}})", "CurrentSession.Start"},
    };
    for (const auto& c : broken) {
        const auto parsed = QxAnalyticsModel::FromJson(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error().find(c.mentions), std::string::npos) << c.text << ": " << parsed.error();
    }
}

TEST(QxAnalyticsModel, TheDefaultRecordIsAFreshInstallationOnTheGivenClock) {
    // Fixing the zone makes the offset checked below 0.0 on any machine.
    ZoneScope zone("UTC");
    FakeClock clock{1709632800};  // 2024-03-05T10:00:00Z
    DataUtils::SeedRandomForTests(3);
    const QxAnalyticsModel model = QxAnalyticsModel::CreateDefault(clock);
    // The record reads the clock it is given and leaves no pointer to it behind.
    EXPECT_NE(&SdkDefaultValuesProvider::TimeProvider(), &clock);

    EXPECT_FALSE(model.CurrentSession);
    EXPECT_EQ(model.FirstPlayTime, "2024-03-05T10:00:00.000Z");
    EXPECT_EQ(model.FirstPlayTimeOffset, 0.0);
    EXPECT_EQ(model.FirstSdkVersion, "qx-analytics-0.7.0");
    EXPECT_TRUE(model.FirstClientVersion);
    EXPECT_TRUE(model.IsFirstPlay);
    EXPECT_EQ(model.NumSessions, 0);
    EXPECT_EQ(model.FilterType, "");
    // An unset id would count as length 0 and fail here instead of being dereferenced.
    EXPECT_EQ(model.PlayerId.value_or("").size(), 36u);
    EXPECT_FALSE(model.PlayerInfo);
    EXPECT_FALSE(model.SessionId);
    EXPECT_FALSE(model.NtpTime);
}

TEST(QxAnalyticsModel, TheStatisticsInTheOldShape) {
    Tollivar::Statistics::StatisticMap map;
    map.GetString("session_id")->SetValue("s-9");
    map.GetLong("start")->SetValue(100);
    map.GetLong("active")->SetValue(160);
    map.GetBool("finish_requested")->SetValue(true);
    map.GetString("first_play_time")->SetValue("2024-01-01T00:00:00.000Z");
    map.GetDouble("first_play_time_offset")->SetValue(-3.5);
    map.GetLong("num_sessions")->SetValue((int64_t{1} << 32) + 5);  // kept to 32 bits
    map.GetBool("is_first_play")->SetValue(false);
    map.GetString("player_id")->SetValue("P");
    map.GetLong("session_length_seconds")->SetValue(60);
    map.GetLong("time_skew")->SetValue(4);
    map.GetString("ntp_time")->SetValue("ignored");

    const QxAnalyticsModel model = QxAnalyticsModel::FromStatisticMap(map);
    // The nested session is put together from four flat statistics: session_id, start, active and
    // finish_requested. session_id also fills the record's own SessionId.
    ASSERT_TRUE(model.CurrentSession);
    EXPECT_EQ(model.CurrentSession->Id, "s-9");
    EXPECT_EQ(model.CurrentSession->Start, 100);
    EXPECT_EQ(model.CurrentSession->Active, 160);
    EXPECT_TRUE(model.CurrentSession->FinishRequested);
    EXPECT_EQ(model.SessionId, "s-9");
    EXPECT_EQ(model.FirstPlayTimeOffset, -3.5);
    // 4294967296 + 5 keeps its low 32 bits, which are 5; the value is not clamped to the maximum.
    EXPECT_EQ(model.NumSessions, 5);
    EXPECT_EQ(model.PlayerId, "P");
    EXPECT_EQ(model.SessionLengthSeconds, 60);
    EXPECT_EQ(model.TimeSkew, 4);
    // ntp_time was set above, yet the record leaves it unset: this statistic is not carried over.
    EXPECT_FALSE(model.NtpTime);
    EXPECT_FALSE(model.PlayerInfo);
    EXPECT_FALSE(model.FirstSdkVersion);  // never written: null

    // What the inspector writes back reads as the same record.
    const auto again = QxAnalyticsModel::FromJson(model.ToJson());
    ASSERT_TRUE(again.ok()) << again.error();
    // Comparing the written texts covers all the written fields at once, including the -3.5 offset
    // and the nulls.
    EXPECT_EQ((*again)->ToJson(), model.ToJson());
}

}  // namespace
}  // namespace QxAnalytics
