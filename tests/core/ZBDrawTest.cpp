/*
 * Checks the debug drawing of lines, rays and spheres, both drawn at once and held in pools, and
 * the projection of a point by the view matrix. With batching on, a shape goes into a fixed-size
 * pool, BatchDraw draws what the pool holds, and TickLines ages the shapes and frees their slots.
 * With batching off, a shape goes straight to DebugDraw. All this state is static, so the fixture
 * resets both sides around each test.
 */
#include "core/ZBDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/debug/DebugDraw.h"

namespace {

using engine::DebugDraw;
using engine::Vector3;

class ZBDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests end with batching still on or with a changed view matrix. The tests that
        // draw at once depend on this reset to start with batching off and empty pools.
        ZBDraw::Reset();
        DebugDraw::Clear();
    }
    void TearDown() override {
        ZBDraw::Reset();
        DebugDraw::Clear();
    }

    // One frame of the debug panel: draw the pooled shapes, then count what was drawn.
    static int LinesDrawnThisFrame() {
        // Clearing first makes the count cover this frame alone. Drawing does not age the shapes;
        // time passes for them only through TickLines, so this can be called repeatedly between
        // steps.
        DebugDraw::Clear();
        ZBDraw::BatchDraw();
        return DebugDraw::Count(DebugDraw::Kind::Line);
    }
};

TEST_F(ZBDrawTest, OutsideTheStepALineIsDrawnAtOnceForOneFrame) {
    ZBDraw::Line({1, 2, 3}, {4, 5, 6}, engine::Color::red, 5.0f, false);
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);
    const DebugDraw::Shape& shape = DebugDraw::Shapes()[0];
    EXPECT_EQ(shape.from, Vector3(1, 2, 3));
    EXPECT_EQ(shape.to, Vector3(4, 5, 6));
    EXPECT_EQ(shape.color, engine::Color::red);
    // The lifetime of 5 seconds has no effect outside the step: the shape gets duration 0.
    EXPECT_EQ(shape.duration, 0.0f);
    EXPECT_FALSE(shape.depthTest);
    EXPECT_EQ(ZBDraw::lines.numShapes, 0);
}

TEST_F(ZBDrawTest, RayEndsAtFromPlusDirection) {
    ZBDraw::Ray({1, 0, 0}, {0, 2, 0}, engine::Color::green);
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);
    EXPECT_EQ(DebugDraw::Shapes()[0].to, Vector3(1, 2, 0));
    EXPECT_EQ(DebugDraw::Shapes()[0].color, engine::Color::green);
}

TEST_F(ZBDrawTest, BatchedLineLivesForTheStepsThatFirstExceedItsLifetime) {
    ZBDraw::batching = true;
    ZBDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color::white, 0.05f, true);
    ZBDraw::batching = false;
    EXPECT_EQ(DebugDraw::Shapes().size(), 0u);  // batched, not drawn at once

    EXPECT_EQ(LinesDrawnThisFrame(), 1);  // after the step that drew it
    // With a lifetime of 0.05 the elapsed time runs 0.02, 0.04, 0.06. The third tick is the first
    // to exceed 0.05, so the line is still drawn after two ticks.
    ZBDraw::TickLines(0.02f);
    EXPECT_EQ(LinesDrawnThisFrame(), 1);
    ZBDraw::TickLines(0.02f);
    EXPECT_EQ(LinesDrawnThisFrame(), 1);
    ZBDraw::TickLines(0.02f);  // the third tick after it frees it
    EXPECT_EQ(LinesDrawnThisFrame(), 0);
    EXPECT_EQ(ZBDraw::lines.numFreeIndices, 1);
}

TEST_F(ZBDrawTest, LifetimeZeroLastsUntilTheNextTick) {
    ZBDraw::batching = true;
    ZBDraw::Line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(LinesDrawnThisFrame(), 1);
    EXPECT_EQ(LinesDrawnThisFrame(), 1);  // every frame until the next step
    ZBDraw::TickLines(0.02f);
    EXPECT_EQ(LinesDrawnThisFrame(), 0);
}

TEST_F(ZBDrawTest, PoolUsesSlotZeroFirstThenReusesFreedSlots) {
    ZBDraw::batching = true;
    ZBDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color::white, 0.0f, true);
    ZBDraw::Line({0, 0, 0}, {2, 0, 0}, engine::Color::white, 1.0f, true);
    EXPECT_EQ(ZBDraw::lines.numShapes, 2);
    EXPECT_EQ(ZBDraw::lines.shapes[0].to.x, 1.0f);
    EXPECT_EQ(ZBDraw::lines.shapes[1].to.x, 2.0f);

    // The lifetime 0 line expires here while the line with lifetime 1 stays. The next line then
    // takes slot 0, and numShapes remains 2 because it counts the slots in use so far, including
    // freed ones, not the living shapes.
    ZBDraw::TickLines(0.02f);  // frees slot 0 only
    ZBDraw::Line({0, 0, 0}, {3, 0, 0}, engine::Color::white, 1.0f, true);
    EXPECT_EQ(ZBDraw::lines.numShapes, 2);
    EXPECT_EQ(ZBDraw::lines.shapes[0].to.x, 3.0f);
}

