#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

// An object pawns strike down, with points of interest for the pawns that strike it.
class ZBDestructibleObject : public engine::Script {
    ZB_TYPE(ZBDestructibleObject, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, thisTarget);
    }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
    void ShoudActivatePOIs(bool /*activate*/) {}
};
