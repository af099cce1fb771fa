#pragma once

#include <cstdint>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "core/ZBPawnType.h"

// How basic pawns' navigation treats a special pawn; stored as numbers in data.
enum class PlodlinsNavEntityConfig : int32_t { ConsiderAsNormalPawn = 0, splitPaths = 1, Ignore = 2 };

// One row of the game mode's collision settings for some special kinds.
struct ZBPlodlinsCollisionsWithOthersConfigs {
    std::vector<ZBPawnType> pawnTypes;
    PlodlinsNavEntityConfig navObsType = PlodlinsNavEntityConfig::ConsiderAsNormalPawn;
    bool physiclyCollide = false;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, pawnTypes);
        ZB_FIELD(v, navObsType);
        ZB_FIELD(v, physiclyCollide);
    }
};
