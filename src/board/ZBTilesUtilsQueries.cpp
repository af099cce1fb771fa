// Board-wide queries of ZBTilesUtils: tiles at and near positions, surface tiles, areas,
// rays and the greedy tile path. They read the level builder's lists of the board they are given.

#include <cmath>
#include <string>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileGrid.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBArray.h"
#include "core/ZBLayer.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectDeaths.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using engine::Vector3;

namespace {

// A column of tiles is never taller than the level; this only stops a bad bake looping.
constexpr int kMaxClimb = 1024;

Vector3 UpStep() { return Vector3::up * static_cast<float>(ZBTilesUtils::tileSize); }

}  // namespace

// The handle lives on the board, so each board keeps its own builder. A search that finds nothing
// leaves the handle empty, and the next call searches the scene again; callers must therefore
// handle null.
ZBLevelConstructor* ZBTilesUtils::LevelConstructor(ZBBoardLevel& board) {
    engine::Ref<ZBLevelConstructor>& cache = board.levelConstructor;
    if (ZBLevelConstructor* cached = cache.Get()) return cached;
    cache = engine::SceneManager::FindObjectOfType<ZBLevelConstructor>(true);
    return cache.Get();
}

// --- Tile at a position ------------------------------------------------------------------

bool ZBTilesUtils::IsTileAtPosition(const ZBTile* tile, const Vector3& position) {
    if (!tile) return false;
    // Integer half of the tile size, as the lookups have always used.
    const float half = static_cast<float>(tileSize / 2);
    // tileSize / 2 is integer division: 2 gives 1, but a size of 3 would also give 1, not 1.5. The
    // comparison is strict, so a point exactly midway between two centres 2 units apart belongs to
    // neither tile.
    return (tile->Position() - position).magnitude() < half;
}

// The result and tileFound together tell three cases apart. False with null means no tile there or
// no builder, false with a tile means an ignored gap cube, and true means a usable tile. Code that
// must see gap cubes reads tileFound, not just the result.
bool ZBTilesUtils::GetTileAtPositionInLevel(const Vector3& position, ZBTile*& tileFound,
                                            ZBLevelConstructor* constructor, bool ignoreGap) {
    tileFound = nullptr;
    if (!constructor) return false;
    ZBTile* tile = ZBTileGrid::For(constructor->allTiles).FirstAt(position);
    if (!tile) return false;
    tileFound = tile;
    return !(ignoreGap && tile->tileType == ZBTileType::GapCube);
}

bool ZBTilesUtils::GetTileAtPositionInOwner(const ZBTileGroup* owner, const Vector3& position, ZBTile*& tileFound,
                                            bool ignoreGapBlocks) {
    tileFound = nullptr;
    if (!owner) return false;
    for (const auto& ref : owner->tiles) {
        ZBTile* tile = ref.Get();
        // The first tile at the position decides the answer. If it is an ignored gap cube the
        // search stops with false, even if another tile of the group shares the place.
        if (!tile || !IsTileAtPosition(tile, position)) continue;
        tileFound = tile;
        return !(ignoreGapBlocks && tile->tileType == ZBTileType::GapCube);
    }
    return false;
}

bool ZBTilesUtils::GetTileAtPosition(const Vector3& position, ZBTile*& tileFound, ZBLevelConstructor* constructor,
                                     ZBTileGroup* owner) {
    // ignoreGap is off on both routes, so a gap cube counts as a tile here and the result is true
    // exactly when tileFound is set.
    if (constructor) return GetTileAtPositionInLevel(position, tileFound, constructor, false);
    engine::Log::Warning("Calculating tile at position in owner, no level constructor defined", owner);
    return GetTileAtPositionInOwner(owner, position, tileFound, false);
}

bool ZBTilesUtils::GetHitInLevel(const Vector3& startPoint, ZBTileDir dir, ZBTile*& tileFound,
                                 ZBLevelConstructor* constructor) {
    return GetHitInLevel(startPoint, ToVector(dir), tileFound, constructor);
}

