#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Volumes that gather the tiles and targets inside them and run rules on them.
class ZBDetectionArea : public engine::Script {
    ZB_TYPE(ZBDetectionArea, engine::Script)
public:
    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
