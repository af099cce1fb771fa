#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A point where a pawn can act (push a block, turn a fence, strike an object).
class ZBPointOfInterestForPawns : public engine::Script {
    ZB_TYPE(ZBPointOfInterestForPawns, engine::Script)
public:
    bool isEnable = true;
    bool hasGround = true;  // whether a ground stands under it; CheckGroundExist keeps it once built

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, isEnable);
    }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
    void CheckGroundExist() {}
};
