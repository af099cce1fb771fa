#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "core/SeededRandom.h"
#include "core/ZBDebug.h"
#include "core/ZBStatOverride.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"
#include "pawns/ZBSpawnGrid.h"
#include "pawns/iSpawnerCallbackReceiver.h"

// The floors above, named by pointer and handle only.
class ZBAudioController;

namespace engine {
class BoxCollider;
class Collider;
class Transform;
}  // namespace engine

// Stored as their numbers in level data.
enum class PawnInitialRotationTypes : int32_t { FaceGoalWithLittleRandom = 0, FaceWorldDirection = 1 };

// One burst of a spawner's round: count pawns of one kind.
struct SpawnerBurstData {
    static constexpr int kMaxBurstCount = 1000;

    ZBPawnType unitType = ZBPawnType::Invalid;
    int count = 0;
    engine::Ref<ZBPawn> pawnTemplate;  // "template" in data; the pools choose the template

    void Fields(engine::FieldVisitor& v);
};

// One queued release. Its timer runs only while every entry before it has released.
struct SpawnData {
    ZBPawnType type = ZBPawnType::Invalid;  // Invalid releases nothing and expires
    bool spawned = false;
    engine::Vector3 position;
    float timer = 0.0f;          // seconds
    float timeToSpawn = 0.0f;    // seconds
    float timeToDeactive = 0.0f; // timeToSpawn + 1
    bool active = true;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, type); }
};

// A team's spawn area. Its box is cut into a grid of cells (ZBSpawnGrid); each round it
// turns its bursts into a timed queue (AtRoundStart) or streams one pawn per delay
// (PerSecond), places each pawn at a free point of the next cell and tells its receivers.
// The registry drives it: Init once per level, Restart per round, FixedTick per step.
class ZBSpawner : public engine::Script {
    ZB_TYPE(ZBSpawner, engine::Script)
public:
    static constexpr int kFindPlaceBuffer = 32;
    // Draws of a free point before the last one is taken occupied or not.
    static constexpr int kMaxFindPlaceTries = 5;
    static constexpr float kTileSearchRadius = 4.0f;

    // --- Authored ---
    int teamIdx = 0;
    bool canChildPawnsReceiveSpells = true;
    PawnInitialRotationTypes rotationForPawns = PawnInitialRotationTypes::FaceGoalWithLittleRandom;
    engine::Vector3 worldRotationDir = engine::Vector3::forward;
    bool alreadySendedUnits = false;
    bool lockXMove = false;
    bool lockZMove = false;
    int spellsReceiveGroupIdx = 0;
    int runIdx = 0;
    int spawnerPercentWeight = 1;
    std::vector<engine::Ref<ZBTargetVolume>> targetsVolumes = {engine::Ref<ZBTargetVolume>{}};
    int unitSpawnLimit = 20;  // per round; 0 or less: none
    int forceSpawnCount = 0;
    bool isSpecialUnitShrine = false;
    engine::Ref<ZBSpecialUnitsShrine> shrine;
    bool spawnOnGameStartShrine = true;
    bool canSpawn = true;
    std::vector<SpawnerBurstData> initialPawns;
    engine::Ref<engine::BoxCollider> boundsCollider;

    // --- Round state ---
    int numSpawnedUnits = 0;
    int requestedPawns = 0;  // the share handed in at the last Restart
    bool alreadySpawnedUnits = false;
    std::vector<SpawnData> spawnQueue;
    SpawnData specialPawnQueue;
    ZBPawnManager* manager = nullptr;

    // --- Grid (ZBSpawnGrid) ---
    engine::Bounds bounds{engine::Vector3::zero, engine::Vector3(1, 1, 1)};
    int currColumnIdx = 0;
    int currRowIdx = 0;
    std::vector<ColumnOrRowConfigs> columnsConfigs;
    std::vector<ColumnOrRowConfigs> rowsConfigs;
    bool freezeFirstRow = false;
    std::vector<ZBSpawnColumn> columnsBounds;

