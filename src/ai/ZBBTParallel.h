#pragma once

#include "ai/ZBBTNode.h"

// The main task decides; the looping task is ticked beside it every tick and reset once
// the main one has finished.
class ZBBTParallel : public ZBBTNode {
public:
    ZBBTNodePtr mainTask;
    ZBBTNodePtr loopingTask;
    ZBBTNodeState loopingState = ZBBTNodeState::Invalid;  // debug view only

    ZBBTParallel() : ZBBTNode("ZBBTParallel") {}

    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    void Reset(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};
