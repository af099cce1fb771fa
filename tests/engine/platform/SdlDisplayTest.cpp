/*
 * Runs the static Display calls against a real SDL window and compares what Display reports with
 * what SDL itself says about that window. The fixture builds the window, wraps it in a device and
 * hands Display a raw pointer to it, so each test starts windowed at 640x480. One test follows an
 * accepted resize, the other a refused mode.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlDisplay.h"

namespace {

using engine::Display;
using engine::FullScreenMode;

// A plain window on SDL's offscreen driver: no display and no OpenGL needed.
class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver the environment already names. SDL reads the variable during
        // video init, so it is set first.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window_ = SDL_CreateWindow("display", 0, 0, 640, 480, SDL_WINDOW_RESIZABLE);
        if (!window_) GTEST_SKIP() << SDL_GetError();
        device_ = std::make_unique<engine::SdlDisplay>(window_);
        Display::SetDevice(device_.get(), 640, 480, FullScreenMode::Windowed);
    }
    // Also runs after a skip in SetUp, hence the null check. Display lets go of the device before
    // it is destroyed, and the device goes before its window.
    void TearDown() override {
        Display::Reset();
        device_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlDisplay> device_;
};

TEST_F(SdlDisplayTest, ListsTheDisplaysModesAndResizesAWindow) {
    const std::vector<engine::Resolution> modes = Display::resolutions();
    ASSERT_FALSE(modes.empty());
    // Equal widths may follow each other, as 1280x720 then 1280x1024; heights are not compared.
    for (size_t i = 1; i < modes.size(); ++i) EXPECT_LE(modes[i - 1].width, modes[i].width);
    EXPECT_GT(Display::currentResolution().width, 0);

    EXPECT_TRUE(Display::SetResolution(800, 600, FullScreenMode::Windowed));
    int w = 0, h = 0;
    Size(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(Display::width(), 800);
    // The borderless desktop flag contains this bit too, so zero rules out both kinds of full
    // screen.
    EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(SdlDisplayTest, AnExclusiveModeTheDisplayDoesNotListIsRefusedAndTheWindowStays) {
    // Moves off the fixture's 640x480, so the checks below show the last accepted size survives.
    ASSERT_TRUE(Display::SetResolution(800, 600, FullScreenMode::Windowed));
    engine::LogCapture log;
    EXPECT_FALSE(Display::SetResolution(12345, 777, FullScreenMode::ExclusiveFullScreen));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "12345x777 Exclusive Fullscreen refused"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    int w = 0, h = 0;
    Size(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(Display::width(), 800);
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::Windowed);
}

}  // namespace
