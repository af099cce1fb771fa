#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A trap that moves along a line; its owner never ticks it.
class ZBLinearTrap : public engine::Script {
    ZB_TYPE(ZBLinearTrap, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
};
