/*
 * Controls are written to a list of items in one shared state and, when a backend is set, passed
 * on to it as well, so the same drawing code runs with or without a screen. Clicks have two
 * sources: labels queued by Press, and what the backend answers. BeginFrame starts a new list but
 * keeps the queue, so a press waits until a control with its label is drawn. Registered panels
 * live in the same state and are run by DrawPanels.
 */
#include "engine/debug/DebugGui.h"

#include <algorithm>

namespace engine {
namespace {

struct Panel {
    int id = 0;
    std::string name;
    std::function<void()> draw;
};

struct GuiState {
    std::vector<DebugGui::Item> items;
    std::vector<std::string> pressed;
    Color color = Color::white;
    DebugGuiBackend* backend = nullptr;
    std::vector<Panel> panels;
    int nextPanelId = 1;
    bool open = false;
    bool togglePressed = false;
};

// Built on the first call, so code that runs during static initialisation finds it ready. There is
// no lock, so calls must not overlap between threads.
GuiState& State() {
    static GuiState state;
    return state;
}

// Stamps the item with the colour in force now; a later SetColor leaves recorded items as they
// were.
void Add(DebugGui::Kind kind, std::string_view text = {}, bool value = false, float width = 0.0f) {
    State().items.push_back({kind, std::string(text), value, width, State().color});
}

// Consumes one pending press of this label.
bool TakePress(std::string_view text) {
    auto& pressed = State().pressed;
    // Only the first match goes: a label pressed twice is two clicks, taken by two draws.
    auto it = std::find(pressed.begin(), pressed.end(), text);
    if (it == pressed.end()) return false;
    pressed.erase(it);
    return true;
}

}  // namespace

DebugGuiBackend* Backend() { return State().backend; }

void DebugGui::Label(std::string_view text, float width) {
    Add(Kind::Label, text, false, width);
    if (DebugGuiBackend* b = Backend()) b->Label(text, width);
}

bool DebugGui::Button(std::string_view text, float width) {
    Add(Kind::Button, text, false, width);
    const bool clicked = Backend() && Backend()->Button(text, width);
    // TakePress stands first so that a queued press is used up even when the backend reports a
    // click too. Both in one draw count as one click.
    return TakePress(text) || clicked;
}

bool DebugGui::Toggle(bool value, std::string_view text, float width) {
    bool result = TakePress(text) ? !value : value;
    // The backend is handed the caller's value, so an answer that differs from it means a click
    // there. From false, a queued press alone gives true, and so does a backend answer of true
    // alone.
    if (DebugGuiBackend* b = Backend(); b && b->Toggle(value, text, width) != value) result = !result;
    Add(Kind::Toggle, text, value, width);
    return result;
}

void DebugGui::Space(float pixels) {
    Add(Kind::Space, {}, false, pixels);
    if (DebugGuiBackend* b = Backend()) b->Space(pixels);
}

void DebugGui::FlexibleSpace() {
    Add(Kind::FlexibleSpace);
    if (DebugGuiBackend* b = Backend()) b->FlexibleSpace();
}

void DebugGui::BeginHorizontal() {
    Add(Kind::BeginHorizontal);
    if (DebugGuiBackend* b = Backend()) b->BeginHorizontal();
}

void DebugGui::EndHorizontal() {
    Add(Kind::EndHorizontal);
    if (DebugGuiBackend* b = Backend()) b->EndHorizontal();
}

void DebugGui::BeginVertical(std::string_view style) {
    Add(Kind::BeginVertical, style);
    if (DebugGuiBackend* b = Backend()) b->BeginVertical(style);
}

void DebugGui::EndVertical() {
    Add(Kind::EndVertical);
    if (DebugGuiBackend* b = Backend()) b->EndVertical();
}

// Returns the position it was given; the backend gets the width only.
Vector2 DebugGui::BeginScrollView(const Vector2& position, float width) {
    Add(Kind::BeginScroll, {}, false, width);
    if (DebugGuiBackend* b = Backend()) b->BeginScrollView(width);
    return position;
}

void DebugGui::EndScrollView() {
    Add(Kind::EndScroll);
    if (DebugGuiBackend* b = Backend()) b->EndScrollView();
}

void DebugGui::SetColor(const Color& color) {
    State().color = color;
    if (DebugGuiBackend* b = Backend()) b->SetColor(color);
}
Color DebugGui::GetColor() { return State().color; }

// Panels, the open flag, the backend and queued presses carry over. Call it before drawing, and
// read Items before the next call empties that same list.
void DebugGui::BeginFrame() {
    State().items.clear();
    State().togglePressed = false;
    State().color = Color::white;
}

const std::vector<DebugGui::Item>& DebugGui::Items() { return State().items; }

bool DebugGui::HasItem(Kind kind, std::string_view text) {
    const auto& items = State().items;
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.kind == kind && i.text == text; });
}

void DebugGui::Press(std::string_view text) { State().pressed.emplace_back(text); }

// Drops panels, queued presses and the backend pointer too. Panel numbering starts at 1 again, so
// an id from before must not be used afterwards.
void DebugGui::Reset() { State() = GuiState{}; }

void DebugGui::SetBackend(DebugGuiBackend* backend) { State().backend = backend; }
DebugGuiBackend* DebugGui::backend() { return State().backend; }

void DebugGui::SetOpen(bool open) { State().open = open; }
bool DebugGui::IsOpen() { return State().open; }
void DebugGui::PressToggleKey() { State().togglePressed = true; }
bool DebugGui::ToggleKeyPressed() { return State().togglePressed; }

int DebugGui::AddPanel(std::string name, std::function<void()> draw) {
    GuiState& s = State();
    const int id = s.nextPanelId++;
    s.panels.push_back({id, std::move(name), std::move(draw)});
    return id;
}

void DebugGui::RemovePanel(int id) {
    auto& panels = State().panels;
    panels.erase(std::remove_if(panels.begin(), panels.end(), [id](const Panel& p) { return p.id == id; }),
                 panels.end());
}

// A panel removed by an earlier one is still drawn in this pass, and one added during it is first
// drawn by the next call.
void DebugGui::DrawPanels() {
    // A copy: a panel may add or remove panels while it draws.
    const std::vector<Panel> panels = State().panels;
    for (const Panel& p : panels) {
        // Read once per panel, so BeginPanel and EndPanel reach the same backend even if the draw
        // function sets another.
        DebugGuiBackend* b = Backend();
        if (b) b->BeginPanel(p.name);
        if (p.draw) p.draw();
        if (b) b->EndPanel();
        State().color = Color::white;  // a panel's colour stays in it
    }
}

}  // namespace engine
