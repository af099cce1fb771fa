/*
 * Finds a preset's stat values by id and copies over the stats that only the shared defaults asset
 * lists. GetValue searches the preset's own connections alone, so a stat present only in
 * statsTakenFromDefault still gives -1.
 */
#include "profile/ZBPresetStats.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBPresetStats);

ZBPresetStats* ZBPresetStats::GetDefault() { return ZBUtils::GetAsset(instance, ASSET_PATH); }

void ZBPresetStats::RefreshDefaultValues() {
    ZBPresetStats* defaults = GetDefault();
    // Leaving before the clear keeps the earlier list when there is no defaults asset.
    if (!defaults || defaults == this) return;
    statsTakenFromDefault.clear();
    for (ZBStatValueConection& c : defaults->statsValuesConections) {
        bool listed = false;
        // By asset identity, as designers link stats; two assets with one id are two stats.
        for (const ZBStatValueConection& own : statsValuesConections)
            listed = listed || (own.conectedStat.Get() == c.conectedStat.Get());
        if (listed) continue;
        // `c` refers into the defaults asset, so the name is set there as well as in the copy
        // pushed next.
        if (const ZBStatsId* stat = c.conectedStat.Get()) c.paramName = stat->staticName;
        statsTakenFromDefault.push_back(c);
    }
}

float ZBPresetStats::GetValue(std::string_view statId) const {
    for (const ZBStatValueConection& c : statsValuesConections)
        if (const ZBStatsId* stat = c.conectedStat.Get(); stat && stat->id == statId) return c.floatValue;
    engine::Log::Warning("Value: " + std::string(statId) + " was not found", this);
    return -1.0f;
}
