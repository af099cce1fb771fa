/*
 * Runs interface steps against two settings: a level with its HUD, end report and pause menu, and
 * a bare main menu with sub-menu buttons. Each test sets a step's fields, advances it once and
 * reads which buttons are active, interactable or locked. Some steps leave a lock behind that
 * holds off the game's own later calls, so tests make such a call afterwards. The scene id and the
 * HUD's visibility override are shared beyond one test and are put back or cleared.
 */
#include "events/ZBActionsInterface.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUIPause.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiMenuController.h"
#include "pawns/PawnLaneFixture.h"
#include "support/EngineFixture.h"

namespace actions_interface_test {

using Visibility = ZBActionUIVisibility;

// One advance is enough for the steps here, and the routine is dropped straight after it.
ZBStepAnswer RunOnce(ZBAction& step) { return step.DoAction()->Advance(ZBEventContext::Current()); }

// Gives the component a game object of its own, so switching that object off hides this one widget
// alone.
template <class T>
T* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// A level with its whole interface: the HUD, the end report and the pause menu.
class InterfaceActions : public zbtest::PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a level that was never built.
        if (HasFatalFailure()) return;
        ZBSceneManager::EnsureSetUp();  // its first use takes the active scene as current
        ui = gm_->uiGame.Get();
        ASSERT_NE(ui, nullptr);
        hud = ui->uiGameplay.Get();
        ASSERT_NE(hud, nullptr);
        // The level's HUD data has no pause or restart button yet: the tests give it theirs.
        if (!hud->pauseMenuBtn) hud->pauseMenuBtn = Make<ZBUIButton>("PauseButton");
        // Created only where the level data left them empty, so buttons that do come from the data
        // are kept.
        if (!hud->restartButton) hud->restartButton = Make<engine::ui::Button>("RestartButton");
    }
    void TearDown() override {
        // A static flag that would otherwise stay set for the next test's HUD.
        ZBUIGameplay::isVisibilityOverriden = false;
        PawnLaneFixture::TearDown();
    }
    engine::LogCapture log;
    ZBUIGame* ui = nullptr;
    ZBUIGameplay* hud = nullptr;
};

TEST_F(InterfaceActions, HidingTheInGameHudKeepsAnOverrideOnlyWhenAsked) {
    Visibility hide;
    hide.uiToModify = Visibility::UIType::Gameplay;
    hide.uiGameplayToModify = Visibility::UITypeGameplay::AllInGame;
    hide.visible = false;
    EXPECT_EQ(RunOnce(hide), ZBStepAnswer::Finished);
    EXPECT_FALSE(ZBUIGameplay::isVisibilityOverriden);  // back where the round state wants it

    // The same step again, now asking to hold its state: only this run leaves the override flag
    // set.
    hide.needOverrideActiveState = true;
    RunOnce(hide);
    EXPECT_TRUE(ZBUIGameplay::isVisibilityOverriden);
    EXPECT_EQ(hide.Header(), " UI:Gameplay visibility:False");
    EXPECT_EQ(hide.Summary(), "Set UI:Gameplay visibility:False");

    std::string& scene = ZBAppContext::Current().currSceneId;
    const std::string level = scene;
    scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    // The step still asks for a gameplay panel, but the id now names the main menu, so it warns
    // and stops there.
    RunOnce(hide);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Trying to set Gameplay UI visibility to False but we're not in gameplay scene."),
              1);
    scene = level;
}

TEST_F(InterfaceActions, ThePauseAndEndGameButtonsFollowTheStepAndItsLock) {
    ZBUIButton* pause = hud->pauseMenuBtn.Get();
    ASSERT_NE(pause, nullptr);
    Visibility button;
    button.uiToModify = Visibility::UIType::Gameplay;
    button.uiGameplayToModify = Visibility::UITypeGameplay::InGame_PauseBtn;
    button.visible = false;
    button.needOverrideActiveState = true;
    RunOnce(button);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_TRUE(hud->pauseBtnStateIsLock);
    // The second argument asks for no override, as the game's own call would. The lock left by the
    // step wins and the button stays hidden.
    hud->SetPauseBtnVisibility(true, false);  // the round's own rule is held off
    EXPECT_FALSE(pause->gameObject()->activeSelf());

    button.uiGameplayToModify = Visibility::UITypeGameplay::AfterActionEndGameBtnActive;
    button.visible = true;
    RunOnce(button);
    EXPECT_TRUE(hud->endGameButtonVisible);
    EXPECT_TRUE(hud->endGameBtnoverrideActiveState);
    // The end game button has the same kind of hold: a plain request to hide it is ignored while
    // the override stands.
    hud->SetEndGameButtonVisibility(false, false);
    EXPECT_TRUE(hud->endGameButtonVisible);
}