TEST_F(ZBDrawTest, FullPoolDropsAndCountsTheExtraShapes) {
    ZBDraw::batching = true;
    for (int i = 0; i < ZBDraw::kPoolSize + 3; ++i) {
        // The end point carries the loop index, so the check on the last slot below can tell which
        // line was kept. Lines and spheres have pools of their own, so each pool overflows by 3.
        ZBDraw::Line({0, 0, 0}, {static_cast<float>(i), 0, 0}, engine::Color::white, 1.0f, true);
        ZBDraw::Sphere({0, 0, 0}, 1.0f, engine::Color::white, 1.0f, true);
    }
    EXPECT_EQ(ZBDraw::lines.numShapes, ZBDraw::kPoolSize);
    EXPECT_EQ(ZBDraw::lines.dropped, 3);
    EXPECT_EQ(ZBDraw::spheres.numShapes, ZBDraw::kPoolSize);
    EXPECT_EQ(ZBDraw::spheres.dropped, 3);
    // The kept shapes are the first ones; none was overwritten by a dropped one.
    EXPECT_EQ(ZBDraw::lines.shapes[ZBDraw::kPoolSize - 1].to.x, static_cast<float>(ZBDraw::kPoolSize - 1));

    ZBDraw::TickLines(2.0f);  // everything expires, and the whole pool is usable again
    ZBDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color::white, 1.0f, true);
    // The drop count is a running total. It does not fall when slots become free, and a line that
    // finds a slot leaves it at 3.
    EXPECT_EQ(ZBDraw::lines.dropped, 3);
    EXPECT_EQ(ZBDraw::lines.Alive(), 1);
}

TEST_F(ZBDrawTest, NegativeOrNaNLifetimeDoesNotHoldASlotForever) {
    ZBDraw::batching = true;
    ZBDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color::white, -1.0f, true);
    // Ordered comparisons with NaN are false, so an expiry test that only asked whether the
    // elapsed time exceeds the lifetime would keep this slot for good.
    ZBDraw::Sphere({0, 0, 0}, 1.0f, engine::Color::white, std::numeric_limits<float>::quiet_NaN(), true);
    EXPECT_EQ(ZBDraw::lines.Alive(), 1);
    EXPECT_EQ(ZBDraw::spheres.Alive(), 1);
    ZBDraw::TickLines(0.02f);
    EXPECT_EQ(ZBDraw::lines.Alive(), 0);
    EXPECT_EQ(ZBDraw::spheres.Alive(), 0);
}

TEST_F(ZBDrawTest, NaNPointIsReportedOncePerCallAndStillDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::LogCapture capture;
    ZBDraw::Line({nan, 0, 0}, {1, 0, 0});
    ZBDraw::Line({0, 0, 0}, {1, nan, nan});
    // The second line has two NaN components in one point but adds one report, so the two calls
    // give 2 and not 3.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "trying to draw line with NaN point"), 2);
    EXPECT_EQ(DebugDraw::Count(DebugDraw::Kind::Line), 2);
}

TEST_F(ZBDrawTest, SphereIsThreeCirclesOfSixteenSegments) {
    ZBDraw::Sphere({10, 20, 30}, 2.0f, engine::Color::blue, 0.0f, false);
    const auto& shapes = DebugDraw::Shapes();
    // Three circles of 16 segments give 48 lines.
    ASSERT_EQ(shapes.size(), 48u);
    for (const DebugDraw::Shape& s : shapes) {
        EXPECT_EQ(s.color, engine::Color::blue);
        EXPECT_TRUE(s.depthTest);  // the engine default, not the sphere's flag
        const Vector3 d = s.from - Vector3(10, 20, 30);
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 2.0f, 1e-5f);
    }
    // First segment of the x-y circle starts at angle 0, the second circle is in y-z.
    EXPECT_EQ(shapes[0].from, Vector3(12, 20, 30));
    // The circles are interleaved: each step adds one segment of each circle, so indices 0, 1 and
    // 2 are the first segments of the three circles. The last segment of the first circle is
    // therefore at 15 * 3 = 45.
    EXPECT_EQ(shapes[1].from, Vector3(10, 22, 30));
    EXPECT_EQ(shapes[2].from, Vector3(12, 20, 30));
    // The last segment closes each circle on its first point.
    EXPECT_EQ(shapes[45].to, shapes[0].from);
}

TEST_F(ZBDrawTest, WorldToScreenDividesByW) {
    engine::Matrix4x4 m = engine::Matrix4x4::identity;
    // With the identity matrix and 2 in the last diagonal element, w is 2 for this point, so (2,
    // 4, 6) becomes (1, 2, 3).
    m(3, 3) = 2.0f;
    ZBDraw::viewMatrix = m;
    EXPECT_EQ(ZBDraw::WorldToScreen({2, 4, 6}), Vector3(1, 2, 3));
}

}  // namespace
