#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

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
};

}  // namespace engine
