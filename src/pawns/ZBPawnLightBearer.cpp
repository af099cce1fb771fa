#include "pawns/ZBPawnLightBearer.h"

#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

void ZBPawnLightBearer::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, spookPreventedAnimDelay); }

void ZBPawnLightBearer::Init(ZBPawn* inOwner) {
    pawnOwner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    spookPrevented = false;
    timerSpookPreveted = 0.0f;
    // No owner for its zone: the pawn's target is reset after its parts, so the bearer is
    // covered by its own zone like anyone standing in it.
    const ZBTarget* target = inOwner ? inOwner->thisTarget.Get() : nullptr;
    if (ZBSpookProtectZone* zone = target ? target->spookProtectZone.Get() : nullptr)
        zone->Init(nullptr, lightRadius_ >= 0.0f ? lightRadius_ : zone->radius);
}

void ZBPawnLightBearer::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    attributes.ReadValue(ZBStatsList::PAWN_LIGHTB_LIGHT_RADIUS, lightRadius_);
}

void ZBPawnLightBearer::OnSpookPrevented() {
    if (spookPrevented) return;
    spookPrevented = true;
    timerSpookPreveted = spookPreventedAnimDelay;
}

void ZBPawnLightBearer::FixedTick(ZBStep& step) {
    if (!spookPrevented) return;
    if (timerSpookPreveted > 0.0f)
        timerSpookPreveted -= step.deltaTime;
    else
        spookPrevented = false;
}
