#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardFwd.h"
#include "core/SeededRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPawnType.h"
#include "player/PlayerFwd.h"
#include "presentation/PresentationFwd.h"

namespace engine {
class NavMeshLink;
class Transform;
}  // namespace engine

// The registry of every object placed on the loaded level's board: found once per level by
// Init, restarted per round and ticked per step, always in one fixed order. All of it is
// static; the lists hold handles, so an object gone with its scene reads as null.
class ZBWorldManager : public engine::Script {
    ZB_TYPE(ZBWorldManager, engine::Script)
public:
    template <class T> using List = std::vector<engine::Ref<T>>;

    // A hazard's world pose at level start, put back at every round start.
    struct StartState {
        engine::Vector3 position;
        engine::Vector3 eulerAngles;
        void Apply(engine::Transform& transform) const;
    };

    static inline List<ZBGroundDynamic> dynamicGrounds;
    static inline List<ZBGround> surfaceGroundTile;
    static inline List<ZBTargetVolume> targetVolumes;
    static inline List<ZBPhysicsHazard> physicsHazards;
    static inline List<ZBPhysicsHazard> physicsHazardsListForPositionReset;
    static inline List<ZBTweenRestart> TweenRestart;
    static inline List<ZBFreezeZone> freezeZones;
    static inline List<ZBSnowBall> snowBalls;
    static inline List<ZBCannon2> generators;
    static inline std::vector<StartState> startStates;
    static inline List<ZBTrapController> traps;
    static inline List<ZBLinearTrap> linearTraps;
    static inline List<ZBForceTrap> forceTraps;
    static inline List<ZBFireZone> fireZones;
    static inline List<ZBApplyForceZone> forceZones;
    static inline List<ZBSpawner> spawners;
    static inline List<ZBPawnCounter> goals;
    static inline List<ZBGoalWayPoint> wayPointGoals;
    static inline List<ZBSpecialUnitsShrine> shrines;
    static inline List<ZBHarpiesZone> harpiesZones;
    static inline List<ZBCollectibleInGameCoin> gems;
    static inline List<ZBPropInGame> props;
    static inline List<ZBFlowerInGame> flowers;
    static inline List<ZBFragmentBody> fragmentBodys;
    static inline List<ZBPlayerButton> playerButtons;
    static inline List<ZBPushableTileObject> pushableTileObjects;
    static inline List<ZBCamShakeTrigger> camShakeTriggers;
    static inline List<ZBCameraTarget> cameraTargets;
    static inline List<ZBCameraCinematicTrigger> cinematicTriggers;
    static inline List<ZBCameraTweenTrigger> camTweenTriggers;
    static inline List<ZBPointOfInterestForPawns> pointsOfInterest;
    static inline List<ZBCrackedSurface> crackedGrounds;
    static inline List<ZBDetectionArea> detectionAreas;
    static inline List<ZBLightningCloudHazard> lightningClouds;
    static inline List<ZBPinata> pinatas;
    static inline List<ZBRopeBridge> ropesBridge;
    static inline List<ZBPhysicBody> physicBodies;
    static inline List<ZBWakeUpRigidBody> wakeUpRigidBodies;
    static inline List<ZBDangerousEnemy> dangerousEnemies;
    static inline List<ZBGameEvents> gameEvents;
    static inline List<ZBTarget> allZBTargets;
    static inline List<ZBPortal> portals;
    static inline List<ZBTile> gapBlocksTiles;
    static inline List<engine::NavMeshLink> navMeshlinks;
    static inline List<ZBTileGroup> gapBlocks;
    static inline List<ZBTileGroup> gapBuilderBlocks;
    static inline List<ZBPlanksRefill> planksRefills;
    static inline List<ZBBuilderPOIs> builderPOIs;
    static inline List<ZBFog> gridFogs;
    static inline List<ZBFanController> fanControllers;
    static inline List<ZBTarget> rotatingFences;
    static inline List<ZBDeathCounterItem> deathCounterItems;
    static inline List<ZBCoinTrails> coinTrails;
    static inline List<ZBLightningCloudsOwner> lightningCloudOwner;
    static inline List<ZBDestructibleObject> destructibleObjects;
    static inline List<ZBAudioController> audioControllers;
    static inline SeededRandom rng;
    static inline List<ZBTile> surfaceTiles;

    // Life cycle, driven by the level root.
    static void Init();
    static void Restart();
    static void FixedTick(float deltaTime);
    static void GetAllReferences();
    static void FindSurfaceTiles();
    // Forgets every object (the level's scene is unloading), so nothing refers to it afterwards.
    static void Clear();

    // Registration; duplicates are ignored.
    static void RegisterNewZBTarget(ZBTarget* newTarget);
    static void UnregisterNewZBTarget(ZBTarget* target);
    static void RegisterNewSnowBall(ZBSnowBall* newSnowBall);
    static void RegisterNewPhysicHazzard(ZBPhysicsHazard* newHazzard);
    static void RegisterNewPhysicObject(ZBPhysicBody* newPhysicBody);
    static void UnregisterPhysicObject(ZBPhysicBody* physicBody);
    static void RegisterNewFreezeZone(ZBFreezeZone* newFreezeZone);
    static void UnRegisterFreezeZone(ZBFreezeZone* freezeZone);
    static void RegisterNewZBDeathCounterItem(ZBDeathCounterItem* deathCounterItem);

    // Lookups: first match in registry order, or null.
    static ZBTargetVolume* FindTarget(std::string_view name);
    static const List<ZBPhysicsHazard>& GetPhysicHazzards() { return physicsHazards; }
    static const List<ZBForceTrap>& GetAllForceTraps() { return forceTraps; }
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

    static bool HasInitialised() { return initialised_; }

    // A lookup that fails once fails every step: each message is logged once per level.
    static void LogOnce(engine::LogLevel level, const std::string& message);

private:
    static inline bool initialised_ = false;
    static inline std::set<std::string, std::less<>> loggedOnce_;
    static inline std::vector<ZBSpawner*> bakedFoundSpawnersForTeam;
    static inline std::vector<int32_t> bakedFoundSpawnersUniqueIds;
};
