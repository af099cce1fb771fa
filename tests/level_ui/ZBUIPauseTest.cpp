/*
 * Runs the pause menu inside a loaded level, together with the interface root that shows it and
 * the application's frame loop. The manager's paused flag ties the parts together: the HUD's
 * button sets it, Resume and Restart clear it, and the root reads it to show or hide the menu. A
 * click is only noted when it is made and takes effect in a later frame, so the tests run frames
 * between an action and its check.
 */
#include "level_ui/ZBUIPause.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/UiQuery.h"
#include "events/ZBEventsSystem.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "support/LevelFixture.h"

namespace {

// Tutorial1 and its interface: the pause menu and the root that shows it.
class PauseMenu : public zbtest::LevelFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests use the three
    // pointers without checking them again. The interface is fetched only once the level has
    // finished setting up.
    void SetUp() override {
        LevelFixture::SetUp();
        gm = Load("scenes/Levels/Tutorial1");
        ASSERT_NE(gm, nullptr);
        RunUntilSetUp(*gm);
        ui = gm->uiGame.Get();
        ASSERT_NE(ui, nullptr);
        pause = ui->uiPause.Get();
        ASSERT_NE(pause, nullptr);
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Application::RunFrame(kFrame);
    }
    // True only while a scene change is under way and its target is the main menu, so the cover
    // fading out after loading does not count. The panel is tested for null before it is asked for
    // its scene.
    bool FadingToMenu() const {
        const ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
        return ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()) && fade &&
               fade->sceneInTransition() == ZBSceneManager::SCENE_ID_MAINMENU;
    }

    ZBGameManager* gm = nullptr;
    ZBUIGame* ui = nullptr;
    ZBUIPause* pause = nullptr;
};

TEST_F(PauseMenu, FollowsThePausedFlagAndHidesItsDebugButtons) {
    EXPECT_FALSE(pause->visible);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    for (ZBUIButton* debug :
         {pause->btnCheatWin1.Get(), pause->btnCheatWin2.Get(), pause->btnEventSystemActive.Get()}) {
        ASSERT_NE(debug, nullptr);
        // The menu itself is hidden at this point, so the button's own flag is checked; the state
        // in the hierarchy would be false in any case.
        EXPECT_FALSE(debug->gameObject()->activeSelf());
    }
    gm->SetGamePause(true);
    // Setting the flag does not show the menu; the root does so when the frame runs.
    Run(1);
    EXPECT_TRUE(pause->visible);
    EXPECT_TRUE(pause->gameObject()->activeInHierarchy());

    pause->buttonResume->OnClick();
    Run(1);
    EXPECT_FALSE(gm->paused);
    EXPECT_TRUE(pause->visible);  // the menu never hides itself: the root sees the flag next frame
    Run(1);
    EXPECT_FALSE(pause->visible);
}

TEST_F(PauseMenu, ItsButtonsArePressedByScreenPointWhileTheHudIsCovered) {
    gm->SetGamePause(true);
    Run(30);  // the transition screen's cover fades out over the level first
    EXPECT_EQ(engine::ui::UiQuery::TextOf(pause->buttonResume->gameObject()), "Resume");
    EXPECT_EQ(engine::ui::UiQuery::TextOf(pause->buttonRestart->gameObject()), "Restart");
    EXPECT_EQ(engine::ui::UiQuery::TextOf(pause->buttonHome->gameObject()), "Home");
    // The spell bar lies under the menu's cover.
    ZBUISpellsCreation* bar = ui->uiGameplay->SpellsSelector.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->spellButtons.empty());
    // Press aims at the button's place on the screen and returns false when something else lies on
    // top there.
    EXPECT_FALSE(engine::ui::UiQuery::Press(bar->spellButtons[0]->gameObject()));
    EXPECT_TRUE(engine::ui::UiQuery::Press(pause->buttonResume->gameObject()));
    Run(1);
    EXPECT_FALSE(gm->paused);
}

