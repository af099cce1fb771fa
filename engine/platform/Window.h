#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/PlayWindow.h"
#include "engine/math/Vector2.h"
#include "engine/platform/SdlDisplay.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// A pixel rectangle of the drawable, OpenGL style: (x, y) its bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The game screen (Screen's width x height) scaled to fit a drawable and centred, bars on the
// two other sides.
PixelRect LetterboxRect(int drawableWidth, int drawableHeight, int screenWidth, int screenHeight);

// An SDL2 window with an OpenGL 3.3 core context, current on the creating thread. Its events
// go to Input in game-screen pixels; the game screen stays Screen's size whatever the window's.
class Window {
public:
    // Null with SDL's reason in error when there is no video driver or no context.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains the event queue: pointer, buttons, fingers, keys and typed text into Input (unless
    // the GUI takes them), focus and minimising into Input, the close button into
    // Application::Quit. Each event is offered to the GUI hook first.
    void PollEvents();
    // Offered every event; returns true when the GUI takes the pointer (the game is not fed).
    using GuiEventHook = bool (*)(const SDL_Event& event, void* user);
    void SetGuiEventHook(GuiEventHook hook, void* user);

    // Off: the person's pointer and keys do not reach the game (a script plays it), though the
    // GUI still gets them.
    void SetFeedsGame(bool feeds) { feedsGame_ = feeds; }
    // On: only what an input script can hold reaches the game (the pointer, the keys, the wheel),
    // so a recording of it replays alike; fingers, the other buttons, typed text and the window's
    // focus and minimising do not. SDL's pointer made from a finger still does.
    void SetScriptableOnly(bool only) { scriptableOnly_ = only; }
    bool closeRequested() const { return closeRequested_; }
    void Hide();
    void SetTitle(const std::string& title);
    void DrawableSize(int& width, int& height) const;
    PixelRect GameViewport() const;
    // A point in window coordinates (top-left origin, points) as a game-screen pixel
    // (bottom-left origin); inside is false when it falls on a bar.
    Vector2 WindowToScreen(float x, float y, bool& inside) const;

    // The game view's pixels of the back buffer, RGBA rows top-down, as a PNG stores them.
    void ReadGameView(std::vector<uint8_t>& rgba, int& width, int& height) const;
    void Swap();

    SDL_Window* sdlWindow() const { return window_; }
    // Installed as the engine's Display while the window lives.
    SdlDisplay& display() { return *display_; }
    void* glContext() const { return context_; }

private:
    Window() = default;
    void FeedPointer(const SDL_Event& e);
    void FeedFinger(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlDisplay> display_;
    void* context_ = nullptr;
    bool closeRequested_ = false;
    bool feedsGame_ = true;
    bool scriptableOnly_ = false;
    bool pointerHeld_ = false;  // the game saw the press, so it gets the release
    unsigned buttonsHeld_ = 0;  // likewise the right and middle buttons, by Input's number
    GuiEventHook guiHook_ = nullptr;
    void* guiUser_ = nullptr;
};

}  // namespace engine
