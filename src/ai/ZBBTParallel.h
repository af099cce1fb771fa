#pragma once

#include "ai/ZBBTNode.h"

struct ZBBTParallelData {
    ZBBTNodeState loopingState = ZBBTNodeState::Invalid;  // debug view only
};

// The main task decides; the looping task is ticked beside it every tick and reset once
// the main one has finished.
class ZBBTParallel : public ZBBTNodeWithData<ZBBTParallelData> {
public:
    ZBBTNodePtr mainTask;
    ZBBTNodePtr loopingTask;

    ZBBTParallel() : ZBBTNodeWithData("ZBBTParallel") {}

    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    void Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
    void LayOutChildren(ZBBTLayout& layout) const override;
};
