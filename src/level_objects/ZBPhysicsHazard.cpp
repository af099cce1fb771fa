/*
 * Runs a hazard's step: it consumes the buffered trigger entries, measures motion against the last
 * sample, resolves contacts, then ticks life and target. OnTriggerEnter only collects colliders,
 * and their lethal effects wait for the next FixedTick. Contacts come from the target's collisions
 * controller, and damage goes out through life controllers. Init has to run at a round start to
 * undo what the last round left on the body, the ignored collisions and the freeze.
 */
#include "level_objects/ZBPhysicsHazard.h"

#include <algorithm>

#include "board/ZBGround.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "core/ZBStepLooks.h"
#include "core/ZBStepSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/tween/TweenAnimation.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBSpookInstant.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBPhysicsHazard);

void ZBPhysicsHazard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, autoResetPosition);
    ZB_FIELD(v, noInitPhysicsHazard);
    ZB_FIELD(v, spookInstant);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, hazzardLifeController);
    ZB_FIELD(v, body);
    ZB_FIELD(v, trigger);
    ZB_FIELD(v, collid);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, zbHazzardType);
    ZB_FIELD(v, avoidHazard);
    ZB_FIELD(v, layerGround);
    ZB_FIELD(v, isMovingTreshold);
    ZB_FIELD(v, targetTransformForCheckingMovement);
    ZB_FIELD(v, mustBounceWhenHitsShield);
    ZB_FIELD(v, ignorePawnCollisions);
    ZB_FIELD(v, onlyDealDamageWhenMoving);
    ZB_FIELD(v, layerDamage);
    ZB_FIELD(v, damage);
    ZB_FIELD(v, registerAsDamageFrom);
    ZB_FIELD(v, damageType);
    ZB_FIELD(v, onlyApplyKnockbackWhenMoving);
    ZB_FIELD(v, knockback);
    ZB_FIELD(v, ragdollForceTime);
    ZB_FIELD(v, dontApplyForce);
    ZB_FIELD(v, canExplosionWithBomber);
    ZB_FIELD(v, receiveDamageOnlyOnEnterTrigger);
    ZB_FIELD(v, instantSelfDieLayers);
    ZB_FIELD(v, killerGrounds);
    ZB_FIELD(v, enableOnStart);
    ZB_FIELD(v, restartHazzard);
    ZB_FIELD(v, pawnBounceMultiplier);
    ZB_FIELD(v, yOffsetToDie);
    ZB_FIELD(v, exception);
    ZB_DECLARED_FIELD(v, hitBoulderVfx, ZBHitVfx);
    ZB_FIELD(v, activeExceptions);
    ZB_FIELD(v, freezeConfigs);
    ZB_DECLARED_FIELD(v, impactSounds, ZBSoundCue);
    ZB_FIELD(v, onInit);
    ZB_FIELD(v, mainParent);
}

// Awake and Init can come in either order, and creationSeen_ lets the first of them decide
// enableOnStart. It has to be read before Init activates the object, or an initially inactive
// hazard would count as enabled on start.
void ZBPhysicsHazard::Awake() {
    if (creationSeen_) return;
    creationSeen_ = true;
    enableOnStart = restartHazzard && gameObject()->activeInHierarchy();
}

// True only when the target updates its life and that life is the very one this hazard refers to.
// Init and FixedTick both ask this, so initialising and ticking stay with the same owner.
bool ZBPhysicsHazard::TargetDrivesLife() const {
    const ZBTarget* target = thisTarget.Get();
    return target && target->configs.updateLife && target->lifeController.Get() == hazzardLifeController.Get();
}

engine::Vector3 ZBPhysicsHazard::SampledPosition() const {
    const engine::Transform* at = targetTransformForCheckingMovement.Get();
    return (at ? at : transform())->position();
}

void ZBPhysicsHazard::ImpactWithPawn() {
    ZBStepSounds::PlayCue(stepLevel, impactSounds);
}

void ZBPhysicsHazard::ResetLastFrameInfo() {
    lastAmountMovement = 0.0f;
    lastFramePosition = SampledPosition();
}

