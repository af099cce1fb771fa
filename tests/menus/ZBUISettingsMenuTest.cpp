// The settings screen as the player meets it, headless through the real main menu: taps open it
// from the menu's settings button, mute music and effects (kept across a restart), cycle the
// graphics quality and switch the language of the menu's texts.
#include "menus/ZBUISettingsMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIDebugChangeLanguaje.h"
#include "menus/ZBUiMenuController.h"
#include "presentation/audio/ZBAudioManager.h"
#include "profile/ZBGameAccountsManager.h"
#include "support/LevelFixture.h"
#include "support/MenuTaps.h"
#include "support/ScopedEnv.h"
#include "world_map/ZB3DWorldMenuController.h"

namespace zbtest {
namespace {

using engine::QualitySettings;
using engine::ui::UiQuery;
namespace fs = std::filesystem;

// Each test plays through a started game, with a save folder of its own and the preferences folder
// of the base fixture. The map's run memory, the selected language and the quality levels are
// static, so they are reset on both sides of a test.
class SettingsMenu : public LevelFixture {
protected:
    // Serves as the application's frame time and as the length of the frames run after a tap, so
    // both must agree.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        LevelFixture::SetUp();
        // Clears what an aborted run may have left, since its account and progress would otherwise
        // be loaded.
        fs::remove_all(saveDir_);
        ZB3DWorldMenuController::ResetRunMemory();
        engine::loc::Localization::Reset();
        QualitySettings::Reset();
    }
    void TearDown() override {
        LevelFixture::TearDown();
        ZB3DWorldMenuController::ResetRunMemory();
        engine::loc::Localization::Reset();
        QualitySettings::Reset();
        fs::remove_all(saveDir_);
    }

    void StartGame() {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.frameTime = kStep;
        ZBHeadlessRun::Report report;
        std::string error;
        // A failed ASSERT leaves just this helper, not the test that called it. Tests therefore
        // still check the pointer they get from OpenSettings.
        ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(settings, report, error)) << error;
    }
    // A game start after the last one ended: preferences read again from the disk.
    void RestartGame() {
        // The old application has to end before the reload and the new start. Pointers to its menu
        // objects must be fetched again afterwards. The save folder stays, while quality levels
        // are not reset here, so a test that needs that does it itself.
        engine::Application::End();
        ZB3DWorldMenuController::ResetRunMemory();
        engine::Prefs::Reload();
        StartGame();
    }

    static void TapAndSettle(const engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        // Checked before the tap, because a tap at the centre of a hidden element could land on
        // whatever is shown there.
        ASSERT_TRUE(element->activeInHierarchy()) << element->name;
        menu::Tap(menu::CentreOf(element));
        // Six frames of 0.02 s give 0.12 s for the press, the release and the reaction to them.
        // The input script is cleared afterwards so that the next tap starts from an empty one.
        for (int i = 0; i < 6; ++i) engine::Application::RunFrame(kStep);
        engine::Application::ClearInputScript();
    }
    static void Tap(const engine::Ref<ZBUIButton>& button) {
        ASSERT_NE(button.Get(), nullptr);
        TapAndSettle(button->gameObject());
    }
    static ZBUISettingsMenu* OpenSettings() {
        const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
        EXPECT_NE(menu, nullptr);
        // EXPECT does not leave the function, so a missing menu has to return here before it is
        // dereferenced. Callers must be ready for null.
        if (!menu) return nullptr;
        Tap(menu->btnSettings);
        ZBUISettingsMenu* settings = ZBUISettingsMenu::instance.Get();
        EXPECT_TRUE(settings && settings->active && settings->gameObject()->activeInHierarchy());
        return settings;
    }
    static std::string Caption(const engine::Ref<ZBUIButton>& button) {
        return button ? UiQuery::TextOf(button->gameObject()) : std::string();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    // A mixer volume as the mutes leave it (NaN without a mixer).
    static float Volume(std::string_view name) {
        const ZBAudioManager* audio = ZBAppContext::Current().audioManager.Get();
        // NaN makes the checks fail when there is no mixer: it is not greater than MUTEVOLUME, and
        // EXPECT_FLOAT_EQ does not accept it as equal.
        float value = std::numeric_limits<float>::quiet_NaN();
        if (audio && audio->audioMixer) audio->audioMixer->GetFloat(name, value);
        return value;
    }

    // Has to stay above save_, whose initialiser reads it. Both are set when the fixture is
    // constructed, so the variable is in place before SetUp runs.
    fs::path saveDir_ = fs::path(testing::TempDir()) / "zb_settings_menu";
    ScopedEnv save_{"ZB_SAVE_DIR", saveDir_.string()};
};

TEST_F(SettingsMenu, MusicAndEffectsAreMutedByTapsAndStayMutedAfterARestart) {
    StartGame();
    ZBUISettingsMenu* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Caption(settings->buttonAudio), "Music: On");
    EXPECT_EQ(Caption(settings->buttonAudioSFX), "Sound effects: On");
    EXPECT_TRUE(Shown(settings->buttonAudioON));
    // The tests compare against MUTEVOLUME instead of a fixed loudness: above it means audible,
    // equal to it means muted.
    EXPECT_GT(Volume(ZBAudioManager::NameVolumeMusic), ZBAudioManager::MUTEVOLUME);

