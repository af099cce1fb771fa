/*
 * Gives every hittable or movable object one front for damage, forces, teleports and spook
 * protection, passing each request to whichever linked component handles it. Links are filled in
 * Awake, Init resets the protection and life, and FixedTick then runs the parts that configs turns
 * on. Most links may be null, and a missing one usually means that the request does nothing.
 * Targets holding a pawn take their own path for position, weight, removal and teleporting.
 */
#include "pawns/ZBTarget.h"

#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "level_objects/ZBCrackedSurface.h"
#include "level_objects/ZBPushableTileObject.h"
#include "core/ZBPlayEffect.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBObjectDestructorBehaviour.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/ZBTemperatureController.h"

ZB_REGISTER_COMPONENT(ZBTarget);

void ZBTarget::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetId);
    ZB_FIELD(v, validTargetToSendPawns);
    ZB_FIELD(v, targetCollider);
    ZB_FIELD(v, targetType);
    ZB_FIELD(v, buttonType);
    ZB_FIELD(v, targetWeight);
    ZB_FIELD(v, pawn);
    ZB_FIELD(v, fanceRotate);
    ZB_FIELD(v, pushableObject);
    ZB_FIELD(v, lightningOwner);
    ZB_FIELD(v, lifeController);
    ZB_FIELD(v, physicObject);
    ZB_FIELD(v, pawnKnockBack);
    ZB_FIELD(v, knockback);
    ZB_FIELD(v, spookProtectZone);
    ZB_FIELD(v, afterSpookProtectedSafeTime);
    ZB_FIELD(v, outlineObj);
    ZB_FIELD(v, collisionsController);
    ZB_FIELD(v, canTeleport);
    ZB_FIELD(v, canFreezes);
    ZB_FIELD(v, canBeGolfed);
    ZB_FIELD(v, configs);
    ZB_FIELD(v, puzzleStepVfx);
    ZB_FIELD(v, shardsOnInteraction);
    FreezeFields(v);
    ZB_FIELD(v, temperatureController);
    ZB_FIELD(v, snowBall);
    ZB_FIELD(v, crackedSurface);
    ZB_FIELD(v, explotions);
    ZB_FIELD(v, destructibleObject);
    ZB_FIELD(v, destructible);
    ZB_FIELD(v, destructorBehaviour);
    ZB_FIELD(v, collectibleInGame);
    ZB_FIELD(v, gameCoin);
}

// Only empty links are searched for, so an authored link to a component on another object is kept.
// Links not listed here, such as spookProtectZone, outlineObj and snowBall, stay null unless they
// are set elsewhere.
void ZBTarget::FindMissingLinks() {
    if (!targetCollider) targetCollider = GetComponent<engine::Collider>();
    if (!pawn) pawn = GetComponent<ZBPawn>();
    if (!lifeController) lifeController = GetComponent<ZBLifeController>();
    if (!physicObject) physicObject = GetComponent<ZBPhysicBody>();
    if (!pawnKnockBack) pawnKnockBack = GetComponent<ZBPawnKnockback>();
    if (!knockback) knockback = GetComponent<ZBKnockback>();
    if (!collisionsController) collisionsController = GetComponent<ZBTargetsCollisionsController>();
    FindFreezeLinks();
    if (!temperatureController) temperatureController = GetComponent<ZBTemperatureController>();
    if (!crackedSurface) crackedSurface = GetComponent<ZBCrackedSurface>();
    if (!explotions) explotions = GetComponent<ZBExplosionBehaviour>();
    if (!destructibleObject) destructibleObject = GetComponent<ZBDestructibleObject>();
    if (!destructible) destructible = GetComponent<ZBDestructibleVisual>();
    if (!destructorBehaviour) destructorBehaviour = GetComponent<ZBObjectDestructorBehaviour>();
}

void ZBTarget::Awake() {
    // Objects built in code carry no editor-filled links; find them once here.
    FindMissingLinks();
    // Comes after the links are filled, so the target is complete by the time it is registered.
    ZBLevelContext::Current().RegisterNewZBTarget(this);
}

bool ZBTarget::HoldsPawn() const { return pawn.Get() != nullptr; }

