#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The skeleton cannot die for good: a fixed time after it falls it rebuilds itself with new
// health, unless it fell out of the level or into water.
class ZBPawnSkeleton : public engine::Script {
    ZB_TYPE(ZBPawnSkeleton, engine::Script)
public:
    ZBLifeController* lifecontroller = nullptr;
    ZBPawn* owner = nullptr;
    float delayRebuild = 0.0f;  // seconds down before the rebuild
    int pawnIndex = -1;
    // Rebuilt and not fallen since; the round's recount counts these for the spell score.
    bool revived = false;

    // After the pawn's life controller was initialised.
    void Init(ZBPawn* inOwner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);
};
