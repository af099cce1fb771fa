/*
 * Fills three kinds of row in the upgrade panel: an upgrade's folder, a stat line and a
 * requirement line. A folder remembers its upgrade in Init, and UpdateLevelStuff then reads level,
 * shards and coins from the profile, so Init must come first. The other two are written whole by
 * their Fill. Filling a row also shows its object and Hide switches it off, so a row can be used
 * again for other data. The helpers that write text and show parts accept empty references.
 */
#include "menus/ZBUIUpgradeBuildingViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/ZBStatsId.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/Register.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradableStat.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBUIProfUpgradeItemFolder);
ZB_REGISTER_COMPONENT(ZBUIBuildingStat);
ZB_REGISTER_COMPONENT(ZBUIBuildingUpgradeRequirement);

namespace {

void WriteViewText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void ShowViewPart(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

std::string StatNumber(float value) {
    char text[32];
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::snprintf(text, sizeof text, "%g", rounded);
    return text;
}

// The list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
// does not allow. With five values, level 7 gives index 4 and level -1 gives 0.
int Clamped(const std::vector<float>& values, int level) {
    return std::clamp<int>(level, 0, static_cast<int>(values.size()) - 1);
}

// What a level of a currency stat makes of the currency's own value (30 energy and +2 a level
// reads 32), so the row shows what the player gets; other kinds show the level's value.
float Shown(const ZBUpgradableStat& stat, int level) {
    const int at = Clamped(stat.valuesPerLevel, level);
    const float v = stat.valuesPerLevel[static_cast<size_t>(at)];
    if (stat.upgradeType != UpgradableStatType::currency) return v;
    const ZBCurrencyDefinition* c = ZBCurrencyDefinition::FromCurrencyType(stat.ownerCurrency);
    if (!c) return v;
    // The stat may drive one of three values of its currency, matched by being the same stat
    // object; an empty reference matches nothing. When none matches, the plain level value is
    // returned.
    for (const ZBStatValueConection* base : {&c->maxAmount, &c->refillTime, &c->costToRefill})
        if (base->conectedStat.Get() && base->conectedStat.Get() == stat.connectedStat.Get())
            return stat.GetUpgradedValue(base->floatValue, at);
    return v;
}

}  // namespace

void ZBUIProfUpgradeItemFolder::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, uiButton);
    ZB_FIELD(v, folderNameTxtMesh);
    ZB_FIELD(v, folderIconBG);
    ZB_FIELD(v, folderIcon);
    ZB_FIELD(v, shardsRow);
    ZB_FIELD(v, barShardsAmount);
    ZB_FIELD(v, shardsAmountSliderFullImage);
    ZB_FIELD(v, shardsFullColor);
    ZB_FIELD(v, shardsNormalColor);
    ZB_FIELD(v, shardsAmountTxt);
    ZB_FIELD(v, arrowsInFullState);
    ZB_FIELD(v, costIcon);
    ZB_FIELD(v, CostTxt);
    ZB_FIELD(v, selectedColor);
    ZB_FIELD(v, normalColor);
}

// The const_cast is there because the reference holds a non-const type; upgradeData gives the
// upgrade out as const again. Level, cost and bar keep their old values until UpdateLevelStuff
// runs.
void ZBUIProfUpgradeItemFolder::Init(const ZBUpgradeData& upgrade, bool buildingFolder) {
    upgrade_ = const_cast<ZBUpgradeData*>(&upgrade);
    isBuilding = buildingFolder;
    WriteViewText(folderNameTxtMesh, upgrade.upgradeName);
    if (engine::ui::Image* i = folderIcon.Get()) {
        i->spriteName = upgrade.GetThumbnail();
        i->SetEnabled(!i->spriteName.empty());
    }
    ShowViewPart(shardsRow.Get(), !buildingFolder);
    if (engine::ui::Image* i = costIcon.Get()) i->spriteName = buildingFolder ? coinSprite : shardSprite;
    if (ZBUIButton* b = uiButton.Get(); b && !b->initialized()) b->Init();
    ShowViewPart(gameObject(), true);
}

void ZBUIProfUpgradeItemFolder::UpdateLevelStuff(const ZBPlayerProfile& profile, int64_t nowMillis) {
    const ZBUpgradeData* card = upgrade_.Get();
    if (!card) return;
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(profile, *card, nowMillis);
    // Levels count from 0 and -1 means no level yet, so the next cost is at currFolderLevel + 1.
    // With 10 levels, -1 pays entry 0, 8 pays entry 9, and 9 has no next level and reads Max.
    currFolderLevel = std::max(s.level, -1);
    maxFolderLevel = card->LevelCount();
    const bool hasNext = currFolderLevel + 1 < maxFolderLevel;
    nextLevelCost = hasNext ? card->upgradeCostsCoins[static_cast<size_t>(currFolderLevel + 1)] : 0;
    WriteViewText(CostTxt, hasNext ? std::to_string(isBuilding ? nextLevelCost : s.nextShards) : std::string("Max"));
    if (engine::ui::Image* i = costIcon.Get()) i->SetEnabled(hasNext);

    // The item's bar; the building fills its arrows from the coins it needs.
    const int held = s.shards;
    const int cost = s.nextShards;
    // A cost of 0 fills the bar and avoids dividing by zero. Otherwise 15 of 60 shards gives 0.25,
    // and 80 of 60 stops at 1.
    ZBUtils::SetRightAnchor(barShardsAmount.Get(), cost == 0 ? 1.0f : std::min(static_cast<float>(held) / cost, 1.0f));
    WriteViewText(shardsAmountTxt, std::to_string(held) + "/" + std::to_string(cost));
    // At the last level nextLevelCost is 0, so a building with no coins counts as full there; the
    // hasNext test below keeps the arrows off.
    const bool full = isBuilding ? profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins) >= nextLevelCost
                                 : held >= cost;
    if (engine::ui::Image* fill = shardsAmountSliderFullImage.Get()) fill->color = full ? shardsFullColor : shardsNormalColor;
    ShowViewPart(arrowsInFullState.Get(), hasNext && full && !s.running && !s.pending);
}

