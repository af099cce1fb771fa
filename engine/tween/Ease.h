#pragma once

#include <cstdint>

namespace engine::tween {

// The easing of a tween's progress. Values are stored as these numbers in data
// files, so new members go at the end.
enum class Ease : int32_t {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // the tween's own curve over 0..1
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in 0..1 (back and elastic leave 0..1 on the way).
// overshoot is the back eases' amount; the others ignore it. Custom reads as
// Linear here.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine::tween
