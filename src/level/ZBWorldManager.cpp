#include "level/ZBWorldManager.h"
#include "level/ZBRegistryLooks.h"

#include <algorithm>
#include <cmath>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBStep.h"
#include "engine/nav/NavMeshLink.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDynamic.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "board/ZBTile.h"
#include "board/ZBTileGrid.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "level_objects/ZBBuilderPOIs.h"
#include "level_objects/ZBCrackedSurface.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Register.h"
#include "level/ZBAnalitycsEventTrigger.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameEvents.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBApplyForceZone.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBCoinTrails.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBWater.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBPortal.h"
#include "level_objects/ZBPropInGame.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBSharkHazzard.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBTrapController.h"
#include "level_objects/ZBWakeUpRigidBody.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBPawnCounter.h"
#include "level/ZBPawnGoal.h"
#include "level/ZBRegistryLists.h"

ZB_REGISTER_COMPONENT(ZBWorldManager);

namespace {

template <class T> using List = ZBWorldManager::List<T>;

template <class T> List<T> Found(std::vector<T*> components) {
    List<T> out;
    out.reserve(components.size());
    for (T* c : components) out.emplace_back(c);
    return out;
}
// Components below the cached roots, inactive objects included or not.
template <class T> List<T> FindAll(bool includeInactive) {
    return Found(ZBUtils::FindAllComponents<T>(includeInactive));
}
// Read afresh from the active scene, inactive objects included.
template <class T> List<T> FindInScene() { return Found(ZBUtils::FindAllComponentsInScene<T>()); }

using registry::ActiveInHierarchy;
using registry::AddUnique;
using registry::Each;

// The player's commands are there to send pawns anywhere.
bool HasPlayer(const ZBGameManager* root) { return root && root->playerManager.IsAlive(); }

const ZBLevelRules& RulesOf(const ZBGameManager* root) {
    static const ZBLevelRules defaults;
    return root ? root->rules() : defaults;
}

}  // namespace

void ZBLevelContext::StartState::Apply(engine::Transform& transform) const {
    transform.SetPosition(position);
    transform.SetEulerAngles(eulerAngles);
}

// --- Finding -------------------------------------------------------------------------------

