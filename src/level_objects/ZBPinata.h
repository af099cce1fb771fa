#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A pinata that gives rewards when hit or acted on.
class ZBPinata : public engine::Script {
    ZB_TYPE(ZBPinata, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
};
