// The registry's registrations and lookups on one level's lists: first match in registry
// order, always in the same order, so a step that asks gets the same answer on every replay.

#include <algorithm>
#include <string>

#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "board/ZBTileGroup.h"
#include "core/ZBGeneralPoolManager.h"
#include "engine/core/Log.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBPawnCounter.h"
#include "level/ZBRegistryLists.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBFreezeZone.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"

using registry::ActiveInHierarchy;
using registry::AddUnique;
using registry::Each;
using registry::RemoveItem;

namespace {

// The edge counts: an object exactly radius away is still inside.
bool WithinRadius(const engine::Component& c, const engine::Vector3& at, float radius) {
    return engine::Vector3::Distance(c.transform()->position(), at) <= radius;
}

// A reference whose target is gone reads as -1. Callers test the reference before comparing, so an
// object without a target does not answer a search for id -1.
int TargetIdOf(const engine::Ref<ZBTarget>& ref) {
    const ZBTarget* t = ref.Get();
    return t ? t->targetId : -1;
}

// A wanted id of -1 is a wildcard that takes any id. Only the trap, button and tile group lookups
// go through here; the other lookups by id compare exactly, so -1 has no such meaning there.
bool IdMatches(int id, int wanted) { return wanted == -1 || id == wanted; }

}  // namespace

// The key is the level's number followed by the text, and insert reports true only for a key not
// yet held. A message that names team 0 and one that names team 1 are therefore each written once,
// and the same text at two levels is written twice.
void ZBLevelContext::LogOnce(engine::LogLevel logLevel, const std::string& message) {
    if (loggedOnce.insert(std::to_string(static_cast<int>(logLevel)) + message).second)
        engine::Log::Write(logLevel, message);
}

// --- Registration ------------------------------------------------------------------------------

void ZBLevelContext::RegisterNewZBTarget(ZBTarget* newTarget) {
    // Every target of a level comes through here: asking the list itself made loading quadratic.
    if (newTarget && allZBTargetsHeld.Insert(*newTarget)) allZBTargets.emplace_back(newTarget);
    // A target made during play reaches the level as those found at Init do.
    ZBStepLevel* level = gameManager;
    // The null test must come before the links below, which read the target's members.
    if (!newTarget) return;
    // The links are set even when the target was already listed, so registering it again refreshes
    // them without adding a second entry.
    if (ZBExplosionBehaviour* blast = newTarget->explotions.Get()) blast->board = this;
    if (ZBDestructibleObject* destructible = newTarget->destructibleObject.Get()) destructible->board = this;
    // Without a game manager the board links above are already made and only the stepLevel ones
    // are left out.
    if (!level) return;
    if (ZBLifeController* life = newTarget->lifeController.Get()) life->stepLevel = level;
    if (ZBExplosionBehaviour* blast = newTarget->explotions.Get()) blast->stepLevel = level;
}
// The held set and the list must change together. The set answers first, so a target that was
// never registered costs no walk of the list.
void ZBLevelContext::UnregisterNewZBTarget(ZBTarget* target) {
    // A null target prunes the dead entries, as the list's removal always has.
    if (!target || allZBTargetsHeld.Erase(*target)) RemoveItem(allZBTargets, target);
}

// A repeated snowball is reported and dropped before its target is touched. The target goes
// through RegisterNewZBTarget, which accepts null, so a snowball without one needs no test here.
void ZBLevelContext::RegisterNewSnowBall(ZBSnowBall* newSnowBall) {
    if (!newSnowBall) return;
    if (!AddUnique(snowBalls, newSnowBall)) {
        engine::Log::Warning("You are registering the same snowBall muliple times", newSnowBall);
        return;
    }
    RegisterNewZBTarget(newSnowBall->target.Get());
}

