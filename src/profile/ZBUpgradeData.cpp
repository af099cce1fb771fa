#include "profile/ZBUpgradeData.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBUpgradeData);
ZB_REGISTER_ASSET(ZBUpgradeDatasList);

const ZBUpgradableStat* ZBUpgradeData::GetUpgradableStatValueForStatId(const ZBStatsId* statId) const {
    if (!statId) return nullptr;
    for (const ZBUpgradableStat& stat : upgradableStats)
        if (stat.connectedStat.Get() == statId) return &stat;
    return nullptr;
}

ZBUpgradeDatasList* ZBUpgradeDatasList::Get() {
    static engine::Ref<ZBUpgradeDatasList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBUpgradeData* ZBUpgradeData::FromId(std::string_view id) {
    if (const ZBUpgradeDatasList* list = ZBUpgradeDatasList::Get())
        for (const engine::Ref<ZBUpgradeData>& entry : list->upgradeDatas)
            if (ZBUpgradeData* card = entry.Get(); card && card->upgradeUniqueId == id) return card;
    engine::Log::Error("Looking for upgrade on list:" + std::string(id) + " But no upgrade was found");
    return nullptr;
}
