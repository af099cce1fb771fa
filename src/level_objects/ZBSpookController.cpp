/*
 * Runs a roaming spook as a state machine that FixedTick advances once per step, together with the
 * component that shows its looks. From normal it searches around its home, chases what it finds,
 * attacks on reaching it, drifts home, rests out the cooldown and searches again; a raised mirror
 * sends it into Afraid instead, which Restart ends. One timer, time, serves as both cooldown and
 * fright delay, and one smoothing velocity carries the body through chase, return and fright. The
 * spook moves its body, while the flight moves the look component's own transform.
 */
#include "level_objects/ZBSpookController.h"

#include <limits>
#include <utility>

#include "core/HashChain.h"
#include "core/ZBDebug.h"
#include "core/ZBStep.h"
#include "core/ZBStepSounds.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/TweenComponent.h"
#include "level_objects/ZBSpookLooks.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"

namespace {
const ZBDebug logger = ZBDebug::New("ZBSpookController");
constexpr float kAfraidDelay = 0.2f;  // seconds before the flight starts
// Given to SmoothDamp as its speed cap, so the smoothing time alone shapes the motion.
constexpr float kUnlimitedSpeed = std::numeric_limits<float>::infinity();
}  // namespace

// --- Looks -----------------------------------------------------------------------------

void ZBSpookAnimController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _animPlayer);
    ZB_FIELD(v, additionalRederersAtttack);
    ZB_FIELD(v, normalIdleAnim);
    ZB_FIELD(v, normalToEvilAnim);
    ZB_FIELD(v, attackAnim);
    ZB_FIELD(v, distance);
    ZB_FIELD(v, timeAnim);
    ZB_FIELD(v, path);
    ZB_FIELD(v, pathPrin);
    ZB_FIELD(v, normalParticles);
    ZB_FIELD(v, evilParticles);
    ZB_FIELD(v, tweenPathAnim);
}

// Does nothing when the wanted look is already recorded in isShowingEvil, unless forced. A switch
// that does go through hides the attack renderers whichever look it shows, so only PlayAttack
// makes them visible. Empty references in the lists are skipped.
void ZBSpookAnimController::ShowLook(bool evil, bool force) {
    if (!force && evil == isShowingEvil) return;
    for (const auto& ref : evilParticles)
        if (engine::ParticleSystem* p = ref.Get()) p->gameObject()->SetActive(evil);
    for (const auto& ref : normalParticles)
        if (engine::ParticleSystem* p = ref.Get()) p->gameObject()->SetActive(!evil);
    for (const auto& ref : additionalRederersAtttack)
        if (engine::Renderer* r = ref.Get()) r->SetEnabled(false);
    isShowingEvil = evil;
}

// Starts at a random point of the clip, so spooks sharing one do not have to idle in step.
void ZBSpookAnimController::PlayIdle() {
    PlaySpookClipAt(_animPlayer.Get(), normalIdleAnim, engine::Random::Range(0.0f, 1.0f));
    ShowLook(false);
}

void ZBSpookAnimController::PlayNormalToEvil() {
    PlaySpookClipAt(_animPlayer.Get(), normalToEvilAnim, 0.0f);
    ShowLook(true);
}

void ZBSpookAnimController::PlayAttack() {
    // Shown first: a missing clip ends at once, and its end hides them again.
    for (const auto& ref : additionalRederersAtttack)
        if (engine::Renderer* r = ref.Get()) r->SetEnabled(true);
    // The clip can end long after this call, so the callback goes through a Ref it tests rather
    // than a bare this.
    engine::Ref<ZBSpookAnimController> self(this);
    PlaySpookClipAt(_animPlayer.Get(), attackAnim, 0.0f, [self] {
        if (ZBSpookAnimController* c = self.Get()) {
            c->PlayIdle();
            // Forced because PlayIdle skips the switch when the calm look is already recorded,
            // which would leave the attack renderers on.
            c->ShowLook(false, true);
        }
    });
}

