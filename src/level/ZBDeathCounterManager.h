#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// Marks on the board where pawns died. No pawn dies yet, so there is nothing to count.
class ZBDeathCounterManager : public engine::Script {
    ZB_TYPE(ZBDeathCounterManager, engine::Script)
public:
    int killStreakPawnsAmount = 1;
    void Fields(engine::FieldVisitor& v) override { v.Field("killStreakPawnsAmount", killStreakPawnsAmount); }

    void Init() {}
    void Restart() {}
};
