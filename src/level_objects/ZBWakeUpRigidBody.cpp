#include "level_objects/ZBWakeUpRigidBody.h"

ZB_REGISTER_COMPONENT(ZBWakeUpRigidBody);

void ZBWakeUpRigidBody::FixedTick() {
    // Waking its body comes with the level objects.
}
