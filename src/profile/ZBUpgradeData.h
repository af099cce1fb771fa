#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ZBStatsId.h"
#include "core/ZBUpgradableStat.h"
#include "engine/assets/DataAsset.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// An upgrade card: the stats it changes, one operand per level. Only what the stat
// lookups need so far; costs, timers and presentation fields are still to come.
class ZBUpgradeData : public engine::DataAsset {
    ZB_TYPE(ZBUpgradeData, engine::DataAsset)

public:
    std::string upgradeUniqueId;  // id of the card in saved games
    std::vector<ZBUpgradableStat> upgradableStats;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, upgradeUniqueId);
        ZB_FIELD(v, upgradableStats);
    }

    // The first entry of any kind whose connected stat is that asset (identity), or null.
    const ZBUpgradableStat* GetUpgradableStatValueForStatId(const ZBStatsId* statId) const;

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
};
