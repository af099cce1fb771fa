/*
 * Collects the visible graphics of the canvases into one list of vertices, indices and draw
 * commands. The builder refreshes the canvases first, then walks their batches in order and lets
 * each graphic add its own quads through a context describing its place, alpha and clip.
 * Rectangles end up as quads, and a quad extends the last command or opens a new one. The list's
 * current effect is shared state: it is set just before a graphic draws and reset right after.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// The grey-scale and brightness materials the interface swaps onto its images.
UiEffect EffectOf(const Material* m) {
    UiEffect e;
    if (!m) return e;
    if (m->properties.Has("_Grayscale")) e.grayscale = std::clamp(m->properties.GetFloat("_Grayscale"), 0.0f, 1.0f);
    if (m->properties.Has("_Brightness")) e.brightness = std::max(m->properties.GetFloat("_Brightness"), 0.0f);
    // Clamp and max let a NaN through, and max an infinite brightness, so such values fall back to
    // no change. A NaN would also never compare equal to itself, which would keep quads from
    // joining.
    if (!std::isfinite(e.grayscale)) e.grayscale = 0.0f;
    if (!std::isfinite(e.brightness)) e.brightness = 1.0f;
    return e;
}

}  // namespace

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    effect = {};
}

void UiDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uv)[4], const Color& color,
                         const Texture2D* texture, const Rect* clip) {
    const bool clipped = clip != nullptr;
    // Only the last command is considered, which keeps the draw order: quads with textures A, B, A
    // give three commands. Clips are compared by value, so equal masks from different nodes still
    // join.
    const bool joins =
        !commands.empty() && commands.back().texture == texture && commands.back().effect == effect &&
        commands.back().clipped == clipped &&
        (!clipped || (commands.back().clip.x == clip->x && commands.back().clip.y == clip->y &&
                      commands.back().clip.width == clip->width && commands.back().clip.height == clip->height));
    if (!joins) {
        UiDrawCommand c;
        c.texture = texture;
        c.effect = effect;
        c.clipped = clipped;
        if (clipped) c.clip = *clip;
        // Taken before this quad's indices are added, so the command starts exactly at them.
        c.firstIndex = static_cast<uint32_t>(indices.size());
        commands.push_back(c);
    }
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uv[i], color});
    // Two triangles sharing the diagonal from bottom-left to top-right. With base 8 the indices
    // are 8, 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
}

void UiDrawList::AddRect(const Rect& r, const Color& color, const Texture2D* texture, const Rect& uvRect,
                         const Rect* clip) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const Vector2 uv[4] = {{uvRect.x, uvRect.y},
                           {uvRect.x, uvRect.y + uvRect.height},
                           {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                           {uvRect.x + uvRect.width, uvRect.y}};
    AddQuad(corners, uv, color, texture, clip);
}

void BuildScreenDrawList(UiDrawList& out) {
    out.Clear();
    CanvasUpdate::Run();
    for (const UiBatch* b : CanvasUpdate::Batches()) {
        for (const UiNode& n : b->nodes) {
            Graphic* g = n.graphic;
            if (!g || !g->enabled() || !n.onScreen || n.alpha <= 0.0f) continue;
            if (n.clipped) {
                // Wholly outside its mask: nothing to clip, nothing to draw.
                float x0 = n.corners[0].x, x1 = x0, y0 = n.corners[0].y, y1 = y0;
                // The corners may be turned, so the test uses the box around them. A box that
                // merely touches the mask's edge is skipped too.
                for (const Vector2& p : n.corners) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                if (x1 <= n.clip.xMin() || x0 >= n.clip.xMax() || y1 <= n.clip.yMin() || y0 >= n.clip.yMax()) continue;
            }
            DrawContext ctx;
            ctx.rect = n.rect;
            ctx.toCanvas = n.toCanvas;
            ctx.root = b->root;
            ctx.projected = b->projected;
            ctx.toScreen = b->canvasToScreen * n.toCanvas;
            ctx.alpha = n.alpha;
            // Points into the batch's node, so it is good only for the call below; a command
            // stores its own copy of the rectangle.
            ctx.clip = n.clipped ? &n.clip : nullptr;
            out.effect = EffectOf(g->material.Get());
            g->Populate(out, ctx);
            out.effect = {};
        }
    }
}

}  // namespace engine::ui
