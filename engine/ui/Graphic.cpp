/*
 * Turns UI images into textured quads for a draw list, and exposes their settings to field
 * visitors and tweens. Populate first resolves the sprite name to a texture, then fits the
 * rectangle and takes one of three paths: border pieces, a single quad or a partial fill. Shapes
 * are worked out in element space with y up; corners are mapped to the screen last, and one that
 * cannot be mapped drops its whole quad.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenBindings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

ZB_REGISTER_COMPONENT(Image);
ZB_REGISTER_COMPONENT(RectMask2D);

// Colour and fade tweens reach a graphic's colour and a group's alpha.
[[maybe_unused]] const bool zbGraphicColor = tween::TweenBindings::RegisterColor<Graphic>(
    [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; });
[[maybe_unused]] const bool zbGroupAlpha = tween::TweenBindings::RegisterAlpha<CanvasGroup>(
    [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });

// The flat path always succeeds. The projected one goes through the root canvas, so root must be
// set, and screen may be used only when the result is true.
bool DrawContext::Map(const Vector2& local, Vector2& screen) const {
    if (!projected) {
        screen = toScreen.Apply(local);
        return true;
    }
    return root->CanvasToScreen(toCanvas.Apply(local), screen);
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferredHeight());
}

Rect Sprite::PixelRect() const {
    if (!texture) return rect;
    if (rect.width > 0.0f && rect.height > 0.0f) return rect;
    return Rect(0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height));
}

// A rect at 32,0 of 32x64 in a 128x64 texture gives u 0.25 to 0.5 and v 0 to 1. With no usable
// texture the full range comes back, which avoids a division by zero.
Rect Sprite::UvRect() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const Rect p = PixelRect();
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    return Rect(p.x / w, p.y / h, p.width / w, p.height / h);
}

Sprite Sprite::FromTexture(const std::string& resourceName) {
    Sprite s;
    s.name = resourceName;
    s.texture = TextureLibrary::Find(resourceName);
    return s;
}

namespace {

// Emits a quad of element-space corners, with uvs, through the context's map.
void EmitQuad(UiDrawList& out, const DrawContext& ctx, const Vector2 (&local)[4], const Vector2 (&uv)[4],
              const Color& color, const Texture2D* texture) {
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i)
        if (!ctx.Map(local[i], screen[i])) return;
    out.AddQuad(screen, uv, color, texture, ctx.clip);
}

void EmitRect(UiDrawList& out, const DrawContext& ctx, const Rect& r, const Rect& uv, const Color& color,
              const Texture2D* texture) {
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    EmitQuad(out, ctx, local, uvs, color, texture);
}

// The point of a rect's border the ray from c at angle a (radians, from +x,
// counter-clockwise) meets.
Vector2 BorderPoint(const Rect& r, const Vector2& c, float a) {
    const float dx = std::cos(a);
    const float dy = std::sin(a);
    float t = 1e30f;
    // Each wall ahead of the ray gives a distance and the nearest wins. The 1e-6 margin matters
    // when c lies on the border: the cosine of a float pi/2 is about -4e-8, which from the middle
    // of the left edge would meet the left wall at distance 0 and collapse the point onto c.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    return {c.x + dx * t, c.y + dy * t};
}

Vector2 UvAt(const Rect& r, const Rect& uv, const Vector2& p) {
    const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + uv.width * u, uv.y + uv.height * v};
}

// A fan from c sweeping span radians from start (negative: clockwise), as
// triangles.
void EmitFan(UiDrawList& out, const DrawContext& ctx, const Rect& r, const Rect& uv, const Vector2& c, float start,
             float span, const Color& color, const Texture2D* texture) {
    if (span == 0.0f) return;
    // Break the sweep at every corner so each piece lies on one edge.
    const Vector2 corners[4] = {{r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
    float cuts[4];  // one at most per corner, kept in order
    int n = 0;
    for (const Vector2& k : corners) {
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // Into the sweep's range measured from start in its direction.
        float rel = (a - start) * (span > 0 ? 1.0f : -1.0f);
        const float two = 2.0f * 3.14159265358979f;
        // fmod keeps the sign of its input, hence the added turn: rel ends up as the angle
        // travelled from start until this corner is reached.
        rel = std::fmod(rel, two);
        if (rel < 0) rel += two;
        // Corners at the very start or end of the sweep are left out, as they would give slivers
        // of no area.
        if (rel > 1e-5f && rel < std::fabs(span) - 1e-5f) {
            int at = n++;
            // Insertion sort. For a full clockwise sweep of a square from the bottom, the loop
            // finds the corners at 225, 135, 45 and 315 degrees and stores 45, 135, 225, 315, so
            // five pieces follow.
            for (; at > 0 && cuts[at - 1] > rel; --at) cuts[at] = cuts[at - 1];
            cuts[at] = rel;
        }
    }
    float prev = 0.0f;
    const float dir = span > 0 ? 1.0f : -1.0f;
    for (int i = 0; i <= n; ++i) {
        const float next = i < n ? cuts[i] : std::fabs(span);
        const Vector2 p0 = BorderPoint(r, c, start + dir * prev);
        const Vector2 p1 = BorderPoint(r, c, start + dir * next);
        const Vector2 local[4] = {c, p0, p1, p1};
        const Vector2 uvs[4] = {UvAt(r, uv, c), UvAt(r, uv, p0), UvAt(r, uv, p1), UvAt(r, uv, p1)};
        EmitQuad(out, ctx, local, uvs, color, texture);
        prev = next;
    }
}

}  // namespace

void Image::ResolveSprite() {
    // Nothing happens until the name changes; spriteRect and spriteBorder are read only at that
    // moment.
    if (spriteName == resolvedName_) return;
    if (spriteName.empty()) {
        // A name taken away takes its texture with it; a sprite set by code, with no name, stays.
        sprite = Sprite{};
        resolvedName_.clear();
        return;
    }
    // Recorded before the load, so a missing texture is logged once and not at each draw.
    resolvedName_ = spriteName;
    sprite = Sprite::FromTexture(spriteName);
    if (!sprite.texture) Log::Error("[Image] cannot load sprite texture \"" + spriteName + "\"", gameObject());
    if (spriteRect.z > 0 && spriteRect.w > 0)
        sprite.rect = Rect(spriteRect.x, spriteRect.y, spriteRect.z, spriteRect.w);
    sprite.border = spriteBorder;
}

float Image::preferredWidth() const {
    if (!sprite.texture) return 0.0f;
    // A bordered image can stretch its middle, so it asks only for its two side borders: left 10
    // and right 12 give 22, whatever the texture's width.
    return type == ImageType::Sliced || type == ImageType::Tiled ? sprite.border.x + sprite.border.z
                                                                 : sprite.PixelRect().width;
}

float Image::preferredHeight() const {
    if (!sprite.texture) return 0.0f;
    return type == ImageType::Sliced || type == ImageType::Tiled ? sprite.border.y + sprite.border.w
                                                                 : sprite.PixelRect().height;
}

void Image::Populate(UiDrawList& out, const DrawContext& ctx) {
    // Done before the early returns, so even a fully transparent image loads its sprite.
    ResolveSprite();
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) return;
    const Texture2D* tex = sprite.texture;
    const Rect uv = sprite.UvRect();
    Rect r = ctx.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) return;

    if (preserveAspect && tex && (type == ImageType::Simple || type == ImageType::Filled)) {
        const Rect p = sprite.PixelRect();
        if (p.width > 0 && p.height > 0) {
            const float aspect = p.width / p.height;
            // Shrinks the side that is too long and centres the result. A 64x32 sprite in a
            // 100x100 rect has aspect 2 against 1, so the height becomes 50 and y moves up by 25.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }

    if ((type == ImageType::Sliced || type == ImageType::Tiled) && tex && sprite.HasBorder()) {
        const Rect p = sprite.PixelRect();
        Vector4 b = sprite.border;
        // Borders wider than the rectangle shrink together.
        const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
        // Bottom and top borders of 30 in a 40 high rect scale by 2/3 to 20 each, leaving no
        // middle row. The axes scale independently.
        const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
        const float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
        // The uvs use the unscaled borders, so a shrunk corner still shows its whole art, squeezed
        // rather than cropped.
        const float us[4] = {uv.xMin(), uv.xMin() + uv.width * (b.x / p.width), uv.xMax() - uv.width * (b.z / p.width),
                             uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * (b.y / p.height),
                             uv.yMax() - uv.height * (b.w / p.height), uv.yMax()};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                EmitRect(out, ctx, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                         Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), c, tex);
            }
        return;
    }

    if (type != ImageType::Filled) {
        EmitRect(out, ctx, r, uv, c, tex);
        return;
    }

    // The finite test comes first because clamp lets NaN through, and NaN would also slip past the
    // <= 0 test.
    const float amount = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const float pi = 3.14159265358979f;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect f = r;
            Rect fu = uv;
            // Position and uv are cut by the same share, so the image is revealed, not squeezed.
            // With width 200, amount 0.25 and origin 1, the quad covers the last 50 units and the
            // last quarter of u.
            f.width = r.width * amount;
            fu.width = uv.width * amount;
            if (fillOrigin == 1) {
                f.x = r.xMax() - f.width;
                fu.x = uv.xMax() - fu.width;
            }
            EmitRect(out, ctx, f, fu, c, tex);
            break;
        }
        case FillMethod::Vertical: {
            Rect f = r;
            Rect fu = uv;
            f.height = r.height * amount;
            fu.height = uv.height * amount;
            if (fillOrigin == 1) {
                f.y = r.yMax() - f.height;
                fu.y = uv.yMax() - fu.height;
            }
            EmitRect(out, ctx, f, fu, c, tex);
            break;
        }
        case FillMethod::Radial90: {
            // From the origin corner, sweeping from one edge to the other.
            static const Vector2 origins[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Clamped because it indexes the tables: 0 is bottom left, then top left, top right
            // and bottom right.
            const int o = std::clamp(fillOrigin, 0, 3);
            const Vector2 cpt{r.x + r.width * origins[o].x, r.y + r.height * origins[o].y};
            const float starts[4] = {pi * 0.5f, 0.0f, -pi * 0.5f, pi};  // clockwise starts
            // Both directions cover the same quarter, so counter-clockwise begins at the other
            // edge. At origin 0, clockwise runs from 90 degrees towards 0, counter-clockwise from
            // 0 towards 90.
            const float start = fillClockwise ? starts[o] : starts[o] - pi * 0.5f;
            EmitFan(out, ctx, r, uv, cpt, start, (fillClockwise ? -1.0f : 1.0f) * amount * pi * 0.5f, c, tex);
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 origins[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const int o = std::clamp(fillOrigin, 0, 3);
            const Vector2 cpt{r.x + r.width * origins[o].x, r.y + r.height * origins[o].y};
            const float starts[4] = {pi, pi * 0.5f, 0.0f, -pi * 0.5f};
            // The same swap over half a turn, now from the middle of an edge: at origin 0,
            // clockwise goes from 180 degrees towards 0, counter-clockwise from 0 towards 180.
            const float start = fillClockwise ? starts[o] : starts[o] - pi;
            EmitFan(out, ctx, r, uv, cpt, start, (fillClockwise ? -1.0f : 1.0f) * amount * pi, c, tex);
            break;
        }
        case FillMethod::Radial360: {
            const Vector2 cpt{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            const float starts[4] = {-pi * 0.5f, 0.0f, pi * 0.5f, pi};  // bottom, right, top, left
            const int o = std::clamp(fillOrigin, 0, 3);
            // A full turn starts and ends on the same ray, so the direction needs no shift of the
            // start.
            EmitFan(out, ctx, r, uv, cpt, starts[o], (fillClockwise ? -1.0f : 1.0f) * amount * 2.0f * pi, c, tex);
            break;
        }
    }
}

void Graphic::Fields(FieldVisitor& v) {
    ZB_FIELD(v, color);
    ZB_FIELD(v, raycastTarget);
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    // Only the name is visited, not the sprite itself; ResolveSprite finds the texture again from
    // it.
    v.Field("sprite", spriteName);
    ZB_FIELD(v, spriteRect);
    ZB_FIELD(v, spriteBorder);
    v.Field("imageType", type);  // "type" names the component in data
    ZB_FIELD(v, fillMethod);
    ZB_FIELD(v, fillOrigin);
    ZB_FIELD(v, fillClockwise);
    ZB_FIELD(v, fillAmount);
    ZB_FIELD(v, fillCenter);
    ZB_FIELD(v, preserveAspect);
}

}  // namespace engine::ui
