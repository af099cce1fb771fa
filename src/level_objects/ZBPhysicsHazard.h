#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/ZBGroundDefinition.h"
#include "core/CoreFwd.h"
#include "core/ZBHazzardType.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "core/ZBPawnType.h"
#include "pawns/ZBTarget.h"
#include "core/ZBStepLevel.h"

namespace engine {
class Collider;
class Rigidbody;
namespace tween {
class TweenAnimation;
}
}  // namespace engine
class ZBSoundCue;
class ZBHitVfx;
class ZBPawn;

// Stored as their numbers (the kinds, ZBHazzardType, are in core).
enum class HazzardStates : int32_t { Inactive = 0, frozzen = 1 };

// What the freeze took from the hazard, given back by the thaw.
struct ZBHazzardFreezeSnapshot {
    bool taken = false;  // a state set by hand (a caronte's disarm) has nothing to give back
    bool isKinematic = false;
    bool activeTrigger = false;
    engine::Vector3 UnfroozeSpeed;
    engine::Vector3 unfroozeAngularSpeed;
    HazzardStates UnfroozeState = HazzardStates::Inactive;
    std::string tweenAnimToPlay;
};

// What a frozen hazard still does, and how its body and trigger are held meanwhile.
struct ZBHazzardFreezeConfigs {
    ZBHazzardFreezeSnapshot savedParams;
    bool freezeDamage = true;
    bool freezeKnockback = true;
    bool canReceiveDamage = false;
    bool freezeCollisionsCalls = true;  // the trigger's enabled flag while frozen
    bool isKinematic = true;
    bool canMove = false;                // kept; the thaw always gives the speed back
    bool restoreSpeedOnUnFreeze = true;  // kept, as canMove
    engine::EventList OnFrozeStart;
    engine::EventList OnFrozeEnd;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, freezeDamage);
        ZB_FIELD(v, freezeKnockback);
        ZB_FIELD(v, canReceiveDamage);
        ZB_FIELD(v, freezeCollisionsCalls);
        ZB_FIELD(v, isKinematic);
        ZB_FIELD(v, canMove);
        ZB_FIELD(v, restoreSpeedOnUnFreeze);
        ZB_FIELD(v, OnFrozeStart);
        ZB_FIELD(v, OnFrozeEnd);
    }
};

// A rigid-body hazard: pendulum, cannonball, rolling crusher, spikes, pushable box, snowball.
// It does not hurt pawns itself: it publishes its damage, knockback and motion, and the pawn
// step applies them (ZBPawnHazardHit). Its own step measures its motion, hits the hazards it
// touches, bounces off shields, takes the damage of the pawns that touch it and dies in water,
// on kill layers, on killer grounds and below yOffsetToDie.
class ZBPhysicsHazard : public engine::Script {
    ZB_TYPE(ZBPhysicsHazard, engine::Script)
public:
    static constexpr int MAX_AMMOUNT_COLLIDER_ENTER = 20;
    static constexpr int kBufferGrowth = 10;

    bool autoResetPosition = false;
    bool noInitPhysicsHazard = false;
    engine::Ref<ZBSpookInstant> spookInstant;  // an instant spook it carries (a mirror bearer sends it back)
    engine::Ref<ZBTarget> thisTarget;
    engine::Ref<ZBLifeController> hazzardLifeController;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> trigger;
    engine::Ref<engine::Collider> collid;
    float radius = 0.5f;  // read by the pawns' dodge and steering
    ZBHazzardType zbHazzardType = ZBHazzardType::none;
    bool avoidHazard = false;  // pawns neither steer round it nor dodge it
    bool isFalling = false;
    bool isMoving = false;
    bool isGrounded = false;
    int32_t layerGround = 0;
    float isMovingTreshold = 0.0f;                                      // units per step
    engine::Ref<engine::Transform> targetTransformForCheckingMovement;  // own transform when unset
    float lastAmountMovement = 0.0f;
    bool mustBounceWhenHitsShield = false;
    engine::Vector3 lastFramePosition;
    std::vector<ZBTarget*> currCollidedTargets;  // this step's, reused
    bool ignorePawnCollisions = true;
    bool onlyDealDamageWhenMoving = false;
    int32_t layerDamage = 0;
    int32_t damage = 10;
    ZBDamageFrom registerAsDamageFrom = ZBDamageFrom::Hazard;
    ZBDamageType damageType = ZBDamageType::Normal;
    bool onlyApplyKnockbackWhenMoving = false;
    int32_t knockback = 0;
    int32_t ragdollForceTime = 0;  // seconds
    bool dontApplyForce = false;   // no shield bounce
    bool canExplosionWithBomber = false;
    bool receiveDamageOnlyOnEnterTrigger = true;
    int32_t instantSelfDieLayers = 0;
    std::vector<ZBGroundType> killerGrounds;
    bool enableOnStart = true;  // restartHazzard and active when the hazard first appears
    bool restartHazzard = true;
    float pawnBounceMultiplier = 1.0f;
    float yOffsetToDie = -30.0f;
    ZBPawnType exception = ZBPawnType::Invalid;
    engine::EventList activeExceptions;
    HazzardStates hazzardState = HazzardStates::Inactive;
    std::vector<engine::tween::TweenAnimation*> tweenAnims;  // gathered by Init from the own object
    ZBHazzardFreezeConfigs freezeConfigs;
    engine::Ref<ZBSoundCue> impactSounds;  // on the hazard's object, so it sounds where it hits
    engine::Ref<ZBHitVfx> hitBoulderVfx;   // none: no hit effect on the pawns it touches (a look)
    engine::EventList onInit;
    engine::Ref<engine::Transform> mainParent;  // the whole hazard's root, when the body is one part of it
    // The trigger entries of this step, consumed by the next FixedTick.
    std::vector<engine::Ref<engine::Collider>> ObjectsEnterInTrigger =
        std::vector<engine::Ref<engine::Collider>>(MAX_AMMOUNT_COLLIDER_ENTER);
    int currenAmountTiggersEnter = 0;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry

    // With ignoreInactiveState false a hazard that is not enabled on start stays as it is.
    void Init(bool ignoreInactiveState);
    void FixedTick(ZBStep& step);
    void ResetLastFrameInfo();
    // One of impactSounds, where the hazard is; the pawn step calls it after a knock.
    void ImpactWithPawn();
    bool IsFrozen() const { return hazzardState == HazzardStates::frozzen; }
    // Not frozen, not ignored, and moving or harmful while still: what the pawns' dodge looks for.
    bool CanHurt() const {
        return !IsFrozen() && !avoidHazard && (isMoving || !onlyDealDamageWhenMoving || !onlyApplyKnockbackWhenMoving);
    }

    // A frozen hazard's body is held by its freeze settings; the thaw gives back its motion.
    void FreezeHazzard();
    void UnfreezeHazzard();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    // A life its target initialises and ticks (updateLife) is left to the target's owner, so
    // its health is drawn once a round and aged once a step.
    bool TargetDrivesLife() const;
    engine::Vector3 SampledPosition() const;
    void EvaluateTriggerBuffer();
    // False when an exception pawn ended the step.
    bool EvaluateContacts();
    void KillSelf();
    bool creationSeen_ = false;
    bool bodyKinematicSeen_ = false;
    bool bodyKinematic_ = false;  // the body's own setting, given back at each Init
    // The pawn capsules its body was told to pass through this round; a round start forgets
    // them, so every round makes the same world changes in the same order.
    std::vector<engine::Ref<engine::Collider>> ignoredPawns_;
    std::vector<ZBPawn*> hitPawns_;  // the step's new contacts, for the hit effect
};
