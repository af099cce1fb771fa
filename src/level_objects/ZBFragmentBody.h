#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A body that shatters when a physics hazard enters it.
class ZBFragmentBody : public engine::Script {
    ZB_TYPE(ZBFragmentBody, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void ReStart() {}
    void FixedTick(float /*deltaTime*/) {}
};
