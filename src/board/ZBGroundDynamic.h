#pragma once

#include "core/CoreFwd.h"
#include "core/ZBBehaviour.h"
#include "core/ZBStepLevel.h"
#include "engine/math/Matrix4x4.h"
#include "engine/serialize/TypeName.h"

// A moving ground: measures how its transform changed over each simulation step so that
// locomotion can carry the pawns standing on it.
class ZBGroundDynamic : public ZBBehaviour {
    ZB_TYPE(ZBGroundDynamic, ZBBehaviour)
public:
    // Local-to-world at the end of the previous step. Starts empty (all zero), so the
    // first change after load is not usable; locomotion drops non-finite results.
    engine::Matrix4x4 lastTransform = engine::Matrix4x4::zero;
    // Applied to a point on the ground, gives where that point moved over the last step.
    engine::Matrix4x4 transformChangesSinceLastFrame = engine::Matrix4x4::identity;

    void FixedTick(ZBStep& step);
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    void RefreshPathToGoalAfterTime(float time);
};
