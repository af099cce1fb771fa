#pragma once

#include "core/ZBPool.h"
#include "pawns/PawnsFwd.h"

using ZBProjectilePool = ZBPool<ZBProjectile>;

// The level's projectiles: one pool for every kind (a freed projectile is handed out for any
// template), stepped once per fixed step before the pawns and emptied when a round stops.
// Its one value lives in the level context, so a level's unload drops it.
class ZBProjectileSystem {
public:
    ZBProjectilePool pool;

    // The current level's.
    static ZBProjectileSystem& Instance();

    // A free projectile (the last freed one first) or a new copy of the template, taken out of
    // any parent, reset and active. Null when the pool has nothing and no template is given.
    static ZBProjectile* GetProjectile(const ZBProjectile* projectileTemplate);
    // Hides it and frees its slot; a projectile not of the pool is only hidden.
    static void Recycle(ZBProjectile* projectile);
    // Ticks every active projectile in pool order.
    static void Simulate(float deltaTime);
    // Every projectile back to the pool, each slot free exactly once.
    static void RecycleAll();
};
