#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class CanvasScaler;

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

// What ChildRects reads to measure some of a parent's children: the hierarchy, the screen, the
// root canvas's scale, and the fields of every rectangle from the root down to the children.
// Rectangles have no change marker (their fields are written directly), so a caller measuring
// the same children every frame keeps its answer while this holds: the same inputs give the
// same rectangles, bit for bit.
class ChildRectsMemo {
public:
    // The parent and the children measured now.
    void Take(const RectTransform& parent, std::span<const RectTransform* const> children);
    // Nothing read at the last Take has changed since. Never under a world canvas, which is
    // also seen through a camera.
    bool Holds(const RectTransform& parent) const;
    void Forget() { parent_ = nullptr; }

private:
    static constexpr int kElementValues = 16;
    static constexpr int kCanvasValues = 11;
    void ReadCanvas(float (&out)[kCanvasValues]) const;

    const RectTransform* parent_ = nullptr;
    uint32_t hierarchy_ = 0;
    const Canvas* top_ = nullptr;   // on the chain's top element, if any
    const Canvas* root_ = nullptr;  // the parent's root canvas
    const CanvasScaler* scaler_ = nullptr;
    float canvas_[kCanvasValues] = {};
    std::vector<const RectTransform*> elements_;  // the chain, then the children
    std::vector<float> values_;                   // kElementValues per element
};

}  // namespace engine::ui
