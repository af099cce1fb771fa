/*
 * Runs the developer hub by polling: ActivateMenu binds the application and shows the panel, then
 * Update looks first for an open question, next for an open sub-panel and then at the hub's own
 * buttons. The account reset and the profile cheats go through AskThen, which parks them in
 * pending_ until Update gets an answer. Labels and colours change only in Refresh, so code that
 * flips a switch shown on a button has to call it afterwards.
 */
#include "menus/debug/ZBUIDebugMenu.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"

#include "core/ZBAppContext.h"
#include "core/ZBUtils.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventsSystem.h"
#include "menus/ZBDebugPanel.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/debug/ZBUIDebugStates.h"
#include "menus/debug/ZBUINotificationMenu.h"
#include "menus/debug/ZBUIOptimizationPanel.h"
#include "player/ZBPlayerManager.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "menus/ZBUiMenuController.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DController.h"

ZB_REGISTER_COMPONENT(ZBUIDebugMenu);

namespace {

// An unassigned button counts as not clicked, so a layout may leave buttons out.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Null when there is no application, no accounts manager or no loaded profile. The cheats call it
// when they run, not when they are asked, so they act on the profile loaded at the moment of the
// Yes.
ZBPlayerProfile* Profile(const ZBAppContext* app) {
    const ZBGameAccountsManager* accounts = app ? app->gameAccounts.Get() : nullptr;
    return accounts ? accounts->LoadedProfile() : nullptr;
}

}  // namespace

// Lists the references and labels only; app_ and pending_ are run-time state and stay out.
void ZBUIDebugMenu::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, objPanelMain);
    ZB_FIELD(v, objPanelDebug);
    ZB_FIELD(v, objBgDebug);
    ZB_FIELD(v, panelSaveState);
    ZB_FIELD(v, panelLoadState);
    ZB_FIELD(v, panelGotoLevel);
    ZB_FIELD(v, confirm);
    ZB_FIELD(v, buttonClose);
    ZB_FIELD(v, buttonFps);
    ZB_FIELD(v, buttonResetAccount);
    ZB_FIELD(v, buttonSaveState);
    ZB_FIELD(v, buttonLoadState);
    ZB_FIELD(v, buttonGoToLevel);
    ZB_FIELD(v, buttonUnlockLevels);
    ZB_FIELD(v, buttonShowDebugUI);
    ZB_FIELD(v, buttonGiveCurrencies);
    ZB_FIELD(v, buttonGiveShards);
    ZB_FIELD(v, buttonEventSystem);
    ZB_FIELD(v, buttonOptimization);
    ZB_FIELD(v, buttonSendPawnsAnywhere);
    ZB_FIELD(v, buttonNotificationMenu);
    ZB_FIELD(v, buttonToggleReflection);
    ZB_FIELD(v, txtFPSOn);
    ZB_FIELD(v, txtFPSOff);
    ZB_FIELD(v, txtEventSystemOn);
    ZB_FIELD(v, txtEventSystemOff);
}

// The application is set before Activate and replaced on each opening, so a hub kept from earlier
// acts for its latest opener.
ZBUIDebugMenu* ZBUIDebugMenu::ActivateMenu(ZBAppContext& app) {
    ZBUIDebugMenu* menu = ZBUtils::GetInstance(instance, DEBUG_MENU_PATH);
    if (!menu) return nullptr;
    menu->app_ = &app;
    menu->Activate();
    return menu;
}

void ZBUIDebugMenu::Activate() {
    // Activate runs on every opening, hence the check that skips buttons already initialised. A
    // new button has to join this list as well as Fields.
    for (ZBUIButton* b : {buttonClose.Get(), buttonFps.Get(), buttonResetAccount.Get(), buttonSaveState.Get(),
                          buttonLoadState.Get(), buttonGoToLevel.Get(), buttonUnlockLevels.Get(),
                          buttonShowDebugUI.Get(), buttonGiveCurrencies.Get(), buttonGiveShards.Get(),
                          buttonEventSystem.Get(), buttonOptimization.Get(), buttonSendPawnsAnywhere.Get(),
                          buttonNotificationMenu.Get(), buttonToggleReflection.Get()})
        if (b && !b->initialized()) b->Init();
    // The switches may have changed while the hub was closed, so their looks are read again before
    // it shows.
    Refresh();
    gameObject()->SetActive(true);
    // A sub-panel hides these two objects and Deactivate does not bring them back, so each opening
    // does.
    Show(objPanelMain, true);
    Show(objBgDebug, true);
}

