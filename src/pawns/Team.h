#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBFaction.h"

// A team entry of the pawn manager; team 0 is the player's.
struct Team {
    ZBFaction faction = ZBFaction::Friendly;
    int32_t maxPawns = 0;  // the team's pawns per round, shared out among its spawners
    // Written by the level root's recount; a handle because a freed pawn may be reused.
    engine::Ref<ZBPawn> lastKilledPawn;
    // Pawns taken out of play this round neither dead nor home (eaten by the giant ghost).
    int32_t pawnsRemoved = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, faction);
        ZB_FIELD(v, maxPawns);
    }

    void GUIDebug() const;
};

// The debug name of a faction; "Unknown" for a number no faction has.
const char* ZBFactionName(ZBFaction faction);
