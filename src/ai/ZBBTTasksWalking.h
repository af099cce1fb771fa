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
class ZBBTTask_UpdateGoal : public ZBBTNode {
public:
    // Counted in ticks of this task, not seconds.
    static constexpr float kWaypointTimeoutTicks = 100.0f;

    float timer = 0.0f;

    ZBBTTask_UpdateGoal() : ZBBTNode("ZBBTTask_UpdateGoal") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
};

// Towards the target point or along the path, blended with the preset's steering. A walk
// lasts updateAiTime seconds of the AI clock, then ends so the tree plans again.
class ZBBTTask_Walk : public ZBBTNode {
public:
    static inline bool debugBoids = false;

    bool useBoids = false;
    bool useNextVelocity = false;
    bool useNavMeshPath = false;
    float scheduledAbort = 0.0f;  // AI clock seconds

    ZBBTTask_Walk() : ZBBTNode("ZBBTTask_Walk") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    void Reset(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};

// The preset's steering alone, wandering.
class ZBBTTask_Wander : public ZBBTNode {
public:
    ZBAICaveman* boidInfo = nullptr;  // not owned: a loaded asset

    ZBBTTask_Wander() : ZBBTNode("ZBBTTask_Wander") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    void Reset(ZBBlackboard& blackboard) override;
};

// Up a climbable wall in the walking direction, when the locomotion can climb it.
class ZBBTTask_Climb : public ZBBTNode {
public:
    static constexpr float wallCheckEpsilon = 0.1f;

    ZBBTTask_Climb() : ZBBTNode("ZBBTTask_Climb") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
};

// A jump over a gap while falling from an edge, sized to land on what lies ahead.
class ZBBTask_Jump : public ZBBTNode {
public:
    // Shared by all pawns: the trees tick one after another.
    static inline std::array<engine::Collider*, 10> targets{};

    float radius = 0.0f;     // reach of the last test
    int amountObjects = 0;   // colliders it found

    ZBBTask_Jump() : ZBBTNode("ZBBTask_Jump") {}
    ZBBTNodeState Tick(ZBBlackboard& blackboard) override;
    void Reset(ZBBlackboard& blackboard) override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun) override;
};
