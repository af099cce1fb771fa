/*
 * Maps linear progress t to eased progress with one switch, keeping no state between calls. The
 * power and bounce cases go through small helpers; the rest are closed formulas in their own case.
 * Every curve gives 0 at t = 0 and 1 at t = 1, up to float rounding, and the InOut ones pass
 * through 0.5 in the middle.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979f;

// Branches after the first shift t to the middle of their own arc and lift its low point, so
// neighbouring arcs meet at 1. t = 0.5 falls in the second: 0.5 - 0.5455 = -0.0455, whose square
// times 7.5625 is 0.0156, plus 0.75 gives 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float base, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= base;
    return r;
}

// The polynomial family: t^n in, mirrored out, halves joined at 0.5.
float PolyIn(float t, int n) { return Pow(t, n); }
float PolyOut(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float PolyInOut(float t, int n) {
    // 2^(n-1) scales this half to reach 0.5 at the middle: with n = 3, t = 0.25 gives 4 * 0.0156 =
    // 0.0625, and t = 0.75 mirrors it as 0.9375.
    if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return PolyIn(t, 2);
        case Ease::OutQuad:
            return PolyOut(t, 2);
        case Ease::InOutQuad:
            return PolyInOut(t, 2);
        case Ease::InCubic:
            return PolyIn(t, 3);
        case Ease::OutCubic:
            return PolyOut(t, 3);
        case Ease::InOutCubic:
            return PolyInOut(t, 3);
        case Ease::InQuart:
            return PolyIn(t, 4);
        case Ease::OutQuart:
            return PolyOut(t, 4);
        case Ease::InOutQuart:
            return PolyInOut(t, 4);
        case Ease::InQuint:
            return PolyIn(t, 5);
        case Ease::OutQuint:
            return PolyOut(t, 5);
        case Ease::InOutQuint:
            return PolyInOut(t, 5);
        // The exponential eases are pinned at both ends: 2^-10 is not quite 0.
        case Ease::InExpo:
            // Only the start needs a test: at t = 1 the exponent is 0 and the power is 1.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The circular eases rely on t staying in 0..1. At t = 1.1 this would be the root of 1
            // - 1.21, which is NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
            return (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // The squared term wins early and pulls the value below 0: with s = 1.70158, t = 0.5
            // gives about -0.088. At t = 1 the s terms cancel and leave 1.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((k + 1.0f) * u - k) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((k + 1.0f) * u + k) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            constexpr float c = 2.0f * kPi / 3.0f;
            // At t = 1 the sine is -1, so the formula reaches 1 by itself; near 0 it is still
            // about -0.0005, which the test for the start hides.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            constexpr float c = 2.0f * kPi / 4.5f;
            if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f;
            return std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached by a number that matches no enumerator, for instance one read from data; it eases as
    // Linear.
    return t;
}

}  // namespace engine::tween
