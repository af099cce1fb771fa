#include "level_objects/ZBWakeUpRigidBody.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBWakeUpRigidBody);

void ZBWakeUpRigidBody::FixedTick() {
    if (engine::Rigidbody* rb = body.Get(); rb && rb->IsSleeping()) rb->WakeUp();
}
