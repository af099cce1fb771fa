#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A trap that moves along a loop and pushes what is in its way.
class ZBForceTrap : public engine::Script {
    ZB_TYPE(ZBForceTrap, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void FixedTick(float /*deltaTime*/) {}
};
