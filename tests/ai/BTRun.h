#pragma once

#include <memory>
#include <utility>

#include "ai/ZBBTNode.h"
#include "ai/ZBBTTree.h"
#include "ai/ZBBlackboard.h"
#include "core/ZBGlobals.h"
#include "support/TestStep.h"

namespace zbtest {

// A tree made of one node (and what it holds) with one pawn's memory of it, so a test can
// tick a task or a composite the way a pawn's AI does.
struct BTRun {
    std::shared_ptr<const ZBBTTree> tree;
    ZBBTMemory memory;

    explicit BTRun(ZBBTNodePtr root) : tree(ZBBTTree::Make(std::move(root))), memory(tree) {}
    // A node the test keeps on its stack: the tree only refers to it.
    explicit BTRun(ZBBTNode& node) : BTRun(ZBBTNodePtr(&node, [](ZBBTNode*) {})) {}

    ZBBTNodeState Tick(ZBBlackboard& blackboard) {
        InStep in(blackboard);
        return tree->Tick(memory, blackboard);
    }
    void Reset(ZBBlackboard& blackboard) { tree->Reset(memory, blackboard); }
    // Any node of the tree, not only its root.
    ZBBTNodeState Tick(const ZBBTNode& node, ZBBlackboard& blackboard) {
        InStep in(blackboard);
        return node.Tick(memory, blackboard);
    }
    ZBBTNodeState State(const ZBBTNode& node) const { return node.NodeState(memory); }
    template <class N>
    const auto& Data(const N& node) const {
        return node.DataIn(memory);
    }

private:
    // A tick the test runs by hand is a step of its own, as the pawn's AI gives its tree.
    struct InStep {
        ZBBlackboard& blackboard;
        bool set;
        explicit InStep(ZBBlackboard& bb) : blackboard(bb), set(bb.step == nullptr) {
            if (set) blackboard.step = &Step(ZBGlobals::timestep());
        }
        ~InStep() {
            if (set) blackboard.step = nullptr;
        }
    };
};

}  // namespace zbtest
