/*
 * Gives the math tests readable failures: stream output for vectors and quaternions, and
 * comparisons that return an AssertionResult describing the mismatch. The operators live in
 * namespace engine so that argument-dependent lookup finds them when gtest prints a value. A
 * caller wraps a comparison in EXPECT_TRUE and can stream more context after it. Vector and matrix
 * tolerances are absolute, so large values need a wider one.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

// Component-wise within tol, with both values in the failure message.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    // Tested as <= so that a NaN component makes the condition false and ends in the failure
    // branch.
    if (Mathf::Abs(actual.x - expected.x) <= tol && Mathf::Abs(actual.y - expected.y) <= tol &&
        Mathf::Abs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tol = 1e-5f) {
    if (Mathf::Abs(actual.x - expected.x) <= tol && Mathf::Abs(actual.y - expected.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

// Same rotation (either sign of the quaternion) within maxDegrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float maxDegrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails as well, because it is not <= the limit.
    if (angle <= maxDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

// Stops at the first element out of tolerance, going row by row. The negated <= also catches NaN,
// which a plain > would let through.
inline ::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tol) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (!(Mathf::Abs(actual(row, col) - expected(row, col)) <= tol))
                return ::testing::AssertionFailure() << "element (" << row << ", " << col << ") is "
                                                     << actual(row, col) << ", expected " << expected(row, col);
    return ::testing::AssertionSuccess();
}

}  // namespace engine
