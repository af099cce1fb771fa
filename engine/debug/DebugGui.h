#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// Where the debug GUI's controls are shown when there is a screen (the window's ImGui). Calls
// arrive in drawing order; a button or toggle returns what the player did with it this frame.
class DebugGuiBackend {
public:
    virtual ~DebugGuiBackend() = default;
    virtual void Label(std::string_view text, float width) = 0;
    virtual bool Button(std::string_view text, float width) = 0;
    virtual bool Toggle(bool value, std::string_view text, float width) = 0;
    virtual void Space(float pixels) = 0;
    virtual void FlexibleSpace() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    virtual void BeginVertical(std::string_view style) = 0;
    virtual void EndVertical() = 0;
    virtual void BeginScrollView(float width) = 0;
    virtual void EndScrollView() = 0;
    virtual void SetColor(const Color& color) = 0;
    // One registered panel's controls go between these.
    virtual void BeginPanel(std::string_view name) = 0;
    virtual void EndPanel() = 0;
};

// Immediate-mode developer GUI. Headless nothing is shown: every call is recorded for the
// frame, and tests press a button or flip a toggle by its label, which the next draw of that
// control reports as the player's click.
class DebugGui {
public:
    enum class Kind { Label, Button, Toggle, Space, FlexibleSpace, BeginHorizontal, EndHorizontal, BeginVertical,
                      EndVertical, BeginScroll, EndScroll };
    struct Item {
        Kind kind;
        std::string text;
        bool value = false;  // a toggle's state as drawn
        float width = 0.0f;
        Color color = Color::white;
    };

    static void Label(std::string_view text, float width = 0.0f);
    // True in the frame the button was pressed.
    static bool Button(std::string_view text, float width = 0.0f);
    // Returns the toggle's new state.
    static bool Toggle(bool value, std::string_view text, float width = 0.0f);
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical(std::string_view style = {});
    static void EndVertical();
    static Vector2 BeginScrollView(const Vector2& position, float width);
    static void EndScrollView();
    // Colour of the controls drawn from now on.
    static void SetColor(const Color& color);
    static Color GetColor();

    // Frame side: forget last frame's items.
    static void BeginFrame();
    static const std::vector<Item>& Items();
    static bool HasItem(Kind kind, std::string_view text);

    // Tests: the next draw of a button or toggle with this label is a click.
    static void Press(std::string_view text);
    // The control holding the pointer (0: none). While one does, the game's pointer input
    // ignores presses; set by the platform's GUI, or by tests.
    static inline int hotControl = 0;
    static void Reset();

    // Forwards every call to this backend as well as recording it (null: record only). Not
    // owned. The window sets it only while its GUI frame is open.
    static void SetBackend(DebugGuiBackend* backend);
    static DebugGuiBackend* backend();

    // Whether the window shows the panels. The game decides (its debug panel keeps the choice
    // in a preference); the window only follows.
    static void SetOpen(bool open);
    static bool IsOpen();
    // The person pressed the panel's key on the window (F1 or the back-quote key) this frame.
    // Kept apart from Input, so a scripted run replays the same whatever the person presses.
    static void PressToggleKey();
    static bool ToggleKeyPressed();

    // Panels: named draw functions the window shows (each in its own window) while the debug
    // GUI is open. Ids are never reused; removing an unknown id does nothing.
    static int AddPanel(std::string name, std::function<void()> draw);
    static void RemovePanel(int id);
    // Draws every panel in the order they were added.
    static void DrawPanels();
};

}  // namespace engine
