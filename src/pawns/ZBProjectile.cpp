/*
 * Carries a thrown projectile from launch through flight and impact to its return to the pool.
 * Shoot sets active and stick, after which FixedTick steps Fly, whose cast hands what it meets to
 * Touch. Touch deals the direct damage, ends the flight through StickTo and then lets DamageArea
 * hit the surroundings. From there FixedTick burns the landing spot and counts disappearTimer down
 * to Disappear. The two flags have separate jobs: stick decides whether Fly runs, while active
 * marks a projectile not yet returned, so the code that returns it clears active first.
 */
#include "pawns/ZBProjectile.h"

#include <array>
#include <string>

#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBTarget.h"

using engine::Collider;
ZB_REGISTER_COMPONENT(ZBProjectile);

using engine::Vector3;

namespace {

// Area and burning-spot queries read at most this many colliders; a bigger crowd is cut.
constexpr int kOverlapCapacity = 64;

// A direct hit's ragdoll time, in seconds.
constexpr float kHitRagdollDuration = 10.0f;

// The flight's radius when the projectile has no sphere or capsule to take it from.
constexpr float kDefaultFlightRadius = 0.1f;

// What one flight step's cast can report; hits beyond are cut.
constexpr int kCastCapacity = 16;

}  // namespace

// Only set-up values are listed. Flight state such as velocity, stick and the timers is left out,
// since Initialize, Shoot and StickTo set it at run time.
void ZBProjectile::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, startPosition);
    ZB_FIELD(v, targetPosition);
    ZB_FIELD(v, rb);
    ZB_FIELD(v, artContiner);
    ZB_FIELD(v, capsuleCollider);
    ZB_FIELD(v, damage);
    ZB_FIELD(v, knockback);
    ZB_FIELD(v, layerCollision);
    ZB_FIELD(v, useGravity);
    ZB_FIELD(v, layerDamage);
    ZB_FIELD(v, canDamageAoe);
    ZB_FIELD(v, radiusAoe);
    ZB_FIELD(v, layerDamageAfterHit);
    ZB_FIELD(v, afterHitTimeBetweenDamages);
    ZB_FIELD(v, timeToWaitBeforeDisappear);
    ZB_FIELD(v, damageAfterHit);
    ZB_FIELD(v, AoeRangeAfterHit);
}

void ZBProjectile::Validate(engine::ValidationContext& ctx) {
    auto notNegative = [&](const char* field, float& value) {
        // Asking for a value of at least zero, rather than testing for a negative one, also
        // rejects NaN, which fails every comparison.
        if (value >= 0.0f) return;
        ctx.Reject(field, "must not be negative, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    notNegative("radiusAoe", radiusAoe);
    notNegative("afterHitTimeBetweenDamages", afterHitTimeBetweenDamages);
    notNegative("timeToWaitBeforeDisappear", timeToWaitBeforeDisappear);
    notNegative("AoeRangeAfterHit", AoeRangeAfterHit);
}

void ZBProjectile::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!capsuleCollider) capsuleCollider = GetComponent<Collider>();
    // The flight is this component's own: a body stays still under it and the collider out of
    // the world.
    if (engine::Rigidbody* body = rb.Get()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (Collider* collider = capsuleCollider.Get()) collider->SetEnabled(false);
}

// A null collider fails both casts and so ends at the default radius as well.
float ZBProjectile::FlightRadius() const {
    const Collider* collider = capsuleCollider.Get();
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) return sphere->radius;
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) return capsule->radius;
    return kDefaultFlightRadius;
}

void ZBProjectile::Initialize() {
    if (engine::Transform* art = artContiner.Get()) {
        // Shoot and Fly turn the art in world space, so a reused projectile would otherwise start
        // with the pose of its last flight.
        art->SetLocalPosition(Vector3::zero);
        art->SetLocalRotation(engine::Quaternion::identity);
    }
    afterHitSomething = false;
    afterHitTimer = 0.0f;
    disappearTimer = -1.0f;
    // One pool serves every thrower: a reused projectile must not name the last one.
    pawnAttackRanged.Reset();
}

// Null means there is nobody to leave out. The shooter's own colliderPawn is preferred, and its
// owner's capsule is the fallback.
Collider* ZBProjectile::ShooterCollider() const {
    const ZBPawnAttackRanged* shooter = pawnAttackRanged.Get();
    if (!shooter) return nullptr;
    if (Collider* own = shooter->colliderPawn.Get()) return own;
    return shooter->owner ? shooter->owner->capsule.Get() : nullptr;
}

