#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "level/ZBLevelContext.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"
#include "presentation/PresentationFwd.h"

namespace engine {
class NavMeshLink;
class Transform;
}  // namespace engine

// The registry of every object placed on the loaded level's board: found once per level by
// Init, restarted per round and ticked per step, always in one fixed order. Its calls are
// static and work on the current level's lists (ZBLevelContext); the lists hold handles, so
// an object gone with its scene reads as null.
class ZBWorldManager : public engine::Script {
    ZB_TYPE(ZBWorldManager, engine::Script)
public:
    template <class T> using List = ZBLevelContext::List<T>;

    using StartState = ZBLevelContext::StartState;

    // The current level's lists (ZBWorldManager::Level().spawners and so on).
    static ZBLevelContext& Level() { return ZBLevelContext::Current(); }


    // Life cycle, driven by the level root (null in a fixture without one).
    static void Init(ZBGameManager* root);
    static void Restart(ZBGameManager* root);
    static void FixedTick(ZBStep& step);
    static void GetAllReferences();
    static void FindSurfaceTiles();

    // Registration; duplicates are ignored.
    static void RegisterNewZBTarget(ZBTarget* newTarget);
    static void UnregisterNewZBTarget(ZBTarget* target);
    static void RegisterNewSnowBall(ZBSnowBall* newSnowBall);
    // A hazard made during play, with the level of what made it (null keeps the hazard's own).
    static void RegisterNewPhysicHazzard(ZBPhysicsHazard* newHazzard, ZBStepLevel* level);
    static void RegisterNewPhysicObject(ZBPhysicBody* newPhysicBody);
    static void UnregisterPhysicObject(ZBPhysicBody* physicBody);
    static void RegisterNewFreezeZone(ZBFreezeZone* newFreezeZone);
    static void UnRegisterFreezeZone(ZBFreezeZone* freezeZone);
    static void RegisterNewZBDeathCounterItem(ZBDeathCounterItem* deathCounterItem);

    // Lookups: first match in registry order, or null.
    static ZBTargetVolume* FindTarget(std::string_view name);
    static const List<ZBPhysicsHazard>& GetPhysicHazzards() { return Level().physicsHazards; }
    static const List<ZBForceTrap>& GetAllForceTraps() { return Level().forceTraps; }
    // Null on a level without goals.
    static ZBTargetVolume* GetFinalGoal();
    static ZBSpawner* GetFirstSpawnerForTeam(int teamIdx);
    static ZBSpecialUnitsShrine* GetSpecialUnitShrine(ZBPawnType pawnType);
    static ZBSpawner* GetSpawnerForTeamBySpellApplyIdx(int teamIdx, int spellApplyIdx);
    static ZBSpawner* GetSpawnerForTeamByRunIndex(int teamIdx, int runIndex);
    // These three refill one shared list in place and return it: finish with a result before
    // the next call. A team without spawners gives the empty list.
    static const std::vector<ZBSpawner*>& GetAllSpawnersForTeam(int teamIdx);
    static const std::vector<ZBSpawner*>& GetAllActiveSpawnersForTeam(int teamIdx);
    static const std::vector<int32_t>& GetUniqueActiveSpawnersIdxs();
    static std::vector<ZBSpawner*> GetAllSpawnersFromRunIdx(int runIdx, int teamIdx, bool onlyNonSendedOnes);
    static bool GetShrineAlreadySpawned(ZBPawnType pawnType);
    // The registered collectibles that are gems (not coins); with collectedOnly, those claimed
    // this round or saved in the level's progress by an earlier visit.
    static int CountGems(bool collectedOnly);
    static bool GetForTeamWasAlreadySpawned(int teamIdx);
    static bool GetTeamWasAlreadySend(int teamIdx);
    static bool GetForSpawnersAlreadySpawned();
    static ZBTrapController* GetIncrementalTrap(int targetId);
    static ZBTrapController* GetTrapById(int targetId);
    static ZBTarget* GetGameplayBtn(int targetId);
    static ZBTileGroup* GetBuilderBlock(int groundId);
    static ZBTileGroup* GetGapBlock(int groundId);
    static ZBDestructibleObject* GetDestructible(int targetId);
    static ZBLightningCloudsOwner* GetLightningSockedById(int targetId);
    static ZBTarget* GetRotatingFenceByID(int id);
    static ZBTarget* IsAFenceRotatePOI(const ZBPointOfInterestForPawns* poiToCheck);
    static ZBPushableTileObject* IsAPushablePOI(const ZBPointOfInterestForPawns* poiToCheck);
    static ZBPlanksRefill* GetPlanksRefillByID(int id);
    static ZBPushableTileObject* GetPushblockByID(int id);
    static bool TryToFindIdxOnGrounds(int idx);
    static int GetFirstGroundIDAvailable(int startFrom);
    static bool TryToFindIdxOnTargets(int idx);
    static int GetFirstTargetIDAvailable(int startFrom);

    // After the board changed near a point.
    static void LevelChanged(const engine::Vector3& atPosition, float checkRadius);
    static void ForcePushablePOIsRefresh(const engine::Vector3& atPosition, float checkRadius);
    static void ForceDestructiblesPOIsActive(const engine::Vector3& atPosition, float checkRadius);
    static void ForcePOIGroundCheck(const engine::Vector3& atPosition, float checkRadius);

    // Editor tool: gives ground and target ids.
    static void ReAssignAllNeededIds(bool onlyUnasigned);

    // Restart step 18: each team-0 spawner's share of the team's pawns by its weight.
    static std::vector<int> SpawnerQuotas(const std::vector<int>& weights, int maxPawns);

    static bool HasInitialised() { return Level().initialised; }

    // A lookup that fails once fails every step: each message is logged once per level.
    static void LogOnce(engine::LogLevel level, const std::string& message);
};