void ZBPhysicsHazard::Init(bool ignoreInactiveState) {
    if (noInitPhysicsHazard) return;
    // This cleanup comes before the early return below, so a hazard that is not restarted still
    // drops its old trigger entries and collides with the ignored pawns again.
    currenAmountTiggersEnter = 0;
    for (const engine::Ref<engine::Collider>& capsule : ignoredPawns_)
        engine::Physics::IgnoreCollision(collid.Get(), capsule.Get(), false);
    ignoredPawns_.clear();
    // A hazard inactive from the start never awoke: it is not one to bring back.
    if (!creationSeen_) {
        creationSeen_ = true;
        enableOnStart = restartHazzard && gameObject()->activeInHierarchy();
    }
    // Passing true skips both tests, so even a disabled hazard, or one with restartHazzard off, is
    // activated and reset.
    if (!ignoreInactiveState && (!enableOnStart || !enabled())) return;

    // Activation comes before the thaw, because UnfreezeHazzard does nothing while the object is
    // inactive in the hierarchy.
    if (engine::Transform* root = mainParent.Get()) root->gameObject()->SetActive(true);
    gameObject()->SetActive(true);
    // A freeze does not outlive its round: the body gets its own settings back, so a restart
    // replays the first round.
    UnfreezeHazzard();
    // Set outright, since the thaw above may have returned early or restored a saved state.
    hazzardState = HazzardStates::Inactive;
    if (ZBLifeController* life = hazzardLifeController.Get(); life && !TargetDrivesLife()) life->Init(thisTarget.Get());
    if (ZBTarget* target = thisTarget.Get())
        if (ZBDestructibleVisual* visual = target->destructible.Get()) visual->Init();
    if (engine::Rigidbody* rb = body.Get()) {
        // A body pinned by the pawn that broke it rolls again next round.
        if (!bodyKinematicSeen_) {
            bodyKinematicSeen_ = true;
            bodyKinematic_ = rb->isKinematic;
        }
        // The body's own setting was recorded once, at the first Init to get here and after the
        // thaw, so neither a freeze nor a lethal contact is mistaken for it. Zeroing the speeds
        // also discards the motion the thaw has just given back.
        rb->isKinematic = bodyKinematic_;
        rb->SetVelocity(engine::Vector3::zero);
        rb->SetAngularVelocity(engine::Vector3::zero);
    }

    // Gathered again only after the thaw, which needs the old list to resume the tween it paused.
    tweenAnims.clear();
    GetComponents(tweenAnims);
    isMoving = false;
    // Without a new sample here, the first step would measure the distance from last round's final
    // position and could report a still hazard as moving.
    ResetLastFrameInfo();
    if (hitBoulderVfx.IsAlive()) {
        ZBStepLook setUp = ZBStepLook::HitEffectsOf(gameObject(), {}, 0.0f);
        setUp.kind = ZBStepLook::Kind::HitEffectsSetUp;
        ZBStepLooks::Play(stepLevel, setUp);
    }
    onInit.Invoke();
}

// The order matters: trigger deaths come first, motion is measured before contacts can move or
// stop the body, and the position is sampled last as the base for the next step.
void ZBPhysicsHazard::FixedTick(ZBStep& step) {
    EvaluateTriggerBuffer();

    const engine::Vector3 p = SampledPosition();
    // A distance per step, not scaled by deltaTime: with a threshold of 0.05, a step of 0.08
    // counts as moving and one of 0.02 does not.
    lastAmountMovement = engine::Vector3::Distance(p, lastFramePosition);
    isMoving = lastAmountMovement > isMovingTreshold;
    isFalling = p.y < lastFramePosition.y;

    // The hit effect is a look: the pawns that began touching the hazard in this step, where
    // they stood.
    if (hitBoulderVfx.IsAlive()) {
        std::vector<engine::Vector3> hitAt;
        const ZBTarget* target = thisTarget.Get();
        if (const ZBTargetsCollisionsController* contacts = target ? target->collisionsController.Get() : nullptr) {
            hitPawns_.clear();
            contacts->GetOnEnterCollisions(hitPawns_);
            for (const ZBPawn* pawn : hitPawns_) hitAt.push_back(pawn->transform()->position());
        }
        // Sent every step while the effect exists, even with no new hits, so the look also
        // receives the elapsed time.
        ZBStepLooks::Play(stepLevel, ZBStepLook::HitEffectsOf(gameObject(), std::move(hitAt), step.deltaTime));
    }
    // An exception pawn skips the life tick, the fall check, the target tick and the closing
    // sample, so the next distance is measured from the older position.
    if (!EvaluateContacts()) return;

    if (ZBLifeController* life = hazzardLifeController.Get(); life && !TargetDrivesLife()) life->FixedTick(step);
    // This check uses the transform's own height, not the sampled one, and kills through the
    // target's life controller.
    if (transform()->position().y < yOffsetToDie)
        if (ZBTarget* target = thisTarget.Get())
            if (ZBLifeController* life = target->lifeController.Get()) life->KillDissolve();

    if (ZBTarget* target = thisTarget.Get()) target->FixedTick(step);
    // The carried instant spook is ticked with the level's dangerous enemies, once a step.

    lastFramePosition = SampledPosition();
}

