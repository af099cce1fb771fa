#pragma once

#include <string>
#include <string_view>

#include "ai/ZBBTNode.h"

// The neighbour, attack, cover and wait tasks of the default tree, ticked with the pawn's
// ZBPawnBlackboard.

// Rewrites the blackboard's neighbour list: pawns, hazards and level targets within reach.
class ZBBTTask_GetNeighbors : public ZBBTNode {
public:
    float radiusSq = 0.0f;  // of the last tick

    ZBBTTask_GetNeighbors() : ZBBTNode("ZBBTTask_GetNeighbors") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};

// Chooses the attack target among the neighbours of the last gathering.
class ZBBTTask_TargetNeighbor : public ZBBTNode {
public:
    std::string debugResult2;  // emptied every tick

    ZBBTTask_TargetNeighbor() : ZBBTNode("ZBBTTask_TargetNeighbor") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
    void AppendLog(std::string_view input) { debugResult2 += input; }
};

// Brings the pawn within attack range of its target.
class ZBBTTask_LineUpForAttack : public ZBBTNode {
public:
    ZBBTTask_LineUpForAttack() : ZBBTNode("ZBBTTask_LineUpForAttack") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
};

// Starts and follows the attack of the pawn's melee or ranged component.
class ZBBTTask_Attack : public ZBBTNode {
public:
    ZBBTTask_Attack() : ZBBTNode("ZBBTTask_Attack") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
};

// Keeps the pawn inside a shield bearer's cover.
class ZBBTTask_GetShieldCoverPosition : public ZBBTNode {
public:
    ZBBTTask_GetShieldCoverPosition() : ZBBTNode("ZBBTTask_GetShieldCoverPosition") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
};

// Waits waitTime seconds of the AI clock.
class ZBBTTask_Wait : public ZBBTNode {
public:
    float waitTime = 3.0f;    // seconds
    float targetTime = 0.0f;  // AI clock
    float currentTime = 0.0f;  // AI clock at the last tick

    ZBBTTask_Wait() : ZBBTNode("ZBBTTask_Wait") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};

// Stands still for a duration drawn in [waitTimeMin, waitTimeMax) at each start.
class ZBBTTask_WaitRand : public ZBBTNode {
public:
    float waitTimeMin = 0.1f;
    float waitTimeMax = 0.2f;
    float waitTime = 0.0f;
    float targetTime = 0.0f;
    float currentTime = 0.0f;

    ZBBTTask_WaitRand() : ZBBTNode("ZBBTTask_WaitRand") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};
