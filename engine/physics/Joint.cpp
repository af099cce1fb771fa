#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

Joint::~Joint() { PhysicsWorld::Instance().Forget(*this); }

void Joint::FieldsBase(FieldVisitor& v) {
    v.Field("connectedBody", connectedBody);
    v.Field("anchor", anchor);
}

void CharacterJoint::Fields(FieldVisitor& v) {
    FieldsBase(v);
    v.Field("axis", axis);
    v.Field("swingAxis", swingAxis);
    v.Field("lowTwistLimit", lowTwistLimit);
    v.Field("highTwistLimit", highTwistLimit);
    v.Field("swing1Limit", swing1Limit);
    v.Field("swing2Limit", swing2Limit);
}

ZB_REGISTER_COMPONENT(FixedJoint);
ZB_REGISTER_COMPONENT(CharacterJoint);

}  // namespace engine