bool ZBTilesUtils::GetHitInLevel(const Vector3& startPoint, const Vector3& dir, ZBTile*& tileFound,
                                 ZBLevelConstructor* constructor) {
    // dir is scaled as it comes and never normalised, so its length matters. From a tile centre a
    // unit vector lands on the next centre, 2 units away. The diagonal (0.7, 0, 0.7) lands at
    // (1.4, 0, 1.4), about 0.85 from the diagonal tile's centre at (2, 0, 2), which is still
    // inside the 1 unit limit.
    return GetTileAtPositionInLevel(startPoint + dir * static_cast<float>(tileSize), tileFound, constructor, false);
}

bool ZBTilesUtils::GetHitInOwner(const ZBTileGroup* owner, const Vector3& startPoint, const Vector3& dir,
                                 ZBTile*& tileFound) {
    tileFound = nullptr;
    if (!owner) return false;
    return GetTileAtPositionInOwner(owner, startPoint + dir * static_cast<float>(tileSize), tileFound, false);
}

bool ZBTilesUtils::GetHit(const Vector3& startPoint, ZBTileDir dir, ZBTile*& tileFound,
                          ZBLevelConstructor* constructor, ZBTileGroup* owner) {
    if (constructor) return GetHitInLevel(startPoint, dir, tileFound, constructor);
    engine::Log::Warning("Calculating hit in owner, no level constructor defined", owner);
    return GetHitInOwner(owner, startPoint, ToVector(dir), tileFound);
}

// --- Surface tiles -------------------------------------------------------------------------

bool ZBTilesUtils::CheckIfTileIsSurface(ZBTile* tile, bool countSolidGapblocksForPawns,
                                        bool countSolidGapblocksForPushObj) {
    if (!tile) return false;
    const ZBTileNeighbors* record = tile->Neighbors();
    // A tile with no neighbour record counts as free, and so does one whose up slot holds any
    // state other than occupied. CheckIfGroundIsSurfaceTile and GetAllSurfaceBorderTiles are
    // stricter: with a record present they accept only Empty.
    if (!record || record->up != NeigborState::Ocuppied) return true;
    ZBTile* above = record->GetNeighborTileForDir(ZBTileDir::Up);
    ZBTileGroup* group = above ? above->ParentGroup() : nullptr;
    // The slot is occupied from here on. Only a gap cube can still leave the tile free; an
    // occupied slot whose tile or group can't be reached counts as blocked.
    if (!group || group->tileType != ZBTileType::GapCube) return false;
    if (!group->gapBlockSolid) return true;
    // Reached only for a closed gap. With both flags off the tile is still a surface. With the
    // pawn flag on it never is. With only the push flag on, it is a surface just when the group is
    // not solid for pushable objects.
    return !countSolidGapblocksForPawns && (!countSolidGapblocksForPushObj || !group->solidForPushableObjects);
}

bool ZBTilesUtils::CheckIfTileGroupIsSurface(ZBTileGroup* tileGroup, bool, bool) {
    if (!tileGroup) return false;
    // Measuring from 10 units above the centre makes an upper tile the nearest one. The whole
    // group is then judged by that single tile, not by all the tiles of its top layer.
    ZBTile* top = tileGroup->GetClosestTileToPoint(tileGroup->GetGlobalCenter() + Vector3::up * 10.0f);
    return top && CheckIfTileIsSurface(top, false, false);
}

bool ZBTilesUtils::CheckIfGroundIsSurfaceTile(ZBGround* foundGround, const Vector3& pointHitted) {
    if (!foundGround) return false;
    // A ground under a tile of its own uses that tile. pointHitted matters only when the ground
    // hangs directly under a group, where it picks which of the group's tiles was meant.
    ZBTile* tile = foundGround->GetComponentInParent<ZBTile>(true);
    if (!tile) {
        if (ZBTileGroup* group = foundGround->GetComponentInParent<ZBTileGroup>(true))
            tile = group->GetClosestTileToPoint(pointHitted);
    }
    if (!tile) return false;
    const ZBTileNeighbors* record = tile->Neighbors();
    return !record || record->up == NeigborState::Empty;
}

