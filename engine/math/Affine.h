#pragma once

// Matrix4x4::TRS, inline, and a product of affine matrices, for the loops that pose a skeleton
// bone by bone: no call and no matrix through memory for each.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Matrix4x4.h"

namespace engine::affine {

// Bottom row 0, 0, 0, 1: every TRS and product of them, and bind poses as models write them.
constexpr bool IsAffine(const Matrix4x4& a) {
    return a.m[3] == 0.0f && a.m[7] == 0.0f && a.m[11] == 0.0f && a.m[15] == 1.0f;
}

// The rotation's columns, each times its scale: the top left of TRS, column by column.
inline void ScaledBasis(const Quaternion& q, const Vector3& s, float (&b)[9]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    b[0] = (1.0f - 2.0f * (yy + zz)) * s.x;
    b[1] = 2.0f * (xy + wz) * s.x;
    b[2] = 2.0f * (xz - wy) * s.x;
    b[3] = 2.0f * (xy - wz) * s.y;
    b[4] = (1.0f - 2.0f * (xx + zz)) * s.y;
    b[5] = 2.0f * (yz + wx) * s.y;
    b[6] = 2.0f * (xz + wy) * s.z;
    b[7] = 2.0f * (yz - wx) * s.z;
    b[8] = (1.0f - 2.0f * (xx + yy)) * s.z;
}

inline Matrix4x4 TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    float b[9];
    ScaledBasis(q, s, b);
    Matrix4x4 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.m[c * 4 + row] = b[c * 3 + row];
    r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1.0f;
    return r;
}

#if defined(__SSE2__)
namespace detail {
// One column of a product: a's first three columns weighted by x, y and z, summed in
// operator*'s order.
inline __m128 Column(__m128 a0, __m128 a1, __m128 a2, __m128 x, __m128 y, __m128 z) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, x), _mm_mul_ps(a1, y)), _mm_mul_ps(a2, z));
}
}  // namespace detail
#endif

// out = a * b for affine a and b (out neither of them): the same values as operator*, but for a
// zero's sign, without a's last column times b's zeros (and times the 1 of its translation).
inline void MultiplyInto(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(a.m), a1 = _mm_loadu_ps(a.m + 4), a2 = _mm_loadu_ps(a.m + 8);
    const __m128 b0 = _mm_loadu_ps(b.m), b1 = _mm_loadu_ps(b.m + 4), b2 = _mm_loadu_ps(b.m + 8),
                 b3 = _mm_loadu_ps(b.m + 12);
    auto column = [&](__m128 c) {
        return detail::Column(a0, a1, a2, _mm_shuffle_ps(c, c, _MM_SHUFFLE(0, 0, 0, 0)),
                              _mm_shuffle_ps(c, c, _MM_SHUFFLE(1, 1, 1, 1)),
                              _mm_shuffle_ps(c, c, _MM_SHUFFLE(2, 2, 2, 2)));
    };
    _mm_storeu_ps(out.m, column(b0));
    _mm_storeu_ps(out.m + 4, column(b1));
    _mm_storeu_ps(out.m + 8, column(b2));
    _mm_storeu_ps(out.m + 12, _mm_add_ps(column(b3), _mm_loadu_ps(a.m + 12)));
#else
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row) {
            const float sum = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col);
            out(row, col) = col == 3 ? sum + a(row, 3) : sum;
        }
    out(3, 0) = out(3, 1) = out(3, 2) = 0.0f;
    out(3, 3) = 1.0f;
#endif
}

// out = a * TRS(p, q, s) (out not a), without the TRS matrix in between: the same values as
// MultiplyInto(a, TRS(p, q, s)).
inline void TimesTRSInto(const Matrix4x4& a, const Vector3& p, const Quaternion& q, const Vector3& s, Matrix4x4& out) {
#if defined(__SSE2__)
    float b[9];
    ScaledBasis(q, s, b);
    const __m128 a0 = _mm_loadu_ps(a.m), a1 = _mm_loadu_ps(a.m + 4), a2 = _mm_loadu_ps(a.m + 8);
    _mm_storeu_ps(out.m, detail::Column(a0, a1, a2, _mm_set1_ps(b[0]), _mm_set1_ps(b[1]), _mm_set1_ps(b[2])));
    _mm_storeu_ps(out.m + 4, detail::Column(a0, a1, a2, _mm_set1_ps(b[3]), _mm_set1_ps(b[4]), _mm_set1_ps(b[5])));
    _mm_storeu_ps(out.m + 8, detail::Column(a0, a1, a2, _mm_set1_ps(b[6]), _mm_set1_ps(b[7]), _mm_set1_ps(b[8])));
    _mm_storeu_ps(out.m + 12,
                  _mm_add_ps(detail::Column(a0, a1, a2, _mm_set1_ps(p.x), _mm_set1_ps(p.y), _mm_set1_ps(p.z)),
                             _mm_loadu_ps(a.m + 12)));
#else
    MultiplyInto(a, TRS(p, q, s), out);
#endif
}

}  // namespace engine::affine