void ZBUIDebugMenu::Deactivate() { gameObject()->SetActive(false); }

// A missing key reads as off.
bool ZBUIDebugMenu::SendPawnsAnywhere() {
    const std::string_view key = ZBPlayerManager::canSendPawnsAnywhereDebugOverrideId;
    return engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key, 0) != 0;
}

void ZBUIDebugMenu::Refresh() {
    if (ZBUIButton* b = buttonFps.Get()) b->SetBtnText(ZBUIFrameRateController::enabledFps ? txtFPSOn : txtFPSOff);
    // With no event system the button reads as off, in red.
    if (ZBUIButton* b = buttonEventSystem.Get()) {
        const ZBEventsSystem* events = ZBEventsSystem::Existing();
        const bool on = events && events->eventSystemActive;
        b->SetBtnText(on ? txtEventSystemOn : txtEventSystemOff);
        if (engine::ui::Image* image = b->image.Get()) image->color = on ? engine::Color::white : engine::Color::red;
    }
    if (ZBUIButton* b = buttonSendPawnsAnywhere.Get()) {
        const bool on = SendPawnsAnywhere();
        if (engine::ui::Image* image = b->image.Get()) image->color = on ? engine::Color::green : engine::Color::white;
        if (engine::ui::Text* label = b->label.Get()) label->color = on ? engine::Color::red : engine::Color::grey;
    }
}

// Without a confirmation box the action is dropped, never run unasked. There is one pending slot,
// filled before the question appears because Update answers only while it is set.
void ZBUIDebugMenu::AskThen(const std::string& question, std::function<void()> action) {
    if (ZBUIDebugConfirm* box = confirm.Get()) {
        pending_ = std::move(action);
        Show(objPanelMain, false);
        box->Ask(question);
    }
}

