#pragma once

#include "core/CoreFwd.h"

class HashChain;
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Base of the level enemies: the registry restarts every one each round and ticks it while its
// object is active; a target of kind DangerousEnemy hands its freezes to it.
class ZBDangerousEnemy : public engine::Script {
    ZB_TYPE(ZBDangerousEnemy, engine::Script)
public:
    virtual void Restart() {}
    virtual void FixedTick(ZBStep& /*step*/) {}
    // true freezes, false unfreezes; a frozen enemy keeps its state and does nothing.
    virtual void Freeze(bool /*freeze*/) {}
    // What the enemy's step changed, into the run hash: its state and the bodies it moves.
    virtual void Fold(HashChain& /*chain*/) const {}
};
