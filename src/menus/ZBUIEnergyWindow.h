#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level_ui/LevelUiFwd.h"
#include "menus/ZBUIButton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ZBGameManager;

// The energy refill window. In the main menu: a chip under the top bar with the held energy and
// the time to the next unit opens it; the menu ticks it every frame and the clock's refill runs
// in that tick. In a level the interface root makes it without the chip and a tap on the HUD's
// energy bar opens it; its home button leaves the level. Either way it fills energy to the
// maximum for gems or for one energy-refill boon, and says why it opened or why a refill was
// refused.
class ZBUIEnergyWindow : public engine::Script {
    ZB_TYPE(ZBUIEnergyWindow, engine::Script)
public:
    static constexpr std::string_view kTemplateName = "UI/EnergyWindow";

    // The one the menu made last; read it through the handle.
    static engine::Ref<ZBUIEnergyWindow> Instance;

    engine::Ref<ZBUIButton> openButton;
    engine::Ref<engine::ui::Text> chipText;
    engine::Ref<engine::ui::RectTransform> chipFill;
    engine::Ref<engine::GameObject> window;
    engine::Ref<ZBUIButton> homeButton;
    // A tap beside the panel: closes the window and nothing more, in a level too, where the
    // home button leaves the level.
    engine::Ref<ZBUIButton> backdropButton;
    engine::Ref<ZBUIButton> fillButton;
    engine::Ref<ZBUIButton> videoButton;
    engine::Ref<engine::ui::Text> countText;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::Text> reasonText;
    engine::Ref<engine::ui::Text> valueText;         // the gem price
    engine::Ref<engine::ui::Text> energyRefillsText;  // the boons held
    engine::Ref<engine::ui::RectTransform> windowFill;
    // After a boon refill the panel gives way to the fill effect (the menu's or the level's),
    // and the window closes fillVfxSeconds later.
    engine::Ref<engine::GameObject> popUpContainer;
    engine::Ref<engine::GameObject> mapEnergyFillVFX;
    engine::Ref<engine::GameObject> lvlEnergyFillVFX;
    float fillVfxSeconds = 3.0f;

    engine::loc::LocalizedString chipFormat{"Energy", "CHIP"};
    engine::loc::LocalizedString countFormat{"Energy", "COUNT"};
    engine::loc::LocalizedString nextFormat{"Energy", "NEXT_IN"};
    engine::loc::LocalizedString fullText{"Energy", "FULL"};
    engine::loc::LocalizedString outOfEnergyText{"Energy", "OUT_OF_ENERGY"};
    engine::loc::LocalizedString notEnoughGemsText{"Energy", "NOT_ENOUGH_GEMS"};
    engine::loc::LocalizedString noBoonText{"Energy", "NO_BOON"};
    engine::loc::LocalizedString alreadyFullText{"Energy", "ALREADY_FULL"};
    engine::loc::LocalizedString fillLabel{"Energy", "FILL_WITH_GEMS"};
    engine::loc::LocalizedString boonLabel{"Energy", "FILL_WITH_BOON"};
    engine::loc::LocalizedString leaveLevelLabel{"Energy", "LEAVE_LEVEL"};

    // The level's bar, told of a refill, and its root, which the home button ends; null in
    // the menu. The HUD that makes a level's window hands both.
    engine::Ref<ZBUIEnergyBar> energyBar;
    engine::Ref<ZBGameManager> levelRoot;
    bool isFromMainMenu = true;

    int32_t gemsToSpend = 1;
    int32_t energyMaxAmount = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Made from its template under parent; null, logged, without the template. The menu's is
    // Instance; a level's has no chip and leaves the level by its home button.
    static ZBUIEnergyWindow* Create(engine::Transform* parent, bool fromMainMenu = true);

    // The price and the maximum from the profile and the store data.
    void Init();
    // Opens the window; reason says why (empty: opened by the player).
    void Show(bool fromMainMenu, const std::string& reason = {});
    // The home button: closes the window, and in a level leaves it for the main menu as an
    // abandon.
    void Hide();
    // Closes the window and stays.
    void Close();
    bool IsShowing() const;
    // A level asked for more energy than is held: the window opens saying so.
    void ShowOutOfEnergy(int32_t cost);
    void Tick(float deltaTime);

    const std::string& reason() const { return reason_; }
    // The fill effect shows, the panel hidden.
    bool IsPlayingFillVfx() const { return vfxLeft_ >= 0.0f; }

private:
    void Refresh();
    // In a level the bar shows the new amount.
    void Refilled();
    void SetReason(std::string text);
    // The boon refill's close: after the fill effect where one is shown, else at once.
    void CloseAfterFillVfx();
    void EndFillVfx();

    std::string reason_;
    float vfxLeft_ = -1.0f;
};
