#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "pawns/ZBTarget.h"

// A trap set off by pawns on its altar or button; an incremental trap fires once enough pawns
// were detected. For now it carries what the registry's lookups read.
class ZBTrapController : public engine::Script {
    ZB_TYPE(ZBTrapController, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    bool isIncrementalTrap = false;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("thisTarget", thisTarget);
        v.Field("isIncrementalTrap", isIncrementalTrap);
    }

    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
