#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Base of the level enemies: the registry restarts every one each round and ticks it while its
// object is active. No enemy is built on it yet (docs/STAND-INS.md).
class ZBDangerousEnemy : public engine::Script {
    ZB_TYPE(ZBDangerousEnemy, engine::Script)
public:
    virtual void Restart() {}
    virtual void FixedTick(float /*deltaTime*/) {}
    // true freezes, false unfreezes.
    virtual void Freeze(bool /*freeze*/) {}
};