// Works as RegisterNewSnowBall does, but also enters the target's physics body in physicBodies. A
// duplicate returns early and keeps the stepLevel it had.
void ZBLevelContext::RegisterNewPhysicHazzard(ZBPhysicsHazard* newHazzard, ZBStepLevel* level) {
    if (!newHazzard) return;
    if (!AddUnique(physicsHazards, newHazzard)) {
        engine::Log::Warning("You are registering the same hazzard multiple times", newHazzard);
        return;
    }
    // A hazard made during play (a cannon's ball) reaches the level as those found at Init do.
    if (level) newHazzard->stepLevel = level;
    if (ZBTarget* target = newHazzard->thisTarget.Get()) {
        RegisterNewZBTarget(target);
        RegisterNewPhysicObject(target->physicObject.Get());
    }
}

// Unlike the snowball and hazard registrations, a repeated body is passed over without a warning.
void ZBLevelContext::RegisterNewPhysicObject(ZBPhysicBody* newPhysicBody) { AddUnique(physicBodies, newPhysicBody); }
void ZBLevelContext::UnregisterPhysicObject(ZBPhysicBody* physicBody) { RemoveItem(physicBodies, physicBody); }
// The pools are handed over on every call, so a zone that is already listed still receives the
// current pool manager.
void ZBLevelContext::RegisterNewFreezeZone(ZBFreezeZone* zone) {
    if (!zone) return;
    AddUnique(freezeZones, zone);
    zone->pools = poolManager;
}
void ZBLevelContext::UnRegisterFreezeZone(ZBFreezeZone* zone) { RemoveItem(freezeZones, zone); }
void ZBLevelContext::RegisterNewZBDeathCounterItem(ZBDeathCounterItem* item) { AddUnique(deathCounterItems, item); }

// --- Lookups -------------------------------------------------------------------------------------

ZBTargetVolume* ZBLevelContext::FindTarget(std::string_view name) {
    // An empty name returns null quietly; only a real name that matches nothing is worth the
    // warning below.
    if (name.empty()) return nullptr;
    for (const auto& ref : targetVolumes)
        if (ZBTargetVolume* v = ref.Get(); v && v->targetName == name) return v;
    engine::Log::Warning("Unableto find target");
    return nullptr;
}

// The first goal already won takes precedence, whatever its place in the list; failing that, the
// first live goal answers. With goals A and B where only B is won, the result is B's volume, and
// with neither won it is A's. Null means there is no live goal or the chosen one has no volume.
ZBTargetVolume* ZBLevelContext::GetFinalGoal() {
    ZBPawnCounter* first = nullptr;
    for (const auto& ref : goals) {
        ZBPawnCounter* g = ref.Get();
        if (!g) continue;
        if (!first) first = g;
        if (g->goalIsWin) return g->volume.Get();
    }
    return first ? first->volume.Get() : nullptr;
}

// Spawners that belong to a special unit shrine are passed over, so a shrine listed first cannot
// stand in for the team's ordinary spawner.
ZBSpawner* ZBLevelContext::GetFirstSpawnerForTeam(int teamIdx) {
    for (const auto& ref : spawners)
        if (ZBSpawner* s = ref.Get(); s && s->teamIdx == teamIdx && !s->isSpecialUnitShrine) return s;
    // Levels without a spawner of the team are ordinary (menus, boards, most test levels).
    LogOnce(engine::LogLevel::Info,
            "Looking for a spawner for team: " + std::to_string(teamIdx) + "But no spawner was found, returning null");
    return nullptr;
}

// Null is an ordinary answer here and is not logged; GetShrineAlreadySpawned relies on it for
// levels without such a shrine.
ZBSpecialUnitsShrine* ZBLevelContext::GetSpecialUnitShrine(ZBPawnType pawnType) {
    for (const auto& ref : shrines)
        if (ZBSpecialUnitsShrine* s = ref.Get(); s && s->unitType == pawnType) return s;
    return nullptr;
}

