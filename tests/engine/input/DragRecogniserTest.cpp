#include "engine/input/DragRecogniser.h"

#include <gtest/gtest.h>

using engine::DragRecogniser;
using engine::Vector2;

// A press is a tap until it has gone more than the tolerance from where it began; then a drag
// until the release, even back where it began.
TEST(DragRecogniser, MoreThanTheToleranceMakesADragThatLastsToTheRelease) {
    DragRecogniser d;
    d.Press({100, 100});
    EXPECT_FALSE(d.Move({110, 100}));  // exactly the tolerance: still a tap
    EXPECT_FALSE(d.dragging);
    EXPECT_TRUE(d.Move({106, 108.1f}));  // past it diagonally: the drag begins on this move
    EXPECT_FALSE(d.Move({130, 100}));    // begins once
    EXPECT_FALSE(d.Move({100, 100}));
    EXPECT_TRUE(d.dragging);
    EXPECT_TRUE(d.Release());
    EXPECT_FALSE(d.dragging);

    d.Press({0, 0});
    d.Move({5, 5});
    EXPECT_FALSE(d.Release());  // a tap
    EXPECT_EQ(d.pressPosition, Vector2(0, 0));
}

TEST(DragRecogniser, TheToleranceIsTheOwnersSetting) {
    DragRecogniser d;
    d.tolerance = 0.0f;
    d.Press({1, 1});
    EXPECT_FALSE(d.Move({1, 1}));
    EXPECT_TRUE(d.Move({1, 1.5f}));
}
