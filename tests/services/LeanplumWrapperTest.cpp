/*
 * Follows the wrapper from a login to the started marketing service and checks what reaches that
 * service and the log. StartWrapper logs in, sets the version and runs one frame, in which the
 * wrapper configures and starts MarketingService. After that the ZBNotifications calls arrive
 * there as tracked events. MarketingService holds its state for the whole process, so it is reset
 * around each test and between rounds inside one. The last test needs none of this and checks only
 * how time spans are written.
 */
#include "services/LeanplumWrapper.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ZBAppContext.h"
#include "engine/core/Log.h"
#include "engine/services/MarketingService.h"
#include "services/ZBNotifications.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace {

using engine::LogLevel;
using engine::MarketingService;

// The wrapper as the start-up makes it, after a login on the embedded store.
class LeanplumWrapperTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        MarketingService::Reset();
    }
    void TearDown() override {
        AccountsFixture::TearDown();
        MarketingService::Reset();
    }
    // Both test keys end in the same text, so a single search for it in the log catches either one
    // being written out.
    static engine::MarketingSettings Keys(bool development) {
        return {"app-1", "prod-key-secret", "dev-key-secret", development};
    }
    LeanplumWrapper* StartWrapper(const std::string& version = "1.4.2") {
        Begin();
        EXPECT_TRUE(LogIn());
        LeanplumWrapper* wrapper = LeanplumWrapper::Of(ZBAppContext::Current());
        EXPECT_NE(wrapper, nullptr);
        // EXPECT_NE reports a missing wrapper but does not stop the function, so this keeps the
        // next line from using a null pointer.
        if (!wrapper) return nullptr;
        // Has to be set before the frame runs, because Start passes the version on to the service.
        wrapper->AppVersion = version;
        engine::Application::RunFrame(kFrame);  // Start
        return wrapper;
    }
    engine::LogCapture log;
};

TEST_F(LeanplumWrapperTest, StartsTheServiceForTheLoggedInPlayerWithTheBuildsKey) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        MarketingService::Configure(Keys(development));
        ASSERT_NE(StartWrapper(), nullptr);
        EXPECT_EQ(MarketingService::Platform(), "native");
        EXPECT_TRUE(MarketingService::SocketHelperSet());
        EXPECT_EQ(MarketingService::AppVersion(), "1.4.2");
        EXPECT_EQ(MarketingService::AppId(), "app-1");
        EXPECT_EQ(MarketingService::DevelopmentMode(), development);
        // The flag picks one of the two keys; a mix-up would send a development build's events
        // under the production key.
        EXPECT_EQ(MarketingService::AppKey(), development ? "dev-key-secret" : "prod-key-secret");
        EXPECT_EQ(MarketingService::StartCalls(), 1);
        EXPECT_EQ(MarketingService::UserId(), accounts->playerId());
        EXPECT_EQ(log.Count(LogLevel::Error, "AppID"), 0);
        EXPECT_FALSE(log.Contains("key-secret"));

        MarketingService::InboxChanged().Invoke();
        // The log writes the flag as True with a capital letter, and the check below compares that
        // text.
        MarketingService::InboxForceContentUpdate().Invoke(true);
        EXPECT_EQ(log.Count(LogLevel::Info, "Inbox changed delegate called"), 1);
        EXPECT_EQ(log.Count(LogLevel::Info, "Inbox forceContentUpdate delegate called: True"), 1);
        // Ends the session and clears services, store, marketing state and log, so the second
        // round logs in anew and its StartCalls is 1 again.
        End();
        engine::Services::Reset();
        UseLocalStore();
        MarketingService::Reset();
        log.Clear();
    }
}

TEST_F(LeanplumWrapperTest, MissingKeysAreReportedAndTheServiceStartsWithWhatIsThere) {
    MarketingService::Configure({"app-1", "", "dev-key-secret", true});
    ASSERT_NE(StartWrapper(""), nullptr);
    // One missing key is enough for the error, which names all three settings. The service is
    // started all the same.
    EXPECT_EQ(log.Count(LogLevel::Error, "AppID, Production Key, and Development Key"), 1);
    EXPECT_EQ(MarketingService::StartCalls(), 1);
    EXPECT_EQ(MarketingService::AppVersion(), "");  // an empty version is not given
    EXPECT_FALSE(log.Contains("key-secret"));

    // None set at all is this machine's default: no error.
    End();
    engine::Services::Reset();
    UseLocalStore();
    MarketingService::Reset();
    MarketingService::Configure({"", "", "", true});
    log.Clear();
    ASSERT_NE(StartWrapper(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "No marketing app id or keys are set"), 1);
    EXPECT_EQ(MarketingService::StartCalls(), 1);
}

