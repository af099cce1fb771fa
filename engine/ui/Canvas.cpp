/*
 * Lays out interface trees and gathers what they show into sorted batches. A run starts at each
 * enabled root canvas and walks down its objects, passing rectangle, transform, group state, clip
 * and batch from parent to child, and leaves one node per RectTransform it reaches. The batches
 * live in one shared walk state that the next run reuses, so node and batch pointers hold until
 * then. Canvas supplies the mapping between canvas units and screen pixels that the walk uses, and
 * the hit test at the end works on the screen corners and clip the walk stored.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

ZB_REGISTER_COMPONENT(Canvas);
ZB_REGISTER_COMPONENT(CanvasScaler);
ZB_REGISTER_COMPONENT(GraphicRaycaster);
ZB_REGISTER_COMPONENT(CanvasGroup);

namespace {

// The list is built on first use, so it is ready even when another static initializer asks for it.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default", "UI", "UI Pins"};
    return names;
}

}  // namespace

// Replaces the whole list. Batches hold layer numbers, not names, so a new order shows after the
// next CanvasUpdate::Run.
void SortingLayers::Set(std::vector<std::string> names) { LayerNames() = std::move(names); }
const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

// The index is the sort value: with the default names "UI Pins" gives 2. If a name is listed
// twice, the lower place wins.
int SortingLayers::ValueOf(std::string_view name) {
    const auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    if (Log::FirstTime("sorting layer:" + std::string(name)))
        Log::Warning("[Canvas] unknown sorting layer \"" + std::string(name) + "\": sorted as the first");
    return 0;
}

// --- Canvas ---

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the canvas does not find itself. An ancestor canvas
    // counts without a look at its enabled flag, so a nested canvas does not become a root when
    // the outer one is switched off.
    for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // There is no early exit: each canvas found higher up replaces the last, which leaves the
    // outermost one, or this canvas if there is none above.
    for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::EffectiveScaleFactor() const {
    const Canvas* root = rootCanvas();
    // A world canvas gets its size from its transform, so no screen scale is applied on top.
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    if (const auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled())
        return s->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Callers divide by this value, so a zero, negative or non-finite factor becomes 1.
    return root->scaleFactor > 0.0f && std::isfinite(root->scaleFactor) ? root->scaleFactor : 1.0f;
}

// For example, a 540x960 screen with a 1080x1920 reference has a scale of 0.5, which gives a
// canvas of 1080x1920 units.
Vector2 Canvas::ScreenSizeInCanvasUnits() const {
    const float s = EffectiveScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Camera* Canvas::ProjectionCamera() const {
    if (Camera* c = worldCamera.Get()) return c;
    return Camera::main();
}

namespace {
// A root without a RectTransform is taken to have its pivot in the middle.
Vector2 RootPivot(const Canvas& c) {
    const auto* rt = c.GetComponent<RectTransform>();
    return rt ? rt->pivot : Vector2(0.5f, 0.5f);
}
}  // namespace

// The root's pivot is the origin of canvas space. On a 1080x1920 screen with pivot (0.5, 0.5) and
// scale 0.5, the point (100, 0) lands on (540 + 50, 960) = (590, 960). When false is returned,
// screen is left untouched.
bool Canvas::CanvasToScreen(const Vector2& p, Vector2& screen) const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::WorldSpace) {
        const float s = EffectiveScaleFactor();
        const Vector2 pv = RootPivot(*root);
        screen = {pv.x * static_cast<float>(Screen::width()) + p.x * s,
                  pv.y * static_cast<float>(Screen::height()) + p.y * s};
        return true;
    }
    Camera* cam = root->ProjectionCamera();
    if (!cam) return false;
    const Vector3 sp = cam->WorldToScreenPoint(root->transform()->TransformPoint({p.x, p.y, 0.0f}));
    // A depth that is not positive lies behind the camera, where the projected x and y mean
    // nothing. The negated form turns away NaN as well.
    if (!(sp.z > 0.0f)) return false;
    screen = {sp.x, sp.y};
    return true;
}

void Canvas::CanvasToScreenOrKeep(Vector2* points, int count) const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::WorldSpace) {
        const float s = EffectiveScaleFactor();
        const Vector2 pv = RootPivot(*root);
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // Works in place: both new coordinates are computed before the point is overwritten. The
        // formula must stay the same as in CanvasToScreen.
        for (int i = 0; i < count; ++i) points[i] = {pv.x * w + points[i].x * s, pv.y * h + points[i].y * s};
        return;
    }
    Camera* cam = root->ProjectionCamera();
    if (!cam) return;
    for (int i = 0; i < count; ++i) {
        const Vector3 sp = cam->WorldToScreenPoint(root->transform()->TransformPoint({points[i].x, points[i].y, 0.0f}));
        // With a world canvas the array can end up holding pixels and canvas units side by side,
        // and nothing tells the caller which points were mapped.
        if (sp.z > 0.0f) points[i] = {sp.x, sp.y};
    }
}

bool Canvas::ScreenToCanvas(const Vector2& screen, Vector2& p) const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::WorldSpace) {
        const float s = EffectiveScaleFactor();
        const Vector2 pv = RootPivot(*root);
        // The inverse of CanvasToScreen: with the same screen, pivot and scale, (590, 960) gives
        // ((590 - 540) / 0.5, 0) = (100, 0).
        p = {(screen.x - pv.x * static_cast<float>(Screen::width())) / s,
             (screen.y - pv.y * static_cast<float>(Screen::height())) / s};
        return true;
    }
    // The ray through the pixel meets the canvas's plane.
    Camera* cam = root->ProjectionCamera();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(screen);
    const Transform* t = root->transform();
    const Vector3 n = t->forward();
    const float denom = Vector3::Dot(n, ray.direction());
    // A ray almost parallel to the plane would divide by nearly zero. The sign of denom does not
    // matter, since it cancels in dist, so the canvas can be met from either face.
    if (std::fabs(denom) < 1e-6f) return false;
    const float dist = Vector3::Dot(n, t->position() - ray.origin()) / denom;
    // Rejects a plane that lies behind the ray's origin.
    if (!(dist > 0.0f)) return false;
    const Vector3 local = t->InverseTransformPoint(ray.origin() + ray.direction() * dist);
    p = {local.x, local.y};
    return true;
}

void Canvas::ForceUpdateCanvases() { CanvasUpdate::Run(); }

// Blends the width and height ratios as powers of two, so that doubling and halving cancel out:
// ratios of 2 and 0.5 with match 0.5 give exp2(1 + (-1 - 1) * 0.5) = 1, where a plain average
// would give 1.25.
float CanvasScaler::ComputeScale(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the logarithms below; written as negations, the tests
    // also catch NaN.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(w > 0.0f) || !(h > 0.0f)) return 1.0f;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

// Gives one object's group state without a canvas run. Visit applies the same rules from the top
// down, so a change to one belongs in the other.
GroupState EffectiveGroupState(const GameObject& go) {
    // Collected bottom-up, applied top-down until a group ignores its parents.
    GroupState s;
    for (const GameObject* g = &go; g; g = g->parentObject()) {
        const auto* cg = g->GetComponent<CanvasGroup>();
        // A disabled group is skipped entirely, its ignoreParentGroups included.
        if (!cg || !cg->enabled()) continue;
        s.alpha *= cg->alpha;
        s.interactable = s.interactable && cg->interactable;
        s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
        // The break comes after the group's own values are applied: alpha 0.5 under a parent of
        // 0.8 gives 0.4, but 0.5 when the inner group ignores its parents.
        if (cg->ignoreParentGroups) break;
    }
    return s;
}

// --- The update walk ---

namespace {

// The pool owns the batches, while the batches list borrows those used in the current run. Owning
// them by pointer keeps their addresses stable as the pool grows, and reusing them saves
// allocating node storage on every run.
struct Walk {
    std::vector<UiBatch*> batches;  // discovery order, then sorted
    std::vector<std::unique_ptr<UiBatch>> pool;
    size_t used = 0;

    UiBatch* NewBatch() {
        if (used == pool.size()) pool.push_back(std::make_unique<UiBatch>());
        UiBatch* b = pool[used++].get();
        b->nodes.clear();
        batches.push_back(b);
        return b;
    }
};

// One state serves the whole program. Run must not be started again while Visit is under way,
// because it would reset the batches being filled.
Walk& State() {
    static Walk w;
    return w;
}

const LiveListOf<Canvas>& LiveCanvases() {
    static const auto* list = new LiveListOf<Canvas>();  // never freed, as the scenes
    return *list;
}

// What a parent hands to its children. Visit copies it at each level, so changes reach descendants
// but not siblings. The rect is in the parent's own space, toCanvas leads from there to the root
// canvas, and clip is in screen pixels.
struct Inherited {
    Rect rect;
    Affine2 toCanvas;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    UiBatch* batch = nullptr;
};

// Only the turn about z matters to a flat layout. An unrotated element skips the Euler conversion
// and gets an exact zero.
float AngleZ(const Transform& t) {
    const Quaternion q = t.localRotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    return t.localEulerAngles().z;
}

// The upright box around four corners; for a rotated mask it is larger than the mask itself.
Rect Bounds(const Vector2 (&c)[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Rectangles that do not meet give an empty one rather than a negative size: spans 0..10 and
// 20..30 give x0 = 20 and x1 = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax()));
    const float y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Raycaster, layer and order come from the batch's own canvas, render mode, scale and pivot from
// the root. A nested canvas that overrides sorting therefore needs its own raycaster to be hit.
void SetupBatch(UiBatch& b, Canvas& canvas, Canvas& root) {
    b.canvas = &canvas;
    b.root = &root;
    b.overlay = root.renderMode != RenderMode::WorldSpace;
    b.projected = !b.overlay;
    const auto* ray = canvas.GetComponent<GraphicRaycaster>();
    b.raycast = ray && ray->enabled();
    b.layer = SortingLayers::ValueOf(canvas.sortingLayerName);
    b.order = canvas.sortingOrder;
    b.canvasToScreen = Affine2{};
    if (b.overlay) {
        const float s = root.EffectiveScaleFactor();
        const Vector2 pv = RootPivot(root);
        // The same mapping as the screen branch of CanvasToScreen, in matrix form so that
        // MapCorners can combine it with each node's transform.
        b.canvasToScreen = {
            s, 0, 0, s, pv.x * static_cast<float>(Screen::width()), pv.y * static_cast<float>(Screen::height())};
    }
}

// Corners are stored in order around the outline, which NodeContains relies on. A screen batch
// needs one matrix, but a projected one sends each corner through the camera, and a single
// unmappable corner marks the whole node as off screen.
void MapCorners(const UiBatch& b, UiNode& n) {
    const Rect& r = n.rect;
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    n.onScreen = true;
    if (!b.projected) {
        const Affine2 m = b.canvasToScreen * n.toCanvas;
        for (int i = 0; i < 4; ++i) n.corners[i] = m.Apply(local[i]);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (!b.root->CanvasToScreen(n.toCanvas.Apply(local[i]), n.corners[i])) n.onScreen = false;
}

// A fitter sizes its element before the element's rectangle is taken.
void LayoutSelf(RectTransform&, ContentSizeFitter* fitter) {
    if (fitter && fitter->enabled()) fitter->Fit();
}

// Lays out one object, records its node, then visits its children, so a parent comes before its
// descendants within a batch. An object without a RectTransform adds no node and passes its
// parent's rectangle on. When a component type occurs twice, the first one counts.
void Visit(GameObject& go, const Inherited& in, bool isRoot, Canvas* rootCanvas) {
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* layout = nullptr;
    for (const auto& c : go.components()) {
        Component* comp = c.get();
        if (!rt) rt = ComponentCast<RectTransform>(comp);
        if (!graphic) graphic = ComponentCast<Graphic>(comp);
        if (!group) group = ComponentCast<CanvasGroup>(comp);
        if (!canvas) canvas = ComponentCast<Canvas>(comp);
        if (!mask) mask = ComponentCast<RectMask2D>(comp);
        if (!fitter) fitter = ComponentCast<ContentSizeFitter>(comp);
        if (!layout) layout = ComponentCast<LayoutGroup>(comp);
    }
    if (canvas && !canvas->enabled()) return;  // a switched-off canvas hides what it holds

    Inherited out = in;
    // The new batch takes this canvas's own node as well as its descendants. Clip and group state
    // still come from the parents, so an outer mask keeps clipping a canvas that sorts on its own.
    if (!isRoot && canvas && canvas->overrideSorting) {
        out.batch = State().NewBatch();
        SetupBatch(*out.batch, *canvas, *rootCanvas);
    }
    if (group && group->enabled()) {
        out.alpha = (group->ignoreParentGroups ? 1.0f : in.alpha) * group->alpha;
        out.interactable = (group->ignoreParentGroups || in.interactable) && group->interactable;
        out.blocksRaycasts = (group->ignoreParentGroups || in.blocksRaycasts) && group->blocksRaycasts;
    }

    if (rt) {
        Transform& t = *go.transform();
        if (!isRoot) {
            // The order matters here. A direct move of the transform must become part of
            // anchoredPosition before the position is computed, and the fitter must set the size
            // before position and rectangle are read; WriteLocalPosition then overwrites the
            // transform, which would lose a move not yet adopted.
            CanvasUpdate::AdoptTransformMove(*rt);
            LayoutSelf(*rt, fitter);
            const Vector2 pos = rt->LocalPivotPosition(in.rect);
            const Vector3 s = t.localScale();
            out.toCanvas = in.toCanvas * Affine2::Place(pos, AngleZ(t), {s.x, s.y});
            out.rect = rt->RectIn(in.rect);
            CanvasUpdate::WriteLocalPosition(*rt, pos);
        } else {
            out.toCanvas = Affine2{};
            if (rootCanvas->renderMode == RenderMode::WorldSpace) {
                out.rect = rt->RectIn(Rect());
            } else {
                // A screen canvas is the screen: its transform is the screen's, in
                // pixels.
                const Vector2 size = rootCanvas->ScreenSizeInCanvasUnits();
                rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
                rt->sizeDelta = size;
                // Puts the pivot at the origin: a size of 1080x1920 with a centred pivot gives a
                // rectangle starting at (-540, -960).
                out.rect = Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y);
                // These are screen pixels written as local values, which is right only when no
                // parent transform stands above.
                if (!go.parentObject()) {
                    const float sc = rootCanvas->EffectiveScaleFactor();
                    t.SetLocalPosition({rt->pivot.x * static_cast<float>(Screen::width()),
                                        rt->pivot.y * static_cast<float>(Screen::height()), 0.0f});
                    t.SetLocalScale({sc, sc, 1.0f});
                }
            }
        }
        // Runs before the children are visited, so that they are placed from the arranged values
        // in this same run.
        if (layout && layout->enabled()) layout->Arrange(out.rect);

        // The reference holds only until the batch gains another node, so it must not be used
        // after the children are visited.
        UiNode& n = out.batch->nodes.emplace_back();
        n.go = &go;
        n.rt = rt;
        n.graphic = graphic;
        n.rect = out.rect;
        n.toCanvas = out.toCanvas;
        n.alpha = out.alpha;
        n.interactable = out.interactable;
        n.blocksRaycasts = out.blocksRaycasts;
        // Takes the incoming clip, not the outgoing one: a mask clips its descendants but not
        // itself.
        n.clipped = in.clipped;
        n.clip = in.clip;
        MapCorners(*out.batch, n);
        if (mask && mask->enabled()) {
            const Rect r = Bounds(n.corners);
            // Nested masks narrow the area step by step, so a descendant shows only where all of
            // them overlap.
            out.clip = in.clipped ? Intersect(in.clip, r) : r;
            out.clipped = true;
        }
    }

    const auto& children = go.children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (!child.activeSelf() || child.IsDestroyPending()) continue;
        Visit(child, out, false, rootCanvas);
    }
}

// Runs fitters and layout groups down a subtree without making nodes or writing positions to
// transforms itself. The top element keeps its current rectangle when isRoot is set. Unlike Visit,
// it does not look below a child without a RectTransform.
void LayoutOnly(RectTransform& rt, const Rect& parentRect, bool isRoot) {
    GameObject& go = *rt.gameObject();
    auto* fitter = go.GetComponent<ContentSizeFitter>();
    Rect own = rt.rect();
    if (!isRoot) {
        LayoutSelf(rt, fitter);
        own = rt.RectIn(parentRect);
    }
    if (auto* layout = go.GetComponent<LayoutGroup>(); layout && layout->enabled()) layout->Arrange(own);
    for (const auto& child : go.children()) {
        if (!child->activeSelf()) continue;
        if (auto* crt = child->GetComponent<RectTransform>()) LayoutOnly(*crt, own, false);
    }
}

}  // namespace

// Turns a transform move made since the last write into a layout move: if 10 was written to x and
// the transform now reads 15, anchoredPosition.x grows by 5. Before the first write there is
// nothing to compare with.
void CanvasUpdate::AdoptTransformMove(RectTransform& rt) {
    if (!rt.written_) return;
    const Vector3 lp = rt.transform()->localPosition();
    if (lp.x == rt.writtenLocal_.x && lp.y == rt.writtenLocal_.y) return;
    rt.anchoredPosition = rt.anchoredPosition + Vector2(lp.x - rt.writtenLocal_.x, lp.y - rt.writtenLocal_.y);
    // Moves the baseline along, so a second call does not add the same move again.
    rt.writtenLocal_ = lp;
}

void CanvasUpdate::WriteLocalPosition(RectTransform& rt, const Vector2& pos) {
    Transform& t = *rt.transform();
    // Layout decides x and y only; the depth already on the transform is kept.
    rt.writtenLocal_ = {pos.x, pos.y, t.localPosition().z};
    rt.written_ = true;
    t.SetLocalPosition(rt.writtenLocal_);
}

// Takes the current position as the baseline without touching anchoredPosition, so the move is not
// adopted and the next WriteLocalPosition puts the element back where layout wants it.
void CanvasUpdate::DropTransformMove(RectTransform& rt) {
    if (rt.written_) rt.writtenLocal_ = rt.transform()->localPosition();
}

void CanvasUpdate::Run() {
    Walk& w = State();
    w.batches.clear();
    // Makes every pooled batch available again; NewBatch clears its old nodes when it hands it
    // out.
    w.used = 0;
    const LiveListOf<Canvas>& live = LiveCanvases();
    for (size_t i = 0; i < live.size(); ++i) {
        Canvas* c = live[i];
        if (!c->enabled() || !c->isRootCanvas()) continue;
        Inherited in;
        in.batch = w.NewBatch();
        SetupBatch(*in.batch, *c, *c);
        Visit(*c->gameObject(), in, true, c);
    }
    // Screen canvases over world ones, then layer and order; ties keep tree
    // order.
    std::stable_sort(w.batches.begin(), w.batches.end(), [](const UiBatch* a, const UiBatch* b) {
        // The list runs from back to front, so a world batch precedes a screen batch even when its
        // layer is higher.
        if (a->overlay != b->overlay) return !a->overlay;
        if (a->layer != b->layer) return a->layer < b->layer;
        return a->order < b->order;
    });
}

// Reads the live list directly, so it needs no earlier Run; the result is in that list's order,
// not in drawing order.
void CanvasUpdate::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    const LiveListOf<Canvas>& live = LiveCanvases();
    for (size_t i = 0; i < live.size(); ++i)
        if (live[i]->enabled() && live[i]->isRootCanvas()) out.push_back(live[i]);
}

const std::vector<UiBatch*>& CanvasUpdate::Batches() { return State().batches; }

// A linear search through the last run's nodes. It gives null for an object that run did not
// record, such as an inactive one.
const UiNode* CanvasUpdate::Find(const GameObject* go) {
    for (const UiBatch* b : State().batches)
        for (const UiNode& n : b->nodes)
            if (n.go == go) return &n;
    return nullptr;
}

void CanvasUpdate::LayoutSubtree(RectTransform& rt) {
    const RectTransform* p = rt.parentRect();
    LayoutOnly(rt, p ? p->rect() : Rect(), p == nullptr);
}

// The point must be in screen pixels, like the corners and the clip.
bool NodeContains(const UiNode& n, const Vector2& q) {
    if (!n.onScreen) return false;
    if (n.clipped && !(q.x >= n.clip.xMin() && q.x <= n.clip.xMax() && q.y >= n.clip.yMin() && q.y <= n.clip.yMax()))
        return false;
    // Inside the convex quad, edges included, whichever way it winds; a flat one
    // holds nothing.
    const Vector2* c = n.corners;
    // The cross product of the diagonals is twice the signed area. Without this test a flat quad
    // would accept points along its line, as every cross product below would be zero there.
    const float area = (c[2].x - c[0].x) * (c[3].y - c[1].y) - (c[3].x - c[1].x) * (c[2].y - c[0].y);
    if (area == 0.0f || !std::isfinite(area)) return false;
    bool pos = false;
    bool neg = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = n.corners[i];
        const Vector2 b = n.corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        // The point is inside when it lies on the same side of all edges. For corners (0,0),
        // (0,1), (1,1), (1,0), the point (2, 0.5) gives -2 at the first edge and +1 at the third,
        // so it is outside. A zero on an edge sets neither flag.
        pos = pos || cross > 0.0f;
        neg = neg || cross < 0.0f;
    }
    return !(pos && neg);
}

}  // namespace engine::ui
