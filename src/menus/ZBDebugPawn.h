#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The pawn inspector of a level, ticked by the level root.
class ZBDebugPawn : public engine::Script {
    ZB_TYPE(ZBDebugPawn, engine::Script)
public:
    bool visible = false;
    int tab = 0;

    // Restores the tab and the visibility from the preferences.
    void Init();
    void Tick() {}
    void GUIDebug() {}
};
