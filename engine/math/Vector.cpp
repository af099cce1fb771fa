// Out-of-line bodies of Vector2 and Vector3; the two share their generic algorithms.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Divides by the distance to get a unit direction, then scales it by the step. From (0, 0) to (3,
// 4) with a step of 2 the distance is 5 and the result is (1.2, 1.6).
template <typename V>
V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    const V diff = target - current;
    const float sqDist = diff.sqrMagnitude();
    // Returning target itself gives an exact landing and keeps a zero distance out of the division
    // below. The sign test is needed because squaring loses it: a step of -10 would otherwise
    // count as a reach of 10.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float dist = std::sqrt(sqDist);
    return current + diff / dist * maxDistanceDelta;
}

template <typename V>
V ClampMagnitudeImpl(const V& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // Compares squares so that a vector already short enough costs no square root and comes back
    // bit for bit.
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

// atan2 of the cross and dot products rather than acos of the normalized dot: acos
// loses most of its digits near 0 and 180 degrees. crossLength is |from x to|.
template <typename V>
float AngleImpl(const V& from, const V& to, float crossLength) {
    // Below 1e-15 the direction of either vector is noise.
    if (std::sqrt(from.sqrMagnitude() * to.sqrMagnitude()) < 1e-15f) return 0.0f;
    // Both arguments grow with the two lengths alike, so neither vector has to be normalized.
    // crossLength is never negative, which keeps the result in 0..180: (1, 0) to (1, 1) gives
    // atan2(1, 1), or 45 degrees.
    return std::atan2(crossLength, V::Dot(from, to)) * Mathf::Rad2Deg;
}

// Positive when b is counter-clockwise from a: (1, 0) with (0, 1) gives 1.
float Cross2(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Same spring as Mathf::SmoothDamp, on the whole vector.
template <typename V>
V SmoothDampImpl(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The negated test also catches a NaN deltaTime. currentVelocity stays as it was, and the
    // division by deltaTime further down never sees zero.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of e^-x, about 0.368 at x = 1. It stays between 0 and 1 for positive
    // x, so a long frame damps harder instead of blowing up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTo = target;
    V change = current - target;
    // The speed cap becomes a cap on the distance chased: maxSpeed 10 with smoothTime 0.5 lets at
    // most 5 units of the gap count.
    const float maxChange = maxSpeed * smoothTime;
    const float sqDist = change.sqrMagnitude();
    if (sqDist > maxChange * maxChange) change = change / std::sqrt(sqDist) * maxChange;
    // From here target is the end of the capped change; the real goal lives on in originalTo for
    // the overshoot test.
    target = current - change;
    const V temp = (currentVelocity + change * omega) * deltaTime;
    // temp has to be taken from the old velocity first, since the output below uses it too.
    currentVelocity = (currentVelocity - temp * omega) * exp;
    V output = target + (change + temp) * exp;
    // Never step past the target.
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        // output already equals originalTo, so this stores zero velocity and the next call starts
        // from rest.
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return AngleImpl(from, to, Mathf::Abs(Cross2(from, to)));
}
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = Cross2(from, to);
    // The one cross product supplies both the size and the sign: (1, 0) to (0, -1) has cross -1
    // and gives -90.
    return AngleImpl(from, to, Mathf::Abs(cross)) * Mathf::Sign(cross);
}
Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return Vector3();
    // Dividing by the squared length makes the length of onNormal cancel out: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 = 1.5 times the normal, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // For a normal too short to project on, Project returns zero and v comes back unchanged.
    return v - Project(v, planeNormal);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return AngleImpl(from, to, Cross(from, to).magnitude());
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const Vector3 cross = Cross(from, to);
    // axis decides the sign alone. The size is the full angle between the vectors, not the angle
    // of their projections around axis, and the length of axis does not matter.
    return AngleImpl(from, to, cross.magnitude()) * Mathf::Sign(Dot(axis, cross));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
