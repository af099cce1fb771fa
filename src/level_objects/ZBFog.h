#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Fog that makes the tiles of its detection area dangerous.
class ZBFog : public engine::Script {
    ZB_TYPE(ZBFog, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
};
