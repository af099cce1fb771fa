/*
 * Runs the whole application without a display and drives hand-made event sequences through scene
 * changes. Each test lets the start-up scene reach the main menu, starts a two-step sequence and
 * advances frames until the first step is done. The second step is a long wait, so the sequence is
 * still running when its step index is checked. The sequences and their actions are locals of the
 * test, while the events system outlives scene loads, so each test empties the system's running
 * list before it returns.
 */
#include "events/ZBEventsSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "events/ZBActionsFlow.h"
#include "events/ZBEventSequence.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUICinematicPanel.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"

namespace {

// The game's own data, run headless from the start-up scene: the system lives in the
// persistent scene and its sequences go on across scene loads.
class EventsInGame : public ::testing::Test {
protected:
    // Preferences and saves are pointed at temporary directories and emptied before Begin, so the
    // game starts without state from an earlier run.
    void SetUp() override {
        engine::Prefs::SetDirectory(::testing::TempDir() + "zb_events_game_prefs");
        engine::Prefs::DeleteAll();
        store = ::testing::TempDir() + "zb_events_game_save";
        std::filesystem::remove_all(store);
        engine::BackendSettings backend;
        backend.storeDir = store;
        engine::Services::Configure(backend);
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.startScene = std::string(ZBSceneManager::SCENE_ID_STARTUP);
        // At 30 frames per second of game time, RunFrames(30) is one second and the 300-frame
        // loops below allow ten.
        settings.frameTime = 1.0f / 30.0f;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    }
    // The application ends first, while its preferences and store are still in place; only then
    // are they reset and the directory deleted.
    void TearDown() override {
        engine::Application::End();
        engine::Prefs::SetDirectory("");
        engine::Services::Reset();
        std::filesystem::remove_all(store);
    }
    std::string store;
};

TEST_F(EventsInGame, ASequenceWaitsForItsSceneTransitionAndGoesOnInTheNewScene) {
    engine::Application::RunFrames(30);
    ASSERT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    ZBEventsSystem* system = ZBEventsSystem::Of(ZBAppContext::Current());
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->started);

    ZBEventSequence sequence;
    sequence.secuenceName = "ToTheFirstLevel";
    sequence.RebuildAnalyticsId();
    ZBActionTransitionToScene toLevel;
    toLevel.criteria = ZBActionTransitionToScene::LevelSelectionCriteria::LevelIndex;
    toLevel.levelIndex = 0;
    // With this flag the step stays current until the transition is over, which is what keeps
    // actionIdx at 0 during the fade and the load.
    toLevel.acionWaitsUntilIsDone = true;
    ZBActionWait hold;
    hold.order = 1;
    // 600 seconds is 18000 frames, far more than the test runs, so the sequence cannot finish and
    // stays observable at step 1.
    hold.waitSeconds = 600.0f;
    sequence.actions = {&toLevel, &hold};
    // Taken from entry 0 of the active levels, the same index the transition step is given.
    const std::string level = ScriptableActiveLevels::Get()->levels[0]->sceneRef.scenePath;

    system->Start(sequence);
    engine::Application::RunFrames(2);
    EXPECT_EQ(sequence.runtimeInfo.actionIdx, 0);  // fading
    // The loop stops at the first index change or after 300 frames. A transition that never ends
    // is therefore caught by the checks below, not by a hang.
    for (int i = 0; i < 300 && sequence.runtimeInfo.actionIdx == 0; ++i) engine::Application::RunFrames(1);
    EXPECT_EQ(ZBAppContext::Current().currSceneId, level);
    EXPECT_EQ(engine::SceneManager::ActiveScenePath(), level);
    EXPECT_EQ(sequence.runtimeInfo.actionIdx, 1);
    EXPECT_TRUE(sequence.runtimeInfo.running);
    EXPECT_EQ(ZBEventsSystem::Of(ZBAppContext::Current()), system);  // the same system, kept across the load
    system->runningSequences.clear();          // the sequence is this test's own
}

TEST_F(EventsInGame, TheCinematicStepPlaysThePicturesInTheCinematicSceneUntilTappedPast) {
    engine::Application::RunFrames(30);
    ZBEventsSystem* system = ZBEventsSystem::Of(ZBAppContext::Current());
    ASSERT_TRUE(system && system->started);
    ZBEventSequence sequence;
    sequence.secuenceName = "Story";
    sequence.RebuildAnalyticsId();
    ZBActionManageCinematicUi story;
    ZBActionWait hold;
    hold.order = 1;
    hold.waitSeconds = 600.0f;
    sequence.actions = {&story, &hold};
    EXPECT_EQ(story.GetInstanceName(), "000_RunCinematic");

    system->Start(sequence);
    // The panel's instance appears with the cinematic scene, so it serves as the sign that the
    // scene has loaded.
    for (int i = 0; i < 300 && !ZBUICinematicPanel::instance; ++i) engine::Application::RunFrames(1);
    ASSERT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_CINEMATICPLAYER);
    ZBUICinematicPanel* panel = ZBUICinematicPanel::instance;
    ASSERT_NE(panel, nullptr);
    // The instance can exist before the panel is open, so one more frame runs before isOpen is
    // read.
    engine::Application::RunFrames(1);
    ASSERT_TRUE(panel->isOpen);
    EXPECT_EQ(panel->currentItem, 0);
    // The step must still be current before each of the three taps. After the third the panel is
    // closed with currentItem at 2, so that tap ends the cinematic instead of moving to another
    // picture.
    for (int tap = 1; tap <= 3; ++tap) {
        EXPECT_EQ(sequence.runtimeInfo.actionIdx, 0) << "tap " << tap;
        // Press and release fall in separate frames, so the game sees a press in one and its
        // release in the next.
        engine::Input::PointerDown(engine::Vector2(540.0f, 960.0f));
        engine::Application::RunFrames(1);
        engine::Input::PointerUp(engine::Vector2(540.0f, 960.0f));
        engine::Application::RunFrames(1);
    }
    EXPECT_FALSE(panel->isOpen);
    EXPECT_EQ(panel->currentItem, 2);
    EXPECT_EQ(sequence.runtimeInfo.actionIdx, 1);  // on to the next step, still in the cinematic scene
    EXPECT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_CINEMATICPLAYER);
    // The system would otherwise still refer to this local sequence when TearDown runs, after the
    // test body has returned.
    system->runningSequences.clear();
}

}  // namespace