TEST_F(InterfaceActions, ThePauseStepGovernsTheHudButtonsTogetherAndThePauseMenusApart) {
    ZBUIPause* pause = ui->uiPause.Get();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->buttonRestart && pause->buttonHome);
    ZBActionConfigPauseMenuBtns step;
    // useMenuBtn alone governs both HUD buttons, so the HUD's restart button disappears although
    // useRestartBtn is true. That flag and useBackToRealmBtn go to the restart and home buttons
    // inside the pause menu.
    step.useMenuBtn = false;
    step.useRestartBtn = true;
    step.useBackToRealmBtn = false;
    RunOnce(step);
    EXPECT_FALSE(hud->pauseBtnActiveState);
    EXPECT_FALSE(hud->pauseMenuBtn->gameObject()->activeSelf());
    EXPECT_FALSE(hud->restartButton->gameObject()->activeSelf());
    EXPECT_TRUE(pause->buttonRestart->gameObject()->activeSelf());
    EXPECT_FALSE(pause->buttonHome->gameObject()->activeSelf());
}

TEST_F(InterfaceActions, TheReportsDefeatButtonsFollowTheVictoryOnesUnlessSeparated) {
    ZBUIEndgame* report = ui->uiEndgame.Get();
    ASSERT_NE(report, nullptr);
    struct Case {
        bool separate;
        bool restart, loseRestart, loadout, loseLoadout;
        bool expectRestart, expectLoseRestart, expectLoseLoadout;
    };
    // In the first row the victory values are used for defeat too: restart true gives a defeat
    // restart, and loadout false hides the defeat loadout although its own flag is true. In the
    // second row the defeat flags count, which turns both results around.
    const Case cases[] = {
        {false, true, false, false, true, true, true, false},
        {true, true, false, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separate);
        ZBActionConfigAfterActionForCurrLevel step;
        step.afterActionActive = false;
        step.separateWinAndLose = c.separate;
        step.restartBtn = c.restart;
        step.loseAfterARestartBtn = c.loseRestart;
        step.loadoutBtn = c.loadout;
        step.loseAfterALoadoutBtn = c.loseLoadout;
        step.goToMapBtn = true;
        // Set beforehand to a value the step has no field for in this test, so the last check
        // shows whether the step overwrote it.
        report->dontShowAfterActionOnDefeat = true;
        RunOnce(step);
        EXPECT_FALSE(report->canShowAfterAction);
        EXPECT_TRUE(report->showGoToMapBtn);
        EXPECT_EQ(report->showRestartBtn, c.expectRestart);
        EXPECT_EQ(report->showLoseRestartBtn, c.expectLoseRestart);
        EXPECT_EQ(report->showLoseLoadoutBtn, c.expectLoseLoadout);
        EXPECT_TRUE(report->dontShowAfterActionOnDefeat);  // not touched
    }
}

TEST_F(InterfaceActions, ASequenceTakesOverLeavingTheLevelAndGivesItBack) {
    using O = ZBActionOverrideInGameplay;
    O step;
    step.typeToOverride = O::TypeGameplay::AfterActionEndButton;
    step.afterActionOverrides = O::AfterActionEndButtonOverrideTypes::TransitionToMenu;
    RunOnce(step);
    EXPECT_TRUE(ui->needOverrideEndGameTransition);
    // None leaves an existing override standing; it does not count as a request to clear it.
    step.afterActionOverrides = O::AfterActionEndButtonOverrideTypes::None;
    RunOnce(step);
    EXPECT_TRUE(ui->needOverrideEndGameTransition);
    step.typeToOverride = O::TypeGameplay::None;
    // Clearing needs both fields. With the type at None this does nothing, and the override falls
    // only once the type names the end button again.
    step.afterActionOverrides = O::AfterActionEndButtonOverrideTypes::ClearOverrides;
    RunOnce(step);
    EXPECT_TRUE(ui->needOverrideEndGameTransition);
    step.typeToOverride = O::TypeGameplay::AfterActionEndButton;
    RunOnce(step);
    EXPECT_FALSE(ui->needOverrideEndGameTransition);
}

