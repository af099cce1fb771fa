#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Display.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include "menus/ZBUIButton.h"
#include "menus/display/SObjSettings.h"

namespace SObjects {

// The resolutions the menu offers, walked in the given order: none of 600 pixels or less on a
// side; off the usual 59-60 Hz only those at the display's own rate, else one per width and
// height (a candidate sharing either with the last one kept is skipped).
std::vector<engine::Resolution> OfferedResolutions(const std::vector<engine::Resolution>& walked,
                                                   const engine::Resolution& current, int minWidth, int minHeight);

// The display-settings menu: resolution, display mode and vertical sync, each change kept only
// when the player confirms it before the countdown ends. Placed in a scene with its widgets.
class Settings : public engine::Script {
    ZB_TYPE(Settings, engine::Script)
public:
    enum class List { Resolution, Display };

    engine::Ref<SObjSettings> settings;
    engine::Ref<SObjSettings> defaultSettings;
    engine::Ref<engine::GameObject> resPopUp;  // the confirmation
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::ui::Button> btnSave;
    engine::Ref<engine::ui::Button> btnApply;
    engine::Ref<engine::ui::Button> btnRevert;
    engine::Ref<ZBUIButton> buttonClose;
    engine::Ref<engine::ui::Text> txtCount;
    engine::Ref<engine::ui::Text> txtRes;
    engine::Ref<engine::ui::Text> txtGameRes;
    engine::Ref<engine::ui::Dropdown> ddVideoResolution;
    engine::Ref<engine::ui::Dropdown> ddDisplay;
    engine::Ref<engine::ui::Dropdown> ddAntiAlias;  // not used
    engine::Ref<engine::ui::Toggle> toggleVSync;
    std::vector<engine::Resolution> storeResolutions;
    engine::FullScreenMode screenMode = engine::FullScreenMode::Windowed;
    engine::Ref<engine::Camera> cam;
    int prevScreenModeIndex = 0;
    int prevResolutionIndex = 0;
    int maximumPopUpTimer = 15;  // seconds
    int resWidthMax = 600;       // pixels: this size or less is not offered
    int resHeightMax = 600;

    // The display list's entries, when the scene gives none.
    static constexpr std::string_view kExclusiveFullscreen = "Exclusive Fullscreen";
    static constexpr std::string_view kWindowed = "Windowed";
    static constexpr std::string_view kFullscreenWindow = "Fullscreen Window";

    void Fields(engine::FieldVisitor& v) override;

    // The display list's entry of a mode: any other than these two shows as a full-screen window.
    static int DisplayEntry(engine::FullScreenMode mode);
    // Selects the entry of the display list and applies the mode; false when refused.
    bool ApplyDisplayModeByName(std::string_view name);
    // Opens the confirmation for a list's new value; nothing while it is already open.
    void ConfirmChange(List list, int index);
    void ClosePopUp();
    // False when the display refuses it: the last good resolution stays.
    bool ApplyResolution(int index);
    bool ApplyDisplayMode(int index);
    void SetVSync(bool on);
    void Save();
    bool PopUpShown() const;

protected:
    void Start() override;
    void Update() override;

private:
    void FillResolutions();
    engine::Routine Countdown(List list);
    engine::Routine ResizeAfterStep();

    engine::RoutineHandle countdown_;
};

}  // namespace SObjects
