/*
 * Drives a QxAnalyticsApi through its public calls and checks what reaches a recording dispatcher,
 * what gets logged and what the session manager reports. The fixture initializes the API with a
 * fake clock, a statistics map and a message broker, but leaves the common field store out, so a
 * test that wants events to pass has to call Configure first. The map is shared with the API:
 * tests write statistics into it directly, or read from it what a session start or a reset left
 * behind.
 */
#include "services/analytics/QxAnalyticsApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "services/analytics/AnalyticsTestSupport.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {
namespace {

using PWTools::Logger::LogLevel;
using Testing::FakeClock;
using Testing::RecordingDispatcher;
using Tollivar::Statistics::StatisticMap;

constexpr const char* kApiLogger = "QxAnalytics.QxAnalyticsApi";

class QxAnalyticsApiTest : public ::testing::Test {
protected:
    QxAnalyticsApiTest() {
        // The first test looks for a Debug line from this logger, so the level is set here, ahead
        // of any AddEvent.
        Testing::LogCapture::Raise(kApiLogger, LogLevel::Debug);
        api.Initialize(clock, map, &broker);
    }
    // Kept out of the constructor so that one test can send an event while the API is initialized
    // but has no store.
    void Configure() { api.ConfigureCommonFieldDataStore(std::make_unique<CommonFieldDataStore>()); }

