#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

// One branch of the predicted spawn-to-goal path. The tile group of each point joins this
// record together with the board's tile groups.
struct ZBPathFromPointToPoint {
    float pathWeight = 0.0f;  // share of the pawns: 1 for the first branch, halved at every split
    int parentPathIdx = -1;   // -1 for the first branch
    bool getsToGoal = false;
    std::array<int, 2> childPathsIdxs{-1, -1};  // right, left; -1 when absent
    std::vector<engine::Vector3> points;        // 0.5 above each tile group's top, in walking order
    std::vector<int> turnsList;                 // +1 right, -1 left, from the first branch to this one
    int pathChangeIdx = -1;                     // written by the level root; -1 when nothing changed
    bool hasDangerousTile = false;

    // Leaves points and pathChangeIdx alone: the preview overwrites them itself.
    void Init(float weight, int inParentPathIdx) {
        pathWeight = weight;
        parentPathIdx = inParentPathIdx;
        childPathsIdxs.fill(-1);
        hasDangerousTile = false;
        getsToGoal = false;
        turnsList.clear();
    }
};
