#include "level/ZBStuckPawns.h"

#include <algorithm>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBTypeSpells.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBPawnCounter.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "level_objects/ZBReactiveZone.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBSwitcher.h"
#include "level_objects/ZBTrap.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "profile/ZBSpells.h"

using engine::Vector3;

namespace {

// A goal this close (squared) to a group's top is reached from it, as the walk judges it.
constexpr float kGoalReachSq = 8.0f;
// And a group whose centre is this near a goal in x and z, whatever the heights.
constexpr float kGoalFlatReach = 0.75f * ZBTilesUtils::cellSize;
// How far below an edge or an open gap a falling walker may land.
constexpr float kDropReach = 20.0f;
// A board has far fewer cells; the cap only bounds a broken one.
constexpr size_t kMaxGroups = 1024;

template <class T> bool AnyAlive(const std::vector<engine::Ref<T>>& list) {
    return std::any_of(list.begin(), list.end(), [](const engine::Ref<T>& ref) { return ref.IsAlive(); });
}

// Bodies of the level's own, not the pawns' (every pawn registers its body there).
bool LooseBodies(const std::vector<engine::Ref<ZBPhysicBody>>& bodies) {
    for (const auto& ref : bodies)
        if (const ZBPhysicBody* body = ref.Get(); body && !body->gameObject()->GetComponent<ZBPawn>()) return true;
    return false;
}

// Objects that open or close the board, move or carry pawns, or make pawns of their own.
bool LevelHasWayChangers(const ZBLevelContext& l) {
    // Blocks, walls, cracked floors and builder gaps change only by a special pawn, or by one of
    // these, so they need no entry of their own.
    if (AnyAlive(l.dynamicGrounds) || AnyAlive(l.physicsHazards) || AnyAlive(l.snowBalls) || AnyAlive(l.generators) ||
        AnyAlive(l.traps) || AnyAlive(l.linearTraps) || AnyAlive(l.movementHazards) || AnyAlive(l.forceTraps) ||
        AnyAlive(l.forceZones) || AnyAlive(l.shrines) || AnyAlive(l.harpiesZones) || AnyAlive(l.playerButtons) ||
        AnyAlive(l.detectionAreas) || AnyAlive(l.ropesBridge) || LooseBodies(l.physicBodies) ||
        AnyAlive(l.wakeUpRigidBodies) || AnyAlive(l.dangerousEnemies) || AnyAlive(l.portals) || AnyAlive(l.gapBlocks) ||
        AnyAlive(l.fanControllers) || AnyAlive(l.rotatingFences) || AnyAlive(l.navMeshlinks) || AnyAlive(l.camps))
        return true;
    // Wired by events, so the registry keeps no list of them.
    return !ZBUtils::FindAllComponents<ZBReactiveZone>(true).empty() ||
           !ZBUtils::FindAllComponents<ZBSwitcher>(true).empty() ||
           !ZBUtils::FindAllComponents<ZBInGameConditionalEventSystem>(true).empty();
}

bool SpecialPawnLeft(const ZBLevelContext& level, const ZBPawnManager& pawns) {
    for (int i = 0; i < pawns.numPawns; ++i) {
        const ZBPawn* pawn = pawns.GetPawnAt(i);
        if (!pawn || pawn->IsBasicPawn() || !pawns.IsPawnInPlay(i) || pawn->inFinalGoal) continue;
        const ZBLifeController* life = pawn->lifeController.Get();
        if (!life || !life->IsDead() || !life->canDie) return true;
    }
    // Still to come: any pawn a spawner holds may carry events of its own, so all count.
    for (const auto& ref : level.spawners) {
        const ZBSpawner* spawner = ref.Get();
        if (!spawner) continue;
        if (spawner->specialPawnQueue.type != ZBPawnType::Invalid && !spawner->specialPawnQueue.spawned) return true;
        for (const SpawnData& entry : spawner->spawnQueue)
            if (!entry.spawned && entry.type != ZBPawnType::Invalid) return true;
    }
    return false;
}

bool TimedEventLeft(const ZBEventsOverTimeMananger* events) {
    if (!events) return false;
    for (const ZBOnTimeEvent& e : events->eventsPerTime)
        if (e.type == ZBOnTimeEventType::FullRoundTimer && !e.alreadyPlayed) return true;
    return false;
}

bool NearGoal(const ZBTileGroup& group, const Vector3& at) {
    const Vector3 top = group.GetTileTop();
    const float dx = at.x - top.x;
    const float dz = at.z - top.z;
    // Generous on purpose: a goal judged out of reach ends a round.
    return group.ContainsPoint(at) || (at - top).sqrMagnitude() < kGoalReachSq ||
           dx * dx + dz * dz < kGoalFlatReach * kGoalFlatReach;
}

bool IsGoalGroup(const ZBLevelContext& level, const ZBTileGroup& group) {
    for (const auto& ref : level.goals)
        if (const ZBPawnCounter* goal = ref.Get(); goal && NearGoal(group, goal->transform()->position())) return true;
    for (const auto& ref : level.targetVolumes)
        if (const ZBTargetVolume* goal = ref.Get(); goal && NearGoal(group, goal->transform()->position())) return true;
    return false;
}

std::vector<engine::RaycastHit>& DropHits() {
    static std::vector<engine::RaycastHit> hits(16);
    return hits;
}

ZBTileGroup* LandingBelow(const ZBLevelContext& level, const Vector3& from) {
    return ZBTilesUtils::RayCastHitTile(level, from, Vector3::down, kDropReach, DropHits(), true);
}

}  // namespace

