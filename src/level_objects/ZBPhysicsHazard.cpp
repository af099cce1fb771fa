#include "level_objects/ZBPhysicsHazard.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBSpookInstant.h"
#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBPhysicsHazard);

// A stand-in: docs/STAND-INS.md says what its calls do not do yet.

void ZBPhysicsHazard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, autoResetPosition);
    ZB_FIELD(v, enableOnStart);
    ZB_FIELD(v, body);
    ZB_FIELD(v, collid);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, hazzardLifeController);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, damage);
    ZB_FIELD(v, registerAsDamageFrom);
    ZB_FIELD(v, damageType);
    ZB_FIELD(v, knockback);
    ZB_FIELD(v, ragdollForceTime);
    ZB_FIELD(v, onlyDealDamageWhenMoving);
    ZB_FIELD(v, onlyApplyKnockbackWhenMoving);
    ZB_FIELD(v, avoidHazard);
    ZB_FIELD(v, canExplosionWithBomber);
    ZB_FIELD(v, freezeConfigs);
    ZB_FIELD(v, zbHazzardType);
    ZB_FIELD(v, spookInstant);
}

void ZBPhysicsHazard::Init(bool /*ignoreInactiveState*/) {
    // A freeze does not outlive its round.
    UnfreezeHazzard();
}

void ZBPhysicsHazard::FixedTick(float /*deltaTime*/) {}
