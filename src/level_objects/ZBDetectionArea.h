#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Volumes that gather the tiles and targets inside them and run rules on them.
class ZBDetectionArea : public engine::Script {
    ZB_TYPE(ZBDetectionArea, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
};
