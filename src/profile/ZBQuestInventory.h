#pragma once

#include "engine/serialize/FieldVisitor.h"

// The player's quests, kept in the profile. Quests and their challenges come with the
// profile's own work; the level only marks the start of each round.
struct ZBQuestInventory {
    // Clears the spells cast in the round. Casts are not recorded until spells exist, so
    // there is nothing to clear yet.
    void RegisterRoundStart() {}

    void Fields(engine::FieldVisitor&) {}
};