namespace {

// The member pointer picks which index is compared, so the lookups by spell group and by run share
// one walk. Shrine spawners are not filtered out, unlike in GetFirstSpawnerForTeam. A miss is
// logged as an error, but once per team and index, so a caller may ask on every step.
ZBSpawner* SpawnerFor(ZBLevelContext& level, int teamIdx, int index, int ZBSpawner::*field) {
    for (const auto& ref : level.spawners)
        if (ZBSpawner* s = ref.Get(); s && s->teamIdx == teamIdx && s->*field == index) return s;
    level.LogOnce(engine::LogLevel::Error, "Looking for spawner for team: " + std::to_string(teamIdx) +
                                               " With spawner idx: " + std::to_string(index) +
                                               " But was not found, make sure that the idx is applied on the "
                                               "spawner object");
    return nullptr;
}

}  // namespace

ZBSpawner* ZBLevelContext::GetSpawnerForTeamBySpellApplyIdx(int teamIdx, int spellApplyIdx) {
    return SpawnerFor(*this, teamIdx, spellApplyIdx, &ZBSpawner::spellsReceiveGroupIdx);
}

ZBSpawner* ZBLevelContext::GetSpawnerForTeamByRunIndex(int teamIdx, int runIndex) {
    return SpawnerFor(*this, teamIdx, runIndex, &ZBSpawner::runIdx);
}

// The result is a shared buffer, not a fresh list: the next call to this method,
// GetAllActiveSpawnersForTeam or anything built on them overwrites it. Copy it before making
// another such lookup. Inactive spawners and shrine spawners are included, and a team without
// spawners gets an empty list.
const std::vector<ZBSpawner*>& ZBLevelContext::GetAllSpawnersForTeam(int teamIdx) {
    bakedFoundSpawnersForTeam.clear();
    for (const auto& ref : spawners)
        if (ZBSpawner* s = ref.Get(); s && s->teamIdx == teamIdx) bakedFoundSpawnersForTeam.push_back(s);
    if (bakedFoundSpawnersForTeam.empty())
        LogOnce(engine::LogLevel::Info, "Looking for a spawner for team: " + std::to_string(teamIdx) +
                                            "But no spawner was found, returning null");
    return bakedFoundSpawnersForTeam;
}