void ZBProjectile::Shoot(const Vector3& launchVelocity) {
    transform()->SetParent(nullptr);
    active = true;
    // Must come before the launch velocity is stored, because Recycle zeroes velocity.
    Recycle(true, false);
    if (useGravity) {
        velocity = launchVelocity;
        // A zero velocity has no direction to turn the art's up axis to.
        if (engine::Transform* art = artContiner.Get(); art && velocity.sqrMagnitude() > 0.0f)
            art->SetRotation(engine::Quaternion::FromToRotation(Vector3::up, velocity));
    }
}

// Switches the flight on or off and does not touch the pool; ZBProjectileSystem::Recycle is the
// call that gives the projectile back.
void ZBProjectile::Recycle(bool isActive, bool /*resetCollision*/) {
    // Nothing of the physics world changes: the shooter is left out of each cast instead of
    // having its contacts with the projectile turned off and on.
    velocity = Vector3::zero;
    stick = isActive;
}

bool ZBProjectile::Touch(Collider& other) {
    if (!enabled() || !stick) return false;
    engine::GameObject* otherObject = other.gameObject();
    // Damage layers are tested first, so a layer in both masks deals damage. A layer in
    // layerCollision alone just stops the projectile, and one in neither lets it fly on.
    if (!ZBLayer::LayerContains(layerDamage, otherObject->layer)) {
        if (!ZBLayer::LayerContains(layerCollision, otherObject->layer)) return false;
        StickTo(other.transform());
        return true;
    }
    ZBTarget* target = other.GetComponentInParent<ZBTarget>();
    if (ZBPawn* pawn = target ? target->pawn.Get() : nullptr) {
        // Passed through: its own thrower, or a pawn already dead.
        const ZBPawnAttackRanged* shooter = pawnAttackRanged.Get();
        if ((shooter && pawn->ranged.Get() == shooter) || pawn->IsDead()) return false;
        // Blood at the contact point is the puppet's (ZBPawnPuppet::Blood), not reached from here yet.
    }
    if (target) {
        // Not normalized: from (0, 0, 0) to (3, 0, 4) the damage and knockback receive a vector of
        // length 5. Damage and knockback amounts lose their fraction in the casts, so 12.9 counts
        // as 12.
        const Vector3 direction = targetPosition - startPosition;
        if (ZBLifeController* life = target->lifeController.Get())
            life->ReceiveDamage(static_cast<int32_t>(damage), direction, startPosition, ZBDamageFrom::Projectile,
                                nullptr, false, false, ZBDamageType::Normal, false);
        if (ZBKnockback* push = target->knockback.Get())
            push->ReceiveKnockback(nullptr, direction, static_cast<float>(static_cast<int32_t>(knockback)),
                                   kHitRagdollDuration, true, 1.0f);
    }
    // Also reached when the collider has no ZBTarget: the projectile still sticks and still deals
    // its area damage, with no direct target to leave out.
    StickTo(other.transform());
    DamageArea(target);
    return true;
}

void ZBProjectile::StickTo(engine::Transform* hit) {
    afterHitSomething = true;
    Recycle(false, true);
    // Keeps the world pose, so the projectile stays at the contact point where Fly put it and then
    // moves with what it hit.
    transform()->SetParent(hit, true);
    // If hanging it under the hit object already ran OnDisable, the projectile is back in the pool
    // and must not start a wait.
    if (!active) return;
    // Under an inactive object it would be invisible, so it goes back at once instead of waiting.
    if (!gameObject()->activeInHierarchy()) {
        active = false;
        ZBProjectileSystem::Recycle(this);
        return;
    }
    disappearTimer = timeToWaitBeforeDisappear;
}

void ZBProjectile::DamageArea(const ZBTarget* directHit) {
    if (!canDamageAoe) return;
    std::array<Collider*, kOverlapCapacity> hits{};
    const int count = engine::Physics::OverlapSphereNonAlloc(transform()->position(), radiusAoe, hits.data(),
                                                             kOverlapCapacity, layerDamage);
    const Collider* shooter = ShooterCollider();
    for (int i = 0; i < count; ++i) {
        if (hits[i] == shooter) continue;
        ZBTarget* target = hits[i]->GetComponent<ZBTarget>();
        // The direct target already took its damage in Touch, so it is skipped here.
        if (!target || target == directHit) continue;
        if (ZBLifeController* life = target->lifeController.Get())
            life->ReceiveDamage(static_cast<int32_t>(damage), target->GetPosition() - startPosition, startPosition,
                                ZBDamageFrom::Projectile, nullptr, false, false, ZBDamageType::Normal, false);
    }
}