    Tap(settings->buttonAudio);
    EXPECT_EQ(Caption(settings->buttonAudio), "Music: Off");
    EXPECT_FALSE(Shown(settings->buttonAudioON));
    EXPECT_TRUE(Shown(settings->buttonAudioSFXON));
    EXPECT_FLOAT_EQ(Volume(ZBAudioManager::NameVolumeMusic), ZBAudioManager::MUTEVOLUME);
    // Muting music must leave the effects alone; the second tap then mutes them separately.
    EXPECT_GT(Volume(ZBAudioManager::NameVolumeGameSFX), ZBAudioManager::MUTEVOLUME);
    Tap(settings->buttonAudioSFX);
    EXPECT_EQ(Caption(settings->buttonAudioSFX), "Sound effects: Off");
    EXPECT_FALSE(Shown(settings->buttonAudioSFXON));
    EXPECT_FLOAT_EQ(Volume(ZBAudioManager::NameVolumeGameSFX), ZBAudioManager::MUTEVOLUME);

    Tap(settings->buttonClose);
    EXPECT_FALSE(settings->active);
    EXPECT_FALSE(settings->gameObject()->activeInHierarchy());

    // The mutes reach the mixer at start-up, before anyone opens the settings.
    RestartGame();
    EXPECT_FLOAT_EQ(Volume(ZBAudioManager::NameVolumeMusic), ZBAudioManager::MUTEVOLUME);
    EXPECT_FLOAT_EQ(Volume(ZBAudioManager::NameMasterVolumeSound), ZBAudioManager::MUTEVOLUME);
    // The earlier pointer belonged to the application that has ended, so the settings are opened
    // and fetched anew.
    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Caption(settings->buttonAudio), "Music: Off");
    EXPECT_EQ(Caption(settings->buttonAudioSFX), "Sound effects: Off");
    Tap(settings->buttonAudio);
    EXPECT_EQ(Caption(settings->buttonAudio), "Music: On");
    EXPECT_GT(Volume(ZBAudioManager::NameVolumeMusic), ZBAudioManager::MUTEVOLUME);
    // The effects stay muted when music comes back, so the two choices are stored and applied
    // separately.
    EXPECT_FLOAT_EQ(Volume(ZBAudioManager::NameMasterVolumeSound), ZBAudioManager::MUTEVOLUME);
}

TEST_F(SettingsMenu, TheQualityButtonCyclesTheRenderersLevelsAndTheChoiceHolds) {
    StartGame();
    // Headless there is no drawing renderer, so nothing to choose.
    ZBUISettingsMenu* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->buttonQuality->gameObject()->activeSelf());
    // Closed and opened again so that the screen is shown anew once the levels exist.
    Tap(settings->buttonClose);

    QualitySettings::SetLevels(QualitySettings::DefaultLevels());
    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    // With no stored choice the highest level is in use.
    EXPECT_EQ(Caption(settings->buttonQuality), "Graphics: High");
    // The level goes 2, 0, 1, 2, 0, wrapping from High to Low. The fourth tap matters: it ends on
    // Low, which differs from the starting level, so the restart below can tell a stored choice
    // from the default.
    for (const char* next : {"Graphics: Low", "Graphics: Medium", "Graphics: High", "Graphics: Low"}) {
        Tap(settings->buttonQuality);
        EXPECT_EQ(Caption(settings->buttonQuality), next);
    }
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    RestartGame();
    // Dropping the levels and offering them again stands in for a renderer starting up; the stored
    // choice has to be applied at that moment.
    QualitySettings::Reset();
    QualitySettings::SetLevels(QualitySettings::DefaultLevels());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Low's own settings must be in force too, not just its index.
    EXPECT_FALSE(QualitySettings::Current().outline);
}