    // Declaration order matters: dispatcher has to exist before api is built from it, and since
    // members are destroyed in reverse, api goes before the clock, map and broker it was
    // initialized with.
    Testing::ZoneScope zone{"UTC"};
    Testing::LogCapture log;
    FakeClock clock{1'700'000'000};
    StatisticMap map;
    MessageBroker broker;
    std::shared_ptr<RecordingDispatcher> dispatcher = std::make_shared<RecordingDispatcher>();
    QxAnalyticsApi api{dispatcher};
};

TEST_F(QxAnalyticsApiTest, TheSdksValueWinsInThePayloadWhileTheDumpShowsTheGames) {
    Configure();
    map.GetString("player_id")->SetValue("sdk-player");
    // player_id now has three sources: the statistic, this callback and the event's own fields.
    // The payload must carry the statistic's value, while level and mission, which have one source
    // each, pass through.
    api.ConfigureDelegates([] { return FieldMap{{"player_id", std::string("game-player")}, {"level", 3}}; });

    api.AddEvent("mission_start", FieldMap{{"player_id", std::string("event-player")}, {"mission", 7}});

    ASSERT_EQ(dispatcher->events.size(), 1u);
    const auto& event = dispatcher->events[0];
    EXPECT_EQ(event.type, "mission_start");
    EXPECT_EQ(event.gameFields, (FieldMap{{"player_id", std::string("game-player")}, {"level", 3}}));
    const FieldMap payload = event.Payload();
    EXPECT_EQ(*payload.Find("player_id"), FieldValue(std::string("sdk-player")));
    EXPECT_EQ(*payload.Find("mission"), FieldValue(7));
    EXPECT_EQ(*payload.Find("level"), FieldValue(3));
    // level and mission add two keys to the other 27. player_id is supplied three times but counts
    // once, among the 27.
    EXPECT_EQ(payload.Size(), 27u + 2u);

    const FieldMap dump = api.DumpAllCommonFields();
    EXPECT_EQ(*dump.Find("player_id"), FieldValue(std::string("game-player")));
    EXPECT_EQ(*dump.Find("level"), FieldValue(3));
    // The match is on the message template, with its placeholders unfilled.
    EXPECT_TRUE(log.Has(kApiLogger, LogLevel::Debug, "IQxAnalytics.AddEvent [{0}] {1}, {2}"));
}

TEST_F(QxAnalyticsApiTest, AFailingGameFieldsCallbackDropsThatEventAndIsLogged) {
    Configure();
    bool fail = true;
    // The return type is spelled out because the lambda would otherwise deduce nullopt_t. fail is
    // captured by reference so the same callback can be switched over later.
    api.ConfigureDelegates([&fail]() -> std::optional<FieldMap> {
        if (fail) throw std::runtime_error("game fields broke");
        return std::nullopt;
    });

    api.AddEvent("level_up", std::nullopt);
    EXPECT_TRUE(dispatcher->events.empty());
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

    // The next event goes through; a callback giving nothing is no failure.
    fail = false;
    api.AddEvent("level_up", std::nullopt);
    ASSERT_EQ(dispatcher->events.size(), 1u);
    EXPECT_FALSE(dispatcher->events[0].gameFields);
    EXPECT_FALSE(dispatcher->events[0].eventFields);
}

TEST_F(QxAnalyticsApiTest, EventsBeforeTheStoreIsConfiguredOrTheApiInitializedAreDroppedAndLogged) {
    api.AddEvent("too_early", std::nullopt);
    QxAnalyticsApi uninitialized(dispatcher);
    uninitialized.AddEvent("too_early", std::nullopt);
    uninitialized.OnUpdate(0.5f);
    uninitialized.OnApplicationPause(true);
    uninitialized.OnApplicationQuit();
    uninitialized.SessionManager().StartOrResumeSession(false, true, {});
    EXPECT_TRUE(dispatcher->events.empty());
    // Six calls, two Exception entries, matching the two AddEvent calls. The update, pause, quit
    // and session start on the uninitialized API have to return without throwing or adding
    // entries.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(QxAnalyticsApiTest, AutomaticEventsReachTheAutoEventCallbackAfterTracking) {
    Configure();
    std::vector<std::string> told;
    api.AutoEvent = [&](const std::string& type, const std::optional<FieldMap>&) {
        // The suffix is the number of events already dispatched when the callback runs.
        // "installs@1" therefore means that the event was recorded before the callback heard of
        // it; the reverse order would give "installs@0".
        told.push_back(type + "@" + std::to_string(dispatcher->events.size()));
    };
    api.SessionManager().StartOrResumeSession(false, true, {});
    EXPECT_EQ(told, (std::vector<std::string>{"installs@1", "session_starts@2"}));
}

TEST_F(QxAnalyticsApiTest, PauseThenResumeLeavesNoFinishRequest) {
    Configure();
    api.SessionManager().StartOrResumeSession(false, true, {});
    api.OnApplicationPause(true);
    api.OnApplicationPause(false);
    EXPECT_EQ(*api.SessionManager().CurrentSessionData().Find("finish_requested"), FieldValue(false));
    api.OnApplicationQuit();
    EXPECT_EQ(*api.SessionManager().CurrentSessionData().Find("finish_requested"), FieldValue(true));
}

TEST_F(QxAnalyticsApiTest, AResetSavesNoStatisticsAndStartsTheSessionStateAfresh) {
    Configure();
    api.SessionManager().StartOrResumeSession(false, true, {});
    // Without at least one stored long here, the emptiness checks after the reset would prove
    // nothing.
    ASSERT_FALSE(map.Container().Longs.empty());

    api.ForceDeleteFilesThenReset();

    const auto& saved = map.Container();
    EXPECT_TRUE(saved.Bools.empty() && saved.Longs.empty() && saved.Strings.empty() && saved.Doubles.empty() &&
                saved.Dates.empty());
    // The session is readable right after the reset without a new start: no id, zero counts and
    // times, and is_first_play back to true.
    EXPECT_EQ(api.SessionManager().CurrentSessionData(), (FieldMap{{"session_id", std::monostate{}},
                                                                   {"is_first_play", true},
                                                                   {"num_sessions", int32_t{0}},
                                                                   {"start", int64_t{0}},
                                                                   {"active", int64_t{0}},
                                                                   {"session_length_seconds", int64_t{0}},
                                                                   {"finish_requested", false}}));
}

}  // namespace
}  // namespace QxAnalytics
