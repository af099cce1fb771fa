/*
 * Runs the settings screen. ActivateMenu() finds the shared menu, gives it the app context and
 * opens it; Tick() then turns clicks into changes of quality, sound, language and help link. The
 * quality and mute settings live in the engine and the audio manager, so after changing one Tick()
 * calls Refresh(), which reads them back and rewrites the captions. While the language picker is
 * active it takes over Tick().
 */
#include "menus/ZBUISettingsMenu.h"

#include "core/ZBAppContext.h"
#include "core/ZBBuildDetails.h"
#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIDebugChangeLanguaje.h"
#if ZB_DEBUG_TOOLS
#include "menus/debug/ZBUIDebugMenu.h"
#endif
#include "presentation/audio/ZBAudioManager.h"
#include "profile/ZBGameAccountsManager.h"

ZB_REGISTER_COMPONENT(ZBUISettingsMenu);

engine::Ref<ZBUISettingsMenu> ZBUISettingsMenu::instance;

namespace {

// A button that is not assigned counts as not clicked.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void SetCaption(const engine::Ref<ZBUIButton>& button, const std::string& text) {
    if (ZBUIButton* b = button.Get()) b->SetBtnText(text);
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Trims the white space around a build value, so " 1.4\n" gives "1.4". A value of nothing but
// white space becomes "UNKNOWN", like a missing one.
std::string BuildPart(std::string_view id) {
    std::string text = ZBBuildDetails::GetBuildString(id, "UNKNOWN");
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "UNKNOWN";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void ZBUISettingsMenu::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelChangeLanguaje);
    ZB_FIELD(v, txtPlayerId);
    ZB_FIELD(v, txtBuildNumber);
    ZB_FIELD(v, buttonDebugMenu);
    ZB_FIELD(v, buttonClose);
    ZB_FIELD(v, buttonQuality);
    ZB_FIELD(v, buttonAudio);
    ZB_FIELD(v, buttonAudioSFX);
    ZB_FIELD(v, buttonAudioON);
    ZB_FIELD(v, buttonAudioSFXON);
    ZB_FIELD(v, buttonHelpshiftFAQ);
    ZB_FIELD(v, buttonHelpshiftConversation);
    ZB_FIELD(v, buttonLanguaje);
    ZB_FIELD(v, txtHelpLink);
    ZB_FIELD(v, txtPlayerIdLocalize);
    ZB_FIELD(v, txtQualityLocalize);
    ZB_FIELD(v, txtAudioOnLocalize);
    ZB_FIELD(v, txtAudioOffLocalize);
    ZB_FIELD(v, txtAudioSFXOnLocalize);
    ZB_FIELD(v, txtAudioSFXOffLocalize);
    ZB_FIELD(v, txtLanguajeLocalize);
    ZB_FIELD(v, txtHelpLinkLocalize);
    ZB_FIELD(v, zbUiAnimController);
}

void ZBUISettingsMenu::ActivateMenu(ZBAppContext& app) {
    ZBUISettingsMenu* menu = ZBUtils::GetInstance(instance, DEBUG_MENU_PATH);
    if (!menu) return;
    // Set before Activate(), whose Refresh() reads the player id through it. The menu keeps the
    // address, so the context has to outlive its use here.
    menu->app_ = &app;
    menu->Activate();
}

// Empty while there is no app context or no accounts manager; the label then shows its caption
// alone.
std::string ZBUISettingsMenu::PlayerId() const {
    const ZBGameAccountsManager* accounts = app_ ? app_->gameAccounts.Get() : nullptr;
    return accounts ? accounts->playerId() : std::string();
}

void ZBUISettingsMenu::Activate() {
    gameObject()->SetActive(true);
    // Taps made while it was away are not the player's answer to this screen.
    for (const engine::Ref<ZBUIButton>* b :
         {&buttonDebugMenu, &buttonClose, &buttonQuality, &buttonAudio, &buttonAudioSFX, &buttonHelpshiftFAQ,
          &buttonHelpshiftConversation, &buttonLanguaje})
        if (ZBUIButton* button = b->Get()) button->Init();
    // A picker left open would take over Tick() and the settings buttons would not respond.
    if (ZBUIDebugChangeLanguaje* picker = panelChangeLanguaje.Get(); picker && picker->active) picker->Close();
    // Cleared before Refresh(), which then empties the help label left from the last visit.
    shownHelpLink_.clear();
    Refresh();
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    active = true;
}

void ZBUISettingsMenu::Deactivate() {
    // Cleared at once, so Tick() ignores clicks while the closing animation plays.
    active = false;
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Disappear();
}

