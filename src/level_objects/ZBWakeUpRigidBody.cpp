/*
 * Polls the body's sleep state on every fixed tick; an unset reference is skipped.
 */
#include "level_objects/ZBWakeUpRigidBody.h"

#include "core/ZBStep.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBWakeUpRigidBody);

void ZBWakeUpRigidBody::FixedTick(ZBStep& /*step*/) {
    if (engine::Rigidbody* rb = body.Get(); rb && rb->IsSleeping()) rb->WakeUp();
}
