#pragma once

#include <vector>

#include "ai/ZBBTNode.h"
#include "board/BoardFwd.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

// One step ahead by the straight-ahead walking rule, planned each time the pawn reaches the
// centre of its ground. Ticked with a ZBPawnBlackboard.
class ZBBTTask_GetForwardPath : public ZBBTNode {
public:
    // Reused by every tick.
    std::vector<engine::Vector3> path;
    std::vector<engine::Ref<ZBGround>> groundPath;
    std::vector<ZBTileGroup*> tilesList;

    ZBBTTask_GetForwardPath() : ZBBTNode("ZBBTTask_GetForwardPath") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
};
