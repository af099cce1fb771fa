#pragma once

#include "ai/ZBBTNode.h"

// The neighbour, attack, cover and wait tasks of the default tree, ticked with the pawn's
// ZBPawnBlackboard.

// Rewrites the blackboard's neighbour list: pawns, hazards and level targets within reach.
struct ZBBTTask_GetNeighborsData {
    float radiusSq = 0.0f;  // of the last tick
};
class ZBBTTask_GetNeighbors : public ZBBTNodeWithData<ZBBTTask_GetNeighborsData> {
public:
    ZBBTTask_GetNeighbors() : ZBBTNodeWithData("ZBBTTask_GetNeighbors") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
};

// Chooses the attack target among the neighbours of the last gathering.
class ZBBTTask_TargetNeighbor : public ZBBTNode {
public:
    ZBBTTask_TargetNeighbor() : ZBBTNode("ZBBTTask_TargetNeighbor") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Brings the pawn within attack range of its target.
class ZBBTTask_LineUpForAttack : public ZBBTNode {
public:
    ZBBTTask_LineUpForAttack() : ZBBTNode("ZBBTTask_LineUpForAttack") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Starts and follows the attack of the pawn's melee or ranged component.
class ZBBTTask_Attack : public ZBBTNode {
public:
    ZBBTTask_Attack() : ZBBTNode("ZBBTTask_Attack") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Keeps the pawn inside a shield bearer's cover.
class ZBBTTask_GetShieldCoverPosition : public ZBBTNode {
public:
    ZBBTTask_GetShieldCoverPosition() : ZBBTNode("ZBBTTask_GetShieldCoverPosition") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Waits waitTime seconds of the AI clock.
struct ZBBTTask_WaitData {
    float targetTime = 0.0f;   // AI clock
    float currentTime = 0.0f;  // AI clock at the last tick
};
class ZBBTTask_Wait : public ZBBTNodeWithData<ZBBTTask_WaitData> {
public:
    float waitTime = 3.0f;  // seconds

    ZBBTTask_Wait() : ZBBTNodeWithData("ZBBTTask_Wait") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
};

// Stands still for a duration drawn in [waitTimeMin, waitTimeMax) at each start.
struct ZBBTTask_WaitRandData {
    float waitTime = 0.0f;  // drawn at the start
    float targetTime = 0.0f;
    float currentTime = 0.0f;
};
class ZBBTTask_WaitRand : public ZBBTNodeWithData<ZBBTTask_WaitRandData> {
public:
    float waitTimeMin = 0.1f;
    float waitTimeMax = 0.2f;

    ZBBTTask_WaitRand() : ZBBTNodeWithData("ZBBTTask_WaitRand") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
};
