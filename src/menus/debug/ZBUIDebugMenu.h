#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;
class ZBUIButton;
class ZBUIDebugConfirm;
class ZBUIDebugGoToLevel;
class ZBUIDebugLoadState;
class ZBUIDebugSaveState;
namespace engine {
class GameObject;
}

// The developer hub, in the game's own interface: overlay and panel switches, account reset,
// profile cheats, snapshots, the level list, the event-system and send-anywhere switches and
// the optimisation and notification menus. Made once from "DebugMenu", kept across scenes.
// Whatever writes over the player's saved game asks first. Not in a player's build.
class ZBUIDebugMenu : public engine::Script {
    ZB_TYPE(ZBUIDebugMenu, engine::Script)
public:
    static constexpr std::string_view DEBUG_MENU_PATH = "DebugMenu";
    static constexpr std::string_view kResourceName = DEBUG_MENU_PATH;

    engine::Ref<engine::GameObject> objPanelMain;
    engine::Ref<engine::GameObject> objPanelDebug;
    engine::Ref<engine::GameObject> objBgDebug;
    engine::Ref<ZBUIDebugSaveState> panelSaveState;
    engine::Ref<ZBUIDebugLoadState> panelLoadState;
    engine::Ref<ZBUIDebugGoToLevel> panelGotoLevel;
    engine::Ref<ZBUIDebugConfirm> confirm;
    engine::Ref<ZBUIButton> buttonClose;
    engine::Ref<ZBUIButton> buttonFps;
    engine::Ref<ZBUIButton> buttonResetAccount;
    engine::Ref<ZBUIButton> buttonSaveState;
    engine::Ref<ZBUIButton> buttonLoadState;
    engine::Ref<ZBUIButton> buttonGoToLevel;
    engine::Ref<ZBUIButton> buttonUnlockLevels;
    engine::Ref<ZBUIButton> buttonShowDebugUI;
    engine::Ref<ZBUIButton> buttonGiveCurrencies;
    engine::Ref<ZBUIButton> buttonGiveShards;
    engine::Ref<ZBUIButton> buttonEventSystem;
    engine::Ref<ZBUIButton> buttonOptimization;
    engine::Ref<ZBUIButton> buttonSendPawnsAnywhere;
    engine::Ref<ZBUIButton> buttonNotificationMenu;
    engine::Ref<ZBUIButton> buttonToggleReflection;  // the world map's sea mirror
    // A developer's menu: plain labels, no string tables.
    std::string txtFPSOn = "FPS: on";
    std::string txtFPSOff = "FPS: off";
    std::string txtEventSystemOn = "Event system: on";
    std::string txtEventSystemOff = "Event system: off";

    static inline engine::Ref<ZBUIDebugMenu> instance;

    void Fields(engine::FieldVisitor& v) override;

    // Makes the hub on first use, then shows it for that application: its cheats, reset and
    // snapshots act on that application's player. Null in a player's build.
    static ZBUIDebugMenu* ActivateMenu(ZBAppContext& app);
    void Activate();
    void Deactivate();
    void Refresh();
    // Whether the send-anywhere override is on ("CanSendPawnsAnyWhere" set and not 0).
    static bool SendPawnsAnywhere();

protected:
    void Update() override;

private:
    // The cheats and the reset write the player's saved game: asked first.
    void AskThen(const std::string& question, std::function<void()> action);
    std::function<void()> pending_;
    ZBAppContext* app_ = nullptr;  // the opener's
};
