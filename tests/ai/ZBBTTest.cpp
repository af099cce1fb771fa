#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/ZBBT.h"
#include "ai/ZBBlackboard.h"
#include "engine/debug/DebugGui.h"

namespace {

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

    State Tick(ZBBlackboard&) override {
        *log_ += label_ + " ";
        const size_t i = ticks_ < script_.size() ? ticks_ : script_.size() - 1;
        ++ticks_;
        nodeState = script_[i];
        return nodeState;
    }
    void Reset(ZBBlackboard& blackboard) override {
        *log_ += "~" + label_ + " ";
        ZBBTNode::Reset(blackboard);
    }

private:
    std::string label_;
    std::vector<State> script_;
    size_t ticks_ = 0;
    std::string* log_;
};

class BTComposites : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedNode> Leaf(std::string label, std::vector<State> script) {
        return std::make_shared<ScriptedNode>(std::move(label), std::move(script), &log_);
    }
    // Ticks once and returns what the children logged during that tick.
    std::string Tick(ZBBTNode& node, State& result) {
        log_.clear();
        result = node.Tick(blackboard_);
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
        State result;
        EXPECT_EQ(Tick(*node, result), c.ticked) << c.selector << " " << static_cast<int>(c.first);
        EXPECT_EQ(result, c.expected) << c.selector << " " << static_cast<int>(c.first);
        EXPECT_EQ(node->nodeState, c.expected);
    }
}

TEST_F(BTComposites, SelectorWhoseChildrenAllFailTriesEachOnceAndStartsOverNextTick) {
    auto selector = ZBBT::Selector({Leaf("A", {kFailure}), Leaf("B", {kFailure}), Leaf("C", {kFailure})});
    State result;
    EXPECT_EQ(Tick(*selector, result), "A B C ");
    EXPECT_EQ(result, kFailure);
    EXPECT_EQ(Tick(*selector, result), "A B C ");
    EXPECT_EQ(result, kFailure);
}

TEST_F(BTComposites, SequenceResumesItsRunningChildWithoutResettingOrRetickingEarlierOnes) {
    auto a = Leaf("A", {kSuccess});
    auto sequence = ZBBT::Sequence({a, Leaf("B", {kRunning, kRunning, kSuccess}), Leaf("C", {kSuccess})});
    State result;
    EXPECT_EQ(Tick(*sequence, result), "A B ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(sequence->currentIdx, 1);
    EXPECT_EQ(Tick(*sequence, result), "B ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(Tick(*sequence, result), "B C ");
    EXPECT_EQ(result, kSuccess);
    // A finished run starts over at the first child, which keeps its own last state.
    EXPECT_EQ(a->nodeState, kSuccess);
    EXPECT_EQ(Tick(*sequence, result), "A B C ");
    EXPECT_EQ(result, kSuccess);
}

TEST_F(BTComposites, CompositeWithoutChildrenAnswersItsCheckState) {
    State result;
    EXPECT_EQ(Tick(*ZBBT::Sequence({}), result), "");
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(Tick(*ZBBT::Selector({}), result), "");
    EXPECT_EQ(result, kFailure);
    // An empty slot of a custom tree is a child that never succeeds or fails.
    EXPECT_EQ(Tick(*ZBBT::Sequence({nullptr, Leaf("A", {kSuccess})}), result), "");
    EXPECT_EQ(result, kInvalid);
}

TEST_F(BTComposites, ParallelTicksItsLoopingTaskEveryTickAndResetsItWhenTheMainTaskEnds) {
    auto main = Leaf("M", {kRunning, kRunning, kSuccess});
    auto loop = Leaf("L", {kSuccess, kFailure});
    auto parallel = ZBBT::Parallel(main, loop);
    State result;
    EXPECT_EQ(Tick(*parallel, result), "M L ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(parallel->loopingState, kSuccess);
    // Ticked again although it has finished: its answer decides nothing.
    EXPECT_EQ(Tick(*parallel, result), "M L ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(parallel->loopingState, kFailure);
    EXPECT_EQ(Tick(*parallel, result), "M L ~L ");
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(parallel->nodeState, kSuccess);
    EXPECT_EQ(main->nodeState, kSuccess);  // the main task is not reset
    EXPECT_EQ(loop->nodeState, kInvalid);
}

TEST_F(BTComposites, ParallelAnyEndsOnTheFirstSuccessOrFailsOnceBothHaveFinished) {
    struct Case {
        State firstLast;
        State expected;
    };
    for (const Case& c : {Case{kFailure, kFailure}, Case{kSuccess, kSuccess}}) {
        auto any = ZBBT::ParallelAny(Leaf("F", {kRunning, kRunning, c.firstLast}), Leaf("S", {kFailure}));
        State result;
        // A new run resets both children before ticking them.
        EXPECT_EQ(Tick(*any, result), "~F ~S F S ");
        EXPECT_EQ(result, kRunning);
        EXPECT_EQ(any->secondState, kFailure);
        EXPECT_EQ(Tick(*any, result), "F ");  // the failed child is not ticked again
        EXPECT_EQ(result, kRunning);
        EXPECT_EQ(Tick(*any, result), "F ");
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(any->nodeState, c.expected);
        // Finished: the next tick is a new run.
        EXPECT_EQ(Tick(*any, result), "~F ~S F S ");
    }
}

TEST_F(BTComposites, ParallelAnyBreaksAtOnceWhenEitherChildAnswersTheBreakState) {
    auto any = ZBBT::ParallelAny(Leaf("F", {kRunning}), Leaf("S", {kRunning, kSuccess}));
    State result;
    EXPECT_EQ(Tick(*any, result), "~F ~S F S ");
    EXPECT_EQ(result, kRunning);
    EXPECT_EQ(Tick(*any, result), "F S ");
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(any->firstState, kRunning);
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
    ZBBlackboard bb;
    selector->Tick(bb);
    parallel->Tick(bb);
    root->Tick(bb);
    ASSERT_EQ(root->nodeState, kRunning);
    ASSERT_EQ(any->nodeState, kRunning);

    log_.clear();
    root->Reset(bb);
    EXPECT_EQ(log_, "~X ~A ~B ~C ~D ~E ");  // depth first, children in order, main before looping
    for (const ZBBTNode* node : std::initializer_list<const ZBBTNode*>{root.get(), selector.get(), parallel.get(),
                                                                       any.get(), leaves[0].get(), leaves[2].get(),
                                                                       leaves[3].get(), leaves[4].get()})
        EXPECT_EQ(node->nodeState, kInvalid) << node->nodeName;
}

TEST_F(BTComposites, DebugViewColoursEachNodeByItsStateAndGreysOutChildrenNotReached) {
    using engine::DebugGui;
    auto any = ZBBT::ParallelAny(Leaf("F", {kRunning}), Leaf("S", {kFailure}));
    auto root = ZBBT::Sequence({Leaf("A", {kSuccess}), any, Leaf("C", {kSuccess})});
    ZBBlackboard bb;
    root->Tick(bb);
    DebugGui::Reset();
    root->GUIDebug(true, bb);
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
