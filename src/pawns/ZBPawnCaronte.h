#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The ferryman's crossing. A stand-in that does nothing of its own (docs/STAND-INS.md).
class ZBPawnCaronte : public engine::Script {
    ZB_TYPE(ZBPawnCaronte, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(float /*deltaTime*/) {}
};
