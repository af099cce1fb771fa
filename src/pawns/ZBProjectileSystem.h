#pragma once

// The level's projectiles. None fly yet: stepping and recycling have nothing to do.
class ZBProjectileSystem {
public:
    static void Simulate(float /*deltaTime*/) {}
    static void RecycleAll() {}
};
