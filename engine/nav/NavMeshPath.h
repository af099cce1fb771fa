#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Stored as their numbers.
enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A planned path: its string-pulled corners from start to end. Reused between queries,
// so planning every step allocates nothing once the corner list has grown.
class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Copies up to capacity corners and returns how many were written.
    int GetCornersNonAlloc(Vector3* results, int capacity) const {
        int n = 0;
        for (; n < capacity && n < static_cast<int>(corners.size()); ++n) results[n] = corners[static_cast<size_t>(n)];
        return n;
    }
};

}  // namespace engine
