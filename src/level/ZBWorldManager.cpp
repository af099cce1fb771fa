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

void ZBWorldManager::GetAllReferences() {
    ZBUtils::RefreshRootObjects();
    Level().linearTraps = FindInScene<ZBLinearTrap>();
    Level().movementHazards = FindInScene<ZBMovementHazard>();
    Level().forceTraps = FindInScene<ZBForceTrap>();
    Level().freezeZones = FindInScene<ZBFreezeZone>();
    Level().reactiveZones = FindInScene<ZBReactiveZone>();
    Level().fireZones = FindInScene<ZBFireZone>();
    Level().traps = FindInScene<ZBTrapController>();
    Level().dynamicGrounds = FindInScene<ZBGroundDynamic>();
    Level().targetVolumes = FindInScene<ZBTargetVolume>();
    Level().physicsHazards = FindInScene<ZBPhysicsHazard>();
    Level().generators = FindInScene<ZBCannon2>();

    Level().snowBalls = FindAll<ZBSnowBall>(true);
    Level().forceZones = FindAll<ZBApplyForceZone>(true);
    Level().spawners = FindAll<ZBSpawner>(false);  // an inactive spawner takes no part in the level
    Level().goals = FindAll<ZBPawnCounter>(true);
    Level().wayPointGoals = FindAll<ZBGoalWayPoint>(true);
    Level().shrines = FindAll<ZBSpecialUnitsShrine>(true);
    Level().harpiesZones = FindAll<ZBHarpiesZone>(false);
    Level().gems = FindAll<ZBCollectibleInGameCoin>(true);
    Level().props = FindAll<ZBPropInGame>(true);
    Level().flowers = FindAll<ZBFlowerInGame>(true);
    Level().fragmentBodys = FindAll<ZBFragmentBody>(true);
    Level().navMeshlinks = FindAll<engine::NavMeshLink>(true);
    Level().playerButtons = FindAll<ZBPlayerButton>(true);
    Level().camps = FindAll<ZBCampController>(true);
    Level().pushableTileObjects = FindAll<ZBPushableTileObject>(true);
    Level().pointsOfInterest = FindAll<ZBPointOfInterestForPawns>(true);
    Level().crackedGrounds = FindAll<ZBCrackedSurface>(true);
    Level().detectionAreas = FindAll<ZBDetectionArea>(true);
    Level().lightningClouds = FindAll<ZBLightningCloudHazard>(true);
    Level().pinatas = FindAll<ZBPinata>(true);
    Level().ropesBridge = FindAll<ZBRopeBridge>(true);
    Level().sharks = FindAll<ZBSharkHazzard>(true);
    Level().physicBodies = FindAll<ZBPhysicBody>(true);
    Level().wakeUpRigidBodies = FindAll<ZBWakeUpRigidBody>(true);
    Level().conditionalEvents = FindAll<ZBInGameConditionalEventSystem>(true);
    Level().dangerousEnemies = FindAll<ZBDangerousEnemy>(true);
    Level().gameEvents = FindAll<ZBGameEvents>(true);
    Level().allZBTargets = FindAll<ZBTarget>(true);
    Level().allZBTargetsHeld.Clear();
    Each(Level().allZBTargets, [](ZBTarget& t) { Level().allZBTargetsHeld.Insert(t); });
    Level().portals = FindAll<ZBPortal>(true);
    Level().planksRefills = FindAll<ZBPlanksRefill>(true);
    Level().timedTraps = FindAll<ZBTrap>(true);
    Level().builderPOIs = FindAll<ZBBuilderPOIs>(true);
    Level().gridFogs = FindAll<ZBFog>(true);
    Level().fanControllers = FindAll<ZBFanController>(true);
    Level().deathCounterItems = FindAll<ZBDeathCounterItem>(true);
    Level().coinTrails = FindAll<ZBCoinTrails>(true);
    Level().destructibleObjects = FindAll<ZBDestructibleObject>(true);
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().find, Level());

    ZBTilesUtils::HandBoard(Level());
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllGapBlockTiles(Level(), tiles);
    Level().gapBlocksTiles = Found(std::move(tiles));
    std::vector<ZBTileGroup*> groups;
    ZBTilesUtils::GetAllGapBlocks(groups);
    Level().gapBlocks = Found(std::move(groups));
    groups.clear();
    ZBTilesUtils::GetAllGapBuilderBlocks(groups);
    Level().gapBuilderBlocks = Found(std::move(groups));
    FindSurfaceTiles();

    Level().rotatingFences.clear();
    Level().lightningCloudOwner.clear();
    Each(Level().allZBTargets, [](ZBTarget& t) {
        if (t.targetType == ZBTargetType::RotatingFence) Level().rotatingFences.emplace_back(&t);
    });
    Each(Level().allZBTargets, [](ZBTarget& t) {
        if (t.targetType == ZBTargetType::LightningSocket)
            Level().lightningCloudOwner.emplace_back(t.lightningOwner.Get());
    });
}