void ZBWorldManager::GetAllReferences(ZBLevelContext& level) {
    ZBUtils::RefreshRootObjects();
    level.linearTraps = FindInScene<ZBLinearTrap>();
    level.movementHazards = FindInScene<ZBMovementHazard>();
    level.forceTraps = FindInScene<ZBForceTrap>();
    level.freezeZones = FindInScene<ZBFreezeZone>();
    level.reactiveZones = FindInScene<ZBReactiveZone>();
    level.fireZones = FindInScene<ZBFireZone>();
    level.traps = FindInScene<ZBTrapController>();
    level.dynamicGrounds = FindInScene<ZBGroundDynamic>();
    level.targetVolumes = FindInScene<ZBTargetVolume>();
    level.physicsHazards = FindInScene<ZBPhysicsHazard>();
    level.generators = FindInScene<ZBCannon2>();

    level.snowBalls = FindAll<ZBSnowBall>(true);
    level.forceZones = FindAll<ZBApplyForceZone>(true);
    level.spawners = FindAll<ZBSpawner>(false);  // an inactive spawner takes no part in the level
    level.goals = FindAll<ZBPawnCounter>(true);
    level.wayPointGoals = FindAll<ZBGoalWayPoint>(true);
    level.shrines = FindAll<ZBSpecialUnitsShrine>(true);
    level.harpiesZones = FindAll<ZBHarpiesZone>(false);
    level.gems = FindAll<ZBCollectibleInGameCoin>(true);
    level.props = FindAll<ZBPropInGame>(true);
    level.flowers = FindAll<ZBFlowerInGame>(true);
    level.fragmentBodys = FindAll<ZBFragmentBody>(true);
    level.navMeshlinks = FindAll<engine::NavMeshLink>(true);
    level.playerButtons = FindAll<ZBPlayerButton>(true);
    level.camps = FindAll<ZBCampController>(true);
    level.pushableTileObjects = FindAll<ZBPushableTileObject>(true);
    level.pointsOfInterest = FindAll<ZBPointOfInterestForPawns>(true);
    level.crackedGrounds = FindAll<ZBCrackedSurface>(true);
    level.detectionAreas = FindAll<ZBDetectionArea>(true);
    level.lightningClouds = FindAll<ZBLightningCloudHazard>(true);
    level.pinatas = FindAll<ZBPinata>(true);
    level.ropesBridge = FindAll<ZBRopeBridge>(true);
    level.sharks = FindAll<ZBSharkHazzard>(true);
    level.physicBodies = FindAll<ZBPhysicBody>(true);
    level.wakeUpRigidBodies = FindAll<ZBWakeUpRigidBody>(true);
    level.conditionalEvents = FindAll<ZBInGameConditionalEventSystem>(true);
    level.dangerousEnemies = FindAll<ZBDangerousEnemy>(true);
    level.gameEvents = FindAll<ZBGameEvents>(true);
    level.allZBTargets = FindAll<ZBTarget>(true);
    level.allZBTargetsHeld.Clear();
    Each(level.allZBTargets, [&level](ZBTarget& t) { level.allZBTargetsHeld.Insert(t); });
    level.portals = FindAll<ZBPortal>(true);
    level.planksRefills = FindAll<ZBPlanksRefill>(true);
    level.timedTraps = FindAll<ZBTrap>(true);
    level.builderPOIs = FindAll<ZBBuilderPOIs>(true);
    level.gridFogs = FindAll<ZBFog>(true);
    level.fanControllers = FindAll<ZBFanController>(true);
    level.deathCounterItems = FindAll<ZBDeathCounterItem>(true);
    level.coinTrails = FindAll<ZBCoinTrails>(true);
    level.destructibleObjects = FindAll<ZBDestructibleObject>(true);
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().find, level);

    ZBTilesUtils::HandBoard(level);
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllGapBlockTiles(level, tiles);
    level.gapBlocksTiles = Found(std::move(tiles));
    std::vector<ZBTileGroup*> groups;
    ZBTilesUtils::GetAllGapBlocks(groups);
    level.gapBlocks = Found(std::move(groups));
    groups.clear();
    ZBTilesUtils::GetAllGapBuilderBlocks(groups);
    level.gapBuilderBlocks = Found(std::move(groups));
    FindSurfaceTiles(level);

    level.rotatingFences.clear();
    level.lightningCloudOwner.clear();
    Each(level.allZBTargets, [&level](ZBTarget& t) {
        if (t.targetType == ZBTargetType::RotatingFence) level.rotatingFences.emplace_back(&t);
    });
    Each(level.allZBTargets, [&level](ZBTarget& t) {
        if (t.targetType == ZBTargetType::LightningSocket)
            level.lightningCloudOwner.emplace_back(t.lightningOwner.Get());
    });
}

void ZBWorldManager::FindSurfaceTiles(ZBLevelContext& level) {
    // Solid gap blocks count neither for pawns nor for pushable blocks here.
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllSurfaceTiles(level, tiles, false, false);
    level.surfaceTiles = Found(std::move(tiles));
    ZBTileGrid::TilesChanged();
    level.surfaceGroundTile.clear();
    Each(level.surfaceTiles, [&level](ZBTile& tile) { AddUnique(level.surfaceGroundTile, tile.GetGround()); });
}

// --- Life cycle ------------------------------------------------------------------------------

