#pragma once

#include <memory>
#include <vector>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"
#include "ai/ZBBTParallel.h"
#include "ai/ZBBTParallelAny.h"
#include "ai/ZBBTSequence.h"

// Assembles behaviour trees. Every call makes a new node; it keeps no state.
class ZBBT {
public:
    ZBBT() = delete;

    static std::shared_ptr<ZBBTSequence> Sequence(std::vector<ZBBTNodePtr> children);
    static std::shared_ptr<ZBBTSequence> Selector(std::vector<ZBBTNodePtr> children);
    static std::shared_ptr<ZBBTParallel> Parallel(ZBBTNodePtr main, ZBBTNodePtr looping);
    static std::shared_ptr<ZBBTParallelAny> ParallelAny(ZBBTNodePtr main, ZBBTNodePtr looping);

    // Tasks. Each is defined next to its task class.
    static ZBBTNodePtr Walk(bool useBoids, bool useVelocitySaved, bool useNavMeshPath);
    static ZBBTNodePtr Wander(ZBAICaveman* boidsInfo);
    static ZBBTNodePtr Climb();
    static ZBBTNodePtr Jump();
    static ZBBTNodePtr UpdateGoal();
    static ZBBTNodePtr GetNavPath();
    static ZBBTNodePtr GetStraightPath();
    static ZBBTNodePtr GetNeighbors();
    static ZBBTNodePtr TargetNeighbor();
    static ZBBTNodePtr Attack();
    static ZBBTNodePtr Wait(float time);
    static ZBBTNodePtr WaitRand();
};
