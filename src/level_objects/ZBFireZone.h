#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// An area that heats the targets inside its radius.
class ZBFireZone : public engine::Script {
    ZB_TYPE(ZBFireZone, engine::Script)
public:
    void Init();
    void FixedTick(float deltaTime);
};
