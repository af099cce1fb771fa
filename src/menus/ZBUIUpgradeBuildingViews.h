#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBUpgradeData.h"

class ZBPlayerProfile;

// One folder of the upgrade building's row: an upgrade's icon, name and level, what its next
// level costs, and for an item its shard bar (the arrows show once the shards reach the cost).
class ZBUIProfUpgradeItemFolder : public engine::Script {
    ZB_TYPE(ZBUIProfUpgradeItemFolder, engine::Script)
public:
    engine::Ref<ZBUIButton> uiButton;
    engine::Ref<engine::ui::Text> folderNameTxtMesh;
    engine::Ref<engine::ui::Image> folderIconBG;
    engine::Ref<engine::ui::Image> folderIcon;
    engine::Ref<engine::GameObject> shardsRow;  // hidden on the building's own folder
    engine::Ref<engine::ui::RectTransform> barShardsAmount;
    engine::Ref<engine::ui::Image> shardsAmountSliderFullImage;
    engine::Color shardsFullColor{0.95f, 0.76f, 0.31f, 1.0f};
    engine::Color shardsNormalColor{0.36f, 0.62f, 0.93f, 1.0f};
    engine::Ref<engine::ui::Text> shardsAmountTxt;
    engine::Ref<engine::GameObject> arrowsInFullState;
    engine::Ref<engine::ui::Image> costIcon;
    std::string coinSprite = "Models/IconCoin.png";
    std::string shardSprite = "Models/IconShard.png";
    engine::Ref<engine::ui::Text> CostTxt;
    engine::Color selectedColor{0.85f, 0.62f, 0.20f, 1.0f};
    engine::Color normalColor{0.23f, 0.27f, 0.38f, 1.0f};

    int currFolderLevel = -1;
    int maxFolderLevel = 10;
    int nextLevelCost = 0;
    bool isBuilding = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init(const ZBUpgradeData& upgrade, bool buildingFolder);
    // Level, cost and shards from the profile now; the building's cost is in coins.
    void UpdateLevelStuff(const ZBPlayerProfile& profile, int64_t nowMillis);
    void SetSelected(bool selected);
    void Hide();
    const ZBUpgradeData* upgradeData() const { return upgrade_.Get(); }

private:
    engine::Ref<ZBUpgradeData> upgrade_;
};

// One stat row: icon, name and the value at a level, with the next level's gain beside it in
// green once the player asked for the details.
class ZBUIBuildingStat : public engine::Script {
    ZB_TYPE(ZBUIBuildingStat, engine::Script)
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtValue;

    void Fields(engine::FieldVisitor& v) override;

    void Fill(const ZBUpgradableStat& stat, int level, bool showUpgradeStats);
    void Hide();

    static std::string NameOf(const ZBUpgradableStat& stat);
    // Below level 0 the first level's value reads as a gain; the gain shows only when asked for,
    // a next level exists and it changes the value.
    static std::string ValueText(const ZBUpgradableStat& stat, int level, bool showUpgradeStats);
};

// One line of what the next level needs: a description, the amount, and a check once it is met.
class ZBUIBuildingUpgradeRequirement : public engine::Script {
    ZB_TYPE(ZBUIBuildingUpgradeRequirement, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtRequirementDescription;
    engine::Ref<engine::ui::Text> txtRequirementValue;
    engine::Ref<engine::ui::Image> imgRequirementCheck;
    engine::Color metColor{0.49f, 0.86f, 0.35f, 1.0f};
    engine::Color unmetColor{1.0f, 0.55f, 0.42f, 1.0f};

    void Fields(engine::FieldVisitor& v) override;

    void Fill(const std::string& description, const std::string& targetValue, bool isRequirementMet);
    void Fill(const std::string& description, int targetValue, bool isRequirementMet);
    void Hide();
    bool met() const { return met_; }

private:
    bool met_ = false;
};
