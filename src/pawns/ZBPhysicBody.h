#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The physic body of a target: forces, floating and falling come with the pawns; for now the
// registry can already call it.
class ZBPhysicBody : public engine::Script {
    ZB_TYPE(ZBPhysicBody, engine::Script)
public:
    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
