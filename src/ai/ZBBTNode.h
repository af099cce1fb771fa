#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ai/AiFwd.h"
#include "engine/math/Color.h"

// Stored as their numbers.
enum class ZBBTNodeState : int32_t { Invalid = 0, Running = 1, Success = 2, Failure = 3 };

// A custom tree may list one node under several composites, which then share its run
// state; shared ownership keeps such a node alive as long as any parent holds it.
using ZBBTNodePtr = std::shared_ptr<ZBBTNode>;

// A text style of the tree's debug view: the colour its label is drawn in.
struct ZBBTTextStyle {
    engine::Color textColor = engine::Color::white;
};

// The base of every behaviour-tree node. A node keeps per-pawn run state, so every pawn
// has its own tree; the nodes are made once and reused across lives through Reset.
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

    // What this node last returned from Tick; Invalid after construction and Reset.
    // Tasks keep it themselves: a few store one state and return another.
    ZBBTNodeState nodeState = ZBBTNodeState::Invalid;
    // The concrete class's name, drawn by the base debug view.
    std::string nodeName;

    virtual ~ZBBTNode() = default;
    ZBBTNode(const ZBBTNode&) = delete;
    ZBBTNode& operator=(const ZBBTNode&) = delete;

    virtual ZBBTNodeState Tick(ZBBlackboard& blackboard) = 0;
    virtual void Reset(ZBBlackboard& blackboard);
    virtual void GUIDebug(bool hasRun, ZBBlackboard& inBlackboard);
    // hasRun: the node took part in the last tick.
    virtual void GUIDebug(bool hasRun);

    static const ZBBTTextStyle& GetStateStyle(ZBBTNodeState state, bool hasRun);
    static engine::Color GetStateColor(ZBBTNodeState state, bool hasRun);

protected:
    explicit ZBBTNode(std::string_view name) : nodeName(name) {}

    // One label in a style; the colour before it is restored.
    static void StyledLabel(std::string_view text, const ZBBTTextStyle& style);
    // A missing child (a custom tree may leave a slot empty) never runs: it reads as Invalid.
    static ZBBTNodeState TickChild(ZBBTNode* child, ZBBlackboard& blackboard) {
        return child ? child->Tick(blackboard) : ZBBTNodeState::Invalid;
    }
    static void ResetChild(ZBBTNode* child, ZBBlackboard& blackboard) {
        if (child) child->Reset(blackboard);
    }
    static void GUIDebugChild(ZBBTNode* child, bool hasRun);
};
