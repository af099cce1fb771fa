#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

// A trap set off by pawns on its altar or button; an incremental trap fires once enough pawns
// were detected. A stand-in (docs/STAND-INS.md) that carries what the registry's lookups and
// its listeners read.
class ZBTrapController : public engine::Script {
    ZB_TYPE(ZBTrapController, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    bool isIncrementalTrap = false;
    // Cleared by a caronte that touches it: the trap no longer reacts to pawns.
    bool canDetect = true;
    bool isActive = true;
    // Raised when the trap fires; goals drop the pawns standing in it.
    engine::EventList activeTrap;
    // The transforms of what stands on the trap, as last fetched from its contacts.
    std::vector<engine::Ref<engine::Transform>> OnEnterColls;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, thisTarget);
        ZB_FIELD(v, isIncrementalTrap);
        ZB_FIELD(v, activeTrap);
    }

    // A restarted round starts with every trap armed again, as the first round did.
    void Init() { canDetect = isActive = true; }
    void Restart() { canDetect = isActive = true; }
    void FixedTick(float /*deltaTime*/) {}

    // A frozen trap stays as it is until thawed.
    bool isFrozen = false;
    void FreezeTrap() { isFrozen = true; }
    void UnfreezeTrap() { isFrozen = false; }
};
