/*
 * Supplies the one-shot sequence steps that show, hide, lock or configure the interface, both in
 * the main menu and in a level. Each DoAction returns a ZBStepRoutine::Once whose lambda reads the
 * action's fields through this, so the action must outlive the routine. When the step runs, the
 * small helpers at the top walk from the ZBEventContext to the menu controller, the level UI or
 * the HUD, and return null where a link is missing. Some steps also test the scene and log a
 * warning in the wrong one; others simply end. Several steps store override or lock flags on the
 * panels, which stay set after the step has finished.
 */
#include "events/ZBActionsInterface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUIPause.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "events/ZBActionsProfile.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIChatWindow.h"
#include "menus/ZBUIStarRoad.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"

ZB_REGISTER_ASSET(ZBActionUIVisibility);
ZB_REGISTER_ASSET(ZBActionChangeSubMenusNavigationLockState);
ZB_REGISTER_ASSET(ZBActionRefreshCurrentUI);
ZB_REGISTER_ASSET(ZBActionOverrideSpellsUiActiveState);
ZB_REGISTER_ASSET(ZBActionConfigPauseMenuBtns);
ZB_REGISTER_ASSET(ZBActionConfigAfterActionForCurrLevel);
ZB_REGISTER_ASSET(ZBActionOverrideInGameplay);
ZB_REGISTER_ASSET(ZBActionBlockBuildPanel);
ZB_REGISTER_ASSET(ZBActionToggleSurveyChatWindow);
ZB_REGISTER_ASSET(ZBActionPlayTweenAnim);
ZB_REGISTER_ASSET(ZBActionMoveStarRoad);

namespace {

ZBUiMenuController* Menu(const ZBEventContext& ctx) { return ctx.menu.Get(); }

// Goes through the level's root, so a context without a root gives null here and in Hud, which
// builds on this. Callers must test the result.
ZBUIGame* LevelUi(const ZBEventContext& ctx) {
    const ZBGameManager* root = ctx.root.Get();
    return root ? root->uiGame.Get() : nullptr;
}

ZBUIGameplay* Hud(const ZBEventContext& ctx) {
    ZBUIGame* ui = LevelUi(ctx);
    return ui ? ui->uiGameplay.Get() : nullptr;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Takes the component and tolerates null, so callers can pass the result of Get() directly and a
// button that is not assigned is skipped.
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

void ZBActionUIVisibility::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, uiToModify);
    ZB_FIELD(v, uiGameplayToModify);
    ZB_FIELD(v, uiMenuToModify);
    ZB_FIELD(v, visible);
    ZB_FIELD(v, needOverrideActiveState);
}

