#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// An area that pushes the targets of chosen kinds with a force.
class ZBApplyForceZone : public engine::Script {
    ZB_TYPE(ZBApplyForceZone, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void FixedTick(float /*deltaTime*/) {}
};
