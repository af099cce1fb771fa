#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/AiFwd.h"
#include "ai/ZBBTNode.h"
#include "ai/ZBBoidInfo.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/CoreFwd.h"
#include "core/ZBDebug.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

class ZBLevelContext;  // the goals and spawners a walk ends at; null: none

namespace engine {
class NavMeshAgent;
}

// Stored as their numbers; kept with the template, the behaviour does not depend on it.
enum class ZBAINavTypes : int32_t { UseNavPathAnywherePosible = 0, StraightLineOnSameYAltitudeGoal = 1 };

// The AI of one pawn: its behaviour tree and blackboard, its goals, its hazard dodge and the
// tuning values cached from the pawn's attributes. The AI system ticks it each fixed step
// before the pawns' physics; the tree's tasks leave their wish in the pawn's locomotion.
class ZBPawnAI : public engine::Script {
public:
    ZB_SLAB_ALLOCATED(ZBPawnAI)
    ZB_TYPE(ZBPawnAI, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBPawn");
    // World length of one step of the tile path planning.
    static constexpr float tileSize = ZBTilesUtils::cellSize;
    // Path points float this far above the tile tops.
    static constexpr engine::Vector3 pathPointLift{0.0f, 0.5f, 0.0f};
    static inline std::array<engine::RaycastHit, 10> hitInfos{};

private:
    ZBPawn* pawn_ = nullptr;

public:
    // What every tick reads sits together at the front, the tree's run state beside it; the
    // neighbours' steering reads leadership here too. Tuning read only at reset comes last.
    std::unique_ptr<ZBPawnBlackboard> blackboard;  // made once by EarlyInit
    // The preset's tree, shared with its other pawns; taken by EarlyInit. Null: no AI runs.
    std::shared_ptr<const ZBBTTree> behaviourTree;
    float updateAiTime = 0.5f;                     // seconds, cached
    float leadership = 0.0f;                       // cached
    float maxYDistanceAllowedForDetection = 1.0f;  // cached
    float faceDamageExpresionDistance = 60.0f;     // compared with a squared distance
    float timeToDodge = 0.0f;
    float distanceToDodgeSq = 1.0f;  // cached
    float dodgeCoolDown = 5.0f;      // seconds, cached
    float probabilityToDodge = 1.0f;  // 0..1, cached
    bool dogeInCooldown = false;
    bool shouldAvoidCombat = false;  // cached
    ZBBTMemory treeMemory;           // this pawn's run state of that tree
    ZBBoidInfo boidInfo;             // cached

    engine::Ref<ZBAICaveman> preset;
    float maxDetourWhenAttacking = 20.0f;
    float acceptanceRadius = 1.0f;  // cached
    ZBAINavTypes NavigationType = ZBAINavTypes::UseNavPathAnywherePosible;
    engine::Ref<engine::NavMeshAgent> navAgent;
    float leadershipChangeOnIgnited = 0.0f;       // cached
    float navInfluence = 0.0f;                    // cached
    float distanceToDodge = 2.0f;                 // cached
    bool waitUntilNextTileIsEmptyToMove = false;  // cached

    void Fields(engine::FieldVisitor& v) override;

    // --- Life cycle ---
    // Once per pawn object, before its attributes are registered: the tree and the blackboard.
    void EarlyInit(ZBPawn& pawn);
    // Every (re)start of the pawn, through the AI system.
    void Init(ZBPawn& pawn);
    void FixedTick(ZBStep& step);
    // A player's pawn stands where its spawner put it until the run it belongs to is sent
    // (the player's first command, or the next run's): no tree, no dodge.
    bool WaitsForItsRun() const;
    // Once per tree: a tree handed over later gets fresh run state on its first tick.
    ZBBTMemory& TreeMemory();
    void DodgeTick(ZBStep& step);

    // --- Goals ---
    void SetGoal(const engine::Vector3& position, bool cleanNextGoal);
    void PushGoal(const engine::Vector3& position, bool beforeCurrentGoal);
    void ForceGoToNextGoal();
    void ForceTreeToUpdate();
    engine::Vector3 GetGoalPosition() const;
    void UpdateSpookedGoal(const engine::Vector3& position, const engine::Vector2& direction, float distance);

    // --- Attributes ---
    void RegisterDefaultAttributesValues(ZBPawn& pawn);
    void ApplyProfileUpgradesToAttributes(ZBPawn& pawn);
    void CacheAttributeValuesToLocalVariables(ZBPawn& pawn);

    void GUIDebug(ZBPawn& pawn);

    // --- Tile path planning: straight ahead tile group by tile group, turning when blocked ---
    static void GetPathForPawn(ZBLevelContext* level, ZBPawn* pawn, const engine::Vector3& startPosition,
                               const engine::Vector3& startDirection, std::vector<engine::Vector3>& pathPoints,
                               std::vector<ZBTileGroup*>& tilesList, int limit);
    static void GetNextDirectionForPawn(ZBLevelContext* level, ZBPawn* pawn, ZBTileGroup* currTileGroup,
                                        engine::Vector3& inDirection, engine::Vector3& outDirection,
                                        ZBTileGroup*& nextTileGroup, engine::Vector3& outPosition);
    static bool FindPawnPathInDirection(ZBLevelContext* level, ZBTileGroup* tileGroup, const engine::Vector3& direction,
                                        const std::vector<ZBTileGroup::ZBTileLink>& currTileNeighbors,
                                        ZBTileGroup*& nextTileGroup, bool& nextTileOcuppied, bool& HitGoal,
                                        bool countEspecialUnitsAsObstacles);
    static bool FindPathInDirection(ZBLevelContext* level, ZBTileGroup* tileGroup, const engine::Vector3& direction,
                                    ZBTileGroup*& nextTileGroup, bool& nextTileOcuppied, bool& HitGoal,
                                    bool countEspecialUnitsAsObstacles);
    static float GetPathScore(bool foundPath, ZBTileGroup* lastTile, ZBTileGroup* currTile, ZBTileGroup* nextTile,
                              bool isOcuppied);
    static float GetSpawnerPathScore(bool foundPath, ZBTileGroup* currTile, ZBTileGroup* nextTile);
    static engine::Vector3 ProjectTile(const engine::Vector3& pos, const engine::Vector3& dir);
    static bool CheckValidPathFromPointToPoint(ZBPawn* forPawn, const engine::Vector3& startPos,
                                               const engine::Vector3& targetPos, bool& isOnSameSquare);

    // --- Spawn-to-goal preview: the walk of a pawn with no history, split in two wherever a
    // basic pawn would alternate between two equal sides (ZBPawnAISpawnerPath.cpp) ---
    // Writes branches depth first, right before left, from writeFromIdx on; returns how many.
    static int GetPaths(ZBLevelContext* level, const engine::Vector3& startPosition,
                        const engine::Vector3& startDirection, std::vector<ZBPathFromPointToPoint>& pathsContainer,
                        int writeFromIdx, int sendFromIdx, float weight, const std::vector<int>& turnsInfo,
                        int newTurn);
    // pathStatus: 0 on a goal, 2 ended (no tile, an edge or the limit), 3 stopped before a
    // split or a dead end.
    static void GetPath(ZBLevelContext* level, const engine::Vector3& startPosition,
                        const engine::Vector3& startDirection, ZBPathFromPointToPoint& path, bool& shouldSplit,
                        engine::Vector3& lastFwr, engine::Vector3& lastPos, int& pathStatus, int limit);
    static void GetNextTileForSpawnerPath(ZBLevelContext* level, ZBTileGroup* currTileGroup,
                                          const engine::Vector3& inDir, engine::Vector3& outDir,
                                          ZBTileGroup*& nextTileFound, engine::Vector3& nextPos, bool& shouldSplit,
                                          bool& routeEnded, bool& hitGoal);
};
