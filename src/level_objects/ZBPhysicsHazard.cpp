#include "level_objects/ZBPhysicsHazard.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBPhysicsHazard);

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

void ZBPhysicsHazard::Init(bool /*ignoreInactiveState*/) {
    // State, life and visual resets come with the level objects.
}

void ZBPhysicsHazard::FixedTick(float /*deltaTime*/) {
    // Movement, hits between hazards, damage and falling out come with the level objects.
}
