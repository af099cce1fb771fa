/*
 * Turns the pawn's outgoing knocks to one side. Init registers this object with the pawn's
 * knockback and melee parts; the melee callback then draws the side and the knockback callback
 * reads it.
 */
#include "pawns/ZBPawnGloomBro.h"

#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBTarget.h"

void ZBPawnGloomBro::Init(ZBPawn* inOwner) {
    owner = inOwner;
    ZBTarget* self = inOwner ? inOwner->thisTarget.Get() : nullptr;
    knockbackComp = self ? self->knockback.Get() : nullptr;
    if (ZBKnockback* knock = knockbackComp.Get()) knock->AddUser(this);
    attackComp = inOwner ? inOwner->melee.Get() : nullptr;
    if (ZBPawnAttackMelee* attack = attackComp.Get()) attack->AddUser(this);
}

bool ZBPawnGloomBro::PreStartAttackCallback(ZBTarget* /*target*/) {
    // The pawn's own stream, not the engine's: the side is gameplay and must replay.
    const ZBPawnAttackMelee* attack = attackComp.Get();
    // Outside the walk to the target the earlier side is kept. A draw of 0.7 means right, 0.5 or
    // less left.
    if (owner && attack && attack->attackState == AttackMeleeStates::walkingToTarget)
        attackRigthDir = owner->rng.NextFloat() > 0.5f;
    return true;
}

bool ZBPawnGloomBro::OnSendKnockBack(ZBKnockbackInfo& knockbackInfo) {
    if (!owner) return true;
    const engine::Vector3 right = owner->GetRightDirVector();
    knockbackInfo.hitDir = attackRigthDir ? right : -right;
    return true;
}
