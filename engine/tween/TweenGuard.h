#pragma once

#include "engine/tween/Tweens.h"

namespace engine::tween {

// Held by every call that may raise callbacks. Killed tweens are freed only
// when the outermost guard ends, so no call ever runs on a freed tween, and
// lists being walked never change under the walker.
class TweenGuard {
public:
    TweenGuard();
    ~TweenGuard();
    TweenGuard(const TweenGuard&) = delete;
    TweenGuard& operator=(const TweenGuard&) = delete;
};

}  // namespace engine::tween
