#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// Wakes a resting rigid body so that it keeps simulating.
class ZBWakeUpRigidBody : public engine::Script {
    ZB_TYPE(ZBWakeUpRigidBody, engine::Script)
public:
    void FixedTick();
};
