// The registry's fixed step: every level object ticked in one fixed order.
#include "level/ZBWorldManager.h"

#include "board/ZBGroundDynamic.h"
#include "core/ZBStep.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBRegistryLists.h"
#include "level_objects/ZBApplyForceZone.h"
#include "level_objects/ZBBuilderPOIs.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBCoinTrails.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBHarpiesZone.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBPawnCounter.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPortal.h"
#include "level_objects/ZBPropInGame.h"
#include "level_objects/ZBPushableTileObject.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBSharkHazzard.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBTrapController.h"
#include "level_objects/ZBWakeUpRigidBody.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"

namespace {

using registry::ActiveInHierarchy;
using registry::Each;

}  // namespace

// Ticks the lists in an order that matters, since later objects see what earlier ones did in the
// same step. Some lists are guarded by active or enabled tests; the others are ticked even while
// their object is hidden, so those objects must deal with that themselves. step.world is used
// without a test and must be set.
void ZBWorldManager::FixedTick(ZBStep& step) {
    ZBLevelContext& level = *step.world;
    // Moving ground goes first, so everything ticked after it meets the ground where it stands in
    // this step.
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
    // Being active and being enabled are separate tests: a disabled hazard on a visible object is
    // skipped, and so is an enabled one under a hidden parent.
    Each(level.physicsHazards, [&](ZBPhysicsHazard& h) {
        if (ActiveInHierarchy(h) && h.enabled()) h.FixedTick(step);
    });
    Each(level.forceTraps, [&](ZBForceTrap& t) { t.FixedTick(step); });
    Each(level.freezeZones, [&](ZBFreezeZone& z) { z.FixedTick(step); });
    Each(level.snowBalls, [&](ZBSnowBall& s) {
        if (ActiveInHierarchy(s)) s.FixedTick(step);
    });
    // Fire zones are the one list here tied to the round: outside an active round they get no tick
    // at all, while the other lists go on.
    if (step.roundActive)
        Each(level.fireZones, [&](ZBFireZone& z) {
            if (ActiveInHierarchy(z)) z.FixedTick(step);
        });
    Each(level.forceZones, [&](ZBApplyForceZone& z) {
        if (ActiveInHierarchy(z) && z.enabled()) z.FixedTick(step);
    });
    Each(level.spawners, [&](ZBSpawner& s) { s.FixedTick(step); });
    Each(level.harpiesZones, [&](ZBHarpiesZone& h) { h.FixedTick(step); });
    // Bodies tick after the traps, hazards, zones and spawners above, so they meet what those did
    // in this step. Hidden ones wait until they are shown.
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
    // The tick is not guarded, so a hidden block still gets it, and the check for its return
    // follows in the same call.
    Each(level.pushableTileObjects, [&](ZBPushableTileObject& p) {
        p.FixedTick(step);
        // A block that died and was hidden by its death events comes back at its start place.
        const ZBTarget* target = p.thisTarget.Get();
        const ZBLifeController* life = target ? target->lifeController.Get() : nullptr;
        // All four conditions are needed: a block hidden while alive stays hidden, a dead one
        // still in view waits until it is hidden, and one without a life or without willRespawn
        // does not come back during the round. The return uses the same ReStart as a new round.
        if (!ActiveInHierarchy(p) && life && life->IsDead() && p.willRespawn) p.ReStart();
    });
    Each(level.pointsOfInterest, [&](ZBPointOfInterestForPawns& p) {
        if (ActiveInHierarchy(p)) p.FixedTick(step);
    });
    Each(level.detectionAreas, [&](ZBDetectionArea& d) { d.FixedTick(step); });
    Each(level.lightningClouds, [&](ZBLightningCloudHazard& l) { l.FixedTick(step); });
    Each(level.planksRefills, [&](ZBPlanksRefill& p) { p.FixedTick(step); });
    // These are the single ZBTrap objects; the trap controllers are a separate list and were
    // ticked near the start of the step.
    Each(level.timedTraps, [&](ZBTrap& t) {
        if (ActiveInHierarchy(t)) t.FixedTick(step);
    });
    Each(level.builderPOIs, [&](ZBBuilderPOIs& b) { b.FixedTick(step); });
    // Way points that Init or Restart switched off are inactive, so this test is what keeps them
    // out of the step.
    Each(level.wayPointGoals, [&](ZBGoalWayPoint& w) {
        if (ActiveInHierarchy(w)) w.FixedTick(step);
    });
    Each(level.fanControllers, [&](ZBFanController& f) { f.FixedTick(step); });
    Each(level.deathCounterItems, [](ZBDeathCounterItem& d) { d.Tick(); });
    Each(level.coinTrails, [&](ZBCoinTrails& c) { c.FixedTick(step); });
    // Goals come after the bodies, hazards and portals, so they work with the positions and losses
    // this step has already produced.
    Each(level.goals, [&](ZBPawnCounter& g) { g.FixedTick(step); });
    Each(level.destructibleObjects, [&](ZBDestructibleObject& d) { d.FixedTick(step); });
    // Placed after goals, death counters and destructible objects, so a condition that depends on
    // them can be met in the same step and not one later.
    Each(level.conditionalEvents, [&](ZBInGameConditionalEventSystem& c) {
        if (ActiveInHierarchy(c) && c.enabled()) c.FixedTick(step);
    });
    // Last, so a zone sees where this step left everything in it.
    Each(level.reactiveZones, [](ZBReactiveZone& z) {
        if (ActiveInHierarchy(z) && z.enabled()) z.CheckZone();
    });
    // Checked after the reactive zones, so a camp sees what those zones changed in this step. Like
    // them it is handed no step value.
    Each(level.camps, [](ZBCampController& c) {
        if (ActiveInHierarchy(c) && c.enabled()) c.Check();
    });
}
