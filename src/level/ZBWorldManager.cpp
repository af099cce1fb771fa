#include "level/ZBWorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshLink.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDynamic.h"
#include "board/ZBPlanksRefill.h"
#include "board/ZBPointOfInterestForPawns.h"
#include "board/ZBPushableTileObject.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "board/ZBBuilderPOIs.h"
#include "board/ZBCrackedSurface.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Register.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameEvents.h"
#include "level/ZBGameManager.h"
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
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBPortal.h"
#include "level_objects/ZBPropInGame.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrapController.h"
#include "level_objects/ZBWakeUpRigidBody.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "player/ZBGoalWayPoint.h"
#include "player/ZBPawnCounter.h"
#include "player/ZBPawnGoal.h"
#include "player/ZBPlayerManager.h"
#include "presentation/ZBAudioController.h"
#include "presentation/ZBCamShakeTrigger.h"
#include "presentation/ZBCameraCinematicTrigger.h"
#include "presentation/ZBCameraTarget.h"
#include "presentation/ZBCameraTweenTrigger.h"
#include "presentation/ZBTweenRestart.h"

ZB_REGISTER_COMPONENT(ZBWorldManager);

namespace {

template <class T> using List = ZBWorldManager::List<T>;

// The registry lives as long as its level's scene: nothing may refer to a previous level.
[[maybe_unused]] const bool clearsOnUnload = [] {
    engine::SceneManager::AddSceneUnloadedListener([](engine::Scene&) { ZBWorldManager::Clear(); });
    return true;
}();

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

// Calls f on every live entry, in order.
template <class T, class F> void Each(const List<T>& list, F&& f) {
    for (const engine::Ref<T>& ref : list)
        if (T* item = ref.Get()) f(*item);
}

bool ActiveInHierarchy(const engine::Component& c) { return c.gameObject()->activeInHierarchy(); }

template <class T> bool AddUnique(List<T>& list, T* item) {
    if (!item) return false;
    for (const auto& ref : list)
        if (ref.Get() == item) return false;
    list.emplace_back(item);
    return true;
}

template <class T> void RemoveItem(List<T>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; }),
               list.end());
}

bool WithinRadius(const engine::Component& c, const engine::Vector3& at, float radius) {
    return engine::Vector3::Distance(c.transform()->position(), at) <= radius;
}

int TargetIdOf(const engine::Ref<ZBTarget>& ref) {
    const ZBTarget* t = ref.Get();
    return t ? t->targetId : -1;
}

bool IdMatches(int id, int wanted) { return wanted == -1 || id == wanted; }

ZBPlayerManager* PlayerCommands() {
    ZBGameManager* gm = ZBGameManager::instance;
    return gm ? gm->playerManager.Get() : nullptr;
}

}  // namespace

void ZBWorldManager::StartState::Apply(engine::Transform& transform) const {
    transform.SetPosition(position);
    transform.SetEulerAngles(eulerAngles);
}

// --- Finding -------------------------------------------------------------------------------

void ZBWorldManager::GetAllReferences() {
    ZBUtils::RefreshRootObjects();
    linearTraps = FindInScene<ZBLinearTrap>();
    forceTraps = FindInScene<ZBForceTrap>();
    freezeZones = FindInScene<ZBFreezeZone>();
    fireZones = FindInScene<ZBFireZone>();
    traps = FindInScene<ZBTrapController>();
    dynamicGrounds = FindInScene<ZBGroundDynamic>();
    targetVolumes = FindInScene<ZBTargetVolume>();
    physicsHazards = FindInScene<ZBPhysicsHazard>();
    generators = FindInScene<ZBCannon2>();

    TweenRestart = FindAll<ZBTweenRestart>(true);
    snowBalls = FindAll<ZBSnowBall>(true);
    forceZones = FindAll<ZBApplyForceZone>(true);
    spawners = FindAll<ZBSpawner>(false);  // an inactive spawner takes no part in the level
    goals = FindAll<ZBPawnCounter>(true);
    wayPointGoals = FindAll<ZBGoalWayPoint>(true);
    shrines = FindAll<ZBSpecialUnitsShrine>(true);
    harpiesZones = FindAll<ZBHarpiesZone>(false);
    gems = FindAll<ZBCollectibleInGameCoin>(true);
    props = FindAll<ZBPropInGame>(true);
    flowers = FindAll<ZBFlowerInGame>(true);
    fragmentBodys = FindAll<ZBFragmentBody>(true);
    navMeshlinks = FindAll<engine::NavMeshLink>(true);
    playerButtons = FindAll<ZBPlayerButton>(true);
    pushableTileObjects = FindAll<ZBPushableTileObject>(true);
    camShakeTriggers = FindAll<ZBCamShakeTrigger>(true);
    cameraTargets = FindAll<ZBCameraTarget>(true);
    cinematicTriggers = FindAll<ZBCameraCinematicTrigger>(true);
    camTweenTriggers = FindAll<ZBCameraTweenTrigger>(true);
    pointsOfInterest = FindAll<ZBPointOfInterestForPawns>(true);
    crackedGrounds = FindAll<ZBCrackedSurface>(true);
    detectionAreas = FindAll<ZBDetectionArea>(true);
    lightningClouds = FindAll<ZBLightningCloudHazard>(true);
    pinatas = FindAll<ZBPinata>(true);
    ropesBridge = FindAll<ZBRopeBridge>(true);
    physicBodies = FindAll<ZBPhysicBody>(true);
    wakeUpRigidBodies = FindAll<ZBWakeUpRigidBody>(true);
    dangerousEnemies = FindAll<ZBDangerousEnemy>(true);
    gameEvents = FindAll<ZBGameEvents>(true);
    allZBTargets = FindAll<ZBTarget>(true);
    portals = FindAll<ZBPortal>(true);
    planksRefills = FindAll<ZBPlanksRefill>(true);
    builderPOIs = FindAll<ZBBuilderPOIs>(true);
    gridFogs = FindAll<ZBFog>(true);
    fanControllers = FindAll<ZBFanController>(true);
    deathCounterItems = FindAll<ZBDeathCounterItem>(true);
    coinTrails = FindAll<ZBCoinTrails>(true);
    destructibleObjects = FindAll<ZBDestructibleObject>(true);
    audioControllers = FindAll<ZBAudioController>(true);

    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllGapBlockTiles(tiles);
    gapBlocksTiles = Found(std::move(tiles));
    std::vector<ZBTileGroup*> groups;
    ZBTilesUtils::GetAllGapBlocks(groups);
    gapBlocks = Found(std::move(groups));
    groups.clear();
    ZBTilesUtils::GetAllGapBuilderBlocks(groups);
    gapBuilderBlocks = Found(std::move(groups));
    FindSurfaceTiles();

    rotatingFences.clear();
    lightningCloudOwner.clear();
    Each(allZBTargets, [](ZBTarget& t) {
        if (t.targetType == ZBTargetType::RotatingFence) rotatingFences.emplace_back(&t);
    });
    Each(allZBTargets, [](ZBTarget& t) {
        if (t.targetType == ZBTargetType::LightningSocket) lightningCloudOwner.emplace_back(t.lightningOwner.Get());
    });
}

