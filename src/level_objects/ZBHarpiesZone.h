#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// An area whose harpies go for the targets that enter it.
class ZBHarpiesZone : public engine::Script {
    ZB_TYPE(ZBHarpiesZone, engine::Script)
public:
    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
