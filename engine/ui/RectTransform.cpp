/*
 * Turns anchors, pivots and sizes into rectangles and affine maps by walking from an element up to
 * its root and then computing back down. Each step down needs the parent's rectangle, so a query
 * costs the depth of the chain; ChildRects does the parent's part once and adds one step per
 * child. Corners and bounds build on the same walk, with the root canvas doing the last mapping to
 * the screen. ChildRectsMemo records the inputs of such results: Take stores them, and Holds later
 * tells whether they are unchanged.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ChildRects.h"

namespace engine::ui {

ZB_REGISTER_COMPONENT(RectTransform);

namespace {

// A rotation whose x, y and z are zero gives exactly 0 without the Euler conversion, which in turn
// lets Place skip the sine and cosine.
float RectAngleZ(const Transform& t) {
    const Quaternion q = t.localRotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    return t.localEulerAngles().z;
}

// The chain from the root canvas's element down to rt.
int Chain(const RectTransform* rt, const RectTransform* (&out)[64]) {
    // Filled from the element upwards: out[0] is rt and out[n - 1] the topmost element reached, so
    // callers loop from n - 2 down to 0. A non-null rt gives an n of at least 1, which keeps
    // chain[n - 1] valid, and the limit of 64 matches the callers' arrays.
    int n = 0;
    for (const RectTransform* r = rt; r && n < 64; r = r->parentRect()) out[n++] = r;
    return n;
}

// A root element's rectangle: the screen for a screen canvas, else its own
// size.
Rect RootRect(const RectTransform& rt) {
    Vector2 size = rt.sizeDelta;
    if (const Canvas* c = rt.GetComponent<Canvas>(); c && c->renderMode != RenderMode::WorldSpace)
        size = c->ScreenSizeInCanvasUnits();
    // The pivot is the origin, so a root 1920 wide with pivot 0.5 starts at x = -960.
    return Rect(-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y);
}

// The element's place in its root canvas and its own rectangle, from one walk of the chain.
Affine2 WalkToCanvas(const RectTransform& rt, Rect& r) {
    const RectTransform* chain[64];
    const int n = Chain(&rt, chain);
    r = RootRect(*chain[n - 1]);
    // The root gives the first rectangle but no transform of its own, so for a root element the
    // map stays the identity.
    Affine2 m;
    for (int i = n - 2; i >= 0; --i) {
        const RectTransform& c = *chain[i];
        const Transform& t = *c.transform();
        const Vector3 s = t.localScale();
        // The position must be taken before the next line replaces the parent's rectangle in r
        // with the child's. Multiplying on the right applies the child's map first, then its
        // ancestors'.
        m = m * Affine2::Place(c.LocalPivotPosition(r), RectAngleZ(t), {s.x, s.y});
        r = c.RectIn(r);
    }
    return m;
}

}  // namespace

Affine2 Affine2::Place(const Vector2& position, float degreesZ, const Vector2& scale) {
    Affine2 m;
    float cs = 1.0f;
    float sn = 0.0f;
    if (degreesZ != 0.0f) {
        const float r = degreesZ * Mathf::Deg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // (a, b) and (c, d) are the images of the x and y axes: at 90 degrees with scale (2, 3), (1,
    // 0) goes to about (0, 2) and (0, 1) to about (-3, 0).
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    return m;
}

// The size is the anchors' share of the parent plus sizeDelta, which is therefore an absolute size
// only when the anchors coincide. With a parent 800 wide, anchors 0 to 1, sizeDelta -20 and pivot
// 0.5, w is 780 and x is -390.
Rect RectTransform::RectIn(const Rect& parent) const {
    const float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return Rect(-pivot.x * w, -pivot.y * h, w, h);
}

// The pivot also picks the reference point between the two anchors. For a parent with x = -400 and
// width 800, anchors 0.25 and 0.75 with pivot 0.5 give ax = 0.5, so an anchored position of 10
// puts the pivot at 10.
Vector2 RectTransform::LocalPivotPosition(const Rect& parent) const {
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parent.x + parent.width * ax + anchoredPosition.x, parent.y + parent.height * ay + anchoredPosition.y};
}

// Passes only rectangles down the chain; rotation and scale play no part, so a scaled element
// reports its unscaled size.
Rect RectTransform::rect() const {
    const RectTransform* chain[64];
    const int n = Chain(this, chain);
    Rect r = RootRect(*chain[n - 1]);
    for (int i = n - 2; i >= 0; --i) r = chain[i]->RectIn(r);
    return r;
}

Affine2 RectTransform::ToCanvas() const {
    Rect r;
    return WalkToCanvas(*this, r);
}

// Moves the lower-left corner and leaves the upper-right where it is. With size 100, pivot 0.5 and
// position 0, raising the offset from -50 to -30 gives d = 20, size 80 and position 10, and
// offsetMax stays 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 d = value - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + Vector2(d.x * (1.0f - pivot.x), d.y * (1.0f - pivot.y));
}

// The mirror case: the pivot moves by its own fraction of the change, which keeps offsetMin fixed.
// Going from 50 to 70 with pivot 0.5 makes size 100 into 120 and moves the position by 10.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 d = value - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + Vector2(d.x * pivot.x, d.y * pivot.y);
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    // Without a parent rectangle the anchors contribute nothing and sizeDelta becomes the size
    // itself. With a parent of 800 and a span of 0.5, asking for 300 stores -100.
    const float parentSize = p ? (i == 0 ? p->rect().width : p->rect().height) : 0.0f;
    const float span = i == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - parentSize * span;
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool far = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin.y : anchorMin.x;
    float& aMax = vertical ? anchorMax.y : anchorMax.x;
    // Both anchors on one edge make the span zero, so sizeDelta is the full size and later parent
    // resizes do not stretch the element on this axis.
    aMin = aMax = anchor;
    (vertical ? sizeDelta.y : sizeDelta.x) = size;
    // The position is the pivot's distance from the edge, negative from a far edge. Right edge,
    // inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, which puts the element's right side at
    // -10.
    const float p = vertical ? pivot.y : pivot.x;
    (vertical ? anchoredPosition.y : anchoredPosition.x) = far ? -inset - size * (1.0f - p) : inset + size * p;
}

RectTransform* RectTransform::parentRect() const {
    // A canvas root stops the chain even when its parent has a rectangle: it is
    // placed by its canvas, not by layout.
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    // Objects without a RectTransform are skipped, so the layout parent may be several levels up.
    for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (auto* r = p->GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(true); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

void RectTransform::GetScreenCorners(Vector2 (&out)[4]) const {
    // rect() and ToCanvas() in one walk of the chain: the interface asks for screen boxes often.
    Rect r;
    const Affine2 m = WalkToCanvas(*this, r);
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(local[i]);
    // With no root canvas the corners stay in the space of the topmost element in the chain.
    if (const Canvas* c = rootCanvas()) c->CanvasToScreenOrKeep(out, 4);
}

void RectTransform::GetWorldCorners(Vector3 (&out)[4]) const {
    const Canvas* c = rootCanvas();
    if (c && c->renderMode == RenderMode::WorldSpace) {
        const Rect r = rect();
        const Affine2 m = ToCanvas();
        const Vector2 local[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = m.Apply(local[i]);
            out[i] = c->transform()->TransformPoint({p.x, p.y, 0.0f});
        }
        return;
    }
    // Outside a world canvas the screen pixels are the world position, at z = 0.
    Vector2 s[4];
    GetScreenCorners(s);
    for (int i = 0; i < 4; ++i) out[i] = {s[i].x, s[i].y, 0.0f};
}

namespace {

// Takes the extremes of all four points, because rotation or a negative scale can put any corner
// at any side.
Rect BoundsOf(const Vector2 (&s)[4]) {
    float x0 = s[0].x, x1 = s[0].x, y0 = s[0].y, y1 = s[0].y;
    for (const Vector2& p : s) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Corners(const Rect& r, const Affine2& m, const Canvas* root, Vector2 (&out)[4]) {
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(local[i]);
    if (root) root->CanvasToScreenOrKeep(out, 4);
}

}  // namespace

Rect RectTransform::screenRect() const {
    Vector2 s[4];
    GetScreenCorners(s);
    return BoundsOf(s);
}

// WalkToCanvas fills rect_ through its out argument while toCanvas_ is being initialised, so one
// walk yields both the parent's map and its rectangle.
ChildRects::ChildRects(const RectTransform& parent)
    : parent_(&parent), toCanvas_(WalkToCanvas(parent, rect_)), root_(parent.rootCanvas()) {
    // As Canvas::CanvasToScreenOrKeep maps a screen canvas, its values taken once for all children.
    const Canvas* root = root_ ? root_->rootCanvas() : nullptr;
    if (!root || root->renderMode == RenderMode::WorldSpace) return;
    // Set only for a screen canvas; otherwise the members below are left alone and ScreenRect asks
    // the canvas to map each child's corners.
    flat_ = true;
    scale_ = root_->EffectiveScaleFactor();
    const auto* rt = root->GetComponent<RectTransform>();
    pivotX_ = rt ? rt->pivot.x : 0.5f;
    pivotY_ = rt ? rt->pivot.y : 0.5f;
    width_ = static_cast<float>(Screen::width());
    height_ = static_cast<float>(Screen::height());
}

Rect ChildRects::ScreenRect(const RectTransform& child) const {
    // The kept map and rectangle are valid only for direct layout children; any other element,
    // such as a nested root canvas, takes the full walk.
    if (child.parentRect() != parent_) return child.screenRect();
    // As GetScreenCorners goes on from the parent's step of the chain.
    const Transform& t = *child.transform();
    const Vector3 s = t.localScale();
    const Affine2 m = toCanvas_ * Affine2::Place(child.LocalPivotPosition(rect_), RectAngleZ(t), {s.x, s.y});
    Vector2 corners[4];
    if (!flat_) {
        Corners(child.RectIn(rect_), m, root_, corners);
        return BoundsOf(corners);
    }
    Corners(child.RectIn(rect_), m, nullptr, corners);
    // Canvas units are scaled about the root's pivot point on the screen: on a width of 1920 with
    // pivot 0.5 and scale 2, x = -100 lands at 960 - 200 = 760.
    for (Vector2& p : corners) p = {pivotX_ * width_ + p.x * scale_, pivotY_ * height_ + p.y * scale_};
    return BoundsOf(corners);
}

namespace {

// Every field of an element ChildRects reads: the rectangle's, and the transform's scale and
// rotation (its position is written from the rectangle, never read back here).
void ReadElement(const RectTransform& rt, float* out) {
    const Transform& t = *rt.transform();
    const Vector3 s = t.localScale();
    const Quaternion q = t.localRotation();
    const float v[] = {rt.anchorMin.x, rt.anchorMin.y, rt.anchorMax.x, rt.anchorMax.y,
                       rt.pivot.x,     rt.pivot.y,     rt.anchoredPosition.x, rt.anchoredPosition.y,
                       rt.sizeDelta.x, rt.sizeDelta.y, s.x, s.y, q.x, q.y, q.z, q.w};
    static_assert(sizeof(v) == 16 * sizeof(float));
    std::memcpy(out, v, sizeof(v));
}

}  // namespace

// Everything about the screen and canvas that Holds compares is in this list. A setting that
// starts to affect the rectangles must be added, or a stale result would still count as held.
void ChildRectsMemo::ReadCanvas(float (&out)[kCanvasValues]) const {
    const CanvasScaler* s = scaler_;
    const float v[kCanvasValues] = {
        static_cast<float>(Screen::width()),
        static_cast<float>(Screen::height()),
        top_ ? static_cast<float>(top_->renderMode) : -1.0f,
        static_cast<float>(root_->renderMode),
        root_->scaleFactor,
        s && s->enabled() ? 1.0f : 0.0f,
        s ? static_cast<float>(s->uiScaleMode) : 0.0f,
        s ? s->referenceResolution.x : 0.0f,
        s ? s->referenceResolution.y : 0.0f,
        s ? s->matchWidthOrHeight : 0.0f,
        s ? s->scaleFactor : 0.0f,
    };
    std::memcpy(out, v, sizeof(v));
}

void ChildRectsMemo::Take(const RectTransform& parent, std::span<const RectTransform* const> children) {
    // Cleared first and set again on the last line, so a return for a missing or world canvas
    // leaves a memo that holds for no parent.
    parent_ = nullptr;
    const Canvas* root = parent.rootCanvas();
    if (!root || root->renderMode == RenderMode::WorldSpace) return;
    const RectTransform* chain[64];
    const int n = Chain(&parent, chain);
    // The parent's chain comes before the children, since a change in any ancestor moves them all.
    elements_.assign(chain, chain + n);
    elements_.insert(elements_.end(), children.begin(), children.end());
    values_.resize(elements_.size() * kElementValues);
    for (size_t i = 0; i < elements_.size(); ++i) ReadElement(*elements_[i], values_.data() + i * kElementValues);
    top_ = chain[n - 1]->GetComponent<Canvas>();
    root_ = root;
    scaler_ = root->GetComponent<CanvasScaler>();
    ReadCanvas(canvas_);
    hierarchy_ = GameObject::HierarchyVersion();
    parent_ = &parent;
}

bool ChildRectsMemo::Holds(const RectTransform& parent) const {
    // The same hierarchy keeps the chain, the children's activity and every object alive.
    if (parent_ != &parent || hierarchy_ != GameObject::HierarchyVersion()) return false;
    float canvas[kCanvasValues];
    ReadCanvas(canvas);
    // Compared bit by bit, so 0 and -0 count as different; that costs only a needless refresh.
    if (std::memcmp(canvas, canvas_, sizeof(canvas)) != 0) return false;
    float v[kElementValues];
    for (size_t i = 0; i < elements_.size(); ++i) {
        ReadElement(*elements_[i], v);
        if (std::memcmp(v, values_.data() + i * kElementValues, sizeof(v)) != 0) return false;
    }
    return true;
}

bool RectTransform::ScreenPointToLocal(const Vector2& screenPx, Vector2& local) const {
    const Canvas* c = rootCanvas();
    Vector2 p = screenPx;
    if (c && !c->ScreenToCanvas(screenPx, p)) return false;
    const Affine2 m = ToCanvas();
    const float det = m.a * m.d - m.b * m.c;
    // A zero scale on either axis flattens the map and leaves no inverse. local is written only on
    // success.
    if (det == 0.0f || !std::isfinite(det)) return false;
    const float x = p.x - m.tx;
    const float y = p.y - m.ty;
    local = {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPx) const {
    Vector2 local;
    return ScreenPointToLocal(screenPx, local) && rect().Contains(local);
}

void RectTransform::Fields(FieldVisitor& v) {
    ZB_FIELD(v, anchorMin);
    ZB_FIELD(v, anchorMax);
    ZB_FIELD(v, pivot);
    ZB_FIELD(v, anchoredPosition);
    ZB_FIELD(v, sizeDelta);
}

}  // namespace engine::ui
