#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The mirror bearer's reflection. A stand-in that does nothing of its own (docs/STAND-INS.md).
class ZBPawnMirrorBearer : public engine::Script {
    ZB_TYPE(ZBPawnMirrorBearer, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(float /*deltaTime*/) {}
};
