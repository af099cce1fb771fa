#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The build points a builder pawn can use.
class ZBBuilderPOIs : public engine::Script {
    ZB_TYPE(ZBBuilderPOIs, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void FixedTick() {}
};