void ZBWorldManager::FindSurfaceTiles() {
    // Solid gap blocks count neither for pawns nor for pushable blocks here.
    std::vector<ZBTile*> tiles;
    ZBTilesUtils::GetAllSurfaceTiles(tiles, false, false);
    surfaceTiles = Found(std::move(tiles));
    surfaceGroundTile.clear();
    Each(surfaceTiles, [](ZBTile& tile) { AddUnique(surfaceGroundTile, tile.GetGround()); });
}

void ZBWorldManager::Clear() {
    dynamicGrounds.clear(); surfaceGroundTile.clear(); targetVolumes.clear(); physicsHazards.clear();
    physicsHazardsListForPositionReset.clear(); TweenRestart.clear(); freezeZones.clear(); snowBalls.clear();
    generators.clear(); startStates.clear(); traps.clear(); linearTraps.clear(); forceTraps.clear();
    fireZones.clear(); forceZones.clear(); spawners.clear(); goals.clear(); wayPointGoals.clear(); shrines.clear();
    harpiesZones.clear(); gems.clear(); props.clear(); flowers.clear(); fragmentBodys.clear(); playerButtons.clear();
    pushableTileObjects.clear(); camShakeTriggers.clear(); cameraTargets.clear(); cinematicTriggers.clear();
    camTweenTriggers.clear(); pointsOfInterest.clear(); crackedGrounds.clear(); detectionAreas.clear();
    lightningClouds.clear(); pinatas.clear(); ropesBridge.clear(); physicBodies.clear(); wakeUpRigidBodies.clear();
    dangerousEnemies.clear(); gameEvents.clear(); allZBTargets.clear(); portals.clear(); gapBlocksTiles.clear(); navMeshlinks.clear();
    gapBlocks.clear(); gapBuilderBlocks.clear(); planksRefills.clear(); builderPOIs.clear(); gridFogs.clear();
    fanControllers.clear(); rotatingFences.clear(); deathCounterItems.clear(); coinTrails.clear();
    lightningCloudOwner.clear(); destructibleObjects.clear(); audioControllers.clear(); surfaceTiles.clear();
    bakedFoundSpawnersForTeam.clear();
    bakedFoundSpawnersUniqueIds.clear();
    loggedOnce_.clear();
    initialised_ = false;
}

void ZBWorldManager::LogOnce(engine::LogLevel level, const std::string& message) {
    if (loggedOnce_.insert(std::to_string(static_cast<int>(level)) + message).second) engine::Log::Write(level, message);
}

// --- Life cycle ------------------------------------------------------------------------------

