#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A trail of coins shown one by one.
class ZBCoinTrails : public engine::Script {
    ZB_TYPE(ZBCoinTrails, engine::Script)
public:
    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