void ZBWorldManager::FindSurfaceTiles() {
    // Solid gap blocks count neither for pawns nor for pushable blocks here.
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllSurfaceTiles(Level(), tiles, false, false);
    Level().surfaceTiles = Found(std::move(tiles));
    ZBTileGrid::TilesChanged();
    Level().surfaceGroundTile.clear();
    Each(Level().surfaceTiles, [](ZBTile& tile) { AddUnique(Level().surfaceGroundTile, tile.GetGround()); });
}

// --- Life cycle ------------------------------------------------------------------------------

// The level objects that a pawn, a trigger or a routine calls away from the step value keep
// the level root's step calls, handed over here once the registry has found them.
static void HandStepLevel(ZBStepLevel* level) {
    auto hand = [level](auto& list) { Each(list, [level](auto& o) { o.stepLevel = level; }); };
    // And the board their lookups and changes go through.
    ZBBoardLevel* board = &ZBWorldManager::Level();
    auto handBoard = [board](auto& list) { Each(list, [board](auto& o) { o.board = board; }); };
    handBoard(ZBWorldManager::Level().generators);
    handBoard(ZBWorldManager::Level().crackedGrounds);
    handBoard(ZBWorldManager::Level().destructibleObjects);
    handBoard(ZBWorldManager::Level().fanControllers);
    handBoard(ZBWorldManager::Level().lightningClouds);
    handBoard(ZBWorldManager::Level().detectionAreas);
    handBoard(ZBWorldManager::Level().pushableTileObjects);
    handBoard(ZBWorldManager::Level().pointsOfInterest);
    hand(ZBWorldManager::Level().generators);
    hand(ZBWorldManager::Level().gems);
    hand(ZBWorldManager::Level().crackedGrounds);
    hand(ZBWorldManager::Level().destructibleObjects);
    hand(ZBWorldManager::Level().fanControllers);
    hand(ZBWorldManager::Level().gridFogs);
    hand(ZBWorldManager::Level().lightningClouds);
    hand(ZBWorldManager::Level().playerButtons);
    hand(ZBWorldManager::Level().traps);
    hand(ZBWorldManager::Level().sharks);
    hand(ZBWorldManager::Level().shrines);
    hand(ZBWorldManager::Level().detectionAreas);
    hand(ZBWorldManager::Level().physicsHazards);
    hand(ZBWorldManager::Level().pinatas);
    hand(ZBWorldManager::Level().pushableTileObjects);
    Each(ZBWorldManager::Level().pushableTileObjects,
         [](ZBPushableTileObject& p) { p.levelBlocks = &ZBWorldManager::Level().pushableTileObjects; });
    hand(ZBWorldManager::Level().dynamicGrounds);
    for (const engine::Ref<ZBTarget>& ref : ZBWorldManager::Level().rotatingFences)
        if (ZBTarget* t = ref.Get())
            if (ZBFenceRotate* fence = t->fanceRotate.Get()) fence->stepLevel = level;
    for (ZBWater* water : ZBUtils::FindAllComponents<ZBWater>(true)) water->stepLevel = level;
    for (ZBAnalitycsEventTrigger* trigger : ZBUtils::FindAllComponents<ZBAnalitycsEventTrigger>(true))
        trigger->stepLevel = level;
    // Zones placed in the level were enabled at load, before any level was there to list them.
    for (ZBSpookProtectZone* zone : ZBUtils::FindAllComponents<ZBSpookProtectZone>(true)) zone->JoinLevel(level);
    hand(ZBWorldManager::Level().ropesBridge);
    Each(ZBWorldManager::Level().freezeZones, [level](ZBFreezeZone& z) {
        z.pools = ZBWorldManager::Level().poolManager;
        z.JoinLevel(level);
    });
    // The lives and blasts of level objects have no pawn to reach the level through.
    for (ZBLifeController* life : ZBUtils::FindAllComponents<ZBLifeController>(true)) life->stepLevel = level;
    for (ZBExplosionBehaviour* blast : ZBUtils::FindAllComponents<ZBExplosionBehaviour>(true)) {
        blast->stepLevel = level;
        blast->board = board;
    }
}