// The walk tests the origin first, then each tile above it. With tiles at heights 1, 3 and 5 where
// only the last is free, an origin at 1 gives the tile at 5. If the column ends or the climb limit
// is reached, the answer is the origin and not the highest tile visited, so a caller who needs a
// true surface must test the result again. A null origin gives null.
ZBTile* ZBTilesUtils::GetSurfaceTileForUndergroundTile(ZBBoardLevel* board, ZBTile* originTile,
                                                       bool countSolidGapBlocksForPawns,
                                                       bool countSolidGapblocksForPushableObjects) {
    ZBLevelConstructor* builder = board ? LevelConstructor(*board) : nullptr;
    ZBTile* current = originTile;
    for (int i = 0; current && i < kMaxClimb; ++i) {
        if (CheckIfTileIsSurface(current, countSolidGapBlocksForPawns, countSolidGapblocksForPushableObjects))
            return current;
        ZBTile* next = nullptr;
        // The return value can be dropped because gap cubes aren't ignored here, so a null next
        // already says that nothing was found. Without a builder each step searches the current
        // tile's own group, which keeps the climb inside that group, and logs a warning.
        GetTileAtPosition(current->Position() + UpStep(), next, builder, current->ParentGroup());
        if (!next || next == current) return originTile;
        current = next;
    }
    return originTile;
}

// The climb starts at the group's tile in the up direction, since lower tiles are covered by the
// group itself. Every failed lookup falls back to the given group, so only a null group yields
// null.
ZBTileGroup* ZBTilesUtils::GetSurfaceTileForUndergroundTile(ZBBoardLevel* board, ZBTileGroup* originTile,
                                                            bool countSolidGapBlocksForPawns,
                                                            bool countSolidGapblocksForPushableObjects) {
    if (!originTile) return nullptr;
    ZBTile* top = originTile->GetTileInDirection(Vector3::up);
    ZBTile* reached = top ? GetSurfaceTileForUndergroundTile(board, top, countSolidGapBlocksForPawns,
                                                             countSolidGapblocksForPushableObjects)
                          : nullptr;
    ZBTileGroup* group = reached ? reached->ParentGroup() : nullptr;
    return group ? group : originTile;
}

void ZBTilesUtils::GetAllSurfaceTiles(ZBBoardLevel& board, std::vector<ZBTile*>& tilesFound,
                                      bool countSolidGapblocksForPawns, bool countSolidGapblocksForPushObj) {
    // Clearing comes before the builder check, so a board without a builder gives an empty list
    // and not the previous contents. The other list-filling queries keep the same order.
    tilesFound.clear();
    ZBLevelConstructor* builder = LevelConstructor(board);
    if (!builder) return;
    builder->FindTiles();
    for (const auto& ref : builder->allTiles)
        if (ZBTile* tile = ref.Get();
            tile && CheckIfTileIsSurface(tile, countSolidGapblocksForPawns, countSolidGapblocksForPushObj))
            tilesFound.push_back(tile);
}

void ZBTilesUtils::GetAllSurfaceTiles(ZBBoardLevel& board, std::vector<ZBTileGroup*>& tilesFound, bool, bool) {
    tilesFound.clear();
    ZBLevelConstructor* builder = LevelConstructor(board);
    if (!builder) return;
    builder->FindTiles();
    for (const auto& ref : builder->allTileGroups)
        if (ZBTileGroup* group = ref.Get(); group && CheckIfTileGroupIsSurface(group, false, false))
            tilesFound.push_back(group);
}

void ZBTilesUtils::GetAllSurfaceBorderTiles(ZBBoardLevel& board, std::vector<ZBTile*>& borderTiles) {
    borderTiles.clear();
    ZBLevelConstructor* builder = LevelConstructor(board);
    if (!builder) return;
    builder->FindTiles();
    for (const auto& ref : builder->allTiles) {
        ZBTile* tile = ref.Get();
        const ZBTileNeighbors* record = tile ? tile->Neighbors() : nullptr;
        // Only the up slot is tested; the horizontal neighbours play no part. A tile under a gap
        // cube has an occupied slot and is left out, although GetAllSurfaceTiles may include it.
        if (tile && (!record || record->up == NeigborState::Empty)) borderTiles.push_back(tile);
    }
}

