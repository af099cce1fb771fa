#include "engine/input/Input.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/serialize/Json.h"

namespace engine {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::W) + 1;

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
    int screenWidth = 1080;
    int screenHeight = 1920;
};

InputState& State() {
    static InputState state;
    return state;
}

size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key) < kKeyCount ? static_cast<size_t>(key) : 0; }

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    static const std::pair<std::string_view, KeyCode> names[] = {
        {"Pause", KeyCode::Pause}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
        {"Return", KeyCode::Return}, {"Tab", KeyCode::Tab}, {"Backspace", KeyCode::Backspace},
        {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4},
        {"A", KeyCode::A}, {"D", KeyCode::D}, {"S", KeyCode::S}, {"W", KeyCode::W}};
    for (const auto& [n, k] : names)
        if (n == name) return k;
    return KeyCode::None;
}

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
void Screen::SetResolution(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}

bool Input::GetMouseButton(int button) { return button == 0 && State().pointerHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().pointerUp; }
Vector3 Input::mousePosition() { return Vector3(State().position.x, State().position.y, 0.0f); }

int Input::touchCount() {
    const InputState& s = State();
    return s.pointerHeld || s.pointerUp ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const InputState& s = State();
    Touch t;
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
void Input::Scroll(float notches) { State().scroll += notches; }

void Input::PointerDown(const Vector2& p) {
    InputState& s = State();
    s.position = s.lastPosition = p;
    s.pointerHeld = s.pointerDown = true;
}

void Input::PointerMove(const Vector2& p) {
    InputState& s = State();
    s.position = p;
    s.moved = true;
}

void Input::PointerUp(const Vector2& p) {
    InputState& s = State();
    s.position = p;
    s.pointerHeld = false;
    s.pointerUp = true;
}

void Input::KeyDown(KeyCode key) {
    InputState& s = State();
    s.held[KeyIndex(key)] = s.down[KeyIndex(key)] = true;
}

void Input::KeyUp(KeyCode key) {
    InputState& s = State();
    s.held[KeyIndex(key)] = false;
    s.up[KeyIndex(key)] = true;
}

void Input::BeginFrame() {
    InputState& s = State();
    s.pointerDown = s.pointerUp = s.moved = false;
    s.scroll = 0.0f;
    s.lastPosition = s.position;
    s.down.fill(false);
    s.up.fill(false);
}

void Input::Reset() {
    const int w = State().screenWidth, h = State().screenHeight;
    State() = InputState{};
    State().screenWidth = w;
    State().screenHeight = h;
}

namespace {

// Finite numbers only: "nan" would compare false with every time and "inf" is no point.
bool ParseFloat(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A word of the script as an error may quote it: printable, and short.
std::string Quoted(std::string_view word) {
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

bool InputScript::Parse(std::string_view text, std::string_view sourceName, std::string& error,
                        std::span<const std::string_view> buttons) {
    events_.clear();
    next_ = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    float lastTime = 0.0f;
    auto fail = [&](const std::string& what) {
        error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what;
        events_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        Event e;
        e.line = lineNumber;
        if (!ParseFloat(w[0], e.time) || e.time < 0.0f) return fail("expected a time in seconds, got " + Quoted(w[0]));
        if (e.time < lastTime) return fail("times must not decrease");
        lastTime = e.time;
        if (w.size() < 2) return fail("expected press, move, release or key");
        const std::string& verb = w[1];
        if (verb == "press" && w.size() == 3 && !buttons.empty()) {
            bool known = false;
            for (std::string_view b : buttons) known = known || b == w[2];
            if (!known) {
                std::string names;
                for (std::string_view b : buttons) names += (names.empty() ? "" : ", ") + std::string(b);
                return fail("unknown button " + Quoted(w[2]) + " (buttons: " + names + ")");
            }
            e.kind = Event::Kind::Button;
            e.button = w[2];
        } else if (verb == "press" || verb == "move" || verb == "release") {
            if (w.size() != 4 || !ParseFloat(w[2], e.position.x) || !ParseFloat(w[3], e.position.y))
                return fail("expected '" + verb + " <x> <y>'");
            e.kind = verb == "press" ? Event::Kind::Press : verb == "move" ? Event::Kind::Move : Event::Kind::Release;
        } else if (verb == "key") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up")) return fail("expected 'key <name> down|up'");
            e.key = KeyCodeFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key " + Quoted(w[2]));
            e.kind = w[3] == "down" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        } else {
            return fail("unknown event " + Quoted(verb));
        }
        events_.push_back(e);
    }
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error, std::span<const std::string_view> buttons) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a script";
        return false;
    }
    std::string text;
    return ReadTextFile(path, text, error) && Parse(text, path, error, buttons);
}

void InputScript::FeedUntil(float time, const std::function<void(const Event&)>& onButton) {
    while (next_ < events_.size() && events_[next_].time <= time) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Press: Input::PointerDown(e.position); break;
            case Event::Kind::Move: Input::PointerMove(e.position); break;
            case Event::Kind::Release: Input::PointerUp(e.position); break;
            case Event::Kind::KeyDown: Input::KeyDown(e.key); break;
            case Event::Kind::KeyUp: Input::KeyUp(e.key); break;
            case Event::Kind::Button:
                if (onButton) onButton(e);
                break;
        }
    }
}

}  // namespace engine