TEST_F(PauseMenu, TheHudsPauseButtonOpensItAndResumeClosesIt) {
    Run(30);  // the transition screen's cover fades out over the level first
    ZBUIButton* hudPause = ui->uiGameplay->pauseMenuBtn.Get();
    ASSERT_NE(hudPause, nullptr);
    EXPECT_TRUE(engine::ui::UiQuery::Press(hudPause->gameObject()));
    Run(2);  // the HUD sets the flag, the root shows the menu
    EXPECT_TRUE(gm->paused);
    EXPECT_TRUE(pause->visible);
    EXPECT_TRUE(engine::ui::UiQuery::Press(pause->buttonResume->gameObject()));
    Run(2);
    EXPECT_FALSE(gm->paused);
    EXPECT_FALSE(pause->visible);
}

TEST_F(PauseMenu, RestartSendsItsEventUnpausesAndRestartsTheLevel) {
    gm->SetGamePause(true);
    Run(1);
    // Opened after the menu is up, so messages from loading the level are not captured.
    engine::LogCapture log;
    pause->buttonRestart->OnClick();
    Run(1);
    EXPECT_EQ(gm->lastMissionStatusName, "restart");
    EXPECT_FALSE(gm->paused);
    EXPECT_TRUE(log.Contains("Called ZBGameManager.Restart"));
    // A restart stays in the same scene, which tells it apart from Home.
    EXPECT_FALSE(FadingToMenu());
}

TEST_F(PauseMenu, HomeSendsAbandonAndLeavesForTheMainMenu) {
    gm->SetGamePause(true);
    Run(1);
    engine::LogCapture log;
    pause->buttonHome->OnClick();
    Run(1);
    EXPECT_EQ(gm->lastMissionStatusName, "abandon");
    // Left before the first round started: the event carries the level's zero attempts and says so.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "invalid value for event field missions.mission_attempt"), 1);
    // The total is counted too, so the error expected above must be the only one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(FadingToMenu());
}

TEST_F(PauseMenu, WithRestartAndHomeHiddenOnlyResumeWorks) {
    pause->buttonRestart->gameObject()->SetActive(false);
    pause->buttonHome->gameObject()->SetActive(false);
    gm->SetGamePause(true);
    Run(1);
    engine::LogCapture log;
    // These clicks skip the screen check and go straight to the hidden buttons, and even so
    // neither may act.
    pause->buttonRestart->OnClick();
    pause->buttonHome->OnClick();
    Run(1);
    EXPECT_TRUE(gm->paused);
    EXPECT_FALSE(log.Contains("Called ZBGameManager.Restart"));
    EXPECT_FALSE(FadingToMenu());
    pause->buttonResume->OnClick();
    Run(1);
    EXPECT_FALSE(gm->paused);
}

TEST_F(PauseMenu, TheEventSystemSwitchFlipsTheSystemAndSaysItsState) {
    ZBEventsSystem* events = ZBEventsSystem::Of(ZBAppContext::Current());
    ASSERT_NE(events, nullptr);
    // The expectations are relative to the state found, so the test works whether the system
    // starts on or off, and that state is put back at the end.
    const bool was = events->eventSystemActive;
    ZBUIButton* toggle = pause->btnEventSystemActive.Get();
    // The switch is one of the debug buttons that start hidden, so it is shown before it is
    // clicked.
    toggle->gameObject()->SetActive(true);
    gm->SetGamePause(true);
    Run(1);
    toggle->OnClick();
    Run(1);
    EXPECT_EQ(events->eventSystemActive, !was);
    // The text names the new state: a system that was on now reads "OFF".
    EXPECT_EQ(toggle->text, std::string("Event system: ") + (was ? "OFF" : "ON"));
    events->SetActive(was);
}

TEST_F(PauseMenu, WhilePausedTheOtherPanelsAreNotTicked) {
    ZBUIEndgame* report = ui->uiEndgame.Get();
    ASSERT_NE(report, nullptr);
    gm->SetGamePause(true);
    gm->gameState = ZBGameState::Ended;
    Run(3);
    // The state change waits for the unpause: the report is neither shown nor ticked.
    EXPECT_NE(ui->uiState, ZBGameState::Ended);
    EXPECT_FALSE(report->gameObject()->activeInHierarchy());
    gm->SetGamePause(false);
    Run(1);
    EXPECT_EQ(ui->uiState, ZBGameState::Ended);
    EXPECT_TRUE(report->gameObject()->activeInHierarchy());
}

}  // namespace
