#include "pawns/ZBPawnSkeleton.h"

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

void ZBPawnSkeleton::Init(ZBPawn* inOwner) {
    owner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    revived = false;
    lifecontroller = inOwner ? inOwner->lifeController.Get() : nullptr;
    if (!lifecontroller) return;
    // The extra 0.2 s keeps the post-death event, which frees the pawn, just out of reach.
    lifecontroller->diyingTime = delayRebuild + 0.2f;
    lifecontroller->canDie = false;
    // The animation side reads its own flag: left set, a fall would play as a real death.
    inOwner->animData().canDie = false;
}

void ZBPawnSkeleton::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    if (const ZBAttribute* a = attributes.GetAttribute(ZBStatsList::PAWN_SKELETON_DELAY_REBUILD))
        delayRebuild = a->GetValue();
    if (lifecontroller) lifecontroller->diyingTime = delayRebuild + 0.2f;
}

void ZBPawnSkeleton::FixedTick(ZBStep& /*step*/) {
    if (!lifecontroller || !owner || !lifecontroller->IsDead()) return;
    if (lifecontroller->diyingTimer < delayRebuild) {
        revived = false;
        return;
    }
    // Below the level or in water there is nothing left to rebuild from.
    const ZBDamageFrom from = lifecontroller->lastReceivedDamagedFromType;
    if (from == ZBDamageFrom::OutYZone || from == ZBDamageFrom::Water) return;
    lifecontroller->Init(owner->thisTarget.Get());
    revived = true;
}
