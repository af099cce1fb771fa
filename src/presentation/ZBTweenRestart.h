#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Puts a set of tween animations back to their start each round.
class ZBTweenRestart : public engine::Script {
    ZB_TYPE(ZBTweenRestart, engine::Script)
public:
    void Restart();
};
