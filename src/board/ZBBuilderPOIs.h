#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The build points a builder pawn can use.
class ZBBuilderPOIs : public engine::Script {
    ZB_TYPE(ZBBuilderPOIs, engine::Script)
public:
    void FixedTick();
};
