/*
 * Marks a strip of tiles as dangerous and blows the pawns that enter it towards an exit ground.
 * Init has to run first: it works out the push direction and the exit ground, then calls Restart,
 * which switches the fan on and marks the tiles. OnEnterPawn judges a pawn against dangerTiles and
 * lists it in pushPawns, FixedTick pushes whoever is listed, and OnExitPawn drops the pawn again.
 * SetDetectionBlocker changes the blocker list and has RefreshDetectionArea mark the strip anew,
 * so blockers also decide which tiles can catch a pawn.
 */
#include "level_objects/ZBFanController.h"

#include <algorithm>
#include <array>

#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBStep.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBBlockedTiles.h"
#include "level_objects/ZBDetectionArea.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "level_objects/ZBGoalWayPoint.h"

ZB_REGISTER_COMPONENT(ZBFanController);
ZB_REGISTER_METHOD(ZBFanController, ActiveFan);

using engine::Vector3;

namespace {

constexpr float kExitGroundRadius = 1.0f;

// A missing ground gives null, which IsDangerTile answers with false, so ShouldPush can pass
// either ground on unchecked.
ZBTileGroup* GroupOf(const engine::Ref<ZBGround>& ground) {
    ZBGround* g = ground.Get();
    return g ? g->TileGroup() : nullptr;
}

void RefreshPathPreview(ZBStepLevel* level) {
    if (level) level->RefreshSpawnToGoalPath();
}

}  // namespace

// pushDir and endGround are not among these fields; Init derives them from artFan, detectionArea
// and posExitGround.
void ZBFanController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, detectionArea);
    ZB_FIELD(v, artFan);
    ZB_FIELD(v, forcePush);
    ZB_FIELD(v, blockCurrentGroundOfBlocker);
    ZB_FIELD(v, maskGround);
    ZB_FIELD(v, posExitGround);
}

void ZBFanController::Init() {
    ZBDetectionArea* area = detectionArea.Get();
    // The push runs from the fan's art towards the detection area: art at (0,0,0) and area at
    // (0,0,4) give (0,0,1). Normalizing leaves the strength to forcePush alone, however far apart
    // the two stand.
    if (engine::Transform* art = artFan.Get(); art && area)
        pushDir = (area->transform()->position() - art->position()).normalized();
    if (engine::Transform* exit = posExitGround.Get()) {
        std::array<engine::Collider*, 20> found{};
        const int n = engine::Physics::OverlapSphereNonAlloc(exit->position(), kExitGroundRadius, found.data(),
                                                             static_cast<int>(found.size()), maskGround,
                                                             engine::QueryTriggerInteraction::Collide);
        // The first collider whose object carries a ZBGround wins, in the order the query returned
        // them; distances are not compared.
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = found[static_cast<size_t>(i)]->gameObject();
            if (ZBGround* ground = go ? go->GetComponent<ZBGround>() : nullptr) {
                endGround = ground;
                break;
            }
        }
    }
    Restart();
}

void ZBFanController::Restart() {
    isActive = true;
    pushPawns.clear();
    MakeDangerousTilesInDetectionArea(true);
    currentTileBlocked = nullptr;
}

void ZBFanController::FixedTick(ZBStep& step) {
    if (!isActive) return;
    // Scaling by the step time makes the gain independent of the step rate: a force of 5 with
    // steps of 0.02 s adds 0.1 per step, so 5 after a second.
    const Vector3 push = pushDir * forcePush * step.deltaTime;
    for (const engine::Ref<ZBPawn>& ref : pushPawns)
        if (ZBPawn* pawn = ref.Get())
            if (ZBPawnMovement* movement = pawn->movement.Get()) movement->velocity += push;
}

void ZBFanController::ActiveFan(bool active) {
    isActive = active;
    if (ZBDetectionArea* area = detectionArea.Get())
        area->SetGraphicsAreaActive(active, engine::ParticleSystem::StopBehavior::StopEmitting);
    MakeDangerousTilesInDetectionArea(active);
}

// Looks only at the tiles this fan marked itself; a tile that another source made dangerous does
// not count.
bool ZBFanController::IsDangerTile(const ZBTileGroup* group) const {
    if (!group) return false;
    return std::any_of(dangerTiles.begin(), dangerTiles.end(),
                       [group](const engine::Ref<ZBTileGroup>& t) { return t.Get() == group; });
}

void ZBFanController::SetTileDanger(ZBTileGroup& group, bool dangerous) {
    if (dangerous) {
        group.typeZone = ZBTileGroup::TypeZone::DANGEROUS;
        group.RegisterObjectUpdateItAsDangerous(gameObject());
        // The check keeps a tile listed once even when it is marked repeatedly, as Restart does
        // with tiles that are still marked.
        if (!IsDangerTile(&group)) dangerTiles.emplace_back(&group);
        return;
    }
    // The reset must come before the removal below, or it would wipe out the danger state that the
    // removal can bring back.
    group.typeZone = ZBTileGroup::TypeZone::DEFAULT;
    // Another source still registered turns the tile dangerous again.
    group.RemoveObjectUpdateItAsDangerous(gameObject());
    std::erase_if(dangerTiles, [&group](const engine::Ref<ZBTileGroup>& t) { return t.Get() == &group; });
}

void ZBFanController::MakeDangerousTilesInDetectionArea(bool active) {
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    for (const engine::Ref<ZBTileGroup>& ref : area->tileGroupsInside)
        if (ZBTileGroup* group = ref.Get()) SetTileDanger(*group, active);
    RefreshPathPreview(stepLevel);
}

