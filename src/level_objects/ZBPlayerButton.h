#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A button the player's pawns press.
class ZBPlayerButton : public engine::Script {
    ZB_TYPE(ZBPlayerButton, engine::Script)
public:
    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Restart() {}
};