// Splits on uiToModify first. The main menu branch reads uiMenuToModify and returns, the gameplay
// branch reads uiGameplayToModify and needOverrideActiveState, so the fields of the other side
// have no effect. For example, MainMenu with ShopBtn and visible false hides the shop button,
// whatever uiGameplayToModify holds.
std::unique_ptr<ZBStepRoutine> ZBActionUIVisibility::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        if (uiToModify == UIType::MainMenu) {
            ZBUiMenuController* menu = Menu(ctx);
            if (!menu) return;
            switch (uiMenuToModify) {
                case UITypeMenu::All:
                    menu->SetAllVisible(visible);
                    break;
                case UITypeMenu::QuestsBtn:
                    SetObjectActive(menu->btnQuest.Get(), visible);
                    break;
                case UITypeMenu::StarRoadBtn:
                    menu->SetVisibleStarRoadBtn(visible);
                    break;
                case UITypeMenu::ShopBtn:
                    menu->SetVisibleShopBtn(visible);
                    break;
                case UITypeMenu::CollectionsBtn:
                    menu->SetVisibleCollectionsBtn(visible);
                    break;
                case UITypeMenu::QuestUi:
                    menu->SetQuestPanelVisible(visible);
                    break;
                case UITypeMenu::ContainerInfoPanels:
                    menu->SetInfoPanelsVisible(visible);
                    break;
                case UITypeMenu::ShopTimedChest: {
                    // The shop's timed objects are reached through a hook in the context instead
                    // of the menu controller. Without menuHooks the hook is empty as well.
                    const auto setVisible = ctx.menuHooks ? ctx.menuHooks->setStoreTimedObjectsVisible : nullptr;
                    // The order of the test matters: an empty hook is never called. A hook that
                    // returns false is treated like a missing one; both log the error, and the
                    // step still finishes.
                    if (!setVisible || !setVisible(visible))
                        engine::Log::Error("ZBUIStore is null please check it in visibility condition");
                    break;
                }
            }
            return;
        }
        if (uiToModify != UIType::Gameplay) return;
        // The wrong scene is reported, while a game scene whose HUD is missing ends silently just
        // below.
        if (!ctx.OnGameScene()) {
            engine::Log::Warning(std::string("Trying to set Gameplay UI visibility to ") + TrueFalse(visible) +
                                 " but we're not in gameplay scene.");
            return;
        }
        ZBUIGameplay* hud = Hud(ctx);
        if (!hud) return;
        switch (uiGameplayToModify) {
            case UITypeGameplay::All:
                // Switches the HUD's own game object, whereas AllInGame works through the HUD's
                // active override and AllIntro touches only the intro container.
                hud->gameObject()->SetActive(visible);
                break;
            case UITypeGameplay::AllIntro:
                if (engine::GameObject* intro = hud->IntroContainerSceneObject.Get()) intro->SetActive(visible);
                break;
            case UITypeGameplay::AllInGame:
                hud->SetUIActiveOverrideWithOutIntro(visible);
                // Without the flag the HUD ends where its round state wants it, with no override left.
                if (!needOverrideActiveState) hud->ClearUIActiveOverride();
                break;
            case UITypeGameplay::InGame_PauseBtn:
                // The lock is rewritten on each run, not only set: a later step with
                // needOverrideActiveState false lifts the lock an earlier one left. It is stored
                // before the visibility call, which gets the same value, so the two agree.
                hud->pauseBtnStateIsLock = needOverrideActiveState;
                hud->SetPauseBtnVisibility(visible, needOverrideActiveState);
                break;
            case UITypeGameplay::AfterActionEndGameBtnActive:
                // Same pattern as the pause button: the flag is stored first, and a step with
                // needOverrideActiveState false drops an earlier override.
                hud->endGameBtnoverrideActiveState = needOverrideActiveState;
                hud->SetEndGameButtonVisibility(visible, needOverrideActiveState);
                break;
        }
    });
}

// Extends the base header, so a change there shows here too; Summary builds its text on its own.
std::string ZBActionUIVisibility::Header() const {
    return ZBAction::Header() + " UI:" + (uiToModify == UIType::MainMenu ? "MainMenu" : "Gameplay") +
           " visibility:" + TrueFalse(visible);
}

std::string ZBActionUIVisibility::Summary() const {
    return std::string("Set UI:") + (uiToModify == UIType::MainMenu ? "MainMenu" : "Gameplay") +
           " visibility:" + TrueFalse(visible);
}

void ZBActionChangeSubMenusNavigationLockState::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, separateSubMenuLock);
    ZB_FIELD(v, lockShopSubPanel);
    ZB_FIELD(v, lockHomeBtn);
    ZB_FIELD(v, lockCollectionPanel);
    ZB_FIELD(v, lockStarRoad);
    ZB_FIELD(v, lockAllSubMenus);
}

std::unique_ptr<ZBStepRoutine> ZBActionChangeSubMenusNavigationLockState::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // Outside the main menu the controller is not even looked up, so the wrong scene and a
        // missing controller end in the same warning.
        ZBUiMenuController* menu = ctx.OnMainMenu() ? Menu(ctx) : nullptr;
        if (!menu) {
            engine::Log::Warning(
                "There´s an event with flag <LockSubMenusNavitation> but you are in the gameScene, this flag only "
                "works on main menu (try return to menu and then other event with return to map)");
            return;
        }
        // In the common mode lockAllSubMenus alone decides; the four separate locks are not read.
        if (!separateSubMenuLock) {
            menu->SetSubMenusNavigationLock(lockAllSubMenus);
            return;
        }
        // Clears the common lock first, so that one left by an earlier step does not stay on top
        // of the separate states. With only lockShopSubPanel set, the calls below then pass true
        // for Shop and false for Map, Collection and StarRoad.
        menu->SetSubMenusNavigationLock(false);
        menu->SetSubMenuNavigationLock(MainMenuSubMenuTypes::Shop, lockShopSubPanel, true);
        menu->SetSubMenuNavigationLock(MainMenuSubMenuTypes::Map, lockHomeBtn, true);
        menu->SetSubMenuNavigationLock(MainMenuSubMenuTypes::Collection, lockCollectionPanel, true);
        menu->SetSubMenuNavigationLock(MainMenuSubMenuTypes::StarRoad, lockStarRoad, true);
        // The buttons take the inverse of the lock: a locked star road makes them not
        // interactable, and a later step with lockStarRoad false makes them respond again.
        for (const auto& button : menu->btnStarRoad)
            if (button) button->interactable = !lockStarRoad;
    });
}