// The level objects that a pawn, a trigger or a routine calls away from the step value keep
// the level root's step calls, handed over here once the registry has found them.
static void HandStepLevel(ZBLevelContext& level, ZBStepLevel* root) {
    auto hand = [root](auto& list) { Each(list, [root](auto& o) { o.stepLevel = root; }); };
    // And the board their lookups and changes go through.
    ZBBoardLevel* board = &level;
    auto handBoard = [board](auto& list) { Each(list, [board](auto& o) { o.board = board; }); };
    handBoard(level.generators);
    handBoard(level.crackedGrounds);
    handBoard(level.destructibleObjects);
    handBoard(level.fanControllers);
    handBoard(level.lightningClouds);
    handBoard(level.detectionAreas);
    handBoard(level.pushableTileObjects);
    handBoard(level.pointsOfInterest);
    hand(level.generators);
    hand(level.gems);
    hand(level.crackedGrounds);
    hand(level.destructibleObjects);
    hand(level.fanControllers);
    hand(level.gridFogs);
    hand(level.lightningClouds);
    hand(level.playerButtons);
    hand(level.traps);
    hand(level.sharks);
    hand(level.shrines);
    hand(level.detectionAreas);
    hand(level.physicsHazards);
    hand(level.pinatas);
    hand(level.pushableTileObjects);
    Each(level.pushableTileObjects,
         [&level](ZBPushableTileObject& p) { p.levelBlocks = &level.pushableTileObjects; });
    hand(level.dynamicGrounds);
    for (const engine::Ref<ZBTarget>& ref : level.rotatingFences)
        if (ZBTarget* t = ref.Get())
            if (ZBFenceRotate* fence = t->fanceRotate.Get()) fence->stepLevel = root;
    for (ZBWater* water : ZBUtils::FindAllComponents<ZBWater>(true)) water->stepLevel = root;
    for (ZBAnalitycsEventTrigger* trigger : ZBUtils::FindAllComponents<ZBAnalitycsEventTrigger>(true))
        trigger->stepLevel = root;
    // Zones placed in the level were enabled at load, before any level was there to list them.
    for (ZBSpookProtectZone* zone : ZBUtils::FindAllComponents<ZBSpookProtectZone>(true)) zone->JoinLevel(root);
    hand(level.ropesBridge);
    Each(level.freezeZones, [&level, root](ZBFreezeZone& z) {
        z.pools = level.poolManager;
        z.JoinLevel(root);
    });
    // The lives and blasts of level objects have no pawn to reach the level through.
    for (ZBLifeController* life : ZBUtils::FindAllComponents<ZBLifeController>(true)) life->stepLevel = root;
    for (ZBExplosionBehaviour* blast : ZBUtils::FindAllComponents<ZBExplosionBehaviour>(true)) {
        blast->stepLevel = root;
        blast->board = board;
    }
}

