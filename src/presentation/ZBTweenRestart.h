#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// Puts a set of tween animations back to their start each round.
class ZBTweenRestart : public engine::Script {
    ZB_TYPE(ZBTweenRestart, engine::Script)
public:
    void Restart();
};
