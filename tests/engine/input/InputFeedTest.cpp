#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

TEST(InputFeed, RightAndMiddleButtonsAreApartFromThePointer) {
    Input::Reset();
    Input::BeginFrame();
    Input::MouseButtonDown(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::touchCount(), 0);  // no finger: the right button is not a touch

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Input::MouseButtonUp(1);
    Input::MouseButtonDown(2);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButton(2));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    // Out-of-range buttons read as never pressed and are not fed.
    Input::MouseButtonDown(0);
    Input::MouseButtonDown(7);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

// Two fingers pinching, as a phone reports them: the list in the order they came down, each
// with its number, position, the frame's movement and its phase.
TEST(InputFeed, TouchesListFingersForAPinch) {
    Input::Reset();
    Input::BeginFrame();
    Input::TouchDown(501, Vector2(400.0f, 900.0f));
    Input::TouchDown(502, Vector2(700.0f, 1000.0f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButton(0));  // fingers alone do not press the pointer

    Input::BeginFrame();
    Input::TouchMove(501, Vector2(380.0f, 890.0f));
    Input::TouchMove(501, Vector2(350.0f, 880.0f));
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(a.position, Vector2(350.0f, 880.0f));
    EXPECT_EQ(a.deltaPosition, Vector2(-50.0f, -20.0f));  // the whole frame's movement
    EXPECT_EQ(b.phase, TouchPhase::Stationary);
    EXPECT_EQ(b.deltaPosition, Vector2());

    // The first lifts: it stays a frame as Ended, then a new finger takes its number.
    Input::BeginFrame();
    Input::TouchUp(501, Vector2(350.0f, 880.0f));
    Input::TouchMove(501, Vector2(0.0f, 0.0f));  // after its end: ignored
    Input::TouchMove(999, Vector2(0.0f, 0.0f));  // never down: ignored
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(350.0f, 880.0f));

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::TouchDown(503, Vector2(10.0f, 10.0f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    Input::TouchCancel(502);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // past the list: a default touch
}

TEST(InputFeed, ATapWithinOneFrameShowsBeganThenEnded) {
    Input::Reset();
    Input::BeginFrame();
    Input::TouchDown(7, Vector2(100.0f, 100.0f));
    Input::TouchUp(7, Vector2(100.0f, 100.0f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputFeed, WithoutFingersTheHeldPointerIsTheTouch) {
    Input::Reset();
    Input::BeginFrame();
    Input::PointerDown(Vector2(20.0f, 30.0f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A finger on a touch screen replaces the pointer in the list.
    Input::TouchDown(1, Vector2(20.0f, 30.0f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(InputFeed, TypedTextAndFocusLastTheirFrame) {
    Input::Reset();
    EXPECT_TRUE(Input::hasFocus());
    Input::BeginFrame();
    Input::TypeText("ab");
    Input::TypeText("\xc3\xa9");  // one UTF-8 letter
    EXPECT_EQ(Input::inputString(), "ab\xc3\xa9");
    Input::SetFocus(false);
    Input::SetFocus(false);
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());

    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::focusChanged());
    // Regained and lost again within a frame: no change to tell.
    Input::SetFocus(true);
    Input::SetFocus(false);
    EXPECT_FALSE(Input::focusChanged());
    Input::SetPaused(true);
    EXPECT_TRUE(Input::paused());
    EXPECT_TRUE(Input::pausedChanged());

    Input::Reset();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_FALSE(Input::paused());
}

}  // namespace
