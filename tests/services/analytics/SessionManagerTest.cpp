/*
 * Drives the session life cycle through a whole API: start, heartbeat, pause, resume and quit,
 * with a fake clock in place of real time. Results are read in two places, the statistic map,
 * which holds the session's saved state, and the dispatcher, which holds the events sent. The map
 * outlives the API, so destroying the API and making another over the same map plays the part of
 * the next run. Tests move the clock by hand and then call a start or a beat, since moving the
 * clock does nothing by itself.
 */
#include "services/analytics/SessionManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/DateUtils.h"
#include "services/analytics/QxAnalyticsApi.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {
namespace session_manager_test {

using PWTools::Logger::LogLevel;
using Testing::FakeClock;
using Testing::RecordingDispatcher;
using Tollivar::Statistics::StatisticMap;

constexpr int64_t kStart = 1'700'000'000;  // 2023-11-14T22:13:20Z

// A whole API over an injected clock and a recording dispatcher, as the service wrapper makes it.
class SessionTest : public ::testing::Test {
protected:
    // The debug level is raised before SetUp makes the API, because the first test looks for a
    // Debug line that the session manager writes during a start.
    SessionTest() { Testing::LogCapture::Raise("QxAnalytics.SessionManager", LogLevel::Debug); }

    void SetUp() override { MakeApi(); }

    // The old API goes first, as it was given a raw pointer to the broker that is replaced two
    // lines later. Clock and map are kept, so a second call continues from the statistics already
    // there, while the new dispatcher starts with no events.
    void MakeApi() {
        api.reset();
        dispatcher = std::make_shared<RecordingDispatcher>();
        broker = std::make_unique<MessageBroker>();
        api = std::make_unique<QxAnalyticsApi>(dispatcher);
        api->Initialize(clock, map, broker.get());
        api->ConfigureCommonFieldDataStore(std::make_unique<CommonFieldDataStore>());
    }
    // As the wrapper does at every start of the application.
    void Start(bool forceEnd = false) {
        api->SessionManager().StartOrResumeSession(false, forceEnd, [this] { ++preStarts; });
    }
    // One heartbeat: a second of frame time at the clock's present.
    void Beat() { api->OnUpdate(1.0f); }

    // Empty until a first session has opened; after that, tests dereference it directly.
    std::optional<std::string> SessionId() { return map.GetString("session_id")->Value(); }
    int64_t Long(const char* key) { return map.GetLong(key)->Value(); }
    bool Bool(const char* key) { return map.GetBool(key)->Value(); }

