#pragma once

#include "ai/ZBBTNode.h"

struct ZBBTParallelAnyData {
    ZBBTNodeState firstState = ZBBTNodeState::Invalid;
    ZBBTNodeState secondState = ZBBTNodeState::Invalid;
};

// Two children run side by side until one answers breakState (the composite's answer at
// once) or both have finished (finishState). A finished child is not ticked again in the
// same run.
class ZBBTParallelAny : public ZBBTNodeWithData<ZBBTParallelAnyData> {
public:
    ZBBTNodePtr firstTask;
    ZBBTNodePtr secondTask;
    ZBBTNodeState breakState = ZBBTNodeState::Success;
    ZBBTNodeState finishState = ZBBTNodeState::Failure;

    ZBBTParallelAny() : ZBBTNodeWithData("ZBBTParallelAny") {}

    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    void Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
    void LayOutChildren(ZBBTLayout& layout) const override;
};
