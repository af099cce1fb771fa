#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// What an interface pointer event carries. Positions are screen pixels. A
// handler that calls Use() stops the event: the handlers after it on the object
// do not see it, and a used press is not clicked.
struct PointerEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last event of this press
    bool dragging = false;
    GameObject* pointerPress = nullptr;           // the object the press landed on
    GameObject* pointerDrag = nullptr;            // the object being dragged (drop: the one dropped)
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost hit under the pointer now
    bool used = false;

    void Use() { used = true; }
};

// Components implement the events they want; the event system finds them on the
// element the pointer hit, or on its nearest ancestor that has one, and calls
// every enabled one on that object in component order until the event is used.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A release over the element the press landed on, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A drag released over this element (pointerDrag is what was dragged).
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
// The pointer came over the element (or one below it) and left it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

}  // namespace engine::ui
