#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;

// A pawn's stun and focus. Until it lands a pawn is never stunned.
class ZBPawnStun : public engine::Script {
    ZB_TYPE(ZBPawnStun, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(ZBPawn& /*pawn*/, float /*deltaTime*/) {}
    bool IsStunned() const { return false; }
};
