#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The gloom bro's darkness. A stand-in that does nothing of its own (docs/STAND-INS.md).
class ZBPawnGloomBro : public engine::Script {
    ZB_TYPE(ZBPawnGloomBro, engine::Script)
public:
    ZBPawn* owner = nullptr;

    void Init(ZBPawn* inOwner) { owner = inOwner; }
};
