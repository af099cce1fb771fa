#pragma once

#include <set>
#include <string>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBBoardServices.h"
#include "core/CoreFwd.h"
#include "core/ZBLevelCore.h"
#include "core/SeededRandom.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectSet.h"
#include "engine/math/Vector3.h"
#include "level/LevelFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBProjectileSystem.h"

// The registry names these objects of the floors above by handle only.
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
class ZBLevelContext : public ZBLevelCore {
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

    // --- The tile board ---
    ZBBoardServices::Hooks boardHooks;
    engine::Ref<ZBLevelConstructor> levelConstructor;  // found on first use
    List<ZBTile> boardSurfaceTiles;                      // before the registry has its own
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
    List<ZBTile> surfaceTiles;

    bool initialised = false;
    std::set<std::string, std::less<>> loggedOnce;
    std::vector<ZBSpawner*> bakedFoundSpawnersForTeam;
    std::vector<int32_t> bakedFoundSpawnersUniqueIds;
};
