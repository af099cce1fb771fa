#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A portal that teleports targets from an open entrance to its exit.
class ZBPortal : public engine::Script {
    ZB_TYPE(ZBPortal, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void FixedTick(float /*deltaTime*/) {}
};
