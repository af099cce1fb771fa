#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;

// The gloom bro's darkness. Until it lands it does nothing of its own.
class ZBPawnGloomBro : public engine::Script {
    ZB_TYPE(ZBPawnGloomBro, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
};