// Moves one step along path by smoothing towards point idx, then, with the points used up, only
// turns towards pathPrin. The turn blends by four times the step: 0.02 s gives 0.08 of the way,
// and from 0.25 s on the clamp makes it a full turn.
void ZBSpookAnimController::FleeStep(float deltaTime) {
    engine::Transform& self = *transform();
    const float s = engine::Mathf::Clamp01(4.0f * deltaTime);
    auto blendForward = [&](const engine::Vector3& towards) {
        const engine::Vector3 dir = (towards - self.position()).normalized();
        const engine::Vector3 forward = engine::Vector3::Lerp(self.forward(), dir, s);
        // A blend of two opposite directions can cancel out: forward (0,0,1) and dir (0,0,-1) at s
        // = 0.5 give zero, which has no rotation, so the old one is kept.
        if (forward.sqrMagnitude() > 0.0f) self.SetRotation(engine::Quaternion::LookRotation(forward));
    };
    if (idx < static_cast<int32_t>(path.size())) {
        const engine::Transform* point = path[static_cast<size_t>(idx)].Get();
        // An empty entry uses up one step without movement, then the next point is tried.
        if (!point) {
            ++idx;
            return;
        }
        const engine::Vector3 to = point->position();
        self.SetPosition(
            engine::Vector3::SmoothDamp(self.position(), to, velocityReference, timeAnim, kUnlimitedSpeed, deltaTime));
        blendForward(to);
        // Measured after the move, so the point counts as reached in the step that arrives; with
        // the default 0.5, a remaining gap of 0.4 moves on to the next.
        if ((to - self.position()).magnitude() < distance) ++idx;
    } else if (const engine::Transform* look = pathPrin.Get()) {
        blendForward(look->position());
    }
}

void ZBSpookAnimController::Freeze(bool freeze) { FreezeSpookLook(_animPlayer.Get(), freeze); }

void ZBSpookAnimController::PlayPath(bool play) {
    engine::tween::TweenComponent* tween = tweenPathAnim.Get();
    if (!tween) return;
    if (play)
        tween->Play();
    else
        tween->Pause();
}

// --- The spook -------------------------------------------------------------------------

void ZBSpookController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, configuration);
    ZB_FIELD(v, _animController);
    ZB_FIELD(v, Spook);
    ZB_FIELD(v, velocityToNormalState);
    ZB_DECLARED_FIELD(v, attackAudio, ZBAudioController);
    ZB_DECLARED_FIELD(v, idleAudio, ZBAudioController);
    ZB_FIELD(v, maxCooldownMoveInPath);
}

// The physics queries write straight into these buffers, up to the count they are given, so each
// needs its full length beforehand.
void ZBSpookController::Awake() {
    collisionTarget.assign(1, nullptr);
    attackAreaCollision.assign(kAttackColliders, nullptr);
}

// Home is the controller's own transform, not the body's, so moving this object also moves the
// search centre and the point the spook returns to.
engine::Vector3 ZBSpookController::Home() const { return transform()->position(); }

void ZBSpookController::Restart() {
    target = nullptr;
    gameObject()->SetActive(true);
    time = 0.0f;
    // Otherwise the first smoothed move after a restart would begin with the speed left from the
    // last round.
    velocityReference = engine::Vector3::zero;
    if (engine::Transform* body = Spook.Get()) body->SetLocalPosition(engine::Vector3::zero);
    GoToNormal();
    if (ZBSpookAnimController* anim = _animController.Get()) {
        anim->PlayIdle();
        // A later flight has to begin again at the first path point.
        anim->idx = 0;
    }
    Freeze(false);
}

// FixedTick returns early while isFrozen is set, so the cooldown and fright timers hold their
// values too.
void ZBSpookController::Freeze(bool freeze) {
    isFrozen = freeze;
    // The path tween is left running: a frozen spook drifts on but does nothing.
    if (ZBSpookAnimController* anim = _animController.Get()) anim->Freeze(freeze);
}

// Acts only on a change, so the state changes can call it freely. Starting to roam clears the
// rotation the chase gave the body.
void ZBSpookController::SetActiveMovingInPath(bool active) {
    if (active == isMovingInPath) return;
    isMovingInPath = active;
    if (active)
        if (engine::Transform* body = Spook.Get()) body->SetLocalRotation(engine::Quaternion::identity);
    if (ZBSpookAnimController* anim = _animController.Get()) anim->PlayPath(active);
}

// velocityReference must survive from step to step for the smoothing to work, and returnToCenter
// reads it as the body's speed. The configuration is dereferenced unchecked here; FixedTick has
// tested it by then.
void ZBSpookController::MoveTowards(engine::Transform& body, const engine::Vector3& to, float deltaTime) {
    body.SetPosition(engine::Vector3::SmoothDamp(body.position(), to, velocityReference,
                                                 configuration->timeToReachTarget, kUnlimitedSpeed, deltaTime));
}

