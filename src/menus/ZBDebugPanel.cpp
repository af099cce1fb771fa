/*
 * Runs the developer panel: Update follows the current menu and level and reads the toggle keys,
 * while GUIDebug draws the top bar, the tabbed core panel and the level's columns. SetDrawGUI is
 * the one place that changes visibility, and keeps the host, the debug GUI and the saved choice in
 * step. drawGUI and drawCore are static, so the static entry points can read and set them. Those
 * entry points get the panel through Of, which also gives it the application that the tabs and the
 * level lookup depend on.
 */
#include "menus/ZBDebugPanel.h"

#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/serialize/Register.h"

#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "core/ZBDraw.h"
#include "core/ZBPrefs.h"
#include "core/ZBUtils.h"
#include "level/ZBGameManager.h"
#include "menus/ZBImGuiHost.h"
#include "menus/ZBUICollectionMenu.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIPowerDetail.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/QxAnalyticsDebugger.h"
#include "services/analytics/ZBAnalytics.h"
#if ZB_DEBUG_TOOLS
#include "menus/debug/ZBEventSystemEditor.h"
#include "menus/debug/ZBUIDebugMenu.h"
#endif

ZB_REGISTER_COMPONENT(ZBDebugPanel);

using engine::DebugGui;

namespace {

const ZBDebug& Channel() {
    static const ZBDebug channel = ZBDebug::New("ZBDebugPanel");
    return channel;
}

// The global log-level selector and the analytics library's inspector.
void DrawLogTab() {
    DebugGui::Label("Log channels: " + std::string(ZBDebug::LevelLabel(ZBDebug::logLevel)) + " and above");
    DebugGui::BeginHorizontal();
    for (int level = 0; level <= static_cast<int>(ZBDebug::Level::Critical); ++level) {
        const bool current = level == ZBDebug::logLevel;
        // A toggle is drawn for each level number from 0 up to Critical. Clicking the current
        // level would switch it off, so that click is ignored and one level stays chosen.
        if (DebugGui::Toggle(current, ZBDebug::LevelLabel(level)) && !current) ZBDebug::SetLogLevel(level);
    }
    DebugGui::EndHorizontal();
    // The analytics library's own panel, in a window of its own while shown.
    if (DebugGui::Button("Analytics inspector")) {
        // The inspector is given the current library objects at each press; with no SDK it still
        // opens or closes, with whatever it was given before.
        if (PlenwickSdk* sdk = ZBAnalytics::Sdk())
            QxAnalytics::QxAnalyticsDebugger::SetApi(&sdk->Api(), &sdk->statisticMap());
        QxAnalytics::QxAnalyticsDebugger::ToggleActive();
    }
}

void DrawPlayerTab(const ZBAppContext* app) {
    // Asked of the kept manager, not ZBPlayerProfile::Get, which logs every frame until login.
    const ZBGameAccountsManager* accounts = app ? app->gameAccounts.Get() : nullptr;
    // The profile is used without a null check below, so HasProfile has to be asked first.
    if (!accounts || !accounts->HasProfile()) {
        DebugGui::Label("no profile");
        return;
    }
    accounts->LoadedProfile()->GUIDebug();
}

void DrawChestsTab() {
    const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    if (!opener) {
        DebugGui::Label("no chest opener yet");
        return;
    }
    DebugGui::Label(std::string("showing a chest: ") + (opener->isShowingChest ? "yes" : "no"));
    DebugGui::Label(std::string("leaving: ") + (opener->isOnExitSecuence ? "yes" : "no"));
}

// What the power detail shows, for checking its level-up sequence by eye.
void DrawAnimationTab(const ZBUIPowerDetail& detail) {
    // Either text reference may be unset; a dash is then shown in its place.
    const engine::ui::Text* name = detail.powerNameTxt.Get();
    DebugGui::Label("power: " + (name ? name->text : std::string("-")));
    const engine::ui::Text* level = detail.upgradeLvlNumberTxt.Get();
    DebugGui::Label("level: " + (level ? level->text : std::string("-")));
    DebugGui::Label("shown: " + std::string(detail.gameObject()->activeInHierarchy() ? "yes" : "no"));
}

}  // namespace

void ZBDebugPanel::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, imGuiHost); }

ZBDebugPanel* ZBDebugPanel::Of([[maybe_unused]] ZBAppContext& app) {
#if ZB_DEBUG_TOOLS
    ZBDebugPanel* panel = ZBUtils::GetInstance(app.debugPanel, kResourceName);
    // Set on every call, not just the first, so the panel follows the application that last asked
    // for it. Until then app_ is null, and its readers allow for that.
    if (panel) panel->app_ = &app;
    return panel;
#else
    return nullptr;
#endif
}

void ZBDebugPanel::Start() {
    drawGUI = ZBPrefs::GetBool(ZBPrefs::DEBUG_GUI_VISIBLE, false);
    // Passing the saved choice through SetDrawGUI brings the host and the debug GUI in line with
    // it. Nothing is written back, since the value has not changed.
    SetDrawGUI(drawGUI);
}

void ZBDebugPanel::SetDrawGUI(bool newDrawGUI) {
    drawGUI = newDrawGUI;
    // No GUI pass runs for a hidden panel.
    if (ZBImGuiHost* host = imGuiHost.Get()) host->SetEnabled(drawGUI);
    DebugGui::SetOpen(drawGUI);
    // Every level start sets the panel up again: only a change is written.
    if (ZBPrefs::GetBool(ZBPrefs::DEBUG_GUI_VISIBLE, false) != drawGUI) ZBPrefs::SetBool(ZBPrefs::DEBUG_GUI_VISIBLE, drawGUI);
}