void ZBWorldManager::Init() {
    loggedOnce_.clear();
    GetAllReferences();
    initialised_ = true;

    Each(linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(forceTraps, [](ZBForceTrap& t) { t.Init(); });
    Each(goals, [](ZBPawnCounter& g) {
        g.Init();
        if (ZBPawnGoal* pool = g.GetComponent<ZBPawnGoal>()) pool->Init();
    });
    Each(TweenRestart, [](ZBTweenRestart& t) { t.Restart(); });
    physicsHazardsListForPositionReset.clear();
    startStates.clear();
    Each(physicsHazards, [](ZBPhysicsHazard& h) {
        if (!h.autoResetPosition) return;
        physicsHazardsListForPositionReset.emplace_back(&h);
        startStates.push_back({h.transform()->position(), h.transform()->eulerAngles()});
    });
    Each(fireZones, [](ZBFireZone& z) { z.Init(); });
    const ZBPlayerManager* player = PlayerCommands();
    const ZBLevelRules& rules = ZBLevelRules::Active();
    const bool sendAnywhereBoth = player && rules.canSendNormalPawnAnywhere && rules.canSendSpecialPawnAnywhere;
    Each(wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (sendAnywhereBoth)
            w.gameObject()->SetActive(false);
        else
            w.Init();
    });
    Each(surfaceGroundTile, [](ZBGround& g) { g.Restart(); });
    ZBGameManager* gm = ZBGameManager::instance;
    Each(spawners, [&](ZBSpawner& s) {
        s.Init();
        if (!gm || s.teamIdx < 0 || s.teamIdx >= static_cast<int>(gm->gameStats->teamStats.size())) return;
        std::vector<int32_t>& ids = gm->gameStats->teamStats[static_cast<size_t>(s.teamIdx)].spawnersUniqueRunIds;
        if (std::find(ids.begin(), ids.end(), s.runIdx) == ids.end()) ids.push_back(s.runIdx);
    });
    Each(shrines, [](ZBSpecialUnitsShrine& s) { s.Init(); });
    Each(harpiesZones, [](ZBHarpiesZone& h) { h.Init(); });
    Each(physicBodies, [](ZBPhysicBody& b) { b.Init(); });
    Each(portals, [](ZBPortal& p) { p.Init(); });
    Each(ropesBridge, [](ZBRopeBridge& r) { r.Init(); });
    Each(cinematicTriggers, [](ZBCameraCinematicTrigger& c) { c.Init(); });
    Each(camTweenTriggers, [](ZBCameraTweenTrigger& c) { c.gameObject()->SetActive(false); });
    Each(camShakeTriggers, [](ZBCamShakeTrigger& c) { c.Init(); });
    Each(gems, [](ZBCollectibleInGameCoin& g) { g.Init(); });
    Each(props, [](ZBPropInGame& p) { p.Init(false); });
    Each(flowers, [](ZBFlowerInGame& f) { f.Init(false); });
    Each(fragmentBodys, [](ZBFragmentBody& f) { f.Init(); });
    Each(pushableTileObjects, [](ZBPushableTileObject& p) { p.Init(); });
    Each(gapBuilderBlocks, [](ZBTileGroup& g) { g.SetGapBlockSolid(false); });
    Each(detectionAreas, [](ZBDetectionArea& d) { d.Init(); });
    Each(lightningClouds, [](ZBLightningCloudHazard& l) { l.Init(); });
    Each(planksRefills, [](ZBPlanksRefill& p) { p.Init(); });
    Each(traps, [](ZBTrapController& t) { t.Init(); });
    Each(pointsOfInterest, [](ZBPointOfInterestForPawns& p) { p.Init(); });
    Each(gridFogs, [](ZBFog& f) { f.Init(); });
    Each(fanControllers, [](ZBFanController& f) { f.Init(); });
    Each(coinTrails, [](ZBCoinTrails& c) { c.Init(); });
    Each(pinatas, [](ZBPinata& p) { p.Init(); });
    Each(destructibleObjects, [](ZBDestructibleObject& d) { d.Init(); });
    Each(rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Init();
    });
    Each(audioControllers, [](ZBAudioController& a) { a.Init(); });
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

