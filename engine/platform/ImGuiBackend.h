#pragma once

#include <string>
#include <vector>

#include "engine/debug/DebugGui.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class Window;

// The debug GUI drawn with Dear ImGui: a horizontal group lays its items on one line, a scroll
// view is a child window, the colour is the text colour. Each panel is its own ImGui window.
class ImGuiBackend final : public DebugGuiBackend {
public:
    void Label(std::string_view text, float width) override;
    bool Button(std::string_view text, float width) override;
    bool Toggle(bool value, std::string_view text, float width) override;
    void Space(float pixels) override;
    void FlexibleSpace() override {}
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void BeginVertical(std::string_view style) override;
    void EndVertical() override;
    void BeginScrollView(float width) override;
    void EndScrollView() override;
    void SetColor(const Color& color) override;
    void BeginPanel(std::string_view name) override;
    void EndPanel() override;

private:
    struct Group {
        bool horizontal = false;
        bool empty = true;
        bool scroll = false;  // a child window, not a group
    };
    // Before each item: on the same line as the last one in a horizontal group.
    void NextItem();

    std::vector<Group> groups_;
    std::vector<std::string> placed_;  // panels by first appearance, for where they first open
    Color color_ = Color::white;
    int itemId_ = 0;
};

// ImGui's context on a window: it sees events and draws only while shown (F1). While it is
// shown and holds the pointer, the game is not fed and DebugGui::hotControl is set.
class ImGuiLayer {
public:
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool visible() const { return visible_; }
    void SetVisible(bool visible);
    // One GUI frame over what is drawn: the registered panels (DebugGui::DrawPanels).
    void Draw();

private:
    static bool OnEvent(const SDL_Event& event, void* self);

    Window& window_;
    ImGuiBackend backend_;
    bool visible_ = false;
    Vector2 mouse_{-1.0f, -1.0f};  // the last pointer position in window points, from the events
};

}  // namespace engine
