#pragma once

#include "ai/ZBBTNode.h"

// Two children run side by side until one answers breakState (the composite's answer at
// once) or both have finished (finishState). A finished child is not ticked again in the
// same run.
class ZBBTParallelAny : public ZBBTNode {
public:
    ZBBTNodePtr firstTask;
    ZBBTNodePtr secondTask;
    ZBBTNodeState breakState = ZBBTNodeState::Success;
    ZBBTNodeState finishState = ZBBTNodeState::Failure;
    ZBBTNodeState firstState = ZBBTNodeState::Invalid;
    ZBBTNodeState secondState = ZBBTNodeState::Invalid;

    ZBBTParallelAny() : ZBBTNode("ZBBTParallelAny") {}

    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    void Reset(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};
