#pragma once

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeRegistry.h"

// The in-level HUD.
class ZBUIGameplay : public engine::Script {
    ZB_TYPE(ZBUIGameplay, engine::Script)
public:
    bool wantsEndGame = false;  // set by the end-game button

    // The running screen flash; headless it is only timed.
    engine::Color flashColour = engine::Color::white;
    float flashRemaining = 0.0f;  // real seconds
    bool flashOnBorder = false;

    // A flash of the colour, full screen or on the border as the level root's
    // useBorderFlashImage says. A new flash replaces a running one.
    void StartFlashImage(float duration, const engine::Color& colour);
    bool IsFlashing() const { return flashRemaining > 0.0f; }

protected:
    void Update() override;
};
