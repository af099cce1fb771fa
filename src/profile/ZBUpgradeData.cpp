/*
 * Answers cost, wait and stat questions about upgrade cards and looks cards up in the shared list.
 * Lookups by id go through ZBUpgradeDatasList::Get, while the cost getters share one helper so
 * that both tables treat odd levels alike. Missing data gives 0, false or null rather than a
 * failure, with an error logged where a level or id was expected to exist.
 */
#include "profile/ZBUpgradeData.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBSpells.h"

ZB_REGISTER_ASSET(ZBItemRarity);
ZB_REGISTER_ASSET(ZBUpgradeData);
ZB_REGISTER_ASSET(ZBUpgradeDatasList);

namespace {

// The error texts name the card by its asset, as the editor shows it.
std::string CardName(const ZBUpgradeData& card) { return card.name.empty() ? card.upgradeUniqueId : card.name; }

// For a table of 10, 20, 30, level -1 gives 10, level 2 gives 30, and level 3 logs and gives 0.
// The empty test comes first so that a card without a table costs nothing silently.
int CostAt(const ZBUpgradeData& card, const std::vector<int32_t>& table, int level, const char* what) {
    if (table.empty()) return 0;
    if (level < 0) level = 0;
    if (level < static_cast<int>(table.size())) return table[static_cast<size_t>(level)];
    engine::Log::Error(std::string("Asking for ") + what + " cost of " + CardName(card) + ":" + std::to_string(level) +
                       " but can only level up to " + std::to_string(table.size()));
    return 0;
}

}  // namespace

void ZBItemRarity::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, uniqueId);
    ZB_FIELD(v, rarityName);
    ZB_FIELD(v, color);
}

void ZBUpgradeData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, autoGenerateIdFromName);
    ZB_FIELD(v, upgradeUniqueId);
    ZB_FIELD(v, upgradeName);
    ZB_FIELD(v, initialLevel);
    ZB_FIELD(v, hiddenUntilLevel);
    ZB_FIELD(v, attachedSpell);
    ZB_FIELD(v, rarity);
    ZB_FIELD(v, upgradableStats);
    ZB_FIELD(v, cosmeticStats);
    ZB_FIELD(v, scaleInDetail);
    ZB_FIELD(v, rotationInDetail);
    ZB_FIELD(v, upgradeCostsCoins);
    ZB_FIELD(v, upgradeCostsShards);
    ZB_FIELD(v, behaviourOnEndTimedUpgrade);
    ZB_FIELD(v, upgradeWaitTimes);
    ZB_FIELD(v, upgradeWaitSkipCosts);
    ZB_FIELD(v, legacyFolderDataName);
    ZB_FIELD(v, legacyUpgradeName);
    ZB_FIELD(v, mainIcon);
    ZB_FIELD(v, thumbnailIcon);
}

int ZBUpgradeData::GetUpgradeShardCost(int currUpgradeLevel) const {
    return CostAt(*this, upgradeCostsShards, currUpgradeLevel, "shard");
}

int ZBUpgradeData::GetUpgradeGoldCost(int currUpgradeLevel) const {
    return CostAt(*this, upgradeCostsCoins, currUpgradeLevel, "coins");
}

float ZBUpgradeData::GetUpgradeTimeForLevel(int currLevel) const {
    if (upgradeWaitTimes.empty()) return 0.0f;
    // Unlike the costs, a negative level is not raised to 0: with a table present, -1 logs an
    // error and gives no wait.
    if (currLevel >= 0 && currLevel < static_cast<int>(upgradeWaitTimes.size()))
        return upgradeWaitTimes[static_cast<size_t>(currLevel)];
    engine::Log::Error("Trying to get upgrade time for " + CardName(*this) + ":" + std::to_string(currLevel) +
                       " but the upgrade doesn't have that much times set");
    return 0.0f;
}

const ZBUpgradableStat* ZBUpgradeData::GetUpgradableStatValueForStatId(const ZBStatsId* statId) const {
    // Without this test a null id would match the first entry whose own stat handle is empty.
    if (!statId) return nullptr;
    for (const ZBUpgradableStat& stat : upgradableStats)
        if (stat.connectedStat.Get() == statId) return &stat;
    return nullptr;
}

bool ZBUpgradeData::HasUpgradesForPawnPreset(const ZBPresetStats* pawnStatsPreset) const {
    // The loop compares the kind as well as the handle, so a preset left on an entry of another
    // kind does not count. Null is turned away first, since it would equal an unset handle.
    if (!pawnStatsPreset) return false;
    for (const ZBUpgradableStat& stat : upgradableStats)
        if (stat.upgradeType == UpgradableStatType::pawn && stat.pawnOnwerStats.Get() == pawnStatsPreset) return true;
    return false;
}

bool ZBUpgradeData::HasUpgradesForSpell(const ZBSpells* spell) const {
    if (!spell) return false;
    for (const ZBUpgradableStat& stat : upgradableStats)
        if (stat.upgradeType == UpgradableStatType::spell && stat.ownerSpell.Get() == spell) return true;
    return false;
}

void ZBUpgradeData::OnEdited() {
    // Growing the coin table pads each stat with 0 values; shortening it drops the last values for
    // good, and lengthening it again does not bring them back.
    for (ZBUpgradableStat& stat : upgradableStats) stat.valuesPerLevel.resize(upgradeCostsCoins.size());
    if (autoGenerateIdFromName) {
        upgradeUniqueId = ZBUtils::CreateIDBaseOnName(upgradeName);
        // Clearing the switch makes this happen once, so later renames leave the id that saved
        // games use unchanged.
        autoGenerateIdFromName = false;
    }
}

ZBUpgradeData* ZBUpgradeData::FromId(std::string_view id) {
    // A missing list and an unknown id end in the same error. Entries that are null are passed
    // over, and with duplicate ids the earlier card hides the later one.
    if (const ZBUpgradeDatasList* list = ZBUpgradeDatasList::Get())
        for (const engine::Ref<ZBUpgradeData>& entry : list->upgradeDatas)
            if (ZBUpgradeData* card = entry.Get(); card && card->upgradeUniqueId == id) return card;
    engine::Log::Error("Looking for upgrade on list:" + std::string(id) + " But no upgrade was found");
    return nullptr;
}

ZBUpgradeDatasList* ZBUpgradeDatasList::Get() {
    // One handle shared by all callers and kept between calls.
    static engine::Ref<ZBUpgradeDatasList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBUpgradeData* ZBUpgradeDatasList::Item(int idx) const {
    // The range test must come before the cast, which would turn a negative index into a huge one.
    if (idx < 0 || idx >= Count()) return nullptr;
    return upgradeDatas[static_cast<size_t>(idx)].Get();
}

std::vector<ZBUpgradeData*> ZBUpgradeDatasList::GetSpellUpgrades() const {
    std::vector<ZBUpgradeData*> cards;
    // Null entries and cards without a spell are left out, so a position in the result is not an
    // index for Item.
    for (const engine::Ref<ZBUpgradeData>& entry : upgradeDatas)
        if (ZBUpgradeData* card = entry.Get(); card && card->attachedSpell) cards.push_back(card);
    return cards;
}
