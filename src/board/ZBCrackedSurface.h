#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A ground that cracks and breaks under pawns.
class ZBCrackedSurface : public engine::Script {
    ZB_TYPE(ZBCrackedSurface, engine::Script)
public:
    void Init();
};
