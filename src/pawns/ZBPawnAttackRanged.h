#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The ranged attack of a pawn. Until attacks land it finds no target.
class ZBPawnAttackRanged : public engine::Script {
    ZB_TYPE(ZBPawnAttackRanged, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(ZBPawn& /*pawn*/, float /*deltaTime*/) {}
};
