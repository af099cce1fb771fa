#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/loc/LocalizedString.h"
#include "menus/ZBMapBuildingPanels.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBMapFloatingPanel.h"

class ZBMaxGoldPanel;

// The panel that floats beside the statue the map selected. By the statue's state it shows one
// section: what opens it (locked), its unlock countdown with a gem skip, its running build with
// a gem skip, or its store (held and storage with their bars, the next level's price, Collect).
// Every payment goes through the building rules, which check their own preconditions, so a
// second tap on a button that was already acted on pays nothing.
class ZBStatueInfoContainerMenu : public ZBMapFloatingPanel {
    ZB_TYPE(ZBStatueInfoContainerMenu, ZBMapFloatingPanel)
public:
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
    // coins, gem price, accept); the not-enough-gems one is the shared panel's.
    engine::Ref<ZBMaxGoldPanel> maxGoldPanel;
    std::function<void(int32_t, int32_t, std::function<void()>)> openNotEnoughGold;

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
    // Missing coins for the next level, and their floor price in gems at the store's rate.
    void GetGoldCostInGems();
    // The gem offer's accept: the missing coins for gems, then the build.
    void AcceptUpgradeWithGems();
    ZB3DMapStatue* CurrStatue() const;
    // The statue's state as the panel read it last.
    const ZBMapPanelView& View() const { return view_; }

protected:
    bool OnShow() override;
    void Refresh() override;
    void Act() override;
    void Buttons(std::function<void(ZBUIButton&)> each) override;

private:
    void Collect(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    void Upgrade(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    // Spends the gems of a skip, or opens the not-enough-gems panel.
    void Skip(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now, bool unlock);
    std::string Title(const ScriptableStatueData& statue, int32_t level) const;

    ZBMapPanelView view_;
    bool normalPlaced_ = false;    // the section's top offset was set since the show
    bool buildingPlaced_ = false;
};
