#include "level_objects/ZBPhysicsHazard.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBPhysicsHazard);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPhysicsHazard::Fields(engine::FieldVisitor& v) {
    v.Field("autoResetPosition", autoResetPosition);
    v.Field("enableOnStart", enableOnStart);
    v.Field("body", body);
    v.Field("collid", collid);
    v.Field("thisTarget", thisTarget);
    v.Field("hazzardLifeController", hazzardLifeController);
    v.Field("radius", radius);
    v.Field("damage", damage);
    v.Field("registerAsDamageFrom", registerAsDamageFrom);
    v.Field("damageType", damageType);
    v.Field("knockback", knockback);
    v.Field("ragdollForceTime", ragdollForceTime);
    v.Field("onlyDealDamageWhenMoving", onlyDealDamageWhenMoving);
    v.Field("onlyApplyKnockbackWhenMoving", onlyApplyKnockbackWhenMoving);
    v.Field("avoidHazard", avoidHazard);
    v.Field("canExplosionWithBomber", canExplosionWithBomber);
    v.Field("freezeConfigs", freezeConfigs);
    v.Field("zbHazzardType", zbHazzardType);
}

void ZBPhysicsHazard::Init(bool /*ignoreInactiveState*/) {}

void ZBPhysicsHazard::FixedTick(float /*deltaTime*/) {}
