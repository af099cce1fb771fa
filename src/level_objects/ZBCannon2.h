#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A generator that fires hazards and snowballs at an interval.
class ZBCannon2 : public engine::Script {
    ZB_TYPE(ZBCannon2, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void FixedTick(float /*deltaTime*/) {}
};
