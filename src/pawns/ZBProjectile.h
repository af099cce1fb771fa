#pragma once

#include <cstdint>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

// A thrown projectile of the level's pool: it damages and knocks back what it hits, may
// damage an area, sticks where it landed, may burn the ground around that spot, and goes back
// to the pool after a wait. It flies by its own ballistic step and finds what it touches with
// one sphere cast per step, never as a body of the physics world: a body joining, leaving or
// turning kinematic rebuilds that whole world, which a crowd of throwers would do every step.
class ZBProjectile : public engine::Script {
    ZB_TYPE(ZBProjectile, engine::Script)
public:
    bool active = false;  // in flight or stuck, not yet back in the pool
    int instanceIndex = -1;
    ZBProjectileSystem* system = nullptr;  // the level's pool it was taken from; null: none
    // Their difference is the direction of a direct hit's damage and knockback.
    engine::Vector3 startPosition;
    engine::Vector3 targetPosition;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> artContiner;
    engine::Ref<engine::Collider> capsuleCollider;     // gives the flight's radius; kept out of the world
    engine::Ref<ZBPawnAttackRanged> pawnAttackRanged;  // the shooter, when a ranged pawn threw it
    float damage = 0.0f;
    float knockback = 0.0f;
    int32_t layerCollision = 0;  // stops it without damage
    bool useGravity = true;
    int32_t layerDamage = 0;
    bool canDamageAoe = false;
    float radiusAoe = 0.0f;
    // The burning spot left where it stuck.
    int32_t layerDamageAfterHit = 0;
    float afterHitTimeBetweenDamages = 0.5f;
    float timeToWaitBeforeDisappear = 2.5f;
    int32_t damageAfterHit = 0;
    float AoeRangeAfterHit = 0.0f;
    bool afterHitSomething = false;
    float afterHitTimer = 0.0f;
    bool stick = false;  // in free flight
    // Seconds left before it returns to the pool once stuck; below 0 while not waiting. Counted
    // in fixed steps, so the burning spot lasts the same under any frame schedule.
    float disappearTimer = -1.0f;
    engine::Vector3 velocity;  // of the flight, world units a second

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void Awake() override;

    void Initialize();
    void Shoot(const engine::Vector3& velocity);
    void Recycle(bool isActive, bool resetCollision);
    void FixedTick(ZBStep& step);

    // What touching `other` does. True when the projectile stopped there.
    bool Touch(engine::Collider& other);
    void OnDisable() override;

    // The shooter's collider its hits and area damage leave out.
    engine::Collider* ShooterCollider() const;
    float FlightRadius() const;

private:
    void StickTo(engine::Transform* hit);
    void Disappear();
    void DamageArea(const ZBTarget* directHit);
    void Fly(float deltaTime);
};