void ZBWorldManager::Init(ZBGameManager* gm) {
    Level().loggedOnce.clear();
    GetAllReferences();
    Level().initialised = true;
    HandStepLevel(gm);

    Each(Level().linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(Level().movementHazards, [](ZBMovementHazard& m) { m.Init(); });
    Each(Level().forceTraps, [](ZBForceTrap& t) { t.Init(); });
    Each(Level().goals, [gm](ZBPawnCounter& g) {
        g.Init(gm);
        if (ZBPawnGoal* pool = g.GetComponent<ZBPawnGoal>()) pool->Init();
    });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartTweens, Level());
    Level().physicsHazardsListForPositionReset.clear();
    Level().startStates.clear();
    Each(Level().physicsHazards, [](ZBPhysicsHazard& h) {
        if (!h.autoResetPosition) return;
        Level().physicsHazardsListForPositionReset.emplace_back(&h);
        Level().startStates.push_back({h.transform()->position(), h.transform()->eulerAngles()});
    });
    Each(Level().fireZones, [](ZBFireZone& z) { z.Init(); });
    const bool player = HasPlayer(gm);
    const ZBLevelRules& rules = RulesOf(gm);
    const bool sendAnywhereBoth = player && rules.canSendNormalPawnAnywhere && rules.canSendSpecialPawnAnywhere;
    Each(Level().wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (sendAnywhereBoth)
            w.gameObject()->SetActive(false);
        else
            w.Init();
    });
    Each(Level().surfaceGroundTile, [](ZBGround& g) { g.Restart(); });
    Each(Level().spawners, [&](ZBSpawner& s) {
        s.Init(Level().pawnManager);
        if (!gm || s.teamIdx < 0 || s.teamIdx >= static_cast<int>(gm->gameStats->teamStats.size())) return;
        std::vector<int32_t>& ids = gm->gameStats->teamStats[static_cast<size_t>(s.teamIdx)].spawnersUniqueRunIds;
        if (std::find(ids.begin(), ids.end(), s.runIdx) == ids.end()) ids.push_back(s.runIdx);
    });
    // Looked up as each shrine starts: a spawner a shrine took is no longer the main one.
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    Each(Level().shrines, [profile](ZBSpecialUnitsShrine& s) {
        s.Init(s.spawner ? Level().GetFirstSpawnerForTeam(0) : nullptr, profile);
    });
    Each(Level().harpiesZones, [](ZBHarpiesZone& h) { h.Init(); });
    Each(Level().physicBodies, [](ZBPhysicBody& b) { b.Init(); });
    Each(Level().portals, [](ZBPortal& p) { p.Init(); });
    Each(Level().ropesBridge, [](ZBRopeBridge& r) { r.Init(); });
    Each(Level().sharks, [](ZBSharkHazzard& s) { s.Init(); });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().initCameraTriggers, Level());
    Each(Level().gems, [](ZBCollectibleInGameCoin& g) { g.Init(); });
    Each(Level().props, [](ZBPropInGame& p) { p.Init(false); });
    Each(Level().flowers, [](ZBFlowerInGame& f) { f.Init(false); });
    Each(Level().fragmentBodys, [](ZBFragmentBody& f) { f.Init(); });
    Each(Level().pushableTileObjects, [](ZBPushableTileObject& p) { p.Init(); });
    Each(Level().gapBuilderBlocks, [](ZBTileGroup& g) { g.SetGapBlockSolid(false); });
    Each(Level().detectionAreas, [](ZBDetectionArea& d) { d.Init(); });
    Each(Level().lightningClouds, [](ZBLightningCloudHazard& l) { l.Init(); });
    Each(Level().planksRefills, [](ZBPlanksRefill& p) { p.Init(); });
    Each(Level().timedTraps, [](ZBTrap& t) {
        t.Initialize();
        t.Restart();  // what it moves starts as its deactivation leaves it, in every round alike
    });
    Each(Level().traps, [](ZBTrapController& t) { t.Init(); });
    Each(Level().pointsOfInterest, [](ZBPointOfInterestForPawns& p) { p.Init(); });
    Each(Level().gridFogs, [](ZBFog& f) { f.Init(); });
    Each(Level().fanControllers, [](ZBFanController& f) { f.Init(); });
    Each(Level().coinTrails, [](ZBCoinTrails& c) { c.Init(); });
    Each(Level().pinatas, [](ZBPinata& p) { p.Init(); });
    Each(Level().destructibleObjects, [](ZBDestructibleObject& d) { d.Init(); });
    Each(Level().rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Init();
    });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().initSounds, Level());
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

