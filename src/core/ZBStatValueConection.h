#pragma once

#include <string>

#include "core/ZBStatsId.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"

// One stat of a preset: the stat asset (its id names the pawn attribute) and its value.
struct ZBStatValueConection {
    std::string paramName;  // display name
    float floatValue = 0.0f;
    engine::Ref<ZBStatsId> conectedStat;
    bool isBool = false;  // edited as a boolean; still stored as 0 or 1

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, paramName);
        ZB_FIELD(v, floatValue);
        ZB_FIELD(v, conectedStat);
        ZB_FIELD(v, isBool);
    }
};
