#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBTargetVolume.h"

// A goal pool that counts the pawns it takes in. For now a round start clears the count and the
// win; draining, pawns to win and the fill graphics come with the pawn AI's goals.
class ZBPawnCounter : public engine::Script {
    ZB_TYPE(ZBPawnCounter, engine::Script)
public:
    bool goalIsWin = false;  // set once the pool holds the pawns needed to win
    float pawnCount = 0.0f;  // a float: draining lowers it over time
    engine::Ref<ZBTargetVolume> volume;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("volume", volume);
    }

    void Init();
    void FixedTick(float deltaTick);
};
