#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBTarget.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// Stored as their numbers.
enum class HazzardStates : int32_t { Inactive = 0, frozzen = 1 };
enum class ZBHazzardType : int32_t {
    none = 0,
    Pendulum = 1,
    Cannonball = 2,
    RollingCrusher = 3,
    Cannon = 4,
    TrapSpikes = 5,
    PushableBox = 6,
};

// What a frozen hazard still does to pawns it touches.
struct ZBHazzardFreezeConfigs {
    bool freezeDamage = true;
    bool freezeKnockback = true;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, freezeDamage);
        ZB_FIELD(v, freezeKnockback);
    }
};

// A moving hazard: pendulum, cannonball, rolling crusher, spikes, pushable box. It carries what
// the registry and the pawn step read: its reset and start flags, its target, and the damage
// and knockback a pawn takes when it touches it; the rest is a stand-in (docs/STAND-INS.md).
class ZBPhysicsHazard : public engine::Script {
    ZB_TYPE(ZBPhysicsHazard, engine::Script)
public:
    bool autoResetPosition = false;
    bool enableOnStart = true;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> collid;
    engine::Ref<ZBTarget> thisTarget;
    engine::Ref<ZBLifeController> hazzardLifeController;
    float radius = 0.5f;
    int32_t damage = 10;
    ZBDamageFrom registerAsDamageFrom = ZBDamageFrom::Hazard;
    ZBDamageType damageType = ZBDamageType::Normal;
    int32_t knockback = 0;
    int32_t ragdollForceTime = 0;  // seconds
    bool onlyDealDamageWhenMoving = false;
    bool onlyApplyKnockbackWhenMoving = false;
    bool isMoving = false;
    bool avoidHazard = false;  // pawns neither steer round it nor dodge it
    bool canExplosionWithBomber = false;
    HazzardStates hazzardState = HazzardStates::Inactive;
    ZBHazzardFreezeConfigs freezeConfigs;
    ZBHazzardType zbHazzardType = ZBHazzardType::none;
    engine::Ref<ZBSpookInstant> spookInstant;  // an instant spook it carries (a mirror sends it back)

    void Fields(engine::FieldVisitor& v) override;

    // With ignoreInactiveState false a hazard that is not enabled on start stays as it is.
    void Init(bool ignoreInactiveState);
    void FixedTick(float deltaTime);
    // The impact sound (a stand-in).
    void ImpactWithPawn() {}
    bool IsFrozen() const { return hazzardState == HazzardStates::frozzen; }

    // A frozen hazard's body is held still; the thaw gives it back its motion.
    void FreezeHazzard();
    void UnfreezeHazzard();

private:
    bool frozenWasKinematic_ = false;
    engine::Vector3 frozenVelocity_;
    engine::Vector3 frozenAngularVelocity_;
};