void ZBTilesUtils::GetAllGapBlockTiles(ZBBoardLevel& board, std::vector<ZBTile*>& gapBlocks) {
    gapBlocks.clear();
    ZBLevelConstructor* builder = LevelConstructor(board);
    if (!builder) return;
    builder->FindTiles();
    for (const auto& ref : builder->allTiles)
        if (ZBTile* tile = ref.Get(); tile && tile->tileType == ZBTileType::GapCube) gapBlocks.push_back(tile);
}

// This scans the scene's groups and not the builder's lists, so it needs neither a board nor a
// FindTiles call. Together with GetAllGapBlocks it splits the gap groups in two by
// isBuilderGapBlock: each group found lands in exactly one of the lists.
void ZBTilesUtils::GetAllGapBuilderBlocks(std::vector<ZBTileGroup*>& gapBuilderBlocks) {
    gapBuilderBlocks.clear();
    for (ZBTileGroup* group : ZBUtils::FindAllComponentsInScene<ZBTileGroup>())
        if (group->tileType == ZBTileType::GapCube && group->isBuilderGapBlock) gapBuilderBlocks.push_back(group);
}

void ZBTilesUtils::GetAllGapBlocks(std::vector<ZBTileGroup*>& gapBlocks) {
    gapBlocks.clear();
    for (ZBTileGroup* group : ZBUtils::FindAllComponentsInScene<ZBTileGroup>())
        if (group->tileType == ZBTileType::GapCube && !group->isBuilderGapBlock) gapBlocks.push_back(group);
}

void ZBTilesUtils::GetAllTilesOnColumn(ZBBoardLevel& board, const engine::Vector2& columnPosition,
                                       std::vector<ZBTile*>& tilesFound) {
    tilesFound.clear();
    ZBLevelConstructor* builder = LevelConstructor(board);
    if (!builder) return;
    builder->FindTiles();
    for (const auto& ref : builder->allTiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        const Vector3 p = tile->Position();
        // The comparison is exact, with no tolerance. A tile at x = 2.001 is not on column 2, so
        // callers should pass coordinates read from a tile of that column and not computed ones.
        if (p.x == columnPosition.x && p.z == columnPosition.y) tilesFound.push_back(tile);
    }
}

// Both flags are off, so a tile under any gap cube, open or closed, goes into the list. Lookups
// that must respect closed gaps have to test the tile again with CheckIfTileIsSurface.
void ZBTilesUtils::RefreshSurfaceTiles(ZBBoardLevel& board) {
    board.boardSurfaceTiles.clear();
    if (ZBLevelConstructor* builder = LevelConstructor(board)) {
        builder->FindTiles();
        for (const auto& ref : builder->allTiles)
            if (ZBTile* tile = ref.Get(); tile && CheckIfTileIsSurface(tile, false, false))
                board.boardSurfaceTiles.emplace_back(tile);
    }
    // The list was refilled in place, possibly with the same address and size, so the grids have
    // to be told. This also runs when there is no builder, because the list has been emptied then.
    ZBTileGrid::TilesChanged();
}

void ZBTilesUtils::HandBoard(ZBBoardLevel& board) {
    // Only groups present in the scene at this moment receive the board. Groups created later are
    // not reached until this runs again.
    for (ZBTileGroup* group : ZBUtils::FindAllComponentsInScene<ZBTileGroup>()) group->board = &board;
}

// --- Nearest tile --------------------------------------------------------------------------

