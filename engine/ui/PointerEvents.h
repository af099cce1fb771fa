#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What an interface pointer event carries. Positions are screen pixels.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last event of this press
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object the press landed on
};

// Components implement the events they want; the event system finds them on the element
// the press landed on, or on its nearest ancestor that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A release over the element the press landed on, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
