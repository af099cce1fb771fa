#include "engine/debug/DebugGui.h"

#include <algorithm>

namespace engine {
namespace {

struct GuiState {
    std::vector<DebugGui::Item> items;
    std::vector<std::string> pressed;
    Color color = Color::white;
};

GuiState& State() {
    static GuiState state;
    return state;
}

void Add(DebugGui::Kind kind, std::string_view text = {}, bool value = false, float width = 0.0f) {
    State().items.push_back({kind, std::string(text), value, width, State().color});
}

// Consumes one pending press of this label.
bool TakePress(std::string_view text) {
    auto& pressed = State().pressed;
    auto it = std::find(pressed.begin(), pressed.end(), text);
    if (it == pressed.end()) return false;
    pressed.erase(it);
    return true;
}

}  // namespace

void DebugGui::Label(std::string_view text, float width) { Add(Kind::Label, text, false, width); }

bool DebugGui::Button(std::string_view text, float width) {
    Add(Kind::Button, text, false, width);
    return TakePress(text);
}

bool DebugGui::Toggle(bool value, std::string_view text, float width) {
    const bool result = TakePress(text) ? !value : value;
    Add(Kind::Toggle, text, value, width);
    return result;
}

void DebugGui::Space(float pixels) { Add(Kind::Space, {}, false, pixels); }
void DebugGui::FlexibleSpace() { Add(Kind::FlexibleSpace); }
void DebugGui::BeginHorizontal() { Add(Kind::BeginHorizontal); }
void DebugGui::EndHorizontal() { Add(Kind::EndHorizontal); }
void DebugGui::BeginVertical(std::string_view style) { Add(Kind::BeginVertical, style); }
void DebugGui::EndVertical() { Add(Kind::EndVertical); }

Vector2 DebugGui::BeginScrollView(const Vector2& position, float width) {
    Add(Kind::BeginScroll, {}, false, width);
    return position;
}

void DebugGui::EndScrollView() { Add(Kind::EndScroll); }
void DebugGui::SetColor(const Color& color) { State().color = color; }
Color DebugGui::GetColor() { return State().color; }

void DebugGui::BeginFrame() {
    State().items.clear();
    State().color = Color::white;
}

const std::vector<DebugGui::Item>& DebugGui::Items() { return State().items; }

bool DebugGui::HasItem(Kind kind, std::string_view text) {
    const auto& items = State().items;
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.kind == kind && i.text == text; });
}

void DebugGui::Press(std::string_view text) { State().pressed.emplace_back(text); }

void DebugGui::Reset() { State() = GuiState{}; }

}  // namespace engine
