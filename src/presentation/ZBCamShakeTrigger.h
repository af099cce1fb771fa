#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Shakes the level camera when triggered.
class ZBCamShakeTrigger : public engine::Script {
    ZB_TYPE(ZBCamShakeTrigger, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
};
