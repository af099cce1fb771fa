/*
 * Implements the matrix products, point and direction transforms, inversion, the transform and
 * projection builders, and the split of a matrix back into scale and rotation. Determinant and
 * inverse share one set of 2x2 minors, so both see the same determinant value. The decomposition
 * runs in order: rotation() first takes lossyScale(), whose sign on x makes the remaining basis
 * right-handed, then hands the cleaned axes to Quaternion::FromBasis. Results are built in fresh
 * values, so the operands are left unchanged.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Affine.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

Vector3 Column3(const Matrix4x4& a, int i) { return {a.m[i * 4], a.m[i * 4 + 1], a.m[i * 4 + 2]}; }

// Triple product of the basis columns: the signed volume they span. It turns negative when the
// upper 3x3 mirrors, which is what lossyScale tests.
float Determinant3(const Matrix4x4& a) {
    return Vector3::Dot(Column3(a, 0), Vector3::Cross(Column3(a, 1), Column3(a, 2)));
}

}  // namespace

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
#if defined(__SSE2__)
    // A column of the product is a's columns weighted by b's column, summed in the same order as
    // the scalar form below, lane by lane: the same roundings, so the same bits, four at a time.
    const __m128 a0 = _mm_loadu_ps(a.m), a1 = _mm_loadu_ps(a.m + 4), a2 = _mm_loadu_ps(a.m + 8),
                 a3 = _mm_loadu_ps(a.m + 12);
    for (int col = 0; col < 4; ++col) {
        // Unaligned loads and stores are needed because m is a plain float array with no 16-byte
        // alignment promised.
        const __m128 c = _mm_loadu_ps(b.m + col * 4);
        // Each shuffle copies one element of b's column into all four lanes, so it weights a whole
        // column of a at once.
        __m128 sum = _mm_mul_ps(a0, _mm_shuffle_ps(c, c, _MM_SHUFFLE(0, 0, 0, 0)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_shuffle_ps(c, c, _MM_SHUFFLE(1, 1, 1, 1))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_shuffle_ps(c, c, _MM_SHUFFLE(2, 2, 2, 2))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3))));
        _mm_storeu_ps(r.m + col * 4, sum);
    }
#else
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
#endif
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    // For an affine bottom row (0, 0, 0, 1) this is 1 and the division changes nothing; for a
    // Perspective matrix it is -p.z. It is not tested for 0, so a point on the plane w = 0 yields
    // infinities or NaN.
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Equivalent to transforming with w = 0, which drops column 3. The length is not preserved when
// the matrix scales.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// 2x2 minors of the top two rows (s) and bottom two rows (c); the determinant and
// every cofactor are built from these twelve.
namespace {
// Both sets number the column pairs alike: 0 is columns 0 and 1, then 02, 03, 12, 13 and 23. Hence
// s0 and c5 cover complementary columns, as do s1 and c4, and so on.
struct Minors {
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors n;
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

// Laplace expansion over the top two rows: each s is multiplied by the c of the two remaining
// columns, with alternating signs set by the column order. For identity only s0 * c5 = 1 survives.
float DeterminantFromMinors(const Minors& n) {
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}
}  // namespace

float Matrix4x4::determinant() const { return DeterminantFromMinors(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    const Minors n = ComputeMinors(a);
    const float det = DeterminantFromMinors(n);
    // The test is on the computed float, so extreme scales count as singular too: a uniform scale
    // of 1e-16 underflows to 0 and one of 1e13 overflows to infinity, and both return zero.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float inv = 1.0f / det;
    Matrix4x4 b;
    // The entries are the transposed cofactors over the determinant. Columns 0 and 1 of the result
    // use the c minors, columns 2 and 3 the s minors. For Scale(2, 4, 5) the determinant is 40 and
    // this entry is 4 * 5 / 40 = 0.5.
    b(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * inv;
    b(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * inv;
    b(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * inv;
    b(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * inv;
    b(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * inv;
    b(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * inv;
    b(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * inv;
    b(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * inv;
    b(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * inv;
    b(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * inv;
    b(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * inv;
    b(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * inv;
    b(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * inv;
    b(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * inv;
    b(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * inv;
    b(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * inv;
    return b;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return affine::TRS(position, rotation, scale);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity;
    // SetColumn overwrites the corner element as well, so w must be 1 to keep the matrix affine.
    r.SetColumn(3, Vector4(v, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // Cotangent of half the vertical angle: 90 degrees gives f = 1, so at distance 1 the view
    // reaches 1 up and down.
    const float f = 1.0f / Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    Matrix4x4 p = zero;
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // These two terms map depth once divided by w. With near 1 and far 3 they are -2 and -3: z =
    // -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. Equal planes would divide by zero.
    p(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Makes clip w equal to -z, the distance in front of the viewer, so that the divide shrinks
    // far points.
    p(3, 2) = -1.0f;
    return p;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r = identity;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s(Column3(*this, 0).magnitude(), Column3(*this, 1).magnitude(), Column3(*this, 2).magnitude());
    // Lengths lose the sign, and the determinant tells only whether an odd number of axes was
    // flipped. A scale of (1, -1, 1) therefore reads back as (-1, 1, 1), with the difference
    // absorbed by rotation().
    if (Determinant3(*this) < 0.0f) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::rotation() const {
    const Vector3 s = lossyScale();
    Vector3 axes[3] = {Column3(*this, 0), Column3(*this, 1), Column3(*this, 2)};
    // Index of the one collapsed axis, or -1. Its rebuild waits until the loop ends, because the
    // cross product needs both other axes already divided to unit length.
    int zeroAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (s[i] == 0.0f) {
            // A second collapsed axis leaves a single direction at most, which does not determine
            // a rotation.
            if (zeroAxis >= 0) return Quaternion::identity;
            zeroAxis = i;
        } else {
            // Dividing by a negative s.x also flips the x axis, turning a mirrored basis into the
            // right-handed one a quaternion can represent.
            axes[i] = axes[i] / s[i];
        }
    }
    // Each axis is the cross of the next two in cyclic order.
    if (zeroAxis >= 0) axes[zeroAxis] = Vector3::Cross(axes[(zeroAxis + 1) % 3], axes[(zeroAxis + 2) % 3]);
    return Quaternion::FromBasis(axes[0], axes[1], axes[2]);
}

}  // namespace engine
