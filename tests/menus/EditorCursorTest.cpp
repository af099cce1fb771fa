#include "menus/EditorCursor.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const engine::Rect& r, float x, float y, float width, float height) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, width);
    EXPECT_FLOAT_EQ(r.height, height);
}

// Parts of a line are fractions of the view after the indent; each new line and space grows
// the height the panel needs.
TEST(EditorCursor, HandsOutLinesAfterTheIndentAndCountsTheHeight) {
    EditorCursor cursor(10.0f, 20.0f, 200.0f, 18.0f);
    EXPECT_FLOAT_EQ(cursor.GetHeight(), 18.0f);
    ExpectRect(cursor.Line(0.0f, 0.5f), 10.0f, 20.0f, 100.0f, 18.0f);
    cursor.AddXOffset(0.25f);
    // The indent moves the start and shortens the part: it ends where it would have.
    ExpectRect(cursor.Line(0.0f, 0.5f), 60.0f, 20.0f, 50.0f, 18.0f);
    ExpectRect(cursor.NewLine(0.25f, 1.0f), 110.0f, 38.0f, 100.0f, 18.0f);
    ExpectRect(cursor.LinePixels(4.0f, 8.0f), 14.0f, 38.0f, 192.0f, 18.0f);
    cursor.Space(6.0f);
    EXPECT_FLOAT_EQ(cursor.y, 44.0f);
    EXPECT_FLOAT_EQ(cursor.GetHeight(), 42.0f);
}

}  // namespace
