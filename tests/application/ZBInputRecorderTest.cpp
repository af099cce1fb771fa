#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "application/ZBInputRecorder.h"
#include "engine/app/Application.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowedPlay.h"
#include "events/ZBDialogPlayer.h"
#include "level/ZBPlayReport.h"
#include "support/GlTestContext.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// SDL events as a person's mouse, wheel and keyboard make them, in the 540 x 960 window's points
// from game-screen pixels (1080 x 1920, y up).
void PushMouse(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    const int wx = static_cast<int>(x / 2.0f), wy = static_cast<int>(960.0f - y / 2.0f);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = wx;
        e.motion.y = wy;
    } else {
        e.button.button = button;
        e.button.x = wx;
        e.button.y = wy;
    }
    SDL_PushEvent(&e);
}
void Tap(float x, float y) {
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
}
void PushWheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    SDL_PushEvent(&e);
}
void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}
void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
}

class InputRecorderTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        engine::Application::End();
        engine::DebugGui::Reset();
        LevelFixture::TearDown();
    }

    // The level in a recording window, the person's events pushed after the given steps; the
    // report as the window's play gave it.
    bool PlayInWindow(const std::map<int, std::function<void()>>& person, float seconds, const std::string& recording,
                      ZBPlayReport& report) {
        return PlayInWindow(
            [&person](int step) {
                if (const auto it = person.find(step); it != person.end()) it->second();
            },
            seconds, recording, report);
    }
    // The person is asked after every step, with the step's number.
    bool PlayInWindow(const std::function<void(int)>& person, float seconds, const std::string& recording,
                      ZBPlayReport& report) {
        engine::WindowedPlaySettings windowed;
        windowed.recording = true;
        windowed.fast = true;
        std::string error;
        std::unique_ptr<engine::WindowedPlay> play = engine::WindowedPlay::Create(windowed, error);
        if (!play) {
            skipped_ = error;
            return false;
        }
        engine::test::GlTestContext::MadeOne() = true;
        ZBHeadlessRun::PlaySettings settings = Settings(seconds);
        settings.recordInput = recording;
        settings.onRoundSetUp = [shown = play.get()] { shown->StartRoundClock(); };
        int steps = 0;
        settings.afterStep = [&] { person(++steps); };
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
        engine::Application::End();
        return true;
    }

    ZBHeadlessRun::PlaySettings Settings(float seconds) const {
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.level = level_;
        settings.seconds = seconds;
        return settings;
    }

    ZBPlayReport PlayHeadless(const std::string& script, float seconds) {
        ZBHeadlessRun::PlaySettings settings = Settings(seconds);
        settings.inputScript = script;
        ZBPlayReport report;
        std::string error;
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
        engine::Application::End();
        return report;
    }

    std::string level_ = "Tutorial1";
    std::string skipped_;
};

