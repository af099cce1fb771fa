/*
 * Holds a stunned pawn in place until its focus has come back. ApplyStun starts the stun and
 * lengthens its base, and FixedTick counts the time up, reports the stun to the animation state
 * and ends it.
 */
#include "pawns/ZBPawnStun.h"

#include <algorithm>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBPawnStun);

void ZBPawnStun::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, stunBase);
    ZB_FIELD(v, slider);
    ZB_FIELD(v, focusRegenPerSecond);
    ZB_FIELD(v, maxFocus);
}

// Ends a stun without hiding the bar: the pawn is being reset and hides its UI itself.
void ZBPawnStun::Init(ZBPawn* /*owner*/) { inStun = false; }

void ZBPawnStun::ApplyStun(float stunAmount, ZBPawn* /*pawn*/) {
    inStun = true;
    if (engine::GameObject* bar = slider.Get()) bar->SetActive(true);
    // Lengths multiply from stun to stun: a base of 2 with an amount of 1.5 gives 3, then 4.5, up
    // to maxFocus.
    stunBase = std::min(stunBase * stunAmount, maxFocus);
}

void ZBPawnStun::FixedTick(ZBPawn& pawn, ZBStep& step) {
    ZBAnimState& record = pawn.animData();
    // Cleared first, so the flag is still true on the tick that ends the stun and false on the
    // next.
    record.stun = false;
    if (!inStun) return;
    record.stun = true;
    if (engine::Transform* t = transform()) pawn.SetPhysicPosition(t->position());
    currStumTime += focusRegenPerSecond * step.deltaTime;
    sliderFill = 1.0f - currStumTime / stunBase;
    if (currStumTime >= stunBase) {
        if (engine::GameObject* bar = slider.Get()) bar->SetActive(false);
        currStumTime = 0.0f;
        inStun = false;
    }
}
