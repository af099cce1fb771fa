#pragma once

#include "engine/serialize/FieldVisitor.h"

// A game-mode rule: whether pools that are not yet complete lose pawns over time.
struct ZBDrainGoal {
    bool canDrainGoal = false;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, canDrainGoal); }
};
