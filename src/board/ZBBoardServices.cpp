/*
 * Routes the board's outside calls through the hooks held by the level it is given, and supplies a
 * fallback where a hook is empty. Hooks are looked up at call time, so one installed or reset
 * later takes effect on the next call.
 */
#include "board/ZBBoardServices.h"

#include <cmath>

#include "board/ZBBoardLevel.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

void ZBBoardServices::LevelChanged(ZBBoardLevel& board, const engine::Vector3& atPosition, float checkRadius) {
    if (const auto& hook = board.boardHooks.levelChanged)
        hook(atPosition, checkRadius);
    else
        board.LevelChanged(atPosition, checkRadius);
}

int32_t ZBBoardServices::NavObsTypeForEspecialPawn(const ZBBoardLevel& board, ZBPawnType pawnType) {
    const auto& hook = board.boardHooks.navObsTypeForEspecialPawn;
    return hook ? hook(pawnType) : 0;
}

bool ZBBoardServices::WasValidGroundHit(const ZBBoardLevel& board, ZBGround* ground, const engine::RaycastHit& hit) {
    const auto& hook = board.boardHooks.wasValidGroundHit;
    return hook ? hook(ground, hit) : DefaultWasValidGroundHit(ground, hit);
}

// The null checks on ground and group come before their first use. The last test compares with cos
// 75, about 0.26: a 60 degree slope has a normal height of 0.5 and passes, an 80 degree one has
// 0.17 and fails.
bool ZBBoardServices::DefaultWasValidGroundHit(ZBGround* ground, const engine::RaycastHit& hit) {
    if (!ground) return false;
    if (ground->typeGround == ZBTypeGround::Box || ground->typeGround == ZBTypeGround::Fence) return false;
    if (ground->typeGround == ZBTypeGround::Plank) {
        // The normal is compared in the hit collider's own frame, so the top face of a turned
        // plank still reads as up.
        const engine::Transform* t = hit.collider ? hit.collider->transform() : ground->transform();
        // Physics normals carry rounding of about 1e-7 once the plank is turned.
        if (!engine::Vector3::Approximately(t->InverseTransformDirection(hit.normal), engine::Vector3::up, 1e-3f))
            return false;
    }
    if (ground->gameObject()->layer == ZBLayer::Wall) return false;
    ZBTileGroup* group = ground->TileGroup();
    if (!group || group->IsOpenGap()) return false;
    if (!ZBTilesUtils::CheckIfTileGroupIsSurface(group, false, false)) return false;
    // Within 75 degrees of up: the normal's height is at least cos 75.
    return hit.normal.normalized().y >= std::cos(75.0f * 0.017453292f);
}

void ZBBoardServices::Reset(ZBBoardLevel& board) { board.boardHooks = Hooks(); }
