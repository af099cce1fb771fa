/*
 * Runs the display settings menu: fills its lists from the display, applies what the player picks
 * and takes it back unless it is confirmed in time. Start loads the settings, puts them on the
 * display and the widgets, and only then listens for changes. A pick goes through ConfirmChange,
 * which applies it, opens the pop-up and starts Countdown; the apply button stores the new index,
 * while the revert button or the end of the countdown applies the previous one again. Both kinds
 * of change share screenMode and the settings asset, so a size is set in the present mode and a
 * mode at the present size.
 */
#include "menus/display/Settings.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

#include "menus/display/SaveAndLoadSettings.h"

using SObjects::Settings;
ZB_REGISTER_COMPONENT(Settings);

namespace SObjects {
namespace {

// Counts 59 and 60 as one rate, so a mode reported at 59 is still offered on a 60 Hz display.
bool UsualRate(int hz) { return hz >= 59 && hz <= 60; }

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

std::vector<engine::Resolution> OfferedResolutions(const std::vector<engine::Resolution>& walked,
                                                   const engine::Resolution& current, int minWidth, int minHeight) {
    std::vector<engine::Resolution> kept;
    for (const engine::Resolution& r : walked) {
        if (r.width <= minWidth || r.height <= minHeight) continue;
        // One unusual rate on either side is enough to demand an exact match: a 144 Hz display
        // keeps its 144 Hz modes and drops those at 60, and a 60 Hz display drops those at 144.
        if (!UsualRate(current.refreshRate) || !UsualRate(r.refreshRate)) {
            if (r.refreshRate == current.refreshRate) kept.push_back(r);
            continue;
        }
        // Only the last one kept is compared, so the order of walked matters. After 1600x900 is
        // kept, 1440x900 is skipped for its height and 1366x768 passes.
        if (!kept.empty() && (r.width == kept.back().width || r.height == kept.back().height)) continue;
        kept.push_back(r);
    }
    return kept;
}

// storeResolutions, screenMode and the two previous indices are left out, as Start sets them again
// from the display and the lists.
void Settings::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, settings);
    ZB_FIELD(v, defaultSettings);
    ZB_FIELD(v, resPopUp);
    ZB_FIELD(v, menu);
    ZB_FIELD(v, btnSave);
    ZB_FIELD(v, btnApply);
    ZB_FIELD(v, btnRevert);
    ZB_FIELD(v, buttonClose);
    ZB_FIELD(v, txtCount);
    ZB_FIELD(v, txtRes);
    ZB_FIELD(v, txtGameRes);
    ZB_FIELD(v, ddVideoResolution);
    ZB_FIELD(v, ddDisplay);
    ZB_FIELD(v, ddAntiAlias);
    ZB_FIELD(v, toggleVSync);
    ZB_FIELD(v, cam);
    ZB_FIELD(v, maximumPopUpTimer);
    ZB_FIELD(v, resWidthMax);
    ZB_FIELD(v, resHeightMax);
}

void Settings::FillResolutions() {
    const engine::Resolution current = engine::Display::currentResolution();
    if (txtRes)
        txtRes->SetText("Device Resolution: " + SizeText(current.width, current.height) + " @ " +
                        std::to_string(current.refreshRate) + "Hz");
    if (txtGameRes)
        txtGameRes->SetText("Game Resolution: " + SizeText(engine::Display::width(), engine::Display::height()));
    std::vector<engine::Resolution> walked = engine::Display::resolutions();
    std::reverse(walked.begin(), walked.end());
    // The dropdown's entries are made from this list in the same order, so a dropdown index is
    // also an index into storeResolutions; ApplyResolution relies on that.
    storeResolutions = OfferedResolutions(walked, current, resWidthMax, resHeightMax);
    if (!ddVideoResolution) return;
    ddVideoResolution->ClearOptions();
    std::vector<std::string> texts;
    for (const engine::Resolution& r : storeResolutions) texts.push_back(SizeText(r.width, r.height));
    ddVideoResolution->AddOptions(texts);
}

