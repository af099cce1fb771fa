// ZBTarget's explosion side: what a blast of a target sets off on its level object.
#include "level_objects/ZBCrackedSurface.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

namespace {
constexpr float kTargetBlastStrength = 10.0f;
constexpr float kWholeLook = 100.0f;  // any share of 1 or more throws every piece
}  // namespace

void ZBTarget::Explode(ZBTarget* sender, bool forceKill) {
    ZBLifeController* life = lifeController.Get();
    if (life && life->IsDead()) return;
    if (ZBCrackedSurface* surface = crackedSurface.Get()) surface->Explode(sender);
    if (ZBExplosionBehaviour* blast = explotions.Get()) blast->Explode();
    // The cracked floor may have killed it meanwhile (its bomber's blast).
    if (life && forceKill && !life->IsDead())
        life->KillEntity(ZBDamageFrom::Undefined, sender, false, ZBDamageType::Normal);
    if (ZBDestructibleVisual* visual = destructible.Get(); visual && configs.updateDestructibles)
        visual->Explosion(transform()->position(), kTargetBlastStrength, kWholeLook);
}
