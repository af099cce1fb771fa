#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The bomber's fuse and explosion. A stand-in whose fuse never burns (docs/STAND-INS.md).
class ZBPawnExplotions : public engine::Script {
    ZB_TYPE(ZBPawnExplotions, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(float /*deltaTime*/) {}
    void ExplodePawn() {}
};
