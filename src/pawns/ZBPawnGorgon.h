#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The gorgon's stare. A stand-in that turns nothing to stone (docs/STAND-INS.md).
class ZBPawnGorgon : public engine::Script {
    ZB_TYPE(ZBPawnGorgon, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(float /*deltaTime*/) {}
};
