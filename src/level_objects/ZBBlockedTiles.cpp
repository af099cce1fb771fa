/*
 * Works out which tiles of an area are blocked and how far a hazard's danger reaches. Mark fills
 * the flags, ClosestSqrDistance turns them into a squared limit and OnDangerLine tests one tile
 * against that limit, so the calls go in this order with the same tiles and flags. The caller owns
 * the flags; nothing is kept here between calls.
 */
#include "level_objects/ZBBlockedTiles.h"

#include <algorithm>
#include <limits>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/Transform.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

namespace ZBBlockedTiles {

namespace {

constexpr float kBlockerTileReach = 2.0f;  // a non-pawn blocker stands on a tile this close

ZBTileGroup* TileOf(ZBBoardLevel* board, const ZBTarget& blocker, const ZBTileGroup* first, const Rule& rule) {
    // A pawn does not fall back to the nearest-tile search: without a movement or a current ground
    // it blocks nothing.
    if (const ZBPawn* pawn = blocker.pawn.Get()) {
        const ZBPawnMovement* movement = pawn->movement.Get();
        ZBGround* ground = movement ? movement->currentGroundObject.Get() : nullptr;
        return ground ? ground->TileGroup() : nullptr;
    }
    if ((!first && rule.needsFirstTile) || !board) return nullptr;
    engine::Vector3 at = blocker.transform()->position();
    if (first) at.y = first->transform()->position().y;
    return ZBTilesUtils::GetClosestTileToPosition2(*board, at, kBlockerTileReach, true, rule.onlySurfaceTiles);
}

}  // namespace

ZBTileGroup* Mark(ZBBoardLevel* board, const Tiles& tiles, const Blockers& blockers, const Rule& rule,
                  std::vector<bool>& states) {
    // The vector does not shrink: after an area of 5 tiles, one of 3 leaves two surplus flags,
    // which are cleared too.
    if (states.size() < tiles.size()) states.resize(tiles.size());
    std::fill(states.begin(), states.end(), false);
    if (tiles.empty()) return nullptr;
    const ZBTileGroup* first = tiles.front().Get();
    ZBTileGroup* last = nullptr;
    for (const engine::Ref<ZBTarget>& ref : blockers) {
        const ZBTarget* blocker = ref.Get();
        if (!blocker) continue;
        ZBTileGroup* tile = TileOf(board, *blocker, first, rule);
        // The scan continues after a match, so a tile listed twice gets both flags.
        for (size_t i = 0; tile && i < tiles.size(); ++i)
            if (tiles[i].Get() == tile) {
                states[i] = true;
                last = tile;
            }
    }
    return last;
}

float ClosestSqrDistance(const Tiles& tiles, const std::vector<bool>& states, const engine::Vector3& from) {
    // With nothing flagged the limit stays infinite and OnDangerLine accepts the whole area.
    float closest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < tiles.size() && i < states.size(); ++i)
        if (const ZBTileGroup* tile = tiles[i].Get(); tile && states[i])
            closest = std::min(closest, (tile->transform()->position() - from).sqrMagnitude());
    return closest;
}

bool OnDangerLine(const ZBTileGroup& tile, size_t i, const std::vector<bool>& states, const engine::Vector3& from,
                  float closestSqr, bool skipBlockedTile) {
    // Both sides are squared: a flagged tile 3 units away gives a limit of 9, so a tile at 3 units
    // passes and one at 4 units, with 16, does not.
    if (closestSqr < (tile.transform()->position() - from).sqrMagnitude()) return false;
    return !(skipBlockedTile && i < states.size() && states[i]);
}

}  // namespace ZBBlockedTiles