void ZBWorldManager::Restart() {
    ZBGameManager* gm = ZBGameManager::instance;
    if (gm) rng = gm->rng.CreateChild();

    Each(goals, [](ZBPawnCounter& g) { g.Init(); });
    for (ZBTileGroup* group : ZBUtils::FindAllComponents<ZBTileGroup>(true)) group->ResetPawnAlternation();
    Each(TweenRestart, [](ZBTweenRestart& t) { t.Restart(); });
    Each(physicsHazards, [](ZBPhysicsHazard& h) { h.Init(false); });
    const ZBPlayerManager* player = PlayerCommands();
    const bool normalAnywhere = player && ZBLevelRules::Active().canSendNormalPawnAnywhere;
    const bool specialAnywhere = player && ZBLevelRules::Active().canSendSpecialPawnAnywhere;
    Each(wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (!specialAnywhere && normalAnywhere)
            w.Init();
        else
            w.gameObject()->SetActive(false);
    });
    if (normalAnywhere || specialAnywhere)
        if (ZBPawnManager* pawns = ZBPawnManager::instance) pawns->PrepareSendAnywhereTargets();
    for (size_t i = 0; i < physicsHazardsListForPositionReset.size() && i < startStates.size(); ++i)
        if (ZBPhysicsHazard* h = physicsHazardsListForPositionReset[i].Get()) {
            startStates[i].Apply(*h->transform());
            if (engine::Rigidbody* body = h->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3::zero);
        }
    Each(generators, [](ZBCannon2& g) { g.Init(); });
    Each(linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(forceTraps, [](ZBForceTrap& t) { t.Init(); });
    Each(fireZones, [](ZBFireZone& z) { z.Init(); });
    Each(snowBalls, [](ZBSnowBall& s) { s.Restart(); });
    Each(gems, [](ZBCollectibleInGameCoin& g) { g.Restart(); });
    Each(props, [](ZBPropInGame& p) { p.Init(false); });
    Each(flowers, [](ZBFlowerInGame& f) { f.Restart(); });
    Each(fragmentBodys, [](ZBFragmentBody& f) { f.ReStart(); });
    Each(cinematicTriggers, [](ZBCameraCinematicTrigger& c) { c.Restart(); });

    std::vector<int> teamZeroWeights;
    Each(spawners, [&](ZBSpawner& s) {
        if (s.teamIdx == 0) teamZeroWeights.push_back(s.spawnerPercentWeight);
    });
    const ZBPawnManager* pawns = ZBPawnManager::instance;
    const int maxPawns = pawns && !pawns->teams.empty() ? pawns->teams[0].maxPawns : 0;
    const std::vector<int> quotas = SpawnerQuotas(teamZeroWeights, maxPawns);
    size_t nextQuota = 0;
    Each(spawners, [&](ZBSpawner& s) {
        constexpr int kOtherTeamsRequest = 9999999;
        s.Restart(s.teamIdx == 0 ? quotas[nextQuota++] : kOtherTeamsRequest);
    });

    Each(traps, [](ZBTrapController& t) { t.Restart(); });
    Each(shrines, [](ZBSpecialUnitsShrine& s) { s.Init(); });
    Each(harpiesZones, [](ZBHarpiesZone& h) { h.Restart(); });
    Each(physicBodies, [](ZBPhysicBody& b) {
        if (ActiveInHierarchy(b)) b.Restart();
    });
    Each(portals, [](ZBPortal& p) { p.Init(); });
    Each(ropesBridge, [](ZBRopeBridge& r) { r.Restart(); });
    Each(dangerousEnemies, [](ZBDangerousEnemy& e) { e.Restart(); });
    Each(playerButtons, [](ZBPlayerButton& b) { b.Restart(); });
    Each(pushableTileObjects, [](ZBPushableTileObject& p) { p.ReStart(); });
    Each(gameEvents, [](ZBGameEvents& e) { e.Restart(); });
    Each(surfaceGroundTile, [](ZBGround& g) {
        g.Restart();
        g.AssignStayPosition(engine::Vector3::forward);
    });
    Each(pointsOfInterest, [](ZBPointOfInterestForPawns& p) { p.Restart(); });
    Each(gapBuilderBlocks, [](ZBTileGroup& g) { g.InitBuilderBlocks(); });
    Each(crackedGrounds, [](ZBCrackedSurface& c) { c.Init(); });
    Each(detectionAreas, [](ZBDetectionArea& d) { d.Restart(); });
    Each(lightningClouds, [](ZBLightningCloudHazard& l) { l.Restart(); });
    Each(planksRefills, [](ZBPlanksRefill& p) { p.Restart(); });
    Each(gridFogs, [](ZBFog& f) { f.Init(); });
    Each(fanControllers, [](ZBFanController& f) { f.Restart(); });
    Each(deathCounterItems, [](ZBDeathCounterItem& d) { d.Init(); });
    Each(coinTrails, [](ZBCoinTrails& c) { c.Restart(); });
    Each(lightningCloudOwner, [](ZBLightningCloudsOwner& o) { o.Init(o.GetComponent<ZBTarget>()); });
    Each(destructibleObjects, [](ZBDestructibleObject& d) { d.Restart(); });
    Each(rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Init();
    });
    Each(audioControllers, [](ZBAudioController& a) { a.Restart(); });
}

