/*
 * Colour types in two precisions: packed bytes for storage and floats for arithmetic. Bytes
 * convert to Color implicitly, while the way back is the explicit ToColor32, because it clamps and
 * rounds. The operators and LerpUnclamped work on the four channels alike, alpha included, and
 * never clamp, so range is enforced only in ToColor32 and on the t of Lerp.
 */
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// 8-bit RGBA, as textures and vertex colours store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Linear RGBA in floats, nominally 0..1 (HDR values above 1 are allowed).
// == is an exact component compare.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to 1, so three arguments give an opaque colour, whereas the default
    // constructor leaves alpha at 0.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Color32& c)  // lossless, so implicit
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    // Only declared here, since Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    // Not pure (1, 1, 0): the warmer yellow gameplay colours are tuned against.
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return Color(Color32(r, g, b, a));
    }
    // Each channel clamped to 0..1, scaled to 0..255 and rounded half to even.
    Color32 ToColor32() const {
        // Clamping first keeps the product within 0..255, so the narrowing cast cannot wrap. HDR
        // channels saturate: 3.0 gives 255. NaN passes through the clamp and ends as 0 in
        // RoundToInt.
        auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
        return {byte(r), byte(g), byte(b), byte(a)};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    // Sums may leave 0..1, alpha too: two opaque colours add up to alpha 2.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise: tinting.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled as well, so halving an opaque colour also gives it alpha 0.5.
    friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

    // A t outside 0..1 extrapolates: a channel going from 0.2 to 0.6 reaches 0.8 at t = 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The fractions are 235/255 and 4/255, so ToColor32 gives the bytes (255, 235, 4, 255).
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
// 0.5 scales to 127.5, which rounds to the even 128 in ToColor32.
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
