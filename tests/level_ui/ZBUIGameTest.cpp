/*
 * Checks how the interface root of a loaded level follows the game manager. The tests set the game
 * state, the pause or the leave options directly, run a few frames where needed, and read the
 * result from the root, the HUD, the end report or the app context. Leaving for the menu goes
 * through ReturnToMenu, whose scene change is held back while needOverrideEndGameTransition is
 * set.
 */
#include "level_ui/ZBUIGame.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "events/ZBEventSequence.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "support/LevelFixture.h"

namespace {

// Loads Tutorial1 and runs it until set up, since the interface objects are fetched from the
// manager after that. A failed ASSERT in SetUp keeps the test body from running, so the tests use
// gm, ui and both panels without checking them again.
class InterfaceRoot : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gm = Load("scenes/Levels/Tutorial1");
        ASSERT_NE(gm, nullptr);
        RunUntilSetUp(*gm);
        ui = gm->uiGame.Get();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->uiGameplay.Get(), nullptr);
        ASSERT_NE(ui->uiEndgame.Get(), nullptr);
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Application::RunFrame(kFrame);
    }

    ZBGameManager* gm = nullptr;
    ZBUIGame* ui = nullptr;
};

TEST_F(InterfaceRoot, TheEndOfARoundShowsTheReportEvenOverAHiddenInterface) {
    EXPECT_FALSE(ui->uiEndgame->gameObject()->activeSelf());
    ui->SetAllUiActive(false);  // as a cinematic does
    gm->gameStats->victory = false;
    gm->gameState = ZBGameState::Ended;
    Run(1);
    EXPECT_EQ(ui->uiState, ZBGameState::Ended);
    EXPECT_TRUE(ui->gameObject()->activeSelf());
    // activeInHierarchy also needs every parent active, so this fails if the report is switched on
    // under a root that is still hidden.
    EXPECT_TRUE(ui->uiEndgame->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ui->uiGameplay->desiredVisibility);

    // A new round hides the report and brings the HUD back.
    gm->gameState = ZBGameState::Waiting;
    Run(1);
    EXPECT_FALSE(ui->uiEndgame->gameObject()->activeSelf());
    EXPECT_TRUE(ui->uiGameplay->desiredVisibility);
}

TEST_F(InterfaceRoot, TheHudIsTickedEveryFrameButNotWhilePaused) {
    ZBUIGameplay* hud = ui->uiGameplay.Get();
    hud->StartFlashImage(1.0f, engine::Color::white);  // its time left is what the ticks spend
    Run(3);
    // Three frames spend three kFrame of the flash; the five paused frames spend nothing, and the
    // one after resuming brings the total to four. The tolerance absorbs float rounding from the
    // repeated subtraction.
    EXPECT_NEAR(hud->flashDuration, 1.0f - 3 * kFrame, 1e-4f);
    gm->SetGamePause(true);
    Run(5);
    EXPECT_NEAR(hud->flashDuration, 1.0f - 3 * kFrame, 1e-4f);
    gm->SetGamePause(false);
    Run(1);
    EXPECT_NEAR(hud->flashDuration, 1.0f - 4 * kFrame, 1e-4f);
}

TEST_F(InterfaceRoot, LeavingWithTheGameStateSavedHandsARunningResetSequenceToTheMenu) {
    // The level stays: the hand-over comes before the fade, which would unload it.
    ui->needOverrideEndGameTransition = true;
    ZBEventSequence sequence;
    gm->sequenceToReset = &sequence;
    engine::Ref<ZBEventSequence>& handed = ZBAppContext::Current().restartSequenceOnMenuEnter;
    const struct {
        bool running;
        bool save;
        bool handed;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "running " << c.running << ", saved " << c.save);
        // Cleared for each case, or the sequence handed over in the first would still be there to
        // fail the second.
        handed = nullptr;
        sequence.runtimeInfo.running = c.running;
        ZBUIGame::ReturnToMenu(gm, c.save);
        EXPECT_EQ(handed.Get() == &sequence, c.handed);
    }
    // The sequence is a local of this test, so the context and the manager both let go of it
    // before it is destroyed.
    handed = nullptr;
    gm->sequenceToReset = nullptr;
    ui->needOverrideEndGameTransition = false;
}

TEST_F(InterfaceRoot, AnOverriddenEndTransitionStaysInTheLevel) {
    ui->needOverrideEndGameTransition = true;
    ZBUIGame::ReturnToMenu(gm, true);
    Run(1);
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    ui->needOverrideEndGameTransition = false;
    // With the override lifted the same call starts the fade at once: no frame is run before the
    // transition and its target scene are checked.
    ZBUIGame::ReturnToMenu(gm, false);
    const ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(fade->sceneInTransition(), ZBSceneManager::SCENE_ID_MAINMENU);
}

}  // namespace