void ZBUIDebugMenu::Update() {
    // The box is shared with the sub-panels: only the hub's own question is answered here.
    if (ZBUIDebugConfirm* box = confirm.Get(); pending_ && box && box->asking) {
        const ZBUIDebugConfirm::Answer answer = box->Tick();
        if (answer == ZBUIDebugConfirm::Answer::None) return;
        // The action is moved out and the slot emptied before it runs, so an action could ask a
        // question of its own without losing it. A No discards the action here.
        std::function<void()> action = std::move(pending_);
        pending_ = nullptr;
        Show(objPanelMain, true);
        if (answer == ZBUIDebugConfirm::Answer::Yes && action) action();
        return;
    }
    // An open snapshot panel takes the whole frame. Its Tick may close it, and the main panel then
    // returns, but the hub's buttons wait for the next Update.
    if (ZBUIDebugSaveState* save = panelSaveState.Get(); save && save->active) {
        save->Tick();
        if (!save->active) Show(objPanelMain, true);
        return;
    }
    if (ZBUIDebugLoadState* load = panelLoadState.Get(); load && load->active) {
        load->Tick();
        if (!load->active) Show(objPanelMain, true);
        return;
    }
    if (ZBUIDebugGoToLevel* levels = panelGotoLevel.Get(); levels && levels->active) {
        levels->Tick();
        if (!levels->active) {
            // A panel that closes with a transition under way takes the hub down with it; one
            // closed without it leads back to the main panel.
            if (levels->transitioning) {
                Deactivate();
                return;
            }
            Show(objPanelMain, true);
        }
    }
    if (Clicked(buttonClose)) {
        Deactivate();
        return;
    }
    if (Clicked(buttonFps)) {
        if (app_) ZBUIFrameRateController::Toggle(*app_);
        Refresh();
    }
    if (Clicked(buttonResetAccount))
        AskThen("Reset the account? The player's saved game is replaced by a new one.", [this] {
            // These two are static and would otherwise carry the old account's state over. The
            // dialog is ended before the profile is replaced, and the event system is initialised
            // again only after that.
            ZB3DWorldMenuController::SHOWED_LEVELS_ID.clear();
            ZB3DWorldMenuController::LEVELES_WAS_LOADED = false;
            if (ZBDialogPlayer* dialog = app_ ? app_->dialogPlayer.Get() : nullptr) dialog->EndedSecuence();
            if (ZBGameAccountsManager* accounts = app_ ? app_->gameAccounts.Get() : nullptr) accounts->LoadDefaultProfile();
            if (ZBEventsSystem* events = ZBEventsSystem::Existing()) events->Init();
            Deactivate();
        });
    if (Clicked(buttonSaveState)) {
        // Both the panel and the application are checked before anything is hidden, so a click
        // that cannot open the panel leaves the hub on screen.
        if (ZBUIDebugSaveState* save = panelSaveState.Get(); save && app_) {
            Show(objPanelMain, false);
            save->StartSave(*app_);
        }
    }
    if (Clicked(buttonLoadState)) {
        if (ZBUIDebugLoadState* load = panelLoadState.Get(); load && app_) {
            Show(objPanelMain, false);
            load->StartLoad(*app_);
        }
    }
    if (Clicked(buttonGoToLevel)) {
        if (ZBUIDebugGoToLevel* levels = panelGotoLevel.Get(); levels && app_) {
            // Unlike the snapshot panels, the level list hides the hub's background too.
            Show(objBgDebug, false);
            Show(objPanelMain, false);
            levels->Activate(*app_);
        }
    }
    if (Clicked(buttonUnlockLevels))
        AskThen("Unlock every level in the player's saved game?", [this] {
            if (ZBPlayerProfile* profile = Profile(app_)) profile->UnlockAllLevels();
        });
    if (Clicked(buttonShowDebugUI) && app_) ZBDebugPanel::Toggle(*app_);
    if (Clicked(buttonGiveCurrencies))
        AskThen("Fill every currency in the player's saved game?", [this] {
            if (ZBPlayerProfile* profile = Profile(app_)) profile->FillAllCurrencies();
        });
    if (Clicked(buttonGiveShards))
        AskThen("Give shards for every upgrade in the player's saved game?", [this] {
            if (ZBPlayerProfile* profile = Profile(app_)) profile->GiveShardsForEveryUpgrade();
        });
    if (Clicked(buttonEventSystem)) {
        if (ZBEventsSystem* events = ZBEventsSystem::Existing()) events->SetActive(!events->eventSystemActive);
        Refresh();
    }
    if (Clicked(buttonOptimization)) {
        // The hub closes even when there is no panel to open.
        if (ZBUIOptimizationPanel* panel = ZBUIOptimizationPanel::Get()) panel->Activate();
        Deactivate();
    }
    if (Clicked(buttonSendPawnsAnywhere)) {
        const std::string_view key = ZBPlayerManager::canSendPawnsAnywhereDebugOverrideId;
        const bool on = engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key, 0) == 1;
        // The switch lives in Prefs, and Refresh reads it back from there. With no key stored, on
        // is false, 1 is written, and the button turns green with a red label; the next click
        // writes 0.
        engine::Prefs::SetInt(key, on ? 0 : 1);
        Refresh();
    }
    if (Clicked(buttonToggleReflection)) {
        // The map is reached through the main menu and its world controller; if a link is missing,
        // the click does nothing.
        const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
        const ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr;
        if (ZBMap3DController* map = world ? world->map3DController.Get() : nullptr) map->ToggleReflection();
    }
    if (Clicked(buttonNotificationMenu)) {
        // The application is passed on as a pointer without a check, so the notification menu can
        // be opened with null.
        if (ZBUINotificationMenu* menu = ZBUINotificationMenu::Get()) menu->Activate(app_);
        Deactivate();
    }
}