void ZBWorldManager::Init(ZBLevelContext& level, ZBGameManager* gm) {
    level.loggedOnce.clear();
    {
        // Every list below is found from one walk of the scene.
        ZBUtils::RefreshRootObjects();
        const ZBSceneIndex::Scope walk(ZBUtils::SceneObjects());
        GetAllReferences(level);
        level.initialised = true;
        HandStepLevel(level, gm);
    }

    Each(level.linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(level.movementHazards, [](ZBMovementHazard& m) { m.Init(); });
    Each(level.forceTraps, [](ZBForceTrap& t) { t.Init(); });
    Each(level.goals, [gm](ZBPawnCounter& g) {
        g.Init(gm);
        if (ZBPawnGoal* pool = g.GetComponent<ZBPawnGoal>()) pool->Init();
    });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartTweens, level);
    level.physicsHazardsListForPositionReset.clear();
    level.startStates.clear();
    Each(level.physicsHazards, [&level](ZBPhysicsHazard& h) {
        if (!h.autoResetPosition) return;
        level.physicsHazardsListForPositionReset.emplace_back(&h);
        level.startStates.push_back({h.transform()->position(), h.transform()->eulerAngles()});
    });
    Each(level.fireZones, [](ZBFireZone& z) { z.Init(); });
    const bool player = HasPlayer(gm);
    const ZBLevelRules& rules = RulesOf(gm);
    const bool sendAnywhereBoth = player && rules.canSendNormalPawnAnywhere && rules.canSendSpecialPawnAnywhere;
    Each(level.wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (sendAnywhereBoth)
            w.gameObject()->SetActive(false);
        else
            w.Init();
    });
    Each(level.surfaceGroundTile, [](ZBGround& g) { g.Restart(); });
    Each(level.spawners, [&](ZBSpawner& s) {
        s.Init(level.pawnManager);
        if (!gm || s.teamIdx < 0 || s.teamIdx >= static_cast<int>(gm->gameStats->teamStats.size())) return;
        std::vector<int32_t>& ids = gm->gameStats->teamStats[static_cast<size_t>(s.teamIdx)].spawnersUniqueRunIds;
        if (std::find(ids.begin(), ids.end(), s.runIdx) == ids.end()) ids.push_back(s.runIdx);
    });
    // Looked up as each shrine starts: a spawner a shrine took is no longer the main one.
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    Each(level.shrines, [&level, profile](ZBSpecialUnitsShrine& s) {
        s.Init(s.spawner ? level.GetFirstSpawnerForTeam(0) : nullptr, profile);
    });
    Each(level.harpiesZones, [](ZBHarpiesZone& h) { h.Init(); });
    Each(level.physicBodies, [](ZBPhysicBody& b) { b.Init(); });
    Each(level.portals, [](ZBPortal& p) { p.Init(); });
    Each(level.ropesBridge, [](ZBRopeBridge& r) { r.Init(); });
    Each(level.sharks, [](ZBSharkHazzard& s) { s.Init(); });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().initCameraTriggers, level);
    Each(level.gems, [](ZBCollectibleInGameCoin& g) { g.Init(); });
    Each(level.props, [](ZBPropInGame& p) { p.Init(false); });
    Each(level.flowers, [](ZBFlowerInGame& f) { f.Init(false); });
    Each(level.fragmentBodys, [](ZBFragmentBody& f) { f.Init(); });
    Each(level.pushableTileObjects, [](ZBPushableTileObject& p) { p.Init(); });
    Each(level.gapBuilderBlocks, [](ZBTileGroup& g) { g.SetGapBlockSolid(false); });
    Each(level.detectionAreas, [](ZBDetectionArea& d) { d.Init(); });
    Each(level.lightningClouds, [](ZBLightningCloudHazard& l) { l.Init(); });
    Each(level.planksRefills, [](ZBPlanksRefill& p) { p.Init(); });
    Each(level.timedTraps, [](ZBTrap& t) {
        t.Initialize();
        t.Restart();  // what it moves starts as its deactivation leaves it, in every round alike
    });
    Each(level.traps, [](ZBTrapController& t) { t.Init(); });
    Each(level.pointsOfInterest, [](ZBPointOfInterestForPawns& p) { p.Init(); });
    Each(level.gridFogs, [](ZBFog& f) { f.Init(); });
    Each(level.fanControllers, [](ZBFanController& f) { f.Init(); });
    Each(level.coinTrails, [](ZBCoinTrails& c) { c.Init(); });
    Each(level.pinatas, [](ZBPinata& p) { p.Init(); });
    Each(level.destructibleObjects, [](ZBDestructibleObject& d) { d.Init(); });
    Each(level.rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Init();
    });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().initSounds, level);
}

std::vector<int> ZBWorldManager::SpawnerQuotas(const std::vector<int>& weights, int maxPawns) {
    int sum = 0;
    for (int w : weights) sum += w;
    std::vector<int> quotas;
    int given = 0;
    for (int weight : weights) {
        // Single precision, in this order: a share of the budget rounded down.
        const float fraction = sum != 0 ? static_cast<float>(weight) / static_cast<float>(sum) : 0.0f;
        const int share = static_cast<int>(std::floor(fraction * static_cast<float>(maxPawns)));
        if (given + share > maxPawns) {
            quotas.push_back(maxPawns - given);
            given = maxPawns;
        } else {
            quotas.push_back(share);
            given += share;
        }
    }
    return quotas;
}

