#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The melee attack of a pawn. Until attacks land it finds no target.
class ZBPawnAttackMelee : public engine::Script {
    ZB_TYPE(ZBPawnAttackMelee, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void CatchAllAttributesToLocalVariables(ZBAttributeController& /*attributes*/) {}
    void FixedTick(ZBPawn& /*pawn*/, float /*deltaTime*/) {}
};
