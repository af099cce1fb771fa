/*
 * Answers what value a movement stat has for a pawn kind. RefreshDefaultStats copies in the shared
 * entries the kind does not list and turns three slope angles into cosines; GetStatValConnection
 * then searches the kind's own list before the copied one. The refresh must run first: until it
 * does, a lookup finds only the kind's own stats and the cosines keep their start value.
 */
#include "pawns/ZBMovementPreset.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include <cmath>

#include "core/ZBStatsList.h"
#include "core/ZBUtils.h"

ZB_REGISTER_ASSET(ZBMovementPreset);

void ZBMovementPreset::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, statsValuesConections);
    ZB_FIELD(v, stepHeight);
    ZB_FIELD(v, avoidanceLayers);
    ZB_FIELD(v, probabilitySlip);
}

ZBMovementPreset* ZBMovementPreset::Get() { return ZBUtils::GetAsset(instance, ASSET_PATH); }

void ZBMovementPreset::RefreshDefaultStats(ZBMovementPreset* defaults) {
    if (!defaults) return;
    statsTakenFromDefault.clear();
    // The defaults asset never takes from itself; its cosines still come from its own list.
    if (defaults != this) {
        for (ZBStatValueConection& c : defaults->statsValuesConections) {
            bool listed = false;
            // By asset identity, as designers link stats.
            for (const ZBStatValueConection& own : statsValuesConections)
                listed = listed || (own.conectedStat.Get() == c.conectedStat.Get());
            if (listed) continue;
            // Written into the defaults' own entry before the copy, so both carry the stat's name.
            if (const ZBStatsId* stat = c.conectedStat.Get()) c.paramName = stat->staticName;
            statsTakenFromDefault.push_back(c);
        }
    }
    // Degrees to radians with the game's own single-precision constant.
    auto cosine = [this](std::string_view key, float& field) {
        ZBStatValueConection c;
        // The lookup covers both lists, so this has to follow the merge. 60 degrees gives 0.5, and
        // a steeper angle gives a smaller cosine.
        if (GetStatValConnection(key, c)) field = std::cos(c.floatValue * 0.017453292f);
    };
    cosine(ZBStatsList::PAWN_ANGLE_TO_FALL, calculatedDotAngleToFall);
    cosine(ZBStatsList::PAWN_MIN_SLIP_ANGLE, calculatedMinDotAngleSlip);
    cosine(ZBStatsList::PAWN_MAX_SLIP_ANGLE, calculatedMaxDotAngleSlip);
}

bool ZBMovementPreset::GetStatValConnection(std::string_view statId, ZBStatValueConection& connection) const {
    for (const ZBStatValueConection& c : statsValuesConections)
        if (const ZBStatsId* stat = c.conectedStat.Get(); stat && stat->id == statId) {
            connection = c;
            return true;
        }
    for (const ZBStatValueConection& c : statsTakenFromDefault)
        if (const ZBStatsId* stat = c.conectedStat.Get(); stat && stat->id == statId) {
            connection = c;
            return true;
        }
    // Wipes whatever the caller passed in, so a failed lookup cannot leave an older result behind.
    connection = {};
    return false;
}
