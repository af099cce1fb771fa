#pragma once

#include "ai/ZBBTNode.h"

// A target point a few units towards the goal on a straight line, at the pawn's height.
// Ticked with a ZBPawnBlackboard.
class ZBBTTask_GetStraightPath : public ZBBTNode {
public:
    float maxDist = 5.0f;

    ZBBTTask_GetStraightPath() : ZBBTNode("ZBBTTask_GetStraightPath") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};
