#include "pawns/ZBProjectileSystem.h"

#include <optional>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "pawns/ZBProjectile.h"

ZBProjectileSystem::~ZBProjectileSystem() {
    for (int i = 0; i < pool.Count(); ++i)
        if (ZBProjectile* projectile = pool.InstanceAt(i); projectile && projectile->system == this)
            projectile->system = nullptr;
}

ZBProjectile* ZBProjectileSystem::GetProjectileFrom(const ZBProjectile* projectileTemplate) {
    const ZBProjectilePool::Taken taken = pool.GetInstance(projectileTemplate);
    ZBProjectile* projectile = taken.instance;
    if (!projectile) return nullptr;
    projectile->instanceIndex = taken.index;
    projectile->system = this;
    // A recycled one may still hang on what it stuck to.
    projectile->transform()->SetParent(nullptr);
    projectile->Initialize();
    projectile->gameObject()->SetActive(true);
    return projectile;
}

void ZBProjectileSystem::Recycle(ZBProjectile* projectile) {
    if (!projectile) return;
    if (ZBProjectileSystem* home = projectile->system)
        home->RecycleInto(projectile);
    else
        projectile->gameObject()->SetActive(false);
}

void ZBProjectileSystem::RecycleInto(ZBProjectile* projectile) {
    if (!projectile) return;
    projectile->gameObject()->SetActive(false);
    // Only the slot it was taken from, so a stray projectile never frees another's slot.
    if (pool.InstanceAt(projectile->instanceIndex) == projectile) pool.FreeInstance(projectile->instanceIndex);
}

void ZBProjectileSystem::Simulate(ZBStep& step) {
    if (!step.projectiles) return;
    const ZBProjectilePool& pool = step.projectiles->pool;
    // Projectiles are never in the physics world, so what their casts see cannot move while
    // they fly: one sync serves every cast of the pass.
    std::optional<engine::ScopedManualSync> manualSync;
    for (int i = 0; i < pool.Count(); ++i) {
        ZBProjectile* projectile = pool.InstanceAt(i);
        if (!projectile || !projectile->active) continue;
        if (!manualSync) {
            engine::Physics::SyncTransforms();
            manualSync.emplace();
        }
        projectile->FixedTick(step);
    }
}

void ZBProjectileSystem::RecycleAll() {
    for (int i = 0; i < pool.Count(); ++i) {
        ZBProjectile* projectile = pool.InstanceAt(i);
        if (!projectile) continue;
        if (projectile->active) {
            projectile->active = false;
            projectile->disappearTimer = -1.0f;
        }
        projectile->gameObject()->SetActive(false);
        pool.FreeInstance(i);
    }
}