// The tile a pawn is heading for counts as well as the one it stands on, so a pawn about to step
// onto the strip is already caught. A pawn without movement is not pushed.
bool ZBFanController::ShouldPush(const ZBPawn& pawn) const {
    const ZBPawnMovement* movement = pawn.movement.Get();
    if (!movement) return false;
    if (IsDangerTile(GroupOf(movement->currentGroundObject))) return true;
    return IsDangerTile(GroupOf(movement->nextTargetGround));
}

void ZBFanController::OnEnterPawn(ZBPawn& pawn) {
    if (!isActive || !ShouldPush(pawn)) return;
    // A pawn already listed is left as it is; a second entry would give it the push twice per
    // step.
    for (const engine::Ref<ZBPawn>& ref : pushPawns)
        if (ref.Get() == &pawn) return;
    pushPawns.emplace_back(&pawn);
    ZBPawnMovement* movement = pawn.movement.Get();
    if (movement) movement->SetCurrentGround(endGround.Get());
    // Basic pawns stop here: they get the push and the exit ground, while the waypoint, path and
    // goal changes below are for the others.
    if (pawn.IsBasicPawn()) return;
    if (ZBPawnManager* pawns = stepLevel ? stepLevel->Pawns() : nullptr)
        if (ZBGoalWayPoint* wayPoint = pawns->GetFirstAvailableWaypointFor(&pawn)) wayPoint->SetVisible(false);
    if (movement) {
        // The pawn now rides on the fan's push across tiles the fan itself marks dangerous, so its
        // path following is suspended and danger is ignored until OnExitPawn lowers both flags.
        movement->stopMovementPath = true;
        movement->ignoreDangerousZones = true;
    }
    if (ZBGround* ground = endGround.Get())
        if (ZBPawnAI* ai = pawn.ai2.Get()) ai->SetGoal(ground->transform()->position(), true);
}

void ZBFanController::OnExitPawn(ZBPawn& pawn) {
    if (!isActive) return;
    std::erase_if(pushPawns, [&pawn](const engine::Ref<ZBPawn>& p) { return p.Get() == &pawn; });
    ZBPawnMovement* movement = pawn.movement.Get();
    if (!movement) return;
    // Sheds the speed built up by the push but keeps the heading: a velocity of (0,0,8) becomes
    // (0,0,1).
    movement->velocity = movement->velocity.normalized();
    movement->ignoreDangerousZones = false;
    movement->stopMovementPath = false;
}

// Adds or removes a blocker without duplicates. Repeating a state leaves the list alone but still
// refreshes the area, which picks up a blocker that has moved to another tile.
void ZBFanController::SetDetectionBlocker(ZBTarget& target, bool blockState) {
    if (!isActive) return;
    const auto it = std::find_if(targetsBlockingFiringRange.begin(), targetsBlockingFiringRange.end(),
                                 [&target](const engine::Ref<ZBTarget>& t) { return t.Get() == &target; });
    const bool listed = it != targetsBlockingFiringRange.end();
    if (blockState && !listed) targetsBlockingFiringRange.emplace_back(&target);
    if (!blockState && listed) targetsBlockingFiringRange.erase(it);
    RefreshDetectionArea();
}

void ZBFanController::RefreshBlockedIndexes(const std::vector<engine::Ref<ZBTileGroup>>& tiles) {
    constexpr ZBBlockedTiles::Rule kRule{.onlySurfaceTiles = false, .needsFirstTile = true};
    // When Mark returns null, currentTileBlocked keeps its earlier value.
    if (ZBTileGroup* last = ZBBlockedTiles::Mark(board, tiles, targetsBlockingFiringRange, kRule, blockStatesPerTileIdxs))
        currentTileBlocked = last;
}

float ZBFanController::GetClosestBlockTileDist(const std::vector<engine::Ref<ZBTileGroup>>& tiles) const {
    return ZBBlockedTiles::ClosestSqrDistance(tiles, blockStatesPerTileIdxs, transform()->position());
}

void ZBFanController::RefreshDetectionArea() {
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    const std::vector<engine::Ref<ZBTileGroup>>& tiles = area->tileGroupsInside;
    // The order matters: the closest distance is computed from the flags this call fills, and the
    // loop below needs both.
    RefreshBlockedIndexes(tiles);
    const float closest = GetClosestBlockTileDist(tiles);
    const Vector3 from = transform()->position();
    // The index ties together the tile, its blocked flag and its graphic, so an empty entry is
    // skipped without shifting the ones after it.
    for (size_t i = 0; i < tiles.size(); ++i) {
        ZBTileGroup* tile = tiles[i].Get();
        if (!tile) continue;
        // Each tile is cleared first and marked again only if it lies on the danger line, so tiles
        // cut off by a blocker lose this fan's registration.
        SetTileDanger(*tile, false);
        const int idx = static_cast<int>(i);
        area->SetGraphicForTileActive(idx, false, engine::ParticleSystem::StopBehavior::StopEmitting);
        if (!ZBBlockedTiles::OnDangerLine(*tile, i, blockStatesPerTileIdxs, from, closest, blockCurrentGroundOfBlocker))
            continue;
        SetTileDanger(*tile, true);
        area->SetGraphicForTileActive(idx, true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
    RefreshPathPreview(stepLevel);
}
