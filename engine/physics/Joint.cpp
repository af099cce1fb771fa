/*
 * Takes each destroyed joint out of the physics world and hands joint fields to a visitor, the
 * shared ones through FieldsBase before a character joint's own.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

// The derived part is already destroyed here, so Forget must treat its argument as a plain Joint.
Joint::~Joint() { PhysicsWorld::Instance().Forget(*this); }

void Joint::FieldsBase(FieldVisitor& v) {
    ZB_FIELD(v, connectedBody);
    ZB_FIELD(v, anchor);
}

void CharacterJoint::Fields(FieldVisitor& v) {
    FieldsBase(v);
    ZB_FIELD(v, axis);
    ZB_FIELD(v, swingAxis);
    ZB_FIELD(v, lowTwistLimit);
    ZB_FIELD(v, highTwistLimit);
    ZB_FIELD(v, swing1Limit);
    ZB_FIELD(v, swing2Limit);
}

ZB_REGISTER_COMPONENT(FixedJoint);
ZB_REGISTER_COMPONENT(CharacterJoint);

}  // namespace engine