// Refreshes the 3D map only. It walks from the menu to the world controller to the map and ends at
// the first missing link.
std::unique_ptr<ZBStepRoutine> ZBActionRefreshCurrentUI::DoAction() {
    return ZBStepRoutine::Once([](const ZBEventContext& ctx) {
        if (ctx.OnGameScene()) return;
        ZBUiMenuController* menu = Menu(ctx);
        ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr;
        ZBMap3DController* map = world ? world->map3DController.Get() : nullptr;
        if (!map) return;
        // Biome selection counts only once the map is fully open, so a panel that is still opening
        // is not shown a second time. Level selection counts without that test, and in other
        // states the map is left alone.
        if ((map->state == Map3DStates::SelectingBiome && map->isFullyOpen) ||
            map->state == Map3DStates::SelectingLevel) {
            map->PanelShow();
            engine::Log::Info("Forced to reopen map");
        }
    });
}

void ZBActionOverrideSpellsUiActiveState::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, overrideState);
    ZB_FIELD(v, newStateForOverride);
}

std::unique_ptr<ZBStepRoutine> ZBActionOverrideSpellsUiActiveState::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        if (!ctx.OnGameScene()) {
            engine::Log::Warning(
                "There´s an event with flag <OverrideSpellsUiOpenState> but you are game, this flag only works on "
                "game scene");
            return;
        }
        ZBUIGameplay* hud = Hud(ctx);
        // Both values are handed over even when overrideState is false; what the second one means
        // then is up to the spell bar.
        if (ZBUISpellsCreation* bar = hud ? hud->SpellsSelector.Get() : nullptr)
            bar->SetOverrideShowState(overrideState, newStateForOverride);
    });
}

void ZBActionConfigPauseMenuBtns::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, useMenuBtn);
    ZB_FIELD(v, useRestartBtn);
    ZB_FIELD(v, useBackToRealmBtn);
}

// Has no scene test: without a level UI the step just ends. The HUD and the pause panel are
// handled separately, so one is still configured if the other is missing.
std::unique_ptr<ZBStepRoutine> ZBActionConfigPauseMenuBtns::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBUIGame* ui = LevelUi(ctx);
        if (!ui) return;
        if (ZBUIGameplay* hud = ui->uiGameplay.Get()) {
            // The state is stored on the HUD as well as applied to the two objects below. Those
            // follow useMenuBtn together, while useRestartBtn governs the restart button inside
            // the pause panel.
            hud->pauseBtnActiveState = useMenuBtn;
            SetObjectActive(hud->pauseMenuBtn.Get(), useMenuBtn);
            SetObjectActive(hud->restartButton.Get(), useMenuBtn);
        }
        if (ZBUIPause* pause = ui->uiPause.Get()) {
            SetObjectActive(pause->buttonRestart.Get(), useRestartBtn);
            SetObjectActive(pause->buttonHome.Get(), useBackToRealmBtn);
        }
    });
}

void ZBActionConfigAfterActionForCurrLevel::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, afterActionActive);
    ZB_FIELD(v, loadoutBtn);
    ZB_FIELD(v, goToMapBtn);
    ZB_FIELD(v, restartBtn);
    ZB_FIELD(v, loseAfterABackBtn);
    ZB_FIELD(v, separateWinAndLose);
    ZB_FIELD(v, loseAfterARestartBtn);
    ZB_FIELD(v, loseAfterALoadoutBtn);
}

