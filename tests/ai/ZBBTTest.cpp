#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/BTRun.h"
#include "ai/ZBBT.h"
#include "ai/ZBBlackboard.h"
#include "engine/debug/DebugGui.h"

namespace {

using zbtest::BTRun;
using State = ZBBTNodeState;
constexpr State kInvalid = State::Invalid;
constexpr State kRunning = State::Running;
constexpr State kSuccess = State::Success;
constexpr State kFailure = State::Failure;

// A leaf that answers from a script (its last answer repeats) and writes "name" to the
// log for every tick and "~name" for every reset.
class ScriptedNode : public ZBBTNode {
public:
    ScriptedNode(std::string label, std::vector<State> script, std::string* log)
        : ZBBTNode("ScriptedNode"), label_(std::move(label)), script_(std::move(script)), log_(log) {}

    State Tick(ZBBTMemory& memory, ZBBlackboard&) const override {
        *log_ += label_ + " ";
        const size_t i = ticks_ < script_.size() ? ticks_ : script_.size() - 1;
        ++ticks_;
        NodeState(memory) = script_[i];
        return script_[i];
    }
    void Reset(ZBBTMemory& memory, ZBBlackboard& blackboard) const override {
        *log_ += "~" + label_ + " ";
        ZBBTNode::Reset(memory, blackboard);
    }

private:
    std::string label_;
    std::vector<State> script_;
    mutable size_t ticks_ = 0;  // the script's place: one run per test, so kept here
    std::string* log_;
};

// A leaf with data of its own: it counts its ticks there and answers Success.
struct CountData {
    int ticks = 0;
    int id = 0;
};
class CountingNode : public ZBBTNodeWithData<CountData> {
public:
    explicit CountingNode(int id) : ZBBTNodeWithData("CountingNode"), id_(id) {}
    State Tick(ZBBTMemory& memory, ZBBlackboard&) const override {
        CountData& d = DataIn(memory);
        ++d.ticks;
        d.id = id_;
        NodeState(memory) = kSuccess;
        return kSuccess;
    }

private:
    int id_;
};

class BTComposites : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedNode> Leaf(std::string label, std::vector<State> script) {
        return std::make_shared<ScriptedNode>(std::move(label), std::move(script), &log_);
    }
    // Ticks the run's tree once and returns what the children logged during that tick.
    std::string Tick(BTRun& run, State& result) {
        log_.clear();
        result = run.Tick(blackboard_);
        return log_;
    }

    ZBBlackboard blackboard_;
    std::string log_;
};

TEST_F(BTComposites, SequenceAndSelectorStopAtTheFirstAnswerThatIsNotTheirCheckState) {
    struct Case {
        bool selector;
        State first;
        State expected;
        const char* ticked;
    };
    const Case cases[] = {
        {false, kSuccess, kSuccess, "A B "},  // B answers the check state as well
        {false, kFailure, kFailure, "A "},
        {false, kRunning, kRunning, "A "},
        {false, kInvalid, kInvalid, "A "},
        {true, kFailure, kFailure, "A B "},
        {true, kSuccess, kSuccess, "A "},
        {true, kRunning, kRunning, "A "},
        {true, kInvalid, kInvalid, "A "},
    };
    for (const Case& c : cases) {
        const State rest = c.selector ? kFailure : kSuccess;
        auto node = c.selector ? ZBBT::Selector({Leaf("A", {c.first}), Leaf("B", {rest})})
                               : ZBBT::Sequence({Leaf("A", {c.first}), Leaf("B", {rest})});
        BTRun run(node);
        State result;
        EXPECT_EQ(Tick(run, result), c.ticked) << c.selector << " " << static_cast<int>(c.first);
        EXPECT_EQ(result, c.expected) << c.selector << " " << static_cast<int>(c.first);
        EXPECT_EQ(run.State(*node), c.expected);
    }
}

TEST_F(BTComposites, SelectorWhoseChildrenAllFailTriesEachOnceAndStartsOverNextTick) {
    BTRun selector(ZBBT::Selector({Leaf("A", {kFailure}), Leaf("B", {kFailure}), Leaf("C", {kFailure})}));
    State result;
    EXPECT_EQ(Tick(selector, result), "A B C ");
    EXPECT_EQ(result, kFailure);
    EXPECT_EQ(Tick(selector, result), "A B C ");
    EXPECT_EQ(result, kFailure);
}

