#pragma once

#include <cstdint>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "pawns/ZBPawnType.h"

// How basic pawns' navigation treats a special pawn; stored as numbers in data.
enum class PlodlinsNavEntityConfig : int32_t { ConsiderAsNormalPawn = 0, splitPaths = 1, Ignore = 2 };

// One row of the game mode's collision settings for some special kinds.
struct ZBPlodlinsCollisionsWithOthersConfigs {
    std::vector<ZBPawnType> pawnTypes;
    PlodlinsNavEntityConfig navObsType = PlodlinsNavEntityConfig::ConsiderAsNormalPawn;
    bool physiclyCollide = false;

    void Fields(engine::FieldVisitor& v) {
        v.Field("pawnTypes", pawnTypes);
        v.Field("navObsType", navObsType);
        v.Field("physiclyCollide", physiclyCollide);
    }
};
