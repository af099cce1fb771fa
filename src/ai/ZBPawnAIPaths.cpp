// The straight-ahead walk of the basic pawns over the tile board: on from tile group to
// tile group, turning only when the way ahead is blocked, and off open edges.

#include <vector>

#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBMath.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "level_objects/ZBPawnCounter.h"

using engine::Vector3;

namespace {

// A goal this close (squared) to a tile group's top counts as reached from it.
constexpr float kGoalReachSq = 8.0f;
// A side more than this far below in z is preferred.
constexpr float kLowerZ = 1.0f;
constexpr float kLowerZBonus = 0.2f;

// RayCastHitTile takes a vector buffer; sized like the AI's shared hit buffer, so the gap
// test allocates nothing.
std::vector<engine::RaycastHit>& GapHits() {
    static std::vector<engine::RaycastHit> hits(ZBPawnAI::hitInfos.size());
    return hits;
}

iZBBoardPawn* BoardPawnOf(ZBPawn* pawn) { return pawn ? pawn->movement.Get() : nullptr; }

ZBTileGroup* TileGroupOf(ZBGround* ground) { return ground ? ground->TileGroup() : nullptr; }

bool NearAnyGoalCounter(const ZBLevelContext* level, const Vector3& top) {
    if (!level) return false;
    for (const auto& ref : level->goals) {
        const ZBPawnCounter* counter = ref.Get();
        if (counter && (counter->transform()->position() - top).sqrMagnitude() < kGoalReachSq) return true;
    }
    return false;
}

bool NearFirstSpawnerGoal(ZBLevelContext* level, const Vector3& top) {
    const ZBSpawner* spawner = level ? level->GetFirstSpawnerForTeam(0) : nullptr;
    if (!spawner || spawner->targetsVolumes.empty()) return false;
    const ZBTargetVolume* volume = spawner->targetsVolumes.front().Get();
    return volume && (volume->transform()->position() - top).sqrMagnitude() < kGoalReachSq;
}

float LowerZBonus(const ZBTileGroup* currTile, const ZBTileGroup* nextTile) {
    if (!currTile || !nextTile) return 0.0f;
    const float dz = currTile->transform()->position().z - nextTile->transform()->position().z;
    return dz > kLowerZ ? kLowerZBonus : 0.0f;
}

}  // namespace

Vector3 ZBPawnAI::ProjectTile(const Vector3& pos, const Vector3& dir) { return pos + dir * tileSize; }

float ZBPawnAI::GetPathScore(bool foundPath, ZBTileGroup* lastTile, ZBTileGroup* currTile, ZBTileGroup* nextTile,
                             bool isOcuppied) {
    // The way back to the group the pawn came from is no choice at all.
    if (!foundPath || (lastTile && lastTile == nextTile)) return 0.0f;
    float score = isOcuppied ? 0.5f : 1.0f;
    if (nextTile) score += 1.0f;
    return score + LowerZBonus(currTile, nextTile);
}

float ZBPawnAI::GetSpawnerPathScore(bool foundPath, ZBTileGroup* currTile, ZBTileGroup* nextTile) {
    if (!foundPath) return 0.0f;
    return (nextTile ? 1.0f : 0.0f) + LowerZBonus(currTile, nextTile);
}

bool ZBPawnAI::FindPawnPathInDirection(ZBLevelContext* level, ZBTileGroup* /*tileGroup*/, const Vector3& direction,
                                       const std::vector<ZBTileGroup::ZBTileLink>& currTileNeighbors,
                                       ZBTileGroup*& nextTileGroup, bool& nextTileOcuppied, bool& HitGoal,
                                       bool /*countEspecialUnitsAsObstacles*/) {
    nextTileGroup = nullptr;
    HitGoal = false;
    ZBTileGroup::ZBTileLink none;
    const ZBTileGroup::ZBTileLink* link = &none;
    for (const ZBTileGroup::ZBTileLink& candidate : currTileNeighbors) {
        if (ZBTilesUtils::VectorsEqual(ZBTilesUtils::ToVector(candidate.direction), direction)) {
            link = &candidate;
            break;
        }
    }
    nextTileOcuppied = link->isOccupied;
    if (link->linkType == ZBTileGroup::ZBTileLinkType::Blocked) return false;
    ZBTileGroup* neighbour = link->tile.Get();
    if (!neighbour) return true;  // an open edge: the walk goes on over it

    nextTileGroup = neighbour;
    if (const ZBGround* ground = neighbour->GetGround()) nextTileOcuppied = !ground->CanReceiveMorePawns();
    if (link->linkType == ZBTileGroup::ZBTileLinkType::Clear) {
        HitGoal = NearAnyGoalCounter(level, neighbour->GetTileTop());
        return true;
    }

    // A group is there but not walkable from here (a drop): through an open gap the walk
    // falls onto whatever lies below it.
    nextTileGroup = nullptr;
    if (neighbour->tileType == ZBTileType::GapCube) {
        const ZBTileGroup* owner = TileGroupOf(neighbour->GetGround());
        if (!owner) owner = neighbour;
        nextTileGroup =
            level ? ZBTilesUtils::RayCastHitTile(*level, owner->GetTileBottom(), Vector3::down, 8.0f, GapHits(), true)
                  : nullptr;
    }
    return true;
}