TEST_F(BTComposites, SequenceResumesItsRunningChildWithoutResettingOrRetickingEarlierOnes) {
    auto a = Leaf("A", {kSuccess});
    auto sequence = ZBBT::Sequence({a, Leaf("B", {kRunning, kRunning, kSuccess}), Leaf("C", {kSuccess})});
    BTRun run(sequence);
    State result;
    EXPECT_EQ(Tick(run, result), "A B ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(run.Data(*sequence).currentIdx, 1);
    EXPECT_EQ(Tick(run, result), "B ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(Tick(run, result), "B C ");
    EXPECT_EQ(result, kSuccess);
    // A finished run starts over at the first child, which keeps its own last state.
    EXPECT_EQ(run.State(*a), kSuccess);
    EXPECT_EQ(Tick(run, result), "A B C ");
    EXPECT_EQ(result, kSuccess);
}

TEST_F(BTComposites, CompositeWithoutChildrenAnswersItsCheckState) {
    State result;
    BTRun sequence(ZBBT::Sequence({}));
    EXPECT_EQ(Tick(sequence, result), "");
    EXPECT_EQ(result, kSuccess);
    BTRun selector(ZBBT::Selector({}));
    EXPECT_EQ(Tick(selector, result), "");
    EXPECT_EQ(result, kFailure);
    // An empty slot of a custom tree is a child that never succeeds or fails.
    BTRun holed(ZBBT::Sequence({nullptr, Leaf("A", {kSuccess})}));
    EXPECT_EQ(Tick(holed, result), "");
    EXPECT_EQ(result, kInvalid);
}

TEST_F(BTComposites, ParallelTicksItsLoopingTaskEveryTickAndResetsItWhenTheMainTaskEnds) {
    auto main = Leaf("M", {kRunning, kRunning, kSuccess});
    auto loop = Leaf("L", {kSuccess, kFailure});
    auto parallel = ZBBT::Parallel(main, loop);
    BTRun run(parallel);
    State result;
    EXPECT_EQ(Tick(run, result), "M L ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(run.Data(*parallel).loopingState, kSuccess);
    // Ticked again although it has finished: its answer decides nothing.
    EXPECT_EQ(Tick(run, result), "M L ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(run.Data(*parallel).loopingState, kFailure);
    EXPECT_EQ(Tick(run, result), "M L ~L ");
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(run.State(*parallel), kSuccess);
    EXPECT_EQ(run.State(*main), kSuccess);  // the main task is not reset
    EXPECT_EQ(run.State(*loop), kInvalid);
}

TEST_F(BTComposites, ParallelAnyEndsOnTheFirstSuccessOrFailsOnceBothHaveFinished) {
    struct Case {
        State firstLast;
        State expected;
    };
    for (const Case& c : {Case{kFailure, kFailure}, Case{kSuccess, kSuccess}}) {
        auto any = ZBBT::ParallelAny(Leaf("F", {kRunning, kRunning, c.firstLast}), Leaf("S", {kFailure}));
        BTRun run(any);
        State result;
        // A new run resets both children before ticking them.
        EXPECT_EQ(Tick(run, result), "~F ~S F S ");
        EXPECT_EQ(result, kRunning);
        EXPECT_EQ(run.Data(*any).secondState, kFailure);
        EXPECT_EQ(Tick(run, result), "F ");  // the failed child is not ticked again
        EXPECT_EQ(result, kRunning);
        EXPECT_EQ(Tick(run, result), "F ");
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(run.State(*any), c.expected);
        // Finished: the next tick is a new run.
        EXPECT_EQ(Tick(run, result), "~F ~S F S ");
    }
}

TEST_F(BTComposites, ParallelAnyBreaksAtOnceWhenEitherChildAnswersTheBreakState) {
    auto any = ZBBT::ParallelAny(Leaf("F", {kRunning}), Leaf("S", {kRunning, kSuccess}));
    BTRun run(any);
    State result;
    EXPECT_EQ(Tick(run, result), "~F ~S F S ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(Tick(run, result), "F S ");
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(run.Data(*any).firstState, kRunning);
}

TEST_F(BTComposites, ResetPutsEveryDescendantBackToInvalid) {
    std::vector<std::shared_ptr<ScriptedNode>> leaves;
    for (const char* label : {"A", "B", "C", "D", "E"}) leaves.push_back(Leaf(label, {kRunning}));
    auto selector = ZBBT::Selector({leaves[0], leaves[1]});
    auto any = ZBBT::ParallelAny(leaves[3], leaves[4]);
    auto parallel = ZBBT::Parallel(leaves[2], any);
    auto root = ZBBT::Sequence({ZBBT::Sequence({std::make_shared<ScriptedNode>("X", std::vector{kSuccess}, &log_)}),
                                selector, parallel});
    // Drive every branch into a running state.
    BTRun run(root);
    ZBBlackboard bb;
    run.Tick(*selector, bb);
    run.Tick(*parallel, bb);
    run.Tick(bb);
    ASSERT_EQ(run.State(*root), kRunning);
    ASSERT_EQ(run.State(*any), kRunning);

    log_.clear();
    run.Reset(bb);
    EXPECT_EQ(log_, "~X ~A ~B ~C ~D ~E ");  // depth first, children in order, main before looping
    for (const ZBBTNode* node : std::initializer_list<const ZBBTNode*>{root.get(), selector.get(), parallel.get(),
                                                                       any.get(), leaves[0].get(), leaves[2].get(),
                                                                       leaves[3].get(), leaves[4].get()})
        EXPECT_EQ(run.State(*node), kInvalid) << node->nodeName;
}

TEST_F(BTComposites, DebugViewColoursEachNodeByItsStateAndGreysOutChildrenNotReached) {
    using engine::DebugGui;
    auto any = ZBBT::ParallelAny(Leaf("F", {kRunning}), Leaf("S", {kFailure}));
    BTRun run(ZBBT::Sequence({Leaf("A", {kSuccess}), any, Leaf("C", {kSuccess})}));
    ZBBlackboard bb;
    run.Tick(bb);
    DebugGui::Reset();
    run.tree->GUIDebug(run.memory, bb);
    EXPECT_EQ(ZBBTNode::debugBlackboard, &bb);

    std::vector<std::pair<std::string, engine::Color>> labels;
    for (const DebugGui::Item& item : DebugGui::Items())
        if (item.kind == DebugGui::Kind::Label) labels.emplace_back(item.text, item.color);
    const std::vector<std::pair<std::string, engine::Color>> expected = {
        {"Sequence", ZBBTNode::sY},  {"ScriptedNode", ZBBTNode::sG}, {"Parallel", ZBBTNode::sY},
        {"First:", ZBBTNode::sY},    {"ScriptedNode", ZBBTNode::sY}, {"Second", ZBBTNode::sR},
        {"ScriptedNode", ZBBTNode::sR}, {"ScriptedNode", ZBBTNode::sW},  // C was not reached
    };
    EXPECT_EQ(labels, expected);
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Space, ""));
    EXPECT_EQ(DebugGui::GetColor(), engine::Color::white);

    // A node that did not take part is drawn without a state colour; a never-ticked one in magenta.
    EXPECT_EQ(ZBBTNode::GetStateColor(kSuccess, false), ZBBTNode::sW);
    EXPECT_EQ(ZBBTNode::GetStateColor(kInvalid, true), ZBBTNode::sM);
    EXPECT_EQ(ZBBTNode::GetStateColor(static_cast<State>(7), true), ZBBTNode::sW);
    DebugGui::Reset();
}

}  // namespace

// The states and the data share one block, inside the memory for a small tree and on the heap
// past that: no node's data may overlap another's, nor the states.
TEST(BTMemory, EveryNodeKeepsItsOwnStateAndDataInlineOrOnTheHeap) {
    for (const int leaves : {3, 60}) {
        std::vector<std::shared_ptr<CountingNode>> nodes;
        std::vector<ZBBTNodePtr> children;
        for (int i = 0; i < leaves; ++i) children.push_back(nodes.emplace_back(std::make_shared<CountingNode>(i + 1)));
        BTRun run(ZBBT::Sequence(children));
        EXPECT_EQ(run.tree->blockSize() > ZBBTMemory::kInlineBytes, leaves == 60);
        ZBBlackboard bb;
        run.Tick(bb);
        run.Tick(*nodes[1], bb);
        for (int i = 0; i < leaves; ++i) {
            EXPECT_EQ(run.State(*nodes[i]), kSuccess) << leaves << " leaves, node " << i;
            EXPECT_EQ(run.Data(*nodes[i]).ticks, i == 1 ? 2 : 1) << leaves << " leaves, node " << i;
            EXPECT_EQ(run.Data(*nodes[i]).id, i + 1) << leaves << " leaves, node " << i;
        }
        EXPECT_EQ(run.State(*run.tree->root()), kSuccess);
        // A fresh binding starts every node over.
        run.memory.Bind(run.tree);
        EXPECT_EQ(run.State(*nodes[leaves - 1]), kInvalid);
        EXPECT_EQ(run.Data(*nodes[leaves - 1]).ticks, 0);
    }
}
