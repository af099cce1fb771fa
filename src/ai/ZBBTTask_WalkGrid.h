#pragma once

#include <cmath>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"
#include "board/BoardFwd.h"
#include "engine/math/Vector3.h"
#include "engine/core/Object.h"
#include "pawns/PawnsFwd.h"

namespace ZBBTTaskMath {
// (x, 0, z) made unit length; zero when too short to have a direction.
inline engine::Vector3 NormalizeHorizontal(const engine::Vector3& v) {
    return engine::NormalizedOrZero(engine::Vector3(v.x, 0.0f, v.z));
}
inline float HorizontalSqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace ZBBTTaskMath

// The grid walk of the custom trees: ground to ground along the tile path, claiming the next
// ground before stepping on it. Every task is ticked with the pawn's ZBPawnBlackboard and
// only leaves its wish in the pawn's locomotion.

// Keeps currGround (and lastGround, an earlier value) from the path grounds the pawn is on.
class ZBBTTask_FindCurrentTile : public ZBBTNode {
public:
    ZBBTTask_FindCurrentTile() : ZBBTNode("ZBBTTask_FindCurrentTile") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Claims the next path ground once the pawn stands at its ground's centre; turns the pawn
// aside at a special pawn standing there.
class ZBBTTask_CheckNextTileFree : public ZBBTNode {
public:
    ZBBTTask_CheckNextTileFree() : ZBBTNode("ZBBTTask_CheckNextTileFree") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;

    static bool CanTargetTile(ZBPawn* pawn, ZBGround* ground, bool& shouldStealProperty);
    // The other pawn wants the ground this pawn leaves: the two may swap.
    static bool ShouldSwitchGrounds(const ZBPawnBlackboard* otherBB, const ZBGround* myGround);
};

// Walks to the centre (the pawn's own spot) of the claimed next ground. Never Running.
class ZBBTTask_WalkGrid : public ZBBTNode {
public:
    static inline bool debugBoids = false;

    bool useNextVelocity = false;
    bool useNavMeshPath = false;
    float acceptanceRadius = 0.02f;

    ZBBTTask_WalkGrid() : ZBBTNode("ZBBTTask_WalkGrid") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
    using ZBBTNode::GUIDebug;
    void GUIDebug(bool hasRun, const ZBBTMemory& memory) const override;
};

// Walks straight to the second path point taken when the walk starts.
struct ZBBTTask_WalkGrid2Data {
    engine::Vector3 targetPos;
    engine::Ref<ZBGround> targetGround;  // kept with the target; nothing reads it
};
class ZBBTTask_WalkGrid2 : public ZBBTNodeWithData<ZBBTTask_WalkGrid2Data> {
public:
    ZBBTTask_WalkGrid2() : ZBBTNodeWithData("ZBBTTask_WalkGrid2") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Does nothing: its state is never set, so it answers Invalid.
class ZBBTTask_WalkToNextTile : public ZBBTNode {
public:
    ZBBTTask_WalkToNextTile() : ZBBTNode("ZBBTTask_WalkToNextTile") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};

// Steps half a unit to the pawn's right and waits there.
class ZBBTTask_WaitOnTheSide : public ZBBTNode {
public:
    ZBBTTask_WaitOnTheSide() : ZBBTNode("ZBBTTask_WaitOnTheSide") {}
    ZBBTNodeState Tick(ZBBTMemory& memory, ZBBlackboard& blackboard) const override;
};