void ZBProjectile::Disappear() {
    // The dissolve effect has no look yet, so it ends at once.
    disappearTimer = -1.0f;
    // Cleared before the pool call, which deactivates the object: an OnDisable raised by that sees
    // active false and does not recycle a second time.
    active = false;
    ZBProjectileSystem::Recycle(this);
}

void ZBProjectile::FixedTick(ZBStep& step) {
    if (afterHitSomething && active) {
        // The first burn needs a full interval after landing. With an interval of 0.5 and steps of
        // 0.125, four ticks fill the timer and the fifth burns.
        if (afterHitTimer >= afterHitTimeBetweenDamages) {
            std::array<Collider*, kOverlapCapacity> hits{};
            const Vector3 position = transform()->position();
            const int count = engine::Physics::OverlapSphereNonAlloc(position, AoeRangeAfterHit, hits.data(),
                                                                     kOverlapCapacity, layerDamageAfterHit);
            // With nobody in range the timer stays full, so the next collider to enter is caught
            // on the following tick. Finding any collider restarts the interval, even one without
            // a pawn.
            if (count > 0) afterHitTimer = 0.0f;
            for (int i = 0; i < count; ++i) {
                ZBPawn* pawn = hits[i]->GetComponent<ZBPawn>();
                if (!pawn || !pawn->lifeController) continue;
                const Vector3 pawnPosition = pawn->physicPosition();
                // The push points from the burning spot towards the pawn. The thrower is not left
                // out here, unlike in DamageArea.
                pawn->lifeController->ReceiveDamage(damageAfterHit, engine::NormalizedOrZero(pawnPosition - position),
                                                    pawnPosition, ZBDamageFrom::BurningGround, nullptr, false, false,
                                                    ZBDamageType::Normal, false);
            }
        } else {
            afterHitTimer += step.deltaTime;
        }
    }
    if (stick) Fly(step.deltaTime);
    // Runs after Fly, so the landing tick already counts towards the wait. A wait of 0 therefore
    // ends in the same tick, while a wait of 2.5 with steps of 0.5 ends on the fifth.
    if (disappearTimer >= 0.0f && active) {
        disappearTimer -= step.deltaTime;
        if (disappearTimer <= 0.0f) Disappear();
    }
}

void ZBProjectile::Fly(float deltaTime) {
    // The integration of a rigid body: velocity first, then position. Gravity pulls every
    // projectile in flight; useGravity only gives it its launch velocity and its turning art.
    velocity += engine::Physics::gravity * deltaTime;
    // Uses the velocity already changed by gravity. With gravity at -10, an upward speed of 5 and
    // a step of 0.1, the speed becomes 4 and the move is 0.4 up, not 0.5.
    const Vector3 step = velocity * deltaTime;
    const float length = step.magnitude();
    engine::Transform* self = transform();
    const Vector3 from = self->position();
    // Nothing to cast along, and the division below would have a zero divisor. The negated test
    // also stops on NaN.
    if (!(length > 0.0f)) return;
    const Vector3 direction = step / length;
    std::array<engine::RaycastHit, kCastCapacity> hits{};
    const int count =
        engine::Physics::SphereCastNonAlloc(from, FlightRadius(), direction, hits.data(), kCastCapacity, length,
                                            layerDamage | layerCollision, engine::QueryTriggerInteraction::Ignore);
    const Collider* shooter = ShooterCollider();
    for (int i = 0; i < count; ++i) {
        Collider* touched = hits[static_cast<size_t>(i)].collider;
        if (!touched || touched == shooter) continue;
        const Vector3 at = from + direction * hits[static_cast<size_t>(i)].distance;
        const Vector3 before = self->position();
        // Touch works from the projectile's current position, both for sticking and for the centre
        // of the area damage, so it is moved to the contact first. If Touch lets it pass, the old
        // position is put back before the next hit is tried.
        self->SetPosition(at);
        if (Touch(*touched)) return;
        self->SetPosition(before);
    }
    // Reached only when no hit stopped the projectile, so it takes the whole step.
    self->SetPosition(from + step);
    if (engine::Transform* art = artContiner.Get(); art && useGravity)
        art->SetRotation(engine::Quaternion::FromToRotation(Vector3::up, velocity));
}

void ZBProjectile::OnDisable() {
    disappearTimer = -1.0f;
    // Covers being switched off from outside while flying or stuck. One already returned has
    // active false and is left alone.
    if (!active) return;
    active = false;
    ZBProjectileSystem::Recycle(this);
}
