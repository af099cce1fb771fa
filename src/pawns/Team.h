#pragma once

#include <cstdint>

#include "engine/serialize/FieldVisitor.h"

// A team entry of the pawn manager; team 0 is the player's.
struct Team {
    int32_t faction = 0;
    int32_t maxPawns = 0;  // the team's pawns per round, shared out among its spawners

    void Fields(engine::FieldVisitor& v) {
        v.Field("faction", faction);
        v.Field("maxPawns", maxPawns);
    }
};
