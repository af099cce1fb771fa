/*
 * Opens an SDL window with an OpenGL context and turns its event queue into the engine's input.
 * PollEvents handles quitting and the debug key, offers the rest to the GUI hook, then passes what
 * the game may hear to Input, pointer and touch events by way of FeedPointer and FeedFinger. Their
 * positions go through WindowToScreen, which uses the same LetterboxRect as GameViewport, so a
 * click lands on what is drawn under it. The held-button fields pair a release with a press the
 * game saw.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/KeepLoaded.h"

namespace engine {
namespace {

// Keys not listed give None, which PollEvents drops, so a key has to be added here before the game
// can hear it.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;  // the back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_a: return KeyCode::A;
        case SDLK_d: return KeyCode::D;
        case SDLK_s: return KeyCode::S;
        case SDLK_w: return KeyCode::W;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_m: return KeyCode::M;
        case SDLK_n: return KeyCode::N;
        case SDLK_PAUSE: return KeyCode::Pause;
        default: return KeyCode::None;
    }
}

// Mouse buttons past the left as Input numbers them (1 right, 2 middle); 0 for the rest.
int ExtraButton(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return 1;
    if (button == SDL_BUTTON_MIDDLE) return 2;
    // The left button lands here too; FeedPointer then handles it as the pointer.
    return 0;
}

}  // namespace

// Whichever side is tight is filled and the other follows from the screen's shape. A 1920x1080
// drawable with a 1080x1920 screen: wide 3686400 > tall 1166400, so height is 1080, width (1166400
// + 960) / 1920 = 608, and x (1920 - 608) / 2 = 656.
PixelRect LetterboxRect(int drawableWidth, int drawableHeight, int screenWidth, int screenHeight) {
    PixelRect r;
    // An empty size gives the all-zero rectangle, which WindowToScreen tests for before it
    // divides.
    if (drawableWidth <= 0 || drawableHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return r;
    // Compare in integers so an exact fit (540x960 for 1080x1920) has no bar at all.
    const int64_t wide = int64_t(drawableWidth) * screenHeight, tall = int64_t(drawableHeight) * screenWidth;
    if (wide > tall) {
        r.height = drawableHeight;
        // Half the divisor is added to round to the nearest pixel, and at least one pixel is kept
        // however thin the drawable.
        r.width = std::max(1, int((int64_t(drawableHeight) * screenWidth + screenHeight / 2) / screenHeight));
    } else {
        r.width = drawableWidth;
        r.height = std::max(1, int((int64_t(drawableWidth) * screenHeight + screenWidth / 2) / screenWidth));
    }
    // An odd pixel left over goes to the right or top bar.
    r.x = (drawableWidth - r.width) / 2;
    r.y = (drawableHeight - r.height) / 2;
    return r;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Made only once SDL's video is up, as the destructor shuts video down again. From here on a
    // failed return lets the destructor release what was already made.
    std::unique_ptr<Window> w(new Window());
    // The attributes must be set before SDL_CreateWindow, since they choose the window's pixel
    // format as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With high density allowed, the drawable can have more pixels than the window has points, so
    // the two sizes must not be mixed.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    KeepLoadedLibrariesLoaded();
    w->display_ = std::make_unique<SdlDisplay>(w->window_);
    Display::SetDevice(w->display_.get(), settings.width, settings.height, FullScreenMode::Windowed);
    Display::SetVSyncCount(settings.vsync ? 1 : 0);
    SDL_StartTextInput();  // typed letters arrive as text, for input fields
    return w;
}

// Undoes Create backwards: the display is withdrawn while its SDL window still exists, and the
// context goes before the window.
Window::~Window() {
    Display::RemoveDevice(display_.get());
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Both pointers are kept as given, so user must stay valid while the hook is set. A null hook
// turns the offering off.
void Window::SetGuiEventHook(GuiEventHook hook, void* user) {
    guiHook_ = hook;
    guiUser_ = user;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

// Worked out afresh at each call, so a resize shows at the next one.
PixelRect Window::GameViewport() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return LetterboxRect(w, h, Screen::width(), Screen::height());
}

// For a 960x540 window with a 1920x1080 drawable and a 1080x1920 screen, the view is 608 wide at x
// 656. Point (480, 270) becomes pixel (960, 540), then u = (960 - 656) / 608 = 0.5 and v = 0.5,
// giving (540, 960).
Vector2 Window::WindowToScreen(float x, float y, bool& inside) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(dw, dh);
    const PixelRect r = LetterboxRect(dw, dh, Screen::width(), Screen::height());
    if (ww <= 0 || wh <= 0 || r.width <= 0 || r.height <= 0) {
        inside = false;
        return {};
    }
    // Window points to drawable pixels (high-density displays), then drawable y up.
    const float px = x * float(dw) / float(ww);
    const float py = float(dh) - y * float(dh) / float(wh);
    const float u = (px - float(r.x)) / float(r.width), v = (py - float(r.y)) / float(r.height);
    inside = u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
    // Clamped even when outside, so a drag that leaves the view slides along its edge instead of
    // jumping.
    return Vector2(std::clamp(u, 0.0f, 1.0f) * float(Screen::width()),
                   std::clamp(v, 0.0f, 1.0f) * float(Screen::height()));
}

namespace {
// What an input script can say: the pointer (the left button), the keys it names and the wheel.
bool Scriptable(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.button == SDL_BUTTON_LEFT;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP: return true;
        // Window events end here too, which is how a scripted run comes to ignore focus and
        // minimising.
        default: return false;
    }
}
}  // namespace

// Presses and moves come here only when the GUI leaves them, but releases come whenever the game
// is fed. The held state therefore decides which releases Input hears.
void Window::FeedPointer(const SDL_Event& e) {
    bool inside = false;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (const int b = ExtraButton(e.button.button); b > 0) {
                WindowToScreen(float(e.button.x), float(e.button.y), inside);
                if (!inside) return;
                // One bit a button: right (1) is 2, middle (2) is 4.
                buttonsHeld_ |= 1u << b;
                Input::MouseButtonDown(b);
                return;
            }
            if (e.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 p = WindowToScreen(float(e.button.x), float(e.button.y), inside);
            if (!inside) return;  // a press on a bar is no tap
            pointerHeld_ = true;
            Input::PointerDown(p);
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            if (const int b = ExtraButton(e.button.button); b > 0) {
                // The press fell on a bar or went to the GUI, so its release is dropped.
                if (!(buttonsHeld_ & (1u << b))) return;
                buttonsHeld_ &= ~(1u << b);
                Input::MouseButtonUp(b);
                return;
            }
            if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld_) return;
            pointerHeld_ = false;
            Input::PointerUp(WindowToScreen(float(e.button.x), float(e.button.y), inside));
            return;
        }
        case SDL_MOUSEMOTION: {
            const Vector2 p = WindowToScreen(float(e.motion.x), float(e.motion.y), inside);
            // A held pointer is followed beyond the view, at its clamped position; a hovering one
            // is reported only inside.
            if (pointerHeld_ || inside) Input::PointerMove(p);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // preciseY carries fractions of a notch from smooth wheels; where it is 0 the whole
            // count is used.
            const float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : float(e.wheel.y);
            // SDL reports a flipped wheel with its sign reversed, so it is turned back.
            Input::Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return;
        }
        default: return;
    }
}

void Window::FeedFinger(const SDL_Event& e) {
    // Finger points are fractions of the window.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    bool inside = false;
    const Vector2 p = WindowToScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh), inside);
    const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (inside) Input::TouchDown(id, p);  // a finger on a bar is no touch
            return;
        case SDL_FINGERMOTION: Input::TouchMove(id, p); return;
        case SDL_FINGERUP: Input::TouchUp(id, p); return;
        default: return;
    }
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
             e.window.windowID == SDL_GetWindowID(window_))) {
            closeRequested_ = true;
            Application::Quit();
            continue;
        }
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_BACKQUOTE)) {
            // The debug panel's key, also in a scripted run; the game's input never hears it.
            if (!e.key.repeat) DebugGui::PressToggleKey();
            continue;
        }
        // The hook stands first so that it is called even when the game is not fed. guiTakes is
        // then true as well, so one test below covers both reasons to hold an event back.
        const bool guiTakes = (guiHook_ && guiHook_(e, guiUser_)) || !feedsGame_;
        // Comes after the hook, so the GUI still sees what a script could not hold.
        if (scriptableOnly_ && !Scriptable(e)) continue;
        // Tests feedsGame_ and not guiTakes: a GUI holding the pointer must not hide a loss of
        // focus from the game.
        if (e.type == SDL_WINDOWEVENT && feedsGame_ && e.window.windowID == SDL_GetWindowID(window_)) {
            // A scripted run ignores them too, so it replays whatever the person does with the window.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Input::SetFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Input::SetFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: Input::SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: Input::SetPaused(false); break;
                default: break;
            }
            continue;
        }
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const KeyCode key = MapKey(e.key.keysym.sym);
                // Auto-repeat is dropped, so holding a key gives a single KeyDown.
                if (key == KeyCode::None || e.key.repeat) break;
                // A release passes even when the GUI takes events, or a key pressed before it did
                // would stay down. With feedsGame_ off a release reaches the else branch, but
                // guiTakes is true then, so it is never sent as a press.
                if (e.type == SDL_KEYUP && feedsGame_) Input::KeyUp(key);
                else if (!guiTakes) Input::KeyDown(key);
                break;
            }
            case SDL_MOUSEBUTTONUP:
                // The game always hears the end of a press it saw.
                if (feedsGame_) FeedPointer(e);
                break;
            case SDL_FINGERUP:
                if (feedsGame_) FeedFinger(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
                if (!guiTakes) FeedFinger(e);
                break;
            case SDL_TEXTINPUT:
                if (!guiTakes) Input::TypeText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                if (!guiTakes) FeedPointer(e);
                break;
            default: break;
        }
    }
}

// Call it after drawing and before Swap, which leaves the back buffer's contents undefined. The
// window's own framebuffer must be the one bound for reading, since GL_BACK names no buffer of a
// framebuffer object.
void Window::ReadGameView(std::vector<uint8_t>& rgba, int& width, int& height) const {
    const PixelRect r = GameViewport();
    width = r.width;
    height = r.height;
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(r.x, r.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows are bottom-up.
    rgba.resize(rows.size());
    const size_t stride = size_t(width) * 4;
    // Output row y comes from row height - 1 - y: of 3 rows, the first is read row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, rgba.data() + size_t(y) * stride);
}

void Window::Hide() { SDL_HideWindow(window_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
