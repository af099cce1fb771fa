// The registry's life cycle: a level's objects set up once at Init and restarted every round.
#include "level/ZBWorldManager.h"
#include "level/ZBRegistryLooks.h"

#include <algorithm>
#include <cmath>

#include "board/ZBGround.h"
#include "board/ZBGroundDynamic.h"
#include "board/ZBTileGroup.h"
#include "core/ZBGeneralPoolManager.h"
#include "core/ZBUtils.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "level/ZBAnalitycsEventTrigger.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameEvents.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBPawnGoal.h"
#include "level/ZBRegistryLists.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBCoinTrails.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBCrackedSurface.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBPawnCounter.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPortal.h"
#include "level_objects/ZBPropInGame.h"
#include "level_objects/ZBPushableTileObject.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBSharkHazzard.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBTrapController.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"

namespace {

using registry::ActiveInHierarchy;
using registry::Each;

// The player's commands are there to send pawns anywhere.
bool HasPlayer(const ZBGameManager* root) { return root && root->playerManager.IsAlive(); }

// Falls back to default rules when there is no root. The defaults are static because a reference
// is returned, and it has to stay valid after the call.
const ZBLevelRules& RulesOf(const ZBGameManager* root) {
    static const ZBLevelRules defaults;
    return root ? root->rules() : defaults;
}

}  // namespace

// Puts back position and angles and nothing else. A body's velocity is not part of the state, so
// Restart clears it separately after calling this.
void ZBLevelContext::StartState::Apply(engine::Transform& transform) const {
    transform.SetPosition(position);
    transform.SetEulerAngles(eulerAngles);
}
// --- Life cycle ------------------------------------------------------------------------------

// The level objects that a pawn, a trigger or a routine calls away from the step value keep
// the level root's step calls, handed over here once the registry has found them.
static void HandStepLevel(ZBLevelContext& level, ZBStepLevel* root) {
    // Works on any list whose objects have a stepLevel field. With a null root it writes null, so
    // objects in a fixture hold no step level.
    auto hand = [root](auto& list) { Each(list, [root](auto& o) { o.stepLevel = root; }); };
    // And the board their lookups and changes go through.
    ZBBoardLevel* board = &level;
    // The board is the level itself seen through its base type, so unlike the root it is there
    // even in a fixture. A list needing both board and root must appear in both groups of calls
    // below.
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
    // Each block gets the address of the shared list rather than a copy, so it sees later changes
    // to it. The block itself is in that list too.
    Each(level.pushableTileObjects,
         [&level](ZBPushableTileObject& p) { p.levelBlocks = &level.pushableTileObjects; });
    hand(level.dynamicGrounds);
    // This list holds targets, and the fence hangs off each one by a handle, so hand() would write
    // to the wrong object. Both the target and its fence can be null and are then passed over.
    for (const engine::Ref<ZBTarget>& ref : level.rotatingFences)
        if (ZBTarget* t = ref.Get())
            if (ZBFenceRotate* fence = t->fanceRotate.Get()) fence->stepLevel = root;
    // Water and event triggers are searched for in the scene here, inactive ones included, instead
    // of being taken from a list of the level.
    for (ZBWater* water : ZBUtils::FindAllComponents<ZBWater>(true)) water->stepLevel = root;
    for (ZBAnalitycsEventTrigger* trigger : ZBUtils::FindAllComponents<ZBAnalitycsEventTrigger>(true))
        trigger->stepLevel = root;
    // Zones placed in the level were enabled at load, before any level was there to list them.
    for (ZBSpookProtectZone* zone : ZBUtils::FindAllComponents<ZBSpookProtectZone>(true)) zone->JoinLevel(root);
    hand(level.ropesBridge);
    // The pools are set before the zone joins, so they are in place whatever joining sets off.
    Each(level.freezeZones, [&level, root](ZBFreezeZone& z) {
        z.pools = level.poolManager;
        z.JoinLevel(root);
    });
    // The lives and blasts of level objects have no pawn to reach the level through.
    for (ZBLifeController* life : ZBUtils::FindAllComponents<ZBLifeController>(true)) life->stepLevel = root;
    // Blasts need both pointers, the root for step calls and the board for the tiles, and are
    // reached by a scene search just like the lives above.
    for (ZBExplosionBehaviour* blast : ZBUtils::FindAllComponents<ZBExplosionBehaviour>(true)) {
        blast->stepLevel = root;
        blast->board = board;
    }
}

