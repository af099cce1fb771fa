/*
 * Checks the matrix type against the quaternion and vector types, so that transforming a point
 * through a matrix agrees with scaling, rotating and moving it by hand. A shared table of poses
 * feeds the composition, inverse and product tests, and further matrices cover projection,
 * singular input and collapsed scale. Most comparisons use a tolerance, but the product is also
 * compared bit for bit.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MathTestSupport.h"

namespace engine {
namespace {

// Inputs for Matrix4x4::TRS, with the rotation as Euler angles in degrees.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The fourth pose has scales 10,000 times apart, which strains the inverse. A pose added here with
// one negative scale must have it on x, or the lossyScale check will not read its scale back.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{3, -2, 7}, {0, 90, 0}, {1, 1, 1}},
    {{-1.5f, 4, 0.25f}, {30, 45, 60}, {2, 0.5f, 3}},
    {{10, 0, -10}, {-80, 200, 15}, {0.01f, 100, 1}},
    // Mirrored on x: lossyScale reports the mirror there.
    {{1, 2, 3}, {15, -30, 45}, {-2, 1, 1.5f}},
};

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const Pose& p : kPoses) {
        const Quaternion r = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, r, p.scale);
        // Column-major with the translation in column 3, as uploaded to the GPU.
        EXPECT_EQ(m.GetPosition(), p.position);
        // Index 12 is column 3, row 0, since each column takes four consecutive elements.
        EXPECT_EQ(m.m[12], p.position.x);
        // With this bottom row w stays 1, which is why MultiplyPoint and MultiplyPoint3x4 must
        // agree below.
        EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
        for (const Vector3& v : points) {
            const Vector3 expected = r * Vector3::Scale(p.scale, v) + p.position;
            EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, 1e-4f)) << "pose at " << p.position << ", point " << v;
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, 1e-4f));
            // A direction is scaled and rotated but ignores the translation.
            EXPECT_TRUE(Near(m.MultiplyVector(v), r * Vector3::Scale(p.scale, v), 1e-4f));
        }
        EXPECT_TRUE(Near(m.lossyScale(), p.scale, 1e-5f)) << "pose at " << p.position;
        EXPECT_TRUE(SameRotation(m.rotation(), r, 0.01f)) << "pose at " << p.position;
    }
}

TEST(Matrix4x4, InverseUndoesTrsAndGeneralMatrices) {
    for (const Pose& p : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        // The inverse is tried on the right here and on the left in the next check.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << "pose at " << p.position;
        EXPECT_TRUE(NearMatrix(Matrix4x4::Inverse(m) * m, Matrix4x4::identity, 1e-4f)) << "pose at " << p.position;
    }
    // A projective matrix (bottom row not 0 0 0 1): MultiplyPoint divides by w.
    Matrix4x4 projective;
    projective.SetRow(0, Vector4(1.5f, 0, 0.2f, 0));
    projective.SetRow(1, Vector4(0, 2.0f, -0.1f, 0));
    projective.SetRow(2, Vector4(0, 0, -1.002f, -0.2002f));
    projective.SetRow(3, Vector4(0, 0, -1, 0));
    EXPECT_TRUE(NearMatrix(projective * projective.inverse(), Matrix4x4::identity, 1e-4f));
    // Row 3 makes w = -z = 5, so x becomes (0.45 - 1) / 5 = -0.11. The way back needs its own
    // division by w, which an inverse applied as an affine matrix would miss.
    const Vector3 p(0.3f, -0.4f, -5.0f);
    EXPECT_TRUE(Near(projective.inverse().MultiplyPoint(projective.MultiplyPoint(p)), p, 1e-4f));

    Matrix4x4 singular = Matrix4x4::identity;
    // Two equal columns make the determinant exactly 0; the inverse is then the zero matrix rather
    // than infinities or NaN.
    singular.SetColumn(2, singular.GetColumn(0));
    EXPECT_EQ(singular.determinant(), 0.0f);
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, ProductAppliesTheRightHandSideFirst) {
    const Matrix4x4 parent = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::Euler(90, 0, 0), {1, 3, 1});
    const Vector3 v(0.5f, 1, -1);
    EXPECT_TRUE(Near((parent * child).MultiplyPoint(v), parent.MultiplyPoint(child.MultiplyPoint(v)), 1e-5f));
    // The child's origin, 1 along its parent's forward at scale 2, lands 2 along +x.
    EXPECT_TRUE(Near((parent * child).GetPosition(), Vector3(3, 2, 3), 1e-5f));
    EXPECT_TRUE(NearMatrix(Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                               Matrix4x4::Scale({2, 2, 2}),
                           parent, 1e-6f));
    EXPECT_EQ(parent.transpose().transpose(), parent);
    // Elements are addressed as (row, column), so both sides read the x translation, 1.
    EXPECT_EQ(parent.transpose()(3, 0), parent(0, 3));
}

// The product feeds world matrices that gameplay reads: it must give the bits of the plain
// row-by-column sum, summed left to right, however it is computed.
TEST(Matrix4x4, ProductRoundsAsThePlainSumInOrder) {
    std::vector<Matrix4x4> ms;
    for (const Pose& p : kPoses) ms.push_back(Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale));
    Matrix4x4 odd;
    // The elements run from -3.3 to about 19.2 and are mostly not exact in binary, so a different
    // order of additions can show up in the last bits.
    for (int i = 0; i < 16; ++i) odd.m[i] = 0.1f * static_cast<float>(i * i) - 3.3f + 1e-7f * static_cast<float>(i);
    ms.push_back(odd);
    ms.push_back(Matrix4x4::Perspective(60.0f, 0.5625f, 0.3f, 100.0f));
    for (const Matrix4x4& a : ms)
        for (const Matrix4x4& b : ms) {
            Matrix4x4 want;
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row) {
                    // Each addition rounds, so the order matters: adding terms 0 and 1, then 2 and
                    // 3, then the two halves could differ in the last bit.
                    float sum = a(row, 0) * b(0, col);
                    sum = sum + a(row, 1) * b(1, col);
                    sum = sum + a(row, 2) * b(2, col);
                    want(row, col) = sum + a(row, 3) * b(3, col);
                }
            const Matrix4x4 got = a * b;
            // Comparing bytes is stricter than ==, which would treat 0 and -0 as equal.
            EXPECT_EQ(std::memcmp(got.m, want.m, sizeof(want.m)), 0);
        }
}

TEST(Matrix4x4, RotationSurvivesOneZeroScaleAxis) {
    const Quaternion r = Quaternion::Euler(20, 70, -35);
    // With one axis flattened, the two remaining axes still fix the third, so the rotation can be
    // recovered.
    EXPECT_TRUE(SameRotation(Matrix4x4::TRS({1, 1, 1}, r, {1, 0, 2}).rotation(), r, 0.01f));
    // With two axes flattened only the z direction is left and the turn about it is lost, so the
    // result falls back to identity.
    EXPECT_EQ(Matrix4x4::TRS({1, 1, 1}, r, {0, 0, 2}).rotation(), Quaternion::identity);
}

}  // namespace
}  // namespace engine
