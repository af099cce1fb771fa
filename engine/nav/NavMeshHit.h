#pragma once

#include <limits>

#include "engine/math/Vector3.h"

namespace engine {

// The answer of a nearest-point query. Without a hit the position is positive infinity.
struct NavMeshHit {
    Vector3 position = Vector3::positiveInfinity;
    Vector3 normal;
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
