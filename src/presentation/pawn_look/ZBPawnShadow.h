#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Transform;
}
class ZBPawnPuppet;

// The blob shadow under a puppet: lives at the scene root and follows a bone on the ground
// plane's yaw.
class ZBPawnShadow : public engine::Script {
    ZB_TYPE(ZBPawnShadow, engine::Script)
public:
    engine::Ref<ZBPawnPuppet> _puppet;
    engine::Ref<engine::Transform> followBone;  // unset: the bone set's second root
    engine::Vector3 offsetPosition;
    engine::Quaternion offsetRotation = engine::Quaternion::identity;
    bool syncPosition = true;
    bool syncRotation = true;

    void Fields(engine::FieldVisitor& v) override;
    void Init(ZBPawnPuppet* puppet);
    void SetActive(bool on);
    // The late update's step (also for tests).
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};
