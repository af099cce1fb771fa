/*
 * Repeats a floor button's action for a pawn that is already on it. The static overload finds the
 * trap from the button's target and forwards to the member overload, which records the request and
 * then treats its controllers by the button type of their target. A normal button restarts its
 * controller, while a hold or toggle button flips the controller's release flag.
 */
#include "level_objects/ZBButtonTrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBButtonTrap);

void ZBButtonTrap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, canDoActionIfStaysHere);
    ZB_FIELD(v, trapControllers);
}

void ZBButtonTrap::OnRepeatAction(ZBTarget* button, ZBPawn* pawn) {
    if (!button || !pawn) return;
    if (ZBButtonTrap* trap = button->GetComponentInParent<ZBButtonTrap>(true)) trap->OnRepeatAction(pawn);
}

void ZBButtonTrap::OnRepeatAction(ZBPawn* pawn) {
    if (!pawn) return;
    lastRepeatPawn = pawn;
    repeatRequests += 1;
    if (!canDoActionIfStaysHere) return;
    for (const engine::Ref<ZBTrapController>& ref : trapControllers) {
        ZBTrapController* controller = ref.Get();
        if (!controller) continue;
        const ZBTarget* target = controller->thisTarget.Get();
        // An empty controller entry is passed over, but a controller without a button target ends
        // the loop, and the entries after it are not reached.
        if (!target || target->targetType != ZBTargetType::Button) return;
        switch (target->buttonType) {
            case ZBButtonType::NormalButton:
                DoActionTrapAgain(*controller, pawn);
                break;
            case ZBButtonType::HoldButton:
            case ZBButtonType::ToggleButton:
                // Tapped again while released: held again; otherwise released, and the
                // controller's step raises the release events.
                if (controller->mustDactivate) {
                    controller->pawnInButton = false;
                    controller->mustDactivate = false;
                } else {
                    // Only the flag is set here. A further tap while it is still set takes the
                    // branch above and withdraws the release.
                    controller->mustDactivate = true;
                }
                break;
            default:
                engine::Log::Warning("Button type no implemented", this);
                break;
        }
    }
}

void ZBButtonTrap::DoActionTrapAgain(ZBTrapController& inTrapController, ZBPawn* pawn) {
    // Restart runs first so that the values assigned below are the ones that stand.
    inTrapController.Restart();
    inTrapController.currentPawnEnter = pawn;
    inTrapController.canDetect = false;
    inTrapController.isActive = true;
    inTrapController.currTime = 0.0f;
}
