#include "ai/ZBBTSequence.h"

#include "engine/debug/DebugGui.h"

ZBBTNodeState ZBBTSequence::Tick(ZBBlackboard& blackboard) {
    const int count = static_cast<int>(actions.size());
    if (count == 0) {
        currentIdx = 0;
        currentAction = nullptr;
        nodeState = checkState;
        return nodeState;
    }
    // Starting over leaves the children's states alone: tasks tell a first tick from a
    // continued one by their own state.
    if (nodeState != ZBBTNodeState::Running || currentIdx < 0 || currentIdx >= count) {
        currentIdx = 0;
        currentAction = actions[0].get();
    }
    for (;;) {
        nodeState = TickChild(currentAction, blackboard);
        if (nodeState != checkState) return nodeState;
        if (++currentIdx >= count) return nodeState;
        currentAction = actions[static_cast<size_t>(currentIdx)].get();
    }
}

void ZBBTSequence::Reset(ZBBlackboard& blackboard) {
    nodeState = ZBBTNodeState::Invalid;
    for (const ZBBTNodePtr& child : actions) ResetChild(child.get(), blackboard);
}

void ZBBTSequence::GUIDebug(bool hasRun) {
    using engine::DebugGui;
    StyledLabel(checkState == ZBBTNodeState::Success ? "Sequence" : "Selector", GetStateStyle(nodeState, hasRun));
    DebugGui::BeginHorizontal();
    DebugGui::Space(8.0f);
    DebugGui::BeginVertical();
    for (size_t i = 0; i < actions.size(); ++i)
        GUIDebugChild(actions[i].get(), hasRun && currentIdx >= static_cast<int>(i));
    DebugGui::EndVertical();
    DebugGui::EndHorizontal();
}
