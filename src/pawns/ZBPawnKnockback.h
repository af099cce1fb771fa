#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;
class ZBAttributeController;

// The knockback a pawn receives and plays out as ragdoll time. Until it lands no knock
// is pending, so its step has nothing to play.
class ZBPawnKnockback : public engine::Script {
    ZB_TYPE(ZBPawnKnockback, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(ZBPawn& /*pawn*/, float /*deltaTime*/) {}
};
