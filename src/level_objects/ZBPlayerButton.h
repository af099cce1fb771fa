#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A button the player's pawns press.
class ZBPlayerButton : public engine::Script {
    ZB_TYPE(ZBPlayerButton, engine::Script)
public:
    void Restart();
};
