/*
 * Turns linked behaviour-tree nodes into one flat memory layout and starts every run at the root.
 * Make places the nodes depth first with data offsets counted from zero, then shifts those offsets
 * behind the state bytes, whose number is known only after the walk.
 */
#include "ai/ZBBTTree.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"

std::shared_ptr<const ZBBTTree> ZBBTTree::Make(ZBBTNodePtr root) {
    std::shared_ptr<ZBBTTree> tree(new ZBBTTree());
    tree->root_ = std::move(root);
    ZBBTLayout layout(*tree);
    layout.Place(tree->root_.get());
    layout.PutDataAfterStates();
    return tree;
}

void ZBBTLayout::PutDataAfterStates() {
    // Rounded up to kAlign, so adding it to an offset keeps that offset's alignment. If kAlign
    // were 16, 5 nodes would take 16 bytes and offset 8 would become 24.
    const size_t states = (tree_.nodes_.size() + ZBBTMemory::kAlign - 1) / ZBBTMemory::kAlign * ZBBTMemory::kAlign;
    for (size_t i = 0; i < tree_.nodes_.size(); ++i) {
        tree_.dataOffsets_[i] += static_cast<uint32_t>(states);
        tree_.nodes_[i]->dataOffset_ = tree_.dataOffsets_[i];
    }
    tree_.blockSize_ += states;
}

void ZBBTLayout::Place(ZBBTNode* node) {
    if (!node) return;
    // Shared within a custom tree: one place, so one run state.
    if (std::find(tree_.nodes_.begin(), tree_.nodes_.end(), node) != tree_.nodes_.end()) return;
    node->index_ = static_cast<uint32_t>(tree_.nodes_.size());
    const size_t align = std::max<size_t>(node->DataAlign(), 1);
    ZB_ASSERT(align <= ZBBTMemory::kAlign, "a behaviour-tree node's data is aligned beyond its memory's block");
    // Next multiple of align: with 5 bytes used and align 4, the data starts at 8.
    const size_t offset = (tree_.blockSize_ + align - 1) / align * align;
    node->dataOffset_ = static_cast<uint32_t>(offset);
    tree_.blockSize_ = offset + node->DataSize();
    tree_.nodes_.push_back(node);
    tree_.dataOffsets_.push_back(node->dataOffset_);
    // Children come last, so a parent's index is lower than those its own walk hands out.
    node->LayOutChildren(*this);
}

void ZBBTTree::ConstructData(std::byte* block) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i]->DataSize() > 0) nodes_[i]->ConstructData(block + dataOffsets_[i]);
}

ZBBTNodeState ZBBTTree::Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    ZB_ASSERT(memory.BoundTo(*this), "a behaviour tree ticked with another tree's memory");
    return root_ ? root_->Tick(memory, blackboard) : ZBBTNodeState::Invalid;
}

void ZBBTTree::Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    ZB_ASSERT(memory.BoundTo(*this), "a behaviour tree reset with another tree's memory");
    if (root_) root_->Reset(memory, blackboard);
}

// Unbound memory is skipped quietly here, where Tick and Reset assert.
void ZBBTTree::GUIDebug(const ZBBTMemory& memory, ZBBlackboard& blackboard) const {
    if (root_ && memory.BoundTo(*this)) root_->GUIDebug(true, memory, blackboard);
}
