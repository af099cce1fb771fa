#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Starts a camera cinematic, once or each time it is enabled.
class ZBCameraCinematicTrigger : public engine::Script {
    ZB_TYPE(ZBCameraCinematicTrigger, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
};
