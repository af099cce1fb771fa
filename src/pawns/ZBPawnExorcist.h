#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The exorcist's banishing. A stand-in that does nothing of its own (docs/STAND-INS.md).
class ZBPawnExorcist : public engine::Script {
    ZB_TYPE(ZBPawnExorcist, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(float /*deltaTime*/) {}
};
