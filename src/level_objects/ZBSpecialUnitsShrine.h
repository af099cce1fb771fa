#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBPawnType.h"
#include "pawns/ZBSpawner.h"

// An altar that releases one special pawn through its own spawner.
class ZBSpecialUnitsShrine : public engine::Script {
    ZB_TYPE(ZBSpecialUnitsShrine, engine::Script)
public:
    ZBPawnType unitType = ZBPawnType::Invalid;
    engine::Ref<ZBSpawner> spawner;
    bool canSpawn = true;  // a script may hold the unit back

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, unitType);
        ZB_FIELD(v, spawner);
    }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void SetCanSpawn(bool active) { canSpawn = active; }
};
