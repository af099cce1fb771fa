/*
 * Carries taps and point-of-interest actions over to fences, blocks and pinatas. The tap methods
 * return the pawn's own answer, while the action methods check that the move or turn may happen,
 * start it and then count it for the player.
 */
#include "level_objects/ZBPushableTileObject.h"
#include "engine/core/Transform.h"
#include "pawns/ZBPawnManager.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBPinata.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

namespace {

// The player's pawn carried out an action the player asked for.
void CountPlayerAction(const ZBPawn* by) {
    // A null pawn or one without a manager counts nothing.
    if (by && by->manager) by->manager->CountPlayerAction();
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
    // The block is asked before anything changes, so a refused push neither moves it nor counts as
    // an action.
    if (!block || !block->CheckIfCanMove(mover, POIActivated, dir)) return false;
    block->ActivateMovement(dir, mover);
    CountPlayerAction(mover);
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
    // Exact comparison: 90 passes true, while -90 or even 89.9 passes false.
    fence->StartRutineRotateTarget(angles == 90.0f);
    CountPlayerAction(other);
    // Clearing the order makes a repeated call stop at the check above, so one order turns the
    // fence once.
    other->currActionType = ZBPawnActionsTypes::NONE;
}