void ZBTarget::Init() {
    // isLeavingSpookProtection is left as it is on purpose.
    isSpookProtected = false;
    // FixedTick tests the same flag, so a target with updateLife off has its life neither set up
    // nor ticked from here.
    if (configs.updateLife)
        if (ZBLifeController* life = lifeController.Get()) life->Init(this);
}

void ZBTarget::FixedTick(ZBStep& step) {
    // A pawn's contacts are found at their own stage of the pawn step, not again here.
    if (configs.updateCollisions)
        if (ZBTargetsCollisionsController* c = collisionsController.Get(); c && !OwnContactsOfPawn(c))
            c->FixedTick(step);
    if (configs.updateDestructibles)
        if (ZBDestructibleVisual* visual = destructible.Get()) visual->FixedTick(step);
    if (configs.updateSpookZones)
        if (ZBSpookProtectZone* zone = spookProtectZone.Get()) zone->FixedTickFromTarget(step);
    // The countdown runs only while the target is leaving protection. With timer at 0.5 and steps
    // of 0.2 it goes 0.3, 0.1, -0.1, and the protection ends on the third step.
    if (isLeavingSpookProtection) {
        timer -= step.deltaTime;
        if (timer <= 0.0f) {
            isLeavingSpookProtection = false;
            isSpookProtected = false;
        }
    }
    ZBLifeController* life = lifeController.Get();
    if (configs.updateLife && life) life->FixedTick(step);
    // Checked after the life tick, so a target that dies in this step loses its outline in the
    // same step. It applies even when updateLife is off.
    if (life && life->IsDead()) ActiveOutline(false);
}

bool ZBTarget::OwnContactsOfPawn(const ZBTargetsCollisionsController* c) const {
    const ZBPawn* p = pawn.Get();
    // Compares identity, not presence: a controller other than the pawn's own is still ticked by
    // the target.
    return p && p->targetCollisions.Get() == c;
}

engine::Vector3 ZBTarget::GetPosition() const {
    if (const ZBPawn* p = pawn.Get()) return p->physicPosition();
    return transform()->position();
}

ZBFaction ZBTarget::GetFaction() const {
    const ZBPawn* p = pawn.Get();
    return p ? p->faction : ZBFaction::None;
}

// The pawn's mass wins over a rigidbody's, and a target with neither weighs 0. The authored
// targetWeight is not consulted.
float ZBTarget::GetWeight() const {
    if (const ZBPawn* p = pawn.Get()) return p->mass;
    if (const ZBPhysicBody* body = physicObject.Get())
        if (const auto* rb = body->GetComponent<engine::Rigidbody>()) return rb->mass;
    return 0.0f;
}

void ZBTarget::ActiveOutline(bool active) {
    if (engine::GameObject* o = outlineObj.Get()) o->SetActive(active);
}

bool ZBTarget::CanBeHit(bool /*ignoreShields*/, ZBTarget* /*sender*/, ZBDamageFrom /*senderType*/) const {
    const ZBLifeController* life = lifeController.Get();
    // A target without a life controller cannot be hit at all, whereas AliveOrNoLife lets such a
    // target teleport.
    if (!life || life->IsDead()) return false;
    // A breakable object takes one strike per cooldown.
    if (const ZBDestructibleObject* d = destructibleObject.Get())
        return configs.updateDestructibles && d->canReceiveDamage;
    return true;
}

// Goes straight to the life controller with no sender and does not ask CanBeHit, so the strike
// cooldown of a breakable object does not hold it back.
void ZBTarget::DamageOwner(ZBLifeController& life, int32_t amount, const engine::Vector3& origin, ZBDamageFrom from) {
    life.ReceiveDamage(amount, engine::Vector3(0.0f, 0.0f, 0.0f), origin, from, nullptr, false, false,
                       ZBDamageType::Normal, false);
}

