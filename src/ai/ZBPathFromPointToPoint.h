#pragma once

#include <array>
#include <vector>

#include "board/BoardFwd.h"
#include "engine/math/Vector3.h"

// One branch of the predicted spawn-to-goal path. The level root keeps 50 of them per round
// and every refresh rewrites the ones it needs, so their lists keep their capacity.
struct ZBPathFromPointToPoint {
    float pathWeight = 0.0f;  // share of the pawns: 1 for the first branch, halved at every split
    int parentPathIdx = -1;   // -1 for the first branch
    bool getsToGoal = false;
    std::array<int, 2> childPathsIdxs{-1, -1};  // right, left; -1 when absent
    // Parallel to points: the group under each point, none for a point past an edge. The
    // board outlives every preview, so plain pointers do.
    std::vector<ZBTileGroup*> tileGroups;
    std::vector<engine::Vector3> points;  // 0.5 above each tile group's top, in walking order
    std::vector<int> turnsList;           // +1 right, -1 left, from the first branch to this one
    int pathChangeIdx = -1;               // written by the level root; -1 when nothing changed
    bool hasDangerousTile = false;

    // Leaves points, tile groups and pathChangeIdx alone: the walk and the level root
    // overwrite them themselves.
    void Init(float weight, int inParentPathIdx) {
        pathWeight = weight;
        parentPathIdx = inParentPathIdx;
        childPathsIdxs.fill(-1);
        hasDangerousTile = false;
        getsToGoal = false;
        turnsList.clear();
    }
};
