#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class KeyCode { None = 0, Pause, Escape, Space, Return, Tab, Backspace, F1, F2, F3, F4, A, D, S, W, F5, M, N, BackQuote };

// Parses key names used in input scripts ("Pause", "Escape", "Space", "F1", "BackQuote"...).
KeyCode KeyCodeFromName(std::string_view name);
// The script's name of a key; empty for None.
std::string_view KeyCodeName(KeyCode key);

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The screen the pointer moves over, in pixels; headless runs use a phone's portrait size.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

// One pointer (mouse button 0 or the first touch), the other mouse buttons, the fingers on a
// touch screen, a few keys, typed text and the window's focus, fed by the platform or,
// headless, by a script or a test. Down and up flags, the wheel and typed text last one frame.
class Input {
public:
    // 0 the pointer (left button, or a touch screen's first finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // The fingers on a touch screen, in the order they came down; a finger that lifted stays
    // one frame as Ended (a tap within one frame shows Began, then Ended the next). Without
    // any, the held pointer is the one touch (the mouse as a finger).
    static int touchCount();
    static Touch GetTouch(int index);
    // What was typed this frame, UTF-8 (letters, not editing keys: Backspace is a key).
    static const std::string& inputString();
    // Whether the window has the keyboard focus (true headless); changed: this frame.
    static bool hasFocus();
    static bool focusChanged();
    // Whether the application is paused (the window minimised); changed: this frame.
    static bool paused();
    static bool pausedChanged();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The mouse wheel's turn this frame (positive away from the player: zoom in), in notches.
    static float scrollDelta();

    // Feeding, from the platform, a script or a test. Takes effect for the current frame.
    static void PointerDown(const Vector2& screenPosition);
    static void PointerMove(const Vector2& screenPosition);
    static void PointerUp(const Vector2& screenPosition);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Scroll(float notches);
    // Buttons 1 and 2; button 0 is the pointer (PointerDown, PointerUp).
    static void MouseButtonDown(int button);
    static void MouseButtonUp(int button);
    // A finger by the platform's id for it; Touch::fingerId is the lowest number not held by
    // another finger, as phones number them. A move or lift of an unknown finger is ignored.
    static void TouchDown(int64_t sourceId, const Vector2& screenPosition);
    static void TouchMove(int64_t sourceId, const Vector2& screenPosition);
    static void TouchUp(int64_t sourceId, const Vector2& screenPosition);
    static void TouchCancel(int64_t sourceId);
    static void TypeText(std::string_view utf8);
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);

    // Frame loop: clears the one-frame flags of the previous frame.
    static void BeginFrame();
    static void Reset();
};

// Timed pointer and key events, one per line:
//   <seconds> press <x> <y> | move <x> <y> | release <x> <y> | key <name> down|up | scroll <notches>
//   <seconds> press <button>   (a named button of the caller's, such as "end-game")
//   <seconds> command <word>...   (a command of the caller's, its words handed over as they are)
// Blank lines and lines starting with '#' are ignored. Times must not decrease; times and
// points are finite numbers.
class InputScript {
public:
    struct Event {
        enum class Kind { Press, Move, Release, KeyDown, KeyUp, Button, Command, Scroll };
        float time = 0;
        Kind kind = Kind::Press;
        Vector2 position;
        float notches = 0;   // Scroll: the wheel's turn
        KeyCode key = KeyCode::None;
        std::string button;  // Button: its name
        std::vector<std::string> words;  // Command: the words after "command"
        int line = 0;        // in the source, from 1
    };

    // False with an error naming the source and the line when the text is malformed. buttons
    // are the names "press <button>" may use; none by default.
    bool Parse(std::string_view text, std::string_view sourceName, std::string& error,
               std::span<const std::string_view> buttons = {});
    // Reads the file as a stream; a read error or a file over kMaxScriptBytes is an error naming it.
    bool LoadFile(const std::string& path, std::string& error, std::span<const std::string_view> buttons = {});
    static constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

    // Sees a copy of each event before it is fed and may change it.
    using EventFilter = std::function<void(Event&)>;
    // Feeds every event due by this time (inclusive) into Input, in script order; a button
    // press or a command goes to onButton (dropped without one).
    void FeedUntil(float time, const std::function<void(const Event&)>& onButton = nullptr,
                   const EventFilter& filter = nullptr);
    bool Finished() const { return next_ >= events_.size(); }
    // The first event not fed yet, or null.
    const Event* Next() const { return next_ < events_.size() ? &events_[next_] : nullptr; }
    const std::vector<Event>& events() const { return events_; }

private:
    // One line into events_, or false with what is wrong with it.
    bool ParseLine(std::string_view text, int lineNumber, float& lastTime, std::string& why,
                   std::span<const std::string_view> buttons);

    std::vector<Event> events_;
    size_t next_ = 0;
};

// Sees each pointer, key and wheel event fed to Input while set, as a script line holds it (its
// time left 0), so a recorder can write what the game heard. Null: none.
using InputFeedObserver = std::function<void(const InputScript::Event&)>;
void SetInputFeedObserver(InputFeedObserver observer);

}  // namespace engine