bool ZBTilesUtils::GetClosestTileToPosition(ZBBoardLevel& board, const Vector3& position, float maxCheckDist,
                                            ZBTile*& tileFound, ZBLevelConstructor* constructor, bool ignoreGapBlocks,
                                            bool onlySurfaceTiles) {
    tileFound = nullptr;
    if (!constructor) constructor = LevelConstructor(board);
    // An empty list stands in for a missing builder, so candidates is never null. Being static, it
    // keeps one address and outlives the call.
    static const std::vector<engine::Ref<ZBTile>> none;
    const std::vector<engine::Ref<ZBTile>>* candidates = constructor ? &constructor->allTiles : &none;
    // This choice replaces the builder's list, so with onlySurfaceTiles the constructor argument
    // has no influence on which tiles are searched.
    if (onlySurfaceTiles) {
        // The registry's list once the level has started; else our own, refilled once it
        // names a destroyed tile (the list dies with its level). A list's handles are walked
        // again only once an object was destroyed or the list changed: most calls come between.
        auto fresh = [](const std::vector<engine::Ref<ZBTile>>& list, ZBBoardLevel::AliveCheck& passed) {
            // An empty list is never fresh. That sends lookups to the board's own list while the
            // registry's is empty, and a board without any surface tile rebuilds its list on each
            // such call.
            if (list.empty()) return false;
            const uint64_t destroyed = engine::DestroyedObjects();
            // Address, size and destruction count together form the stamp of the last full walk. A
            // list of 200 tiles passed at count 37 costs three comparisons until something is
            // destroyed; at 38 it is walked once more and, if every tile still lives, stamped with
            // 38.
            if (passed.data == list.data() && passed.size == list.size() && passed.destroyed == destroyed)
                return true;
            // One dead handle rejects the whole list, and the old stamp stays, so the list can't
            // pass until it has been walked in full with every handle alive.
            for (const auto& ref : list)
                if (!ref) return false;
            passed = {list.data(), list.size(), destroyed};
            return true;
        };
        if (fresh(board.surfaceTiles, board.surfaceTilesAlive)) {
            candidates = &board.surfaceTiles;
        } else {
            // Only the board's own list is rebuilt here. The registry's list is read but never
            // changed, so if it holds a dead tile the search simply moves to this one.
            if (!fresh(board.boardSurfaceTiles, board.boardSurfaceTilesAlive)) RefreshSurfaceTiles(board);
            candidates = &board.boardSurfaceTiles;
        }
    }
    tileFound = ZBTileGrid::For(*candidates).Closest(position, maxCheckDist, ignoreGapBlocks);
    return tileFound != nullptr;
}

// Null can mean that no tile was near enough or that the tile found has no group; callers can't
// tell the two apart.
ZBTileGroup* ZBTilesUtils::GetClosestTileToPosition2(ZBBoardLevel& board, const Vector3& position, float maxCheckDist,
                                                     bool ignoreGapblocks, bool onlySufaceTiles) {
    ZBTile* tile = nullptr;
    if (!GetClosestTileToPosition(board, position, maxCheckDist, tile, LevelConstructor(board), ignoreGapblocks,
                                  onlySufaceTiles))
        return nullptr;
    return tile->ParentGroup();
}

Vector3 ZBTilesUtils::SnapPointToClosestTileIfPosible(ZBBoardLevel& board, const Vector3& originalPoint,
                                                      float maxCheckDist, bool ignoreY, ZBLevelConstructor* constructor,
                                                      bool ignoreGapblocks) {
    ZBTile* tile = nullptr;
    if (!GetClosestTileToPosition(board, originalPoint, maxCheckDist, tile, constructor, ignoreGapblocks, true))
        return originalPoint;
    ZBTileGroup* group = tile->ParentGroup();
    // The tile only selects the group; the point moves to the group's position. For example, (5.3,
    // 0, 2.9) is nearest to the tile at x = 5, z = 3, and if its group stands at x = 6, z = 2, the
    // point ends there.
    const Vector3 at = group ? group->transform()->position() : tile->Position();
    return {at.x, ignoreY ? originalPoint.y : at.y, at.z};
}

// --- Areas and rays ------------------------------------------------------------------------

