#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The shield bearer's shared zone. A stand-in that raises no zone (docs/STAND-INS.md).
class ZBPawnShieldOwnerController : public engine::Script {
    ZB_TYPE(ZBPawnShieldOwnerController, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(float /*deltaTime*/) {}
};