// Runs in two stages: all references are found and handed their level first, then objects are set
// up in a fixed order, so an Init can already reach objects set up after it. Cannons, cracked
// surfaces, death counters and lightning cloud owners are not set up here; their Init comes with
// Restart.
void ZBWorldManager::Init(ZBLevelContext& level, ZBGameManager* gm) {
    level.loggedOnce.clear();
    {
        // Every list below is found from one walk of the scene.
        ZBUtils::RefreshRootObjects();
        // Needs a name to live until the closing brace, as an unnamed scope would end on this very
        // line. It closes before the objects' own Init calls, which may switch objects on or off.
        // The roots are refreshed first so that the walk starts from the current scene.
        const ZBSceneIndex::Scope walk(ZBUtils::SceneObjects());
        GetAllReferences(level);
        // Set once the lists are filled but before any object's Init. During the rest of this
        // method the flag therefore means that lists can be read, not that the objects in them are
        // ready.
        level.initialised = true;
        HandStepLevel(level, gm);
    }

    Each(level.linearTraps, [](ZBLinearTrap& t) { t.Init(); });
    Each(level.movementHazards, [](ZBMovementHazard& m) { m.Init(); });
    Each(level.forceTraps, [](ZBForceTrap& t) { t.Init(); });
    // The counter comes first, then the goal component on the same object if it has one. Restart
    // repeats the counter's Init but not the goal's.
    Each(level.goals, [gm](ZBPawnCounter& g) {
        g.Init(gm);
        if (ZBPawnGoal* pool = g.GetComponent<ZBPawnGoal>()) pool->Init();
    });
    // Comes before the start states are recorded, so anything this hook moves is already where it
    // belongs when its position is saved.
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartTweens, level);
    // These two lists are parallel: entry i of one belongs to entry i of the other. They are
    // cleared together and filled together, so a repeated Init does not append a second set.
    level.physicsHazardsListForPositionReset.clear();
    level.startStates.clear();
    // Records a start place for the hazards that ask for one. If the first and third of three
    // hazards have autoResetPosition, both lists get two entries and the third hazard sits at
    // index 1 in each.
    Each(level.physicsHazards, [&level](ZBPhysicsHazard& h) {
        if (!h.autoResetPosition) return;
        level.physicsHazardsListForPositionReset.emplace_back(&h);
        level.startStates.push_back({h.transform()->position(), h.transform()->eulerAngles()});
    });
    Each(level.fireZones, [](ZBFireZone& z) { z.Init(); });
    const bool player = HasPlayer(gm);
    const ZBLevelRules& rules = RulesOf(gm);
    // Without a player this is false whatever the rules say, and the way points are set up as
    // usual. They are switched off here when both kinds of pawn may be sent anywhere.
    const bool sendAnywhereBoth = player && rules.canSendNormalPawnAnywhere && rules.canSendSpecialPawnAnywhere;
    Each(level.wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (sendAnywhereBoth)
            w.gameObject()->SetActive(false);
        else
            w.Init();
    });
    Each(level.surfaceGroundTile, [](ZBGround& g) { g.Restart(); });
    // Also notes each spawner's run id in its team's stats, once per id: run ids 3, 3 and 5 in one
    // team add 3 and 5. The return leaves the lambda for this spawner alone, and the loop goes on
    // with the next.
    Each(level.spawners, [&](ZBSpawner& s) {
        s.Init(level.pawnManager);
        if (!gm || s.teamIdx < 0 || s.teamIdx >= static_cast<int>(gm->gameStats->teamStats.size())) return;
        // A reference, so the id lands in the stats themselves. The negative team index was turned
        // away above, before the cast could make it a huge unsigned number.
        std::vector<int32_t>& ids = gm->gameStats->teamStats[static_cast<size_t>(s.teamIdx)].spawnersUniqueRunIds;
        if (std::find(ids.begin(), ids.end(), s.runIdx) == ids.end()) ids.push_back(s.runIdx);
    });
    // Looked up as each shrine starts: a spawner a shrine took is no longer the main one.
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    // A shrine without a spawner of its own is given null and no lookup is made. The profile is
    // null when there is no root.
    Each(level.shrines, [&level, profile](ZBSpecialUnitsShrine& s) {
        s.Init(s.spawner ? level.GetFirstSpawnerForTeam(0) : nullptr, profile);
    });
    Each(level.harpiesZones, [](ZBHarpiesZone& h) { h.Init(); });
    // All listed bodies are set up here, inactive ones too, while Restart passes over those that
    // are inactive at that time.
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

