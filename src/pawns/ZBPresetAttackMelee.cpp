/*
 * Completes a melee preset from a shared defaults asset: connections whose stat the preset lacks
 * are copied into a separate list, so its own list stays as authored. Validation separately
 * rejects connections that link no stat.
 */
#include "pawns/ZBPresetAttackMelee.h"

#include <string>

#include "core/ZBStatsId.h"
#include "core/ZBUtils.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_ASSET(ZBPresetAttackMelee);

void ZBPresetAttackMelee::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, statValueConnections);
    ZB_FIELD(v, overridePosiblePawnTargets);
    ZB_FIELD(v, posiblePawnTargets);
}

void ZBPresetAttackMelee::Validate(engine::ValidationContext& ctx) {
    // A connection without its stat would silently leave that melee number at the default.
    for (size_t i = 0; i < statValueConnections.size(); ++i)
        if (!statValueConnections[i].conectedStat.Get())
            ctx.Reject("statValueConnections[" + std::to_string(i) + "].conectedStat", "names no stat");
}

ZBPresetAttackMelee* ZBPresetAttackMelee::Get() { return ZBUtils::GetAsset(instance, ASSET_PATH); }

void ZBPresetAttackMelee::RefreshDefaultStats(ZBPresetAttackMelee* defaults) {
    if (!defaults) return;
    // Cleared before the self check, so the defaults asset ends with an empty list and repeated
    // refreshes do not pile up copies.
    statsTakenFromDefault.clear();
    if (defaults == this) {
        // Every type from Invalid to PawnLightningRod.
        posiblePawnTargets.resize(static_cast<size_t>(ZBPawnType::COUNT));
        for (size_t i = 0; i < posiblePawnTargets.size(); ++i) posiblePawnTargets[i] = static_cast<ZBPawnType>(i);
        return;
    }
    // If the defaults list stats A, B and C and this preset lists B, then A and C are taken, in
    // that order.
    for (ZBStatValueConection& c : defaults->statValueConnections) {
        bool listed = false;
        // By asset identity, as designers link stats.
        for (const ZBStatValueConection& own : statValueConnections)
            listed = listed || (own.conectedStat.Get() == c.conectedStat.Get());
        if (listed) continue;
        // The reference is not const: the name is written into the defaults' own entry first, and
        // the copy pushed below carries it.
        if (const ZBStatsId* stat = c.conectedStat.Get()) c.paramName = stat->staticName;
        statsTakenFromDefault.push_back(c);
    }
}
