// ZBTarget's heat and hooks.
#include "engine/core/Log.h"
#include "level_objects/ZBSnowBall.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

// Only a target with a linked snowball reacts to heat here; without one the change is dropped.
void ZBTarget::TemperatureChangedBy(float amountTemperature, ZBTargetType sender) {
    if (ZBSnowBall* ball = snowBall.Get()) ball->ChangeTemperature(amountTemperature, sender);
}

// Both hook methods need the Pawn type and a present pawn; failing that, this one logs an error
// and ReleaseHooked does nothing.
void ZBTarget::GetHookedBy(ZBTarget* owner) {
    ZBPawn* p = pawn.Get();
    if (targetType != ZBTargetType::Pawn || !p) {
        engine::Log::Error("Hook not implemented yet for other types of targets", this);
        return;
    }
    p->GetHookedBy(owner);
}

void ZBTarget::ReleaseHooked() {
    if (ZBPawn* p = pawn.Get(); p && targetType == ZBTargetType::Pawn) p->ReleaseHook();
}
