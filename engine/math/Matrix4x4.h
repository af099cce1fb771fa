#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 matrix acting on column vectors (p' = M * p), stored column-major:
// m[column * 4 + row], so each column is four consecutive floats as a GPU takes them.
// The translation of an affine matrix is column 3.
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
            column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    constexpr Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void SetColumn(int i, const Vector4& v) {
        m[i * 4] = v.x;
        m[i * 4 + 1] = v.y;
        m[i * 4 + 2] = v.z;
        m[i * 4 + 3] = v.w;
    }
    constexpr void SetRow(int i, const Vector4& v) {
        m[i] = v.x;
        m[4 + i] = v.y;
        m[8 + i] = v.z;
        m[12 + i] = v.w;
    }

    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);

    // Full projective transform of a point, divided by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point: ignores the bottom row (faster, for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Upper 3x3 only: directions, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    float determinant() const;
    // General inverse by cofactors. A singular matrix (determinant exactly 0, or not
    // finite) gives the zero matrix.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    Matrix4x4 transpose() const;
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }

    // Translation * rotation * scale: scales first, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // OpenGL-style clip space (z from -1 at near to 1 at far), looking down -z of view space;
    // fieldOfView is vertical, in degrees.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Lengths of the three basis columns. A mirrored matrix (negative determinant)
    // reports its mirror as a negative x, so TRS(p, r, s) gives back s and r when at
    // most x was negative.
    Vector3 lossyScale() const;
    // Rotation of a TRS matrix: the basis with lossyScale divided out. One zero-length
    // axis is rebuilt from the other two; with two or more it gives identity.
    Quaternion rotation() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                               Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
