/*
 * Drives a connection watchdog by hand-fed ticks and by the accounts manager's lost and succeeded
 * events, then checks the offline flag, the message box, the log and the level's pause. The first
 * fixture logs in on the embedded store with no scene running, while the second loads a real level
 * so that there is a game to pause. Both reach the watchdog through the current app context. A
 * loss sets the state that a later success undoes, so the order of the two events is what most of
 * these tests vary.
 */
#include "services/ZBConnectionsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ZBDebug.h"
#include "engine/core/Log.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIMessageBox.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "support/AccountsFixture.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

using engine::LogLevel;

const std::string kOfflineText =
    "You need to have internet connection to load and save your\tgame progress. Reconnecting...";

// The watchdog beside a logged-in accounts manager on the embedded store, no scene running.
class WatchdogTest : public AccountsFixture {
protected:
    // The order matters: the accounts must be logged in and flushed before the watchdog and the
    // panel are fetched. Each step is a fatal assertion, and a fatal failure in SetUp keeps the
    // test body from running on null pointers.
    void SetUp() override {
        AccountsFixture::SetUp();
        Begin();
        ASSERT_TRUE(LogIn());
        ASSERT_TRUE(Flush());
        watchdog = ZBConnectionsManager::Of(ZBAppContext::Current());
        ASSERT_NE(watchdog, nullptr);
        panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The log level is static state, so the Debug level set by the timer test would otherwise
        // carry over into later tests.
        ZBDebug::SetLogLevel(static_cast<int>(ZBDebug::Level::Information));
        AccountsFixture::TearDown();
    }
    ZBConnectionsManager* watchdog = nullptr;
    ZBUITransitionFadePanel* panel = nullptr;
    // As a member it is built before SetUp runs, so it also holds what the watchdog logs while it
    // is first fetched; the subscription test counts on that.
    engine::LogCapture log;
};

TEST_F(WatchdogTest, TestsTheConnectionOnTheFirstFramePastItsPeriodAndDropsTheRest) {
    ASSERT_EQ(watchdog->checkTime, 5.0f);  // the template's
    ZBDebug::SetLogLevel(static_cast<int>(ZBDebug::Level::Debug));
    const auto checks = [&] { return log.Count(LogLevel::Info, "Sending user data to server"); };
    // Starts the count from zero, whatever the login in SetUp wrote.
    log.Clear();
    for (int i = 0; i < 5; ++i) watchdog->Tick(1.0f);
    EXPECT_EQ(checks(), 0);  // exactly 5 s is not above the period
    watchdog->Tick(1.0f);
    EXPECT_EQ(checks(), 1);
    // The sixth tick brought the timer to 6, and it goes back to 0 rather than to the surplus of
    // 1.
    EXPECT_EQ(watchdog->checkTimer, 0.0f);
    EXPECT_TRUE(engine::Services::Writer().Dirty());

    // 4.5 + 1.5: over by one second, which is dropped, so the next check needs 5 s more again.
    watchdog->Tick(4.5f);
    watchdog->Tick(1.5f);
    EXPECT_EQ(checks(), 2);
    // Had the surplus second been kept, 1 + 4.9 = 5.9 would already pass the period here. From
    // zero, 4.9 stays under it and the next 0.2 makes 5.1.
    watchdog->Tick(4.9f);
    EXPECT_EQ(checks(), 2);
    watchdog->Tick(0.2f);
    EXPECT_EQ(checks(), 3);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(StoredValue("connectionCheck"), "1");
}

TEST_F(WatchdogTest, SubscribesItsHandlersOnceHoweverOftenItIsAskedFor) {
    EXPECT_TRUE(ZBConnectionsManager::IsSubscribedTo(*accounts));
    // The handler counts are taken after SetUp has fetched the watchdog once, so two more fetches
    // must leave them unchanged.
    const size_t lost = accounts->OnConectionLost.Count();
    const size_t succeeded = accounts->OnConnectionSucced.Count();
    EXPECT_EQ(ZBConnectionsManager::Of(ZBAppContext::Current()), watchdog);
    EXPECT_EQ(ZBConnectionsManager::Of(ZBAppContext::Current()), watchdog);
    EXPECT_EQ(accounts->OnConectionLost.Count(), lost);
    EXPECT_EQ(accounts->OnConnectionSucced.Count(), succeeded);
    EXPECT_EQ(log.Count(LogLevel::Info, "Subscribing on connection lost action"), 1);

    // The accounts manager's event raises the watchdog's handler.
    accounts->OnConectionLost.Invoke();
    EXPECT_TRUE(watchdog->isOffline);
    accounts->OnConnectionSucced.Invoke();
    EXPECT_FALSE(watchdog->isOffline);
}

