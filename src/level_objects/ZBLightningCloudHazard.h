#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A cloud that strikes the tiles of its detection area.
class ZBLightningCloudHazard : public engine::Script {
    ZB_TYPE(ZBLightningCloudHazard, engine::Script)
public:
    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
