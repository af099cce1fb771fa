#pragma once

#include "core/ZBStatsId.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"

// A base value forced on a pawn's stat by a level or a spawner.
struct ZBStatOverride {
    engine::Ref<ZBStatsId> statId;
    float value = 0.0f;

    void Fields(engine::FieldVisitor& v);
};
