#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A pawn in play. For now it carries its death flag, which the level objects test before
// reacting to it; body, movement, life and AI come with the pawns.
class ZBPawn : public engine::Script {
    ZB_TYPE(ZBPawn, engine::Script)
public:
    bool dead = false;

    // Active in the hierarchy and not dead: the only pawns anything reacts to.
    bool IsActiveAndAlive() const;
};