void ZBWorldManager::Restart(ZBLevelContext& level, ZBGameManager* gm) {
    if (gm) level.rng = gm->rng.CreateChild();

    Each(level.goals, [gm](ZBPawnCounter& g) { g.Init(gm); });
    for (ZBTileGroup* group : ZBUtils::FindAllComponents<ZBTileGroup>(true)) group->ResetPawnAlternation();
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartTweens, level);
    Each(level.physicsHazards, [](ZBPhysicsHazard& h) { h.Init(false); });
    const bool player = HasPlayer(gm);
    const bool normalAnywhere = player && RulesOf(gm).canSendNormalPawnAnywhere;
    const bool specialAnywhere = player && RulesOf(gm).canSendSpecialPawnAnywhere;
    Each(level.wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (!specialAnywhere && normalAnywhere)
            w.Init();
        else
            w.gameObject()->SetActive(false);
    });
    if (normalAnywhere || specialAnywhere)
        if (ZBPawnManager* pawns = level.pawnManager) pawns->PrepareSendAnywhereTargets();
    for (size_t i = 0; i < level.physicsHazardsListForPositionReset.size() && i < level.startStates.size(); ++i)
        if (ZBPhysicsHazard* h = level.physicsHazardsListForPositionReset[i].Get()) {
            level.startStates[i].Apply(*h->transform());
            if (engine::Rigidbody* body = h->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3::zero);
        }
    Each(level.generators, [](ZBCannon2& g) { g.Init(); });
    Each(level.linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(level.movementHazards, [](ZBMovementHazard& m) { m.Restart(); });
    Each(level.forceTraps, [](ZBForceTrap& t) { t.Init(); });
    Each(level.fireZones, [](ZBFireZone& z) { z.Init(); });
    Each(level.snowBalls, [](ZBSnowBall& s) { s.Restart(); });
    Each(level.gems, [](ZBCollectibleInGameCoin& g) { g.Restart(); });
    Each(level.props, [](ZBPropInGame& p) { p.Init(false); });
    Each(level.flowers, [](ZBFlowerInGame& f) { f.Restart(); });
    Each(level.fragmentBodys, [](ZBFragmentBody& f) { f.ReStart(); });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartCinematics, level);

    std::vector<int> teamZeroWeights;
    Each(level.spawners, [&](ZBSpawner& s) {
        if (s.teamIdx == 0) teamZeroWeights.push_back(s.spawnerPercentWeight);
    });
    const ZBPawnManager* pawns = level.pawnManager;
    const int maxPawns = pawns && !pawns->teams.empty() ? pawns->teams[0].maxPawns : 0;
    const std::vector<int> quotas = SpawnerQuotas(teamZeroWeights, maxPawns);
    size_t nextQuota = 0;
    Each(level.spawners, [&](ZBSpawner& s) {
        constexpr int kOtherTeamsRequest = 9999999;
        s.Restart(s.teamIdx == 0 ? quotas[nextQuota++] : kOtherTeamsRequest);
    });

    Each(level.traps, [](ZBTrapController& t) { t.Restart(); });
    // Before the grounds' restart, as the altars: a door shut here is a ground that changed.
    Each(level.timedTraps, [](ZBTrap& t) { t.Restart(); });
    // Looked up as each shrine starts: a spawner a shrine took is no longer the main one.
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    Each(level.shrines, [&level, profile](ZBSpecialUnitsShrine& s) {
        s.Init(s.spawner ? level.GetFirstSpawnerForTeam(0) : nullptr, profile);
    });
    Each(level.harpiesZones, [](ZBHarpiesZone& h) { h.Restart(); });
    // Before the bodies: a restart list that shows a body again lets it be put back in place.
    Each(level.conditionalEvents, [](ZBInGameConditionalEventSystem& c) { c.Restart(); });
    Each(level.physicBodies, [](ZBPhysicBody& b) {
        if (ActiveInHierarchy(b)) b.Restart();
    });
    Each(level.portals, [](ZBPortal& p) { p.Init(); });
    Each(level.ropesBridge, [](ZBRopeBridge& r) { r.Restart(); });
    Each(level.sharks, [](ZBSharkHazzard& s) { s.RestartRound(); });
    Each(level.dangerousEnemies, [](ZBDangerousEnemy& e) { e.Restart(); });
    Each(level.playerButtons, [](ZBPlayerButton& b) { b.Restart(); });
    Each(level.camps, [](ZBCampController& c) { c.Restart(); });
    Each(level.pushableTileObjects, [](ZBPushableTileObject& p) { p.ReStart(); });
    Each(level.gameEvents, [](ZBGameEvents& e) { e.Restart(); });
    Each(level.surfaceGroundTile, [](ZBGround& g) {
        g.Restart();
        g.AssignStayPosition(engine::Vector3::forward);
    });
    Each(level.pointsOfInterest, [](ZBPointOfInterestForPawns& p) { p.Restart(); });
    Each(level.gapBuilderBlocks, [](ZBTileGroup& g) { g.InitBuilderBlocks(); });
    Each(level.crackedGrounds, [](ZBCrackedSurface& c) { c.Init(); });
    Each(level.detectionAreas, [](ZBDetectionArea& d) { d.Restart(); });
    Each(level.lightningClouds, [](ZBLightningCloudHazard& l) { l.Restart(); });
    Each(level.planksRefills, [](ZBPlanksRefill& p) { p.Restart(); });
    Each(level.gridFogs, [](ZBFog& f) { f.Init(); });
    Each(level.fanControllers, [](ZBFanController& f) { f.Restart(); });
    Each(level.deathCounterItems, [gm](ZBDeathCounterItem& d) { d.Init(gm); });
    Each(level.coinTrails, [](ZBCoinTrails& c) { c.Restart(); });
    Each(level.lightningCloudOwner, [](ZBLightningCloudsOwner& o) { o.Init(o.GetComponent<ZBTarget>()); });
    Each(level.destructibleObjects, [](ZBDestructibleObject& d) { d.Restart(); });
    Each(level.rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Restart();
    });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartSounds, level);
}