// The events land on steps no round clock names (pushed mid-step, heard the next frame), a
// drag moves the camera and the wheel zooms it; the headless replay of what was written comes
// to the very same round.
TEST_F(InputRecorderTest, APlayInTheWindowReplaysHeadlessToTheSameReport) {
    const std::string recording = testing::TempDir() + "zb_recorded_tutorial1.txt";
    const std::map<int, std::function<void()>> person = {
        // Points the window maps to whole game pixels, so the lines below read exactly.
        {37, [] { PushMouse(SDL_MOUSEMOTION, 540, 960); }},
        {41, [] { PushMouse(SDL_MOUSEBUTTONDOWN, 540, 960); }},
        {44, [] { PushMouse(SDL_MOUSEMOTION, 810, 1200); PushMouse(SDL_MOUSEMOTION, 810, 1440); }},
        {47, [] { PushMouse(SDL_MOUSEBUTTONUP, 810, 1440); }},
        {63, [] { PushWheel(1.0f); }},
        {68, [] { PushWheel(-1.0f); }},
        // Nothing a script cannot say reaches the game: the right button, typed text.
        {80, [] { PushMouse(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_BUTTON_RIGHT); PushText("x"); }},
        {81, [] { PushMouse(SDL_MOUSEBUTTONUP, 540, 960, SDL_BUTTON_RIGHT); }},
        // Tutorial1's solution: the spell bar's special pawn, then beside the lane by the goal.
        {99, [] { PushMouse(SDL_MOUSEBUTTONDOWN, 160, 160); }},
        {102, [] { PushMouse(SDL_MOUSEBUTTONUP, 160, 160); }},
        {123, [] { PushMouse(SDL_MOUSEBUTTONDOWN, 389, 1354); }},
        {126, [] { PushMouse(SDL_MOUSEBUTTONUP, 381, 1366); }},
        {150, [] { PushKey(SDLK_SPACE, true); }},
        {151, [] { PushKey(SDLK_SPACE, false); }},
    };
    ZBPlayReport windowed;
    if (!PlayInWindow(person, 8.0f, recording, windowed)) GTEST_SKIP() << "no OpenGL window here: " << skipped_;

    const std::string text = Read(recording);
    EXPECT_EQ(text.rfind("# Tutorial1: a play recorded in the window", 0), 0u) << text;
    EXPECT_NE(text.find("# It plays again with: zb play Tutorial1 --input FILE --seconds 8\n"), std::string::npos)
        << text;
    for (const char* line : {" move 540 960\n", " press 540 960\n", " move 810 1440\n", " release 810 1440\n",
                             " scroll 1\n", " scroll -1\n", " key Space down\n", " key Space up\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find(" move 810 1200\n"), std::string::npos) << "a frame's earlier move is said by its last";
    size_t presses = 0;
    for (size_t at = text.find(" press "); at != std::string::npos; at = text.find(" press ", at + 1)) ++presses;
    EXPECT_EQ(presses, 3u) << "the right button is not the pointer\n" << text;

    const ZBPlayReport replayed = PlayHeadless(recording, 8.0f);
    EXPECT_NE(windowed.runHash, 0u);
    EXPECT_EQ(replayed.ToText(), windowed.ToText());
    // The person's taps made the round: without them it goes another way.
    EXPECT_NE(PlayHeadless("", 8.0f).runHash, windowed.runHash);
}

// Closing the window ends the round where it was; the replay leaves at that same frame.
TEST_F(InputRecorderTest, ClosingTheWindowIsWhereTheReplayLeaves) {
    const std::string recording = testing::TempDir() + "zb_recorded_quit.txt";
    const std::map<int, std::function<void()>> person = {
        {99, [] { Tap(160, 160); }},
        {131, [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
    };
    ZBPlayReport windowed;
    if (!PlayInWindow(person, 8.0f, recording, windowed)) GTEST_SKIP() << "no OpenGL window here: " << skipped_;
    EXPECT_EQ(windowed.reason, "quit");
    const std::string text = Read(recording);
    EXPECT_NE(text.find(" press quit\n"), std::string::npos) << text;

    const ZBPlayReport replayed = PlayHeadless(recording, 8.0f);
    EXPECT_EQ(replayed.ToText(), windowed.ToText());
    EXPECT_LT(replayed.steps, 200);
}

// A new player in the window who does only what the screen shows: once the tutorial's hand has
// stood still a moment, clicks where it points; a line that waits for a press is clicked in the
// middle. Each tutorial is won so, and what the window recorded replays headless alike.
class TutorialInTheWindow : public InputRecorderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialInTheWindow, APersonWhoClicksWhereTheHandPointsWinsAndTheRecordingReplaysAlike) {
    level_ = GetParam();
    constexpr int kLookSteps = 15, kHoldSteps = 3, kPauseSteps = 25;
    int handSeen = 0, releaseAt = -1, quietUntil = 0, clicks = 0;
    engine::Vector2 held;
    const auto person = [&](int step) {
        if (step == releaseAt) {
            PushMouse(SDL_MOUSEBUTTONUP, held.x, held.y);
            return;
        }
        if (step < releaseAt || step < quietUntil) return;
        const ZBDialogPlayer* dialog = ZBDialogPlayer::Instance();
        std::optional<engine::Vector2> at = dialog ? dialog->HandScreenPoint() : std::nullopt;
        handSeen = at ? handSeen + 1 : 0;
        if (at && handSeen < kLookSteps) return;
        if (!at && dialog && dialog->WaitsForPress()) at = engine::Vector2(540.0f, 960.0f);
        if (!at) return;
        held = engine::Vector2(std::round(at->x), std::round(at->y));
        PushMouse(SDL_MOUSEBUTTONDOWN, held.x, held.y);
        ++clicks;
        releaseAt = step + kHoldSteps;
        quietUntil = step + kPauseSteps;
        handSeen = 0;
    };
    const std::string recording = testing::TempDir() + "zb_recorded_hand_" + level_ + ".txt";
    ZBPlayReport windowed;
    if (!PlayInWindow(person, 60.0f, recording, windowed)) GTEST_SKIP() << "no OpenGL window here: " << skipped_;
    EXPECT_TRUE(windowed.won) << windowed.ToText() << Read(recording);
    // The card, then the cell: nothing else asked for a click.
    EXPECT_EQ(clicks, 2) << Read(recording);

    const ZBPlayReport replayed = PlayHeadless(recording, 60.0f);
    EXPECT_EQ(replayed.ToText(), windowed.ToText());
    std::remove(recording.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialInTheWindow, ::testing::Values("Tutorial1", "Tutorial2", "Tutorial3"));

}  // namespace
}  // namespace zbtest