// --- Contacts -------------------------------------------------------------------------------

bool ZBPhysicsHazard::EvaluateContacts() {
    // Goes through the touched targets in turn, each handled as a hazard, then a shield, then a
    // pawn. Without a target or a collisions controller there is nothing to resolve, and true lets
    // the rest of the step run.
    ZBTarget* self = thisTarget.Get();
    ZBTargetsCollisionsController* finder = self ? self->collisionsController.Get() : nullptr;
    if (!finder) return true;
    // Found by the target's own tick at the end of the last step.
    if (receiveDamageOnlyOnEnterTrigger)
        finder->GetOnEnterCollisions(currCollidedTargets);
    else
        finder->GetOnStayCollisions(currCollidedTargets);

    // Taken once, so every contact is judged from the same place even if a lethal pawn moves the
    // transform during the loop.
    const engine::Vector3 here = transform()->position();
    for (ZBTarget* target : currCollidedTargets) {
        if (!target || target == self) continue;
        engine::GameObject* go = target->gameObject();

        if (ZBPhysicsHazard* other = go->GetComponent<ZBPhysicsHazard>(); other && other != this)
            if (ZBLifeController* otherLife = other->hazzardLifeController.Get()) {
                const engine::Vector3 there = other->transform()->position();
                otherLife->ReceiveDamage(damage, here - there, there, ZBDamageFrom::Undefined, nullptr, false, false,
                                         ZBDamageType::Normal, false);
            }

        if (const ZBShieldGraphics* shield = go->GetComponent<ZBShieldGraphics>(); shield && mustBounceWhenHitsShield)
            if (const ZBLifeController* shieldLife =
                    shield->lifeController ? shield->lifeController.Get() : shield->GetComponent<ZBLifeController>()) {
                // A shield with a life controller ends this target's handling even when it is dead
                // or no bounce applies. A shield without one falls through to the pawn checks.
                engine::Rigidbody* rb = body.Get();
                if (!shieldLife->IsDead() && !dontApplyForce && rb) {
                    const engine::Vector3 away = (here - shield->transform()->position()).normalized();
                    // Only the direction is replaced and the speed is kept, times the multiplier:
                    // velocity (3, 0, 4) has magnitude 5, so with away (-1, 0, 0) and multiplier 2
                    // it becomes (-10, 0, 0).
                    rb->SetVelocity(away * rb->velocity().magnitude() * pawnBounceMultiplier);
                }
                continue;
            }

        ZBPawn* pawn = target->pawn.Get();
        if (!pawn || pawn->indetectable) continue;
        // Tested before the freeze check, so a frozen hazard raises this event too. Returning
        // drops the remaining contacts of the step.
        if (pawn->pawnType == exception) {
            activeExceptions.Invoke();
            return false;
        }
        if (IsFrozen() && !freezeConfigs.canReceiveDamage) continue;
        ZBLifeController* life = hazzardLifeController.Get();
        if (!life) continue;
        const engine::Vector3 from = pawn->physicPosition();
        // Predicts the death before the damage is dealt, so the body is already halted when
        // ReceiveDamage runs. Life 10 against damage 10 leaves 0 and counts as lethal.
        if (life->currentLife - pawn->damageOnCollide <= 0) {
            // Stopped short of the pawn that breaks it, so it does not roll on through.
            const engine::Vector3 fwd = transform()->forward();
            // Takes x and z from the pawn but the height from the hazard, then backs off 0.2 along
            // forward: pawn (2, 0, 5), hazard height 1 and forward (0, 0, 1) give (2, 1, 4.8).
            transform()->SetPosition(
                engine::Vector3(from.x - 0.2f * fwd.x, here.y - 0.2f * fwd.y, from.z - 0.2f * fwd.z));
            if (engine::Rigidbody* rb = body.Get()) {
                rb->SetVelocity(engine::Vector3::zero);
                rb->isKinematic = true;
            }
        }
        life->ReceiveDamage(pawn->damageOnCollide, (here - from).normalized(), from, ZBDamageFrom::CollisionPawn,
                            pawn->thisTarget.Get(), false, false, ZBDamageType::Normal, false);
    }
    return true;
}