    float initialDelay = 0.0f;  // seconds, first round of the level
    float restartDelay = 0.3f;  // seconds, every later round
    bool isFirstTime = true;
    float currentDelay = 0.0f;
    engine::Ref<engine::GameObject> arrowsParent;
    engine::Ref<engine::Transform> path1Arrow;
    engine::Ref<engine::Transform> path2Arrow;
    engine::Ref<ZBAudioController> popSpawnAudio;
    std::vector<engine::Ref<ZBPawn>> pawns;  // created since the last Restart
    std::vector<iSpawnerCallbackReceiver*> callbackUsers;
    engine::EventList onPawnSpawn;
    engine::Ref<ZBTileGroup> spawnerTileGroup;
    float delayBetweenPawns = 0.2f;  // seconds
    float timeForNextPawn = 0.0f;    // seconds
    std::vector<ZBStatOverride> statOverrides;
    SeededRandom rng;
    std::array<engine::Collider*, kFindPlaceBuffer> findPlaceCollisions{};
    float lastColumnsAmount = 0.0f;
    float lastRowsAmount = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // --- Life cycle (from the registry) ---
    // Once per level, from the registry, with the level's pawn manager (null without one).
    void Init(ZBPawnManager* pawnManager);
    // requestedPawns: this spawner's share of team 0's pawns, or 9999999 for other teams.
    void Restart(int requestedPawns);
    void FixedTick(ZBStep& step);

    // --- Releases ---
    void AddToSpawnQueue(ZBPawnType pawnType, float delay);
    // Null when the pool has no pawn of that kind to give.
    ZBPawn* CreatePawn(bool usePositionFromGrid, const engine::Vector3& position, ZBPawnType pawnType, int team);
    engine::Vector3 GetStartDirectionForPawns();
    // A running countdown keeps the part already elapsed.
    void SetDelayBetweenPawns(float inDelay);
    void SetStatOverride(ZBStatsId* stat, float value);
    void SetStatOverride(const ZBStatOverride& statOverride);
    void ClearStatOverride(const ZBStatsId* stat);
    void ClearAllStatOverrides() { statOverrides.clear(); }
    SpawnData* GetSpawnDataFor(ZBPawnType pawnType);
    bool ShouldContinueSpawn(const ZBStep& step);
    void SpawnPawn(SpawnData& entry);
    void SpawnPlodlet();
    engine::Vector3 FindEmptySpaceToSpawn(const engine::Bounds& cell, ZBPawnType pawnType, int tryIndex);
    void ConsumeSpellFromSpawner(ZBPawn* pawn);
    // The spell side (ZBSpawnerSpells.cpp): one pooled pawn per spawn spell the level requires,
    // and the streamed release's type (the spell manager's queue first, else a basic pawn).
    void ReserveRequiredSpellPawns();
    ZBPawnType NextStreamedPawnType();
    void AddCallbackUser(iSpawnerCallbackReceiver* user);

    // --- Grid layout (also the editor's) ---
    void OnRefreshBoundries();
    void UpdateCellsPercentage();
    static void CompensatePercent(std::vector<ColumnOrRowConfigs>& configs, int percentDelta, int indexToIgnore,
                                  bool freezeFirst) {
        ZBSpawnGrid::CompensatePercent(configs, percentDelta, indexToIgnore, freezeFirst);
    }
    void MatchColumnsSizes();
    void MatchRowsSizes();
    // Editor validation: unit scale, the Spawner layer, the grid, one or two goal volumes.
    void OnValidate();
    // A green line to each goal volume and a cyan wire box per cell.
    void DrawEditor() const;
    void GUIDebug();

private:
    // The authored delay: a full-efficiency path shortens it for a while, a new round restores it.
    float ownDelayBetweenPawns_ = -1.0f;
    static inline ZBDebug log_ = ZBDebug::New("ZBSpawner");
    bool tileGroupSearched_ = false;
    // The slot and generation of each pawn in pawns: a new pawn is checked against the list in
    // one look-up, not a walk over the whole crowd. Looked up only, never walked.
    std::unordered_set<uint64_t> listedPawns_;
    void ForgetPawns();
};
