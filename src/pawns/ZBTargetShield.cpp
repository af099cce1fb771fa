/*
 * Gives a zone's shield to a target's pawn, life controller and knockback, and takes it away
 * again. The life controller and the knockback receive the address of the one instance inside the
 * zone, while the pawn keeps the zone itself.
 */
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBShieldZone.h"
#include "pawns/ZBTarget.h"

namespace {
// The target's own link wins over its pawn's; null means neither has one.
ZBPawnKnockback* KnockbackOf(const ZBTarget& target) {
    if (ZBPawnKnockback* knock = target.pawnKnockBack.Get()) return knock;
    const ZBPawn* pawn = target.pawn.Get();
    return pawn ? pawn->knockback.Get() : nullptr;
}
}  // namespace

void ZBTarget::GiveNewShield(ZBShieldZone* shieldZone) {
    if (!shieldZone) return;
    ZBShieldInstance* shield = &shieldZone->shieldToGive;
    // Each holder is filled only when empty, so a later zone does not replace a shield already
    // held.
    if (ZBPawn* owner = pawn.Get(); owner && !owner->shieldZone) owner->shieldZone = shieldZone;
    if (ZBLifeController* life = lifeController.Get(); life && !life->activeShields) life->activeShields = shield;
    if (ZBPawnKnockback* knock = KnockbackOf(*this); knock && !knock->activeShields) knock->activeShields = shield;
}

void ZBTarget::RemoveShield() {
    if (ZBPawn* owner = pawn.Get()) owner->shieldZone.Reset();
    if (ZBLifeController* life = lifeController.Get()) life->activeShields = nullptr;
    if (ZBPawnKnockback* knock = KnockbackOf(*this)) knock->activeShields = nullptr;
}
