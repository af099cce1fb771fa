#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Puts a set of tween animations back to their start each round.
class ZBTweenRestart : public engine::Script {
    ZB_TYPE(ZBTweenRestart, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Restart() {}
};
