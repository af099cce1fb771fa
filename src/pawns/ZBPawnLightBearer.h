#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The light bearer's light. A stand-in that does nothing of its own (docs/STAND-INS.md).
class ZBPawnLightBearer : public engine::Script {
    ZB_TYPE(ZBPawnLightBearer, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(float /*deltaTime*/) {}
};
