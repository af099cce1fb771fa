/*
 * Runs a ghost that rises from a house, glides to the nearest prey and removes it a moment after
 * the bite, while a second component plays the matching clips and trail. FixedTick drives the
 * state from waiting through appear to following; TargetFound starts it and Restart puts it back.
 * Within following, a step settles a pending bite, searches, moves and then tests for a new bite.
 * One timer serves both the appearance and the bite cooldown. The attack clip reports back through
 * OnFinishAttackAnimation, which chooses the next look and leaves the hunt alone.
 */
#include "level_objects/ZBGiantGhostController.h"

#include "core/HashChain.h"
#include "core/ZBDebug.h"
#include "core/ZBStep.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBSpookLooks.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBGiantGhostController);
ZB_REGISTER_COMPONENT(ZBGiantGhostAnimController);
// Bound in the level's data to the event that wakes the ghost.
ZB_REGISTER_METHOD(ZBGiantGhostController, TargetFound);
ZB_REGISTER_METHOD(ZBGiantGhostController, ActiveGiantGhost);

namespace {
const ZBDebug logger = ZBDebug::New("ZBGiantGhostController");
}  // namespace

// --- Looks -----------------------------------------------------------------------------

void ZBGiantGhostAnimController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _animPlayer);
    ZB_FIELD(v, appearAnim);
    ZB_FIELD(v, normalIdleAnim);
    ZB_FIELD(v, normalToEvilAnim);
    ZB_FIELD(v, evilWalkAnim);
    ZB_FIELD(v, attackAnim);
    ZB_FIELD(v, trailParticles);
}

void ZBGiantGhostAnimController::Init(ZBGiantGhostController* inOwner, bool isHidden) {
    owner = inOwner;
    engine::ParticleSystem* trail = trailParticles.Get();
    // The authored scales are read once: RescaleTrail overwrites the local scale later, and
    // reading it again would build on the changed value.
    if (!initialized) {
        initialized = true;
        if (trail) {
            // The trail starts with the ghost, never on its own.
            trail->main.playOnAwake = false;
            engine::Transform* t = trail->transform();
            baseLocalScaleTrail = t->localScale().x;
            baseScaleParentTrail = t->parent() ? t->parent()->lossyScale().x : 1.0f;
        }
    }
    StopAllRoutines();
    if (trail) trail->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    if (isHidden) return;
    PlayNormalIdle();
    PlayTrail();
}

void ZBGiantGhostAnimController::RescaleTrail() {
    engine::ParticleSystem* trail = trailParticles.Get();
    if (!trail || baseScaleParentTrail == 0.0f) return;
    engine::Transform* t = trail->transform();
    const float parentScale = t->parent() ? t->parent()->lossyScale().x : 1.0f;
    // With a local scale of 2 recorded under a parent of 1, a parent now at 0.5 gives 0.5 * 2 / 1
    // = 1.
    const float s = parentScale * baseLocalScaleTrail / baseScaleParentTrail;
    t->SetLocalScale({s, s, s});
}

void ZBGiantGhostAnimController::PlayTrail() {
    RescaleTrail();
    if (engine::ParticleSystem* trail = trailParticles.Get()) trail->Play();
}

void ZBGiantGhostAnimController::PlayAppear(float duration) {
    StopAllRoutines();
    engine::AnimationPlayer* player = _animPlayer.Get();
    if (!player || !appearAnim.IsValid() || !(duration > 0.0f)) {
        // Nothing to rise with: straight to the idle, and the trail without waiting.
        PlayNormalIdle();
        PlayTrail();
        return;
    }
    // The clip may outlast this component, so the callback holds a handle and checks it rather
    // than capturing this.
    engine::Ref<ZBGiantGhostAnimController> self(this);
    player->PlayWithDuration(appearAnim, duration, engine::AnimationPlayer::kBaseLayer, [self] {
        if (ZBGiantGhostAnimController* c = self.Get()) c->PlayNormalIdle();
    });
    StartRoutine(FollowAppearance());
}

engine::Routine ZBGiantGhostAnimController::FollowAppearance() {
    co_await engine::NextFrame{};
    PlayTrail();
    // The ghost grows while it rises; the trail keeps to its size.
    for (;;) {
        const engine::AnimationPlayer* player = _animPlayer.Get();
        if (!player) co_return;
        const engine::AnimationState* current = player->currentState();
        // Another clip taking over, such as the idle started at the end of the rise, ends the
        // routine.
        if (!current || current != player->FindState(appearAnim.clip)) co_return;
        RescaleTrail();
        co_await engine::NextFrame{};
    }
}

void ZBGiantGhostAnimController::PlayEvilWalk() {
    engine::Ref<ZBGiantGhostAnimController> self(this);
    // The walk is chained to the end of normalToEvilAnim, so the ghost finishes changing before it
    // walks.
    PlaySpookClipAt(_animPlayer.Get(), normalToEvilAnim, 0.0f, [self] {
        if (ZBGiantGhostAnimController* c = self.Get()) PlaySpookClipAt(c->_animPlayer.Get(), c->evilWalkAnim, 0.0f);
    });
}