void ZBWorldManager::FixedTick(ZBStep& step) {
    ZBLevelContext& level = *step.world;
    Each(level.dynamicGrounds, [&](ZBGroundDynamic& g) { g.FixedTick(step); });
    Each(level.generators, [&](ZBCannon2& g) { g.FixedTick(step); });
    Each(level.traps, [&](ZBTrapController& t) { t.FixedTick(step); });
    // Before the hazards, so one carried by a trap measures this step's move.
    Each(level.linearTraps, [&](ZBLinearTrap& t) {
        if (ActiveInHierarchy(t) && t.enabled()) t.FixedTick(step);
    });
    Each(level.movementHazards, [&](ZBMovementHazard& m) {
        if (ActiveInHierarchy(m) && m.enabled()) m.FixedTick(step);
    });
    Each(level.physicsHazards, [&](ZBPhysicsHazard& h) {
        if (ActiveInHierarchy(h) && h.enabled()) h.FixedTick(step);
    });
    Each(level.forceTraps, [&](ZBForceTrap& t) { t.FixedTick(step); });
    Each(level.freezeZones, [&](ZBFreezeZone& z) { z.FixedTick(step); });
    Each(level.snowBalls, [&](ZBSnowBall& s) {
        if (ActiveInHierarchy(s)) s.FixedTick(step);
    });
    if (step.roundActive)
        Each(level.fireZones, [&](ZBFireZone& z) {
            if (ActiveInHierarchy(z)) z.FixedTick(step);
        });
    Each(level.forceZones, [&](ZBApplyForceZone& z) {
        if (ActiveInHierarchy(z) && z.enabled()) z.FixedTick(step);
    });
    Each(level.spawners, [&](ZBSpawner& s) { s.FixedTick(step); });
    Each(level.harpiesZones, [&](ZBHarpiesZone& h) { h.FixedTick(step); });
    Each(level.physicBodies, [&](ZBPhysicBody& b) {
        if (ActiveInHierarchy(b)) b.FixedTick(step);
    });
    // Protection is settled before the spooks look for someone to frighten.
    ZBSpookProtectZone::FixedTickLevelZones(step);
    Each(level.dangerousEnemies, [&](ZBDangerousEnemy& e) {
        if (ActiveInHierarchy(e)) e.FixedTick(step);
    });
    Each(level.wakeUpRigidBodies, [&](ZBWakeUpRigidBody& w) { w.FixedTick(step); });
    Each(level.portals, [&](ZBPortal& p) { p.FixedTick(step); });
    Each(level.ropesBridge, [&](ZBRopeBridge& r) {
        if (ActiveInHierarchy(r)) r.FixedTick(step);
    });
    Each(level.sharks, [&](ZBSharkHazzard& s) { s.FixedTick(step); });
    Each(level.gems, [&](ZBCollectibleInGameCoin& g) { g.FixedTick(step); });
    Each(level.props, [&](ZBPropInGame& p) { p.FixedTick(step); });
    Each(level.flowers, [&](ZBFlowerInGame& f) { f.FixedTick(step); });
    Each(level.fragmentBodys, [&](ZBFragmentBody& f) { f.FixedTick(step); });
    Each(level.pushableTileObjects, [&](ZBPushableTileObject& p) {
        p.FixedTick(step);
        // A block that died and was hidden by its death events comes back at its start place.
        const ZBTarget* target = p.thisTarget.Get();
        const ZBLifeController* life = target ? target->lifeController.Get() : nullptr;
        if (!ActiveInHierarchy(p) && life && life->IsDead() && p.willRespawn) p.ReStart();
    });
    Each(level.pointsOfInterest, [&](ZBPointOfInterestForPawns& p) {
        if (ActiveInHierarchy(p)) p.FixedTick(step);
    });
    Each(level.detectionAreas, [&](ZBDetectionArea& d) { d.FixedTick(step); });
    Each(level.lightningClouds, [&](ZBLightningCloudHazard& l) { l.FixedTick(step); });
    Each(level.planksRefills, [&](ZBPlanksRefill& p) { p.FixedTick(step); });
    Each(level.timedTraps, [&](ZBTrap& t) {
        if (ActiveInHierarchy(t)) t.FixedTick(step);
    });
    Each(level.builderPOIs, [&](ZBBuilderPOIs& b) { b.FixedTick(step); });
    Each(level.wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (ActiveInHierarchy(w)) w.FixedTick(step);
    });
    Each(level.fanControllers, [&](ZBFanController& f) { f.FixedTick(step); });
    Each(level.deathCounterItems, [](ZBDeathCounterItem& d) { d.Tick(); });
    Each(level.coinTrails, [&](ZBCoinTrails& c) { c.FixedTick(step); });
    Each(level.goals, [&](ZBPawnCounter& g) { g.FixedTick(step); });
    Each(level.destructibleObjects, [&](ZBDestructibleObject& d) { d.FixedTick(step); });
    Each(level.conditionalEvents, [&](ZBInGameConditionalEventSystem& c) {
        if (ActiveInHierarchy(c) && c.enabled()) c.FixedTick(step);
    });
    // Last, so a zone sees where this step left everything in it.
    Each(level.reactiveZones, [](ZBReactiveZone& z) {
        if (ActiveInHierarchy(z) && z.enabled()) z.CheckZone();
    });
    Each(level.camps, [](ZBCampController& c) {
        if (ActiveInHierarchy(c) && c.enabled()) c.Check();
    });
}

