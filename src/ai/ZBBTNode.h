#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ai/AiFwd.h"
#include "engine/math/Color.h"

// One byte each: a pawn's states of a tree the size of the default one share a cache line.
enum class ZBBTNodeState : uint8_t { Invalid = 0, Running = 1, Success = 2, Failure = 3 };

// A custom tree may list one node under several composites, which then share its run
// state; shared ownership keeps such a node alive as long as any parent holds it.
using ZBBTNodePtr = std::shared_ptr<ZBBTNode>;

// A text style of the tree's debug view: the colour its label is drawn in.
struct ZBBTTextStyle {
    engine::Color textColor = engine::Color::white;
};

class ZBBTTree;
class ZBBTLayout;

// One pawn's run state of every node of one tree, in one block: the node states, a byte each
// by index, then the nodes' own data at the offsets the tree gave them. A tree as small as
// the default one fits inside the memory itself, so a pawn's tick reads its run state beside
// its AI instead of from blocks of its own on the heap. Made once per pawn and reused for
// every life; ticking allocates nothing.
class ZBBTMemory {
public:
    static constexpr size_t kInlineBytes = 192;
    static constexpr size_t kAlign = alignof(std::max_align_t);

    ZBBTMemory() = default;
    explicit ZBBTMemory(std::shared_ptr<const ZBBTTree> tree) { Bind(std::move(tree)); }
    // The block may be the memory's own storage: a copy would point into the original.
    ZBBTMemory(const ZBBTMemory&) = delete;
    ZBBTMemory& operator=(const ZBBTMemory&) = delete;

    // Every node back to its fresh state (Invalid, its data value-initialised).
    void Bind(std::shared_ptr<const ZBBTTree> tree);
    bool BoundTo(const ZBBTTree& tree) const { return tree_.get() == &tree; }

    ZBBTNodeState& State(uint32_t index) { return *std::launder(reinterpret_cast<ZBBTNodeState*>(block_ + index)); }
    ZBBTNodeState State(uint32_t index) const {
        return *std::launder(reinterpret_cast<const ZBBTNodeState*>(block_ + index));
    }
    std::byte* Bytes(uint32_t offset) { return block_ + offset; }
    const std::byte* Bytes(uint32_t offset) const { return block_ + offset; }

private:
    std::byte* block_ = inline_;
    std::shared_ptr<const ZBBTTree> tree_;  // kept alive: the offsets are its
    std::unique_ptr<std::byte[]> heap_;     // a tree too big for the inline block
    alignas(kAlign) std::byte inline_[kInlineBytes];
};

// The base of every behaviour-tree node. A node is shape and settings only, shared by every
// pawn of a preset: what changes while it runs lives in the pawn's ZBBTMemory, at the index
// and offset its tree gave it. A node belongs to one tree.
class ZBBTNode {
public:
    // Text colour states of the debug view and one style for each, in the same order.
    static constexpr engine::Color sY = engine::Color::yellow;
    static constexpr engine::Color sG = engine::Color::green;
    static constexpr engine::Color sR = engine::Color::red;
    static constexpr engine::Color sM = engine::Color::magenta;
    static constexpr engine::Color sW = engine::Color::white;
    static constexpr ZBBTTextStyle styleYellow{sY};
    static constexpr ZBBTTextStyle styleGreen{sG};
    static constexpr ZBBTTextStyle styleRed{sR};
    static constexpr ZBBTTextStyle styleMagenta{sM};
    static constexpr ZBBTTextStyle styleNone{sW};

    // The blackboard handed to the last debug view; task views read it. Not owned.
    static inline ZBBlackboard* debugBlackboard = nullptr;

    // The concrete class's name, drawn by the base debug view.
    std::string nodeName;

    virtual ~ZBBTNode() = default;
    ZBBTNode(const ZBBTNode&) = delete;
    ZBBTNode& operator=(const ZBBTNode&) = delete;

    virtual ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const = 0;
    virtual void Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory, ZBBlackboard& inBlackboard) const;
    // hasRun: the node took part in the last tick.
    virtual void GUIDebug(bool hasRun, const ZBBTMemory& memory) const;

    // What this node last returned from Tick; Invalid when fresh and after Reset. Tasks keep
    // it themselves: a few store one state and return another.
    ZBBTNodeState& NodeState(ZBBTMemory& memory) const { return memory.State(index_); }
    ZBBTNodeState NodeState(const ZBBTMemory& memory) const { return memory.State(index_); }

    // The node's own per-pawn data beyond its state; none by default.
    virtual size_t DataSize() const { return 0; }
    virtual size_t DataAlign() const { return 1; }
    virtual void ConstructData(std::byte* /*at*/) const {}
    // Composites hand their children to the layout, in tick order.
    virtual void LayOutChildren(ZBBTLayout& /*layout*/) const {}

    static const ZBBTTextStyle& GetStateStyle(ZBBTNodeState state, bool hasRun);
    static engine::Color GetStateColor(ZBBTNodeState state, bool hasRun);

protected:
    explicit ZBBTNode(std::string_view name) : nodeName(name) {}

    // One label in a style; the colour before it is restored.
    static void StyledLabel(std::string_view text, const ZBBTTextStyle& style);
    // A missing child (a custom tree may leave a slot empty) never runs: it reads as Invalid.
    static ZBBTNodeState TickChild(const ZBBTNode* child, ZBBTMemory& memory, ZBBlackboard& blackboard) {
        return child ? child->Tick(memory, blackboard) : ZBBTNodeState::Invalid;
    }
    static void ResetChild(const ZBBTNode* child, ZBBTMemory& memory, ZBBlackboard& blackboard) {
        if (child) child->Reset(memory, blackboard);
    }
    static void GUIDebugChild(const ZBBTNode* child, bool hasRun, const ZBBTMemory& memory);

    uint32_t dataOffset() const { return dataOffset_; }

private:
    friend class ZBBTLayout;
    uint32_t index_ = 0;       // of its state in the memory
    uint32_t dataOffset_ = 0;  // of its data in the memory's block, past the states
};

// A node with per-pawn data D beyond its state. D is value-initialised when a memory is
// bound and never destroyed, so it holds only plain values and handles.
template <class D>
class ZBBTNodeWithData : public ZBBTNode {
public:
    static_assert(std::is_trivially_destructible_v<D>);
    using Data = D;

    D& DataIn(ZBBTMemory& memory) const {
        return *std::launder(reinterpret_cast<D*>(memory.Bytes(dataOffset())));
    }
    const D& DataIn(const ZBBTMemory& memory) const {
        return *std::launder(reinterpret_cast<const D*>(memory.Bytes(dataOffset())));
    }

    size_t DataSize() const final { return sizeof(D); }
    size_t DataAlign() const final { return alignof(D); }
    void ConstructData(std::byte* at) const final { ::new (static_cast<void*>(at)) D{}; }

protected:
    using ZBBTNode::ZBBTNode;
};
