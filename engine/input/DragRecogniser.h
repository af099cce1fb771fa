#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Tells a press of the pointer apart as a tap or a drag: it is a drag once the pointer has
// been more than the tolerance (pixels, more than and not equal) from where the press began,
// and stays one, even back within it, until the release. The game's pointer and the
// interface's event system both decide with it. A plain value: its owner keeps or copies it.
struct DragRecogniser {
    static constexpr float kDefaultTolerance = 10.0f;

    float tolerance = kDefaultTolerance;
    Vector2 pressPosition;
    bool dragging = false;

    void Press(const Vector2& at) {
        pressPosition = at;
        dragging = false;
    }
    // The pointer, still pressed, is at this point: true on the move that makes the drag.
    bool Move(const Vector2& at) {
        if (dragging || Vector2::Distance(pressPosition, at) <= tolerance) return false;
        dragging = true;
        return true;
    }
    // The press ended: whether it was a drag (false: a tap).
    bool Release() {
        const bool was = dragging;
        dragging = false;
        return was;
    }
};

}  // namespace engine
