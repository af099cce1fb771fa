/*
 * Turns one contact between a pawn and a hazard into damage, a knock and, for a bomber, an
 * explosion. Two separate switches choose damage and knock, and damage comes first because the
 * spikes check reads whether the pawn is dead by then.
 */
#include "pawns/ZBPawnHazardHit.h"

#include "engine/core/Transform.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBTarget.h"

void ApplyHazardHit(ZBPawn& pawn, ZBPhysicsHazard& hazard) {
    const engine::Transform& at = *hazard.transform();
    // The origin lies 8 units behind the hazard, so the push leans the way it faces. With the
    // hazard at zero facing +z, a pawn at (2,0,0) is pushed along (2,0,8) normalized, about
    // (0.24,0,0.97).
    const engine::Vector3 origin = at.position() - at.forward() * 8.0f;
    const engine::Vector3 dir = (pawn.physicPosition() - origin).normalized();
    ZBTarget* hazardTarget = hazard.thisTarget.Get();

    bool damage = true;
    bool knock = true;
    if (hazard.IsFrozen()) {
        damage = !hazard.freezeConfigs.freezeDamage;
        knock = !hazard.freezeConfigs.freezeKnockback;
    }
    // The moving rules can only take away: a switch already turned off by freezing stays off.
    if (hazard.onlyDealDamageWhenMoving) damage = damage && hazard.isMoving;
    if (hazard.onlyApplyKnockbackWhenMoving) knock = knock && hazard.isMoving;

    ZBLifeController* life = &*pawn.lifeController;
    if (damage)
        life->ReceiveDamage(hazard.damage, dir, origin, hazard.registerAsDamageFrom, hazardTarget, false, false,
                            hazard.damageType, false);

    if (knock && hazard.knockback > 0) {
        bool send = true;
        // A crusher flattens a pawn unless its animation asks for the ragdoll.
        if (hazard.registerAsDamageFrom == ZBDamageFrom::Roller) {
            const ZBPawnAnimation* anim = pawn.animController.Get();
            send = anim && anim->goRagdollWhenCrushed;
        }
        if (hazard.registerAsDamageFrom == ZBDamageFrom::Spikes && life->IsDead() && life->canDie) send = false;
        if (send && hazardTarget)
            if (ZBKnockback* sender = hazardTarget->knockback.Get())
                sender->SendKnockback(pawn.thisTarget.Get(), dir, static_cast<float>(hazard.knockback),
                                      static_cast<float>(hazard.ragdollForceTime), true, 1.0f);
        // Runs even when no knock was sent, for example when a roller crushes a pawn.
        hazard.ImpactWithPawn();
    }

    if (pawn.pawnType == ZBPawnType::PawnBomber && hazard.canExplosionWithBomber) {
        if (ZBLifeController* hazardLife = hazard.hazzardLifeController.Get())
            hazardLife->KillEntity(ZBDamageFrom::PawnBomber, hazardTarget, false, ZBDamageType::Normal);
        if (ZBPawnExplotions* bomb = pawn.pawnExplotions.Get()) bomb->ExplodePawn();
    }
}
