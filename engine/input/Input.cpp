/*
 * Keeps the input state of the current frame and feeds it, from direct calls or from a timed
 * script. Down, up and change flags last from the event to the next BeginFrame, while held states
 * carry on; so BeginFrame has to run before a frame's events are fed, or their flags are wiped
 * unseen. Touches are tracked per finger, and the pointer stands in as a single touch when there
 * are none. InputScript parses its lines into events up front, then FeedUntil plays those that are
 * due through the same Input calls, which also report to the feed observer.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/serialize/Json.h"

namespace engine {
namespace {

// Sizes the key tables by BackQuote, so that has to stay the highest KeyCode: a key with a larger
// value would share slot 0.
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::BackQuote) + 1;
constexpr int kExtraButtons = 2;  // right and middle; the left is the pointer

// A touch under two ids: sourceId is the caller's, fingerId the small number the game sees.
// lastPosition is where the finger was when the frame began, or where it landed, so several moves
// in a frame add up to one delta.
struct Finger {
    int64_t sourceId = 0;
    Touch touch;
    Vector2 lastPosition;
    bool endPending = false;  // lifted in the frame it came down
};

struct InputState {
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    bool moved = false;
    Vector2 position;
    Vector2 lastPosition;
    float scroll = 0.0f;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::array<bool, kExtraButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    std::vector<Finger> fingers;
    std::string typed;
    bool focused = true, focusChanged = false;
    bool paused = false, pausedChanged = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

InputState& State() {
    static InputState state;
    return state;
}

// Kept apart from InputState, so Input::Reset does not drop the observer.
InputFeedObserver& FeedObserver() {
    static InputFeedObserver observer;
    return observer;
}

// Runs the observer inside the input call, after the state has changed. Touches, extra buttons,
// typed text, focus and pause are not reported, and the event's time and line keep their defaults.
void Observe(InputScript::Event::Kind kind, const Vector2& position = {}, KeyCode key = KeyCode::None,
             float notches = 0.0f) {
    if (!FeedObserver()) return;
    InputScript::Event e;
    e.kind = kind;
    e.position = position;
    e.key = key;
    e.notches = notches;
    FeedObserver()(e);
}

// Sends a value outside the tables to slot 0, so indexing with the result stays in bounds. A
// negative value becomes a huge size_t and lands there too.
size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key) < kKeyCount ? static_cast<size_t>(key) : 0; }

}  // namespace

namespace {
constexpr std::pair<std::string_view, KeyCode> kKeyNames[] = {
        {"Pause", KeyCode::Pause}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
        {"Return", KeyCode::Return}, {"Tab", KeyCode::Tab}, {"Backspace", KeyCode::Backspace},
        {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4},
        {"A", KeyCode::A}, {"D", KeyCode::D}, {"S", KeyCode::S}, {"W", KeyCode::W},
        {"F5", KeyCode::F5}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"BackQuote", KeyCode::BackQuote}};
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    for (const auto& [n, k] : kKeyNames)
        if (n == name) return k;
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [n, k] : kKeyNames)
        if (k == key) return n;
    return {};
}

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
void Screen::SetResolution(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}

namespace {

// Maps button 1 to index 0 and button 2 to index 1. Button 0 is refused because the pointer fields
// hold it; on false the index is left as it was.
bool ExtraButton(int button, size_t& index) {
    if (button < 1 || button > kExtraButtons) return false;
    index = static_cast<size_t>(button - 1);
    return true;
}

Finger* FindFinger(int64_t sourceId) {
    for (Finger& f : State().fingers)
        if (f.sourceId == sourceId) return &f;
    return nullptr;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    size_t i = 0;
    return button == 0 ? State().pointerHeld : ExtraButton(button, i) && State().buttonHeld[i];
}
bool Input::GetMouseButtonDown(int button) {
    size_t i = 0;
    return button == 0 ? State().pointerDown : ExtraButton(button, i) && State().buttonDown[i];
}
bool Input::GetMouseButtonUp(int button) {
    size_t i = 0;
    return button == 0 ? State().pointerUp : ExtraButton(button, i) && State().buttonUp[i];
}
Vector3 Input::mousePosition() { return Vector3(State().position.x, State().position.y, 0.0f); }

void Input::MouseButtonDown(int button) {
    size_t i = 0;
    if (!ExtraButton(button, i)) return;
    State().buttonHeld[i] = State().buttonDown[i] = true;
}

void Input::MouseButtonUp(int button) {
    size_t i = 0;
    if (!ExtraButton(button, i)) return;
    State().buttonHeld[i] = false;
    State().buttonUp[i] = true;
}

void Input::TouchDown(int64_t sourceId, const Vector2& p) {
    InputState& s = State();
    if (FindFinger(sourceId)) return;  // a repeated down is the same finger
    int id = 0;
    // Takes the lowest id not in use: with fingers 0 and 2 down, the new one gets 1.
    while (std::any_of(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.touch.fingerId == id; }))
        ++id;
    Finger f;
    f.sourceId = sourceId;
    f.touch.fingerId = id;
    f.touch.position = f.lastPosition = p;
    f.touch.phase = TouchPhase::Began;
    s.fingers.push_back(f);
}

void Input::TouchMove(int64_t sourceId, const Vector2& p) {
    Finger* f = FindFinger(sourceId);
    if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return;
    f->touch.position = p;
    // Measured from the frame's start, not from the last move: going from 10 to 14 to 20 gives a
    // delta of 10.
    f->touch.deltaPosition = p - f->lastPosition;
    // A finger that landed this frame stays Began, so the game does not miss the start.
    if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
}

void Input::TouchUp(int64_t sourceId, const Vector2& p) {
    Finger* f = FindFinger(sourceId);
    if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return;
    f->touch.position = p;
    f->touch.deltaPosition = p - f->lastPosition;
    // Ending at once would hide the Began phase. The finger keeps Began for this frame, and
    // BeginFrame turns it to Ended for the next.
    if (f->touch.phase == TouchPhase::Began)
        f->endPending = true;
    else
        f->touch.phase = TouchPhase::Ended;
}

void Input::TouchCancel(int64_t sourceId) {
    Finger* f = FindFinger(sourceId);
    // Takes effect at once, even on a finger that began this frame, and the next BeginFrame
    // removes it.
    if (f) f->touch.phase = TouchPhase::Canceled;
}

const std::string& Input::inputString() { return State().typed; }
void Input::TypeText(std::string_view utf8) { State().typed += utf8; }

bool Input::hasFocus() { return State().focused; }
bool Input::focusChanged() { return State().focusChanged; }
void Input::SetFocus(bool focused) {
    InputState& s = State();
    if (s.focused == focused) return;
    s.focused = focused;
    // Lost and regained within a frame is no change.
    s.focusChanged = !s.focusChanged;
}

bool Input::paused() { return State().paused; }
bool Input::pausedChanged() { return State().pausedChanged; }
void Input::SetPaused(bool paused) {
    InputState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    s.pausedChanged = !s.pausedChanged;
}

int Input::touchCount() {
    const InputState& s = State();
    if (!s.fingers.empty()) return static_cast<int>(s.fingers.size());
    // The release frame still counts one touch, so the game can read its Ended phase.
    return s.pointerHeld || s.pointerUp ? 1 : 0;
}

// A bad index gives a default Touch, not an error. Fingers take precedence: the pointer is
// consulted only when their list is empty.
Touch Input::GetTouch(int index) {
    const InputState& s = State();
    Touch t;
    if (!s.fingers.empty()) {
        if (index >= 0 && static_cast<size_t>(index) < s.fingers.size()) t = s.fingers[static_cast<size_t>(index)].touch;
        return t;
    }
    if (index != 0 || touchCount() == 0) return t;
    t.position = s.position;
    t.deltaPosition = s.position - s.lastPosition;
    t.phase = s.pointerDown ? TouchPhase::Began
              : s.pointerUp ? TouchPhase::Ended
              : s.moved     ? TouchPhase::Moved
                            : TouchPhase::Stationary;
    return t;
}

bool Input::GetKey(KeyCode key) { return State().held[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().up[KeyIndex(key)]; }
float Input::scrollDelta() { return State().scroll; }
void Input::Scroll(float notches) {
    State().scroll += notches;
    Observe(InputScript::Event::Kind::Scroll, {}, KeyCode::None, notches);
}

void Input::PointerDown(const Vector2& p) {
    InputState& s = State();
    // Moves lastPosition too, so the jump from where the pointer rested to the press point is not
    // reported as a delta.
    s.position = s.lastPosition = p;
    s.pointerHeld = s.pointerDown = true;
    Observe(InputScript::Event::Kind::Press, p);
}

void Input::PointerMove(const Vector2& p) {
    InputState& s = State();
    s.position = p;
    s.moved = true;
    Observe(InputScript::Event::Kind::Move, p);
}

void Input::PointerUp(const Vector2& p) {
    InputState& s = State();
    s.position = p;
    s.pointerHeld = false;
    s.pointerUp = true;
    Observe(InputScript::Event::Kind::Release, p);
}

void Input::KeyDown(KeyCode key) {
    InputState& s = State();
    s.held[KeyIndex(key)] = s.down[KeyIndex(key)] = true;
    Observe(InputScript::Event::Kind::KeyDown, {}, key);
}

void Input::KeyUp(KeyCode key) {
    InputState& s = State();
    s.held[KeyIndex(key)] = false;
    s.up[KeyIndex(key)] = true;
    Observe(InputScript::Event::Kind::KeyUp, {}, key);
}

void SetInputFeedObserver(InputFeedObserver observer) { FeedObserver() = std::move(observer); }

void Input::BeginFrame() {
    InputState& s = State();
    s.pointerDown = s.pointerUp = s.moved = false;
    s.scroll = 0.0f;
    s.lastPosition = s.position;
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.typed.clear();
    s.focusChanged = s.pausedChanged = false;
    // Finished fingers go before the loop below. After it they would already have been turned
    // Stationary, and a pending end would be erased before the game saw it.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : s.fingers) {
        f.lastPosition = f.touch.position;
        f.touch.deltaPosition = Vector2();
        // A tap inside one frame thus reads Began, then Ended, and is gone in the third frame.
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endPending = false;
    }
}

// The screen size is carried over. The rest returns to its defaults, so the focus is on again and
// no key is held.
void Input::Reset() {
    const int w = State().screenWidth, h = State().screenHeight;
    State() = InputState{};
    State().screenWidth = w;
    State().screenHeight = h;
}

namespace {

// Finite numbers only: "nan" would compare false with every time and "inf" is no point.
bool ParseFloat(std::string_view word, float& out) {
    // The whole word has to be a number: 1.5 passes and 1.5s does not. The output may have been
    // written even when the result is false.
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A word of the script as an error may quote it: printable, and short.
std::string Quoted(std::string_view word) {
    // Limits the bytes quoted, not the length of the result, since an unprintable byte grows to
    // four characters: 7 becomes \x07.
    constexpr size_t kMax = 32;
    std::string out = "'";
    for (size_t i = 0; i < word.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (word.size() > kMax) out += "...";
    return out + "'";
}

}  // namespace

// Adds at most one event, and only once the whole line has passed, so a false return leaves
// events_ as it was and the reason in why. The caller keeps lastTime and passes it from line to
// line.
bool InputScript::ParseLine(std::string_view text, int lineNumber, float& lastTime, std::string& why,
                            std::span<const std::string_view> buttons) {
    std::istringstream words{std::string(text)};
    std::vector<std::string> w;
    // Splitting on white space also swallows the carriage return of a Windows line ending.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') return true;
    Event e;
    e.line = lineNumber;
    if (!ParseFloat(w[0], e.time) || e.time < 0.0f) {
        why = "expected a time in seconds, got " + Quoted(w[0]);
        return false;
    }
    // Equal times are allowed and keep their order. FeedUntil stops at the first event still to
    // come, so an earlier time placed behind it would be fed late.
    if (e.time < lastTime) {
        why = "times must not decrease";
        return false;
    }
    lastTime = e.time;
    if (w.size() < 2) {
        why = "expected press, move, release, key, scroll or command";
        return false;
    }
    const std::string& verb = w[1];
    // Three words mean a named button and four a position: "1.0 press Fire" against "1.0 press 40
    // 90". Without a list of buttons the three-word form falls through to the position check and
    // is refused.
    if (verb == "press" && w.size() == 3 && !buttons.empty()) {
        bool known = false;
        for (std::string_view b : buttons) known = known || b == w[2];
        if (!known) {
            std::string names;
            for (std::string_view b : buttons) names += (names.empty() ? "" : ", ") + std::string(b);
            why = "unknown button " + Quoted(w[2]) + " (buttons: " + names + ")";
            return false;
        }
        e.kind = Event::Kind::Button;
        e.button = w[2];
    } else if (verb == "press" || verb == "move" || verb == "release") {
        if (w.size() != 4 || !ParseFloat(w[2], e.position.x) || !ParseFloat(w[3], e.position.y)) {
            why = "expected '" + verb + " <x> <y>'";
            return false;
        }
        e.kind = verb == "press" ? Event::Kind::Press : verb == "move" ? Event::Kind::Move : Event::Kind::Release;
    } else if (verb == "command") {
        if (w.size() < 3) {
            why = "expected 'command <name> ...'";
            return false;
        }
        e.kind = Event::Kind::Command;
        // Kept as plain words for the handler: "2 command spawn crate 3" gives spawn, crate and 3.
        e.words.assign(w.begin() + 2, w.end());
    } else if (verb == "scroll") {
        if (w.size() != 3 || !ParseFloat(w[2], e.notches)) {
            why = "expected 'scroll <notches>'";
            return false;
        }
        e.kind = Event::Kind::Scroll;
    } else if (verb == "key") {
        if (w.size() != 4 || (w[3] != "down" && w[3] != "up")) {
            why = "expected 'key <name> down|up'";
            return false;
        }
        e.key = KeyCodeFromName(w[2]);
        if (e.key == KeyCode::None) {
            why = "unknown key " + Quoted(w[2]);
            return false;
        }
        e.kind = w[3] == "down" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
    } else {
        why = "unknown event " + Quoted(verb);
        return false;
    }
    events_.push_back(std::move(e));
    return true;
}

// Replaces any script held before and rewinds. On failure the script is empty, not cut short at
// the bad line, and the error reads name:line: reason.
bool InputScript::Parse(std::string_view text, std::string_view sourceName, std::string& error,
                        std::span<const std::string_view> buttons) {
    events_.clear();
    next_ = 0;
    float lastTime = 0.0f;
    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string why;
        if (!ParseLine(text.substr(at, end - at), ++lineNumber, lastTime, why, buttons)) {
            error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + why;
            events_.clear();
            return false;
        }
        at = end + 1;
    }
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error, std::span<const std::string_view> buttons) {
    events_.clear();
    next_ = 0;
    std::error_code ec;
    // On Linux a folder can be opened for reading and fails only at the first read, so it is
    // caught here. The error_code form does not throw, and a path that does not exist goes on to
    // fopen.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a script";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": cannot open file";
        return false;
    }
    // Read a block at a time and parsed line by line, so a device or a pipe that never ends
    // stops at the cap instead of filling the memory.
    float lastTime = 0.0f;
    int lineNumber = 0;
    size_t total = 0;
    // Holds a line cut by the end of a block: "1.0 pre" and then "ss 5 6" are joined before
    // parsing.
    std::string line;
    std::array<char, 64 * 1024> block{};
    const auto fail = [&](const std::string& what) {
        error = path + what;
        events_.clear();
        std::fclose(file);
        return false;
    };
    const auto parse = [&](std::string_view text) {
        std::string why;
        if (ParseLine(text, ++lineNumber, lastTime, why, buttons)) return true;
        return fail(":" + std::to_string(lineNumber) + ": " + why);
    };
    for (;;) {
        const size_t got = std::fread(block.data(), 1, block.size(), file);
        if (got == 0) {
            if (std::ferror(file)) return fail(std::string(": cannot read the script (") + std::strerror(errno) + ")");
            break;
        }
        total += got;
        // Checked before the block is parsed; a script of exactly kMaxScriptBytes is still
        // accepted.
        if (total > kMaxScriptBytes)
            return fail(": the script is longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                        " MiB, more than a script may be");
        for (std::string_view rest(block.data(), got); !rest.empty();) {
            const size_t end = rest.find('\n');
            line.append(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            if (!parse(line)) return false;
            line.clear();
            rest.remove_prefix(end + 1);
        }
    }
    std::fclose(file);
    if (!line.empty() && !parse(line)) return false;
    return true;
}

// Feeds due events in script order, continuing where the last call stopped: with events at 0.5,
// 0.5 and 1.5, a call for 1.0 feeds two and a later call for 1.5 the third. A large step puts
// several into one frame. Call it after Input::BeginFrame so that their flags last the frame.
void InputScript::FeedUntil(float time, const std::function<void(const Event&)>& onButton,
                            const EventFilter& filter) {
    while (next_ < events_.size() && events_[next_].time <= time) {
        // A copy, so what the filter does to the event stays out of the script, and a callback
        // that loads another script does not pull it away. next_ moves on first, so a nested call
        // does not feed the event twice.
        Event e = events_[next_++];
        if (filter) filter(e);
        switch (e.kind) {
            case Event::Kind::Press: Input::PointerDown(e.position); break;
            case Event::Kind::Move: Input::PointerMove(e.position); break;
            case Event::Kind::Release: Input::PointerUp(e.position); break;
            case Event::Kind::KeyDown: Input::KeyDown(e.key); break;
            case Event::Kind::KeyUp: Input::KeyUp(e.key); break;
            case Event::Kind::Scroll: Input::Scroll(e.notches); break;
            case Event::Kind::Button:
            case Event::Kind::Command:
                // Without a handler these events are used up silently.
                if (onButton) onButton(e);
                break;
        }
    }
}

}  // namespace engine
