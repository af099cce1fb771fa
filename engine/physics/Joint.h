#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Ties the Rigidbody on its object to connectedBody (or to the world when none) at
// anchor, local to this object. Joints are built after the bodies, in join order.
class Joint : public Component {
    ZB_TYPE(Joint, Component)
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;

    ~Joint() override;

protected:
    Joint() = default;
    void FieldsBase(FieldVisitor& v);

private:
    friend class PhysicsWorld;
    uint32_t joinId_ = 0;
};

// Holds the two bodies in their current relative pose.
class FixedJoint final : public Joint {
    ZB_TYPE(FixedJoint, Joint)
public:
    void Fields(FieldVisitor& v) override { FieldsBase(v); }
};

// A ragdoll limb: twist about axis within [lowTwistLimit, highTwistLimit] and swing of
// the axis within swing1Limit (about swingAxis) and swing2Limit (about the third axis).
// Degrees. The twist range is made symmetric about its middle.
class CharacterJoint final : public Joint {
    ZB_TYPE(CharacterJoint, Joint)
public:
    Vector3 axis = Vector3(1, 0, 0);
    Vector3 swingAxis = Vector3(0, 1, 0);
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