bool ZBPawnAI::FindPathInDirection(ZBLevelContext* level, ZBTileGroup* tileGroup, const Vector3& direction,
                                   ZBTileGroup*& nextTileGroup, bool& nextTileOcuppied, bool& HitGoal,
                                   bool countEspecialUnitsAsObstacles) {
    nextTileGroup = nullptr;
    HitGoal = false;
    nextTileOcuppied = false;
    if (!tileGroup) return false;
    if (tileGroup->IsObstacleInWalkDirection(direction, nextTileOcuppied, countEspecialUnitsAsObstacles, false))
        return false;

    const Vector3 aim = ProjectTile(tileGroup->transform()->position(), direction);
    ZBTile* origin = tileGroup->GetClosestNeighborToPoint(aim, Vector3::zero, false);
    if (!origin) return true;

    ZBTile* surface = ZBTilesUtils::GetSurfaceTileForUndergroundTile(level, origin, true, false);
    ZBTileGroup* next = surface ? surface->ParentGroup() : nullptr;
    if (!next) return true;
    if (const ZBGround* ground = next->GetGround()) nextTileOcuppied = !ground->CanReceiveMorePawns();
    if (next->IsOpenGap()) return true;
    nextTileGroup = next;
    HitGoal = NearFirstSpawnerGoal(level, next->GetTileTop());
    return true;
}

void ZBPawnAI::GetNextDirectionForPawn(ZBLevelContext* level, ZBPawn* pawn, ZBTileGroup* currTileGroup,
                                       Vector3& inDirection, Vector3& outDirection, ZBTileGroup*& nextTileGroup,
                                       Vector3& outPosition) {
    const Vector3 dir = ZBMath::GetFixDirection(inDirection);
    nextTileGroup = nullptr;
    outDirection = dir;
    if (!currTileGroup) {
        outPosition = Vector3::zero;
        outDirection = Vector3::zero;
        return;
    }
    outPosition = currTileGroup->GetTileTop();
    iZBBoardPawn* boardPawn = BoardPawnOf(pawn);
    // Only the ways looked at are checked: the casts are the cost, and most walks go straight on.
    // Who stands in a way only weighs the sides against each other, so the way ahead is cast
    // without looking for them.
    auto links = [&](const Vector3& toward, bool findOccupant) -> const std::vector<ZBTileGroup::ZBTileLink>& {
        return currTileGroup->GetNavNeighborToward(toward, boardPawn, findOccupant);
    };

    bool occupied = false;  // not read: the way ahead is taken however full
    bool hitGoal = false;
    bool chosen = false;
    if (currTileGroup->overrideDirectionEnabled) {
        const Vector3 forced = currTileGroup->GetOverrideDirectionVectorForPawnMov();
        if (FindPawnPathInDirection(level, currTileGroup, forced, links(forced, false), nextTileGroup, occupied,
                                    hitGoal, false)) {
            outDirection = forced;
            chosen = true;
        }
    }
    if (!chosen && FindPawnPathInDirection(level, currTileGroup, dir, links(dir, false), nextTileGroup, occupied,
                                           hitGoal, false)) {
        outDirection = dir;
        chosen = true;
    }

    if (!chosen) {
        // Blocked ahead: A is the walker's right-hand side, B its left.
        const Vector3 sideA(dir.z, 0.0f, -dir.x);
        const Vector3 sideB(-dir.z, 0.0f, dir.x);
        ZBTileGroup* nextA = nullptr;
        ZBTileGroup* nextB = nullptr;
        bool occupiedA = false;
        bool occupiedB = false;
        const bool foundA =
            FindPawnPathInDirection(level, currTileGroup, sideA, links(sideA, true), nextA, occupiedA, hitGoal, false);
        const bool foundB =
            FindPawnPathInDirection(level, currTileGroup, sideB, links(sideB, true), nextB, occupiedB, hitGoal, false);
        const ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr;
        ZBTileGroup* lastTile = movement ? TileGroupOf(movement->previousGroundObject.Get()) : nullptr;
        const float scoreA = GetPathScore(foundA, lastTile, currTileGroup, nextA, occupiedA);
        const float scoreB = GetPathScore(foundB, lastTile, currTileGroup, nextB, occupiedB);

        bool takeA = foundA;
        bool stop = !foundA && !foundB;
        if (foundA && foundB) {
            if (scoreA != scoreB) {
                takeA = scoreA > scoreB;
            } else if (scoreA > 0.0f) {
                // Nothing tells the sides apart: the tile group sends pawns one way, then the other.
                if (boardPawn) {
                    const bool standsHere = TileGroupOf(movement->currentGroundObject.Get()) == currTileGroup;
                    const Vector3 alternate = currTileGroup->GetCurrAlternatePawnDir(boardPawn, dir, standsHere);
                    takeA = ZBTilesUtils::VectorsEqual(alternate, sideA);
                }
            } else {
                stop = true;  // both sides lead back
            }
        }
        if (stop) {
            outPosition = currTileGroup->GetTileTop();
            nextTileGroup = nullptr;
            outDirection = Vector3::zero;
            return;
        }
        outDirection = takeA ? sideA : sideB;
        nextTileGroup = takeA ? nextA : nextB;
    }

    outPosition = nextTileGroup ? nextTileGroup->GetTileTop()
                                : currTileGroup->GetTileTop() + outDirection * tileSize;
}

