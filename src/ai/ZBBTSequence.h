#pragma once

#include <vector>

#include "ai/ZBBTNode.h"

// Sequence and selector in one: children are ticked in order while they answer
// checkState (Success: a sequence, Failure: a selector); the first other answer is the
// composite's. A Running child is resumed on the next tick without re-ticking those before.
class ZBBTSequence : public ZBBTNode {
public:
    std::vector<ZBBTNodePtr> actions;
    ZBBTNode* currentAction = nullptr;  // one of actions; the child ticked last
    int currentIdx = 0;
    ZBBTNodeState checkState = ZBBTNodeState::Success;

    ZBBTSequence() : ZBBTNode("ZBBTSequence") {}

    // With no children it answers checkState at once, like one whose children all did.
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    void Reset(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};
