/*
 * Walks a list of children, keeping the position in ZBBTMemory so that a later tick can pick up
 * where the last one stopped. The stored position counts only while the node's state is Running.
 * Reset therefore leaves the index alone, and the next Tick sets it to 0.
 */
#include "ai/ZBBTSequence.h"

#include "ai/ZBBTTree.h"
#include "engine/debug/DebugGui.h"

ZBBTNodeState ZBBTSequence::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    ZBBTNodeState& nodeState = NodeState(memory);
    int& currentIdx = DataIn(memory).currentIdx;
    const int count = static_cast<int>(actions.size());
    if (count == 0) {
        currentIdx = 0;
        nodeState = checkState;
        return nodeState;
    }
    // Starting over leaves the children's states alone: tasks tell a first tick from a
    // continued one by their own state.
    if (nodeState != ZBBTNodeState::Running || currentIdx < 0 || currentIdx >= count) currentIdx = 0;
    for (;;) {
        nodeState = TickChild(actions[static_cast<size_t>(currentIdx)].get(), memory, blackboard);
        // With checkState Success, child 0 answering Success and child 1 Running leaves currentIdx
        // at 1, and the next tick begins there.
        if (nodeState != checkState) return nodeState;
        // After the last child passes, currentIdx equals count, one past the end.
        if (++currentIdx >= count) return nodeState;
    }
}

void ZBBTSequence::Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    NodeState(memory) = ZBBTNodeState::Invalid;
    for (const ZBBTNodePtr& child : actions) ResetChild(child.get(), memory, blackboard);
}

void ZBBTSequence::LayOutChildren(ZBBTLayout& layout) const {
    for (const ZBBTNodePtr& child : actions) layout.Place(child.get());
}

void ZBBTSequence::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    using engine::DebugGui;
    StyledLabel(checkState == ZBBTNodeState::Success ? "Sequence" : "Selector", GetStateStyle(NodeState(memory), hasRun));
    DebugGui::BeginHorizontal();
    DebugGui::Space(8.0f);
    DebugGui::BeginVertical();
    // Children beyond this index were not reached in the latest run, so they are drawn as not run
    // whatever state they still hold.
    const int currentIdx = DataIn(memory).currentIdx;
    for (size_t i = 0; i < actions.size(); ++i)
        GUIDebugChild(actions[i].get(), hasRun && currentIdx >= static_cast<int>(i), memory);
    DebugGui::EndVertical();
    DebugGui::EndHorizontal();
}
