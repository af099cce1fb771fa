#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"

// Steps that shape the interface around a tutorial: parts of the HUD and of the main menu
// shown or hidden, sub-menu locks, the pause menu's and the end report's buttons. Each acts on
// its first advance and finishes there.

// Shows or hides a part of the in-level HUD or of the main menu.
class ZBActionUIVisibility : public ZBAction {
    ZB_TYPE(ZBActionUIVisibility, ZBAction)
public:
    enum class UIType : int32_t { Gameplay = 0, MainMenu = 1 };
    enum class UITypeGameplay : int32_t {
        All = 1,
        AllIntro = 2,
        AllInGame = 1001,
        InGame_PauseBtn = 1002,
        AfterActionEndGameBtnActive = 2002
    };
    enum class UITypeMenu : int32_t {
        All = 1,
        QuestsBtn = 2,
        StarRoadBtn = 3,
        ShopBtn = 4,
        CollectionsBtn = 5,
        QuestUi = 6,
        ContainerInfoPanels = 10,
        ShopTimedChest = 15
    };

    UIType uiToModify = UIType::Gameplay;
    UITypeGameplay uiGameplayToModify = UITypeGameplay::All;
    UITypeMenu uiMenuToModify = UITypeMenu::All;
    bool visible = false;
    // AllInGame: keep the override; the pause and end-game buttons: hold them against their rules.
    bool needOverrideActiveState = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
    std::string Header() const override;
    std::string Summary() const override;
};

class ZBActionChangeSubMenusNavigationLockState : public ZBAction {
    ZB_TYPE(ZBActionChangeSubMenusNavigationLockState, ZBAction)
public:
    bool separateSubMenuLock = false;
    bool lockShopSubPanel = false;
    bool lockHomeBtn = false;
    bool lockCollectionPanel = false;
    bool lockStarRoad = false;
    bool lockAllSubMenus = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Shows the map's panel again when the map is open.
class ZBActionRefreshCurrentUI : public ZBAction {
    ZB_TYPE(ZBActionRefreshCurrentUI, ZBAction)
public:
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionOverrideSpellsUiActiveState : public ZBAction {
    ZB_TYPE(ZBActionOverrideSpellsUiActiveState, ZBAction)
public:
    bool overrideState = false;
    bool newStateForOverride = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// useMenuBtn governs the HUD's pause and restart buttons together; the other two only the
// pause menu's own buttons.
class ZBActionConfigPauseMenuBtns : public ZBAction {
    ZB_TYPE(ZBActionConfigPauseMenuBtns, ZBAction)
public:
    bool useMenuBtn = true;
    bool useRestartBtn = false;
    bool useBackToRealmBtn = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// The end report's buttons for the rest of the level; without separateWinAndLose a defeat
// offers what a victory does.
class ZBActionConfigAfterActionForCurrLevel : public ZBAction {
    ZB_TYPE(ZBActionConfigAfterActionForCurrLevel, ZBAction)
public:
    bool afterActionActive = false;
    bool loadoutBtn = false;
    bool goToMapBtn = false;
    bool restartBtn = false;
    bool loseAfterABackBtn = false;
    bool separateWinAndLose = false;
    bool loseAfterARestartBtn = false;
    bool loseAfterALoadoutBtn = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Lets a sequence take over leaving the level from the end report or the pause menu.
class ZBActionOverrideInGameplay : public ZBAction {
    ZB_TYPE(ZBActionOverrideInGameplay, ZBAction)
public:
    enum class TypeGameplay : int32_t { None = 0, AfterActionEndButton = 1001 };
    enum class AfterActionEndButtonOverrideTypes : int32_t { None = 0, TransitionToMenu = 1001, ClearOverrides = 2001 };

    TypeGameplay typeToOverride = TypeGameplay::None;
    AfterActionEndButtonOverrideTypes afterActionOverrides = AfterActionEndButtonOverrideTypes::None;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionBlockBuildPanel : public ZBAction {
    ZB_TYPE(ZBActionBlockBuildPanel, ZBAction)
public:
    bool blockPanel = true;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionToggleSurveyChatWindow : public ZBAction {
    ZB_TYPE(ZBActionToggleSurveyChatWindow, ZBAction)
public:
    bool showWindow = true;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Plays every tween registered under the id; it does not wait for them.
class ZBActionPlayTweenAnim : public ZBAction {
    ZB_TYPE(ZBActionPlayTweenAnim, ZBAction)
public:
    std::string tweenAnimId;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionMoveStarRoad : public ZBAction {
    ZB_TYPE(ZBActionMoveStarRoad, ZBAction)
public:
    int32_t starRoadItemIdx = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};
