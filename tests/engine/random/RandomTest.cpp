#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    // Pinned outputs: changing the algorithm or the seeding breaks recorded headless runs.
    const struct {
        std::uint32_t seed;
        std::uint32_t first[4];
    } golden[] = {
        {1, {0x650941bau, 0x54d30301u, 0x25d2f321u, 0x3fabdca9u}},
        {12345, {0x89f4befdu, 0x94e95a78u, 0x7a8293bcu, 0xf0f3ccf8u}},
    };
    for (const auto& g : golden) {
        RandomStream stream(g.seed);
        for (std::uint32_t expected : g.first) EXPECT_EQ(stream.NextUInt(), expected) << "seed " << g.seed;
    }

    RandomStream unseeded;
    RandomStream one(1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(unseeded.NextUInt(), one.NextUInt());

    // The shared generator is the same algorithm; InitState and Seed agree.
    Random::InitState(42);
    const RandomState start = Random::State();
    RandomStream reference(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(Random::Value());
        ASSERT_EQ(first.back(), reference.Value());
    }
    Random::SetState(start);
    for (float value : first) ASSERT_EQ(Random::Value(), value);

    RandomStream other(43);
    RandomStream again(42);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += other.NextUInt() == again.NextUInt();
    EXPECT_LT(same, 3);
}

TEST(RandomTest, IntRangeStaysInsideAndNeverReturnsMax) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 10}, {-3, 3}, {5, 6}, {-7, -2}, {INT_MIN, INT_MAX}, {0, INT_MAX}};
    RandomStream stream(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int value = stream.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            if (seen.size() < 16) seen.insert(value);
        }
        // Small ranges must reach every value, including the lowest and the one below max.
        if (static_cast<long long>(c.max) - c.min <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);
        }
    }
    EXPECT_EQ(stream.Range(5, 5), 5);
    EXPECT_EQ(stream.Range(7, 3), 7);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    RandomStream stream(9);
    for (int i = 0; i < 20000; ++i) {
        const float value = stream.Range(-2.5f, 4.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        const float unit = stream.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }

    // The output is rotl(s[1] * 5, 7) * 9, so s[1] picks the next draw: 0 gives the
    // lowest, 0x831c71c7 gives 0xffffffff. Both ends must come out exactly.
    const RandomState lowest{{1, 0, 2, 3}};
    const RandomState highest{{1, 0x831c71c7u, 2, 3}};
    const struct {
        float min, max;
    } ranges[] = {{0.0f, 1.0f}, {-2.5f, 4.0f}, {0.1f, 0.7f}, {-1e30f, 3.0f}};
    for (const auto& r : ranges) {
        stream.SetState(lowest);
        EXPECT_EQ(stream.Range(r.min, r.max), r.min);
        stream.SetState(highest);
        EXPECT_EQ(stream.Range(r.min, r.max), r.max);
    }
    stream.SetState(highest);
    EXPECT_EQ(stream.Value(), 1.0f);

    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(std::isfinite(stream.Range(-FLT_MAX, FLT_MAX)));
    EXPECT_EQ(stream.Range(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

TEST(RandomTest, PointsFillTheUnitShapes) {
    RandomStream stream(11);
    constexpr int kDraws = 20000;
    int innerHalf2 = 0;
    int innerHalf3 = 0;
    int positiveX = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = stream.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        innerHalf2 += p.x * p.x + p.y * p.y <= 0.25f;

        const Vector3 q = stream.InsideUnitSphere();
        ASSERT_LE(q.x * q.x + q.y * q.y + q.z * q.z, 1.0f);
        innerHalf3 += q.x * q.x + q.y * q.y + q.z * q.z <= 0.25f;

        const Vector3 d = stream.OnUnitSphere();
        ASSERT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5f);
        positiveX += d.x > 0.0f;
    }
    // Uniform by area and volume: radius 1/2 holds 1/4 of the disc and 1/8 of the ball.
    // A generator that picks a uniform radius would put half of its points there.
    EXPECT_NEAR(innerHalf2 / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(innerHalf3 / double(kDraws), 0.125, 0.02);
    EXPECT_NEAR(positiveX / double(kDraws), 0.5, 0.02);
}

}  // namespace
}  // namespace engine
