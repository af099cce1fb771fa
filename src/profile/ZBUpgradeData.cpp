#include "profile/ZBUpgradeData.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBUpgradeData);

const ZBUpgradableStat* ZBUpgradeData::GetUpgradableStatValueForStatId(const ZBStatsId* statId) const {
    if (!statId) return nullptr;
    for (const ZBUpgradableStat& stat : upgradableStats)
        if (stat.connectedStat.Get() == statId) return &stat;
    return nullptr;
}
