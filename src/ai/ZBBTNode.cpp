#include "ai/ZBBTNode.h"

#include "engine/debug/DebugGui.h"

void ZBBTNode::Reset(ZBBlackboard& /*blackboard*/) { nodeState = ZBBTNodeState::Invalid; }

void ZBBTNode::GUIDebug(bool hasRun, ZBBlackboard& inBlackboard) {
    debugBlackboard = &inBlackboard;
    GUIDebug(hasRun);
}

void ZBBTNode::GUIDebug(bool hasRun) { StyledLabel(nodeName, GetStateStyle(nodeState, hasRun)); }

const ZBBTTextStyle& ZBBTNode::GetStateStyle(ZBBTNodeState state, bool hasRun) {
    if (!hasRun) return styleNone;
    switch (state) {
        case ZBBTNodeState::Invalid: return styleMagenta;
        case ZBBTNodeState::Running: return styleYellow;
        case ZBBTNodeState::Success: return styleGreen;
        case ZBBTNodeState::Failure: return styleRed;
    }
    return styleNone;
}

engine::Color ZBBTNode::GetStateColor(ZBBTNodeState state, bool hasRun) {
    return GetStateStyle(state, hasRun).textColor;
}

void ZBBTNode::StyledLabel(std::string_view text, const ZBBTTextStyle& style) {
    const engine::Color before = engine::DebugGui::GetColor();
    engine::DebugGui::SetColor(style.textColor);
    engine::DebugGui::Label(text);
    engine::DebugGui::SetColor(before);
}

void ZBBTNode::GUIDebugChild(ZBBTNode* child, bool hasRun) {
    if (child)
        child->GUIDebug(hasRun);
    else
        StyledLabel("none", styleNone);
}