    Testing::ZoneScope zone{"UTC"};
    Testing::LogCapture log;
    // Members are destroyed in reverse order, so the API at the end goes before the broker, map
    // and clock it was given. Keep it declared after them.
    FakeClock clock{kStart};
    StatisticMap map;
    std::shared_ptr<RecordingDispatcher> dispatcher;
    std::unique_ptr<MessageBroker> broker;
    std::unique_ptr<QxAnalyticsApi> api;
    int preStarts = 0;
};

TEST_F(SessionTest, FirstStartTracksTheInstallThenOpensSessionOne) {
    // The extension gives a fresh installation its first values at construction.
    EXPECT_FALSE(SessionId());
    EXPECT_TRUE(Bool("is_first_play"));

    Start();

    // With no session open there is nothing to end, which is why the list below has no
    // "session_ends" in front.
    EXPECT_TRUE(log.Has("QxAnalytics.SessionManager", LogLevel::Debug, "Session already ended."));
    ASSERT_EQ(dispatcher->Types(), (std::vector<std::string>{"installs", "session_starts"}));
    EXPECT_EQ(preStarts, 1);

    // "installs" has no fields of its own and is tracked before the session exists.
    const auto& installs = dispatcher->events[0];
    EXPECT_FALSE(installs.eventFields);
    EXPECT_TRUE(IsNull(*installs.sdkFields.Find("session_id")));
    // A field value compares by type as well as by number: the count is a long in the map but goes
    // out as an int32_t, so FieldValue(int64_t{0}) would not match.
    EXPECT_EQ(*installs.sdkFields.Find("num_sessions"), FieldValue(int32_t{0}));

    const auto& starts = dispatcher->events[1];
    EXPECT_EQ(starts.eventFields, (FieldMap{{"is_from_background", false}}));
    ASSERT_TRUE(SessionId());
    EXPECT_EQ(*starts.sdkFields.Find("session_id"), FieldValue(*SessionId()));
    EXPECT_EQ(*starts.sdkFields.Find("num_sessions"), FieldValue(int32_t{1}));

    EXPECT_EQ(Long("num_sessions"), 1);
    EXPECT_FALSE(Bool("is_first_play"));
    // Both marks open at the same second, so a session without a heartbeat has length 0.
    EXPECT_EQ(Long("start"), kStart);
    EXPECT_EQ(Long("active"), kStart);
    EXPECT_FALSE(Bool("finish_requested"));
}

TEST_F(SessionTest, AStartResumesWithinTheTimeOutAndEndsAfterIt) {
    struct Case {
        const char* name;
        int64_t idleSeconds;  // after the last activity mark
        bool forceEnd;
        bool ends;
    };
    // The limit is inclusive. With the mark at kStart + 10, a start at kStart + 310 resumes and
    // one at kStart + 311 ends the session. The third row is idle for one second, so the force
    // flag alone must end it.
    const Case cases[] = {
        {"idle 300 s", 300, false, false},
        {"idle 301 s", 301, false, true},
        {"forced, active a second ago", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The API works on this map and clock, so it is destroyed before they are overwritten. The
        // empty map then makes each row a fresh installation with its own first session.
        api.reset();
        map = StatisticMap();
        clock = FakeClock(kStart);
        MakeApi();
        Start();
        const std::string first = *SessionId();
        clock.Advance(10);
        Beat();  // the activity mark: kStart + 10
        ASSERT_EQ(Long("active"), kStart + 10);
        // Drops the "installs" and "session_starts" of the setup, so that what follows counts the
        // second start alone.
        dispatcher->events.clear();
        preStarts = 0;

        clock.Advance(c.idleSeconds);
        Start(c.forceEnd);

        // Resuming is silent: no event, no pre-start callback and the same session id.
        if (!c.ends) {
            EXPECT_TRUE(dispatcher->events.empty());
            EXPECT_EQ(preStarts, 0);
            EXPECT_EQ(SessionId(), first);
            continue;
        }
        ASSERT_EQ(dispatcher->Types(), (std::vector<std::string>{"session_ends", "session_starts"}));
        EXPECT_EQ(preStarts, 1);
        // The end time is the last mark, not the moment of the check.
        EXPECT_EQ(dispatcher->events[0].eventFields,
                  (FieldMap{{"session_id", first},
                            {"session_end_time", std::string("2023-11-14T22:13:30.000Z")},
                            {"session_length_seconds", int64_t{10}},
                            {"did_crash", false}}));
        // Still the ending session's id and count in its common fields.
        EXPECT_EQ(*dispatcher->events[0].sdkFields.Find("session_id"), FieldValue(first));
        EXPECT_EQ(*dispatcher->events[0].sdkFields.Find("num_sessions"), FieldValue(int32_t{1}));
        EXPECT_NE(SessionId(), first);
        EXPECT_EQ(Long("num_sessions"), 2);
        // The new session begins at the moment of the check, for the second row kStart + 10 + 301
        // = kStart + 311, so the idle time belongs to neither session.
        EXPECT_EQ(Long("start"), clock.UnixSeconds());
    }
}

TEST_F(SessionTest, PauseRequestsTheFinishAndStopsTheHeartbeatUntilTheApplicationIsBack) {
    Start();
    clock.Advance(5);
    api->OnApplicationPause(true);
    EXPECT_TRUE(Bool("finish_requested"));
    // A full second of frame time arrives, yet the mark stays at kStart although the clock reads
    // kStart + 5.
    Beat();
    EXPECT_EQ(Long("active"), kStart);  // no mark while paused

    api->OnApplicationPause(false);
    EXPECT_FALSE(Bool("finish_requested"));
    Beat();
    EXPECT_EQ(Long("active"), kStart + 5);

    // Once a second, not every frame: the remainder of a frame carries over.
    clock.Advance(1);
    // Traced remainders: 0.6 gives no mark; 1.2 marks and leaves 0.2; 0.5 gives no mark; 1.0 marks
    // again.
    api->OnUpdate(0.6f);
    EXPECT_EQ(Long("active"), kStart + 5);
    api->OnUpdate(0.6f);
    EXPECT_EQ(Long("active"), kStart + 6);
    clock.Advance(1);
    api->OnUpdate(0.3f);
    EXPECT_EQ(Long("active"), kStart + 6);
    api->OnUpdate(0.5f);
    EXPECT_EQ(Long("active"), kStart + 7);
    // 1.0 + 1.0 + 0.6 + 0.6 + 0.3 + 0.5 = 4.0, where the first 1.0 is the beat sent during the
    // pause.
    EXPECT_FLOAT_EQ(dispatcher->updatedSeconds, 4.0f);  // the dispatcher gets every frame too

    // A broken frame time is skipped rather than stopping the heartbeat for good.
    api->OnUpdate(std::numeric_limits<float>::quiet_NaN());
    // Added to the carried remainder, a NaN would stay there and compare false with any limit, so
    // no later frame could mark again.
    api->OnUpdate(std::numeric_limits<float>::infinity());
    clock.Advance(1);
    Beat();
    EXPECT_EQ(Long("active"), kStart + 8);
}

TEST_F(SessionTest, AFinishRequestEndsTheSessionAtTheNextStartWhateverTheIdleTime) {
    Start();
    api->OnApplicationPause(true);
    dispatcher->events.clear();
    // Two seconds is far inside the 300 second limit, so the flag left by the pause is what ends
    // the session.
    clock.Advance(2);
    Start();
    ASSERT_EQ(dispatcher->Types(), (std::vector<std::string>{"session_ends", "session_starts"}));
    // Ended before its first heartbeat: a session of no length.
    EXPECT_EQ(*dispatcher->events[0].eventFields->Find("session_length_seconds"), FieldValue(int64_t{0}));
    EXPECT_FALSE(Bool("finish_requested"));
}

TEST_F(SessionTest, AQuitSessionEndsAtTheNextRunAndTheInstallIsNeverTrackedAgain) {
    Start();
    const std::string first = *SessionId();
    api->OnApplicationQuit();
    EXPECT_TRUE(Bool("finish_requested"));

    // The statistics travel with the profile's save to the next run.
    const std::string saved = map.ToJson();
    api.reset();
    // The map is replaced once the API is gone. What the next run knows, including the open
    // session and its finish request, comes from this text.
    map = StatisticMap::FromJson(saved, "profile statistics");
    clock.Advance(3600);
    MakeApi();
    Start();

    // The dispatcher is new, so these are the second run's events alone. An "installs" would stand
    // first if is_first_play had not come back false.
    ASSERT_EQ(dispatcher->Types(), (std::vector<std::string>{"session_ends", "session_starts"}));
    EXPECT_EQ(*dispatcher->events[0].eventFields->Find("session_id"), FieldValue(first));
    EXPECT_EQ(Long("num_sessions"), 2);
}

TEST_F(SessionTest, AFailingPreStartCallbackIsLoggedAndTheSessionStillStarts) {
    api->SessionManager().StartOrResumeSession(false, true, [] { throw std::runtime_error("timers broke"); });
    // Forcing an end with no session open adds no "session_ends", and the exception stops in the
    // session manager instead of reaching the test.
    EXPECT_EQ(dispatcher->Types(), (std::vector<std::string>{"installs", "session_starts"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
}

TEST_F(SessionTest, CurrentSessionDataReadsTheStatisticsInItsOrder) {
    Start();
    clock.Advance(4);
    Beat();
    // The length still reads 0 although active minus start is 4: a heartbeat moves the activity
    // mark and leaves the length alone.
    EXPECT_EQ(api->SessionManager().CurrentSessionData(), (FieldMap{{"session_id", *SessionId()},
                                                                    {"is_first_play", false},
                                                                    {"num_sessions", int32_t{1}},
                                                                    {"start", int64_t{kStart}},
                                                                    {"active", int64_t{kStart + 4}},
                                                                    {"session_length_seconds", int64_t{0}},
                                                                    {"finish_requested", false}}));
}

}  // namespace
}  // namespace QxAnalytics
