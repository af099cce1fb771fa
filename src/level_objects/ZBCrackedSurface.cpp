#include "level_objects/ZBCrackedSurface.h"

#include "board/ZBTileGroup.h"
#include "core/ZBTileTypes.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBTarget.h"

// Bindable, so a level can open the floor from its own target's death.
ZB_REGISTER_METHOD(ZBCrackedSurface, Explode);

void ZBCrackedSurface::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, isWall);
    ZB_FIELD(v, target);
    ZB_FIELD(v, graphicParent);
}

void ZBCrackedSurface::Init() {
    if (!target) target = GetComponent<ZBTarget>();
    // Its life comes back with the floor: a floor exploded last round can be exploded again.
    if (ZBTarget* t = target.Get()) t->Init();
    if (!isWall) {
        // Gap blocks included: the floor's whole point is the gap under it.
        ZBTileGroup* gap =
            board ? ZBTilesUtils::GetClosestTileToPosition2(*board, transform()->position(), 2.0f, false, false) : nullptr;
        gapTile = gap;
        if (!gap || gap->tileType != ZBTileType::GapCube) {
            engine::Log::Error(
                "There's a cracked ground without a gap block, this is not allowed, please use a gapblock beneath "
                "this cracked ground (click me)",
                this);
            gapTile = nullptr;
        } else {
            gap->SetGapBlockSolid(true);
        }
    }
    if (engine::Transform* art = graphicParent.Get()) art->gameObject()->SetActive(true);
}

void ZBCrackedSurface::Explode(ZBTarget* sender) {
    if (!isWall)
        if (ZBTileGroup* gap = gapTile.Get()) gap->SetGapBlockSolid(false);
    if (engine::Transform* art = graphicParent.Get()) art->gameObject()->SetActive(false);
    if (const ZBPawn* pawn = sender ? sender->pawn.Get() : nullptr)
        if (ZBPawnExplotions* bomb = pawn->pawnExplotions.Get()) bomb->ExplodePawn();
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}
