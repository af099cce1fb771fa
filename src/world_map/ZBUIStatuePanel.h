#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "world_map/ZBMap3DItem.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class ZBUIAnimController;
class ZBUIButton;
class ZBUiPanel;

// A statue's popup: its level, what it holds of its storage with the running interval, the
// next level's price and Collect. As with the build popup, the accept action pays for the
// build itself (true when it did), so the popup never takes the coins twice; the gem offer
// only buys the missing coins first.
class ZBUIStatuePanel : public engine::Script {
    ZB_TYPE(ZBUIStatuePanel, engine::Script)
public:
    engine::Ref<ZBUiPanel> panelComp;
    engine::Ref<ZBUIButton> backButton;
    engine::Ref<ZBUIButton> buildButton;
    engine::Ref<ZBUIButton> collectButton;
    engine::Ref<engine::ui::Image> statueIcon;
    engine::Ref<engine::ui::Text> statueType;
    engine::Ref<engine::ui::Text> statueLevel;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<engine::ui::Text> priceInCoinsText;
    engine::Ref<engine::ui::Text> currentGoldText;
    engine::Ref<engine::ui::Text> maxGoldText;
    engine::Ref<engine::ui::RectTransform> barFillerRectTransform;             // storage fill
    engine::Ref<engine::ui::RectTransform> barFillerGoldPerTimeRectTransform;  // the running interval
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    engine::loc::LocalizedString statueLevelLocalization{"Map", "LEVEL_NUMBER"};

    int32_t coinsCost = 0;
    int32_t missingGold = 0;
    int32_t gemsToSpend = 0;
    int32_t maxGold = 0;
    engine::Ref<ZB3DMapStatue> currentStatue;
    std::function<bool()> confirmAction;
    std::function<void()> collectGoldAction;
    // The menu's gem offer for missing coins (missing coins, gem price, accept) and its
    // not-enough-gems panel.
    std::function<void(int32_t, int32_t, std::function<void()>)> openNotEnoughGold;
    std::function<void()> openNotEnoughGems;

    void Fields(engine::FieldVisitor& v) override;

    void OpenPanel(std::function<bool()> acceptAction, std::function<void()> collectAction, ZB3DMapStatue* statue);
    // Missing coins for the next level, and their floor price in gems at the store's rate.
    void GetGoldCostInGems();
    void Tick(float deltaTime);
    // The gem offer's accept: the missing coins for gems, then the accept action.
    void AcceptUpgradeWithGems();
    bool IsOpen() const;

private:
    void Close();
    void RefreshStore();
};
