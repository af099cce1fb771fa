#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "pawns/PawnDeathData.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// Marks on the board where pawns died. The markers' look and their streaks come with the
// level's death counters; until then each request is only recorded.
class ZBDeathCounterManager : public engine::Script {
    ZB_TYPE(ZBDeathCounterManager, engine::Script)
public:
    struct CounterRequest {
        engine::Ref<ZBTileGroup> tileGroup;
        engine::Ref<ZBGround> ground;
        DeathCounterType type = DeathCounterType::Other;
        engine::Vector3 direction;
    };
    int killStreakPawnsAmount = 1;
    std::vector<CounterRequest> requests;
    void Fields(engine::FieldVisitor& v) override { v.Field("killStreakPawnsAmount", killStreakPawnsAmount); }

    void Init() {}
    void Restart() { requests.clear(); }
    void CreateCounter(ZBTileGroup* tileGroup, ZBGround* ground, DeathCounterType type, const engine::Vector3& direction);
};
