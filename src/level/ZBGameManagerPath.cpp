// The level root's spawn-to-goal path preview: the branches the first spawner's pawns would
// walk, their arrows, the change highlight, the death counters on falls and dangerous tiles,
// and the path efficiency (the share of pawns that would reach the goal safely).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/ZBPathFromPointToPoint.h"
#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBStepEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/Instantiate.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "level_objects/ZBPawnCounter.h"
#include "level/ZBPawnGoal.h"

using engine::Vector3;

namespace {

// A point moved this far or less is the same point.
constexpr float kSamePointDist = 0.1f;
constexpr float kRampDrop = 1.0f;
constexpr float kArrowDrop = 0.28f;
// Nav-mesh corners further than a tile group from any tile stay where they are.
constexpr float kCornerSnapReach = 4.0f;
// How far the walk looks for its first tile, and how far below a spawner its pawns may land.
constexpr float kWalkStartReach = 4.0f;
constexpr float kSpawnerDropReach = 20.0f;

bool IsDangerous(const ZBTileGroup* g) { return g && g->typeZone == ZBTileGroup::TypeZone::DANGEROUS; }

ZBGround* GroundOf(ZBTileGroup* g) { return g ? g->GetGround() : nullptr; }

bool Contains(const std::vector<ZBTileGroup*>& list, const ZBTileGroup* g) {
    return std::find(list.begin(), list.end(), g) != list.end();
}

// The collider point nearest p, or p itself on a ground without collider.
Vector3 NearestOn(const ZBGround* ground, const Vector3& p) {
    const engine::Collider* c = ground ? ground->groundCollider.Get() : nullptr;
    return c ? c->ClosestPoint(p) : p;
}

std::string EfficiencyText(float efficiency) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(efficiency * 100.0f));
    return buffer;
}

// Where the predicted walk begins: the spawner itself when it stands on the board, else the
// top of the ground its pawns drop onto. A spawner hovering over the board is further than
// the walk's reach from any tile, and the preview would have no branch at all.
Vector3 WalkStart(ZBBoardLevel& board, const ZBSpawner& spawner) {
    const Vector3 at = spawner.transform()->position();
    ZBTile* tile = nullptr;
    if (ZBTilesUtils::GetClosestTileToPosition(board, at, kWalkStartReach, tile, nullptr, true, true)) return at;
    std::vector<engine::RaycastHit> hits(10);
    const ZBTileGroup* below = ZBTilesUtils::RayCastHitTile(board, at, Vector3::down, kSpawnerDropReach, hits, true);
    return below ? below->GetTileTop() : at;
}

bool HasAttempt(const ZBGameManager& gm) {
    ZBPlayerProfile* profile = gm.Profile();
    const ScriptableLevelData* level = gm.currentLevelData.Get();
    const ZBPlayerLevelProgression* record = profile && level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
    return record && record->attempts > 0;
}

}  // namespace

