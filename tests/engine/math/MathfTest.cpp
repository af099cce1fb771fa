/*
 * Pins the scalar helpers at the inputs where simple formulas go wrong: rounding ties, values
 * beyond int, near-equal floats, angles across 0, and empty ranges. Most checks are tables or
 * single calls with literal results. The damping test instead feeds value and velocity back frame
 * after frame, since SmoothDamp keeps its state in the velocity the caller passes by reference.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundsHalvesToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {
        {0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {0.49999997f, 0},  // floor(x + 0.5) would give 1 here
        {2.5000002f, 3},   {-2.4999998f, -2}, {1e7f + 1.0f, 10000001}, {0.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // Compared with ==, so a result of -0 for -0.5 also matches 0.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Out of range saturates instead of the undefined cast.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
    // NaN has no nearest integer and no side to saturate to, so it gives 0.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
    // At 1e6 a gap of 0.5 is 5e-7 of the value and passes, while a gap of 2 is 2e-6 and fails.
    // Next to zero a relative tolerance shrinks to nothing, so only the tiny floor is left.
    const struct {
        float a, b;
        bool same;
    } cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0000001f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // 1e-6 relative
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 1e-45f, true},  // within eight denormals
        {0.0f, 1e-40f, false},
        {0.0f, 1e-7f, false},
        {-3.0f, 3.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.same) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 180 frames of 1/60 s make 3 seconds, ten times the 0.3 s smoothing time, which is enough to
    // settle within 1e-3.
    for (int frame = 0; frame < 180; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // A huge velocity toward the target would jump past it; the step stops on it.
    velocity = 1000.0f;
    // At 1000 units per second one frame covers about 16.7 units, far past the target at 1. The
    // velocity is cleared too, so the next frame does not carry on beyond it.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The speed cap holds on every step; a zero step changes nothing.
    value = 0.0f;
    velocity = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 4.0f, 0.1f);
        // A cap of 4 per second over 0.1 s allows 0.4 a step; the factor 1.0001 absorbs rounding.
        // Fifty steps cover at most about 20 of the 100 units, so the target never slows the
        // motion by being reached.
        ASSERT_LE(next - value, 4.0f * 0.1f * 1.0001f) << "frame " << frame;
        value = next;
    }
    const float held = velocity;
    EXPECT_EQ(Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 4.0f, 0.0f), value);
    EXPECT_EQ(velocity, held);
}

TEST(Mathf, AnglesWrapTheShortWayRound) {
    // The raw difference is 340; taking off a full turn leaves -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // A half turn is equally short both ways and is reported as +180 for either sign.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, -180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(720.0f, -30.0f), -30.0f);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step of 30 exceeds the 20 degrees left, so the target comes back as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    // Negative input wraps upwards into the range: -1 + 3 = 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Goes up to 3 and back down, so 4 is one past the top and gives 2, and 7 is one into the next
    // cycle and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, InterpolationEdgeCases) {
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero counts as positive, so a test of the sign bit would fail here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

}  // namespace
}  // namespace engine
