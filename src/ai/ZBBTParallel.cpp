/*
 * Runs two children side by side, with run state kept in the ZBBTMemory passed in, so the const
 * node holds only its setup. Tick writes that state, Reset returns the node to Invalid, and
 * GUIDebug only reads it.
 */
#include "ai/ZBBTParallel.h"

#include "ai/ZBBTTree.h"
#include "engine/debug/DebugGui.h"

ZBBTNodeState ZBBTParallel::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    ZBBTNodeState& nodeState = NodeState(memory);
    nodeState = TickChild(mainTask.get(), memory, blackboard);
    // Ticked whatever it answered before; its answer never decides anything.
    DataIn(memory).loopingState = TickChild(loopingTask.get(), memory, blackboard);
    if (nodeState == ZBBTNodeState::Running) return nodeState;
    // Comes after the looping task's own tick, so on the tick where the main task finishes, the
    // looping task still gets one last tick before its reset.
    ResetChild(loopingTask.get(), memory, blackboard);
    return nodeState;
}

void ZBBTParallel::Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    NodeState(memory) = ZBBTNodeState::Invalid;
    ResetChild(mainTask.get(), memory, blackboard);
    ResetChild(loopingTask.get(), memory, blackboard);
}

void ZBBTParallel::LayOutChildren(ZBBTLayout& layout) const {
    layout.Place(mainTask.get());
    layout.Place(loopingTask.get());
}

void ZBBTParallel::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    using engine::DebugGui;
    const ZBBTNodeState nodeState = NodeState(memory);
    StyledLabel("Parallel", GetStateStyle(nodeState, hasRun));
    DebugGui::BeginHorizontal();
    // The node's state is the main task's last answer, so no separate field is kept for it.
    StyledLabel("Main:", GetStateStyle(nodeState, hasRun));
    GUIDebugChild(mainTask.get(), hasRun, memory);
    DebugGui::EndHorizontal();
    DebugGui::BeginHorizontal();
    StyledLabel("Loop:", GetStateStyle(DataIn(memory).loopingState, hasRun));
    GUIDebugChild(loopingTask.get(), hasRun, memory);
    DebugGui::EndHorizontal();
}
