/*
 * Prepares a pawn's memory block for a tree and draws nodes in the colour of their state. Bind
 * must run before a tree is ticked with that memory.
 */
#include "ai/ZBBTNode.h"

#include <algorithm>

#include "ai/ZBBTTree.h"
#include "engine/debug/DebugGui.h"

void ZBBTMemory::Bind(std::shared_ptr<const ZBBTTree> tree) {
    tree_ = std::move(tree);
    // A null tree gives size 0: the inline block is used and nothing is constructed in it.
    const size_t size = tree_ ? tree_->blockSize() : 0;
    // 192 bytes still fit inline; 193 go to the heap.
    if (size > kInlineBytes) {
        // operator new[] aligns for any fundamental type, as the tree's offsets assume.
        heap_ = std::make_unique<std::byte[]>(size);
        block_ = heap_.get();
    } else {
        heap_.reset();
        block_ = inline_;
    }
    std::fill_n(block_, size, std::byte{0});  // every state Invalid
    // Placement new starts each state's lifetime, which the typed access in State relies on.
    for (uint32_t i = 0; tree_ && i < tree_->nodeCount(); ++i) ::new (static_cast<void*>(block_ + i)) ZBBTNodeState{};
    // Runs after the zero fill, which would otherwise wipe any non-zero defaults in the nodes'
    // data.
    if (tree_) tree_->ConstructData(block_);
}

void ZBBTNode::Reset(ZBBTMemory& memory, ZBBlackboard& /*blackboard*/) const {
    NodeState(memory) = ZBBTNodeState::Invalid;
}

void ZBBTNode::GUIDebug(bool hasRun, const ZBBTMemory& memory, ZBBlackboard& inBlackboard) const {
    // Set once at the root: children are drawn through the two-argument overload and read the same
    // pointer.
    debugBlackboard = &inBlackboard;
    GUIDebug(hasRun, memory);
}

void ZBBTNode::GUIDebug(bool hasRun, const ZBBTMemory& memory) const {
    StyledLabel(nodeName, GetStateStyle(NodeState(memory), hasRun));
}

const ZBBTTextStyle& ZBBTNode::GetStateStyle(ZBBTNodeState state, bool hasRun) {
    // A node that did not run is white, even if its memory still holds an older Success.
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

void ZBBTNode::GUIDebugChild(const ZBBTNode* child, bool hasRun, const ZBBTMemory& memory) {
    if (child)
        child->GUIDebug(hasRun, memory);
    else
        StyledLabel("none", styleNone);
}
