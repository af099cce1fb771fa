/*
 * Runs the real start-up scene headless and checks how it reaches the main menu: straight through,
 * after failed logins, and with a fade already under way. The fixture's SetUp gives every flow
 * test emptied prefs and an empty save directory. A test may then point the services at the
 * loopback backend before Begin starts the application, after which it steps frames by hand.
 * Results are read from the scene manager, the shared app context, the fade panel and counts of
 * captured log lines. The last test needs no application: it writes scene ids straight into the
 * shared context and puts the old ones back.
 */
#include "core/ZBAppContext.h"
#include "menus/ZBUIStartUpController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "events/ZBEventsSystem.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ZBGameAccountsManager.h"
#include "support/FakeBackend.h"

namespace {

using Kind = zbtest::FakeBackend::FaultKind;
using engine::LogLevel;
using engine::SceneManager;

// Made into std::string so they can be joined to the log texts that the tests count.
const std::string kStartup(ZBSceneManager::SCENE_ID_STARTUP);
const std::string kMainMenu(ZBSceneManager::SCENE_ID_MAINMENU);
const std::string kCinematic(ZBSceneManager::SCENE_ID_CINEMATICPLAYER);

// The game's own start-up scene and resources, run headless at 30 frames a second.
class StartUpFlow : public ::testing::Test {
protected:
    // The prefs directory is switched before DeleteAll, so the wipe falls on the test's own prefs.
    // The save directory is removed before the services are configured on it, so no account from
    // an earlier run can be picked up; remove_all accepts a path that does not exist.
    void SetUp() override {
        engine::Prefs::SetDirectory(::testing::TempDir() + "zb_startup_prefs");
        engine::Prefs::DeleteAll();
        store = ::testing::TempDir() + "zb_startup_save";
        std::filesystem::remove_all(store);
        engine::BackendSettings settings;
        settings.storeDir = store;
        engine::Services::Configure(settings);
    }
    // The application ends first, while the services and the save directory it ran on are still in
    // place; only then are they reset and deleted.
    void TearDown() override {
        engine::Application::End();
        engine::Prefs::SetDirectory("");
        engine::Services::Reset();
        std::filesystem::remove_all(store);
    }
    // The loopback backend, one attempt per call: the start-up's own retries show.
    void UseFake() {
        // A fresh settings object replaces the one from SetUp, so the storeDir chosen there is not
        // carried over. It has to be in place before Begin, because the start-up logs in during
        // its first frames.
        engine::BackendSettings settings;
        settings.baseUrl = fake.BaseUrl();
        settings.maxAttempts = 1;
        engine::Services::Configure(settings);
    }
    // Frames with a pause while a request is out, so loopback answers keep up with the clock.
    static void RunPaced(int frames) {
        // The game clock moves 1/30 s a frame however fast the loop runs, so 150 frames are 5 s of
        // game time but may take far less real time. The 10 ms sleep gives a pending request real
        // time to be answered before the game's own waits run out.
        for (int i = 0; i < frames; ++i) {
            engine::Application::RunFrame(1.0f / 30.0f);
            if (engine::Services::Client().Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves Begin alone, not
    // the test that called it.
    void Begin() {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.startScene = kStartup;
        settings.frameTime = 1.0f / 30.0f;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    }
    // Counts the line the fade panel logs when it starts a fade to the main menu. A second start
    // would make this 2 even if the scene that ends up active is the same.
    static int Transitions(const engine::LogCapture& log) {
        return log.Count(LogLevel::Info, "[ZBUITransitionFadePanel] Starting transition to scene: " + kMainMenu);
    }

    std::string store;
    // GoogleTest builds a new fixture object for each test, so scripted faults and request counts
    // start from nothing every time.
    zbtest::FakeBackend fake;
};

TEST_F(StartUpFlow, ReachesTheMainMenu) {
    // Created before Begin so that lines logged while the application starts are counted too.
    engine::LogCapture log;
    Begin();
    engine::Application::RunFrames(30);

    EXPECT_EQ(SceneManager::ActiveScenePath(), kMainMenu);
    EXPECT_EQ(ZBAppContext::Current().currSceneId, kMainMenu);
    EXPECT_EQ(ZBAppContext::Current().lastSceneId, kStartup);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_NE(ZBGameAccountsManager::GetCurrentPlayerProfile(), nullptr);
    EXPECT_TRUE(ZBEventsSystem::Of(ZBAppContext::Current())->started);
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    EXPECT_EQ(panel->status(), "Starting...");
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_FALSE(panel->isVisible);  // faded out in the main menu
    // The panel and the scene manager log separate steps of the same change. One line of each
    // shows that the whole chain ran once, not just that the right scene came up.
    EXPECT_EQ(Transitions(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[ZBSceneManager] Transitioning to scene: " + kMainMenu), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[ZBSceneManager] Starting transition to scene: " + kMainMenu), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StartUpFlow, OfflineItShowsOfflineAndGoesOnOnceTheBackendAnswers) {
    // Two scripted faults for the same call: the first two logins fail and the third gets a normal
    // answer.
    for (int i = 0; i < 2; ++i) fake.Script({Kind::Error, 1123, "LoginWithAndroidDeviceID"});
    UseFake();
    engine::LogCapture log;
    Begin();
    RunPaced(20);

    // After 20 frames, about 0.67 s of game time, the first login has failed and the start-up is
    // holding: the message is up, there is no profile, and neither the event system nor the
    // transition has started. The single warning shows that no second failure has been reported
    // yet.
    EXPECT_EQ(SceneManager::ActiveScenePath(), kStartup);
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    EXPECT_TRUE(panel->IsShowingMessage());
    EXPECT_EQ(panel->messageTitle(), "OFFLINE");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Failure! ServiceUnavailable"), 1);
    EXPECT_FALSE(ZBGameAccountsManager::Get()->HasProfile());
    EXPECT_FALSE(ZBEventsSystem::Of(ZBAppContext::Current())->started);
    EXPECT_EQ(Transitions(log), 0);

    // The second try waits up to 2 s more, the third logs in.
    RunPaced(150);
    // Two scripted failures plus the login that succeeds make 3. With maxAttempts at 1 the client
    // adds no attempts of its own, so each request is one try by the start-up.
    EXPECT_EQ(fake.Requests("LoginWithAndroidDeviceID"), 3);
    EXPECT_EQ(SceneManager::ActiveScenePath(), kMainMenu);
    EXPECT_FALSE(panel->IsShowingMessage());
    EXPECT_NE(ZBGameAccountsManager::GetCurrentPlayerProfile(), nullptr);
    // The failed tries must leave no transition behind; only the successful one starts a fade.
    EXPECT_EQ(Transitions(log), 1);
}

TEST_F(StartUpFlow, ATransitionAlreadyRunningWhenTheEventSystemStartsIsNotDoubled) {
    fake.Script({Kind::Error, 1123, "LoginWithAndroidDeviceID"});  // holds the start-up before the event system starts
    UseFake();
    engine::LogCapture log;
    Begin();
    // Two frames bring the scene and its panel up while the failed login still keeps the start-up
    // from going on.
    RunPaced(2);
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    // The fade is started by hand from amount 0 with a 2 s fade time, so its length does not
    // depend on what the panel was showing before.
    panel->amount = 0.0f;
    panel->SetFadeTime(2.0f);  // long enough to still be running when the start-up looks
    ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext::Current(), kMainMenu, false);

    RunPaced(45);
    // 45 frames are 1.5 s, inside the 2 s fade. The event system has started by now, so the
    // start-up has met a transition that is still running, and the old scene is still active.
    EXPECT_TRUE(ZBEventsSystem::Of(ZBAppContext::Current())->started);
    EXPECT_TRUE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(SceneManager::ActiveScenePath(), kStartup);

    RunPaced(60);
    EXPECT_EQ(SceneManager::ActiveScenePath(), kMainMenu);
    // The one logged start is the test's own call to StartFadeToScene; a start-up that began
    // another would raise it to 2. The 60 further frames bring the total to 3.5 s, past the end of
    // the fade.
    EXPECT_EQ(Transitions(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Scene loaded: " + kMainMenu), 1);
}

TEST(ZBSceneManager, GameScenesAreAllButTheSpecialOnesAndACinematicCountsAsPlay) {
    struct Case {
        std::string path;
        bool isGameScene;    // as the current scene
        bool lastWasGame;    // as the previous scene
    };
    // The cinematic player is the row where the answers differ: it is not a game scene while
    // current, yet it counts as game once it is the previous scene. An empty path counts as
    // neither.
    const Case cases[] = {
        {"", false, false},
        {kStartup, false, false},
        {kMainMenu, false, false},
        {kCinematic, false, true},
        {"scenes/Levels/Test", true, true},
    };
    // The context is shared by the whole process, so both ids are copied before the loop
    // overwrites them.
    const std::string savedCurr = ZBAppContext::Current().currSceneId, savedLast = ZBAppContext::Current().lastSceneId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The same path goes into both fields, so one pass checks it as the current and as the
        // previous scene.
        ZBAppContext::Current().currSceneId = c.path;
        ZBAppContext::Current().lastSceneId = c.path;
        EXPECT_EQ(ZBSceneManager::IsOnGameScene(ZBAppContext::Current()), c.isGameScene);
        EXPECT_EQ(ZBSceneManager::LastSceneWasGame(ZBAppContext::Current()), c.lastWasGame);
    }

    // Back from the cinematic player to the main menu.
    ZBAppContext::Current().currSceneId = kCinematic;
    // The loop left the level path in lastSceneId, so finding kCinematic there afterwards proves
    // that OnSceneChange wrote it.
    ZBSceneManager::OnSceneChange(ZBAppContext::Current(), kCinematic, kMainMenu);
    EXPECT_EQ(ZBAppContext::Current().currSceneId, kMainMenu);
    EXPECT_EQ(ZBAppContext::Current().lastSceneId, kCinematic);
    EXPECT_FALSE(ZBSceneManager::IsOnGameScene(ZBAppContext::Current()));
    EXPECT_TRUE(ZBSceneManager::LastSceneWasGame(ZBAppContext::Current()));
    // The checks above are EXPECTs, which do not leave the test, so the ids are restored even when
    // one of them fails.
    ZBAppContext::Current().currSceneId = savedCurr;
    ZBAppContext::Current().lastSceneId = savedLast;
}

}  // namespace