// A spawner counts as active until it has sent its units, and after that for as long as one of its
// pawns is active and alive. One that has sent three pawns drops out when the third dies, while an
// unsent one stays in even with no pawns. The result shares its buffer with GetAllSpawnersForTeam.
const std::vector<ZBSpawner*>& ZBLevelContext::GetAllActiveSpawnersForTeam(int teamIdx) {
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

// Looks at team 0 only and keeps the order of first appearance: active spawners with run indexes
// 2, 1, 2 give 2, 1. It fills the shared team buffer on the way, so a list obtained earlier from
// the team lookups is replaced.
const std::vector<int32_t>& ZBLevelContext::GetUniqueActiveSpawnersIdxs() {
    bakedFoundSpawnersUniqueIds.clear();
    for (const ZBSpawner* s : GetAllActiveSpawnersForTeam(0))
        if (std::find(bakedFoundSpawnersUniqueIds.begin(), bakedFoundSpawnersUniqueIds.end(), s->runIdx) ==
            bakedFoundSpawnersUniqueIds.end())
            bakedFoundSpawnersUniqueIds.push_back(s->runIdx);
    return bakedFoundSpawnersUniqueIds;
}

// Returns its own vector, so the result outlives later lookups, though the call still refills the
// shared team buffer. Spawners inactive in the hierarchy are left out here, which
// GetAllSpawnersForTeam does not do.
std::vector<ZBSpawner*> ZBLevelContext::GetAllSpawnersFromRunIdx(int runIdx, int teamIdx, bool onlyNonSendedOnes) {
    std::vector<ZBSpawner*> out;
    for (ZBSpawner* s : GetAllSpawnersForTeam(teamIdx))
        if (ActiveInHierarchy(*s) && s->runIdx == runIdx && (!onlyNonSendedOnes || !s->alreadySendedUnits))
            out.push_back(s);
    return out;
}

// Coins sit in the same list and are skipped. A gem counts as collected when it is claimed now or
// its progress was collected already, so with three gems, one of them claimed, and two coins the
// answers are 3 and 1.
int ZBLevelContext::CountGems(bool collectedOnly) {
    int count = 0;
    for (const auto& ref : gems)
        if (const ZBCollectibleInGameCoin* g = ref.Get();
            g && !g->isCoin && (!collectedOnly || g->isClaimed || g->AlreadyProgressCollected()))
            ++count;
    return count;
}

// A missing shrine, or a shrine without a spawner, reads as not spawned.
bool ZBLevelContext::GetShrineAlreadySpawned(ZBPawnType pawnType) {
    const ZBSpecialUnitsShrine* shrine = GetSpecialUnitShrine(pawnType);
    const ZBSpawner* spawner = shrine ? shrine->spawner.Get() : nullptr;
    return spawner && spawner->alreadySpawnedUnits;
}

// Only the team's first spawner outside the shrines decides; later ones of the same team are not
// asked.
bool ZBLevelContext::GetForTeamWasAlreadySpawned(int teamIdx) {
    if (!initialised) return false;
    const ZBSpawner* s = GetFirstSpawnerForTeam(teamIdx);
    return s && s->alreadySpawnedUnits;
}

bool ZBLevelContext::GetTeamWasAlreadySend(int teamIdx) {
    if (!initialised) return false;
    for (const auto& ref : spawners) {
        const ZBSpawner* s = ref.Get();
        if (!s) return true;  // a registered spawner no longer exists
        if (s->teamIdx == teamIdx && s->alreadySendedUnits) return true;
    }
    return false;
}

// Spans the spawners of all teams, shrines included. An entry whose spawner is gone makes the
// answer false, while an empty list gives true once the level is initialised.
bool ZBLevelContext::GetForSpawnersAlreadySpawned() {
    if (!initialised) return false;
    for (const auto& ref : spawners)
        if (const ZBSpawner* s = ref.Get(); !s || !s->alreadySpawnedUnits) return false;
    return true;
}

// Buttons are kept in the trap list too, so they are excluded by target type. With id -1 this
// finds the first incremental trap of the level.
ZBTrapController* ZBLevelContext::GetIncrementalTrap(int targetId) {
    for (const auto& ref : traps) {
        ZBTrapController* t = ref.Get();
        const ZBTarget* target = t ? t->thisTarget.Get() : nullptr;
        if (target && target->targetType != ZBTargetType::Button && t->isIncrementalTrap &&
            IdMatches(target->targetId, targetId))
            return t;
    }
    return nullptr;
}

// Buttons are not excluded here, so a button listed ahead of a trap with the same id is the one
// returned.
ZBTrapController* ZBLevelContext::GetTrapById(int targetId) {
    for (const auto& ref : traps) {
        ZBTrapController* t = ref.Get();
        const ZBTarget* target = t ? t->thisTarget.Get() : nullptr;
        if (target && IdMatches(target->targetId, targetId)) return t;
    }
    return nullptr;
}

// The counterpart of GetIncrementalTrap for buttons; it returns the target itself rather than the
// controller that holds it.
ZBTarget* ZBLevelContext::GetGameplayBtn(int targetId) {
    for (const auto& ref : traps) {
        ZBTrapController* t = ref.Get();
        ZBTarget* target = t ? t->thisTarget.Get() : nullptr;
        if (target && target->targetType == ZBTargetType::Button && IdMatches(target->targetId, targetId))
            return target;
    }
    return nullptr;
}

namespace {

// With -1 the first live group of the list is returned, whatever its id.
ZBTileGroup* GroupById(const ZBLevelContext::List<ZBTileGroup>& list, int groundId) {
    for (const auto& ref : list)
        if (ZBTileGroup* g = ref.Get(); g && IdMatches(g->groundId, groundId)) return g;
    return nullptr;
}

}  // namespace

ZBTileGroup* ZBLevelContext::GetBuilderBlock(int groundId) { return GroupById(gapBuilderBlocks, groundId); }
ZBTileGroup* ZBLevelContext::GetGapBlock(int groundId) { return GroupById(gapBlocks, groundId); }

// Matches the id exactly. A destructible whose target is gone is skipped before its id is read.
ZBDestructibleObject* ZBLevelContext::GetDestructible(int targetId) {
    for (const auto& ref : destructibleObjects)
        if (ZBDestructibleObject* d = ref.Get(); d && d->thisTarget && TargetIdOf(d->thisTarget) == targetId) return d;
    return nullptr;
}

ZBLightningCloudsOwner* ZBLevelContext::GetLightningSockedById(int targetId) {
    for (const auto& ref : lightningCloudOwner) {
        ZBLightningCloudsOwner* o = ref.Get();
        const ZBTarget* target = o ? o->thisTarget.Get() : nullptr;
        // A target that holds a pawn is passed over even if its id fits, and the search goes on to
        // the next owner.
        if (target && !target->HoldsPawn() && target->targetId == targetId) return o;
    }
    return nullptr;
}

ZBTarget* ZBLevelContext::GetRotatingFenceByID(int id) {
    for (const auto& ref : rotatingFences)
        if (ZBTarget* t = ref.Get(); t && t->targetId == id) return t;
    return nullptr;
}

// The fence keeps its two move points as game objects, so the point's object is compared, not the
// component. The result is the fence's target, since rotatingFences lists targets.
ZBTarget* ZBLevelContext::IsAFenceRotatePOI(const ZBPointOfInterestForPawns* poi) {
    if (!poi) return nullptr;
    const engine::GameObject* object = poi->gameObject();
    for (const auto& ref : rotatingFences) {
        ZBTarget* t = ref.Get();
        const ZBFenceRotate* fence = t ? t->fanceRotate.Get() : nullptr;
        if (fence && (fence->rightMovePOI.Get() == object || fence->leftMovePOI.Get() == object)) return t;
    }
    return nullptr;
}

ZBPushableTileObject* ZBLevelContext::IsAPushablePOI(const ZBPointOfInterestForPawns* poi) {
    if (!poi) return nullptr;
    for (const auto& ref : pushableTileObjects) {
        ZBPushableTileObject* p = ref.Get();
        // A block that is inactive in the hierarchy does not own its points for this query,
        // whereas GetPushblockByID finds it all the same.
        if (!p || !ActiveInHierarchy(*p)) continue;
        for (const auto& point : p->pointsOfInterest)
            if (point.Get() == poi) return p;
    }
    return nullptr;
}

ZBPlanksRefill* ZBLevelContext::GetPlanksRefillByID(int id) {
    for (const auto& ref : planksRefills)
        if (ZBPlanksRefill* p = ref.Get(); p && p->targetComp && TargetIdOf(p->targetComp) == id) return p;
    return nullptr;
}

ZBPushableTileObject* ZBLevelContext::GetPushblockByID(int id) {
    for (const auto& ref : pushableTileObjects)
        if (ZBPushableTileObject* p = ref.Get(); p && p->thisTarget && TargetIdOf(p->thisTarget) == id) return p;
    return nullptr;
}

// Gap blocks and builder blocks share one range of ids, so both lists are searched. The comparison
// is exact: -1 is no wildcard here.
bool ZBLevelContext::TryToFindIdxOnGrounds(int idx) {
    for (const List<ZBTileGroup>* list : {&gapBlocks, &gapBuilderBlocks})
        for (const auto& ref : *list)
            if (const ZBTileGroup* g = ref.Get(); g && g->groundId == idx) return true;
    return false;
}

// Counts up until an id is unused: with grounds 1, 2 and 4 and a start of 1 it returns 3. Nothing
// is reserved, so asking twice without registering a ground in between gives the same id.
int ZBLevelContext::GetFirstGroundIDAvailable(int startFrom) {
    int id = startFrom;
    while (TryToFindIdxOnGrounds(id)) ++id;
    return id;
}

// Target ids are unique across all these lists together, not within each. A new kind of object
// that carries a target id needs its own loop here, or GetFirstTargetIDAvailable could hand out an
// id already in use.
bool ZBLevelContext::TryToFindIdxOnTargets(int idx) {
    // Objects without a target have no id to collide with.
    for (const auto& ref : traps)
        if (const ZBTrapController* t = ref.Get(); t && t->thisTarget && TargetIdOf(t->thisTarget) == idx) return true;
    for (const auto& ref : rotatingFences)
        if (const ZBTarget* t = ref.Get(); t && t->targetId == idx) return true;
    for (const auto& ref : pushableTileObjects)
        if (const ZBPushableTileObject* p = ref.Get(); p && p->thisTarget && TargetIdOf(p->thisTarget) == idx)
            return true;
    for (const auto& ref : planksRefills)
        if (const ZBPlanksRefill* p = ref.Get(); p && p->targetComp && TargetIdOf(p->targetComp) == idx) return true;
    for (const auto& ref : lightningCloudOwner)
        if (const ZBLightningCloudsOwner* o = ref.Get(); o && o->thisTarget && TargetIdOf(o->thisTarget) == idx)
            return true;
    for (const auto& ref : destructibleObjects)
        if (const ZBDestructibleObject* d = ref.Get(); d && d->thisTarget && TargetIdOf(d->thisTarget) == idx)
            return true;
    // Coins count as well as gems, because each may carry a target id.
    for (const auto& ref : gems)
        if (const ZBCollectibleInGameCoin* g = ref.Get(); g && g->targetComp && TargetIdOf(g->targetComp) == idx)
            return true;
    return false;
}

// Searches as GetFirstGroundIDAvailable does, and likewise reserves nothing.
int ZBLevelContext::GetFirstTargetIDAvailable(int startFrom) {
    int id = startFrom;
    while (TryToFindIdxOnTargets(id)) ++id;
    return id;
}

// --- Board changes ------------------------------------------------------------------------------

void ZBLevelContext::LevelChanged(const engine::Vector3& at, float radius) {
    // All three passes measure from the object's own position. A pushable block just outside the
    // radius is skipped even if one of its points of interest lies inside.
    ForcePushablePOIsRefresh(at, radius);
    ForceDestructiblesPOIsActive(at, radius);
    ForcePOIGroundCheck(at, radius);
}

void ZBLevelContext::ForcePushablePOIsRefresh(const engine::Vector3& at, float radius) {
    Each(pushableTileObjects, [&](ZBPushableTileObject& p) {
        if (ActiveInHierarchy(p) && WithinRadius(p, at, radius)) p.CheckActivatePOIsAfterTime();
    });
}

void ZBLevelContext::ForceDestructiblesPOIsActive(const engine::Vector3& at, float radius) {
    Each(destructibleObjects, [&](ZBDestructibleObject& d) {
        const ZBTarget* target = d.thisTarget.Get();
        const ZBLifeController* life = target ? target->lifeController.Get() : nullptr;
        // A destructible without a life controller cannot die and counts as alive as long as it
        // has a target. The dead are left out, so a change nearby does not switch their points on
        // again.
        const bool alive = target && (!life || !life->IsDead());
        if (alive && WithinRadius(d, at, radius)) d.ShoudActivatePOIs(true);
    });
}

void ZBLevelContext::ForcePOIGroundCheck(const engine::Vector3& at, float radius) {
    Each(pointsOfInterest, [&](ZBPointOfInterestForPawns& p) {
        // Disabled points are not checked.
        if (p.isEnable && WithinRadius(p, at, radius)) p.CheckGroundExist();
    });
}