void ZBStuckPawns::StartRound(const ZBLevelContext& level) { waysFixed_ = !LevelHasWayChangers(level); }

bool ZBStuckPawns::SpellMayChangeWays(const ZBSpells* spell) {
    return spell && spell->typeSpell != ZBTypeSpells::GodSpeed && spell->typeSpell != ZBTypeSpells::None;
}

bool ZBStuckPawns::WayToGoalFrom(const ZBLevelContext& level, ZBTileGroup* start) {
    if (!start) return true;
    std::vector<ZBTileGroup*> seen{start};
    for (size_t next = 0; next < seen.size(); ++next) {
        ZBTileGroup* group = seen[next];
        if (IsGoalGroup(level, *group)) return true;
        if (seen.size() > kMaxGroups) return true;  // a board this big is not judged
        auto reach = [&seen](ZBTileGroup* g) {
            if (g && std::find(seen.begin(), seen.end(), g) == seen.end()) seen.push_back(g);
        };
        if (group->IsOpenGap()) reach(LandingBelow(level, group->GetTileBottom()));
        for (int d = 0; d < static_cast<int>(ZBTileDirection::COUNT); ++d) {
            const ZBTileGroup::ZBTileLink link = group->NavLinkToward(static_cast<ZBTileDirection>(d), false);
            if (link.linkType == ZBTileGroup::ZBTileLinkType::Blocked) continue;
            ZBTileGroup* neighbour = link.tile.Get();
            reach(neighbour);
            // Off an edge or down a drop the walker lands on whatever lies below.
            if (link.linkType == ZBTileGroup::ZBTileLinkType::None) {
                const Vector3 beyond = group->GetTileTop() +
                                       ZBTilesUtils::ToVector(static_cast<ZBTileDirection>(d)) * ZBTilesUtils::cellSize +
                                       Vector3::up * 0.5f;
                reach(LandingBelow(level, beyond));
            }
        }
    }
    return false;
}

int ZBStuckPawns::Count(const ZBLevelContext& level, const ZBPawnManager& pawns, const ZBEventsOverTimeMananger* events,
                        bool waySpellLeft) {
    if (!waysFixed_ || waySpellLeft || SpecialPawnLeft(level, pawns) || TimedEventLeft(events)) return 0;
    judged_.clear();
    int stuck = 0;
    for (int i = 0; i < pawns.numPawns; ++i) {
        ZBPawn* pawn = pawns.GetPawnAt(i);
        if (!pawn || pawn->teamIdx != 0 || !pawn->IsBasicPawn() || !pawns.IsPawnInPlay(i) || pawn->inFinalGoal)
            continue;
        const ZBLifeController* life = pawn->lifeController.Get();
        if (life && life->IsDead()) continue;
        ZBGround* ground = pawn->movement->currentGroundObject.Get();
        ZBTileGroup* group = ground ? ground->TileGroup() : nullptr;
        if (!group) continue;  // in the air: judged once it lands
        auto it = std::find_if(judged_.begin(), judged_.end(), [group](const auto& j) { return j.first == group; });
        if (it == judged_.end()) {
            judged_.emplace_back(group, WayToGoalFrom(level, group));
            it = judged_.end() - 1;
        }
        if (!it->second) stuck += 1;
    }
    return stuck;
}