void ZBGiantGhostAnimController::PlayAttack() {
    engine::Ref<ZBGiantGhostAnimController> self(this);
    // The end of the clip asks the owner what to play next, since the prey may be gone by then.
    PlaySpookClipAt(_animPlayer.Get(), attackAnim, 0.0f, [self] {
        if (ZBGiantGhostAnimController* c = self.Get())
            if (ZBGiantGhostController* ghost = c->owner.Get()) ghost->OnFinishAttackAnimation();
    });
}

void ZBGiantGhostAnimController::PlayNormalIdle() {
    PlaySpookClipAt(_animPlayer.Get(), normalIdleAnim, engine::Random::Range(0.0f, 1.0f));
}

void ZBGiantGhostAnimController::Freeze(bool freeze) { FreezeSpookLook(_animPlayer.Get(), freeze); }

// --- The ghost -------------------------------------------------------------------------

void ZBGiantGhostController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, configuration);
    ZB_FIELD(v, giantGhost);
    ZB_FIELD(v, animController);
    ZB_FIELD(v, houseMesh);
    ZB_FIELD(v, ghostTarget);
}

void ZBGiantGhostController::Awake() { collisionTarget.assign(kMaxColliders, nullptr); }

void ZBGiantGhostController::Restart() {
    gameObject()->SetActive(true);
    if (engine::Transform* body = giantGhost.Get()) {
        body->SetPosition(transform()->position());
        body->SetLocalRotation(engine::Quaternion::identity);
        body->gameObject()->SetActive(false);
    }
    isVisible = false;
    SetActiveHouseMesh(true);
    state = GiantGhostStates::waiting;
    time = 0.0f;
    hadTarget = false;
    target = nullptr;
    // Cleared before Freeze below, which calls KillTarget: a prey left from the last round would
    // otherwise be destroyed at the start of the new one.
    targetToKill = nullptr;
    timeDelayKill = 0.0f;
    distanceToTarget = engine::Vector3::zero;
    if (ZBGiantGhostAnimController* anim = animController.Get()) anim->Init(this, true);
    Freeze(false);
}

void ZBGiantGhostController::Freeze(bool freeze) {
    isFrozen = freeze;
    if (ZBGiantGhostAnimController* anim = animController.Get()) anim->Freeze(freeze);
    // A pending bite is carried out at once, on freezing and on unfreezing alike, and not after
    // its delay.
    KillTarget();
    // This drops what is left of a cooldown; during appear it ends the wait, so the next step that
    // runs swaps the house for the ghost.
    time = 0.0f;
}

void ZBGiantGhostController::SetActiveHouseMesh(bool active) {
    if (engine::GameObject* house = houseMesh.Get()) house->SetActive(active);
    // The ghost's own target is switched opposite to the house, so it is off while the ghost
    // sleeps.
    if (ZBTarget* own = ghostTarget.Get()) own->gameObject()->SetActive(!active);
}

void ZBGiantGhostController::TargetFound() {
    if (!isVisible) {
        ActiveGiantGhost();
        return;
    }
    state = GiantGhostStates::following;
    // Makes the next step that finds prey play the change to the evil walk again.
    hadTarget = false;
}

void ZBGiantGhostController::ActiveGiantGhost() {
    state = GiantGhostStates::appear;
    time = configuration ? configuration->timeToConvertInGhost : 0.0f;
    isVisible = true;
    if (ZBGiantGhostAnimController* anim = animController.Get()) anim->PlayAppear(time);
    if (engine::Transform* body = giantGhost.Get()) body->gameObject()->SetActive(true);
}

void ZBGiantGhostController::OnFinishAttackAnimation() {
    ZBGiantGhostAnimController* anim = animController.Get();
    if (!anim) return;
    if (state == GiantGhostStates::following && hadTarget)
        anim->PlayEvilWalk();
    else
        anim->PlayNormalIdle();
}

