#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;
class ZBAttributeController;

// A pawn's locomotion: desired and steered velocity, ground, falls, slips, climbs and pushes.
// Until locomotion lands its step leaves the pawn where it stands.
class ZBPawnMovement : public engine::Script {
    ZB_TYPE(ZBPawnMovement, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(ZBPawn& /*pawn*/, float /*deltaTime*/) {}
};
