#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"

// The shape of one behaviour tree, built once (per preset) and shared by every pawn that
// runs it; each pawn keeps its run state in its own ZBBTMemory. Immutable once made.
class ZBBTTree {
public:
    // Gives every node under root its state index and data offset, depth first in tick
    // order; a node listed under several composites keeps one place. Null root: a tree that
    // does nothing.
    static std::shared_ptr<const ZBBTTree> Make(ZBBTNodePtr root);

    const ZBBTNode* root() const { return root_.get(); }
    uint32_t nodeCount() const { return static_cast<uint32_t>(nodes_.size()); }
    // A memory's block: a state byte per node, then the nodes' data.
    size_t blockSize() const { return blockSize_; }
    // Value-initialises every node's data in a zeroed block of blockSize() bytes.
    void ConstructData(std::byte* block) const;

    // memory must be bound to this tree.
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const;
    void Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const;
    void GUIDebug(const ZBBTMemory& memory, ZBBlackboard& blackboard) const;

private:
    friend class ZBBTLayout;
    ZBBTTree() = default;

    ZBBTNodePtr root_;
    std::vector<ZBBTNode*> nodes_;  // by state index
    std::vector<uint32_t> dataOffsets_;   // by state index
    size_t blockSize_ = 0;
};

// Hands out the places of one tree; composites call Place for each child.
class ZBBTLayout {
public:
    explicit ZBBTLayout(ZBBTTree& tree) : tree_(tree) {}
    void Place(ZBBTNode* node);
    // Once every node is placed: the data moves behind the states, whose count is known now.
    void PutDataAfterStates();

private:
    ZBBTTree& tree_;
};
