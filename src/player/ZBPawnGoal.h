#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The fill-level effects of a goal.
class ZBPawnGoal : public engine::Script {
    ZB_TYPE(ZBPawnGoal, engine::Script)
public:
    void Init();
};
