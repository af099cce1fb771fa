#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MathTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace {

struct AngleCase {
    Vector3 from;
    Vector3 to;
    Vector3 axis;
    float signedAngle;
};

TEST(Vector3, AngleIsUnsignedAndSignedAngleFollowsTheAxis) {
    const AngleCase cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90.0f},
        {Vector3::forward, Vector3::left, Vector3::up, -90.0f},
        {Vector3::forward, Vector3::right, Vector3::down, -90.0f},
        {Vector3::up, {1, 1, 0}, Vector3::forward, -45.0f},
        {{3, 0, 0}, {-0.5f, 0, 0}, Vector3::up, 180.0f},
        {{1, 2, 3}, {2, 4, 6}, Vector3::up, 0.0f},
        // A zero vector has no direction: both angles are 0.
        {Vector3::zero, Vector3::right, Vector3::up, 0.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), Mathf::Abs(c.signedAngle), 1e-3f) << c.from << " " << c.to;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f) << c.from << " " << c.to;
    }
    // The signed angle about up agrees with yaw, and Cross keeps the left-handed frame.
    for (float yaw = -170.0f; yaw <= 170.0f; yaw += 17.0f) {
        const Vector3 turned = Quaternion::Euler(0, yaw, 0) * Vector3::forward;
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, turned, Vector3::up), yaw, 1e-3f);
    }
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2(1, -1)), -45.0f, 1e-4f);
}

struct MoveCase {
    Vector3 current;
    Vector3 target;
    float maxDelta;
    Vector3 expected;
};

TEST(Vector3, MoveTowardsStepsWithoutPassingTheTarget) {
    const MoveCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5.0f, {3, 4, 0}},
        {{0, 0, 0}, {3, 4, 0}, 100.0f, {3, 4, 0}},
        {{1, 1, 1}, {1, 1, 1}, 1.0f, {1, 1, 1}},
        {{0, 0, 0}, {0, 0, 2}, -5.0f, {0, 0, -5}},  // negative moves away, however far
    };
    for (const MoveCase& c : cases)
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected))
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    // Arrival is exact, so a mover can compare against its target.
    EXPECT_EQ(Vector3::MoveTowards({0.1f, 0.2f, 0.3f}, {0.7f, -0.3f, 1.9f}, 10.0f), Vector3(0.7f, -0.3f, 1.9f));
}

TEST(Vector3, ProjectionsReflectionAndNormalizeThreshold) {
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 1}, {0, 5, 0}), {1, 0, 1}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({2, 3, -1}, Vector3(1, 1, 0)), {-0.5f, 0.5f, -1}));
    EXPECT_TRUE(Near(Vector3::Project({1, 1, 1}, {0, 2, 0}), {0, 1, 0}));
    EXPECT_EQ(Vector3::Project({1, 1, 1}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 1}, Vector3::zero), Vector3(1, 1, 1));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 6.0f), Vector3(3, 4, 0));

    // Shorter than 1e-5 normalizes to zero rather than to a noisy direction.
    EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
    EXPECT_EQ(Vector2(0, 5e-6f).normalized(), Vector2::zero);
}

// Steering and knocks keep directions down to the smallest normal float's squared length,
// far below normalized()'s cut-off, and divide by the square root exactly once.
TEST(Vector3, NormalizedOrZeroCutsOffAtTheSmallestNormalSquaredLength) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 in;
        bool zero;
    };
    const Case cases[] = {
        {Vector3::zero, true},
        {Vector3(1e-20f, 0, 0), true},    // squared: subnormal
        {Vector3(nan, 0, 0), true},
        {Vector3(2e-19f, 0, 0), false},   // squared: above the smallest normal
        {Vector3(9e-6f, 0, 0), false},    // normalized() gives zero here
        {Vector3(3, 0, 4), false},
        {Vector3(-1, 2, -2), false},
    };
    for (const Case& c : cases) {
        const Vector3 out = NormalizedOrZero(c.in);
        if (c.zero) {
            EXPECT_EQ(out, Vector3::zero) << c.in.x;
        } else {
            const float sq = c.in.sqrMagnitude();
            EXPECT_EQ(out, c.in / std::sqrt(sq)) << c.in.x;  // bit for bit
            EXPECT_NEAR(out.magnitude(), 1.0f, 1e-6f) << c.in.x;
        }
    }
    EXPECT_EQ(kSmallestNormal, 1.1754944e-38f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target(4, -2, 1);
    Vector3 position(0, 0, 0);
    Vector3 velocity;
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 240; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, previousDistance) << "frame " << frame;
        // Stays on the segment from the start: never past the target.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-6f) << "frame " << frame;
        previousDistance = distance;
    }
    EXPECT_LT(previousDistance, 1e-3f);

    // A velocity that would carry it past the target stops on the target.
    velocity = Vector3(0, 0, 1000);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero, {0, 0, 1}, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f),
              Vector3(0, 0, 1));
    EXPECT_EQ(velocity, Vector3::zero);

    // A speed cap limits every step.
    position = Vector3::zero;
    velocity = Vector3::zero;
    for (int frame = 0; frame < 60; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, {100, 0, 0}, velocity, 0.5f, 5.0f, 0.1f);
        ASSERT_LE(Vector3::Distance(next, position), 5.0f * 0.1f * 1.0001f) << "frame " << frame;
        position = next;
    }
}

}  // namespace
}  // namespace engine