void ZBGameManager::RefreshSpawnToGoalPath() {
    if (!showSpawnToGoalPath) return;
    // The arrows are the frame side's: it hides them all before this preview's go out.
    std::vector<ZBStepPathArrow>& arrows = StepEvents().pathArrows;
    arrows.push_back(ZBStepPathArrow::Of(ZBStepPathArrow::Kind::Cleared));

    pathsToGoalAmount = 0;
    if (ZBSpawner* spawner = level_->GetFirstSpawnerForTeam(0); spawner && !pathsToGoals.empty())
        pathsToGoalAmount = ZBPawnAI::GetPaths(level_, WalkStart(*level_, *spawner), spawner->GetStartDirectionForPawns(),
                                               pathsToGoals, 0, -1, 1.0f, {}, 0);
    const size_t amount = static_cast<size_t>(pathsToGoalAmount);

    // Change detection against the last preview shown.
    const bool hadPrevious = !prevPathPoints.empty();
    bool changed = false;
    if (hadPrevious) {
        changed = prevPathPoints.size() != amount;
        for (size_t i = 0; i < amount; ++i) {
            ZBPathFromPointToPoint& path = pathsToGoals[i];
            if (i >= prevPathPoints.size()) {
                path.pathChangeIdx = 0;
                continue;
            }
            const std::vector<Vector3>& prevPoints = prevPathPoints[i];
            const std::vector<bool>& prevDangers = prevPathDangers[i];
            if (path.points.size() != prevPoints.size()) {
                path.pathChangeIdx = prevPoints.size() < path.points.size() ? static_cast<int>(prevPoints.size()) : -1;
                changed = true;
                continue;
            }
            path.pathChangeIdx = -1;
            for (size_t j = 0; j < path.points.size(); ++j) {
                const ZBTileGroup* g = j < path.tileGroups.size() ? path.tileGroups[j] : nullptr;
                const bool dangerDiffers = g && j < prevDangers.size() && IsDangerous(g) != prevDangers[j];
                if (dangerDiffers || (path.points[j] - prevPoints[j]).magnitude() > kSamePointDist) {
                    path.pathChangeIdx = static_cast<int>(j);
                    changed = true;
                    break;
                }
            }
        }
    } else {
        for (size_t i = 0; i < amount; ++i) pathsToGoals[i].pathChangeIdx = -1;
    }

    bool dangerFound = false;
    if (changed || !hadPrevious) {
        if (changed)
            if (ZBDeathCounterManager* deaths = deathCounterManager.Get()) {
                // Only the branches written now: the records past them are stale.
                const std::vector<ZBPathFromPointToPoint> current(pathsToGoals.begin(),
                                                                  pathsToGoals.begin() + pathsToGoalAmount);
                deaths->OnPathChanged(prevPathTileGroups, current);
            }
        prevPathPoints.resize(amount);
        prevPathDangers.resize(amount);
        prevPathTileGroups.resize(amount);
        // Each branch's changed arrows start again (Cleared: branch is the count).
        ZBStepPathArrow& cleared = StepEvents().pathArrows.back();
        cleared.isNew = true;
        cleared.branch = static_cast<int32_t>(amount);
        for (size_t i = 0; i < amount; ++i) {
            const ZBPathFromPointToPoint& path = pathsToGoals[i];
            prevPathPoints[i] = path.points;
            prevPathTileGroups[i] = path.tileGroups;
            prevPathDangers[i].assign(path.points.size(), false);
            for (size_t j = 0; j < path.points.size() && j < path.tileGroups.size(); ++j) {
                prevPathDangers[i][j] = IsDangerous(path.tileGroups[j]);
                dangerFound = dangerFound || prevPathDangers[i][j];
            }
        }
    }

    // Dangerous branches add nothing, and any danger halves what the safe ones bring.
    float efficiency = 0.0f;
    bool anyDanger = dangerFound;
    for (size_t i = 0; i < amount; ++i) {
        const ZBPathFromPointToPoint& path = pathsToGoals[i];
        if (path.hasDangerousTile) anyDanger = true;
        else if (path.getsToGoal) efficiency += path.pathWeight;
    }
    if (anyDanger) efficiency *= 0.5f;
    if (amount == 0) efficiency = 0.0f;
    const float previousEfficiency = efficiencyPaths;
    efficiencyPaths = efficiency;
    if (efficiency != previousEfficiency) OnEfficiencyChanged(previousEfficiency, efficiency);
    if (!std::isnan(efficiency) && efficiency >= highestEfficiency) {
        const bool better = efficiency > highestEfficiency;
        highestEfficiency = efficiency;
        // A best found before the level's first attempt has no attempt to report against; the
        // mission events of that attempt still carry it as its best.
        if (better && HasAttempt(*this))
            ReportMission(MissionStatus::HighScore, EfficiencyText(efficiency));
    }

    for (size_t k = 0; k < amount; ++k) {
        const ZBPathFromPointToPoint& path = pathsToGoals[k];
        pathGrounds.clear();
        for (ZBTileGroup* g : path.tileGroups) pathGrounds.push_back(GroundOf(g));

        Vector3 start = path.points.empty() ? Vector3::zero : path.points.front();
        int dist = 0;
        if (path.parentPathIdx >= 0 && path.parentPathIdx < pathsToGoalAmount) {
            const ZBPathFromPointToPoint& parent = pathsToGoals[static_cast<size_t>(path.parentPathIdx)];
            if (parent.points.size() >= 2) start = parent.points[parent.points.size() - 2];
            else if (!parent.points.empty()) start = parent.points.front();
            // The tiles walked before the split, summed up the chain of ancestors.
            const ZBPathFromPointToPoint* child = &path;
            for (int a = path.parentPathIdx; a >= 0 && a < pathsToGoalAmount;) {
                const ZBPathFromPointToPoint& ancestor = pathsToGoals[static_cast<size_t>(a)];
                for (const ZBTileGroup* g : ancestor.tileGroups)
                    if (!Contains(child->tileGroups, g)) ++dist;
                child = &ancestor;
                // Parents are written before their children, so the chain always climbs.
                a = ancestor.parentPathIdx < a ? ancestor.parentPathIdx : -1;
            }
        }
        DrawPathMarkers(path, start, dist, static_cast<int>(k), k == 0);
    }

    if (ZBPawnManager* pawns = pawnManager.Get()) pawns->OnGroundPathUpdated();

    // A dormant root (tools, tests) has no frames to light them up in.
    if (changed && IsActiveAndEnabled()) {
        ZBStepPathArrow lightUp = ZBStepPathArrow::Of(ZBStepPathArrow::Kind::Changed);
        lightUp.delay = newPathVfxDelay;
        StepEvents().pathArrows.push_back(lightUp);
    }
}

