#include "engine/math/Quaternion.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace engine {
namespace {

constexpr Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Radians to degrees in [0, 360). Adding 0 turns -0 into +0.
float WrapDegrees(float radians) {
    float d = radians * Mathf::Rad2Deg;
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // a tiny negative angle rounds to 360 above
    return d + 0.0f;
}

}  // namespace

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation's half angle from atan2 of its vector and scalar parts:
    // stays exact near 0 where acos(dot) would be swamped by rounding.
    const Quaternion r = Inverse(a.normalized()) * b.normalized();
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    if (!(mag > 1e-15f)) return identity;
#if defined(__SSE2__)
    // One division for all four lanes, each rounded as alone: every sampled bone waits on it.
    float q[4];
    _mm_storeu_ps(q, _mm_div_ps(_mm_setr_ps(x, y, z, w), _mm_set1_ps(mag)));
    return {q[0], q[1], q[2], q[3]};
#else
    return {x / mag, y / mag, z / mag, w / mag};
#endif
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return qy * qx * qz;  // z applied first, then x, then y
}

Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz, read back in that order:
    // R12 = -sin x, R02 / R22 = tan y, R10 / R11 = tan z.
    const Quaternion q = normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    const float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float cosX = std::sqrt(r02 * r02 + r22 * r22);
    // atan2 rather than asin: asin loses half the digits near +-90.
    const float ex = std::atan2(sinX, cosX);
    float ey;
    float ez;
    // Below this cos x, y and z turn about nearly the same axis and only their sum
    // (or difference) is defined; reading them apart would amplify rounding.
    if (cosX > 5e-4f) {
        ey = std::atan2(r02, r22);
        const float r10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ez = std::atan2(r10, r11);
    } else {
        const float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    if (s < 1e-7f)
        axis = Vector3::right;
    else
        axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::FromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    // Matrix entries mRC with the axes as columns; branch on the largest diagonal
    // term so the square root never sees a near-zero argument.
    const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // One canonical sign, so the same basis always gives the same bits.
    if (q.w < 0.0f) q = Negated(q);
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    const Vector3 r = Vector3::Cross(upwards, f).normalized();
    if (r == Vector3::zero) return FromToRotation(Vector3::forward, f);
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero || t == Vector3::zero) return identity;
    // The axis is f x t, computed as f x (f + t): for near-opposite inputs f + t is an
    // exact small difference, so the axis keeps its digits where f x t would not.
    const Vector3 c = Vector3::Cross(f, f + t);
    const float d = Vector3::Dot(f, t);
    if (d < 0.0f && c.sqrMagnitude() < 1e-12f) {
        // Opposite within 1e-6 rad: half turn about a perpendicular of f.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up, f);
        if (axis.sqrMagnitude() < 0.01f) axis = Vector3::ProjectOnPlane(Vector3::right, f);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Unnormalized (f x t, 1 + f . t). Past 90 degrees 1 + d cancels, and the tiny
    // length error of f and t would swamp it; |c|^2 / (1 - d) is the same value
    // (Lagrange's identity) built only from c.
    const float w = d >= 0.0f ? 1.0f + d : c.sqrMagnitude() / (1.0f - d);
    return Quaternion(c.x, c.y, c.z, w).normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion e = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Quaternion(a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t, a.w + (e.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion::SlerpArc Quaternion::ArcBetween(const Quaternion& a, const Quaternion& b) {
    SlerpArc arc;
    float dot = Dot(a, b);
    arc.flip = dot < 0.0f;
    if (arc.flip) dot = -dot;
    // Within a few degrees sin(theta) is too small to divide by; the normalized
    // lerp is indistinguishable there.
    arc.lerp = dot > 0.9995f;
    if (!arc.lerp) {
        arc.theta = std::acos(dot);
        arc.sinTheta = std::sin(arc.theta);
    }
    return arc;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, const SlerpArc& arc, float t) {
    const Quaternion e = arc.flip ? Negated(b) : b;
    if (arc.lerp)
        return Quaternion(a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t, a.w + (e.w - a.w) * t)
            .normalized();
    const float wa = std::sin((1.0f - t) * arc.theta) / arc.sinTheta;
    const float wb = std::sin(t * arc.theta) / arc.sinTheta;
    return Quaternion(a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb).normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, ArcBetween(a, b), t);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine
