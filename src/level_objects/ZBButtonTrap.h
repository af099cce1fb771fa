#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

// A floor button that a special pawn standing on it can fire again when the player taps.
class ZBButtonTrap : public engine::Script {
    ZB_TYPE(ZBButtonTrap, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    bool canDoActionIfStaysHere = false;
    std::vector<engine::Ref<ZBTrapController>> trapControllers;

    // The last repeat request and how many came this level, acted on or not.
    engine::Ref<ZBPawn> lastRepeatPawn;
    int repeatRequests = 0;

    void Fields(engine::FieldVisitor& v) override;

    // The special pawn standing on the button asks it to fire again.
    void OnRepeatAction(ZBPawn* pawn);
    // The same through the button's target (the trap is on it or a parent).
    static void OnRepeatAction(ZBTarget* button, ZBPawn* pawn);
    static void DoActionTrapAgain(ZBTrapController& inTrapController, ZBPawn* pawn);
};
