#include "ai/ZBBTParallelAny.h"

#include "engine/debug/DebugGui.h"

ZBBTNodeState ZBBTParallelAny::Tick(ZBBlackboard& blackboard) {
    if (nodeState != ZBBTNodeState::Running) {
        // A new run: both children start from scratch.
        ResetChild(firstTask.get(), blackboard);
        ResetChild(secondTask.get(), blackboard);
        firstState = ZBBTNodeState::Running;
        secondState = ZBBTNodeState::Running;
        nodeState = ZBBTNodeState::Running;
        firstState = TickChild(firstTask.get(), blackboard);
    } else if (firstState == ZBBTNodeState::Running) {
        firstState = TickChild(firstTask.get(), blackboard);
    }
    if (secondState == ZBBTNodeState::Running) secondState = TickChild(secondTask.get(), blackboard);

    if (firstState == breakState || secondState == breakState) {
        nodeState = breakState;
        return nodeState;
    }
    if (firstState == ZBBTNodeState::Running || secondState == ZBBTNodeState::Running) return nodeState;
    nodeState = finishState;
    return nodeState;
}

void ZBBTParallelAny::Reset(ZBBlackboard& blackboard) {
    nodeState = ZBBTNodeState::Invalid;
    ResetChild(firstTask.get(), blackboard);
    ResetChild(secondTask.get(), blackboard);
}

void ZBBTParallelAny::GUIDebug(bool hasRun) {
    using engine::DebugGui;
    StyledLabel("Parallel", GetStateStyle(nodeState, hasRun));
    DebugGui::BeginHorizontal();
    StyledLabel("First:", GetStateStyle(firstState, hasRun));
    GUIDebugChild(firstTask.get(), hasRun);
    DebugGui::EndHorizontal();
    DebugGui::BeginHorizontal();
    StyledLabel("Second", GetStateStyle(secondState, hasRun));
    GUIDebugChild(secondTask.get(), hasRun);
    DebugGui::EndHorizontal();
}
