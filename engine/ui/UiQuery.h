#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

// Headless looks at the interface as a person would see it: elements found by
// path or name, pressed through the event system, and read for text, colour,
// alpha and place.
class UiQuery {
public:
    // "HUD/SpellBar/Bomber" from a root canvas's object name, or the first
    // element of that name in any canvas (tree order). Null when none.
    static GameObject* Find(std::string_view pathOrName);
    // A press and release at the centre of the element's screen rectangle, each
    // its own frame of input and events. True when the element (or one inside it)
    // was what the pointer hit: a covered or hidden element is not pressed.
    static bool Press(GameObject* element);
    static void PressAt(const Vector2& screenPx);
    // The first label on the element or inside it ("" when none).
    static std::string TextOf(const GameObject* element);
    // The graphic's colour (white without one).
    static Color ColorOf(const GameObject* element);
    // The graphic's alpha times the canvas groups above it.
    static float AlphaOf(const GameObject* element);
    // Bounds of its corners in game-screen pixels, as laid out now.
    static Rect ScreenRectOf(const GameObject* element);
    // A screen canvas (scaler for the portrait reference, ray caster) at the root
    // of the active scene, or under a parent.
    static GameObject* CreateScreenCanvas(std::string_view name, Transform* parent = nullptr);
    // A clear panel that takes the pointer over a screen rectangle (or the whole
    // screen), on its own pixel-exact screen canvas named after it; later panels
    // are over earlier ones.
    static GameObject* CreatePanel(std::string_view name, const Rect& screenPx, bool fullScreen = false);
    // A child element with a RectTransform.
    static GameObject* CreateElement(std::string_view name, GameObject* parent);
};

}  // namespace engine::ui
