#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

class ZBPawn;
class ZBAttributeController;

// The builder's planks. A stand-in that builds nothing (docs/STAND-INS.md).
class ZBPawnBuilder : public engine::Script {
    ZB_TYPE(ZBPawnBuilder, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(float /*deltaTime*/) {}
};