TEST_F(SettingsMenu, TheLanguagePickerSwitchesTheMenusTexts) {
    StartGame();
    // The same object is read before and after each switch, so its text has to change in place,
    // without the menu being rebuilt.
    const engine::GameObject* mapTab = UiQuery::Find("MainMenu/SafeArea/BottomBar/MapButton");
    ASSERT_NE(mapTab, nullptr);
    EXPECT_EQ(UiQuery::TextOf(mapTab), "Map");
    ZBUISettingsMenu* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Caption(settings->buttonLanguaje), "Language: English");

    Tap(settings->buttonLanguaje);
    ZBUIDebugChangeLanguaje* picker = settings->panelChangeLanguaje.Get();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->active);
    // One entry per locale, in a fixed order the test relies on: 0 is English and 1 is Spanish.
    ASSERT_EQ(picker->entries.size(), engine::loc::Localization::Locales().size());
    ASSERT_EQ(picker->entries.size(), 2u);
    EXPECT_EQ(UiQuery::TextOf(picker->entries[0]->gameObject()), "English");
    EXPECT_EQ(UiQuery::TextOf(picker->entries[1]->gameObject()), "Español americano");

    // While the picker shows, the settings behind it take no tap.
    Tap(picker->entries[1]->button);
    // Choosing a language closes the picker by itself and leaves the settings open behind it.
    EXPECT_FALSE(picker->active);
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    EXPECT_TRUE(settings->active);
    EXPECT_EQ(engine::loc::Localization::SelectedLocale().code, "es");
    // Both halves of the caption change: the label is translated and the value is the new
    // language's own name.
    EXPECT_EQ(Caption(settings->buttonLanguaje), "Idioma: Español americano");
    EXPECT_EQ(Caption(settings->buttonAudio), "Música: sí");
    EXPECT_EQ(UiQuery::TextOf(mapTab), "Mapa");

    // A second visit reuses the entries it made.
    Tap(settings->buttonLanguaje);
    ASSERT_TRUE(picker->active);
    // Still 2 and not 4, so opening the picker again does not append to the list.
    EXPECT_EQ(picker->entries.size(), 2u);
    Tap(picker->entries[0]->button);
    EXPECT_EQ(UiQuery::TextOf(mapTab), "Map");
    EXPECT_EQ(Caption(settings->buttonAudio), "Music: On");
}

TEST_F(SettingsMenu, TheSupportRowsShowTheirAddressesBesideThePlayerIdAndBuild) {
    StartGame();
    ZBUISettingsMenu* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    const std::string player = ZBAppContext::Current().gameAccounts->playerId();
    // An empty id would let the text comparison below pass with nothing after the label.
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(UiQuery::TextOf(settings->txtPlayerId->gameObject()), "Player ID: " + player);
    EXPECT_EQ(UiQuery::TextOf(settings->txtBuildNumber->gameObject()), "v0.1.0.1 (UNKNOWN) UNKNOWN");
    // Empty until one of the support rows is tapped.
    EXPECT_EQ(UiQuery::TextOf(settings->txtHelpLink->gameObject()), "");

    Tap(settings->buttonHelpshiftFAQ);
    EXPECT_EQ(UiQuery::TextOf(settings->txtHelpLink->gameObject()),
              "Open in your browser: " + std::string(ZBUISettingsMenu::kSupportFaqUrl));
    Tap(settings->buttonHelpshiftConversation);
    // The second tap replaces the address of the first. shownHelpLink gives the bare address,
    // without the sentence the label puts before it.
    EXPECT_EQ(settings->shownHelpLink(), ZBUISettingsMenu::kSupportContactUrl);
    EXPECT_TRUE(settings->helpshiftInit);
    EXPECT_EQ(settings->supportUserId(), player);
}

// A preferences file cut short is reported, kept aside and replaced: the game still starts,
// from the defaults.
TEST_F(SettingsMenu, ATruncatedPreferencesFileIsReportedAndTheGameStartsFromTheDefaults) {
    // The text stops inside the second key. The music mute before it is complete, but the file as
    // a whole does not parse, so that value must be dropped too.
    const std::string broken = "{\"AUDIO_MUSIC_MUTE\": 1, \"SELECTED_LO";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Reload reads it.
    std::ofstream(prefsDir_ / "prefs.json") << broken;
    engine::LogCapture log;
    engine::Prefs::Reload();
    StartGame();
    // Exactly one report: starting the game afterwards must not raise the same error again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "prefs.json is not valid JSON"), 1);
    EXPECT_GT(Volume(ZBAudioManager::NameVolumeMusic), ZBAudioManager::MUTEVOLUME);
    ZBUISettingsMenu* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    Tap(settings->buttonAudio);
    // Read after the tap has changed a preference, so the copy must match the broken text even
    // once new preferences exist.
    std::ifstream aside(prefsDir_ / "prefs.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), broken);
    RestartGame();
    // The mute set after the recovery survives a restart, so the replacement file can be written
    // and read again.
    EXPECT_FLOAT_EQ(Volume(ZBAudioManager::NameVolumeMusic), ZBAudioManager::MUTEVOLUME);
}

// Needs no running application, as NativeName works from the locale's label alone. The region
// counts: es-ES gives "Español" while plain es gives "Español americano". A label with an unknown
// code, such as tlh, comes back unchanged.
TEST(ZBUIDebugLenguajeEntry, ListsEachLocaleUnderItsOwnName) {
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {
        {"Spanish (Spain) (es-ES)", "Español"},
        {"Spanish (es)", "Español americano"},
        {"Japanese (ja)", "日本語"},
        {"Portuguese (Brazil) (pt-BR)", "Português do Brasil"},
        {"Klingon (tlh)", "Klingon (tlh)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZBUIDebugLenguajeEntry::NativeName(c.locale), c.shown) << c.locale;
}

}  // namespace
}  // namespace zbtest
