#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A point the level camera can frame; the camera reads the registry's list when it sets up.
class ZBCameraTarget : public engine::Script {
    ZB_TYPE(ZBCameraTarget, engine::Script)
};
