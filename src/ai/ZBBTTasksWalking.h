#pragma once

#include <array>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"
#include "ai/ZBBTTask_WalkGrid.h"

namespace engine {
class Collider;
}

// The free walk of the default tree, its obstacle tasks and the goal bookkeeping both trees
// share. Ticked with the pawn's ZBPawnBlackboard; they only leave a wish in the locomotion.

// Arrival at the goal, the move to a queued next goal, and the give-up at a waypoint.
struct ZBBTTask_UpdateGoalData {
    float timer = 0.0f;  // ticks waited at a waypoint
};
class ZBBTTask_UpdateGoal : public ZBBTNodeWithData<ZBBTTask_UpdateGoalData> {
public:
    // Counted in ticks of this task, not seconds.
    static constexpr float kWaypointTimeoutTicks = 100.0f;

    ZBBTTask_UpdateGoal() : ZBBTNodeWithData("ZBBTTask_UpdateGoal") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Towards the target point or along the path, blended with the preset's steering. A walk
// lasts updateAiTime seconds of the AI clock, then ends so the tree plans again.
struct ZBBTTask_WalkData {
    float scheduledAbort = 0.0f;  // AI clock seconds
};
class ZBBTTask_Walk : public ZBBTNodeWithData<ZBBTTask_WalkData> {
public:
    static inline bool debugBoids = false;

    bool useBoids = false;
    bool useNextVelocity = false;
    bool useNavMeshPath = false;

    ZBBTTask_Walk() : ZBBTNodeWithData("ZBBTTask_Walk") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
};

// The preset's steering alone, wandering.
class ZBBTTask_Wander : public ZBBTNode {
public:
    ZBAICaveman* boidInfo = nullptr;  // not owned: a loaded asset

    ZBBTTask_Wander() : ZBBTNode("ZBBTTask_Wander") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Up a climbable wall in the walking direction, when the locomotion can climb it.
class ZBBTTask_Climb : public ZBBTNode {
public:
    static constexpr float wallCheckEpsilon = 0.1f;

    ZBBTTask_Climb() : ZBBTNode("ZBBTTask_Climb") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// A jump over a gap while falling from an edge, sized to land on what lies ahead.
struct ZBBTask_JumpData {
    float radius = 0.0f;    // reach of the last test
    int amountObjects = 0;  // colliders it found
};
class ZBBTask_Jump : public ZBBTNodeWithData<ZBBTask_JumpData> {
public:
    // Shared by all pawns: the trees tick one after another.
    static inline std::array<engine::Collider*, 10> targets{};

    ZBBTask_Jump() : ZBBTNodeWithData("ZBBTask_Jump") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
};
