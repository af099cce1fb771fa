#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;

// The ferryman's crossing. Until it lands it does nothing of its own.
class ZBPawnCaronte : public engine::Script {
    ZB_TYPE(ZBPawnCaronte, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
    void FixedTick(float /*deltaTime*/) {}
};
