#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBTarget.h"

// A moving hazard: pendulum, cannonball, rolling crusher, spikes, pushable box. It carries what
// the registry reads: whether it goes back to its start pose each round, whether it starts
// enabled, and its target; movement, hits and damage come with the level objects.
class ZBPhysicsHazard : public engine::Script {
    ZB_TYPE(ZBPhysicsHazard, engine::Script)
public:
    bool autoResetPosition = false;
    bool enableOnStart = true;
    engine::Ref<ZBTarget> thisTarget;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("autoResetPosition", autoResetPosition);
        v.Field("enableOnStart", enableOnStart);
        v.Field("thisTarget", thisTarget);
    }

    // With ignoreInactiveState false a hazard that is not enabled on start stays as it is.
    void Init(bool ignoreInactiveState);
    void FixedTick(float deltaTime);
};
