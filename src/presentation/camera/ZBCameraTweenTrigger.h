#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A camera travel trigger; the registry deactivates its object at level start.
class ZBCameraTweenTrigger : public engine::Script {
    ZB_TYPE(ZBCameraTweenTrigger, engine::Script)
};
