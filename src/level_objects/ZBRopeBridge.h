#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A bridge that breaks when too much weight stands on it.
class ZBRopeBridge : public engine::Script {
    ZB_TYPE(ZBRopeBridge, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
};
