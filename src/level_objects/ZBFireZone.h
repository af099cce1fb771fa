#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// An area that heats the targets inside its radius.
class ZBFireZone : public engine::Script {
    ZB_TYPE(ZBFireZone, engine::Script)
public:
    void Init();
    void FixedTick(float deltaTime);
};