// --- Editor tool ----------------------------------------------------------------------------------

void ZBWorldManager::ReAssignAllNeededIds(ZBLevelContext& level, bool onlyUnasigned) {
    GetAllReferences(level);
    int count = 0;
    int current = onlyUnasigned ? level.GetFirstGroundIDAvailable(0) : 0;
    for (const List<ZBTileGroup>* list : {&level.gapBlocks, &level.gapBuilderBlocks})
        for (const auto& ref : *list) {
            ZBTileGroup* g = ref.Get();
            if (!g || (onlyUnasigned && g->groundId != -1)) continue;
            g->groundId = current = level.GetFirstGroundIDAvailable(current);
            ++count;
        }
    engine::Log::Info("Reassigned " + std::to_string(count) + " ground idxs");

    count = 0;
    current = onlyUnasigned ? level.GetFirstTargetIDAvailable(0) : 0;
    auto assign = [&](ZBTarget* target) {
        if (!target || (onlyUnasigned && target->targetId != -1)) return;
        target->targetId = current = level.GetFirstTargetIDAvailable(current);
        ++count;
    };
    Each(level.traps, [&](ZBTrapController& t) { assign(t.thisTarget.Get()); });
    Each(level.rotatingFences, [&](ZBTarget& t) { assign(&t); });
    Each(level.pushableTileObjects, [&](ZBPushableTileObject& p) { assign(p.thisTarget.Get()); });
    Each(level.planksRefills, [&](ZBPlanksRefill& p) { assign(p.targetComp.Get()); });
    Each(level.lightningCloudOwner, [&](ZBLightningCloudsOwner& o) {
        ZBTarget* t = o.thisTarget.Get();
        if (t && !t->HoldsPawn()) assign(t);
    });
    Each(level.destructibleObjects, [&](ZBDestructibleObject& d) { assign(d.thisTarget.Get()); });
    Each(level.gems, [&](ZBCollectibleInGameCoin& g) { assign(g.targetComp.Get()); });
    engine::Log::Info("Reassigned " + std::to_string(count) + " target ids");
}