void ZBGiantGhostController::FixedTick(ZBStep& step) {
    if (!step.level || !step.Running() || isFrozen) return;
    engine::Transform* body = giantGhost.Get();
    if (!configuration || !body) {
        if (!warned_)
            logger.Error(!configuration ? "no configuration: the ghost stays asleep" : "no giantGhost body", this);
        warned_ = true;
        return;
    }
    switch (state) {
        case GiantGhostStates::waiting:
            return;
        case GiantGhostStates::appear:
            // With 1 second and steps of 0.25, four steps use up the time, the fifth swaps the
            // house for the ghost and the sixth is the first to hunt.
            if (time > 0.0f) {
                time -= step.deltaTime;
                return;
            }
            SetActiveHouseMesh(false);
            state = GiantGhostStates::following;
            hadTarget = false;
            return;
        case GiantGhostStates::following:
            break;
    }

    if (targetToKill) {
        // Settled before the search, so the step that removes a prey can already pick the next
        // one.
        timeDelayKill -= step.deltaTime;
        if (timeDelayKill <= 0.0f) KillTarget();
    }
    FindTarget(body->position());
    ZBTarget* prey = target.Get();
    if (!prey) {
        timeDelayKill = 0.0f;
        // hadTarget limits the idle to the step in which the prey is lost; otherwise it would
        // start anew each step.
        if (hadTarget) {
            hadTarget = false;
            if (ZBGiantGhostAnimController* anim = animController.Get()) anim->PlayNormalIdle();
        }
        return;
    }
    if (!hadTarget) {
        hadTarget = true;
        if (ZBGiantGhostAnimController* anim = animController.Get()) anim->PlayEvilWalk();
    }

    const engine::Vector3 at = prey->GetPosition();
    const engine::Vector3 d = at - body->position();
    // Standing on the prey: no way to head, so it stays put and the bite check sees no gap.
    const float length = d.magnitude();
    const engine::Vector3 move = length > 0.0f ? d / length * configuration->speed * step.deltaTime : engine::Vector3::zero;
    body->SetPosition(body->position() + move);
    // The gap after the move is what CheckBite reads: 3 units away at speed 5 and a step of 0.02
    // leaves 3 - 0.1 = 2.9.
    distanceToTarget = d - move;
    const engine::Vector3 look = at - body->position();
    if (look.sqrMagnitude() > 0.0f) body->SetRotation(engine::Quaternion::LookRotation(look));

    if (time > 0.0f)
        time -= step.deltaTime;
    else
        CheckBite();
}

void ZBGiantGhostController::FindTarget(const engine::Vector3& from) {
    // The bitten prey stays the prey until it is gone.
    if (ZBTarget* waiting = targetToKill.Get()) {
        target = waiting;
        return;
    }
    target = nullptr;
    // The query may write up to kMaxColliders entries, so the buffer must have that size even if
    // Awake has not run.
    if (collisionTarget.size() != static_cast<size_t>(kMaxColliders)) collisionTarget.assign(kMaxColliders, nullptr);
    amountCol = engine::Physics::OverlapSphereNonAlloc(from, configuration->radiusAreaDetection, collisionTarget.data(),
                                                       kMaxColliders, configuration->layerToAttack,
                                                       engine::QueryTriggerInteraction::Collide);
    float best = kFarthestPreySq;
    const ZBTarget* own = ghostTarget.Get();
    for (int i = 0; i < amountCol; ++i) {
        const engine::Collider* collider = collisionTarget[static_cast<size_t>(i)];
        ZBTarget* candidate = collider ? collider->gameObject()->GetComponent<ZBTarget>() : nullptr;
        if (!candidate || candidate == own) continue;
        // Something already eaten but still standing is no prey.
        if (const ZBLifeController* life = candidate->lifeController.Get(); life && life->IsDead()) continue;
        const float sq = (candidate->GetPosition() - from).sqrMagnitude();
        // Strictly less, so of two equally near the first found wins, and a prey at or beyond
        // kFarthestPreySq is not taken.
        if (sq < best) {
            best = sq;
            target = candidate;
        }
    }
}

void ZBGiantGhostController::CheckBite() {
    ZBTarget* prey = target.Get();
    // Without this check, a cooldown shorter than the kill delay would let a later step bite the
    // same prey again, and KillTarget below would remove it before its delay was over.
    if (!prey || prey == targetToKill.Get()) return;
    // Squares are compared: with a distanceToEat of 1, a gap of 0.9 gives 0.81 and bites, while a
    // gap of exactly 1 does not.
    if (distanceToTarget.sqrMagnitude() >= configuration->distanceToEatSQ) return;
    KillTarget();
    targetToKill = prey;
    timeDelayKill = configuration->killTargetDelay;
    time = configuration->attackCooldown;
    if (ZBGiantGhostAnimController* anim = animController.Get()) anim->PlayAttack();
}

void ZBGiantGhostController::KillTarget() {
    ZBTarget* prey = targetToKill.Get();
    // Let go before the removal, so a call back into KillTarget during it finds nothing to destroy
    // again.
    targetToKill = nullptr;
    if (prey) prey->DestroyImmediately(this);
}

// Folds the state, both flags and the body's position into the chain; timers and the current prey
// stay out, and a ghost without a body adds no point.
void ZBGiantGhostController::Fold(HashChain& chain) const {
    chain.Push(hash_keys::Of("ghost", 2), static_cast<int32_t>(state));
    chain.Push(hash_keys::Of("frozen", 2), isFrozen ? 1 : 0);
    chain.Push(hash_keys::Of("visible", 2), isVisible ? 1 : 0);
    if (const engine::Transform* moved = giantGhost.Get()) {
        const engine::Vector3 p = moved->position();
        chain.PushPoint(p.x, p.y, p.z, hash_keys::Of("x", 3), hash_keys::Of("y", 3), hash_keys::Of("z", 3));
    }
}