void ZBPawnAI::GetPathForPawn(ZBLevelContext* level, ZBPawn* pawn, const Vector3& startPosition,
                              const Vector3& startDirection, std::vector<Vector3>& pathPoints,
                              std::vector<ZBTileGroup*>& tilesList, int limit) {
    pathPoints.clear();
    tilesList.clear();
    ZBTile* tile = nullptr;
    // A walk asked for away from a level has no board to start on.
    if (level) ZBTilesUtils::GetClosestTileToPosition(*level, startPosition, 4.0f, tile, nullptr, true, true);
    ZBTileGroup* group = tile ? tile->ParentGroup() : nullptr;
    if (!group) {
        pathPoints.push_back(startPosition);
        tilesList.push_back(nullptr);
        return;
    }

    pathPoints.push_back(group->GetTileTop() + ZBPawnAI::pathPointLift);
    tilesList.push_back(group);
    Vector3 dir = ZBMath::GetFixDirection(startDirection);
    limit -= 1;
    while (group) {
        Vector3 outDirection;
        Vector3 outPosition;
        ZBTileGroup* next = nullptr;
        GetNextDirectionForPawn(level, pawn, group, dir, outDirection, next, outPosition);
        if (outDirection == Vector3::zero) break;
        // next may be none: a point past an edge.
        pathPoints.push_back(outPosition + ZBPawnAI::pathPointLift);
        tilesList.push_back(next);
        group = next;
        dir = outDirection;
        if (limit <= 0) break;
        limit -= 1;
    }
}

bool ZBPawnAI::CheckValidPathFromPointToPoint(ZBPawn* forPawn, const Vector3& startPos, const Vector3& targetPos,
                                              bool& isOnSameSquare) {
    isOnSameSquare = false;
    ZBPawnAI* ai = forPawn ? forPawn->ai2.Get() : nullptr;
    ZBPawnBlackboard* bb = ai ? ai->blackboard.get() : nullptr;
    if (!bb) return false;
    bool foundGoal = false;
    const std::vector<ZBTileGroup*>& tiles = ZBBTTask_GetNavPath::CalculatePath(
        startPos, targetPos, *bb, ZBMath::GetFixDirection(forPawn->GetForwardDirVector()), foundGoal, false);
    isOnSameSquare = foundGoal && tiles.size() == 1;
    return foundGoal;
}
