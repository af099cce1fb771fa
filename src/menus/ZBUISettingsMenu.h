#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"

class ZBAppContext;

class ZBUIAnimController;
class ZBUIButton;
class ZBUIDebugChangeLanguaje;

// The settings pop-up of the main menu, made once from the resource "SettingsMenu" and kept for
// the run: the quality cycle, the music and effects mutes, the language picker, the support
// desk's addresses, the build text and the player's backend id. It keeps no state of its own:
// each choice lives with its owner (the quality settings, the audio preferences, the
// localization's selected locale).
class ZBUISettingsMenu : public engine::Script {
    ZB_TYPE(ZBUISettingsMenu, engine::Script)
public:
    static constexpr std::string_view DEBUG_MENU_PATH = "SettingsMenu";
    // The support desk's pages. Shown for the player to open: the game starts no browser.
    static constexpr std::string_view kSupportFaqUrl = "https://support.zb-game.example/faq";
    static constexpr std::string_view kSupportContactUrl = "https://support.zb-game.example/contact";

    static engine::Ref<ZBUISettingsMenu> instance;

    engine::Ref<ZBUIDebugChangeLanguaje> panelChangeLanguaje;
    engine::Ref<engine::ui::Text> txtPlayerId;
    engine::Ref<engine::ui::Text> txtBuildNumber;
    engine::Ref<ZBUIButton> buttonDebugMenu;
    engine::Ref<ZBUIButton> buttonClose;
    engine::Ref<ZBUIButton> buttonQuality;
    engine::Ref<ZBUIButton> buttonAudio;
    engine::Ref<ZBUIButton> buttonAudioSFX;
    engine::Ref<engine::GameObject> buttonAudioON;     // shown while music plays
    engine::Ref<engine::GameObject> buttonAudioSFXON;  // shown while effects play
    engine::Ref<ZBUIButton> buttonHelpshiftFAQ;
    engine::Ref<ZBUIButton> buttonHelpshiftConversation;
    engine::Ref<ZBUIButton> buttonLanguaje;
    engine::Ref<engine::ui::Text> txtHelpLink;  // the support page asked for, for the player to open
    engine::loc::LocalizedString txtPlayerIdLocalize;
    std::vector<engine::loc::LocalizedString> txtQualityLocalize;  // by quality level
    engine::loc::LocalizedString txtAudioOnLocalize;
    engine::loc::LocalizedString txtAudioOffLocalize;
    engine::loc::LocalizedString txtAudioSFXOnLocalize;
    engine::loc::LocalizedString txtAudioSFXOffLocalize;
    engine::loc::LocalizedString txtLanguajeLocalize;  // "Language: {0}"
    engine::loc::LocalizedString txtHelpLinkLocalize;  // "Open in your browser: {0}"
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    bool active = false;
    bool helpshiftInit = false;

    void Fields(engine::FieldVisitor& v) override;

    // Opened by the main menu, which hands it the application whose account it shows.
    static void ActivateMenu(ZBAppContext& app);
    void Activate();
    void Deactivate();
    // Every label from its owner's state now; also after the language picker changed the locale.
    void Refresh();
    void ShowHelpConversation();
    void ShowHelpFAQ();
    // The support user is the backend player; set up once a run.
    void InitHelpshift();

    // The per-frame drive while shown; Update calls it.
    void Tick();
    // The support page shown last, empty before any.
    const std::string& shownHelpLink() const { return shownHelpLink_; }
    const std::string& supportUserId() const { return supportUserId_; }

protected:
    void Update() override { Tick(); }

private:
    void ShowHelpLink(std::string_view url);
    std::string PlayerId() const;

    ZBAppContext* app_ = nullptr;  // the opener's; none before the first opening
    std::string shownHelpLink_;
    std::string supportUserId_;
};