bool ZBTarget::Hit(int32_t amount, bool ignoreShields, ZBTarget* sender) {
    if (!CanBeHit(ignoreShields, sender, ZBDamageFrom::Undefined)) return false;
    // CanBeHit has already ruled out a null lifeController, which is why it is used here without a
    // test. Keep that check if CanBeHit changes.
    lifeController->ReceiveDamage(amount, engine::Vector3(0.0f, 0.0f, 1.0f), transform()->position(),
                                  ZBDamageFrom::Undefined, sender, ignoreShields, false, ZBDamageType::Normal, false);
    ZBDestructibleObject* object = destructibleObject.Get();
    if (object) object->OnGetDamage();
    // The pinata answers once the blow lands.
    if (ZBPinata* p = GetComponent<ZBPinata>())
        p->OnGetHit(object ? object->anticipationTimeToDamage : 0.0f, transform()->position(), sender);
    // A pawn that struck is done with its action.
    if (sender)
        if (ZBPawn* striker = sender->pawn.Get()) striker->currActionType = ZBPawnActionsTypes::NONE;
    return true;
}

void ZBTarget::HitAfterTime(int32_t amount, float seconds, bool ignoreShields, ZBTarget* sender) {
    // The values are passed as parameters rather than captured, because a coroutine's frame keeps
    // its parameters while a lambda's captures die with the temporary lambda. The sender travels
    // as a Ref and is resolved only after the wait.
    StartRoutine([](ZBTarget* self, int32_t amount, float seconds, bool ignoreShields,
                    engine::Ref<ZBTarget> sender) -> engine::Routine {
        co_await engine::WaitForSeconds{seconds};
        // Hit asks CanBeHit again at this point, so a target that died during the wait takes no
        // damage.
        self->Hit(amount, ignoreShields, sender.Get());
    }(this, amount, seconds, ignoreShields, sender));
}

void ZBTarget::PuzzleHighlight() { ZBPlayEffect(puzzleStepVfx.Get()); }

void ZBTarget::Kill(bool ignoreShields, ZBTarget* sender, ZBDamageFrom senderType, ZBDamageType damageType) {
    ZBLifeController* life = lifeController.Get();
    if (life && !life->IsDead()) life->KillEntity(senderType, sender, ignoreShields, damageType);
}

// Three ways out: a target that is not a pawn is killed through its life controller, an exorcist
// pawn is only marked as eaten, and any other pawn goes back to its manager without passing
// through its life controller.
void ZBTarget::DestroyImmediately(ZBDangerousEnemy* ghostController) {
    ZBPawn* p = pawn.Get();
    if (targetType != ZBTargetType::Pawn || !p) {
        if (ZBLifeController* life = lifeController.Get())
            life->KillEntity(ZBDamageFrom::Undefined, nullptr, false, ZBDamageType::Normal);
        return;
    }
    if (ZBPawnExorcist* exorcist = p->exorcistBehaviour.Get()) {
        exorcist->MarkEaten(ghostController);
        return;
    }
    if (ZBPawnManager* manager = p->manager) manager->FreePawn(p);
}

void ZBTarget::ApplyForce(const engine::Vector3& force, const engine::Vector3& position, engine::ForceMode forceMode) {
    if (force == engine::Vector3::zero) return;
    if (ZBPhysicBody* body = physicObject.Get()) body->ApplyForce(force, position, forceMode);
}

static bool AliveOrNoLife(const ZBLifeController* life) { return !life || !life->IsDead(); }

// Moves the position alone: velocity, heading, goal and path stay as they were. Only an active
// pawn of team 0 is moved; any other pawn is left in place without an error.
void ZBTarget::TeleportTo(const engine::Vector3& newPos) {
    if (!canTeleport || !AliveOrNoLife(lifeController.Get())) return;
    ZBPawn* p = pawn.Get();
    if (targetType != ZBTargetType::Pawn || !p) {
        engine::Log::Error("Simple teleport called for target, but target type simple teleport is not defined yet",
                           this);
        return;
    }
    if (p->pawnActive && p->teamIdx == 0) p->SetPhysicPosition(newPos);
}

