/*
 * Adapts the pawn's melee attack to golfing through attack callbacks and a step of its own.
 * OnDetectTarget filters what may be attacked, PreAttack turns a moving hazard around, and
 * FixedTick holds the pawn in place and bans a target that took too long. FixedTick also writes
 * the melee part's state and timer, so the two depend on each other's state values.
 */
#include "pawns/ZBPawnGolfer.h"

#include <algorithm>

#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "core/ZBStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

void ZBPawnGolfer::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, hitSpeedMultiplier);
    ZB_FIELD(v, timeToStopWaiting);
}

void ZBPawnGolfer::Init(ZBPawn* inOwner) {
    owner = inOwner;
    atckComp = inOwner ? inOwner->melee.Get() : nullptr;
    if (ZBPawnAttackMelee* attack = atckComp.Get()) attack->AddUser(this);
}

bool ZBPawnGolfer::IsBanned(const ZBTarget* target) const {
    return std::any_of(bannedTargets.begin(), bannedTargets.end(),
                       [&](const engine::Ref<ZBTarget>& ref) { return ref.Get() == target; });
}

void ZBPawnGolfer::FixedTick(ZBStep& step) {
    ZBPawnAttackMelee* attack = atckComp.Get();
    if (!owner || !attack) return;
    const engine::Vector3 at = owner->physicPosition();
    // Runs before the early returns, so bans also expire while the pawn falls or is knocked.
    // Distances are compared squared: with a range of 5 the limit is 25, and a target 6 away (36)
    // is released, as is one that no longer exists.
    std::erase_if(bannedTargets, [&](const engine::Ref<ZBTarget>& ref) {
        const ZBTarget* target = ref.Get();
        return !target || (target->GetPosition() - at).sqrMagnitude() > attack->detectionRangeSq;
    });

    ZBTarget* aiTarget = owner->ai2->blackboard ? owner->ai2->blackboard->target.Get() : nullptr;
    if (!aiTarget || owner->movement->falling || owner->knockback->knocked) return;

    const AttackMeleeStates state = attack->attackState;
    if (state == AttackMeleeStates::walkingToTarget || state == AttackMeleeStates::preparingAttack ||
        state == AttackMeleeStates::attackingLock)
        owner->movement->StopMovementCompletly();
    if (state != AttackMeleeStates::walkingToTarget) {
        // Only waiting in the walking state counts. The return above for falling, a knock or no
        // target leaves the timer as it was.
        timer = 0.0f;
        return;
    }
    timer += step.deltaTime;
    if (timer > timeToStopWaiting) {
        timer = 0.0f;
        // Through the after-attack pause and the cooldown, as if it had struck.
        attack->attackState = AttackMeleeStates::afterAttack;
        // This is the melee part's timer, restarted for the pause; the golfer's own was cleared
        // above.
        attack->timer = 0.0f;
        bannedTargets.emplace_back(aiTarget);
    }
}

bool ZBPawnGolfer::PreStartAttackCallback(ZBTarget* /*target*/) { return true; }

bool ZBPawnGolfer::OnDetectTarget(ZBTarget* target) { return target && target->canBeGolfed && !IsBanned(target); }

bool ZBPawnGolfer::PreAttack(ZBTarget* target) {
    if (!target) return true;
    target->FindFreezeLinks();  // the hazard link, when the hazard was added after the target
    ZBPhysicsHazard* hazard = target->physicHazzard.Get();
    engine::Rigidbody* body = hazard ? hazard->body.Get() : nullptr;
    if (!body) return true;
    // Read before the body is stopped, because the push is built from it. A velocity of (4, 0, 0)
    // with a multiplier of 50 gives a force of (-200, 0, 0).
    const engine::Vector3 v = body->velocity();
    body->ResetInertiaTensor();
    body->SetVelocity(engine::Vector3::zero);
    body->SetAngularVelocity(engine::Vector3::zero);
    target->ApplyForce(-v * hitSpeedMultiplier, target->GetPosition(), engine::ForceMode::Force);
    return true;
}