void ZBSpookController::FixedTick(ZBStep& step) {
    if (!step.level || !step.Running() || isFrozen) return;
    engine::Transform* body = Spook.Get();
    if (!configuration || !body) {
        // Logged once per component, since the condition would otherwise repeat at every step.
        if (!warned_) logger.Error(!configuration ? "no configuration: the spook stays still" : "no Spook body", this);
        warned_ = true;
        return;
    }
    const ZBSpookConfiguration& config = *configuration;
    switch (spookState) {
        case SpookState::normal:
            FindTarget();
            break;
        case SpookState::movingToTarget: {
            const ZBTarget* victim = target.Get();
            // The target can vanish during the chase; the spook then goes home without a cooldown.
            if (!victim) {
                ClearTarget();
                break;
            }
            const engine::Vector3 at = victim->GetPosition();
            MoveTowards(*body, at, step.deltaTime);
            // Only the turn about the vertical follows the target.
            const engine::Vector3 dir = at - body->position();
            if (dir.sqrMagnitude() > 0.0f) {
                const engine::Quaternion look = engine::Quaternion::LookRotation(dir, body->up());
                engine::Quaternion turned = body->rotation();
                turned.y = look.y;
                body->SetRotation(turned);
            }
            // The leash runs from home to the target and is tested first, so a target outside it
            // is dropped even when the body is close enough to strike. With the defaults, a target
            // 6 from home gives 36 > 25 and is given up, while a body 0.9 from its target gives
            // 0.81 < 1 and attacks.
            if ((at - Home()).sqrMagnitude() > config.actionRadiusSq)
                ClearTarget();
            else if ((body->position() - at).sqrMagnitude() < config.attackRangeSq)
                AttackAt(step, at);
            break;
        }
        case SpookState::Resting:
            if (time > 0.0f) {
                // Roaming resumes partway through the cooldown, but no target is searched for
                // until it ends. With a cooldown of 5 and a limit of 1.3, the path starts once
                // time falls below 3.7.
                if (!isMovingInPath && (config.attackColdDown - time) > maxCooldownMoveInPath)
                    SetActiveMovingInPath(true);
                time -= step.deltaTime;
            } else {
                GoToNormal();
            }
            break;
        case SpookState::returnToCenter:
            MoveTowards(*body, Home(), step.deltaTime);
            // Arrival is judged by the smoothing speed, not by distance. The timer does not run on
            // the way, so a cooldown set by an attack starts counting only once Resting is
            // entered.
            if (velocityReference.magnitude() < velocityToNormalState) {
                if (time > 0.0f)
                    spookState = SpookState::Resting;
                else
                    GoToNormal();
            }
            // After a dropped chase the timer is zero, so the spook can take a new target while
            // still drifting home; after an attack the pending cooldown prevents that.
            if (time <= 0.0f) FindTarget();
            break;
        case SpookState::Afraid:
            time -= step.deltaTime;
            MoveTowards(*body, Home(), step.deltaTime);
            body->SetLocalRotation(engine::Quaternion::identity);
            // time starts at kAfraidDelay, so the body is first only drawn back home; the flight
            // steps begin once the delay has run below zero, and nothing in this case leaves the
            // state.
            if (time < 0.0f)
                if (ZBSpookAnimController* anim = _animController.Get()) anim->FleeStep(step.deltaTime);
            break;
        case SpookState::attacking:
            break;
    }
}

// Decides whether a found target may be chased. A pawn with no spawner is turned down as well,
// while a Pawn target whose pawn reference is empty goes on to the distance test. That test
// includes the limit itself, matching the chase, which gives up only beyond it.
bool ZBSpookController::Accepts(const ZBTarget& candidate) const {
    // A pawn still waiting in a spawner that has released nobody is left alone.
    if (candidate.targetType == ZBTargetType::Pawn) {
        const ZBPawn* pawn = candidate.pawn.Get();
        const ZBSpawner* spawner = pawn ? pawn->comesFromSpawner.Get() : nullptr;
        if (pawn && !(spawner && spawner->alreadySpawnedUnits)) return false;
    }
    return (candidate.GetPosition() - Home()).sqrMagnitude() <= configuration->actionRadiusSq;
}

