#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

// A rolling snowball fired by a cannon; it grows as it rolls and melts when heated. A stand-in
// (docs/STAND-INS.md) that carries its target for the registry.
class ZBSnowBall : public engine::Script {
    ZB_TYPE(ZBSnowBall, engine::Script)
public:
    engine::Ref<ZBTarget> target;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, target);
    }

    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
};
