#pragma once

#include "engine/serialize/FieldVisitor.h"

// The player's quests, kept in the profile. A stand-in (docs/STAND-INS.md): the level only
// marks the start of each round.
struct ZBQuestInventory {
    // Clears the spells cast in the round: none are recorded.
    void RegisterRoundStart() {}

    void Fields(engine::FieldVisitor&) {}
};