void Settings::Start() {
    FillResolutions();
    if (!cam) cam = engine::Camera::main();
    if (ddDisplay && ddDisplay->options.empty())
        ddDisplay->AddOptions(
            {std::string(kExclusiveFullscreen), std::string(kWindowed), std::string(kFullscreenWindow)});

    // Returning here leaves the listeners unattached, so the lists are filled but a pick has no
    // effect.
    if (!settings) {
        engine::Log::Error("Settings: no settings asset; the display settings menu does nothing", this);
        return;
    }
    // Both pointers have to be in place before InitiateSettings, which reads and fills the assets
    // through them.
    LoadSettingsFile::settings = settings.Get();
    LoadSettingsFile::defaultSettings = defaultSettings.Get();
    LoadSettingsFile::InitiateSettings();
    // The mode goes on at the settings' size, so this is the settings' whole display.
    if (!ApplyDisplayModeByName(settings->displayTypeValue)) {
        // The file asked for what this display will not show: keep what it does show.
        settings->widthValue = engine::Display::width();
        settings->heightValue = engine::Display::height();
        screenMode = engine::Display::fullScreenMode();
        settings->displayTypeValue = engine::FullScreenModeName(screenMode);
        if (ddDisplay) ddDisplay->SetValueWithoutNotify(DisplayEntry(screenMode));
    }
    // Needs the list built by FillResolutions and the size settled above. A size that is not
    // offered leaves the dropdown's value alone.
    for (size_t i = 0; i < storeResolutions.size(); ++i)
        if (storeResolutions[i].width == settings->widthValue && storeResolutions[i].height == settings->heightValue &&
            ddVideoResolution)
            ddVideoResolution->SetValueWithoutNotify(static_cast<int>(i));
    SetVSync(settings->vSyncValue);

    // ConfirmChange ignores picks while the pop-up is active, so one left active in the scene
    // would block the menu.
    if (resPopUp) resPopUp->SetActive(false);
    // Taken once the lists show the loaded settings, so a first revert returns to these entries.
    if (ddDisplay) prevScreenModeIndex = ddDisplay->value;
    if (ddVideoResolution) prevResolutionIndex = ddVideoResolution->value;

    // Attached last, so that setting up the widgets cannot open the confirmation.
    if (ddDisplay) ddDisplay->onValueChanged.AddListener([this](int i) { ConfirmChange(List::Display, i); });
    if (ddVideoResolution)
        ddVideoResolution->onValueChanged.AddListener([this](int i) { ConfirmChange(List::Resolution, i); });
    if (toggleVSync) toggleVSync->onValueChanged.AddListener([this](bool on) { SetVSync(on); });
    if (btnSave) btnSave->onClick.AddListener([this] { Save(); });
}

void Settings::Update() {
    if (buttonClose && buttonClose->CheckIfClicked()) {
        if (menu) menu->SetActive(false);
        engine::Log::Info("CLOSE");
    }
}

// The numbers follow the order in which Start adds the options: exclusive 0, windowed 1,
// full-screen window 2. Changing one means changing the other.
int Settings::DisplayEntry(engine::FullScreenMode mode) {
    switch (mode) {
        case engine::FullScreenMode::ExclusiveFullScreen:
            return 0;
        case engine::FullScreenMode::Windowed:
            return 1;
        default:
            return 2;
    }
}

bool Settings::ApplyDisplayModeByName(std::string_view name) {
    // A name that matches neither constant below ends up as a full-screen window.
    engine::FullScreenMode mode = engine::FullScreenMode::FullScreenWindow;
    if (name == kExclusiveFullscreen)
        mode = engine::FullScreenMode::ExclusiveFullScreen;
    else if (name == kWindowed)
        mode = engine::FullScreenMode::Windowed;
    const int entry = DisplayEntry(mode);
    // At the settings' size in one switch: the window's size of the moment may be no mode of
    // the display, and exclusive full screen would be refused there.
    const int width = settings ? settings->widthValue : engine::Display::width();
    const int height = settings ? settings->heightValue : engine::Display::height();
    // The list and the settings change only after the display accepts; on a refusal screenMode is
    // read back from the display, so later size changes use the mode really shown.
    if (!engine::Display::SetResolution(width, height, mode)) {
        screenMode = engine::Display::fullScreenMode();
        return false;
    }
    if (ddDisplay) ddDisplay->SetValueWithoutNotify(entry);
    screenMode = mode;
    if (settings) settings->displayTypeValue = name;
    return true;
}

bool Settings::PopUpShown() const { return resPopUp && resPopUp->activeSelf(); }