void ZBWorldManager::FixedTick(float deltaTime) {
    Each(dynamicGrounds, [&](ZBGroundDynamic& g) { g.FixedTick(deltaTime); });
    Each(generators, [&](ZBCannon2& g) { g.FixedTick(deltaTime); });
    Each(traps, [&](ZBTrapController& t) { t.FixedTick(deltaTime); });
    Each(physicsHazards, [&](ZBPhysicsHazard& h) {
        if (ActiveInHierarchy(h) && h.enabled()) h.FixedTick(deltaTime);
    });
    Each(forceTraps, [&](ZBForceTrap& t) { t.FixedTick(deltaTime); });
    Each(freezeZones, [&](ZBFreezeZone& z) { z.FixedTick(deltaTime); });
    Each(snowBalls, [&](ZBSnowBall& s) {
        if (ActiveInHierarchy(s)) s.FixedTick(deltaTime);
    });
    const ZBGameManager* gm = ZBGameManager::instance;
    const ZBPawnManager* pawns = ZBPawnManager::instance;
    const bool roundActive = gm && (gm->gameState == ZBGameState::Running ||
                                    (gm->gameState == ZBGameState::Waiting && pawns &&
                                     pawns->IsAtLeastOnePawnOnWayPoint(true)));
    if (roundActive)
        Each(fireZones, [&](ZBFireZone& z) {
            if (ActiveInHierarchy(z)) z.FixedTick(deltaTime);
        });
    Each(forceZones, [&](ZBApplyForceZone& z) {
        if (ActiveInHierarchy(z) && z.enabled()) z.FixedTick(deltaTime);
    });
    Each(spawners, [&](ZBSpawner& s) { s.FixedTick(deltaTime); });
    Each(harpiesZones, [&](ZBHarpiesZone& h) { h.FixedTick(deltaTime); });
    Each(physicBodies, [&](ZBPhysicBody& b) {
        if (ActiveInHierarchy(b)) b.FixedTick(deltaTime);
    });
    Each(dangerousEnemies, [&](ZBDangerousEnemy& e) {
        if (ActiveInHierarchy(e)) e.FixedTick(deltaTime);
    });
    Each(wakeUpRigidBodies, [](ZBWakeUpRigidBody& w) { w.FixedTick(); });
    Each(portals, [&](ZBPortal& p) { p.FixedTick(deltaTime); });
    Each(ropesBridge, [&](ZBRopeBridge& r) {
        if (ActiveInHierarchy(r)) r.FixedTick(deltaTime);
    });
    Each(gems, [&](ZBCollectibleInGameCoin& g) { g.FixedTick(deltaTime); });
    Each(props, [&](ZBPropInGame& p) { p.FixedTick(deltaTime); });
    Each(flowers, [&](ZBFlowerInGame& f) { f.FixedTick(deltaTime); });
    Each(fragmentBodys, [&](ZBFragmentBody& f) { f.FixedTick(deltaTime); });
    Each(pushableTileObjects, [&](ZBPushableTileObject& p) {
        p.FixedTick(deltaTime);
        // A block that died and was hidden by its death events comes back at its start place.
        const ZBTarget* target = p.thisTarget.Get();
        const ZBLifeController* life = target ? target->lifeController.Get() : nullptr;
        if (!ActiveInHierarchy(p) && life && life->IsDead() && p.willRespawn) p.ReStart();
    });
    Each(pointsOfInterest, [&](ZBPointOfInterestForPawns& p) {
        if (ActiveInHierarchy(p)) p.FixedTick(deltaTime);
    });
    Each(detectionAreas, [&](ZBDetectionArea& d) { d.FixedTick(deltaTime); });
    Each(lightningClouds, [&](ZBLightningCloudHazard& l) { l.FixedTick(deltaTime); });
    Each(planksRefills, [&](ZBPlanksRefill& p) { p.FixedTick(deltaTime); });
    Each(builderPOIs, [](ZBBuilderPOIs& b) { b.FixedTick(); });
    Each(wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (ActiveInHierarchy(w)) w.FixedTick(deltaTime);
    });
    Each(fanControllers, [&](ZBFanController& f) { f.FixedTick(deltaTime); });
    Each(deathCounterItems, [](ZBDeathCounterItem& d) { d.Tick(); });
    Each(coinTrails, [&](ZBCoinTrails& c) { c.FixedTick(deltaTime); });
    Each(goals, [&](ZBPawnCounter& g) { g.FixedTick(deltaTime); });
    Each(destructibleObjects, [&](ZBDestructibleObject& d) { d.FixedTick(deltaTime); });
}

// --- Registration ------------------------------------------------------------------------------

void ZBWorldManager::RegisterNewZBTarget(ZBTarget* newTarget) { AddUnique(allZBTargets, newTarget); }
void ZBWorldManager::UnregisterNewZBTarget(ZBTarget* target) { RemoveItem(allZBTargets, target); }

void ZBWorldManager::RegisterNewSnowBall(ZBSnowBall* newSnowBall) {
    if (!newSnowBall) return;
    if (!AddUnique(snowBalls, newSnowBall)) {
        engine::Log::Warning("You are registering the same snowBall muliple times", newSnowBall);
        return;
    }
    RegisterNewZBTarget(newSnowBall->target.Get());
}

void ZBWorldManager::RegisterNewPhysicHazzard(ZBPhysicsHazard* newHazzard) {
    if (!newHazzard) return;
    if (!AddUnique(physicsHazards, newHazzard)) {
        engine::Log::Warning("You are registering the same hazzard multiple times", newHazzard);
        return;
    }
    if (ZBTarget* target = newHazzard->thisTarget.Get()) {
        RegisterNewZBTarget(target);
        RegisterNewPhysicObject(target->physicObject.Get());
    }
}

void ZBWorldManager::RegisterNewPhysicObject(ZBPhysicBody* newPhysicBody) { AddUnique(physicBodies, newPhysicBody); }
void ZBWorldManager::UnregisterPhysicObject(ZBPhysicBody* physicBody) { RemoveItem(physicBodies, physicBody); }
void ZBWorldManager::RegisterNewFreezeZone(ZBFreezeZone* zone) { AddUnique(freezeZones, zone); }
void ZBWorldManager::UnRegisterFreezeZone(ZBFreezeZone* zone) { RemoveItem(freezeZones, zone); }
void ZBWorldManager::RegisterNewZBDeathCounterItem(ZBDeathCounterItem* item) { AddUnique(deathCounterItems, item); }

// --- Lookups -------------------------------------------------------------------------------------

ZBTargetVolume* ZBWorldManager::FindTarget(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const auto& ref : targetVolumes)
        if (ZBTargetVolume* v = ref.Get(); v && v->targetName == name) return v;
    engine::Log::Warning("Unableto find target");
    return nullptr;
}

ZBTargetVolume* ZBWorldManager::GetFinalGoal() {
    ZBPawnCounter* first = nullptr;
    for (const auto& ref : goals) {
        ZBPawnCounter* g = ref.Get();
        if (!g) continue;
        if (!first) first = g;
        if (g->goalIsWin) return g->volume.Get();
    }
    return first ? first->volume.Get() : nullptr;
}

