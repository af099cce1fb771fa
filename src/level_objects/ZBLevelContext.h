#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "core/CoreFwd.h"
#include "core/ZBLevelCore.h"
#include "core/SeededRandom.h"
#include "core/ZBPawnType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectSet.h"
#include "engine/math/Vector3.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBProjectileSystem.h"

// The registry names these objects of the floors above by handle only.
class ZBDeathCounterItem;
class ZBDeathCounterManager;
class ZBGameEvents;
class ZBGameManager;
class ZBPawnCounter;
class ZBAudioController;
class ZBCamShakeTrigger;
class ZBCameraCinematicTrigger;
class ZBCameraTarget;
class ZBCameraTweenTrigger;
class ZBSimpleInputManager;
class ZBTweenRestart;
class ZBUIGameplay;
class ZBUIImageInput;

namespace engine {
class GameObject;
class NavMeshLink;
class Transform;
}  // namespace engine

// Everything one loaded level holds: its managers, its board's hooks and caches, and the
// registry's lists of its objects. A level starts with a fresh value and its unload drops the
// value whole, so nothing of one level can reach the next and nothing is emptied by hand.
// Declared here for the floors that read it; defined in src/level/ (ZBLevelContext.cpp and
// ZBLevelLookups.cpp), which knows the root and the level's counters.
class ZBLevelContext : public ZBBoardLevel {
public:
    template <class T> using List = std::vector<engine::Ref<T>>;

    // A hazard's world pose at level start, put back at every round start.
    struct StartState {
        engine::Vector3 position;
        engine::Vector3 eulerAngles;
        void Apply(engine::Transform& transform) const;
    };

    // The level being played. There is always one: a fresh value before the first level
    // loads, and again after each level's scene unloads.
    static ZBLevelContext& Current();
    // Drops the current level's state and starts a fresh one (at every scene unload).
    static void Reset();