void ZBGameManager::DrawPathMarkers(const ZBPathFromPointToPoint& path, const Vector3& lastPosition,
                                    int lastDistFromSpawner, int idxPath, bool ignoreFirst) {
    // Its parent ended in a dangerous zone: no pawn walks this far.
    if (idxPathLastDangerousZone >= 0 && idxPathLastDangerousZone == path.parentPathIdx) return;
    const int n = static_cast<int>(path.points.size()) - 1;
    if (n < 1) return;
    ZBDeathCounterManager* deaths = deathCounterManager.Get();
    bool visible = true;
    bool tileDead = false;
    int dist = lastDistFromSpawner;
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (i == 0 && ignoreFirst) {
            ++dist;
            continue;
        }
        if (!spawnToGoalTilesTemplate.IsAlive()) return;  // no template to draw with
        const bool isNew = path.pathChangeIdx != -1 && i >= path.pathChangeIdx;

        ZBTileGroup* tile = at < path.tileGroups.size() ? path.tileGroups[at] : nullptr;
        ZBGround* target = GroundOf(tile);
        ZBTileGroup* nextTile = at + 1 < path.tileGroups.size() ? path.tileGroups[at + 1] : nullptr;
        ZBGround* next = GroundOf(nextTile);

        Vector3 point = path.points[at];
        ZBTileGroup* targetGroup = target ? target->TileGroup() : tile;
        if (targetGroup && targetGroup->tileType == ZBTileType::Ramp) point.y -= kRampDrop;
        const Vector3& previous = i == 0 ? lastPosition : path.points[at - 1];
        const Vector3 facing = NearestOn(target, path.points[at]) - NearestOn(target, previous);
        ZBStepPathArrow arrow = ZBStepPathArrow::Of(ZBStepPathArrow::Kind::Arrow);
        arrow.position = point - Vector3(0.0f, kArrowDrop, 0.0f);
        // The arrow faces its walk; a counter on its tile faces the same way.
        Vector3 forward = Vector3::forward;
        if (facing.sqrMagnitude() > 0.0f) {
            arrow.facing = facing;
            forward = engine::Quaternion::LookRotation(facing) * Vector3::forward;
        }

        const Vector3 in = (point - previous).normalized();
        const Vector3 out = (path.points[at + 1] - point).normalized();
        // rint rounds halves to even under the default rounding mode.
        const int dir = static_cast<int>(std::rint(out.x * in.z - out.z * in.x));

        if (next && nextTile && nextTile->IsOpenGap()) {
            visible = true;
            tileDead = true;
        } else if (!next) {
            if (deaths) deaths->CreateCounter(tile, target, DeathCounterType::Fall, forward);
            visible = true;
            tileDead = true;
        }

        idxLastDangerousZone = -1;
        idxPathLastDangerousZone = -1;
        const bool dangerous = IsDangerous(tile);
        if (dangerous) {
            idxLastDangerousZone = dist;
            idxPathLastDangerousZone = idxPath;
            ZBSpecialUnitsShrine* shrine = nullptr;
            ZBTrapController* trap = nullptr;
            if (deaths && !tile->GetDangerousObjByType(shrine) && !tile->GetDangerousObjByType(trap))
                deaths->CreateCounter(tile, target, DeathCounterType::DangerZone, forward);
            visible = false;
            tileDead = true;
        } else if (tile && tile->wasDangerousTile) {
            if (deaths) deaths->HideCounter(tile, target);
            tile->wasDangerousTile = false;
        }

        arrow.tile = tile;
        arrow.branch = idxPath;
        arrow.dir = dir;
        arrow.distFromSpawner = dist;
        arrow.visible = visible;
        arrow.tileDead = tileDead;
        arrow.getsToGoal = path.getsToGoal;
        arrow.hasDangerTile = path.hasDangerousTile;
        arrow.isNew = isNew;
        arrow.fullEfficiency = efficiencyPaths >= 1.0f;
        arrow.turns = path.turnsList;
        StepEvents().pathArrows.push_back(std::move(arrow));
        if (dangerous) return;
        ++dist;
    }
}

