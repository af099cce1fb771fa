/*
 * Provides a four-float value type, complete in this header, with explicit conversions to and from
 * the shorter vectors. w is treated as a plain fourth component throughout: it counts in lengths,
 * dots and distances, and no operation divides by it. MoveTowards and Project follow the same
 * steps as their counterparts in Vector.cpp but are written out separately, so a change of
 * behaviour there has to be repeated here.
 */
#pragma once

#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// 4D vector: homogeneous points, matrix columns, packed shader parameters.
// == is an exact component compare.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w defaults to 0 (a direction); pass 1 for a point.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Both z and w default to 0, so a 2D point needs w passed as 1 by hand.
    constexpr explicit Vector4(const Vector2& v, float z_ = 0.0f, float w_ = 0.0f)
        : x(v.x), y(v.y), z(z_), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6). A caller with a projected
    // point does the divide first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static const Vector4 zero;
    static const Vector4 one;

    constexpr float operator[](int i) const {
        // As in the shorter vectors, a valid index is the caller's duty; assert checks it only
        // without NDEBUG.
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // w counts, so the point (3, 4, 0, 1) gives 26 rather than 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    Vector4 normalized() const {
        const float mag = magnitude();
        // w is scaled with the rest: (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8). A length of 1e-5 or
        // less gives all zeros, which avoids dividing by almost nothing.
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : Vector4();
    }
    void Normalize() { *this = normalized(); }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    void Scale(const Vector4& s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    // Flips w as well, so negating a point with w = 1 leaves w = -1.
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    static constexpr bool Approximately(const Vector4& a, const Vector4& b, float maxDistance = 1e-5f) {
        // A point and a direction with equal x, y, z differ by 1 in w and so fail at the default
        // distance.
        return (a - b).sqrMagnitude() <= maxDistance * maxDistance;
    }

    // With b.w = 1 this adds a.w as an offset: (0, 1, 0, -2) with (5, 3, 7, 1) gives 3 - 2 = 1.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // When both have the same w that term cancels and this is the ordinary 3D distance.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // w is blended linearly like the others, so two points with w = 1 give a point with w = 1 for
    // any finite t.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 diff = target - current;
        const float sqDist = diff.sqrMagnitude();
        // Equal inputs must leave here, since the division below needs a non-zero distance. A
        // negative step skips the reach test and moves away from target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = std::sqrt(sqDist);
        // From zero to (0, 0, 3, 4) with a step of 1 the distance is 5 and the result is (0, 0,
        // 0.6, 0.8).
        return current + diff / dist * maxDistanceDelta;
    }
    static Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        // Guards the division below; a normal with almost no length has no usable direction.
        if (sqrMag < Mathf::Epsilon) return Vector4();
        // onNormal may have any length, as the squared length cancels it: (1, 2, 3, 4) onto (0, 0,
        // 0, 2) is 8 / 4 = 2 times the normal, or (0, 0, 0, 4).
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
// w is 1 here too, so adding this to a point also changes its w.
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
