/*
 * Swaps a tile group for a ghost during play and swaps it back. Init records the pool slot and the
 * original, ActivateGhost puts the ghost in its place, and RestoreTileGroup undoes this and frees
 * the slot. Both swaps finish by refreshing the neighbouring groups, after the original's active
 * state has changed.
 */
#include "player/ZBGhostTileGroup.h"

#include <vector>

#include "board/ZBBoardLevel.h"
#include "board/ZBBoardServices.h"
#include "board/ZBTile.h"
#include "board/ZBTileGrid.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBGhostTileGroup);
ZB_REGISTER_METHOD(ZBGhostTileGroup, ActivateGhost);
ZB_REGISTER_METHOD(ZBGhostTileGroup, RestoreTileGroup);

void ZBGhostTileGroup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, ghostIdx);
    ZB_FIELD(v, originalTileGroup);
}

void ZBGhostTileGroup::Init(int inIdx, ZBTileGroup* tileGroup) {
    ghostIdx = inIdx;
    originalTileGroup = tileGroup;
}

// Without an original nothing changes and the ghost stays as it was.
void ZBGhostTileGroup::ActivateGhost() {
    ZBTileGroup* original = originalTileGroup.Get();
    if (!original) return;
    transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    ZBTileGrid::TilesChanged();  // the ghost's own tiles, if listed, have moved
    gameObject()->SetActive(true);
    std::vector<ZBTileGroup*> groups;
    std::vector<ZBTile*> lone;
    // Neighbours are gathered while the original is still active, but refreshed after it is
    // hidden, so the refresh works on the new state.
    original->GetAllNeightbors(groups, lone);
    original->gameObject()->SetActive(false);
    for (ZBTileGroup* g : groups) g->UpdateNeighborsAndVisibleFaces(false, nullptr, nullptr);
}

void ZBGhostTileGroup::RestoreTileGroup() {
    const ZBTileGroup* from = originalTileGroup.Get();
    // The board its original was handed; a group set up by hand tells nobody.
    if (ZBBoardLevel* board = from ? from->board : nullptr)
        if (const auto& free = board->boardHooks.freeGhostTileGroup) free(ghostIdx);
    gameObject()->SetActive(false);
    if (ZBTileGroup* original = originalTileGroup.Get()) {
        // Shown again before its neighbours are gathered, so here too the original is active when
        // asked for them.
        original->gameObject()->SetActive(true);
        std::vector<ZBTileGroup*> groups;
        std::vector<ZBTile*> lone;
        original->GetAllNeightbors(groups, lone);
        for (ZBTileGroup* g : groups) g->UpdateNeighborsAndVisibleFaces(false, nullptr, nullptr);
    }
    // With the reference cleared, a second call frees no slot and shows nothing; it just hides the
    // ghost again.
    originalTileGroup = nullptr;
    ghostIdx = -1;
}
