#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The builder's planks. A stand-in that builds nothing (docs/STAND-INS.md).
class ZBPawnBuilder : public engine::Script {
    ZB_TYPE(ZBPawnBuilder, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(float /*deltaTime*/) {}
};
