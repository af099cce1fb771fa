#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// Overrides what layout groups read from an element; a negative value leaves it
// alone.
class LayoutElement : public Behaviour {
    ZB_TYPE(LayoutElement, Behaviour)
public:
    bool ignoreLayout = false;  // not placed by a group, and not counted
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, ignoreLayout);
        ZB_FIELD(v, minWidth);
        ZB_FIELD(v, minHeight);
        ZB_FIELD(v, preferredWidth);
        ZB_FIELD(v, preferredHeight);
        ZB_FIELD(v, flexibleWidth);
        ZB_FIELD(v, flexibleHeight);
    }
};

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, left);
        ZB_FIELD(v, right);
        ZB_FIELD(v, top);
        ZB_FIELD(v, bottom);
    }
    float horizontal() const { return static_cast<float>(left + right); }
    float vertical() const { return static_cast<float>(top + bottom); }
};

// An element's sizes along one axis, as layout reads them.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Places the active children of its object (but those that ignore layout) in
// its rectangle. Children it places are anchored to its top-left corner.
class LayoutGroup : public Behaviour {
    ZB_TYPE(LayoutGroup, Behaviour)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, padding);
        ZB_FIELD(v, childAlignment);
    }

    // What the group needs along an axis for its children.
    virtual LayoutSizes Measure(RectAxis axis) const = 0;
    // Writes the children's anchors, positions and (when it controls them) sizes,
    // for the group's own rectangle.
    virtual void Arrange(const Rect& own) = 0;

protected:
    // The children the group places, in order.
    void Children(std::vector<RectTransform*>& out) const;
    float AlignmentOn(RectAxis axis) const;
    // Places a child's near edge at pos from the group's left (or top), with a
    // size or keeping its own.
    static void PlaceChild(RectTransform& child, RectAxis axis, float pos, float size);
    static void PlaceChild(RectTransform& child, RectAxis axis, float pos);
};

// A row (horizontal) or column (vertical): children in order with spacing;
// along the row they share the room by min, preferred and flexible size; across
// it each fills or aligns.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ZB_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void Fields(FieldVisitor& v) override {
        LayoutGroup::Fields(v);
        ZB_FIELD(v, spacing);
        ZB_FIELD(v, childForceExpandWidth);
        ZB_FIELD(v, childForceExpandHeight);
        ZB_FIELD(v, childControlWidth);
        ZB_FIELD(v, childControlHeight);
        ZB_FIELD(v, reverseArrangement);
    }

    LayoutSizes Measure(RectAxis axis) const override;
    void Arrange(const Rect& own) override;

protected:
    virtual bool vertical() const = 0;

private:
    LayoutSizes ChildSizes(RectTransform& child, RectAxis axis) const;
    void ArrangeAxis(RectAxis axis, const Rect& own, const std::vector<RectTransform*>& children);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZB_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZB_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    bool vertical() const override { return true; }
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Cells of one size, filled row by row from the top left; as many columns as
// fit, or a fixed count of columns or rows. The block of cells aligns in the
// group's rectangle.
class GridLayoutGroup : public LayoutGroup {
    ZB_TYPE(GridLayoutGroup, LayoutGroup)
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Fields(FieldVisitor& v) override {
        LayoutGroup::Fields(v);
        ZB_FIELD(v, cellSize);
        ZB_FIELD(v, spacing);
        ZB_FIELD(v, constraint);
        ZB_FIELD(v, constraintCount);
    }

    LayoutSizes Measure(RectAxis axis) const override;
    void Arrange(const Rect& own) override;

private:
    void ColumnsAndRows(int count, float width, int& columns, int& rows) const;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rectangle to what its content asks (a label's text, a group's
// children).
class ContentSizeFitter : public Behaviour {
    ZB_TYPE(ContentSizeFitter, Behaviour)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, horizontalFit);
        ZB_FIELD(v, verticalFit);
    }
    void Fit();
};

// What an element asks of a layout: a LayoutElement's values win, then its
// layout group's, then its graphic's.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, RectAxis axis);
    static float GetPreferredSize(const RectTransform& rt,
                                  RectAxis axis);  // at least the min
    static float GetFlexibleSize(const RectTransform& rt, RectAxis axis);
    static LayoutSizes GetSizes(const RectTransform& rt, RectAxis axis);
};

class LayoutRebuilder {
public:
    // Fits and arranges the subtree now, so its rectangles can be read at once.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Layout is redone at every canvas update anyway; kept for the code that
    // asks.
    static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine::ui