void ZBUIProfUpgradeItemFolder::SetSelected(bool selected) {
    if (engine::ui::Image* bg = folderIconBG.Get()) bg->color = selected ? selectedColor : normalColor;
}

void ZBUIProfUpgradeItemFolder::Hide() {
    // With the upgrade dropped, UpdateLevelStuff returns at once until the next Init.
    upgrade_ = nullptr;
    ShowViewPart(gameObject(), false);
}

void ZBUIBuildingStat::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, icon);
    ZB_FIELD(v, txtName);
    ZB_FIELD(v, txtValue);
}

// The text is the entry named STAT_ plus the stat's id, with the currency's name as its argument
// for a currency stat. Without an entry the raw id is shown; without a connected stat the name is
// empty.
std::string ZBUIBuildingStat::NameOf(const ZBUpgradableStat& stat) {
    const ZBStatsId* id = stat.connectedStat.Get();
    if (!id) return {};
    std::string owner;
    if (stat.upgradeType == UpgradableStatType::currency)
        if (const ZBCurrencyDefinition* c = ZBCurrencyDefinition::FromCurrencyType(stat.ownerCurrency))
            owner = c->localizedName.IsEmpty() ? c->itemId : c->localizedName.GetLocalizedString();
    const engine::loc::LocalizedString key{"Upgrades", "STAT_" + id->id};
    return engine::loc::Localization::HasEntry(key.table, key.entry) ? key.GetLocalizedString(owner) : id->id;
}

// For a stat that is not a currency's, with values 10 and 15 and details asked for, level 0 reads
// 10 with +5 beside it, level 1 reads 15 as nothing follows, and level -1 reads +10. A loss gets
// no added sign, since the number brings its own minus.
std::string ZBUIBuildingStat::ValueText(const ZBUpgradableStat& stat, int level, bool showUpgradeStats) {
    const std::vector<float>& values = stat.valuesPerLevel;
    if (values.empty()) return {};
    const char* unit = stat.operation == AttributeOperation::SumPercentage ? "%" : "";
    if (level < 0) return "<color=#7CDB5A>+" + StatNumber(Shown(stat, 0)) + unit + "</color>";
    const float v = Shown(stat, level);
    if (showUpgradeStats && level + 1 < static_cast<int>(values.size())) {
        const float d = Shown(stat, level + 1) - v;
        if (d != 0.0f)
            return StatNumber(v) + unit + "  <color=#7CDB5A>" + (d > 0.0f ? "+" : "") + StatNumber(d) + unit +
                   "</color>";
    }
    return StatNumber(v) + unit;
}

void ZBUIBuildingStat::Fill(const ZBUpgradableStat& stat, int level, bool showUpgradeStats) {
    ShowViewPart(gameObject(), true);
    WriteViewText(txtName, NameOf(stat));
    WriteViewText(txtValue, ValueText(stat, level, showUpgradeStats));
    if (engine::ui::Image* i = icon.Get()) {
        i->spriteName = stat.upgradeIcon;
        i->SetEnabled(!stat.upgradeIcon.empty());
    }
}

void ZBUIBuildingStat::Hide() { ShowViewPart(gameObject(), false); }

void ZBUIBuildingUpgradeRequirement::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, txtRequirementDescription);
    ZB_FIELD(v, txtRequirementValue);
    ZB_FIELD(v, imgRequirementCheck);
    ZB_FIELD(v, metColor);
    ZB_FIELD(v, unmetColor);
}

void ZBUIBuildingUpgradeRequirement::Fill(const std::string& description, const std::string& targetValue,
                                          bool isRequirementMet) {
    // Kept for met(); Hide leaves it alone, so a hidden row still answers for its last Fill.
    met_ = isRequirementMet;
    WriteViewText(txtRequirementDescription, description);
    WriteViewText(txtRequirementValue, targetValue);
    if (engine::ui::Text* t = txtRequirementValue.Get()) t->color = isRequirementMet ? metColor : unmetColor;
    if (engine::ui::Image* check = imgRequirementCheck.Get()) check->SetEnabled(isRequirementMet);
    ShowViewPart(gameObject(), true);
}

void ZBUIBuildingUpgradeRequirement::Fill(const std::string& description, int targetValue, bool isRequirementMet) {
    Fill(description, std::to_string(targetValue), isRequirementMet);
}

void ZBUIBuildingUpgradeRequirement::Hide() { ShowViewPart(gameObject(), false); }