ZBSpawner* ZBWorldManager::GetFirstSpawnerForTeam(int teamIdx) {
    for (const auto& ref : spawners)
        if (ZBSpawner* s = ref.Get(); s && s->teamIdx == teamIdx && !s->isSpecialUnitShrine) return s;
    // Levels without a spawner of the team are ordinary (menus, boards, most test levels).
    LogOnce(engine::LogLevel::Info, "Looking for a spawner for team: " + std::to_string(teamIdx) +
                                        "But no spawner was found, returning null");
    return nullptr;
}

ZBSpecialUnitsShrine* ZBWorldManager::GetSpecialUnitShrine(ZBPawnType pawnType) {
    for (const auto& ref : shrines)
        if (ZBSpecialUnitsShrine* s = ref.Get(); s && s->unitType == pawnType) return s;
    return nullptr;
}

namespace {

ZBSpawner* SpawnerFor(int teamIdx, int index, int ZBSpawner::*field) {
    for (const auto& ref : ZBWorldManager::spawners)
        if (ZBSpawner* s = ref.Get(); s && s->teamIdx == teamIdx && s->*field == index) return s;
    ZBWorldManager::LogOnce(engine::LogLevel::Error, "Looking for spawner for team: " + std::to_string(teamIdx) +
                                                         " With spawner idx: " + std::to_string(index) +
                                                         " But was not found, make sure that the idx is applied on the "
                                                         "spawner object");
    return nullptr;
}

}  // namespace

ZBSpawner* ZBWorldManager::GetSpawnerForTeamBySpellApplyIdx(int teamIdx, int spellApplyIdx) {
    return SpawnerFor(teamIdx, spellApplyIdx, &ZBSpawner::spellsReceiveGroupIdx);
}

ZBSpawner* ZBWorldManager::GetSpawnerForTeamByRunIndex(int teamIdx, int runIndex) {
    return SpawnerFor(teamIdx, runIndex, &ZBSpawner::runIdx);
}

const std::vector<ZBSpawner*>& ZBWorldManager::GetAllSpawnersForTeam(int teamIdx) {
    bakedFoundSpawnersForTeam.clear();
    for (const auto& ref : spawners)
        if (ZBSpawner* s = ref.Get(); s && s->teamIdx == teamIdx) bakedFoundSpawnersForTeam.push_back(s);
    if (bakedFoundSpawnersForTeam.empty())
        LogOnce(engine::LogLevel::Info, "Looking for a spawner for team: " + std::to_string(teamIdx) +
                                            "But no spawner was found, returning null");
    return bakedFoundSpawnersForTeam;
}

const std::vector<ZBSpawner*>& ZBWorldManager::GetAllActiveSpawnersForTeam(int teamIdx) {
    bakedFoundSpawnersForTeam.clear();
    for (const auto& ref : spawners) {
        ZBSpawner* s = ref.Get();
        if (!s || s->teamIdx != teamIdx) continue;
        bool hasLivePawn = false;
        for (const auto& pawn : s->pawns)
            if (const ZBPawn* p = pawn.Get(); p && p->IsActiveAndAlive()) hasLivePawn = true;
        if (!s->alreadySendedUnits || hasLivePawn) bakedFoundSpawnersForTeam.push_back(s);
    }
    if (bakedFoundSpawnersForTeam.empty())
        LogOnce(engine::LogLevel::Info, "Looking for a spawner for team: " + std::to_string(teamIdx) +
                                            "But no spawner was found, returning empty list");
    return bakedFoundSpawnersForTeam;
}

const std::vector<int32_t>& ZBWorldManager::GetUniqueActiveSpawnersIdxs() {
    bakedFoundSpawnersUniqueIds.clear();
    for (const ZBSpawner* s : GetAllActiveSpawnersForTeam(0))
        if (std::find(bakedFoundSpawnersUniqueIds.begin(), bakedFoundSpawnersUniqueIds.end(), s->runIdx) ==
            bakedFoundSpawnersUniqueIds.end())
            bakedFoundSpawnersUniqueIds.push_back(s->runIdx);
    return bakedFoundSpawnersUniqueIds;
}

std::vector<ZBSpawner*> ZBWorldManager::GetAllSpawnersFromRunIdx(int runIdx, int teamIdx, bool onlyNonSendedOnes) {
    std::vector<ZBSpawner*> out;
    for (ZBSpawner* s : GetAllSpawnersForTeam(teamIdx))
        if (ActiveInHierarchy(*s) && s->runIdx == runIdx && (!onlyNonSendedOnes || !s->alreadySendedUnits))
            out.push_back(s);
    return out;
}

bool ZBWorldManager::GetShrineAlreadySpawned(ZBPawnType pawnType) {
    const ZBSpecialUnitsShrine* shrine = GetSpecialUnitShrine(pawnType);
    const ZBSpawner* spawner = shrine ? shrine->spawner.Get() : nullptr;
    return spawner && spawner->alreadySpawnedUnits;
}

bool ZBWorldManager::GetForTeamWasAlreadySpawned(int teamIdx) {
    if (!initialised_) return false;
    const ZBSpawner* s = GetFirstSpawnerForTeam(teamIdx);
    return s && s->alreadySpawnedUnits;
}

