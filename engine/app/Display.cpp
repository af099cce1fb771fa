/*
 * Holds the current size, mode and vsync count and passes changes on to a display device. All of
 * it sits in one static State, whose own TableDisplay answers whenever no device is set.
 * SetResolution stores new values only after the device accepts them, so the stored ones are also
 * the mode to return to after a refusal.
 */
#include "engine/app/Display.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    TableDisplay headless;
    // Not owned: nothing here deletes it, so it has to stay alive until it is removed or replaced.
    DisplayDevice* device = nullptr;
    int width = 1920;
    int height = 1080;
    FullScreenMode mode = FullScreenMode::Windowed;
    int vSyncCount = 0;
};

State& TheState() {
    static State state;
    return state;
}

std::string ModeText(int width, int height, FullScreenMode mode) {
    return std::to_string(width) + "x" + std::to_string(height) + " " + std::string(FullScreenModeName(mode));
}

}  // namespace

std::string_view FullScreenModeName(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen:
            return "Exclusive Fullscreen";
        case FullScreenMode::FullScreenWindow:
            return "Fullscreen Window";
        case FullScreenMode::MaximizedWindow:
            return "Maximized Window";
        case FullScreenMode::Windowed:
            return "Windowed";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Windowed";
}

bool TableDisplay::Apply(int width, int height, FullScreenMode mode, std::string& error) {
    // Recorded before the checks, so refused attempts are in the list too.
    applied.push_back({width, height, mode});
    const bool isRefused = std::any_of(refused.begin(), refused.end(),
                                       [&](const Resolution& r) { return r.width == width && r.height == height; });
    const bool listed = std::any_of(modes.begin(), modes.end(),
                                    [&](const Resolution& r) { return r.width == width && r.height == height; });
    // Only exclusive full screen needs a listed mode; a 1000x700 window passes unlisted unless
    // refused names that size.
    if (mode == FullScreenMode::ExclusiveFullScreen && !listed) {
        error = "the display lists no " + std::to_string(width) + "x" + std::to_string(height) + " mode";
        return false;
    }
    if (isRefused || width <= 0 || height <= 0) {
        error = "the display refuses " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    return true;
}

// Takes the size and mode as given, without calling Apply on the device.
void Display::SetDevice(DisplayDevice* device, int width, int height, FullScreenMode mode) {
    State& s = TheState();
    s.device = device;
    s.width = width;
    s.height = height;
    s.mode = mode;
}

void Display::RemoveDevice(const DisplayDevice* device) {
    State& s = TheState();
    // A device that was already replaced changes nothing here, so its late removal leaves the
    // newer one in place.
    if (!device || s.device != device) return;
    const int vSync = s.vSyncCount;
    // Everything but the vsync count returns to its defaults, the headless table included.
    s = State{};
    s.vSyncCount = vSync;
}

DisplayDevice& Display::Device() {
    State& s = TheState();
    return s.device ? *s.device : s.headless;
}

std::vector<Resolution> Display::resolutions() { return Device().Modes(); }

Resolution Display::currentResolution() { return Device().CurrentMode(); }

int Display::width() { return TheState().width; }

int Display::height() { return TheState().height; }

FullScreenMode Display::fullScreenMode() { return TheState().mode; }

bool Display::SetResolution(int width, int height, FullScreenMode mode) {
    State& s = TheState();
    std::string error;
    if (Device().Apply(width, height, mode, error)) {
        s.width = width;
        s.height = height;
        s.mode = mode;
        return true;
    }
    Log::Warning("Display: " + ModeText(width, height, mode) + " refused (" + error + "); back to " +
                 ModeText(s.width, s.height, s.mode));
    std::string again;
    // The stored values are still the old ones: if 800x600 is refused while 1920x1080 is stored,
    // 1920x1080 is applied again. The result is false even when that succeeds.
    if (!Device().Apply(s.width, s.height, s.mode, again))
        Log::Error("Display: the last good mode " + ModeText(s.width, s.height, s.mode) + " is refused too: " + again);
    return false;
}

int Display::vSyncCount() { return TheState().vSyncCount; }

void Display::SetVSyncCount(int count) {
    State& s = TheState();
    // Kept in 0 to 4, so 7 becomes 4 and -1 becomes 0 before the device sees it.
    s.vSyncCount = std::clamp(count, 0, 4);
    Device().SetSwapInterval(s.vSyncCount);
}

// Unlike RemoveDevice, this also clears the vsync count, and it drops the device pointer whichever
// device is set.
void Display::Reset() { TheState() = State{}; }

}  // namespace engine
