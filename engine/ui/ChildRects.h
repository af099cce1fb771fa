#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Measures several children of one element on the screen, the chain above them walked once:
// each answer is the child's own screenRect(), bit for bit. A child placed otherwise than
// directly in the parent's rectangle is measured on its own.
class ChildRects {
public:
    explicit ChildRects(const RectTransform& parent);
    Rect ScreenRect(const RectTransform& child) const;

private:
    const RectTransform* parent_;
    Rect rect_;
    Affine2 toCanvas_;
    const Canvas* root_;
    // A screen canvas's map to pixels, read once: its scale, its root's pivot and the screen.
    bool flat_ = false;
    float scale_ = 1.0f, pivotX_ = 0.0f, pivotY_ = 0.0f, width_ = 0.0f, height_ = 0.0f;
};

}  // namespace engine::ui
