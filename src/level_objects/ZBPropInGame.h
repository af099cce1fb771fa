#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A bush that bends away from pawns.
class ZBPropInGame : public engine::Script {
    ZB_TYPE(ZBPropInGame, engine::Script)
public:
    void Init(bool shouldBeRecycled);
    void FixedTick(float deltaTime);
};