void ZBGameManager::RefreshSpawnToGoalPathAfterTime(float time) {
    StopRoutine(refreshPathAfterTimeRoutine);
    // A dormant root (tools, tests) has no frames to wait in.
    if (IsActiveAndEnabled()) refreshPathAfterTimeRoutine = StartRoutine(RefreshPathAfterTimeRoutine(time));
}

engine::Routine ZBGameManager::RefreshPathAfterTimeRoutine(float time) {
    co_await engine::WaitForSeconds{time};
    RefreshSpawnToGoalPath();
}

void ZBGameManager::OnEfficiencyChanged(float lastEfficiency, float newEfficiency) {
    for (const auto& ref : level_->goals)
        if (ZBPawnCounter* counter = ref.Get())
            if (ZBPawnGoal* goal = counter->gameObject()->GetComponent<ZBPawnGoal>())
                goal->OnEfficiencyChanged(lastEfficiency, newEfficiency);

    ZBSpawner* spawner = nullptr;
    if ((lastEfficiency < 1.0f) != (newEfficiency < 1.0f)) spawner = level_->GetFirstSpawnerForTeam(0);
    ZBPawnManager* pawns = pawnManager.Get();
    if (lastEfficiency < 1.0f && newEfficiency >= 1.0f) {
        if (spawner) spawner->SetDelayBetweenPawns(spawnDelayOnFullEfficiency);
        if (pawns) pawns->OnFullEfficiencyPathStart();
    } else if (lastEfficiency >= 1.0f && newEfficiency < 1.0f) {
        if (spawner) spawner->SetDelayBetweenPawns(rules_.spawnTypeDelayBetweenPawns);
        if (pawns) pawns->OnFullEfficiencyPathEnds();
    }
}

std::vector<ZBTileGroup*>& ZBGameManager::ConvertNavmeshToTiles(const engine::NavMeshPath& path, ZBSpawner* spawner,
                                                                bool stopWhenInterrupted) {
    modifiedTilesListUtility.clear();
    const std::vector<Vector3>& corners = path.corners;
    // A root that never joined a level has no board to walk.
    if (corners.size() < 2 || !level_) return modifiedTilesListUtility;
    ZBBoardLevel& board = *level_;
    const engine::NavMeshAgent* agent = spawner ? spawner->gameObject()->GetComponent<engine::NavMeshAgent>() : nullptr;
    const float halfAgentHeight = agent ? agent->height * 0.5f : 0.0f;

    auto snapped = [&corners, &board](size_t i) {
        // The last corner is the goal itself and stays where it is.
        if (i + 1 == corners.size()) return corners[i];
        return ZBTilesUtils::SnapPointToClosestTileIfPosible(board, corners[i], kCornerSnapReach, false, nullptr, true);
    };
    Vector3 from = snapped(0);
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const Vector3 to = snapped(i + 1);
        Vector3 start = from - Vector3::up * yOffset;
        if (i == 0) start = start - Vector3::up * halfAgentHeight;
        const std::vector<ZBTileGroup*>& tiles = ZBTilesUtils::GetTilesPathFromPointToPoint(board, start, to, pathStatus);
        for (ZBTileGroup* g : tiles)
            if (!Contains(modifiedTilesListUtility, g)) modifiedTilesListUtility.push_back(g);
        if (stopWhenInterrupted && pathStatus != ZBTilesUtils::ZBPathStatus::MadeItToGoal) break;
        from = to;
    }
    return modifiedTilesListUtility;
}

bool ZBGameManager::EspecialPawnNeedToForcePathUpdate(const ZBTileGroup* pawnSteppedOnGround,
                                                      const ZBTileGroup* pawnLastGround) const {
    const size_t amount = std::min(static_cast<size_t>(std::max(pathsToGoalAmount, 0)), pathsToGoals.size());
    for (size_t k = 0; k < amount; ++k)
        for (const ZBTileGroup* g : pathsToGoals[k].tileGroups)
            if (g && (g == pawnSteppedOnGround || g == pawnLastGround)) return true;
    return false;
}