void Settings::ConfirmChange(List list, int index) {
    if (PopUpShown()) return;
    const bool applied = list == List::Resolution ? ApplyResolution(index) : ApplyDisplayMode(index);
    if (!applied) {
        // Refused: the display is back on the last good mode, so the lists show it again.
        engine::ui::Dropdown* dd = list == List::Resolution ? ddVideoResolution.Get() : ddDisplay.Get();
        if (dd) dd->SetValueWithoutNotify(list == List::Resolution ? prevResolutionIndex : prevScreenModeIndex);
        return;
    }
    if (resPopUp) resPopUp->SetActive(true);
    if (btnApply) {
        // The handlers capture the list and index of one change, so those of the previous change
        // must go, or a click would run them too.
        btnApply->onClick.RemoveAllListeners();
        btnApply->onClick.AddListener([this, list, index] {
            (list == List::Resolution ? prevResolutionIndex : prevScreenModeIndex) = index;
            ClosePopUp();
        });
    }
    if (btnRevert) {
        btnRevert->onClick.RemoveAllListeners();
        btnRevert->onClick.AddListener([this, list] {
            if (list == List::Resolution)
                ApplyResolution(prevResolutionIndex);
            else
                ApplyDisplayMode(prevScreenModeIndex);
            ClosePopUp();
        });
    }
    // A countdown still running from an earlier change would otherwise revert in the middle of
    // this one.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown(list));
}

// Both buttons end here; stopping the countdown keeps it from reverting a change the player has
// just accepted.
void Settings::ClosePopUp() {
    if (resPopUp) resPopUp->SetActive(false);
    StopRoutine(countdown_);
}

engine::Routine Settings::Countdown(List list) {
    // Zero is shown for a second as well: a timer of 15 counts 15 to 0 in 16 steps, so the revert
    // comes after about 16 seconds.
    for (int left = maximumPopUpTimer; left >= 0; --left) {
        if (txtCount) txtCount->SetText(std::to_string(left));
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    // No answer: the player may not see the screen at all.
    if (list == List::Resolution)
        ApplyResolution(prevResolutionIndex);
    else
        ApplyDisplayMode(prevScreenModeIndex);
    // Hidden directly, since ClosePopUp would also stop this routine from within itself.
    if (resPopUp) resPopUp->SetActive(false);
}

bool Settings::ApplyResolution(int index) {
    if (index < 0 || index >= static_cast<int>(storeResolutions.size())) return false;
    const engine::Resolution& r = storeResolutions[static_cast<size_t>(index)];
    if (!engine::Display::SetResolution(r.width, r.height, screenMode)) return false;
    if (settings) {
        settings->widthValue = r.width;
        settings->heightValue = r.height;
    }
    if (ddVideoResolution) ddVideoResolution->SetValueWithoutNotify(index);
    // The size is written before the player confirms it; a revert comes through here with the old
    // index and writes the old size back.
    Save();
    return true;
}

bool Settings::ApplyDisplayMode(int index) {
    if (!ddDisplay || index < 0 || index >= static_cast<int>(ddDisplay->options.size())) return false;
    if (!ApplyDisplayModeByName(ddDisplay->options[static_cast<size_t>(index)].text)) return false;
    // The result is already true before the resize has run, so the confirmation opens without
    // waiting for it.
    StartRoutine(ResizeAfterStep());
    return true;
}

engine::Routine Settings::ResizeAfterStep() {
    // A full-screen switch settles on the next frame; the size set before it may not hold.
    co_await engine::NextFrame{};
    if (!settings) co_return;
    // Size and mode are read after the wait, so the latest values count. The new mode reaches the
    // file only if this call is accepted.
    if (!engine::Display::SetResolution(settings->widthValue, settings->heightValue, screenMode)) co_return;
    Save();
}

// Vertical sync takes effect without a confirmation and is not written here; it reaches the file
// with the next Save.
void Settings::SetVSync(bool on) {
    engine::Display::SetVSyncCount(on ? 1 : 0);
    // Set without notifying, because the toggle's listener calls this method.
    if (toggleVSync) toggleVSync->SetIsOnWithoutNotify(on);
    if (settings) settings->vSyncValue = on;
}

void Settings::Save() {
    if (settings) SaveAndLoadSettings::SaveSettings(*settings);
}

}  // namespace SObjects
