#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A generator that fires hazards and snowballs at an interval.
class ZBCannon2 : public engine::Script {
    ZB_TYPE(ZBCannon2, engine::Script)
public:
    // A blocker's own tile is not marked dangerous; shield bearers copy it when they defend.
    bool blockCurrentGroundOfBlocker = false;
    // Every ball this cannon launched; a shield that always blocks the cannon blocks these.
    std::vector<engine::Ref<engine::GameObject>> poolInSelf;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, blockCurrentGroundOfBlocker); }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void FixedTick(float /*deltaTime*/) {}
};
