#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;
class ZBGameManager;
class ZBImGuiHost;
class ZBUiMenuController;
class ZBUIPowerDetail;

// The developer panel over menus and levels: a top bar, the tabbed core panel and the level
// root's two debug columns. One persistent instance, made from the resource "DebugGUI" by the
// first Get (the level's start, the debug menu, the power detail). F1 or the back-quote key
// shows and hides it; the choice is kept in "DEBUG_GUI_VISIBLE". The accounts manager's
// "Saves" panel and the analytics inspector show beside it while it is shown.
// A player's build (ZB_DEBUG_TOOLS off) never makes it: Get returns null.
class ZBDebugPanel : public engine::Script {
    ZB_TYPE(ZBDebugPanel, engine::Script)
public:
    static constexpr std::string_view kResourceName = "DebugGUI";
    static constexpr std::string_view kTitle = "Zorbaleen Debug Menu";
    // The developer menus' templates, whose types a player's build leaves out.
    static constexpr std::string_view kDeveloperTemplates[] = {"DebugMenu", "OptimizationMenu", "NotificationMenu",
                                                               "UI/DebugLoadEntry"};

    enum class DebugTab : int { Player = 0, EventSystem = 1, Chests = 2, Debug = 3, Animation = 4, Cinematics = 5, COUNT = 6 };
    static constexpr std::string_view kTabNames[] = {"Player", "EventSystem", "Chests", "Debug", "Animation", "Cinematics"};

    engine::Ref<ZBImGuiHost> imGuiHost;
    // Followed every frame: none outside the menu, none outside a level.
    engine::Ref<ZBUiMenuController> menuController;
    engine::Ref<ZBGameManager> gameManager;
    engine::Ref<ZBUIPowerDetail> powerDetail;
    DebugTab activeTab = DebugTab::Player;
    engine::Vector2 scrollPosition;

    static inline bool drawGUI = false;   // the panel shown
    static inline bool drawCore = false;  // the tabbed core panel shown

    void Fields(engine::FieldVisitor& v) override;

    static ZBDebugPanel* Of(ZBAppContext& app);
    // Shows or hides the panel, the window's debug GUI with it, and keeps the choice.
    void SetDrawGUI(bool newDrawGUI);
    static void Toggle(ZBAppContext& app);
    // Opens the panel on the Animation tab (the power detail's debug view).
    static void ToggleAnimation(ZBAppContext& app);

    // One pass of the whole panel, from the host.
    void GUIDebug();
    void GUITopBar();
    void GUIPanel();

protected:
    void Awake() override { drawCore = false; }
    void Start() override;
    void Update() override;

private:
    ZBAppContext* app_ = nullptr;  // the application it was made in (In)
};