// The main menu's sub-menu buttons, without its scene.
class MenuInterfaceActions : public zbtest::EngineFixture {
protected:
    // Builds just the parts the navigation and visibility steps touch: one button per sub-menu
    // type and two star road buttons.
    void SetUp() override {
        EngineFixture::SetUp();
        ZBSceneManager::EnsureSetUp();
        scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
        menu = Make<ZBUiMenuController>("MainMenu");
        ZBUiMenuController::Instance = menu;
        menu->subMenus.resize(ZBUiMenuController::kSubMenuCount);
        // Each entry's position equals its type's numeric value, which is what lets Interactable
        // look a button up by casting the type.
        for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i) {
            menu->subMenus[static_cast<size_t>(i)].submenuType = static_cast<MainMenuSubMenuTypes>(i);
            menu->subMenus[static_cast<size_t>(i)].button = Make<ZBUIButton>("SubMenuButton");
        }
        menu->selectedMenuType = MainMenuSubMenuTypes::Map;
        for (int i = 0; i < 2; ++i) menu->btnStarRoad.emplace_back(Make<ZBUIButton>("StarRoadButton"));
    }
    // Empties the shared scene id and the static menu instance before the engine goes, so neither
    // carries over into the next test.
    void TearDown() override {
        scene.clear();
        ZBUiMenuController::Instance.Reset();
        EngineFixture::TearDown();
    }
    bool Interactable(MainMenuSubMenuTypes type) const {
        return menu->subMenus[static_cast<size_t>(type)].button->interactable;
    }

    std::string& scene = ZBAppContext::Current().currSceneId;
    engine::LogCapture log;
    ZBUiMenuController* menu = nullptr;
};

TEST_F(MenuInterfaceActions, LockingOnlyTheStarRoadLeavesTheOtherSubMenusOpen) {
    ZBActionChangeSubMenusNavigationLockState lock;
    lock.separateSubMenuLock = true;
    lock.lockStarRoad = true;
    lock.lockAllSubMenus = true;  // not read with separate locks
    RunOnce(lock);
    EXPECT_FALSE(Interactable(MainMenuSubMenuTypes::StarRoad));
    EXPECT_TRUE(Interactable(MainMenuSubMenuTypes::Shop));
    EXPECT_TRUE(Interactable(MainMenuSubMenuTypes::Collection));
    EXPECT_TRUE(Interactable(MainMenuSubMenuTypes::Map));
    // The star road can also be reached through buttons outside the sub-menu list, and the lock
    // has to cover those as well.
    for (const auto& button : menu->btnStarRoad) EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(menu->lockSubMenusNavigation);

    // lockAllSubMenus has been true since the start; with separate locks off it now takes effect
    // and closes the shop too.
    lock.separateSubMenuLock = false;
    RunOnce(lock);
    EXPECT_TRUE(menu->lockSubMenusNavigation);
    EXPECT_FALSE(Interactable(MainMenuSubMenuTypes::Shop));

    scene = "scenes/Levels/Tutorial1";
    RunOnce(lock);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "<LockSubMenusNavitation> but you are in the gameScene"), 1);
}

TEST_F(MenuInterfaceActions, TheShopsTimedChestsNeedAStoreAndTheQuestButtonIsSwitched) {
    Visibility step;
    step.uiToModify = Visibility::UIType::MainMenu;
    // The menu built here has no store, so the step has nothing to switch and reports that.
    step.uiMenuToModify = Visibility::UITypeMenu::ShopTimedChest;
    RunOnce(step);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZBUIStore is null please check it in visibility condition"), 1);

    menu->btnQuest = Make<ZBUIButton>("Quests");
    step.uiMenuToModify = Visibility::UITypeMenu::QuestsBtn;
    step.visible = false;
    RunOnce(step);
    EXPECT_FALSE(menu->btnQuest->gameObject()->activeSelf());
    EXPECT_EQ(step.Header(), " UI:MainMenu visibility:False");
}

TEST_F(MenuInterfaceActions, ANamedTweenStepPlaysEveryTweenOfThatIdAndIgnoresAMissingOne) {
    // The tweens below read and write these locals by reference, so they must not run after the
    // test returns.
    float a = 0.0f, b = 0.0f;
    engine::tween::TweenHandle first =
        engine::tween::Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    engine::tween::TweenHandle second =
        engine::tween::Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    first->stringId = second->stringId = "HintPulse";
    // Both tweens are paused first, so finding them playing later can only come from the step.
    first.Pause();
    second.Pause();
    ZBActionPlayTweenAnim play;
    play.tweenAnimId = "HintPulse";
    EXPECT_EQ(RunOnce(play), ZBStepAnswer::Finished);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    play.tweenAnimId = "NoSuchTween";
    // An id that matches no tween still finishes the step, so a sequence is not held up by it.
    EXPECT_EQ(RunOnce(play), ZBStepAnswer::Finished);
    // Removes the tweens while the two locals still exist; a later update would otherwise write
    // through dangling references.
    engine::tween::Tweens::KillAll();
}

}  // namespace