// Returns one quota per weight, in the same order. Weights 1 and 3 with 20 pawns give fractions
// 0.25 and 0.75, so 5 and 15. Rounding down can leave pawns over: three weights of 1 with 10 pawns
// give 3 each, and the tenth goes to nobody.
std::vector<int> ZBWorldManager::SpawnerQuotas(const std::vector<int>& weights, int maxPawns) {
    // Stays zero for an empty list or for weights that are all zero; the fraction below is then 0
    // instead of a division by zero, and each quota comes out as 0.
    int sum = 0;
    for (int w : weights) sum += w;
    std::vector<int> quotas;
    int given = 0;
    for (int weight : weights) {
        // Single precision, in this order: a share of the budget rounded down.
        const float fraction = sum != 0 ? static_cast<float>(weight) / static_cast<float>(sum) : 0.0f;
        const int share = static_cast<int>(std::floor(fraction * static_cast<float>(maxPawns)));
        // Exact shares rounded down could not pass the budget, but a float product may round up to
        // the next whole number. The share is then cut to what is left: with 9 of 10 given, a
        // share of 2 becomes 1, and later spawners get 0.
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

// Starts a round on the lists Init filled, without finding them again. Many objects have no
// separate restart and get Init again here, among them goals, linear traps, force traps, fire
// zones, props, shrines, portals and fogs, so their Init must bear being called repeatedly.
void ZBWorldManager::Restart(ZBLevelContext& level, ZBGameManager* gm) {
    // Done before any object restarts, so whatever they draw from the level's generator belongs to
    // the new round. Without a root the level keeps the generator it has.
    if (gm) level.rng = gm->rng.CreateChild();

    Each(level.goals, [gm](ZBPawnCounter& g) { g.Init(gm); });
    // Searched for in the scene at each restart, inactive groups included, instead of being read
    // from a list of the level.
    for (ZBTileGroup* group : ZBUtils::FindAllComponents<ZBTileGroup>(true)) group->ResetPawnAlternation();
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartTweens, level);
    // Must stay ahead of the loop that puts hazards back at their start states, so the saved place
    // has the last word over anything this Init does.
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
    // Stops at the shorter of the two parallel lists. A hazard that is gone is skipped by index
    // and not removed, so the ones after it still match their own start states.
    for (size_t i = 0; i < level.physicsHazardsListForPositionReset.size() && i < level.startStates.size(); ++i)
        if (ZBPhysicsHazard* h = level.physicsHazardsListForPositionReset[i].Get()) {
            level.startStates[i].Apply(*h->transform());
            // Without this a hazard would be put back in place and then carry on with the speed it
            // had at the end of the last round.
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

    // First of two passes over the spawners: a quota depends on the sum of all team-0 weights, so
    // none can be handed out until all are collected.
    std::vector<int> teamZeroWeights;
    Each(level.spawners, [&](ZBSpawner& s) {
        if (s.teamIdx == 0) teamZeroWeights.push_back(s.spawnerPercentWeight);
    });
    const ZBPawnManager* pawns = level.pawnManager;
    // With no pawn manager or no teams the budget is 0, and so is each team-0 quota.
    const int maxPawns = pawns && !pawns->teams.empty() ? pawns->teams[0].maxPawns : 0;
    const std::vector<int> quotas = SpawnerQuotas(teamZeroWeights, maxPawns);
    size_t nextQuota = 0;
    // Hands out quotas in the order the weights were collected, so no spawner may join team 0
    // between the passes or nextQuota would run past the end. Spawners of teams 0, 1, 0 with
    // weights 1, 5, 3 and 20 pawns get 5, the fixed request and 15; the weight of 5 is not
    // counted.
    Each(level.spawners, [&](ZBSpawner& s) {
        constexpr int kOtherTeamsRequest = 9999999;
        s.Restart(s.teamIdx == 0 ? quotas[nextQuota++] : kOtherTeamsRequest);
    });

    Each(level.traps, [](ZBTrapController& t) { t.Restart(); });
    // Before the grounds' restart, as the altars: a door shut here is a ground that changed.
    Each(level.timedTraps, [](ZBTrap& t) { t.Restart(); });
    // Looked up as each shrine starts: a spawner a shrine took is no longer the main one.
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    // Comes after the spawners' restart, so a shrine is given a main spawner that already has its
    // quota for this round.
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
    // The stay position is assigned after the tile's own restart, so that restart cannot undo it.
    // Init restarts the tiles without this second step.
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
    // The owner is handed the target on its own object, which is null if there is none.
    Each(level.lightningCloudOwner, [](ZBLightningCloudsOwner& o) { o.Init(o.GetComponent<ZBTarget>()); });
    Each(level.destructibleObjects, [](ZBDestructibleObject& d) { d.Restart(); });
    Each(level.rotatingFences, [](ZBTarget& t) {
        if (ZBFenceRotate* fence = t.fanceRotate.Get()) fence->Restart();
    });
    // Kept last, as at Init, so the sounds start from objects that have all been restarted.
    ZBRegistryLooks::Call(ZBRegistryLooks::Installed().restartSounds, level);
}
