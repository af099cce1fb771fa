#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenHandle.h"
#include "menus/ZBMapBuildingPanels.h"
#include "world_map/ZBMap3DItem.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBUIButton;
class ZB3DWorldMenuController;
class ZBMaxGoldPanel;

// The panel that floats beside the statue the map selected. By the statue's state it shows one
// section: what opens it (locked), its unlock countdown with a gem skip, its running build with
// a gem skip, or its store (held and storage with their bars, the next level's price, Collect).
// Every payment goes through the building rules, which check their own preconditions, so a
// second tap on a button that was already acted on pays nothing.
class ZBStatueInfoContainerMenu : public engine::Script {
    ZB_TYPE(ZBStatueInfoContainerMenu, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;  // the panel's own; its anchors a point
    engine::Ref<engine::GameObject> container;             // the content, hidden until shown
    engine::Ref<engine::ui::Canvas> parentCanvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    float timeToShowPanel = 0.2f;  // seconds of the fade-in
    // The map's lens; taken from the map's camera (else the main camera) when missing.
    engine::Ref<engine::Camera> cam;
    engine::Ref<ZB3DWorldMenuController> world;
    engine::Ref<engine::ui::Text> tittleText;
    // Canvas units from the statue's point on the screen to the panel's pivot.
    engine::Vector2 screenOffset{0.0f, 0.0f};
    float edgeMargin = 12.0f;  // canvas units the panel keeps from the screen's sides
    engine::Ref<engine::ui::RectTransform> pointer;  // the tip that points at the statue

    // The store: held, storage, the production interval, the upgrade's price and both bars.
    engine::Ref<engine::GameObject> builtContainer;
    float bigTopNormalValue = 0.0f;  // top offsets: big leaves room for the upgrade button
    float smallTopNormalValue = 0.0f;
    engine::Ref<engine::ui::Text> currentGoldText;
    engine::Ref<engine::ui::Text> maxGoldText;
    engine::Ref<engine::ui::Text> goldPerLevelText;
    engine::Ref<engine::ui::Text> upgradeCostText;  // empty while the upgrade button shows its price
    engine::Ref<engine::ui::RectTransform> barProgresionRectTransform;  // storage fill
    engine::Ref<engine::ui::RectTransform> barEachCoinRectTransform;    // the running interval
    engine::Ref<ZBUIButton> claimButton;
    engine::Ref<ZBUIButton> upgradeButton;
    // The build in progress.
    engine::Ref<engine::GameObject> buildingContainer;
    float bigTopBuildinglValue = 0.0f;  // big leaves room for the skip button
    float smallTopbuildingValue = 0.0f;
    engine::Ref<engine::ui::Text> buildingDescriptionText;
    engine::Ref<engine::ui::RectTransform> buildingBarRectransform;
    engine::Ref<ZBUIButton> skipButton;
    engine::Ref<ZBUIButton> completeButton;
    // Why it is closed, or the price of its first level.
    engine::Ref<engine::GameObject> lockContainer;
    engine::Ref<engine::ui::Text> lockDescriptionText;
    // The unlock countdown.
    engine::Ref<engine::GameObject> timerContainer;
    engine::Ref<engine::ui::RectTransform> fillTimerBar;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<ZBUIButton> skipFirstTimeButton;

    engine::loc::LocalizedString lockStatueTittleLocalized{"Map", "STATUE_LOCKED_TITLE"};
    engine::loc::LocalizedString lockStatueLevelAtLocalized{"Map", "UNLOCK_AT_LEVEL"};
    engine::loc::LocalizedString buildPanelTittleLocalized{"Map", "BUILD_TITLE"};
    engine::loc::LocalizedString buildPanelDescriptionLocalized{"Map", "BUILD_DESCRIPTION"};
    engine::loc::LocalizedString buildingTittleLocalized{"Map", "STATUE_BUILDING_TITLE"};
    engine::loc::LocalizedString completeLocalized{"Map", "COMPLETE"};
    engine::loc::LocalizedString skipWithGemsLocalized{"Map", "SKIP_WITH_GEMS"};
    engine::loc::LocalizedString upgradeCostLocalized{"Map", "UPGRADE"};
    engine::loc::LocalizedString maxLevelLocalized{"Map", "STATUE_MAX_LEVEL"};
    engine::loc::LocalizedString goldPerTimeLocalized{"Map", "STATUE_YIELD"};
    // A level whose definition names no title of its own.
    engine::loc::LocalizedString levelTittleLocalized{"Map", "STATUE_LEVEL"};

    // The menu's popups: the capped collection's, the gem offer for missing coins (missing
    // coins, gem price, accept) and the not-enough-gems panel.
    engine::Ref<ZBMaxGoldPanel> maxGoldPanel;
    std::function<void(int32_t, int32_t, std::function<void()>)> openNotEnoughGold;
    std::function<void()> openNotEnoughGems;

    engine::Ref<ZB3DMapStatue> currentStatue;
    std::string analyticsBuildId;
    int32_t coinCost = 0;
    int32_t missingGold = 0;
    int32_t gemsToSpend = 0;
    bool isNew = false;      // the record's new flag was cleared while this panel is open
    bool wasLooked = false;  // the record's looked flag was set while this panel is open
    bool isSmallNormalContainer = false;
    bool isSmallBuildingContainer = false;

    void Fields(engine::FieldVisitor& v) override;

    // Opens for the statue, shown after delayToShow seconds (at once for 0). A statue on an
    // island still locked opens nothing and leaves an open panel as it is.
    void Init(ZB3DMapStatue* statue, float delayToShow);
    // Each frame while the panel's object is active: a show that waits counts down, the
    // section follows the statue's state, and the buttons act.
    void Tick(float deltaTime);
    // The statue's caption comes back; the panel hides.
    void Hide();
    // Missing coins for the next level, and their floor price in gems at the store's rate.
    void GetGoldCostInGems();
    // The gem offer's accept: the missing coins for gems, then the build.
    void AcceptUpgradeWithGems();
    // Keeps the panel at its statue's point on the screen.
    void Follow();

    bool IsShowing() const;  // the content shows
    bool IsShowingFor(const ZB3DMapStatue* statue) const;
    // The statue's state as the panel read it last.
    const ZBMapPanelView& View() const { return view_; }

protected:
    void LateUpdate() override;

private:
    void Show();
    void Refresh();
    void ActOnButtons();
    void Collect(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    void Upgrade(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    // Spends the gems of a skip, or opens the not-enough-gems panel.
    void Skip(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now, bool unlock);
    std::string Title(const ScriptableStatueData& statue, int32_t level) const;
    void SetTop(const engine::Ref<engine::GameObject>& section, float top);
    engine::Camera* Lens();

    ZBMapPanelView view_;
    bool normalPlaced_ = false;    // the section's top offset was set since the show
    bool buildingPlaced_ = false;
    float pendingDelay_ = -1.0f;  // seconds until the show; negative when none waits
    engine::tween::TweenHandle showTween_;
};
