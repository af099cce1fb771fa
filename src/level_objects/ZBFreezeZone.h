#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// An area that keeps what is inside frozen. It is in the registry exactly while it is enabled
// (a stand-in otherwise, docs/STAND-INS.md).
class ZBFreezeZone : public engine::Script {
    ZB_TYPE(ZBFreezeZone, engine::Script)
public:
    void FixedTick(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
