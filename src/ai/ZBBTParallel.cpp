#include "ai/ZBBTParallel.h"

#include "engine/debug/DebugGui.h"

ZBBTNodeState ZBBTParallel::Tick(ZBBlackboard& blackboard) {
    nodeState = TickChild(mainTask.get(), blackboard);
    // Ticked whatever it answered before; its answer never decides anything.
    loopingState = TickChild(loopingTask.get(), blackboard);
    if (nodeState == ZBBTNodeState::Running) return nodeState;
    ResetChild(loopingTask.get(), blackboard);
    return nodeState;
}

void ZBBTParallel::Reset(ZBBlackboard& blackboard) {
    nodeState = ZBBTNodeState::Invalid;
    ResetChild(mainTask.get(), blackboard);
    ResetChild(loopingTask.get(), blackboard);
}

void ZBBTParallel::GUIDebug(bool hasRun) {
    using engine::DebugGui;
    StyledLabel("Parallel", GetStateStyle(nodeState, hasRun));
    DebugGui::BeginHorizontal();
    StyledLabel("Main:", GetStateStyle(nodeState, hasRun));
    GUIDebugChild(mainTask.get(), hasRun);
    DebugGui::EndHorizontal();
    DebugGui::BeginHorizontal();
    StyledLabel("Loop:", GetStateStyle(loopingState, hasRun));
    GUIDebugChild(loopingTask.get(), hasRun);
    DebugGui::EndHorizontal();
}
