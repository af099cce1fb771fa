#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::InputScript;

TEST(InputScript, FeedsEventsWhenDueAndFlagsLastOneFrame) {
    Input::Reset();
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# tap then drag\n0.5 press 100 200\n0.5 release 100 200\n\n1.0 press 10 10\n1.1 move 40 10\n"
                             "1.2 key Pause down\n",
                             "tap.input", error))
        << error;
    ASSERT_EQ(script.events().size(), 5u);

    Input::BeginFrame();
    script.FeedUntil(0.4f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::BeginFrame();
    script.FeedUntil(0.5f);  // press and release in one frame: both edges seen
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(100, 200, 0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    script.FeedUntil(1.0f);
    Input::BeginFrame();
    script.FeedUntil(1.1f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(30, 0));
    Input::BeginFrame();
    script.FeedUntil(2.0f);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Pause));
    EXPECT_TRUE(script.Finished());
}

TEST(InputScript, MalformedLinesNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0.1 press 1\n", "s.input:1: expected 'press <x> <y>'"},
        {"0.1 press 1 1\nsoon release 1 1\n", "s.input:2: expected a time in seconds, got 'soon'"},
        {"0.5 press 1 1\n0.2 release 1 1\n", "s.input:2: times must not decrease"},
        {"0.1 jump\n", "s.input:1: unknown event 'jump'"},
        {"0.1 key Hyper down\n", "s.input:1: unknown key 'Hyper'"},
        {"-1 press 1 1\n", "s.input:1: expected a time in seconds, got '-1'"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.input", error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(script.events().empty());
    }
}

}  // namespace
