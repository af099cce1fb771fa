#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

// A pile of planks builder pawns pick up.
class ZBPlanksRefill : public engine::Script {
    ZB_TYPE(ZBPlanksRefill, engine::Script)
public:
    engine::Ref<ZBTarget> targetComp;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, targetComp);
    }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
};
