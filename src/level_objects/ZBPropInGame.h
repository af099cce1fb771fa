#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A bush that bends away from pawns.
class ZBPropInGame : public engine::Script {
    ZB_TYPE(ZBPropInGame, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init(bool /*shouldBeRecycled*/) {}
    void FixedTick(float /*deltaTime*/) {}
};