void ZBUISettingsMenu::Refresh() {
    const int quality = engine::QualitySettings::GetQualityLevel();
    const std::vector<engine::QualityLevel>& levels = engine::QualitySettings::Levels();
    // Without a drawing renderer there is no level to choose.
    if (ZBUIButton* b = buttonQuality.Get()) b->gameObject()->SetActive(!levels.empty());
    if (quality >= 0 && quality < static_cast<int>(levels.size())) {
        // A level without a translated name falls back to the engine's: with three levels and two
        // translations, level 2 uses the engine's name.
        const bool named = quality < static_cast<int>(txtQualityLocalize.size()) &&
                           !txtQualityLocalize[static_cast<size_t>(quality)].IsEmpty();
        SetCaption(buttonQuality, named ? txtQualityLocalize[static_cast<size_t>(quality)].GetLocalizedString()
                                        : levels[static_cast<size_t>(quality)].name);
    }

    const bool musicMuted = ZBAudioManager::GetMute();
    const bool effectsMuted = ZBAudioManager::GetMuteSFX();
    SetCaption(buttonAudio, (musicMuted ? txtAudioOffLocalize : txtAudioOnLocalize).GetLocalizedString());
    SetCaption(buttonAudioSFX, (effectsMuted ? txtAudioSFXOffLocalize : txtAudioSFXOnLocalize).GetLocalizedString());
    Show(buttonAudioON, !musicMuted);
    Show(buttonAudioSFXON, !effectsMuted);

    const std::string& selected = engine::loc::Localization::SelectedLocale().name;
    SetCaption(buttonLanguaje,
               txtLanguajeLocalize.GetLocalizedString(std::string(ZBUIDebugLenguajeEntry::NativeName(selected))));

    // Version 1.4, build 210 and source number 87 give "v1.4.210 (87)" followed by the build date.
    if (engine::ui::Text* label = txtBuildNumber.Get())
        label->text = "v" + BuildPart(ZBBuildDetails::ID_VERSION) + "." + BuildPart(ZBBuildDetails::ID_BUILD_NUMBER) +
                      " (" + BuildPart(ZBBuildDetails::ID_SCM_NUMBER) + ") " + BuildPart(ZBBuildDetails::ID_BUILD_DATE);
    if (engine::ui::Text* label = txtPlayerId.Get()) {
        label->text = txtPlayerIdLocalize.GetLocalizedString() + " " + PlayerId();
    }
    // The link is kept in shownHelpLink_, so a redraw after another setting changes writes it
    // again and does not lose it.
    if (engine::ui::Text* label = txtHelpLink.Get())
        label->text = shownHelpLink_.empty() ? std::string() : txtHelpLinkLocalize.GetLocalizedString(shownHelpLink_);
    // Players never reach the developer menu from here.
    if (ZBUIButton* b = buttonDebugMenu.Get()) b->gameObject()->SetActive(false);
}

void ZBUISettingsMenu::Tick() {
    if (!active) return;
    if (ZBUIDebugChangeLanguaje* picker = panelChangeLanguaje.Get(); picker && picker->active) {
        picker->Tick();
        // Returning here keeps the buttons behind the open picker from acting.
        return;
    }
    if (Clicked(buttonClose)) {
        Deactivate();
        return;
    }
    // Kept hidden (the debug panel opens the hub); a click from code still opens it.
#if ZB_DEBUG_TOOLS
    if (Clicked(buttonDebugMenu) && app_) ZBUIDebugMenu::ActivateMenu(*app_);
#else
    // The click is read and dropped, so the button does nothing in a build without the debug
    // tools.
    Clicked(buttonDebugMenu);
#endif
    if (Clicked(buttonQuality)) {
        const int count = static_cast<int>(engine::QualitySettings::Levels().size());
        // Steps to the next level and wraps round: with three levels, 2 goes to 0. The check also
        // keeps the modulo from dividing by 0 when there are no levels.
        if (count > 0) {
            engine::QualitySettings::SetQualityLevel((engine::QualitySettings::GetQualityLevel() + 1) % count);
            engine::Prefs::Save();
        }
        Refresh();
    }
    if (Clicked(buttonAudio)) {
        ZBAudioManager::SetMute(!ZBAudioManager::GetMute());
        Refresh();
    }
    if (Clicked(buttonAudioSFX)) {
        ZBAudioManager::SetMuteSVFX(!ZBAudioManager::GetMuteSFX());
        Refresh();
    }
    if (Clicked(buttonHelpshiftConversation)) ShowHelpConversation();
    if (Clicked(buttonHelpshiftFAQ)) ShowHelpFAQ();
    if (Clicked(buttonLanguaje))
        if (ZBUIDebugChangeLanguaje* picker = panelChangeLanguaje.Get()) picker->StartLoad(this);
}

void ZBUISettingsMenu::ShowHelpConversation() {
    InitHelpshift();
    ShowHelpLink(kSupportContactUrl);
}

void ZBUISettingsMenu::ShowHelpFAQ() {
    InitHelpshift();
    ShowHelpLink(kSupportFaqUrl);
}

// Runs on the first help request. The player id read then is kept for later requests, as the flag
// blocks another read.
void ZBUISettingsMenu::InitHelpshift() {
    if (helpshiftInit) return;
    supportUserId_ = PlayerId();
    ZBDebug::New("ZBUISettingsMenu").Log("Support desk user: " + supportUserId_);
    helpshiftInit = true;
}

// Shows the address as text in the label and opens nothing. It is stored even without a label, for
// Refresh() to use.
void ZBUISettingsMenu::ShowHelpLink(std::string_view url) {
    shownHelpLink_ = std::string(url);
    if (engine::ui::Text* label = txtHelpLink.Get())
        label->text = txtHelpLinkLocalize.GetLocalizedString(shownHelpLink_);
}
