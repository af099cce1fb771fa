#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectElement;

// The interface's pointer: hit tests against the active RectElements and turns the one
// device pointer into element events. The frame loop calls Process once a frame, after the
// input of the frame is in and before the scripts update, so a click is seen the same frame.
class EventSystem {
public:
    // Pixels a press must move from where it began before it is a drag (more than, not equal).
    static inline float dragThreshold = 10.0f;

    // The pointer is over an active element that blocks rays. There is one pointer: every
    // id (-1 the mouse, 0 and up a finger) asks about it.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The topmost active ray-blocking element under a screen point, or null.
    static RectElement* RaycastTop(const Vector2& screenPx);

    // Press, drag and release of this frame's input to the elements.
    static void Process();
    // Forgets the press under way (scene changes, tests).
    static void Reset();
};

}  // namespace engine::ui