std::unique_ptr<ZBStepRoutine> ZBActionConfigAfterActionForCurrLevel::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        if (!ctx.OnGameScene()) {
            engine::Log::Warning(
                "There´s an event with flag <ConfigAfterActionForCurrLevel> but you are in the main menu, this flag "
                "only works on game scenes");
            return;
        }
        ZBUIGame* ui = LevelUi(ctx);
        ZBUIEndgame* report = ui ? ui->uiEndgame.Get() : nullptr;
        if (!report) return;
        // Only flags are written from here on; this step does not open the report or touch a
        // button itself. All seven are overwritten together, so a step cannot change one and keep
        // the rest from an earlier step.
        report->canShowAfterAction = afterActionActive;
        report->showLoadoutBtn = loadoutBtn;
        report->showGoToMapBtn = goToMapBtn;
        report->showRestartBtn = restartBtn;
        report->showLoseBackBtn = loseAfterABackBtn;
        // Unless separateWinAndLose is set, the lose report copies the win settings: loadoutBtn
        // true and restartBtn false give a loadout button and no restart button after a defeat,
        // whatever the two loseAfterA fields say. The back button above has no win counterpart and
        // is taken from its own field in both modes.
        report->showLoseLoadoutBtn = separateWinAndLose ? loseAfterALoadoutBtn : loadoutBtn;
        report->showLoseRestartBtn = separateWinAndLose ? loseAfterARestartBtn : restartBtn;
    });
}

void ZBActionOverrideInGameplay::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, typeToOverride);
    ZB_FIELD(v, afterActionOverrides);
}

std::unique_ptr<ZBStepRoutine> ZBActionOverrideInGameplay::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBUIGame* ui = LevelUi(ctx);
        // AfterActionEndButton is the one target handled; another value ends the step with nothing
        // changed.
        if (!ui || typeToOverride != TypeGameplay::AfterActionEndButton) return;
        // ClearOverrides takes back what an earlier TransitionToMenu step set. A value that is
        // neither leaves the flag as it was.
        if (afterActionOverrides == AfterActionEndButtonOverrideTypes::ClearOverrides)
            ui->needOverrideEndGameTransition = false;
        else if (afterActionOverrides == AfterActionEndButtonOverrideTypes::TransitionToMenu)
            ui->needOverrideEndGameTransition = true;
    });
}

void ZBActionBlockBuildPanel::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, blockPanel);
}

std::unique_ptr<ZBStepRoutine> ZBActionBlockBuildPanel::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBUiMenuController* menu = Menu(ctx);
        // Sets or lifts the block on closing and nothing more: the panel is neither opened nor
        // closed here. A sequence that sets the block needs a later step with blockPanel false to
        // lift it.
        if (ZBUIBuildConfirmationPanel* panel = menu ? menu->buildConfirmationPanel.Get() : nullptr)
            panel->blockCloseByTutorial = blockPanel;
    });
}

void ZBActionToggleSurveyChatWindow::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, showWindow);
}

// Outside the main menu there is no survey window: nothing to open or close.
std::unique_ptr<ZBStepRoutine> ZBActionToggleSurveyChatWindow::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBUiMenuController* menu = Menu(ctx);
        ZBUIChatWindow* chat = menu ? menu->chatWindow.Get() : nullptr;
        if (!chat) return;
        // The step finishes once the call is made and does not wait for the player to use the
        // window. A sequence that depends on the outcome needs a waiting step after this one.
        if (showWindow) chat->OpenWindow();
        else chat->CloseWindow();
    });
}

void ZBActionPlayTweenAnim::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, tweenAnimId);
}

std::unique_ptr<ZBStepRoutine> ZBActionPlayTweenAnim::DoAction() {
    // The context is not used, so this works in whichever scene the sequence runs. The key is
    // built from tweenAnimId when the step runs, and the step does not wait for the animation to
    // end; a sequence that must follow it needs a wait step.
    return ZBStepRoutine::Once([this](const ZBEventContext&) { engine::tween::Tweens::Play(engine::tween::TweenKey(tweenAnimId)); });
}

void ZBActionMoveStarRoad::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, starRoadItemIdx);
}

std::unique_ptr<ZBStepRoutine> ZBActionMoveStarRoad::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // The index goes to the star road as stored in the step data. Without a menu or a star
        // road the step ends with no warning.
        if (ZBUiMenuController* menu = Menu(ctx))
            if (ZBUIStarRoad* road = menu->starRoad.Get()) road->PanelShowForce(starRoadItemIdx);
    });
}
