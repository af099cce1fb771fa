#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Starts a camera cinematic, once or each time it is enabled.
class ZBCameraCinematicTrigger : public engine::Script {
    ZB_TYPE(ZBCameraCinematicTrigger, engine::Script)
public:
    void Init();
    void Restart();
};
