#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A cloud that strikes the tiles of its detection area.
class ZBLightningCloudHazard : public engine::Script {
    ZB_TYPE(ZBLightningCloudHazard, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
};
