#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Wakes a resting rigid body so that it keeps simulating.
class ZBWakeUpRigidBody : public engine::Script {
    ZB_TYPE(ZBWakeUpRigidBody, engine::Script)
public:
    engine::Ref<engine::Rigidbody> body;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, body); }
    void FixedTick(ZBStep& step);
};
