#pragma once

#include "core/CoreFwd.h"
#include "core/ZBPool.h"
#include "pawns/PawnsFwd.h"

using ZBProjectilePool = ZBPool<ZBProjectile>;

// The level's projectiles: one pool for every kind (a freed projectile is handed out for any
// template), stepped once per fixed step before the pawns and emptied when a round stops.
// Its one value lives in the level context, so a level's unload drops it.
class ZBProjectileSystem {
public:
    ZBProjectilePool pool;

    ZBProjectileSystem() = default;
    // Its projectiles may outlive it (a scene torn down after its level): they forget it.
    ~ZBProjectileSystem();
    ZBProjectileSystem(const ZBProjectileSystem&) = delete;
    ZBProjectileSystem& operator=(const ZBProjectileSystem&) = delete;

    // A free projectile (the last freed one first) or a new copy of the template, taken out of
    // any parent, reset and active. Null when the pool has nothing and no template is given.
    ZBProjectile* GetProjectileFrom(const ZBProjectile* projectileTemplate);
    // Hides it and frees its slot; a projectile not of the pool is only hidden.
    void RecycleInto(ZBProjectile* projectile);
    // Back to the system it was taken from; one of none is only hidden.
    static void Recycle(ZBProjectile* projectile);
    // Ticks every active projectile of the step's system in pool order.
    static void Simulate(ZBStep& step);
    // Every projectile back to the pool, each slot free exactly once.
    void RecycleAll();
};
