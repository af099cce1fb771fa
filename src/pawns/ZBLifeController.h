#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// Life of a target. For now only whether it is dead; life points, damage and death events come
// with the pawns.
class ZBLifeController : public engine::Script {
    ZB_TYPE(ZBLifeController, engine::Script)
public:
    bool dead = false;

    bool IsDead() const { return dead; }
};
