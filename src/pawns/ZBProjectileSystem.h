#pragma once

// The level's projectiles. A stand-in: none fly, so stepping and recycling have nothing to do.
class ZBProjectileSystem {
public:
    static void Simulate(float /*deltaTime*/) {}
    static void RecycleAll() {}
};
