#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// Base of the game's components that show a debug tooltip (pawns, dynamic grounds).
class ZBBehaviour : public engine::Script {
    ZB_TYPE(ZBBehaviour, engine::Script)

public:
    ZBBehaviour() = default;

    // Draws the debug tooltip; nothing unless a subclass has something to show.
    virtual void GUITooltip() {}
};
