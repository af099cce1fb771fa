#pragma once

#include <vector>

#include "ai/ZBBTNode.h"

struct ZBBTSequenceData {
    int currentIdx = 0;  // the child ticked last
};

// Sequence and selector in one: children are ticked in order while they answer
// checkState (Success: a sequence, Failure: a selector); the first other answer is the
// composite's. A Running child is resumed on the next tick without re-ticking those before.
class ZBBTSequence : public ZBBTNodeWithData<ZBBTSequenceData> {
public:
    std::vector<ZBBTNodePtr> actions;
    ZBBTNodeState checkState = ZBBTNodeState::Success;

    ZBBTSequence() : ZBBTNodeWithData("ZBBTSequence") {}

    // With no children it answers checkState at once, like one whose children all did.
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    void Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
    void LayOutChildren(ZBBTLayout& layout) const override;
};
