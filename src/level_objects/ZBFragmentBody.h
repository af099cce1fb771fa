#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A body that shatters when a physics hazard enters it.
class ZBFragmentBody : public engine::Script {
    ZB_TYPE(ZBFragmentBody, engine::Script)
public:
    void Init();
    void ReStart();
    void FixedTick(float deltaTime);
};