bool ZBWorldManager::GetTeamWasAlreadySend(int teamIdx) {
    if (!initialised_) return false;
    for (const auto& ref : spawners) {
        const ZBSpawner* s = ref.Get();
        if (!s) return true;  // a registered spawner no longer exists
        if (s->teamIdx == teamIdx && s->alreadySendedUnits) return true;
    }
    return false;
}

bool ZBWorldManager::GetForSpawnersAlreadySpawned() {
    if (!initialised_) return false;
    for (const auto& ref : spawners)
        if (const ZBSpawner* s = ref.Get(); !s || !s->alreadySpawnedUnits) return false;
    return true;
}

ZBTrapController* ZBWorldManager::GetIncrementalTrap(int targetId) {
    for (const auto& ref : traps) {
        ZBTrapController* t = ref.Get();
        const ZBTarget* target = t ? t->thisTarget.Get() : nullptr;
        if (target && target->targetType != ZBTargetType::Button && t->isIncrementalTrap &&
            IdMatches(target->targetId, targetId))
            return t;
    }
    return nullptr;
}

ZBTrapController* ZBWorldManager::GetTrapById(int targetId) {
    for (const auto& ref : traps) {
        ZBTrapController* t = ref.Get();
        const ZBTarget* target = t ? t->thisTarget.Get() : nullptr;
        if (target && IdMatches(target->targetId, targetId)) return t;
    }
    return nullptr;
}

ZBTarget* ZBWorldManager::GetGameplayBtn(int targetId) {
    for (const auto& ref : traps) {
        ZBTrapController* t = ref.Get();
        ZBTarget* target = t ? t->thisTarget.Get() : nullptr;
        if (target && target->targetType == ZBTargetType::Button && IdMatches(target->targetId, targetId))
            return target;
    }
    return nullptr;
}

namespace {

ZBTileGroup* GroupById(const List<ZBTileGroup>& list, int groundId) {
    for (const auto& ref : list)
        if (ZBTileGroup* g = ref.Get(); g && IdMatches(g->groundId, groundId)) return g;
    return nullptr;
}

}  // namespace

ZBTileGroup* ZBWorldManager::GetBuilderBlock(int groundId) { return GroupById(gapBuilderBlocks, groundId); }
ZBTileGroup* ZBWorldManager::GetGapBlock(int groundId) { return GroupById(gapBlocks, groundId); }

ZBDestructibleObject* ZBWorldManager::GetDestructible(int targetId) {
    for (const auto& ref : destructibleObjects)
        if (ZBDestructibleObject* d = ref.Get(); d && d->thisTarget && TargetIdOf(d->thisTarget) == targetId) return d;
    return nullptr;
}

ZBLightningCloudsOwner* ZBWorldManager::GetLightningSockedById(int targetId) {
    for (const auto& ref : lightningCloudOwner) {
        ZBLightningCloudsOwner* o = ref.Get();
        const ZBTarget* target = o ? o->thisTarget.Get() : nullptr;
        if (target && !target->HoldsPawn() && target->targetId == targetId) return o;
    }
    return nullptr;
}

ZBTarget* ZBWorldManager::GetRotatingFenceByID(int id) {
    for (const auto& ref : rotatingFences)
        if (ZBTarget* t = ref.Get(); t && t->targetId == id) return t;
    return nullptr;
}

ZBTarget* ZBWorldManager::IsAFenceRotatePOI(const ZBPointOfInterestForPawns* poi) {
    if (!poi) return nullptr;
    const engine::GameObject* object = poi->gameObject();
    for (const auto& ref : rotatingFences) {
        ZBTarget* t = ref.Get();
        const ZBFenceRotate* fence = t ? t->fanceRotate.Get() : nullptr;
        if (fence && (fence->rightMovePOI.Get() == object || fence->leftMovePOI.Get() == object)) return t;
    }
    return nullptr;
}

ZBPushableTileObject* ZBWorldManager::IsAPushablePOI(const ZBPointOfInterestForPawns* poi) {
    if (!poi) return nullptr;
    for (const auto& ref : pushableTileObjects) {
        ZBPushableTileObject* p = ref.Get();
        if (!p || !ActiveInHierarchy(*p)) continue;
        for (const auto& point : p->pointsOfInterest)
            if (point.Get() == poi) return p;
    }
    return nullptr;
}

ZBPlanksRefill* ZBWorldManager::GetPlanksRefillByID(int id) {
    for (const auto& ref : planksRefills)
        if (ZBPlanksRefill* p = ref.Get(); p && p->targetComp && TargetIdOf(p->targetComp) == id) return p;
    return nullptr;
}

ZBPushableTileObject* ZBWorldManager::GetPushblockByID(int id) {
    for (const auto& ref : pushableTileObjects)
        if (ZBPushableTileObject* p = ref.Get(); p && p->thisTarget && TargetIdOf(p->thisTarget) == id) return p;
    return nullptr;
}

bool ZBWorldManager::TryToFindIdxOnGrounds(int idx) {
    for (const List<ZBTileGroup>* list : {&gapBlocks, &gapBuilderBlocks})
        for (const auto& ref : *list)
            if (const ZBTileGroup* g = ref.Get(); g && g->groundId == idx) return true;
    return false;
}