int ZBTilesUtils::GetTilesOnRadius(ZBBoardLevel& board, ZBTileGroup* originTile, int radiusInTileUnits,
                                   std::vector<ZBTileGroup*>& foundTiles, bool ignoreY) {
    if (!originTile) return 0;
    ZBLevelConstructor* builder = LevelConstructor(board);
    if (!builder) return 0;
    // 1.8 tiles per unit of radius: radius 1 stays inside the cell, radius 2 reaches the
    // eight around it (cell centres are 4 apart).
    const float e = static_cast<float>(tileSize) * 1.8f * static_cast<float>(radiusInTileUnits);
    // ignoreY flattens the box but does not remove the height limit: groups whose centre is more
    // than 1 unit above or below the origin's are still left out.
    const Vector3 extents(e, ignoreY ? 1.0f : e, e);
    // Bounds takes the full size, hence the doubling: radius 2 has half-extents of 7.2 and a box
    // 14.4 wide. The box is shared by all calls and holds only the latest one.
    boundsForRadiusCheck = engine::Bounds(originTile->GetGlobalCenter(), extents * 2.0f);
    const Vector3 lo = boundsForRadiusCheck.min();
    const Vector3 hi = boundsForRadiusCheck.max();
    int count = 0;
    for (const auto& ref : builder->allTileGroups) {
        ZBTileGroup* group = ref.Get();
        if (!group) continue;
        const Vector3 c = group->GetGlobalCenter();
        // The limits are inclusive and the origin group is not filtered out, so it normally
        // appears in its own result.
        if (c.x < lo.x || c.x > hi.x || c.y < lo.y || c.y > hi.y || c.z < lo.z || c.z > hi.z) continue;
        // The buffer only grows, so a caller can reuse it between calls without new allocations.
        // Starting empty, it becomes 10 long at the first group and 20 at the eleventh. Its length
        // is therefore not the number found; loop up to the returned count.
        if (count >= ZBArray::Length(foundTiles)) ZBArray::Grow(foundTiles, ZBArray::Length(foundTiles) + 10);
        foundTiles[static_cast<size_t>(count++)] = group;
    }
    return count;
}

ZBTileGroup* ZBTilesUtils::RayCastHitTile(const ZBBoardLevel& board, const Vector3& originPos, const Vector3& checkDir,
                                          float maxDistance, std::vector<engine::RaycastHit>& hitInfos,
                                          bool onlySurfaceTiles) {
    // The size of hitInfos, not its capacity, limits how many hits can be recorded. The caller
    // must size it beforehand; an empty vector leaves no room for a hit.
    const int n = engine::Physics::RaycastNonAlloc(originPos, checkDir, hitInfos.data(),
                                                   static_cast<int>(hitInfos.size()), maxDistance, ZBLayer::GroundsMask,
                                                   engine::QueryTriggerInteraction::Collide);
    // Hits are taken in the order the ray cast wrote them, with no sorting by distance here. One
    // without a ground, without a group or refused by the tap rule is skipped, and the next is
    // tried.
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = hitInfos[static_cast<size_t>(i)];
        ZBGround* ground = hit.collider ? hit.collider->GetComponent<ZBGround>() : nullptr;
        ZBTileGroup* group = ground ? ground->TileGroup() : nullptr;
        if (!group) continue;
        if (!onlySurfaceTiles || ZBBoardServices::WasValidGroundHit(board, ground, hit)) return group;
    }
    return nullptr;
}

// --- Tile path -----------------------------------------------------------------------------

