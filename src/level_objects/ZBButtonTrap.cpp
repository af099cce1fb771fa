#include "level_objects/ZBButtonTrap.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBButtonTrap);

void ZBButtonTrap::OnRepeatAction(ZBTarget* button, ZBPawn* pawn) {
    if (!button || !pawn) return;
    if (ZBButtonTrap* trap = button->GetComponentInParent<ZBButtonTrap>(true)) trap->OnRepeatAction(pawn);
}

void ZBButtonTrap::OnRepeatAction(ZBPawn* pawn) {
    if (!pawn) return;
    lastRepeatPawn = pawn;
    repeatRequests += 1;
}