int ZBWorldManager::GetFirstGroundIDAvailable(int startFrom) {
    int id = startFrom;
    while (TryToFindIdxOnGrounds(id)) ++id;
    return id;
}

bool ZBWorldManager::TryToFindIdxOnTargets(int idx) {
    // Objects without a target have no id to collide with.
    for (const auto& ref : traps)
        if (const ZBTrapController* t = ref.Get(); t && t->thisTarget && TargetIdOf(t->thisTarget) == idx) return true;
    for (const auto& ref : rotatingFences)
        if (const ZBTarget* t = ref.Get(); t && t->targetId == idx) return true;
    for (const auto& ref : pushableTileObjects)
        if (const ZBPushableTileObject* p = ref.Get(); p && p->thisTarget && TargetIdOf(p->thisTarget) == idx) return true;
    for (const auto& ref : planksRefills)
        if (const ZBPlanksRefill* p = ref.Get(); p && p->targetComp && TargetIdOf(p->targetComp) == idx) return true;
    for (const auto& ref : lightningCloudOwner)
        if (const ZBLightningCloudsOwner* o = ref.Get(); o && o->thisTarget && TargetIdOf(o->thisTarget) == idx)
            return true;
    for (const auto& ref : destructibleObjects)
        if (const ZBDestructibleObject* d = ref.Get(); d && d->thisTarget && TargetIdOf(d->thisTarget) == idx) return true;
    for (const auto& ref : gems)
        if (const ZBCollectibleInGameCoin* g = ref.Get(); g && g->targetComp && TargetIdOf(g->targetComp) == idx)
            return true;
    return false;
}

int ZBWorldManager::GetFirstTargetIDAvailable(int startFrom) {
    int id = startFrom;
    while (TryToFindIdxOnTargets(id)) ++id;
    return id;
}

// --- Board changes ------------------------------------------------------------------------------

void ZBWorldManager::LevelChanged(const engine::Vector3& at, float radius) {
    ForcePushablePOIsRefresh(at, radius);
    ForceDestructiblesPOIsActive(at, radius);
    ForcePOIGroundCheck(at, radius);
}

void ZBWorldManager::ForcePushablePOIsRefresh(const engine::Vector3& at, float radius) {
    Each(pushableTileObjects, [&](ZBPushableTileObject& p) {
        if (ActiveInHierarchy(p) && WithinRadius(p, at, radius)) p.CheckActivatePOIsAfterTime();
    });
}

void ZBWorldManager::ForceDestructiblesPOIsActive(const engine::Vector3& at, float radius) {
    Each(destructibleObjects, [&](ZBDestructibleObject& d) {
        const ZBTarget* target = d.thisTarget.Get();
        const ZBLifeController* life = target ? target->lifeController.Get() : nullptr;
        const bool alive = target && (!life || !life->IsDead());
        if (alive && WithinRadius(d, at, radius)) d.ShoudActivatePOIs(true);
    });
}

void ZBWorldManager::ForcePOIGroundCheck(const engine::Vector3& at, float radius) {
    Each(pointsOfInterest, [&](ZBPointOfInterestForPawns& p) {
        if (p.isEnable && WithinRadius(p, at, radius)) p.CheckGroundExist();
    });
}

// --- Editor tool ----------------------------------------------------------------------------------

void ZBWorldManager::ReAssignAllNeededIds(bool onlyUnasigned) {
    GetAllReferences();
    int count = 0;
    int current = onlyUnasigned ? GetFirstGroundIDAvailable(0) : 0;
    for (const List<ZBTileGroup>* list : {&gapBlocks, &gapBuilderBlocks})
        for (const auto& ref : *list) {
            ZBTileGroup* g = ref.Get();
            if (!g || (onlyUnasigned && g->groundId != -1)) continue;
            g->groundId = current = GetFirstGroundIDAvailable(current);
            ++count;
        }
    engine::Log::Info("Reassigned " + std::to_string(count) + " ground idxs");

    count = 0;
    current = onlyUnasigned ? GetFirstTargetIDAvailable(0) : 0;
    auto assign = [&](ZBTarget* target) {
        if (!target || (onlyUnasigned && target->targetId != -1)) return;
        target->targetId = current = GetFirstTargetIDAvailable(current);
        ++count;
    };
    Each(traps, [&](ZBTrapController& t) { assign(t.thisTarget.Get()); });
    Each(rotatingFences, [&](ZBTarget& t) { assign(&t); });
    Each(pushableTileObjects, [&](ZBPushableTileObject& p) { assign(p.thisTarget.Get()); });
    Each(planksRefills, [&](ZBPlanksRefill& p) { assign(p.targetComp.Get()); });
    Each(lightningCloudOwner, [&](ZBLightningCloudsOwner& o) {
        ZBTarget* t = o.thisTarget.Get();
        if (t && !t->HoldsPawn()) assign(t);
    });
    Each(destructibleObjects, [&](ZBDestructibleObject& d) { assign(d.thisTarget.Get()); });
    Each(gems, [&](ZBCollectibleInGameCoin& g) { assign(g.targetComp.Get()); });
    engine::Log::Info("Reassigned " + std::to_string(count) + " target ids");
}
