#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A flower that bends away from pawns.
class ZBFlowerInGame : public engine::Script {
    ZB_TYPE(ZBFlowerInGame, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init(bool /*shouldBeRecycled*/) {}
    void Restart() {}
    void FixedTick(float /*deltaTime*/) {}
};
