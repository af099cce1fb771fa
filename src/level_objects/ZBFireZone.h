#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// An area that heats the targets inside its radius.
class ZBFireZone : public engine::Script {
    ZB_TYPE(ZBFireZone, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void FixedTick(float /*deltaTime*/) {}
};
