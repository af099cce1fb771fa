#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
};

// A transform's world position and rotation from one walk of its parent chain, to the same
// bits as position() and rotation(), which walk it once each: for the looks that follow a bone
// every frame.
WorldPose WorldPoseOf(const Transform& t);

// SetPositionAndRotation to the same bits, with one walk of the parent chain rather than two.
void SetWorldPose(Transform& t, const Vector3& position, const Quaternion& rotation);

}  // namespace engine
