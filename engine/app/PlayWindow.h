#pragma once

// A play shown in a window. The window, OpenGL, the sound device and the desktop's services
// live in a module of their own (engine/platform, built as libzb_window.so beside the
// executable), loaded only when a window is asked for: a headless run maps none of their
// libraries.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WindowSettings {
    std::string title = "zb";
    int width = 540;  // client size in window points
    int height = 960;
    bool resizable = true;
    bool vsync = false;  // off when the caller paces frames itself
};

// A PNG of the game view, taken after the first frame drawn at or past these seconds of the
// round's clock (the input script's clock: seconds since the round was set up).
struct ScreenshotRequest {
    std::string path;
    double seconds = 0.0;

    // "FILE@SECONDS": false, with the reason, for no '@', no file, a time that is not a finite
    // number >= 0, or a file that cannot be written (no such folder, or a folder itself).
    static bool Parse(std::string_view text, ScreenshotRequest& out, std::string& error);
};

struct WindowedPlaySettings {
    WindowSettings window;
    // Virtual clock frames are shown at their own length unless fast; the real clock is paced
    // to at most one frame per minFrameSeconds.
    bool fast = false;
    bool realClock = false;
    float minFrameSeconds = 1.0f / 60.0f;
    // A person plays on the virtual clock (a recorded play): heard from the round clock's start,
    // and only as far as an input script can say it (Window::SetScriptableOnly).
    bool recording = false;
    std::vector<ScreenshotRequest> screenshots;
};

class PlayWindow {
public:
    virtual ~PlayWindow() = default;

    // Loads the window module (once) and opens the window; null with the reason when the
    // module cannot be loaded or the window cannot open.
    static std::unique_ptr<PlayWindow> Open(const WindowedPlaySettings& settings, std::string& error);

    virtual bool closed() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The real clock: wall seconds since the last call (or since creation), at most 0.1 s.
    virtual float NextFrameTime() = 0;
    // The round was set up: its clock, that screenshots are due by, starts at zero.
    virtual void StartRoundClock() = 0;
    virtual double roundClock() const = 0;
    // Screenshots asked for and not yet taken.
    virtual const std::vector<ScreenshotRequest>& pendingScreenshots() const = 0;
    // Screenshots that could not be written, one message each.
    virtual const std::vector<std::string>& errors() const = 0;
};

// The module's one entry point, looked up by name (extern "C" there).
using OpenPlayWindowFn = PlayWindow* (*)(const WindowedPlaySettings& settings, std::string& error);
inline constexpr const char* kPlayWindowModule = "libzb_window.so";
inline constexpr const char* kPlayWindowEntry = "zb_open_play_window";

}  // namespace engine
