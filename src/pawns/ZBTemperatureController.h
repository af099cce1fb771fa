#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// A pawn's temperature. Until reactions land it stays at its initial value.
class ZBTemperatureController : public engine::Script {
    ZB_TYPE(ZBTemperatureController, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(float /*deltaTime*/) {}
};
