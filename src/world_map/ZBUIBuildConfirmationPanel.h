#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The map's build popup. A stand-in (docs/STAND-INS.md): only the tutorial's hold on its back
// button.
class ZBUIBuildConfirmationPanel : public engine::Script {
    ZB_TYPE(ZBUIBuildConfirmationPanel, engine::Script)
public:
    // While set, the back button does not close the panel.
    bool blockCloseByTutorial = false;

    void Tick(float /*deltaTime*/) {}
};
