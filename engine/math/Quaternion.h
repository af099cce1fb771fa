#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation (x, y, z vector part, w scalar part), Hamilton product.
// Angles at the API are degrees. Euler angles apply Z first, then X, then Y:
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward),
// so Euler(0, 90, 0) * forward == right and Euler(90, 0, 0) * forward == down.
// == is an exact component compare; q and -q are the same rotation but compare
// unequal, so use Approximately or Angle to compare rotations.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v; exact only for unit quaternions.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        // v + w*t + u x t with u the vector part and t = 2 (u x v).
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees of the rotation taking a to b, 0..180. Accurate down to tiny
    // angles (no acos), so identical inputs give 0 and near ones a small positive value.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Same rotation within maxDegrees, whichever sign either quaternion has.
    static bool Approximately(const Quaternion& a, const Quaternion& b, float maxDegrees = 1e-3f) {
        return Angle(a, b) <= maxDegrees;
    }

    // The conjugate: the inverse of a unit quaternion, exactly.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Unit length; a (near) zero quaternion becomes identity.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation. Near
    // x = +-90 (gimbal lock) z is reported as 0 and the whole yaw goes into y.
    Vector3 eulerAngles() const;

    // Rotation of angle degrees about axis (any length); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // angle in degrees, 0..360, and a unit axis; (near) identity gives axis (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Rotation taking forward onto the given direction with up as close to upwards as
    // it can be. A zero forward gives identity; a forward parallel to upwards falls
    // back to the shortest rotation from forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Shortest rotation taking the direction of from onto the direction of to. Opposite
    // directions turn 180 degrees about the perpendicular of from nearest to up (nearest
    // to right when from is within about 6 degrees of vertical). Either vector zero
    // gives identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Both interpolations take the short way round (they flip b when Dot < 0).
    // Normalized linear interpolation; t is clamped to [0,1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant angular speed; t is clamped to [0,1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // The arc a slerp from a to b turns through: b negated for the short way round, or a
    // normalised lerp within a few degrees. It depends on the two ends alone, so a caller that
    // slerps one pair many times (an animation's keys) works it out once; the same bits.
    struct SlerpArc {
        float theta = 0.0f, sinTheta = 0.0f;
        bool flip = false;
        bool lerp = false;
    };
    static SlerpArc ArcBetween(const Quaternion& a, const Quaternion& b);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, const SlerpArc& arc, float t);
    // Turns from toward to by at most maxDegreesDelta, landing exactly on to when it is
    // within reach; a negative delta turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // From the rotation part of a column basis (each column unit length, det +1).
    static Quaternion FromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