// Carries motion and facing through the exit as well as position. teleportReference turns
// directions from the entrance's side to the exit's, and goal is the pawn's destination from
// there. As above, only active pawns of team 0 pass, and they need movement and ai2 set.
void ZBTarget::TeleportTo(const engine::Matrix4x4& teleportReference, const engine::Vector3& newPosition,
                          const engine::Vector3& goal) {
    if (!canTeleport || !AliveOrNoLife(lifeController.Get())) return;
    if (targetType == ZBTargetType::Pawn) {
        ZBPawn* p = pawn.Get();
        if (!p || !p->pawnActive || p->teamIdx != 0) return;
        // The walk leaves the exit as it entered the entrance: the fall speed turns with it.
        ZBPawnMovement& movement = *p->movement;
        // Fall speed is kept apart from the walk velocity, so the two are joined into one vector,
        // turned and split again. If the reference's up axis points along +z, a pure fall of (0,
        // -10, 0) becomes (0, 0, -10): fallVelocity ends at 0 and the walk takes -10 on z.
        const engine::Vector3 turned = teleportReference.MultiplyVector(
            engine::Vector3(movement.velocity.x, movement.fallVelocity, movement.velocity.z));
        movement.fallVelocity = turned.y;
        movement.velocity = engine::Vector3(turned.x, 0.0f, turned.z);
        movement.desiredVelocity = teleportReference.MultiplyVector(movement.desiredVelocity);
        p->SetPhysicPosition(newPosition);
        // A deliberate move: the locomotion takes it as its own (no sweep across the jump), the
        // heading turns with the walk, and the path and the claimed ground of the entrance's side
        // are dropped so the tree plans afresh from where the pawn now stands.
        movement.pawnStartPosition = newPosition;
        movement.SetNextGround(nullptr, false);
        p->SetForwardGrid(teleportReference.MultiplyVector(p->forwardGrid));
        p->ai2->SetGoal(goal, false);
        if (ZBPawnBlackboard* bb = p->ai2->blackboard.get()) {
            bb->numPathPoints = 0;
            bb->hasPath = false;
            bb->groundPathDirty = true;
            bb->alreadyReachedcurrGroundCenter = true;
        }
        // Comes after the new goal and the cleared path, so the tree does not plan from the
        // entrance's side.
        p->ai2->ForceTreeToUpdate();
        return;
    }
    engine::Transform& tf = *transform();
    if (const ZBPhysicBody* body = physicObject.Get()) {
        if (auto* rb = body->GetComponent<engine::Rigidbody>()) {
            rb->SetVelocity(teleportReference.MultiplyVector(rb->velocity()));
            rb->SetAngularVelocity(teleportReference.MultiplyVector(rb->angularVelocity()));
        }
        // The exit's turn is composed with the current rotation: turning the Euler angles as if
        // they were a direction gives nonsense for anything but a turn about y.
        tf.SetRotation(teleportReference.rotation() * tf.rotation());
    }
    // Half the collider's extent along its own y: a capsule of height 2 gives 1, a box of size.y 3
    // gives 1.5 and a sphere gives its radius. Any other collider, or none, leaves 0. The
    // transform's scale is not applied.
    float h = 0.0f;
    const engine::Collider* c = targetCollider.Get();
    if (const auto* capsule = engine::ComponentCast<const engine::CapsuleCollider>(c)) h = capsule->height / 2.0f;
    else if (const auto* box = engine::ComponentCast<const engine::BoxCollider>(c)) h = box->size.y / 2.0f;
    else if (const auto* sphere = engine::ComponentCast<const engine::SphereCollider>(c)) h = sphere->radius;
    const engine::Vector4 up = teleportReference.GetColumn(1);
    // Column 1 is where the reference sends the y axis. With up (0, 1, 0), h 1 and newPosition (0,
    // 5, 0), the object lands at (0, 4, 0).
    tf.SetPosition(newPosition - engine::Vector3(up.x, up.y, up.z) * h);
}

// Entering again during the countdown cancels it and refills the timer, so the full safe time
// applies after the next exit. The timer is only loaded here; FixedTick leaves it alone until
// isLeavingSpookProtection is set.
void ZBTarget::OnSpookProtectEnter() {
    isLeavingSpookProtection = false;
    isSpookProtected = true;
    timer = afterSpookProtectedSafeTime;
}
