#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A ground that cracks and breaks under pawns.
class ZBCrackedSurface : public engine::Script {
    ZB_TYPE(ZBCrackedSurface, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
};
