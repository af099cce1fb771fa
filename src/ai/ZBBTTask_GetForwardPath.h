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
    // Scratch of one tick, shared by every pawn (the trees tick one after another) and
    // reused, so planning allocates only when a path is longer than any before.
    static inline std::vector<engine::Vector3> path;
    static inline std::vector<engine::Ref<ZBGround>> groundPath;
    static inline std::vector<ZBTileGroup*> tilesList;

    ZBBTTask_GetForwardPath() : ZBBTNode("ZBBTTask_GetForwardPath") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};