void ZBWorldManager::Restart(ZBGameManager* gm) {
    if (gm) Level().rng = gm->rng.CreateChild();

    Each(Level().goals, [gm](ZBPawnCounter& g) { g.Init(gm); });
    for (ZBTileGroup* group : ZBUtils::FindAllComponents<ZBTileGroup>(true)) group->ResetPawnAlternation();
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartTweens, Level());
    Each(Level().physicsHazards, [](ZBPhysicsHazard& h) { h.Init(false); });
    const bool player = HasPlayer(gm);
    const bool normalAnywhere = player && RulesOf(gm).canSendNormalPawnAnywhere;
    const bool specialAnywhere = player && RulesOf(gm).canSendSpecialPawnAnywhere;
    Each(Level().wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (!specialAnywhere && normalAnywhere)
            w.Init();
        else
            w.gameObject()->SetActive(false);
    });
    if (normalAnywhere || specialAnywhere)
        if (ZBPawnManager* pawns = Level().pawnManager) pawns->PrepareSendAnywhereTargets();
    for (size_t i = 0; i < Level().physicsHazardsListForPositionReset.size() && i < Level().startStates.size(); ++i)
        if (ZBPhysicsHazard* h = Level().physicsHazardsListForPositionReset[i].Get()) {
            Level().startStates[i].Apply(*h->transform());
            if (engine::Rigidbody* body = h->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3::zero);
        }
    Each(Level().generators, [](ZBCannon2& g) { g.Init(); });
    Each(Level().linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(Level().movementHazards, [](ZBMovementHazard& m) { m.Restart(); });
    Each(Level().forceTraps, [](ZBForceTrap& t) { t.Init(); });
    Each(Level().fireZones, [](ZBFireZone& z) { z.Init(); });
    Each(Level().snowBalls, [](ZBSnowBall& s) { s.Restart(); });
    Each(Level().gems, [](ZBCollectibleInGameCoin& g) { g.Restart(); });
    Each(Level().props, [](ZBPropInGame& p) { p.Init(false); });
    Each(Level().flowers, [](ZBFlowerInGame& f) { f.Restart(); });
    Each(Level().fragmentBodys, [](ZBFragmentBody& f) { f.ReStart(); });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartCinematics, Level());

    std::vector<int> teamZeroWeights;
    Each(Level().spawners, [&](ZBSpawner& s) {
        if (s.teamIdx == 0) teamZeroWeights.push_back(s.spawnerPercentWeight);
    });
    const ZBPawnManager* pawns = Level().pawnManager;
    const int maxPawns = pawns && !pawns->teams.empty() ? pawns->teams[0].maxPawns : 0;
    const std::vector<int> quotas = SpawnerQuotas(teamZeroWeights, maxPawns);
    size_t nextQuota = 0;
    Each(Level().spawners, [&](ZBSpawner& s) {
        constexpr int kOtherTeamsRequest = 9999999;
        s.Restart(s.teamIdx == 0 ? quotas[nextQuota++] : kOtherTeamsRequest);
    });

    Each(Level().traps, [](ZBTrapController& t) { t.Restart(); });
    // Before the grounds' restart, as the altars: a door shut here is a ground that changed.
    Each(Level().timedTraps, [](ZBTrap& t) { t.Restart(); });
    // Looked up as each shrine starts: a spawner a shrine took is no longer the main one.
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    Each(Level().shrines, [profile](ZBSpecialUnitsShrine& s) {
        s.Init(s.spawner ? Level().GetFirstSpawnerForTeam(0) : nullptr, profile);
    });
    Each(Level().harpiesZones, [](ZBHarpiesZone& h) { h.Restart(); });
    // Before the bodies: a restart list that shows a body again lets it be put back in place.
    Each(Level().conditionalEvents, [](ZBInGameConditionalEventSystem& c) { c.Restart(); });
    Each(Level().physicBodies, [](ZBPhysicBody& b) {
        if (ActiveInHierarchy(b)) b.Restart();
    });
    Each(Level().portals, [](ZBPortal& p) { p.Init(); });
    Each(Level().ropesBridge, [](ZBRopeBridge& r) { r.Restart(); });
    Each(Level().sharks, [](ZBSharkHazzard& s) { s.RestartRound(); });
    Each(Level().dangerousEnemies, [](ZBDangerousEnemy& e) { e.Restart(); });
    Each(Level().playerButtons, [](ZBPlayerButton& b) { b.Restart(); });
    Each(Level().camps, [](ZBCampController& c) { c.Restart(); });
    Each(Level().pushableTileObjects, [](ZBPushableTileObject& p) { p.ReStart(); });
    Each(Level().gameEvents, [](ZBGameEvents& e) { e.Restart(); });
    Each(Level().surfaceGroundTile, [](ZBGround& g) {
        g.Restart();
        g.AssignStayPosition(engine::Vector3::forward);
    });
    Each(Level().pointsOfInterest, [](ZBPointOfInterestForPawns& p) { p.Restart(); });
    Each(Level().gapBuilderBlocks, [](ZBTileGroup& g) { g.InitBuilderBlocks(); });
    Each(Level().crackedGrounds, [](ZBCrackedSurface& c) { c.Init(); });
    Each(Level().detectionAreas, [](ZBDetectionArea& d) { d.Restart(); });
    Each(Level().lightningClouds, [](ZBLightningCloudHazard& l) { l.Restart(); });
    Each(Level().planksRefills, [](ZBPlanksRefill& p) { p.Restart(); });
    Each(Level().gridFogs, [](ZBFog& f) { f.Init(); });
    Each(Level().fanControllers, [](ZBFanController& f) { f.Restart(); });
    Each(Level().deathCounterItems, [gm](ZBDeathCounterItem& d) { d.Init(gm); });
    Each(Level().coinTrails, [](ZBCoinTrails& c) { c.Restart(); });
    Each(Level().lightningCloudOwner, [](ZBLightningCloudsOwner& o) { o.Init(o.GetComponent<ZBTarget>()); });
    Each(Level().destructibleObjects, [](ZBDestructibleObject& d) { d.Restart(); });
    Each(Level().rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Restart();
    });
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartSounds, Level());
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