// Returns true when a chase has begun. A target still set is taken up again without a query;
// otherwise the one collider found must carry a ZBTarget that Accepts lets through, or the search
// waits for a later call.
bool ZBSpookController::FindTarget() {
    if (target) {
        TargetFound();
        return true;
    }
    if (collisionTarget.size() != 1) collisionTarget.assign(1, nullptr);
    amountCol =
        engine::Physics::OverlapSphereNonAlloc(Home(), configuration->radiusAreaDetection, collisionTarget.data(), 1,
                                               configuration->layerToAfraid, engine::QueryTriggerInteraction::Collide);
    if (amountCol <= 0 || !collisionTarget[0]) return false;
    ZBTarget* candidate = collisionTarget[0]->gameObject()->GetComponent<ZBTarget>();
    if (!candidate || !Accepts(*candidate)) return false;
    target = candidate;
    TargetFound();
    return true;
}

void ZBSpookController::TargetFound() {
    // Clearing the timer lets a chase that is later dropped search again on the way home.
    time = 0.0f;
    spookState = SpookState::movingToTarget;
    SetActiveMovingInPath(false);
    if (ZBSpookAnimController* anim = _animController.Get()) anim->PlayNormalToEvil();
}

void ZBSpookController::ClearTarget() {
    target = nullptr;
    spookState = SpookState::returnToCenter;
    SetActiveMovingInPath(false);
    if (ZBSpookAnimController* anim = _animController.Get()) anim->PlayIdle();
}

// Also drops the target that AttackAt leaves set, so the search after a cooldown starts from a new
// query.
void ZBSpookController::GoToNormal() {
    target = nullptr;
    spookState = SpookState::normal;
    SetActiveMovingInPath(true);
}

// Strikes the area around the given point, which is the target's position rather than the body's,
// and then picks the next state: Afraid if a mirror was met, otherwise the way home with a
// cooldown.
void ZBSpookController::AttackAt(ZBStep& step, const engine::Vector3& point) {
    ZBStepSounds::Play(step.level, attackAudio);
    if (attackAreaCollision.size() != static_cast<size_t>(kAttackColliders))
        attackAreaCollision.assign(kAttackColliders, nullptr);
    const int found = engine::Physics::OverlapSphereNonAlloc(
        point, configuration->attackAreaDistance, attackAreaCollision.data(), kAttackColliders,
        configuration->layerToAfraid, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = attackAreaCollision[static_cast<size_t>(i)];
        ZBTarget* victim = collider ? collider->gameObject()->GetComponent<ZBTarget>() : nullptr;
        if (!victim) continue;
        victim->GetSpook(configuration->scareTime);
        const ZBPawn* pawn = victim->targetType == ZBTargetType::Pawn ? victim->pawn.Get() : nullptr;
        const ZBPawnMirrorBearer* mirror = pawn ? pawn->mirrorBearer.Get() : nullptr;
        // The rest of the area is still frightened.
        if (mirror && mirror->mirrorGhosts) {
            spookState = SpookState::Afraid;
            SetActiveMovingInPath(false);
            time = kAfraidDelay;
        }
    }
    // Only the chase calls this method, so Afraid here means the loop found a mirror. Returning
    // now keeps the short fright delay in time from being overwritten by the cooldown, and skips
    // the attack animation.
    if (spookState == SpookState::Afraid) return;
    time = configuration->attackColdDown;
    if (ZBSpookAnimController* anim = _animController.Get()) anim->PlayAttack();
    spookState = SpookState::returnToCenter;
    SetActiveMovingInPath(false);
}

void ZBSpookController::Fold(HashChain& chain) const {
    // The enum's number itself goes into the chain, so renumbering the states changes the result.
    chain.Push(hash_keys::Of("spook", 2), static_cast<int32_t>(spookState));
    chain.Push(hash_keys::Of("frozen", 2), isFrozen ? 1 : 0);
    // Without a body no point is pushed, so the chain gets fewer entries. The timer and the target
    // are not folded in.
    if (const engine::Transform* moved = Spook.Get()) {
        const engine::Vector3 p = moved->position();
        chain.PushPoint(p.x, p.y, p.z, hash_keys::Of("x", 3), hash_keys::Of("y", 3), hash_keys::Of("z", 3));
    }
}
