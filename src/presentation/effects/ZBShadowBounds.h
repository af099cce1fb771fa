#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Marks the objects the shadow bounds are fitted to; no behaviour of its own.
class ZBShadowBounds : public engine::Script {
    ZB_TYPE(ZBShadowBounds, engine::Script)
public:
    void Fields(engine::FieldVisitor& /*v*/) override {}
};
