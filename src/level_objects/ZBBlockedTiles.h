#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "pawns/PawnsFwd.h"

// The blocked-tile rule that fans and cannons share: which tiles of a detection area the
// blockers stand on, and which tiles lie on the line from the hazard up to the nearest one.
// The states are one flag per tile of the area, grown to its count and then reused.
namespace ZBBlockedTiles {

using Tiles = std::vector<engine::Ref<ZBTileGroup>>;
using Blockers = std::vector<engine::Ref<ZBTarget>>;

// How a blocker that is not a pawn finds its tile: the nearest one within reach, at the
// height of the area's first tile.
struct Rule {
    bool onlySurfaceTiles = false;
    // When the area's first tile is gone: true skips such blockers, false looks them up at
    // their own height.
    bool needsFirstTile = false;
};

// Clears the states and flags every tile a blocker stands on (a pawn: its current ground).
// Returns the last tile flagged, in blocker then tile order; null when none.
// A blocker that is no pawn stands on the board's tile nearest it; without a board, on none.
ZBTileGroup* Mark(ZBBoardLevel* board, const Tiles& tiles, const Blockers& blockers, const Rule& rule,
                  std::vector<bool>& states);

// Squared distance from `from` to the nearest flagged tile; infinity when none is flagged.
float ClosestSqrDistance(const Tiles& tiles, const std::vector<bool>& states, const engine::Vector3& from);

// Whether tile i is on the danger line: no farther than the nearest flagged tile, and not a
// flagged tile itself when skipBlockedTile.
bool OnDangerLine(const ZBTileGroup& tile, size_t i, const std::vector<bool>& states, const engine::Vector3& from,
                  float closestSqr, bool skipBlockedTile);

}  // namespace ZBBlockedTiles