void ZBWorldManager::ReAssignAllNeededIds(bool onlyUnasigned) {
    GetAllReferences();
    int count = 0;
    int current = onlyUnasigned ? Level().GetFirstGroundIDAvailable(0) : 0;
    for (const List<ZBTileGroup>* list : {&Level().gapBlocks, &Level().gapBuilderBlocks})
        for (const auto& ref : *list) {
            ZBTileGroup* g = ref.Get();
            if (!g || (onlyUnasigned && g->groundId != -1)) continue;
            g->groundId = current = Level().GetFirstGroundIDAvailable(current);
            ++count;
        }
    engine::Log::Info("Reassigned " + std::to_string(count) + " ground idxs");

    count = 0;
    current = onlyUnasigned ? Level().GetFirstTargetIDAvailable(0) : 0;
    auto assign = [&](ZBTarget* target) {
        if (!target || (onlyUnasigned && target->targetId != -1)) return;
        target->targetId = current = Level().GetFirstTargetIDAvailable(current);
        ++count;
    };
    Each(Level().traps, [&](ZBTrapController& t) { assign(t.thisTarget.Get()); });
    Each(Level().rotatingFences, [&](ZBTarget& t) { assign(&t); });
    Each(Level().pushableTileObjects, [&](ZBPushableTileObject& p) { assign(p.thisTarget.Get()); });
    Each(Level().planksRefills, [&](ZBPlanksRefill& p) { assign(p.targetComp.Get()); });
    Each(Level().lightningCloudOwner, [&](ZBLightningCloudsOwner& o) {
        ZBTarget* t = o.thisTarget.Get();
        if (t && !t->HoldsPawn()) assign(t);
    });
    Each(Level().destructibleObjects, [&](ZBDestructibleObject& d) { assign(d.thisTarget.Get()); });
    Each(Level().gems, [&](ZBCollectibleInGameCoin& g) { assign(g.targetComp.Get()); });
    engine::Log::Info("Reassigned " + std::to_string(count) + " target ids");
}
