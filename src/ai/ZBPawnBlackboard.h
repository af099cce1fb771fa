#pragma once

#include <span>
#include <vector>

#include "ai/AiFwd.h"
#include "ai/ZBBlackboard.h"
#include "board/BoardFwd.h"
#include "core/SeededRandom.h"
#include "engine/core/Object.h"
#include "engine/core/Slab.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "pawns/PawnsFwd.h"

// The memory one pawn's behaviour tree works on, made once per pawn object and reused for
// every life. Other pawns' tasks read it during the same step (hasPath,
// alreadyReachedcurrGroundCenter, navGoalTile).
class ZBPawnBlackboard : public ZBBlackboard {
public:
    // Blackboards made in pawn order lie in that order, as their AI objects do.
    ZB_SLAB_ALLOCATED(ZBPawnBlackboard)
    static constexpr int kMaxNeighbors = 120;

    // Past a few hundred pawns the AI pass reads each blackboard from memory: what every tick
    // reads, whatever the pawn does, sits in the first two cache lines; the goals and paths a
    // walk reads follow; the debug switches come last.
    ZBPawn* pawn = nullptr;          // the owner: it outlives its blackboard
    ZBAISystem* aiSystem = nullptr;  // not owned; the pawn registry's
    // The first numNeighbors count; grown as a step finds more (up to kMaxNeighbors), so a pawn
    // holds room for the crowd it met, not for the most any pawn could.
    std::vector<engine::Ref<ZBTarget>> neighbors;
    int numNeighbors = 0;
    SeededRandom rng;
    engine::Vector3 navDirection;
    engine::Vector3 pawnDirection;  // normalised velocity
    float updateAiTime = 0.5f;      // seconds
    float acceptanceRadiusSq = 1.0f;
    bool canDodge = false;
    bool activeDamageFace = false;
    bool goalReached = false;
    bool nextGoalDirty = false;
    bool stayInPlace = false;
    bool pendingForceUpdate = false;
    bool hasPath = false;
    bool groundPathDirty = true;
    bool alreadyReachedcurrGroundCenter = false;
    bool shouldStepAside = false;
    bool debug = false;
    bool debugBoid = false;
    engine::Ref<ZBTarget> target;
    engine::Vector3 goal;
    engine::Vector3 nextGoal;
    engine::Vector3 targetPosition;
    engine::Vector3 startPositionSinceLastGoalChange;
    engine::Vector3 nextVelocity;
    // Where this pawn's tile path ends, so that pawns do not all end on one group.
    engine::Ref<ZBTileGroup> navGoalTile;
    // Both grow to the longest path seen and never shrink: only the first numPathPoints
    // entries count.
    int numPathPoints = 0;
    std::vector<engine::Vector3> pathPoints;
    std::vector<engine::Ref<ZBGround>> groundPath;  // tile paths only; an entry may be none
    engine::Ref<ZBGround> lastGround;
    engine::Ref<ZBGround> currGround;
    float acceptanceRadiusGroundCenterSq = 0.2f;
    float lastDirectionSplitedPawns = -1.0f;
    engine::Vector3 currStepAsidePos = engine::Vector3::positiveInfinity;
    engine::NavMeshPath navmeshPath;  // one object, reused by every query
    bool neighbors2 = false;  // debug: list the neighbours
    static inline bool debugPath = false;  // all pawns

    // The corners of a navigation-mesh path. On a level that spawns continuously every
    // point but the last is moved onto the nearest tile group within 2 units. Leaves
    // hasPath and groundPath alone.
    // A path taken out of a blackboard, to hand to another one.
    struct PathCopy {
        std::vector<engine::Vector3> points;
        std::vector<engine::Ref<ZBGround>> grounds;
        int numPoints = 0;
        ZBGround* currGround = nullptr;
        ZBGround* lastGround = nullptr;
    };

    void GrabPath(const engine::NavMeshPath& path);
    // A tile path; fromGrounds should be at least as long as fromPoints (missing entries
    // read as none). Leaves hasPath alone.
    void CopyPath(std::span<const engine::Vector3> fromPoints, std::span<const engine::Ref<ZBGround>> fromGrounds);

    // The free walk's direction: the vector of the path segment nearest to position.
    // True when position is within the arrival radius of the last point (direction zero).
    bool SamplePathPosition(const engine::Vector3& position, engine::Vector3& desiredDirection) const;
    // The grid walk's direction: first to this pawn's spot on its next ground, then towards
    // the end of the nearest of the first three segments. Arrival is horizontal. A path
    // too short to aim at the next ground counts as arrived and is marked for replanning.
    bool SamplePathPosition2(const engine::Vector3& position, engine::Vector3& desiredDirection);
    // This pawn's spot on the next ground. A ground holding no slot for the pawn has no spot
    // to give and keeps the pawn where it stands: it is asked, and warns, once, not every step.
    engine::Vector3 StaySpotOn(ZBGround& ground, const engine::Vector3& walkingDir);

    void GUIDebug();

private:
    // Nearest of the segments 0 to segmentCount - 1; towardsEnd aims from position at the
    // segment's end instead of along the segment.
    void NearestSegmentDirection(const engine::Vector3& position, int segmentCount, bool towardsEnd,
                                 engine::Vector3& desiredDirection) const;

    engine::Ref<ZBGround> askedWithoutSlot_;  // the last ground asked that held no slot for the pawn
};
