#pragma once

#include <string_view>
#include <vector>

#include "engine/input/DragRecogniser.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What the pointer hits at a screen point: the topmost graphic that takes rays,
// on a canvas with a GraphicRaycaster, inside its masks and under groups that
// block rays.
struct UiHit {
    GameObject* go = nullptr;
    bool interactable = true;  // its canvas groups let it take events
};

// The interface's pointer: hit tests the canvases (topmost canvas and, within
// one, last in tree order first) and turns the device's buttons into element
// events. The frame loop calls Process once a frame, after the input of the
// frame is in and before the scripts update, so a click is seen the same frame.
// A press on an element under a group that is not interactable is swallowed:
// nothing below it sees the press either.
class EventSystem {
public:
    // Pixels a press must move from where it began before it is a drag (more
    // than, not equal); the DragRecogniser decides.
    static inline float dragThreshold = DragRecogniser::kDefaultTolerance;

    // The pointer is over an element that takes rays. There is one pointer: every
    // id (-1 the mouse, 0 and up a finger) asks about it.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Lays the canvases out, then the topmost hit (null object when none).
    static UiHit Raycast(const Vector2& screenPx);
    static GameObject* RaycastTop(const Vector2& screenPx) { return Raycast(screenPx).go; }
    // Every hit under the point, topmost first.
    static void RaycastAll(const Vector2& screenPx, std::vector<UiHit>& out);

    // Press, drag and release of this frame's input (left and right buttons) to
    // the elements.
    static void Process();
    // Forgets the presses under way and the focus (scene changes, tests).
    static void Reset();

    // The selected element (an input field takes typed text while selected).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    // Typed text (UTF-8) for the focused input field; the platform's text events
    // feed it.
    static void TypeText(std::string_view typed);
    // The window lost focus: presses end where they are, without clicks.
    static void FocusLost();
};

}  // namespace engine::ui
