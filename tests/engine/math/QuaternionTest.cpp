/*
 * Fixes the rotation conventions: the Euler order and handedness, the range angles read back in,
 * the composition order, and what degenerate input returns. Expected values come from cardinal
 * directions, from matrices multiplied out in double, or from properties such as the angle covered
 * and the absence of roll. Rotations are mostly compared through SameRotation rather than by
 * components, because q and -q turn vectors the same way.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MathTestSupport.h"

namespace engine {
namespace {

// Rotating input by the angles in euler, in degrees, must give expected.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Cardinal cases pin the handedness; the mixed ones fail under any other axis order
// (e.g. X then Y or Z applied last would send the first mixed case to up).
TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Tracing {90, 0, 90} on right: Z turns it up, then X turns up into forward. With X first,
    // right would stay put and Z would leave it at up. The last case shows the pitch sign: 30
    // degrees dips forward by sin 30 = 0.5 and keeps cos 30 = 0.866 of it.
    const EulerCase cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{90, 90, 0}, Vector3::right, Vector3::back},
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
        {{30, 0, 0}, Vector3::forward, {0.0f, -0.5f, 0.8660254f}},
    };
    for (const EulerCase& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler" << c.euler << " * " << c.input;
    }
}

// Against an independent Ry * Rx * Rz built from the textbook matrices in double.
TEST(Quaternion, EulerMatchesTheMatrixProductForArbitraryAngles) {
    const Vector3 triples[] = {{17, 43, 101}, {-63, 250, 12}, {170, -35, -80}, {5, 5, 355}};
    const Vector3 v(0.3f, -1.2f, 2.5f);
    for (const Vector3& e : triples) {
        constexpr double kDeg = std::numbers::pi / 180.0;
        // a, b and c are the x, y and z angles in radians.
        const double a = e.x * kDeg, b = e.y * kDeg, c = e.z * kDeg;
        // Rz, then Rx, then Ry on a column vector.
        const double z0 = std::cos(c) * v.x - std::sin(c) * v.y, z1 = std::sin(c) * v.x + std::cos(c) * v.y, z2 = v.z;
        // Turning about x leaves the first component alone, so z0 carries over to the next step.
        const double x1 = std::cos(a) * z1 - std::sin(a) * z2, x2 = std::sin(a) * z1 + std::cos(a) * z2;
        // Turning about y leaves the middle component alone, so x1 is already the final y. The
        // plus sign before sin(b) is what sends forward to right at +90.
        const double y0 = std::cos(b) * z0 + std::sin(b) * x2, y2 = -std::sin(b) * z0 + std::cos(b) * x2;
        // Only the finished result is narrowed to float, which keeps rounding in the reference
        // well below the tolerance.
        const Vector3 expected(static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y2));
        EXPECT_TRUE(Near(Quaternion::Euler(e) * v, expected, 1e-5f)) << "Euler" << e;
    }
}

// out is the triple expected from eulerAngles(), which differs from in wherever several triples
// describe the same rotation.
struct EulerReadBack {
    Vector3 in;
    Vector3 out;
};

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    const EulerReadBack cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, -10}, {330, 200, 350}},
        {{10, -170, 359}, {10, 190, 359}},
        // Pitch past vertical reads back as the equivalent upright triple.
        {{120, 0, 0}, {60, 180, 180}},
        // Gimbal lock: z folds into y (y - z looking down, y + z looking up).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const EulerReadBack& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The components are compared as plain numbers, so 359.999 would not match 0; expected
        // values have to be written in the range that is read back.
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << "Euler" << c.in;
    }
}

// Any triple, including ones right at and next to the poles, reads back as angles
// in [0, 360) that rebuild the same rotation.
TEST(Quaternion, EulerAnglesRoundTripToTheSameRotation) {
    // Pitch values crowd around -90 and 90, on both sides and exactly on them, because yaw and
    // roll are hardest to separate there. The three lists combine into 360 triples.
    const float xs[] = {-179.0f, -91.0f, -90.0f, -89.99f, -45.0f, 0.0f, 37.0f, 89.9f, 89.99f, 90.0f, 90.01f, 200.0f};
    const float ys[] = {-350.0f, -90.0f, 0.0f, 13.0f, 180.0f, 359.9f};
    const float zs[] = {-120.0f, 0.0f, 0.001f, 75.0f, 270.0f};
    for (float x : xs)
        for (float y : ys)
            for (float z : zs) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    // The upper bound is exclusive, which rounding can break: -1e-6 + 360 rounds
                    // to exactly 360 in float and has to become 0.
                    EXPECT_LT(e[i], 360.0f);
                }
                // The rebuilt rotation is compared, not the angles, since a pitch such as -179
                // reads back as a different but equivalent triple.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << x << ", " << y << ", " << z;
            }
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirectionKeepingUpUp) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
    // This direction points 45 degrees below the horizon, and a positive pitch looks down.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));

    // Mostly not unit length. The fourth is only about 0.06 degrees from straight down, where the
    // horizontal part that sets the yaw is nearly gone.
    const Vector3 directions[] = {{1, 0, 0}, {1, 1, 1}, {-3, 0.5f, -2}, {0, -1, 0.001f}, {0.2f, 5, 0}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << d;
        // No roll: the local right stays horizontal and the local up points upwards.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f) << d;
        EXPECT_GT((q * Vector3::up).y, 0.0f) << d;
    }

    // A custom up rolls the result.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right));
    // Looking straight along up is a plain pitch, with no roll or yaw.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up), Quaternion::Euler(-90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0)));
    // A zero vector gives no direction to look in, so nothing is turned.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
}

// The vectors need not be unit length; only their directions matter.
struct FromTo {
    Vector3 from;
    Vector3 to;
};

TEST(Quaternion, FromToRotationIsTheShortestArcEvenForNearlyOppositeVectors) {
    const Vector3 tilted = Vector3(1, 2, 3).normalized();
    // The tilted cases close in on an exact half turn, with offsets around 1e-4, then 1e-6, then
    // none. There the cross product that would give the axis shrinks towards zero, and a solution
    // that simply normalizes it would lose accuracy or divide by zero.
    const FromTo cases[] = {
        {Vector3::forward, Vector3::right},
        {{1, 2, 3}, {-2, 0.5f, 4}},
        {{0, 0, 2}, {0, 0, 7}},
        {tilted, -tilted + Vector3(1e-4f, -2e-4f, 0.5e-4f)},
        {tilted, -tilted + Vector3(2e-6f, 0, -1e-6f)},
        {tilted, -tilted},
        {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down},
    };
    for (const FromTo& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Both sides are normalized because a rotation keeps length, as with {0, 0, 2} and {0, 0,
        // 7}.
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 2e-5f)) << c.from << " -> " << c.to;
        // Landing on the target is not enough, since a longer turn about another axis can do that
        // too. Covering exactly the angle between the vectors proves the arc is the shortest.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.01f)
            << c.from << " -> " << c.to;
    }
    // Half turns pick the axis nearest up, or right for vertical vectors.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::up, Vector3::up));
    // For vertical vectors up cannot be the axis, as it would leave them in place, so right is
    // used and stays fixed.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::right, Vector3::right));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, InterpolationTakesTheShortWayAndRotateTowardsLandsOnTheTarget) {
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 2.0f), quarter));  // clamped
    // Unclamped, t = 2 carries on at the same rate to twice the quarter turn.
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2.0f), Quaternion::Euler(0, 180, 0)));
    // 10 and 350 are 20 degrees apart through 0, not 340 through 180.
    const Quaternion at10 = Quaternion::Euler(0, 10, 0), at350 = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(at10, at350, 0.5f), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(at10, at350, 0.5f), Quaternion::identity));

    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, quarter, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, quarter), 60.0f, 1e-3f);
    // The step exceeds the 90 degrees left, so the target itself is returned, equal without
    // tolerance.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, quarter, 90.5f), quarter);
    // A negative step turns away from the target: 90 + 10 = 100.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity, quarter, -10.0f), quarter), 100.0f,
                1e-3f);
}

TEST(Quaternion, AngleAxisRoundTripsAndInverseUndoes) {
    // The axis is passed unnormalized; the read-back below expects it at unit length.
    const Quaternion q = Quaternion::AngleAxis(73.0f, Vector3(1, 2, 3));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 73.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));

    // No rotation has no axis of its own, so right stands in. Both outputs still hold the earlier
    // result and have to be overwritten.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);

    const Vector3 v(0.5f, -2.0f, 1.0f);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // Composition applies the right-hand side first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::right, yaw * (pitch * Vector3::right)));
    // Pitch first sends forward down, which yaw leaves alone; in the other order yaw sends it
    // right, which pitch leaves alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
}

}  // namespace
}  // namespace engine
