#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// One death counter shown over the board.
class ZBDeathCounterItem : public engine::Script {
    ZB_TYPE(ZBDeathCounterItem, engine::Script)
public:
    void Init();
    void Tick();
};
