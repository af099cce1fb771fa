#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, LinearKeysGiveLinearValues) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    const struct {
        float t, value;
    } cases[] = {{1.0f, 10.0f}, {1.5f, 12.5f}, {2.0f, 15.0f}, {2.9f, 19.5f}, {3.0f, 20.0f}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
}

TEST(AnimationCurve, FlatTangentsGiveTheSmoothstepShape) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f);
    for (float t = 0.0f; t <= 2.0f; t += 0.125f)
        EXPECT_NEAR(curve.Evaluate(t), Mathf::SmoothStep(0.0f, 4.0f, t / 2.0f), 1e-5f) << t;
}

TEST(AnimationCurve, TangentsAreSlopesPerUnitTime) {
    // Over a 2-second segment an out slope of 2 bends the midpoint up to 1, not the
    // 0.75 a slope taken per unit of the normalized segment would give.
    const AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, 0.0f, 0.0f)});
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);

    // An infinite tangent makes the segment a step holding the left value.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeysUnclamped) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    curve.AddKey(1.0f, -3.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), -3.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), -3.0f);

    curve.AddKey(4.0f, 7.0f);
    curve.AddKey(2.0f, 5.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), -3.0f);
    EXPECT_EQ(curve.Evaluate(0.999f), -3.0f);
    EXPECT_EQ(curve.Evaluate(4.001f), 7.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), 7.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 5.0f);  // passes through every key
}

TEST(AnimationCurve, KeysStaySortedWithOnePerTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 1.0f);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 2.0f)), 2);
    EXPECT_EQ(curve[2].time, 3.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 0.0f)), -1);  // 2.0 is taken
    EXPECT_EQ(curve.length(), 3);

    const AnimationCurve built({Keyframe(2.0f, 2.0f), Keyframe(0.0f, 0.0f), Keyframe(2.0f, 9.0f)});
    ASSERT_EQ(built.length(), 2);
    EXPECT_EQ(built[0].time, 0.0f);
    EXPECT_EQ(built[1].value, 2.0f);  // the first of the duplicates wins
}

}  // namespace
}  // namespace engine
