#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// A floor button that a special pawn standing on it can fire again when the player taps.
// A stand-in (docs/STAND-INS.md): only the request is kept.
class ZBButtonTrap : public engine::Script {
    ZB_TYPE(ZBButtonTrap, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;

    // The last repeat request and how many came this level.
    engine::Ref<ZBPawn> lastRepeatPawn;
    int repeatRequests = 0;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, thisTarget); }

    // The special pawn standing on the button asks it to fire again.
    void OnRepeatAction(ZBPawn* pawn);
    // The same through the button's target (the trap is on it or a parent).
    static void OnRepeatAction(ZBTarget* button, ZBPawn* pawn);
};
