#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBStatsId.h"
#include "profile/ZBUpgradableStat.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"

class ZBPresetStats;  // a pawn preset, named by handle

// Stored in data as the number.
enum class EndTimedUpgradeBehaviour : int32_t {
    GiveUpgrade = 0,          // the level is applied when the wait ends
    SetAsPendingUpgrade = 1,  // the player claims it
};

// A card's rarity as the reveals show it.
class ZBItemRarity : public engine::DataAsset {
    ZB_TYPE(ZBItemRarity, engine::DataAsset)

public:
    std::string uniqueId;
    std::string rarityName;  // localisation key
    engine::Color color = engine::Color::white;

    void Fields(engine::FieldVisitor& v) override;
};

// An upgrade card: the stats it changes with one value per level, the shard and coin cost of
// leaving each level, and an optional wait before a new level arrives. The coin table's
// length is the number of levels.
class ZBUpgradeData : public engine::DataAsset {
    ZB_TYPE(ZBUpgradeData, engine::DataAsset)

public:
    bool autoGenerateIdFromName = false;  // editor switch
    std::string upgradeUniqueId;          // id of the card in saved games and transactions
    std::string upgradeName;
    int32_t initialLevel = -1;
    int32_t hiddenUntilLevel = 0;
    engine::Ref<ZBSpells> attachedSpell;  // owning the card's shards gives the spell
    engine::Ref<ZBItemRarity> rarity;
    std::vector<ZBUpgradableStat> upgradableStats;
    std::vector<ZBUpgradableStat> cosmeticStats;  // shown by the card screens only
    float scaleInDetail = 1.0f;
    float rotationInDetail = 0.0f;
    std::vector<int32_t> upgradeCostsCoins;
    std::vector<int32_t> upgradeCostsShards;
    EndTimedUpgradeBehaviour behaviourOnEndTimedUpgrade = EndTimedUpgradeBehaviour::GiveUpgrade;
    std::vector<float> upgradeWaitTimes;  // seconds to reach each level; 0 applies at once
    std::vector<int32_t> upgradeWaitSkipCosts;
    std::string legacyFolderDataName;
    std::string legacyUpgradeName;
    std::string mainIcon;  // texture resource names
    std::string thumbnailIcon;

    void Fields(engine::FieldVisitor& v) override;

    // Costs of leaving a level; 0 without a table, a negative level reads as 0, and past
    // the table an error and 0.
    int GetUpgradeShardCost(int currUpgradeLevel) const;
    int GetUpgradeGoldCost(int currUpgradeLevel) const;
    const std::string& GetThumbnail() const { return thumbnailIcon.empty() ? mainIcon : thumbnailIcon; }
    int GetMaxLevel() const { return static_cast<int>(upgradeCostsShards.size()) - 1; }
    int LevelCount() const { return static_cast<int>(upgradeCostsCoins.size()); }
    // Seconds of waiting to reach that level; 0 without a table, past it an error and 0.
    float GetUpgradeTimeForLevel(int currLevel) const;

    // The first entry of any kind whose connected stat is that asset (identity), or null.
    const ZBUpgradableStat* GetUpgradableStatValueForStatId(const ZBStatsId* statId) const;
    bool HasUpgradesForPawnPreset(const ZBPresetStats* pawnStatsPreset) const;
    bool HasUpgradesForSpell(const ZBSpells* spell) const;

    // What the editor does on every edit: one value per level in every stat, and the id
    // made from the name once when asked.
    void OnEdited();

    // The first card of "UpgradeDatasList" with that unique id; none, with an error, otherwise.
    static ZBUpgradeData* FromId(std::string_view id);
};

// Every upgrade card of the game, loaded once from the resource "UpgradeDatasList".
class ZBUpgradeDatasList : public engine::DataAsset {
    ZB_TYPE(ZBUpgradeDatasList, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "UpgradeDatasList";

    std::vector<engine::Ref<ZBUpgradeData>> upgradeDatas;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, upgradeDatas); }

    static ZBUpgradeDatasList* Get();

    int Count() const { return static_cast<int>(upgradeDatas.size()); }
    // Null for an index outside the list or a card that did not load.
    ZBUpgradeData* Item(int idx) const;
    // The cards with an attached spell, in list order.
    std::vector<ZBUpgradeData*> GetSpellUpgrades() const;
};
