// The action kinds whose targets are cannons, lightning clouds, cloud owners and sharks.
#include "level_objects/ZBIngameAction.h"

#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "level_objects/ZBSharkHazzard.h"
#include "pawns/ZBPawn.h"

namespace {

// A null target, or one that has no pawn, counts as detectable, so objects that are not pawns can
// still trigger a cannon.
bool IsUndetectablePawn(const ZBTarget* target) {
    const ZBPawn* pawn = target ? target->pawn.Get() : nullptr;
    return pawn && pawn->indetectable;
}

}  // namespace

void ZBInGameActionForCannon::DoAction(ZBTarget& cannon, ZBTarget* targetTriggering) const {
    // Tested before the action type, so it holds for every cannon action, Destroy included.
    if (IsUndetectablePawn(targetTriggering)) return;
    // Handled ahead of the generator lookup because it acts on the target itself and works without
    // a ZBCannon2 among the parents.
    if (actionType == ZBInGameActCannon::Destroy) {
        cannon.Kill(false, nullptr, ZBDamageFrom::Undefined, ZBDamageType::Normal);
        return;
    }
    ZBCannon2* generator = cannon.GetComponentInParent<ZBCannon2>();
    if (!generator) return;
    switch (actionType) {
        case ZBInGameActCannon::Shoot: generator->SetPendingShoot(targetTriggering); break;
        case ZBInGameActCannon::RegisterNewBlocker: generator->SetDetectionBlocker(targetTriggering, true); break;
        case ZBInGameActCannon::UnregisterBlocker: generator->SetDetectionBlocker(targetTriggering, false); break;
        default: break;
    }
}

void ZBInGameActionForShark::DoAction(ZBTarget& shark, ZBTarget* targetTriggering) const {
    if (actionType != ZBInGameActShark::KillWithARandomACtion) return;
    // Both sides must be found: the pawn from the triggering target and the shark from the
    // addressed one. Triggering targets without a pawn are passed over.
    ZBPawn* pawn = targetTriggering ? targetTriggering->pawn.Get() : nullptr;
    ZBSharkHazzard* eater = shark.GetComponentInParent<ZBSharkHazzard>();
    if (pawn && eater) eater->KillPawnWithARandomAction(*pawn);
}

void ZBInGameActionForLighningCloud::DoAction(ZBTarget& cloud, ZBTarget* enteringTarget) const {
    ZBLightningCloudHazard* hazard = cloud.GetComponentInParent<ZBLightningCloudHazard>();
    if (!hazard) return;
    switch (actionType) {
        case ZBInGameActLightningCloud::shootRay: hazard->ShootRay(enteringTarget); break;
        case ZBInGameActLightningCloud::RegisterAsLightningRod: hazard->RegisterLighningRod(enteringTarget); break;
        case ZBInGameActLightningCloud::UnregisterAsLightningRod: hazard->DeleteLighningRod(enteringTarget); break;
        default: break;
    }
}

// A rod pawn walking into a cloud socket hands its cloud over, or takes the socket's.
void ZBInGameActionForLighningCloudOwner::DoAction(ZBTarget& cloudsOwner, ZBTarget* targetTriggering) const {
    if (actionType != ZBInGameActLightningCloudOwner::LightningRodPawnEntered) return;
    const ZBPawn* pawn = targetTriggering ? targetTriggering->pawn.Get() : nullptr;
    ZBLightningCloudsOwner* rod = pawn ? pawn->lightningRod.Get() : nullptr;
    // The target's own reference wins; the parents are searched when it is unset.
    ZBLightningCloudsOwner* owner = cloudsOwner.lightningOwner.Get();
    if (!owner) owner = cloudsOwner.GetComponentInParent<ZBLightningCloudsOwner>();
    if (!rod || !owner) return;
    // Clouds pass on when exactly one side has them. A rod with clouds and an empty socket fills
    // the socket, and the reverse fills the rod; if both or neither have clouds, nothing changes.
    // SetClouds is called on the receiving side alone.
    if (rod->currClouds && !owner->currClouds)
        owner->SetClouds(rod->currClouds.Get());
    else if (!rod->currClouds && owner->currClouds)
        rod->SetClouds(owner->currClouds.Get());
}
