#include "board/ZBPushableTileObject.h"
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBPinata.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "player/ZBPlayerManager.h"

namespace {

void CountPlayerAction() {
    ZBGameManager* game = ZBGameManager::Instance();
    if (ZBPlayerManager* player = game ? game->playerManager.Get() : nullptr) player->cumulativeActionsPerPlayer += 1;
}

}  // namespace

bool ZBTarget::OnShouldPushFence(ZBFenceRotate* fence) {
    ZBPawn* p = pawn.Get();
    return p && p->TryToRotateFence(fence);
}

bool ZBTarget::OnShouldPushObj(ZBPushableTileObject* block) {
    ZBPawn* p = pawn.Get();
    return p && p->TryToPushObj(block);
}

bool ZBTarget::GridMove(ZBTileDir dir, ZBPawn* mover, ZBPointOfInterestForPawns* POIActivated) {
    ZBPushableTileObject* block = pushableObject.Get();
    if (!block || !block->CheckIfCanMove(mover, POIActivated, dir)) return false;
    block->ActivateMovement(dir, mover);
    CountPlayerAction();
    return true;
}

void ZBTarget::GiveRewardsForPawnAction(ZBPawn* pawn) {
    if (ZBPinata* pinata = GetComponent<ZBPinata>()) pinata->OnPawnAction(pawn);
}

void ZBTarget::OnRotateTarget(float angles, ZBPawn* other, const engine::Vector3& origin) {
    ZBFenceRotate* fence = fanceRotate.Get();
    if (!fence || !other || other->currActionType != ZBPawnActionsTypes::RotatingFence) return;
    other->StartChangeRotation(other->currSpeedRotatiion, (origin - other->transform()->position()).normalized());
    other->pushingFence = true;
    fence->StartRutineRotateTarget(angles == 90.0f);
    CountPlayerAction();
    other->currActionType = ZBPawnActionsTypes::NONE;
}
