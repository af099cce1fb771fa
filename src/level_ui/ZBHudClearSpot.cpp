#include "level_ui/ZBHudClearSpot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/input/Input.h"

namespace ZBHudClearSpot {

void CellRects(const engine::Camera& cam, std::span<ZBTileGroup* const> cells, std::vector<engine::Rect>& out) {
    out.clear();
    const engine::Camera::ScreenProjector toScreen(cam);
    for (const ZBTileGroup* cell : cells) {
        if (!cell) continue;
        const engine::Vector3 top = cell->GetTileTop();
        const engine::Vector3 c = cell->GetGlobalCenter();
        // A group's half-size in world units is its size in tiles (tiles are two units wide).
        const float hx = static_cast<float>(cell->groupSize.x), hz = static_cast<float>(cell->groupSize.z);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool seen = true;
        for (int i = 0; i < 4; ++i) {
            const engine::Vector3 s = toScreen({c.x + (i & 1 ? hx : -hx), top.y, c.z + (i & 2 ? hz : -hz)});
            seen = seen && s.z > 0.0f;
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        if (seen) out.push_back(engine::Rect::MinMaxRect(x0, y0, x1, y1));
    }
}

bool ObjectRect(const engine::Camera::ScreenProjector& toScreen, const engine::Bounds& world, engine::Rect& out) {
    const float screenArea = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
    const engine::Vector3 lo = world.min(), hi = world.max();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool seen = true;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 s = toScreen({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        seen = seen && s.z > 0.0f;
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    if (!seen || (x1 - x0) * (y1 - y0) > screenArea / 4.0f) return false;
    out = engine::Rect::MinMaxRect(x0, y0, x1, y1);
    return true;
}

void ObjectRects(const engine::Camera& cam, std::span<const engine::MeshRenderer* const> meshes,
                 std::vector<engine::Rect>& out) {
    out.clear();
    const engine::Camera::ScreenProjector toScreen(cam);
    for (const engine::MeshRenderer* mesh : meshes) {
        if (!mesh || !mesh->enabled() || !mesh->gameObject()->activeInHierarchy()) continue;
        if (engine::Rect r; ObjectRect(toScreen, mesh->bounds(), r)) out.push_back(r);
    }
}

namespace {

bool Search(const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
            std::span<const engine::Rect> blocked, float step, engine::Rect& out) {
    for (const engine::Vector2& size : sizes) {
        if (size.x > bounds.width || size.y > bounds.height) continue;
        // Every spot on the grid through the wanted centre, nearest first.
        const float loX = bounds.xMin() + size.x / 2.0f, hiX = bounds.xMax() - size.x / 2.0f;
        const float loY = bounds.yMin() + size.y / 2.0f, hiY = bounds.yMax() - size.y / 2.0f;
        const float cx = std::clamp(centre.x, loX, hiX), cy = std::clamp(centre.y, loY, hiY);
        const int nx = static_cast<int>(std::max(cx - loX, hiX - cx) / step) + 1;
        const int ny = static_cast<int>(std::max(cy - loY, hiY - cy) / step) + 1;
        bool found = false;
        float best = 0.0f;
        // A row's spots share their height: only the blocks across that band can cover one, and
        // a row no nearer than the best spot so far cannot hold a nearer one (dx^2 + dy^2 >= dy^2
        // in floats too). The answer is the full scan's, spot for spot.
        static std::vector<engine::Rect> acrossRow;  // kept: the search runs every frame
        for (int j = -ny; j <= ny; ++j) {
            const float y = std::clamp(cy + static_cast<float>(j) * step, loY, hiY);
            if (found && (y - centre.y) * (y - centre.y) >= best) continue;
            const float rowMin = y - size.y / 2.0f, rowMax = rowMin + size.y;
            acrossRow.clear();
            for (const engine::Rect& b : blocked)
                if (rowMax > b.yMin() && rowMin < b.yMax()) acrossRow.push_back(b);
            for (int i = -nx; i <= nx; ++i) {
                const float x = std::clamp(cx + static_cast<float>(i) * step, loX, hiX);
                const float d = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
                if (found && d >= best) continue;
                const engine::Rect r(x - size.x / 2.0f, y - size.y / 2.0f, size.x, size.y);
                if (std::any_of(acrossRow.begin(), acrossRow.end(), [&r](const engine::Rect& b) { return b.Overlaps(r); }))
                    continue;
                found = true, best = d, out = r;
            }
        }
        if (found) return true;
    }
    return false;
}

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The search tries every spot against every blocked rectangle, and the HUD asks it for each of
// its boxes every frame; while the camera and the boxes hold still the answers do too, so the
// last few are kept with the exact question they answered.
struct Answer {
    engine::Vector2 centre;
    std::vector<engine::Vector2> sizes;
    engine::Rect bounds;
    std::vector<engine::Rect> blocked;
    float step = 0.0f;
    bool found = false;
    engine::Rect spot;

    bool Answers(const engine::Vector2& c, std::span<const engine::Vector2> s, const engine::Rect& b,
                 std::span<const engine::Rect> blocks, float st) const {
        return c.x == centre.x && c.y == centre.y && st == step && SameRect(b, bounds) &&
               std::equal(s.begin(), s.end(), sizes.begin(), sizes.end(),
                          [](const engine::Vector2& p, const engine::Vector2& q) { return p.x == q.x && p.y == q.y; }) &&
               std::equal(blocks.begin(), blocks.end(), blocked.begin(), blocked.end(), SameRect);
    }
};

}  // namespace

bool Find(const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
          std::span<const engine::Rect> blocked, float step, engine::Rect& out) {
    if (step <= 0.0f) return false;
    static std::array<Answer, 8> kept;
    static size_t next = 0;
    for (const Answer& a : kept) {
        if (!a.Answers(centre, sizes, bounds, blocked, step)) continue;
        if (a.found) out = a.spot;
        return a.found;
    }
    Answer& a = kept[next];
    next = (next + 1) % kept.size();
    a.centre = centre;
    a.sizes.assign(sizes.begin(), sizes.end());
    a.bounds = bounds;
    a.blocked.assign(blocked.begin(), blocked.end());
    a.step = step;
    a.found = Search(centre, sizes, bounds, blocked, step, a.spot);
    if (a.found) out = a.spot;
    return a.found;
}

}  // namespace ZBHudClearSpot
