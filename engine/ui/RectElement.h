#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::ui {

// An interface element: a rectangle of the screen in pixels, (0, 0) bottom-left like the
// pointer. Elements later in scene order draw over earlier ones, so they take the pointer
// first. Only elements with raycastTarget block the pointer from the world.
class RectElement : public Behaviour {
    ZB_TYPE(RectElement, Behaviour)
public:
    Vector2 position;  // bottom-left corner, pixels
    Vector2 size;      // pixels
    bool fullScreen = false;  // covers the whole screen whatever position and size say
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, position);
        ZB_FIELD(v, size);
        ZB_FIELD(v, fullScreen);
        ZB_FIELD(v, raycastTarget);
    }

    Rect rect() const;
    // Edges included, so a pointer on the border is over the element.
    bool Contains(const Vector2& screenPx) const;
};

}  // namespace engine::ui