// --- Trigger buffer -------------------------------------------------------------------------

namespace {

// Walls count as ground here, so on a self-kill layer they too need a ZBGround of a listed killer
// type.
bool IsGroundLayer(int layer) {
    return layer == ZBLayer::Ground || layer == ZBLayer::DynamicGround || layer == ZBLayer::Ground2 ||
           layer == ZBLayer::Wall;
}

}  // namespace

// The collision ignoring and the grounded flag apply at any time, while entries are buffered only
// as the level simulates. Only layers in layerDamage get in, so water or a kill layer has to be in
// that mask to have any effect.
void ZBPhysicsHazard::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject()->layer;
    if (ignorePawnCollisions)
        if (const ZBPawn* pawn = other.GetComponent<ZBPawn>()) {
            engine::Collider* capsule = pawn->capsule.Get();
            // Each capsule is listed once, and Init walks this list to lift the ignores again.
            if (collid && capsule &&
                std::find(ignoredPawns_.begin(), ignoredPawns_.end(), capsule) == ignoredPawns_.end()) {
                engine::Physics::IgnoreCollision(collid.Get(), capsule, true);
                ignoredPawns_.emplace_back(capsule);
            }
        }
    if (ZBLayer::LayerContains(layerGround, layer)) isGrounded = true;

    if (!stepLevel || !stepLevel->Simulating()) return;
    if (!ZBLayer::LayerContains(layerDamage, layer) || layer == ZBLayer::LvlCreationTile) return;
    // Only the first currenAmountTiggersEnter slots belong to this step. Later ones may hold
    // leftovers, so the duplicate search stops at this point.
    const auto used = ObjectsEnterInTrigger.begin() + currenAmountTiggersEnter;
    if (std::find_if(ObjectsEnterInTrigger.begin(), used,
                     [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; }) != used)
        return;
    // Grows only when full: the 21st entry takes the buffer from 20 to 30 slots. The resize may
    // move the storage, so the iterator above must not be used after it.
    if (currenAmountTiggersEnter == static_cast<int>(ObjectsEnterInTrigger.size()))
        ObjectsEnterInTrigger.resize(ObjectsEnterInTrigger.size() + kBufferGrowth);
    ObjectsEnterInTrigger[static_cast<size_t>(currenAmountTiggersEnter++)] = &other;
}

void ZBPhysicsHazard::OnTriggerExit(engine::Collider& other) {
    if (ZBLayer::LayerContains(layerGround, other.gameObject()->layer)) isGrounded = false;
}

void ZBPhysicsHazard::KillSelf() {
    if (ZBLifeController* life = hazzardLifeController.Get())
        life->KillEntity(ZBDamageFrom::BurningGround, thisTarget.Get(), true, ZBDamageType::Normal);
}

// Water is tested first and kills whether or not it is in instantSelfDieLayers. Other layers kill
// only through that mask, and ground layers among them also need a matching ground type.
void ZBPhysicsHazard::EvaluateTriggerBuffer() {
    for (int i = 0; i < currenAmountTiggersEnter; ++i) {
        engine::Collider* c = ObjectsEnterInTrigger[static_cast<size_t>(i)].Get();
        // The reference can be empty if the collider went away after it was buffered.
        if (!c) continue;
        const int layer = c->gameObject()->layer;
        if (layer == ZBLayer::Water) {
            if (ZBTarget* target = thisTarget.Get())
                if (ZBLifeController* life = target->lifeController.Get())
                    life->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
        } else if (ZBLayer::LayerContains(instantSelfDieLayers, layer)) {
            if (!IsGroundLayer(layer)) {
                KillSelf();
            } else if (const ZBGround* ground = c->GetComponent<ZBGround>()) {
                const ZBGroundDefinition* def = ground->groundDefinition.Get();
                if (def &&
                    std::find(killerGrounds.begin(), killerGrounds.end(), def->groundType) != killerGrounds.end())
                    KillSelf();
            }
        }
    }
    // Resetting the count empties the buffer while its slots stay allocated for reuse.
    currenAmountTiggersEnter = 0;
}
