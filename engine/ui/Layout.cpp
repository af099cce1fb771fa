/*
 * Measures what elements ask for along an axis and writes the anchors, positions and sizes of a
 * layout group's children. LayoutUtility reads an element through Read, which has a nested group
 * measure itself, so one measure can recurse down the tree before anything is placed. Arrange then
 * shares out the group's rectangle and writes the result through PlaceChild. No sizes are kept
 * between calls: they are read afresh from the components, and only the scratch child lists are
 * reused, per thread and by nesting depth. Walking a whole subtree is left to CanvasUpdate, which
 * LayoutRebuilder calls.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// The concrete types; LayoutGroup and HorizontalOrVerticalLayoutGroup have pure virtual methods,
// so no object of them can be made.
ZB_REGISTER_COMPONENT(LayoutElement);
ZB_REGISTER_COMPONENT(HorizontalLayoutGroup);
ZB_REGISTER_COMPONENT(VerticalLayoutGroup);
ZB_REGISTER_COMPONENT(GridLayoutGroup);
ZB_REGISTER_COMPONENT(ContentSizeFitter);

namespace {

// Returns a reference, so the same code can read or assign either axis of a size, pivot or anchor.
float& Axis(Vector2& v, RectAxis a) { return a == RectAxis::Horizontal ? v.x : v.y; }

enum class Property { Min, Preferred, Flexible };

// The first enabled value of its kind that is not negative: the layout
// element's, then the group's, then the graphic's.
float Read(const RectTransform& rt, RectAxis axis, Property p) {
    const GameObject& go = *rt.gameObject();
    const bool h = axis == RectAxis::Horizontal;
    if (const auto* e = go.GetComponent<LayoutElement>(); e && e->enabled()) {
        const float v = p == Property::Min         ? (h ? e->minWidth : e->minHeight)
                        : p == Property::Preferred ? (h ? e->preferredWidth : e->preferredHeight)
                                                   : (h ? e->flexibleWidth : e->flexibleHeight);
        if (v >= 0.0f) return v;
    }
    // An enabled group answers for all three properties, so a graphic on the same object is not
    // asked. This is where measuring recurses: the group reads its children, which may be groups
    // too.
    if (const auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) {
        const LayoutSizes s = g->Measure(axis);
        return p == Property::Min ? s.min : p == Property::Preferred ? s.preferred : s.flexible;
    }
    if (const auto* g = go.GetComponent<Graphic>(); g && g->enabled()) {
        const float v = p == Property::Min         ? (h ? g->minWidth() : g->minHeight())
                        : p == Property::Preferred ? (h ? g->preferredWidth() : g->preferredHeight())
                                                   : (h ? g->flexibleWidth() : g->flexibleHeight());
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, RectAxis axis) { return Read(rt, axis, Property::Min); }
// A preferred size below the min is raised to it: min 50 and preferred 30 give 50. Layout relies
// on this when it moves from min up to preferred.
float LayoutUtility::GetPreferredSize(const RectTransform& rt, RectAxis axis) {
    return std::max(GetMinSize(rt, axis), Read(rt, axis, Property::Preferred));
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rt, RectAxis axis) {
    return Read(rt, axis, Property::Flexible);
}
// The min is read twice, once inside GetPreferredSize, so a nested group is measured four times
// here, and the work multiplies with each further level of nesting.
LayoutSizes LayoutUtility::GetSizes(const RectTransform& rt, RectAxis axis) {
    return {GetMinSize(rt, axis), GetPreferredSize(rt, axis), GetFlexibleSize(rt, axis)};
}

// --- LayoutGroup ---

namespace {

// A group's children listed for one measure or arrangement, in a list kept from call to call:
// a measure that measures a nested group takes the next list down.
class ChildList {
public:
    // Claims the next depth. Depth grows by one at a time, so one new list is enough; a reused
    // list is cleared but keeps its capacity.
    ChildList() : depth_(Depth()++) {
        if (Lists().size() <= depth_) Lists().emplace_back();
        Lists()[depth_].clear();
    }
    // Gives the depth back. Instances must be destroyed in reverse order of creation, as locals
    // are; a copy would lower the depth twice, hence the deleted copy operations.
    ~ChildList() { --Depth(); }
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    std::vector<RectTransform*>& operator*() { return Lists()[depth_]; }

private:
    // Callers hold a reference to their vector while a nested measure may append another list.
    // Appending to a deque leaves references to its elements valid; a vector of vectors could move
    // them.
    static std::deque<std::vector<RectTransform*>>& Lists() {  // a deque: a new list moves none
        thread_local std::deque<std::vector<RectTransform*>> lists;
        return lists;
    }
    static size_t& Depth() {
        thread_local size_t depth = 0;
        return depth;
    }
    size_t depth_;
};

}  // namespace

// Both measuring and arranging list children here, so the two agree on who counts. A child whose
// LayoutElement is disabled is still placed, even with ignoreLayout set.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const auto* e = child->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
}

// Gives 0, 0.5 or 1: the share of spare room put before the content. Value 5 gives 5 % 3 = 2, so
// 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::AlignmentOn(RectAxis axis) const {
    const int a = static_cast<int>(childAlignment);
    // TextAnchor runs upper row first; on the vertical axis 0 is the top.
    return axis == RectAxis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// The size must be written first, because the other overload reads it back from sizeDelta to find
// the pivot.
void LayoutGroup::PlaceChild(RectTransform& child, RectAxis axis, float pos, float size) {
    Axis(child.sizeDelta, axis) = size;
    PlaceChild(child, axis, pos);
}

void LayoutGroup::PlaceChild(RectTransform& child, RectAxis axis, float pos) {
    // Anchored to the group's top-left; pos runs right, or down.
    Axis(child.anchorMin, axis) = axis == RectAxis::Horizontal ? 0.0f : 1.0f;
    // With both anchors at one point, sizeDelta on this axis is the size itself, not a difference
    // from the parent's.
    Axis(child.anchorMax, axis) = axis == RectAxis::Horizontal ? 0.0f : 1.0f;
    const float size = Axis(child.sizeDelta, axis);
    const float p = Axis(child.pivot, axis);
    // anchoredPosition locates the pivot, not the edge, and y runs up while pos runs down. With
    // pos 10, size 40 and pivot 0.5, x is 10 + 20 = 30 and y is -10 - 20 = -30.
    Axis(child.anchoredPosition, axis) = axis == RectAxis::Horizontal ? pos + size * p : -pos - size * (1.0f - p);
    CanvasUpdate::DropTransformMove(child);  // the group places it, whatever code did to its transform
}

// --- Rows and columns ---

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, RectAxis axis) const {
    const bool h = axis == RectAxis::Horizontal;
    const bool control = h ? childControlWidth : childControlHeight;
    const bool expand = h ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    // An uncontrolled child can neither shrink nor grow, so its present size serves as both min
    // and preferred.
    if (!control) {
        s.min = s.preferred = Axis(child.sizeDelta, axis);
    } else {
        s = LayoutUtility::GetSizes(child, axis);
    }
    // Force expand gives at least one share of the surplus. For an uncontrolled child this widens
    // the slot it is aligned in, not the child.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(RectAxis axis) const {
    ChildList list;
    std::vector<RectTransform*>& children = *list;
    Children(children);
    const float pad = axis == RectAxis::Horizontal ? padding.horizontal() : padding.vertical();
    // True when the axis is the one the children follow: horizontal for a row, vertical for a
    // column. Sizes add up along it; across it the largest child decides.
    const bool along = vertical() == (axis == RectAxis::Vertical);
    LayoutSizes t{pad, pad, 0.0f};
    for (RectTransform* c : children) {
        const LayoutSizes s = ChildSizes(*c, axis);
        if (along) {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min + pad);
            t.preferred = std::max(t.preferred, s.preferred + pad);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // The loop adds a spacing after every child, one too many. Children of 100 and 60 with spacing
    // 10 and padding 20 give 20 + 110 + 70 - 10 = 190. With no children there is none to take
    // back.
    if (along && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.preferred, t.min);
    return t;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(RectAxis axis, const Rect& own,
                                                  const std::vector<RectTransform*>& children) {
    const bool h = axis == RectAxis::Horizontal;
    const float size = h ? own.width : own.height;
    const float pad = h ? padding.horizontal() : padding.vertical();
    const float near = static_cast<float>(h ? padding.left : padding.top);
    const bool control = h ? childControlWidth : childControlHeight;
    const float align = AlignmentOn(axis);
    const bool along = vertical() == (axis == RectAxis::Vertical);

    if (!along) {
        const float inner = size - pad;
        for (RectTransform* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis);
            // A flexible child may fill the inner room; another stops at its preferred size. In a
            // group of 200 with padding 10 on both sides, inner is 180: a child preferring 100,
            // centred, starts at 10 + 80 * 0.5 = 50.
            const float space = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = near + (inner - space) * align;
            if (control)
                PlaceChild(*c, axis, start, space);
            else
                PlaceChild(*c, axis, start + (space - Axis(c->sizeDelta, axis)) * align);
        }
        return;
    }

    const LayoutSizes total = Measure(axis);
    float pos = near;
    float perFlexible = 0.0f;
    const float surplus = size - total.preferred;
    // Room beyond the preferred total either shifts the whole block by the alignment or, if any
    // child is flexible, is divided among the shares. A surplus of 60 over 3 shares is 20 each, so
    // a child with flexible 2 gains 40.
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f)
            pos = near + surplus * align;
        else
            perFlexible = surplus / total.flexible;
    }
    // How far children go from min to preferred: totals of 100 and 200 in a size of 150 give 0.5.
    // Below the min it stays 0, so children keep their min and run past the far edge. Equal totals
    // skip the division by zero.
    float lerp = 0.0f;
    if (total.min != total.preferred) lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    const auto place = [&](RectTransform* c) {
        const LayoutSizes s = ChildSizes(*c, axis);
        const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
        if (control)
            PlaceChild(*c, axis, pos, childSize);
        else
            PlaceChild(*c, axis, pos + (childSize - Axis(c->sizeDelta, axis)) * align);
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    };
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping.
    if (reverseArrangement)
        for (size_t i = children.size(); i-- > 0;) place(children[i]);
    else
        for (RectTransform* c : children) place(c);
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& own) {
    ChildList list;
    std::vector<RectTransform*>& children = *list;
    Children(children);
    // Widths are written before heights are measured: a nested flexible grid counts its rows from
    // its current width.
    ArrangeAxis(RectAxis::Horizontal, own, children);
    ArrangeAxis(RectAxis::Vertical, own, children);
}

// --- Grid ---

void GridLayoutGroup::ColumnsAndRows(int count, float width, int& columns, int& rows) const {
    // At least 1, since it divides below. The divisions round up: 7 cells in 3 columns need (7 +
    // 2) / 3 = 3 rows.
    const int k = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = k;
        rows = (count + k - 1) / k;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = k;
        columns = (count + k - 1) / k;
    } else {
        const float step = cellSize.x + spacing.x;
        // n cells have n - 1 gaps, so one spacing is added to the room: cells of 100 with spacing
        // 10 in 320 give 330 / 110 = 3. The 0.001 keeps a rounding error from losing a column that
        // fits exactly.
        columns = step > 0.0f ? static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step))
                              : count;
        // Between 1 and the cell count, so the division for rows is valid even with no children.
        columns = std::max(1, std::min(columns, std::max(count, 1)));
        rows = (count + columns - 1) / columns;
    }
}

LayoutSizes GridLayoutGroup::Measure(RectAxis axis) const {
    ChildList list;
    std::vector<RectTransform*>& children = *list;
    Children(children);
    const int count = static_cast<int>(children.size());
    LayoutSizes s;
    if (axis == RectAxis::Horizontal) {
        int columns = 1;
        if (constraint == GridConstraint::FixedColumnCount)
            columns = std::max(1, constraintCount);
        else if (constraint == GridConstraint::FixedRowCount)
            columns = (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        else
            columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        // A flexible grid can narrow to one column but prefers a nearly square block: 7 cells give
        // a root of about 2.65, so 3 columns. A fixed constraint makes min and preferred equal.
        const int minColumns = constraint == GridConstraint::Flexible ? 1 : columns;
        s.min = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        s.preferred = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    } else {
        const RectTransform* rt = GetComponent<RectTransform>();
        int columns = 1;
        int rows = 1;
        // The height follows from the width the grid has now, so its width must be set before this
        // is read.
        ColumnsAndRows(count, rt ? rt->rect().width : 0.0f, columns, rows);
        s.min = s.preferred = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void GridLayoutGroup::Arrange(const Rect& own) {
    ChildList list;
    std::vector<RectTransform*>& children = *list;
    Children(children);
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = 1;
    int rows = 1;
    ColumnsAndRows(count, own.width, columns, rows);
    // Aligns the columns really occupied: 3 cells under a fixed count of 5 are centred as a block
    // of 3.
    const int usedColumns = std::min(columns, count);
    const float blockW = (cellSize.x + spacing.x) * static_cast<float>(usedColumns) - spacing.x;
    const float blockH = (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    const float startX = padding.left + (own.width - padding.horizontal() - blockW) * AlignmentOn(RectAxis::Horizontal);
    const float startY = padding.top + (own.height - padding.vertical() - blockH) * AlignmentOn(RectAxis::Vertical);
    for (int i = 0; i < count; ++i) {
        const int col = i % columns;
        const int row = i / columns;
        // The cell size overrides whatever the child asks; its LayoutElement sizes are not read. A
        // short last row keeps to the columns from the left rather than being aligned by itself.
        PlaceChild(*children[i], RectAxis::Horizontal, startX + (cellSize.x + spacing.x) * static_cast<float>(col),
                   cellSize.x);
        PlaceChild(*children[i], RectAxis::Vertical, startY + (cellSize.y + spacing.y) * static_cast<float>(row),
                   cellSize.y);
    }
}

// --- Fitter ---

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Width first: a label's height depends on the width it gets.
    if (horizontalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                      horizontalFit == FitMode::MinSize
                                          ? LayoutUtility::GetMinSize(*rt, RectAxis::Horizontal)
                                          : LayoutUtility::GetPreferredSize(*rt, RectAxis::Horizontal));
    // Measured after the new width is written. A flexible grid of 7 cells fitted to its min width
    // has one column, so its height then covers 7 rows.
    if (verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectAxis::Vertical,
                                      verticalFit == FitMode::MinSize
                                          ? LayoutUtility::GetMinSize(*rt, RectAxis::Vertical)
                                          : LayoutUtility::GetPreferredSize(*rt, RectAxis::Vertical));
}

// Runs within the call; a null transform is ignored.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt) CanvasUpdate::LayoutSubtree(*rt);
}

}  // namespace engine::ui
