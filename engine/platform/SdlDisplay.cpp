/*
 * Lists the display modes of the window's display and moves the window between exclusive full
 * screen, desktop full screen, maximized and windowed. The display is looked up on each call, so a
 * window dragged to another monitor is followed. Apply records the window's state first and puts
 * it back if SDL refuses a step.
 */
#include "engine/platform/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

Resolution FromSdl(const SDL_DisplayMode& m) { return {m.w, m.h, m.refresh_rate}; }

}  // namespace

int SdlDisplay::DisplayIndex() const {
    const int index = SDL_GetWindowDisplayIndex(window_);
    // SDL reports failure as a negative index; the first display stands in.
    return index < 0 ? 0 : index;
}

std::vector<Resolution> SdlDisplay::Modes() const {
    std::vector<Resolution> modes;
    const int display = DisplayIndex();
    // A negative count, on failure, skips the loop and gives an empty list.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back(FromSdl(m));
    }
    // SDL lists the largest first.
    std::stable_sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        // Smallest first by width, then height, then rate: 1280x720 at 60, 1920x1080 at 60,
        // 1920x1080 at 144.
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    return modes;
}

Resolution SdlDisplay::CurrentMode() const {
    SDL_DisplayMode m;
    // The desktop's mode, so exclusive full screen at another size does not change the answer.
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &m) != 0) return {};
    return FromSdl(m);
}

bool SdlDisplay::Apply(int width, int height, FullScreenMode mode, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "no size";
        return false;
    }
    const Uint32 oldFlags = SDL_GetWindowFlags(window_);
    int oldWidth = 0, oldHeight = 0;
    SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
    auto undo = [&](const char* what) {
        // Read first, since the SDL calls below may overwrite the error text.
        error = std::string(what) + ": " + SDL_GetError();
        // A window that was not full screen gives 0 here, which leaves full screen; the size is
        // restored after that.
        SDL_SetWindowFullscreen(window_, oldFlags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
        SDL_SetWindowSize(window_, oldWidth, oldHeight);
        return false;
    };

    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen: {
            // Only a size the display lists: SDL's nearest mode could be another shape entirely.
            const std::vector<Resolution> modes = Modes();
            const bool listed = std::any_of(modes.begin(), modes.end(), [&](const Resolution& r) {
                return r.width == width && r.height == height;
            });
            if (!listed) {
                error = "the display lists no " + std::to_string(width) + "x" + std::to_string(height) + " mode";
                return false;
            }
            // Rate and format stay zero, which lets SDL fall back to the desktop's.
            SDL_DisplayMode want{};
            want.w = width;
            want.h = height;
            SDL_DisplayMode closest;
            if (!SDL_GetClosestDisplayMode(DisplayIndex(), &want, &closest)) return undo("no display mode");
            // Set before going full screen, as that switch uses the window's stored mode.
            if (SDL_SetWindowDisplayMode(window_, &closest) != 0) return undo("cannot set the display mode");
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return undo("cannot go full screen");
            return true;
        }
        case FullScreenMode::FullScreenWindow:
            SDL_SetWindowSize(window_, width, height);  // the size it comes back to
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                return undo("cannot fill the screen");
            return true;
        case FullScreenMode::MaximizedWindow:
        case FullScreenMode::Windowed:
            // Full screen and maximizing both override the size, so they are left before it is
            // set. Maximizing comes last, so restoring the window later returns to width by
            // height.
            if (SDL_SetWindowFullscreen(window_, 0) != 0) return undo("cannot leave full screen");
            SDL_RestoreWindow(window_);
            SDL_SetWindowSize(window_, width, height);
            if (mode == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(window_);
            return true;
    }
    error = "unknown mode";
    return false;
}

void SdlDisplay::SetSwapInterval(int count) {
    // Without a current context there is nothing to pace; the next window reads Display's count.
    if (SDL_GL_GetCurrentContext()) SDL_GL_SetSwapInterval(count);
}

}  // namespace engine