TEST_F(WatchdogTest, ALossInTheMenuShowsTheBoxPausesNothingAndTheReturnHidesIt) {
    // No scene runs in this fixture, so the menu's id is set by hand for the loss to find.
    ZBAppContext::Current().currSceneId = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    accounts->OnConectionLost.Invoke();
    EXPECT_TRUE(watchdog->isOffline);
    EXPECT_EQ(log.Count(LogLevel::Info, "Lost connection from conection manager"), 1);
    EXPECT_TRUE(panel->IsShowingMessage());
    EXPECT_EQ(panel->messageTitle(), "OFFLINE");
    EXPECT_EQ(panel->messageText(), kOfflineText);
    engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(panel->messageBox->btnConfirm->gameObject()->activeSelf());

    // A second loss while the box is up leaves it as it is; one after it went shows it again.
    accounts->OnConectionLost.Invoke();
    EXPECT_TRUE(panel->IsShowingMessage());
    // The box is taken down while the watchdog is still offline, so the loss that follows shows
    // that an offline state alone does not suppress the message.
    panel->HideMessage();
    accounts->OnConectionLost.Invoke();
    EXPECT_TRUE(panel->IsShowingMessage());

    accounts->OnConnectionSucced.Invoke();
    EXPECT_FALSE(watchdog->isOffline);
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_EQ(log.Count(LogLevel::Info, "Reconnected player"), 1);
}

TEST_F(WatchdogTest, ASuccessWhileOnlineTouchesNothing) {
    // A box that belongs to someone else, recognisable by its title.
    panel->ShowMessage("SAVED GAME UNREADABLE", "kept", true);
    accounts->OnConnectionSucced.Invoke();
    EXPECT_FALSE(watchdog->isOffline);
    EXPECT_EQ(log.Count(LogLevel::Info, "Reconnected player"), 0);
    EXPECT_TRUE(panel->IsShowingMessage());
    EXPECT_EQ(panel->messageTitle(), "SAVED GAME UNREADABLE");

    // Nor does the watchdog take another box down on its return.
    accounts->OnConectionLost.Invoke();
    // The loss found the foreign box up and left it there, so the title is still the first one
    // after the whole round trip.
    accounts->OnConnectionSucced.Invoke();
    EXPECT_EQ(panel->messageTitle(), "SAVED GAME UNREADABLE");
    EXPECT_TRUE(panel->IsShowingMessage());
}

class WatchdogInALevel : public LevelFixture {};

TEST_F(WatchdogInALevel, ALossPausesTheLevelAndTheReturnResumesItUnlessThePlayerHadPausedIt) {
    ZBGameManager* gm = Load();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ASSERT_TRUE(ZBSceneManager::IsOnGameScene(ZBAppContext::Current()));
    ASSERT_NE(ZBConnectionsManager::Of(ZBAppContext::Current()), nullptr);
    ASSERT_FALSE(gm->paused);

    // The handlers are called directly here, without going through the accounts manager's events.
    ZBConnectionsManager::OnConnectLost(ZBAppContext::Current());
    EXPECT_TRUE(gm->paused);
    EXPECT_TRUE(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->IsShowingMessage());
    ZBConnectionsManager::OnConnectionSucced(ZBAppContext::Current());
    EXPECT_FALSE(gm->paused);

    gm->SetGamePause(true);  // the player's pause menu
    // The level is already paused when this loss comes, so the return has no pause of its own to
    // lift.
    ZBConnectionsManager::OnConnectLost(ZBAppContext::Current());
    ZBConnectionsManager::OnConnectionSucced(ZBAppContext::Current());
    EXPECT_TRUE(gm->paused);
}

// A level left while the loss paused it: the next one, paused by its player, stays paused when
// the connection comes back.
TEST_F(WatchdogInALevel, TheReturnResumesOnlyTheLevelTheLossPaused) {
    ZBGameManager* first = Load();
    ASSERT_NE(first, nullptr);
    RunUntilSetUp(*first);
    ZBConnectionsManager::OnConnectLost(ZBAppContext::Current());
    ASSERT_TRUE(first->paused);
    // The first level ends with the loss still outstanding, so the success arrives when a
    // different level is running. The pointer to the first manager is not used past this point.
    engine::Application::End();

    ZBGameManager* next = Load();
    ASSERT_NE(next, nullptr);
    RunUntilSetUp(*next);
    next->SetGamePause(true);
    ZBConnectionsManager::OnConnectionSucced(ZBAppContext::Current());
    EXPECT_TRUE(next->paused);
}

}  // namespace
}  // namespace zbtest
