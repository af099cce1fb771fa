/*
 * Runs two children as a race, remembering each one's last answer in ZBBTMemory between ticks.
 * Those answers decide which child is ticked again and what the composite returns. The node's own
 * state marks whether a run is under way, so Reset only has to make it Invalid for the next Tick
 * to start afresh.
 */
#include "ai/ZBBTParallelAny.h"

#include "ai/ZBBTTree.h"
#include "engine/debug/DebugGui.h"

ZBBTNodeState ZBBTParallelAny::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    ZBBTNodeState& nodeState = NodeState(memory);
    Data& d = DataIn(memory);
    if (nodeState != ZBBTNodeState::Running) {
        // A new run: both children start from scratch.
        ResetChild(firstTask.get(), memory, blackboard);
        ResetChild(secondTask.get(), memory, blackboard);
        d.firstState = ZBBTNodeState::Running;
        d.secondState = ZBBTNodeState::Running;
        // The return for a child still running hands back this value, so it must be set before the
        // answers are examined.
        nodeState = ZBBTNodeState::Running;
        d.firstState = TickChild(firstTask.get(), memory, blackboard);
    } else if (d.firstState == ZBBTNodeState::Running) {
        d.firstState = TickChild(firstTask.get(), memory, blackboard);
    }
    // Also ticks the second child when the first has just answered breakState. With the defaults,
    // first Failure and second Running gives Running; next tick only the second is ticked, and its
    // Failure gives Failure.
    if (d.secondState == ZBBTNodeState::Running) d.secondState = TickChild(secondTask.get(), memory, blackboard);

    if (d.firstState == breakState || d.secondState == breakState) {
        // A sibling still Running is not reset here; that waits for the next run's start or for
        // Reset.
        nodeState = breakState;
        return nodeState;
    }
    if (d.firstState == ZBBTNodeState::Running || d.secondState == ZBBTNodeState::Running) return nodeState;
    nodeState = finishState;
    return nodeState;
}

void ZBBTParallelAny::Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    NodeState(memory) = ZBBTNodeState::Invalid;
    ResetChild(firstTask.get(), memory, blackboard);
    ResetChild(secondTask.get(), memory, blackboard);
}

void ZBBTParallelAny::LayOutChildren(ZBBTLayout& layout) const {
    layout.Place(firstTask.get());
    layout.Place(secondTask.get());
}

void ZBBTParallelAny::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    using engine::DebugGui;
    const Data& d = DataIn(memory);
    StyledLabel("Parallel", GetStateStyle(NodeState(memory), hasRun));
    DebugGui::BeginHorizontal();
    StyledLabel("First:", GetStateStyle(d.firstState, hasRun));
    GUIDebugChild(firstTask.get(), hasRun, memory);
    DebugGui::EndHorizontal();
    DebugGui::BeginHorizontal();
    StyledLabel("Second", GetStateStyle(d.secondState, hasRun));
    GUIDebugChild(secondTask.get(), hasRun, memory);
    DebugGui::EndHorizontal();
}