    // Makes a level of its own current for a test's lifetime and ends it afterwards.
    class Scope {
    public:
        Scope() { Reset(); }
        ~Scope() { Reset(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // --- The registry's registrations and lookups, on this level's lists below
    // (src/level/ZBLevelLookups.cpp) ---
    // Registration; duplicates are ignored.
    void RegisterNewZBTarget(ZBTarget* newTarget);
    void UnregisterNewZBTarget(ZBTarget* target);
    void RegisterNewSnowBall(ZBSnowBall* newSnowBall);
    // A hazard made during play, with the level of what made it (null keeps the hazard's own).
    void RegisterNewPhysicHazzard(ZBPhysicsHazard* newHazzard, ZBStepLevel* level);
    void RegisterNewPhysicObject(ZBPhysicBody* newPhysicBody);
    void UnregisterPhysicObject(ZBPhysicBody* physicBody);
    void RegisterNewFreezeZone(ZBFreezeZone* newFreezeZone);
    void UnRegisterFreezeZone(ZBFreezeZone* freezeZone);
    void RegisterNewZBDeathCounterItem(ZBDeathCounterItem* deathCounterItem);

    // Lookups: first match in registry order, or null.
    ZBTargetVolume* FindTarget(std::string_view name);
    const List<ZBPhysicsHazard>& GetPhysicHazzards() const { return physicsHazards; }
    const List<ZBForceTrap>& GetAllForceTraps() const { return forceTraps; }
    // Null on a level without goals.
    ZBTargetVolume* GetFinalGoal();
    ZBSpawner* GetFirstSpawnerForTeam(int teamIdx);
    ZBSpecialUnitsShrine* GetSpecialUnitShrine(ZBPawnType pawnType);
    ZBSpawner* GetSpawnerForTeamBySpellApplyIdx(int teamIdx, int spellApplyIdx);
    ZBSpawner* GetSpawnerForTeamByRunIndex(int teamIdx, int runIndex);
    // These three refill one shared list in place and return it: finish with a result before
    // the next call. A team without spawners gives the empty list.
    const std::vector<ZBSpawner*>& GetAllSpawnersForTeam(int teamIdx);
    const std::vector<ZBSpawner*>& GetAllActiveSpawnersForTeam(int teamIdx);
    const std::vector<int32_t>& GetUniqueActiveSpawnersIdxs();
    std::vector<ZBSpawner*> GetAllSpawnersFromRunIdx(int runIdx, int teamIdx, bool onlyNonSendedOnes);
    bool GetShrineAlreadySpawned(ZBPawnType pawnType);
    // The registered collectibles that are gems (not coins); with collectedOnly, those claimed
    // this round or saved in the level's progress by an earlier visit.
    int CountGems(bool collectedOnly);
    bool GetForTeamWasAlreadySpawned(int teamIdx);
    bool GetTeamWasAlreadySend(int teamIdx);
    bool GetForSpawnersAlreadySpawned();
    ZBTrapController* GetIncrementalTrap(int targetId);
    ZBTrapController* GetTrapById(int targetId);
    ZBTarget* GetGameplayBtn(int targetId);
    ZBTileGroup* GetBuilderBlock(int groundId);
    ZBTileGroup* GetGapBlock(int groundId);
    ZBDestructibleObject* GetDestructible(int targetId);
    ZBLightningCloudsOwner* GetLightningSockedById(int targetId);
    ZBTarget* GetRotatingFenceByID(int id);
    ZBTarget* IsAFenceRotatePOI(const ZBPointOfInterestForPawns* poiToCheck);
    ZBPushableTileObject* IsAPushablePOI(const ZBPointOfInterestForPawns* poiToCheck);
    ZBPlanksRefill* GetPlanksRefillByID(int id);
    ZBPushableTileObject* GetPushblockByID(int id);
    bool TryToFindIdxOnGrounds(int idx);
    int GetFirstGroundIDAvailable(int startFrom);
    bool TryToFindIdxOnTargets(int idx);
    int GetFirstTargetIDAvailable(int startFrom);

    // After the board changed near a point.
    void LevelChanged(const engine::Vector3& atPosition, float checkRadius) override;
    void ForcePushablePOIsRefresh(const engine::Vector3& atPosition, float checkRadius);
    void ForceDestructiblesPOIsActive(const engine::Vector3& atPosition, float checkRadius);
    void ForcePOIGroundCheck(const engine::Vector3& atPosition, float checkRadius);

    // A lookup that fails once fails every step: each message is logged once per level.
    void LogOnce(engine::LogLevel logLevel, const std::string& message);

    // --- The level's managers: each sets itself in its Awake and unsets itself when destroyed
    // (their static Instance() calls read these) ---
    ZBGameManager* gameManager = nullptr;
    ZBPawnManager* pawnManager = nullptr;
    // Who keeps a pointer to this level (their JoinLevel/Awake), told when it ends. One root
    // and one pawn manager in play; a test's level may hold several.
    std::vector<ZBGameManager*> joinedRoots;
    std::vector<ZBPawnManager*> joinedPawns;
    ZBDeathCounterManager* deathCounterManager = nullptr;
    ZBUIGameplay* uiGameplay = nullptr;
    ZBSimpleInputManager* inputManager = nullptr;
    ZBUIImageInput* imageInput = nullptr;
    // poolManager: in ZBLevelCore.
    ZBProjectileSystem projectiles;

    // The tile board's hooks, level constructor and surface tiles: in ZBBoardLevel.
    // sceneObjects, the active scene's roots: in ZBLevelCore.

    // --- The registry (ZBWorldManager) ---
    List<ZBGroundDynamic> dynamicGrounds;
    List<ZBGround> surfaceGroundTile;
    List<ZBTargetVolume> targetVolumes;
    List<ZBPhysicsHazard> physicsHazards;
    List<ZBPhysicsHazard> physicsHazardsListForPositionReset;
    List<ZBTweenRestart> TweenRestart;
    List<ZBFreezeZone> freezeZones;
    List<ZBReactiveZone> reactiveZones;
    List<ZBSpookProtectZone> spookProtectZones;  // enabled ones, in the order they were enabled
    List<ZBSnowBall> snowBalls;
    List<ZBCannon2> generators;
    std::vector<StartState> startStates;
    List<ZBTrapController> traps;
    List<ZBTrap> timedTraps;  // the stand-alone ones, ticked with the step
    List<ZBLinearTrap> linearTraps;
    List<ZBMovementHazard> movementHazards;
    List<ZBForceTrap> forceTraps;
    List<ZBFireZone> fireZones;
    List<ZBApplyForceZone> forceZones;
    List<ZBSpawner> spawners;
    List<ZBPawnCounter> goals;
    List<ZBGoalWayPoint> wayPointGoals;
    List<ZBSpecialUnitsShrine> shrines;
    List<ZBHarpiesZone> harpiesZones;
    List<ZBCollectibleInGameCoin> gems;
    List<ZBPropInGame> props;
    List<ZBFlowerInGame> flowers;
    List<ZBFragmentBody> fragmentBodys;
    List<ZBPlayerButton> playerButtons;
    List<ZBCampController> camps;
    List<ZBPushableTileObject> pushableTileObjects;
    List<ZBCamShakeTrigger> camShakeTriggers;
    List<ZBCameraTarget> cameraTargets;
    List<ZBCameraCinematicTrigger> cinematicTriggers;
    List<ZBCameraTweenTrigger> camTweenTriggers;
    List<ZBPointOfInterestForPawns> pointsOfInterest;
    List<ZBCrackedSurface> crackedGrounds;
    List<ZBDetectionArea> detectionAreas;
    List<ZBLightningCloudHazard> lightningClouds;
    List<ZBPinata> pinatas;
    List<ZBRopeBridge> ropesBridge;
    List<ZBSharkHazzard> sharks;
    List<ZBPhysicBody> physicBodies;
    List<ZBWakeUpRigidBody> wakeUpRigidBodies;
    List<ZBInGameConditionalEventSystem> conditionalEvents;
    List<ZBDangerousEnemy> dangerousEnemies;
    List<ZBGameEvents> gameEvents;
    List<ZBTarget> allZBTargets;
    engine::ObjectSet allZBTargetsHeld;  // what allZBTargets holds, so a registration need not walk it
    List<ZBPortal> portals;
    List<ZBTile> gapBlocksTiles;
    List<engine::NavMeshLink> navMeshlinks;
    List<ZBTileGroup> gapBlocks;
    List<ZBTileGroup> gapBuilderBlocks;
    List<ZBPlanksRefill> planksRefills;
    List<ZBBuilderPOIs> builderPOIs;
    List<ZBFog> gridFogs;
    List<ZBFanController> fanControllers;
    List<ZBTarget> rotatingFences;
    List<ZBDeathCounterItem> deathCounterItems;
    List<ZBCoinTrails> coinTrails;
    List<ZBLightningCloudsOwner> lightningCloudOwner;
    List<ZBDestructibleObject> destructibleObjects;
    List<ZBAudioController> audioControllers;
    SeededRandom rng;

    bool initialised = false;
    std::set<std::string, std::less<>> loggedOnce;
    std::vector<ZBSpawner*> bakedFoundSpawnersForTeam;
    std::vector<int32_t> bakedFoundSpawnersUniqueIds;
};
