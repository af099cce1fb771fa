/*
 * Provides a two-float value type whose arithmetic, comparison and interpolation are inline, while
 * stepping, length clamping, angles and damping are only declared here and get their bodies in
 * Vector.cpp from templates shared with Vector3. The compound operators go through the binary
 * ones, and both Normalize forms go through normalized(), so a change to its cutoff reaches them
 * too. No state is kept between calls; SmoothDamp hands its velocity back to the caller instead.
 */
#pragma once

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

// 2D vector (screen and UI space, texture coordinates). == is an exact component
// compare; use Approximately where rounding is expected.
struct Vector2 {
    // The zero defaults matter beyond construction: normalized() returns Vector2() as its zero
    // result.
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, because the struct is still incomplete inside its own braces; the values
    // follow after it.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    constexpr float operator[](int i) const {
        // The range is a precondition that assert checks only in builds without NDEBUG.
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    // Returns a reference, so v[1] = 3 writes y.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Needs no square root, so it works in constant expressions and is enough for comparing
    // lengths.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Zero for vectors too short to give a stable direction.
    Vector2 normalized() const {
        const float mag = magnitude();
        // A length of exactly 1e-5 still gives zero, and so does a NaN length, because the
        // comparison is then false.
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    void Scale(const Vector2& s) {
        x *= s.x;
        y *= s.y;
    }

    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    // Component-wise, as gameplay code uses it for 2D sizes and scales.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Divisors are not checked: a zero component in b yields infinity or NaN in that component.
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
    // The sum is complete before the assignment, so v += v is well defined.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }

    // True when the two points are within maxDistance of each other.
    static constexpr bool Approximately(const Vector2& a, const Vector2& b, float maxDistance = 1e-5f) {
        // Squaring both sides avoids the square root; a distance of exactly maxDistance is meant
        // to count as near.
        return (a - b).sqrMagnitude() <= maxDistance * maxDistance;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // t outside 0..1 extrapolates: from (0, 0) to (10, 20) with t = 1.5 gives (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& normal) {
        // normal must be unit length, or the reflected part is scaled by its squared length. For
        // (1, -1) against (0, 1) the dot is -1, the factor 2 and the result (1, 1).
        const float factor = -2.0f * Dot(normal, inDirection);
        return {factor * normal.x + inDirection.x, factor * normal.y + inDirection.y};
    }

    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // currentVelocity is read and written. The caller keeps one per damped value and passes it
    // back on each step; sharing it between two values would mix their motion.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// inline lets every source file that includes the header share one definition.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
