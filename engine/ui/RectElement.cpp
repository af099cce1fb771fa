/*
 * Gives an element's pixel rectangle, reading the screen size again on each call while fullScreen
 * is set, and tests points against that same rectangle.
 */
#include "engine/ui/RectElement.h"

#include "engine/input/Input.h"

namespace engine::ui {

ZB_REGISTER_COMPONENT(RectElement);

Rect RectElement::rect() const {
    if (fullScreen) return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return Rect(position, size);
}

bool RectElement::Contains(const Vector2& p) const {
    const Rect r = rect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace engine::ui