void ZBDebugPanel::Toggle(ZBAppContext& app) {
    // SetDrawGUI saves the choice at once, so a Start that runs after this reads the same value
    // back.
    if (ZBDebugPanel* panel = Of(app)) panel->SetDrawGUI(!drawGUI);
}

void ZBDebugPanel::ToggleAnimation(ZBAppContext& app) {
    ZBDebugPanel* panel = Of(app);
    if (!panel) return;
    panel->SetDrawGUI(true);
    // Awake clears drawCore, so it is set only after Of has returned the panel.
    drawCore = true;
    panel->activeTab = DebugTab::Animation;
}

void ZBDebugPanel::Update() {
    menuController = ZBUiMenuController::Instance.Get();
    // The level its application plays, if any.
    gameManager = app_ ? app_->levelRoot.Get() : nullptr;
    // Looked up only while there is no power detail yet. The cast gives null if the Collection
    // entry is missing or of another type, and the search is tried again next frame.
    if (!powerDetail && menuController)
        if (auto* collection = dynamic_cast<ZBUICollectionMenu*>(
                    menuController->GetSubMenuDelegate(MainMenuSubMenuTypes::Collection)))
            powerDetail = collection->powerDetail;
    // Both keys in one frame toggle once.
    if (engine::Input::GetKeyDown(engine::KeyCode::F1) || engine::Input::GetKeyDown(engine::KeyCode::BackQuote) ||
        DebugGui::ToggleKeyPressed())
        SetDrawGUI(!drawGUI);
    if (drawGUI) ZBDraw::BatchDraw();
}

void ZBDebugPanel::GUIDebug() {
    ZBGameManager* gm = gameManager.Get();
    DebugGui::BeginVertical();
    // The top bar comes before the test of drawCore, so a click on its Core toggle shows or hides
    // the core panel in the same pass.
    GUITopBar();
    DebugGui::BeginHorizontal();
    if (drawCore) GUIPanel();
    if (gm) gm->GUIDebugLeft();
    DebugGui::FlexibleSpace();
    if (gm) gm->GUIDebugRight();
    DebugGui::EndHorizontal();
    DebugGui::EndVertical();
}

void ZBDebugPanel::GUITopBar() {
    DebugGui::BeginVertical("box");
    DebugGui::BeginHorizontal();
    DebugGui::Label(kTitle);
    DebugGui::Label("Press F1 to hide");
    DebugGui::EndHorizontal();
    DebugGui::BeginHorizontal();
    drawCore = DebugGui::Toggle(drawCore, "Core");
#if ZB_DEBUG_TOOLS
    // The button stands first in the condition so that it is drawn even without an application; a
    // press then does nothing.
    if (DebugGui::Button("Debug menu") && app_) ZBUIDebugMenu::ActivateMenu(*app_);
#endif
    DebugGui::FlexibleSpace();
    // Hiding the panel does not cut this pass short: the rest is still drawn, so every group that
    // was begun is also ended.
    if (DebugGui::Button("X")) SetDrawGUI(false);
    DebugGui::EndHorizontal();
    // The level's own bar on a row of its own: a phone-wide window holds no more.
    if (ZBGameManager* gm = gameManager.Get()) gm->GUITopBar();
    DebugGui::EndVertical();
}

void ZBDebugPanel::GUIPanel() {
    DebugGui::BeginVertical("box");
    DebugGui::BeginHorizontal();
    // The tab number indexes kTabNames, so the names must keep the order and count of DebugTab. A
    // new tab needs an entry in both and a case in the switch below.
    for (int tab = 0; tab < static_cast<int>(DebugTab::COUNT); ++tab) {
        if (tab == static_cast<int>(activeTab)) DebugGui::SetColor(engine::Color::green);
        if (DebugGui::Button(kTabNames[tab])) activeTab = static_cast<DebugTab>(tab);
        // Back to white after each button, or the green would run on into the other tabs and the
        // content.
        DebugGui::SetColor(engine::Color::white);
    }
    DebugGui::EndHorizontal();
    // One scroll position serves all tabs, so it carries over when the tab changes. A tab clicked
    // above already draws its content in this pass.
    scrollPosition = DebugGui::BeginScrollView(scrollPosition, 420.0f);
    switch (activeTab) {
        case DebugTab::Player: DrawPlayerTab(app_); break;
        case DebugTab::EventSystem:
#if ZB_DEBUG_TOOLS
            ZBEventSystemEditor::EditorGUI();
#endif
            break;
        case DebugTab::Chests: DrawChestsTab(); break;
        case DebugTab::Debug: DrawLogTab(); break;
        case DebugTab::Animation:
            if (const ZBUIPowerDetail* detail = powerDetail.Get()) DrawAnimationTab(*detail);
            break;
        case DebugTab::Cinematics:
            DebugGui::Label("Hey! you found a secret panel!");
            DebugGui::Label("Since the cinematics now play in another scene");
            DebugGui::Label("This debug menu doesn't work anymore");
            DebugGui::Label("Write the engineering team and we'll find a solution");
            break;
        // Reached when activeTab holds none of the named tabs; the scroll view stays empty and the
        // error is logged on every pass.
        default: Channel().Error("unknown tab"); break;
    }
    DebugGui::EndScrollView();
    DebugGui::EndVertical();
}