TEST_F(LeanplumWrapperTest, RemindersBeforeTheStartAreDroppedAndAfterItTracked) {
    MarketingService::Configure(Keys(true));
    // Calls made before the start are neither tracked nor logged, and they are not kept for later
    // either: the total of 11 further down is one call after the start plus the ten in the table.
    ZBNotifications::TrackStatueAvailable(15);
    ZBNotifications::TrackEnergy(60);
    EXPECT_TRUE(MarketingService::Tracked().empty());
    EXPECT_FALSE(log.Contains("Track "));

    ASSERT_NE(StartWrapper(), nullptr);
    ZBNotifications::TrackStatueAvailable(15);
    const struct {
        void (*track)(float);
        const char* name;
    } reminders[] = {
        {&ZBNotifications::TrackStatue, "build_statue"},
        {&ZBNotifications::TrackStatueCoins, "statue_coins"},
        {&ZBNotifications::TrackStatueUpgrade, "statue_upgrade"},
        {&ZBNotifications::TrackDailyChest, "daily_chest"},
        {&ZBNotifications::TrackWeeklyChest, "weekly_chest"},
        {&ZBNotifications::TrackMinigame, "minigame"},
        {&ZBNotifications::TrackMinigameUnlocked, "minigame_unlocked"},
        {&ZBNotifications::TrackMinigameAvailable, "minigame_available"},
        {&ZBNotifications::TrackEnergy, "energy"},
        {&ZBNotifications::TrackQuests, "quests"},
    };
    // 2.5 is exact in both float and double, so the tracked values can be compared for equality.
    for (const auto& r : reminders) r.track(2.5f);
    const auto& tracked = MarketingService::Tracked();
    ASSERT_EQ(tracked.size(), 11u);
    EXPECT_EQ(tracked[0].name, "statue_available");
    EXPECT_EQ(tracked[0].value, 15.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Track statue_available 15"), 1);
    for (size_t i = 0; i < std::size(reminders); ++i) {
        // Entry 0 is the statue_available call made before the loop, so the table's events begin
        // at 1 and must keep the table's order.
        EXPECT_EQ(tracked[i + 1].name, reminders[i].name);
        EXPECT_EQ(tracked[i + 1].value, 2.5);
        EXPECT_TRUE(tracked[i + 1].info.empty() && tracked[i + 1].parameters.empty());
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "Track quests 2.5"), 1);
}

TEST_F(LeanplumWrapperTest, TheStatueUnlockTestLogsItsTimesAndSendsTheDueTime) {
    MarketingService::Configure(Keys(true));
    ASSERT_NE(StartWrapper(), nullptr);
    // 2023-11-14 22:13:20 UTC, seen from UTC+1.
    ZBTime::PinClock(1700000000000, 60);
    // The three log lines are the current time, the wait and their sum: 23:13:20 plus 30 seconds
    // is 23:13:50. The event carries the wait as its value and the sum as a parameter.
    ZBNotifications::TrackCompleteStatueUnlockTime(30);
    // Goes back to the device clock before the assertions, since a failing ASSERT leaves the test
    // at once and would keep the clock pinned for later ones.
    ZBTime::UseDeviceClock();

    // Local ticks since year 1: 738837 days, 23:13:20.
    EXPECT_EQ(log.Count(LogLevel::Error, "TS1 - 738837.23:13:20"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "TS2 - 00:00:30"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "TS3 - 738837.23:13:50"), 1);
    ASSERT_EQ(MarketingService::Tracked().size(), 1u);
    const MarketingService::TrackedEvent& e = MarketingService::Tracked()[0];
    EXPECT_EQ(e.name, "statue_unlock_time");
    EXPECT_EQ(e.value, 30.0);
    EXPECT_EQ(e.info, "");
    ASSERT_EQ(e.parameters.size(), 1u);
    EXPECT_EQ(e.parameters[0].first, "test_time_wendrik");
    // Local time with seven decimals, one per tick of 100 ns, and the pinned offset of 60 minutes
    // written as +01:00.
    EXPECT_EQ(e.parameters[0].second, "2023-11-14T23:13:50.0000000+01:00");
}

TEST(ZBNotificationsText, TimeSpansAreWrittenAsDaysAndClockTime) {
    // Ticks per second, at 100 ns each.
    constexpr int64_t s = 10000000;
    // Days and the seven-digit fraction appear only when they are not zero: 93784 seconds and 5
    // ticks are one day, 2:03:04 and .0000005. INT64_MIN is listed because its positive
    // counterpart does not fit in int64_t, so simply negating it would overflow.
    const struct {
        int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {30 * s, "00:00:30"},
        {(86400 + 2 * 3600 + 3 * 60 + 4) * s + 5, "1.02:03:04.0000005"},
        {-60 * s, "-00:01:00"},
        {INT64_MIN, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZBNotifications::TimeSpanText(c.ticks), c.text) << c.ticks;
}

}  // namespace
}  // namespace zbtest
