/*
 * Draws shapes into the list DebugDraw keeps for the whole process, then checks what was recorded,
 * how EndFrame ages it and what happens when it is full. Because that list is shared, the fixture
 * clears it around each test.
 */
#include "engine/debug/DebugDraw.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::DebugDraw;

class DebugDrawTest : public ::testing::Test {
protected:
    void SetUp() override { DebugDraw::Clear(); }
    void TearDown() override { DebugDraw::Clear(); }
};

TEST_F(DebugDrawTest, RecordsEachKindInDrawOrder) {
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color::red, 0.0f, false);
    DebugDraw::WireSphere({1, 2, 3}, 0.5f);
    DebugDraw::WireBox({0, 0, 0}, {2, 2, 2}, engine::Color::green);
    DebugDraw::Text({0, 1, 0}, "goal");
    DebugDraw::Ray({1, 1, 1}, {0, 0, 2});

    const auto& shapes = DebugDraw::Shapes();
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0].kind, DebugDraw::Kind::Line);
    EXPECT_FALSE(shapes[0].depthTest);
    EXPECT_EQ(shapes[1].radius, 0.5f);
    EXPECT_EQ(shapes[2].to, engine::Vector3(2, 2, 2));
    EXPECT_EQ(shapes[3].text, "goal");
    // A ray is stored by its end point: (1, 1, 1) plus the direction (0, 0, 2) is (1, 1, 3). It is
    // kept as a Line, which is why the count below is 2.
    EXPECT_EQ(shapes[4].to, engine::Vector3(1, 1, 3));
    EXPECT_EQ(DebugDraw::Count(DebugDraw::Kind::Line), 2);
}

// The x of each end point marks which line survived. The 0.5 line has 0.25 left after the first
// call and nothing after the second, while the negative and NaN durations go with the first.
TEST_F(DebugDrawTest, EndFrameAgesShapesAndDropsExpiredOnes) {
    DebugDraw::Line({0, 0, 0}, {1, 0, 0});                              // this frame only
    DebugDraw::Line({0, 0, 0}, {2, 0, 0}, engine::Color::white, 0.5f);  // two frames of 0.25
    DebugDraw::Line({0, 0, 0}, {3, 0, 0}, engine::Color::white, -1.0f);  // treated as one frame
    DebugDraw::Line({0, 0, 0}, {4, 0, 0}, engine::Color::white, std::numeric_limits<float>::quiet_NaN());

    DebugDraw::EndFrame(0.25f);
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);
    EXPECT_EQ(DebugDraw::Shapes()[0].to.x, 2.0f);
    DebugDraw::EndFrame(0.25f);
    EXPECT_TRUE(DebugDraw::Shapes().empty());
}

TEST_F(DebugDrawTest, ZeroOrBadDeltaStillEndsOneFrameShapes) {
    DebugDraw::Line({0, 0, 0}, {1, 0, 0});
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, engine::Color::white, 1.0f);
    // Subtracting NaN would turn the remaining duration into NaN, so a bad delta must leave it at
    // 1.0 and still drop the one-frame line.
    DebugDraw::EndFrame(std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);
    EXPECT_EQ(DebugDraw::Shapes()[0].duration, 1.0f);
}

TEST_F(DebugDrawTest, FullListDropsAndCounts) {
    for (std::size_t i = 0; i < DebugDraw::kMaxShapes + 2; ++i) DebugDraw::Line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(DebugDraw::Shapes().size(), DebugDraw::kMaxShapes);
    EXPECT_EQ(DebugDraw::Dropped(), 2);
    // Clearing resets the drop counter as well as the list.
    DebugDraw::Clear();
    EXPECT_EQ(DebugDraw::Dropped(), 0);
}

}  // namespace