std::vector<ZBTileGroup*>& ZBTilesUtils::GetTilesPathFromPointToPoint(ZBBoardLevel& board, const Vector3& start,
                                                                      const Vector3& end, ZBPathStatus& pathStatus) {
    // This empties the list that an earlier caller may still hold by reference.
    tilesFromStartToEnd.clear();
    ZBTile* startTile = nullptr;
    if (!GetClosestTileToPosition(board, start, 2.0f, startTile, LevelConstructor(board), true, true)) {
        engine::Log::Warning("Trying to\tfind path but starting tile\twas\tnot\tfound");
        pathStatus = ZBPathStatus::Interrupted;
        return tilesFromStartToEnd;
    }
    // A start tile that passes the surface test comes straight back. The climb matters only when
    // the list it came from no longer matches what stands on the tile.
    ZBTile* surface = GetSurfaceTileForUndergroundTile(&board, startTile, false, false);
    ZBTileGroup* current = surface ? surface->ParentGroup() : nullptr;
    if (!current) {
        engine::Log::Warning("Trying to\tfind path but starting tile\twas\tnot\tfound");
        pathStatus = ZBPathStatus::Interrupted;
        return tilesFromStartToEnd;
    }
    tilesFromStartToEnd.push_back(current);
    pathStatus = ZBPathStatus::MadeItToGoal;
    // The limit is squared, so 4 means 2 units. Height counts in this test, unlike in the one
    // inside the loop: a goal straight above the start by more than 2 units does not end the walk
    // here.
    if ((current->transform()->position() - end).sqrMagnitude() <= 4.0f) return tilesFromStartToEnd;

    constexpr int kMaxSteps = 100;
    ZBTileGroup* previous = nullptr;
    int step = 0;
    for (; step < kMaxSteps; ++step) {
        Vector3 comingFrom = Vector3::zero;
        if (previous) {
            const Vector3 d = previous->transform()->position() - current->transform()->position();
            // The vector points back to the previous group, reduced to its longer horizontal axis
            // and then to unit length. A difference of (-4, 0, 0.5) becomes (-1, 0, 0); equal
            // lengths choose z. The first step has no previous group and passes zero.
            comingFrom = std::fabs(d.x) > std::fabs(d.z) ? Vector3(d.x, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, d.z);
            comingFrom = comingFrom.normalized();
        }
        ZBTile* tile = current->GetClosestNeighborToPoint(end, comingFrom, false);
        if (!tile) break;
        // The chosen neighbour may lie under other tiles, so the walk moves up to the top of its
        // column. The climb returns the tile it was given when it fails, so tile stays non-null.
        if (!CheckIfTileIsSurface(tile, false, false))
            tile = GetSurfaceTileForUndergroundTile(&board, tile, false, false);
        ZBTileGroup* next = tile->ParentGroup();
        if (!next || next == current) {
            engine::Log::Warning("Trying to add the same tile twice: " + tile->gameObject()->name, tile);
            pathStatus = ZBPathStatus::Interrupted;
            break;
        }
        bool listed = false;
        // A group visited again is not added twice, but the walk still continues from it. The list
        // therefore holds groups in order of first visit, and two entries side by side need not be
        // neighbours on the board.
        for (ZBTileGroup* g : tilesFromStartToEnd) listed = listed || g == next;
        if (!listed) tilesFromStartToEnd.push_back(next);
        // The last permitted step leaves before the goal test and sets step to the limit, which
        // triggers the error message after the loop. The list can hold at most 101 groups: the
        // start and one per step.
        if (step == kMaxSteps - 1) {
            step = kMaxSteps;
            break;
        }
        const Vector3 t = tile->Position();
        // Taking the tile's own height leaves only the horizontal distance, so a goal on another
        // level counts as reached. A tile at x = 5, z = 1 and a goal at x = 6.5, z = 2 give 3.25,
        // which is within 4.
        const Vector3 flatEnd(end.x, t.y, end.z);
        if ((t - flatEnd).sqrMagnitude() <= 4.0f) break;
        previous = current;
        current = next;
    }
    if (step >= kMaxSteps) engine::Log::Error("Tries time out finding path");
    return tilesFromStartToEnd;
}

// The three lists stay aligned by index. A null group keeps its slot, with a zero point and a null
// ground, so callers should check the group or the ground and not the point, as zero is also a
// real position.
int ZBTilesUtils::ConvertTilesToPoints(const std::vector<ZBTileGroup*>& tiles, std::vector<Vector3>& points,
                                       std::vector<engine::Ref<ZBGround>>& grounds, float raise) {
    points.resize(tiles.size());
    grounds.resize(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        ZBTileGroup* g = tiles[i];
        points[i] = g ? g->GetTileTop() + Vector3::up * raise : Vector3::zero;
        grounds[i] = g ? g->GetGround() : nullptr;
    }
    return static_cast<int>(tiles.size());
}
