#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::ui {

class Canvas;

// A 2D affine map: (a c tx; b d ty). Element space to canvas space and the
// like.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Translation, then rotation about z (degrees), then scale, as a child's
    // transform applies them.
    static Affine2 Place(const Vector2& position, float degreesZ, const Vector2& scale);
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// The rectangle of an interface element, placed in its parent's rectangle:
// anchors are fractions of the parent's rectangle, the pivot a fraction of this
// one, and the anchored position moves the pivot from its anchor point. Sizes
// are in canvas units (reference pixels for a scaled screen canvas). Every
// query is computed from the fields at once, so a value set is seen by the next
// call; layout groups and fitters write these fields when canvases update.
// Lives beside the object's Transform and writes its local position when
// canvases update, so a screen element's world position is in screen pixels.
class RectTransform : public Component {
    ZB_TYPE(RectTransform, Component)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    void Fields(FieldVisitor& v) override;

    // In the element's own space: the pivot is the origin.
    Rect rect() const;
    // Corners relative to the anchors: the lower-left and upper-right insets.
    Vector2 offsetMin() const { return anchoredPosition - Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y); }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2(sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y));
    }
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Stretches from anchors (0, 0) to (1, 1) with no inset.
    void Stretch();
    // Sets the size along an axis, keeping the anchors (size delta absorbs the
    // difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one edge of the parent at an inset from it, with a size along
    // that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The nearest RectTransform above, or null at a canvas root.
    RectTransform* parentRect() const;
    // The nearest canvas at or above, and the root canvas the element draws in.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Element space to the root canvas's space, from the fields as they are now.
    Affine2 ToCanvas() const;
    // Corners bottom-left, top-left, top-right, bottom-right: in the world (a
    // screen canvas's world is its screen pixels), and in game-screen pixels.
    void GetWorldCorners(Vector3 (&out)[4]) const;
    void GetScreenCorners(Vector2 (&out)[4]) const;
    // The bounds of the screen corners.
    Rect screenRect() const;
    bool ContainsScreenPoint(const Vector2& screenPx) const;
    // A screen pixel in the element's own space (pivot at the origin); false when
    // it cannot be mapped (a world canvas seen edge on, or behind the camera).
    bool ScreenPointToLocal(const Vector2& screenPx, Vector2& local) const;

    // Where the pivot sits in the parent's space for a parent rectangle.
    Vector2 LocalPivotPosition(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;

private:
    friend class CanvasUpdate;
    // What the last canvas update wrote into the Transform's local position; a
    // change made there since (code moving the object) is taken into the anchored
    // position.
    Vector3 writtenLocal_;
    bool written_ = false;
};

}  // namespace engine::ui
