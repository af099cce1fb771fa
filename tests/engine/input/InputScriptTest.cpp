/*
 * Parses timed event lines from text or a file and feeds them into the process-wide Input state,
 * checking what a frame then reports. Parse or LoadFile fills events(); FeedUntil hands on the
 * events whose time has come, pointer, wheel and key events to Input, named buttons and commands
 * to the caller's callback. Input::BeginFrame comes before the feed because it ends the one-frame
 * flags of the frame before. A script that is refused gives a message with its source and leaves
 * no events behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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
    // Seven lines make five events: the comment and the blank line add none.
    ASSERT_EQ(script.events().size(), 5u);

    Input::BeginFrame();
    // The first event is due at 0.5, so nothing is fed yet. The time given to FeedUntil is
    // inclusive: the same event goes out at exactly 0.5 below.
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

    // The press at 1.0 and the move at 1.1 get a frame each, so the second frame shows a touch
    // that has moved rather than begun, by 40 - 10 = 30 across.
    Input::BeginFrame();
    script.FeedUntil(1.0f);
    Input::BeginFrame();
    script.FeedUntil(1.1f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // No finger was fed: the held pointer stands in as the one touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(30, 0));
    Input::BeginFrame();
    // 2.0 lies past the last event at 1.2, so the key goes out and nothing is left to feed.
    script.FeedUntil(2.0f);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Pause));
    EXPECT_TRUE(script.Finished());
}

TEST(InputScript, MalformedLinesNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared in full, so a change of wording has to be made here too. The number
    // after the source is that of the faulty line: a good first line followed by a bad one gives
    // 2.
    const Case cases[] = {
        {"0.1 press 1\n", "s.input:1: expected 'press <x> <y>'"},
        {"0.1 press 1 1\nsoon release 1 1\n", "s.input:2: expected a time in seconds, got 'soon'"},
        {"0.5 press 1 1\n0.2 release 1 1\n", "s.input:2: times must not decrease"},
        {"0.1 jump\n", "s.input:1: unknown event 'jump'"},
        {"0.1 key Hyper down\n", "s.input:1: unknown key 'Hyper'"},
        {"-1 press 1 1\n", "s.input:1: expected a time in seconds, got '-1'"},
        // Not numbers: a nan time would never come due, and nor would any event after it.
        {"0.1 press 1 1\nnan release 1 1\n0.0 press 2 2\n", "s.input:2: expected a time in seconds, got 'nan'"},
        {"inf press 1 1\n", "s.input:1: expected a time in seconds, got 'inf'"},
        {"0.1 press inf 1\n", "s.input:1: expected 'press <x> <y>'"},
        {"0.1 move 1 nan\n", "s.input:1: expected 'move <x> <y>'"},
        {"0.1 release -infinity 1\n", "s.input:1: expected 'release <x> <y>'"},
        // A binary file's bytes are shown escaped, never raw.
        {"\x7f" "ELF\x02\x01\x01 press\n", "s.input:1: expected a time in seconds, got '\\x7fELF\\x02\\x01\\x01'"},
        {"0.1 \x01\xff\n", "s.input:1: unknown event '\\x01\\xff'"},
        // Named buttons only where the caller has some.
        {"0.1 press end-game\n", "s.input:1: expected 'press <x> <y>'"},
        {"0.1 command\n", "s.input:1: expected 'command <name> ...'"},
        {"0.1 scroll\n", "s.input:1: expected 'scroll <notches>'"},
        {"0.1 scroll nan\n", "s.input:1: expected 'scroll <notches>'"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.input", error)) << c.text;
        EXPECT_EQ(error, c.error);
        // Holds even where an earlier line was good: "0.1 press 1 1" before "soon release 1 1" is
        // dropped with the rest, so half a script is not left to be fed.
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScript, ButtonPressesGoToTheCallerWithTheirLine) {
    // The button names are the caller's and go in as Parse's last argument; without them "press
    // end-game" is refused as a press lacking its coordinates.
    constexpr std::string_view buttons[] = {"end-game"};
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.5 press 1 1\n\n1.0 press end-game\n", "b.input", error, buttons)) << error;
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[1].kind, InputScript::Event::Kind::Button);
    // The blank second line counts, so the button's line is 3 although it is the second event.
    EXPECT_EQ(script.events()[1].line, 3);

    std::vector<std::string> pressed;
    // The press at 0.5 is due here but goes to Input. Had the callback been called for it, an
    // empty name would have been added to the list.
    script.FeedUntil(0.9f, [&](const InputScript::Event& e) { pressed.push_back(e.button); });
    EXPECT_TRUE(pressed.empty());
    // A second call goes on from where the first stopped, and the button due at exactly 1.0
    // arrives once.
    script.FeedUntil(1.0f, [&](const InputScript::Event& e) { pressed.push_back(e.button); });
    EXPECT_EQ(pressed, std::vector<std::string>{"end-game"});

    EXPECT_FALSE(script.Parse("1.0 press pause-menu\n", "b.input", error, buttons));
    EXPECT_EQ(error, "b.input:1: unknown button 'pause-menu' (buttons: end-game)");
}

// A command's words go to the caller as they are: the game reads them.
TEST(InputScript, CommandLinesGoToTheCallerAsWords) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.5 command send 3 0.100000001 -0 4 - -\n1 press 2 2\n", "c.input", error)) << error;
    std::vector<std::vector<std::string>> seen;
    // The words begin after "command" itself and stay text: "-0" and "0.100000001" would not be
    // sure to survive a trip through a number. The press due at 1.0 does not reach the callback,
    // so one entry is seen.
    script.FeedUntil(1.0f, [&](const InputScript::Event& e) { seen.push_back(e.words); });
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"send", "3", "0.100000001", "-0", "4", "-", "-"}}));
}

// The wheel lasts its frame; whatever Input is fed, from a script or a window, the observer
// hears as a script line would say it.
TEST(InputScript, AWheelTurnLastsOneFrameAndEveryFedEventIsObserved) {
    Input::Reset();
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.5 scroll 1.5\n0.5 scroll -0.5\n0.6 key Space down\n", "w.input", error)) << error;
    std::vector<std::string> heard;
    // The observer is process-wide and this one holds a reference to a local, so it has to be
    // cleared before the test returns.
    engine::SetInputFeedObserver([&](const InputScript::Event& e) {
        // Each event becomes "kind notches key". std::to_string writes six decimals, and an event
        // without a key leaves the text ending in a space.
        heard.push_back(std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.notches) + " " +
                        std::string(engine::KeyCodeName(e.key)));
    });
    Input::BeginFrame();
    script.FeedUntil(0.5f);
    // Turns within a frame add up: 1.5 - 0.5 = 1.0.
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 1.0f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 0.0f);
    script.FeedUntil(0.6f);
    Input::PointerDown({3.0f, 4.0f});
    // Cleared before the release, which is therefore absent from the list expected below.
    engine::SetInputFeedObserver(nullptr);
    Input::PointerUp({3.0f, 4.0f});
    const auto kind = [](InputScript::Event::Kind k) { return std::to_string(static_cast<int>(k)); };
    EXPECT_EQ(heard, (std::vector<std::string>{kind(InputScript::Event::Kind::Scroll) + " 1.500000 ",
                                               kind(InputScript::Event::Kind::Scroll) + " -0.500000 ",
                                               kind(InputScript::Event::Kind::KeyDown) + " 0.000000 Space",
                                               kind(InputScript::Event::Kind::Press) + " 0.000000 "}));
    // Space is still held down at this point; the reset keeps it from reaching later tests.
    Input::Reset();
}

TEST(InputScript, AFolderIsNoScript) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(testing::TempDir(), error));
    // Only part of the message is matched; it sets a folder apart from a file that cannot be
    // opened or read.
    EXPECT_NE(error.find("is a folder, not a script"), std::string::npos) << error;
}

// Writes the text to the test's temporary folder and returns its path; the caller removes the
// file. Binary mode keeps the size exact, which the cap test depends on. A failed open is recorded
// as a test failure, and the path is returned all the same.
std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << path;
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

// The file is read in blocks: lines that straddle two read as the same text parsed whole, and
// a line's number counts across blocks.
TEST(InputScript, AFileReadsAsItsTextDoesAcrossBlocks) {
    std::string text;
    // Times grow with i, as Parse demands, and line lengths vary with the digits of i. 200 KiB of
    // such lines reach a time of about 100 at most, so the closing 1e9 is still later.
    for (int i = 0; text.size() < 200 * 1024; ++i) text += std::to_string(i * 0.01) + " press " + std::to_string(i) + " 7\n";
    text += "1e9 move 1 2";  // no newline at the end
    InputScript parsed, loaded;
    std::string error;
    ASSERT_TRUE(parsed.Parse(text, "t", error)) << error;
    const std::string path = WriteScript("zb_blocks.txt", text);
    ASSERT_TRUE(loaded.LoadFile(path, error)) << error;
    ASSERT_EQ(loaded.events().size(), parsed.events().size());
    for (size_t i = 0; i < parsed.events().size(); ++i) {
        EXPECT_EQ(loaded.events()[i].time, parsed.events()[i].time) << i;
        EXPECT_EQ(loaded.events()[i].position, parsed.events()[i].position) << i;
        EXPECT_EQ(loaded.events()[i].line, parsed.events()[i].line) << i;
    }
    const std::string bad = WriteScript("zb_blocks_bad.txt", text + "\n2e9 jump\n");
    EXPECT_FALSE(loaded.LoadFile(bad, error));
    // Each line of the good text makes one event, so the event count is also its line count, and
    // the added "jump" line is the next one.
    EXPECT_EQ(error, bad + ":" + std::to_string(parsed.events().size() + 1) + ": unknown event 'jump'");
    // loaded held the whole good script until now: a failed load empties it instead of keeping the
    // old events.
    EXPECT_TRUE(loaded.events().empty());
    std::remove(path.c_str());
    std::remove(bad.c_str());
}

// A script stops at its cap (a device that never ends included), and a read that fails is an
// error, never an empty script.
TEST(InputScript, AFileOverTheCapOrThatCannotBeReadIsAnError) {
    InputScript script;
    std::string error;
    // The cap is inclusive: exactly kMaxScriptBytes of blanks load as a script without events,
    // while one byte more is refused.
    const std::string atCap = WriteScript("zb_cap.txt", std::string(InputScript::kMaxScriptBytes, ' '));
    EXPECT_TRUE(script.LoadFile(atCap, error)) << error;
    const std::string overCap = WriteScript("zb_over_cap.txt", std::string(InputScript::kMaxScriptBytes + 1, ' '));
    EXPECT_FALSE(script.LoadFile(overCap, error));
    EXPECT_EQ(error, overCap + ": the script is longer than 4 MiB, more than a script may be");
    // The device reports no useful size, so the limit has to act on the bytes read.
    EXPECT_FALSE(script.LoadFile("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: the script is longer than 4 MiB, more than a script may be");
    // On Linux this file opens, but a read at offset 0 fails because nothing is mapped there,
    // which gives an error after a successful open.
    EXPECT_FALSE(script.LoadFile("/proc/self/mem", error));
    EXPECT_EQ(error, "/proc/self/mem: cannot read the script (Input/output error)");
    EXPECT_FALSE(script.LoadFile(testing::TempDir() + "zb_no_such_script.txt", error));
    EXPECT_EQ(error, testing::TempDir() + "zb_no_such_script.txt: cannot open file");
    std::remove(atCap.c_str());
    std::remove(overCap.c_str());
}

}  // namespace
