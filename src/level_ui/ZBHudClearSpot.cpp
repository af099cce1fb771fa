#include "level_ui/ZBHudClearSpot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The spots of one row, x = clamp(cx + i * step, lo, hi) for i in [-n, n]: the one nearest
// `centre` that the blocks across the row leave free, the first in i among equals, as a scan of
// every spot in order finds it. Walked out from the centre on both sides, jumping over a block
// at once: a row of spots under the board would otherwise test each of its spots against it.
struct Row {
    float cx, lo, hi, step, half, width, centreX, dy2;
    int n;
    std::span<const engine::Rect> blocks;

    float X(int i) const { return std::clamp(cx + static_cast<float>(i) * step, lo, hi); }
    float D(float x) const { return (x - centreX) * (x - centreX) + dy2; }
    // The block a spot at x overlaps (as Rect::Overlaps has it; the row's height is shared), or null.
    const engine::Rect* Blocker(float x) const {
        const float x0 = x - half, x1 = x0 + width;
        for (const engine::Rect& b : blocks)
            if (x1 > b.xMin() && x0 < b.xMax()) return &b;
        return nullptr;
    }
    // Spots past a block stay under it for as many whole steps as its overlap holds, less one
    // for rounding: never further than its last covered spot.
    static int Jump(float overlap, float step) {
        const float k = std::floor(overlap / step) - 1.0f;
        return k > 1.0f ? static_cast<int>(std::min(k, 1e6f)) : 1;
    }

    // The nearest free spot; false when the row has none nearer than `limit` (when `limited`).
    bool Nearest(bool limited, float limit, float& bestD, float& bestX) const {
        // x grows with i and the distance falls, then rises: p is the first spot at or past the centre.
        int a = -n, b = n + 1;
        while (a < b) {
            const int m = a + (b - a) / 2;
            if (X(m) >= centreX) b = m; else a = m + 1;
        }
        const int p = a;
        bool right = false, left = false;
        float dR = 0.0f, xR = 0.0f, dL = 0.0f, xL = 0.0f;
        for (int i = p; i <= n;) {
            const float x = X(i), d = D(x);
            if (limited && d >= limit) break;
            const engine::Rect* blk = Blocker(x);
            if (!blk) {
                right = true, dR = d, xR = x;
                break;
            }
            if (x >= hi) break;  // the rest sit here too
            i += Jump(blk->xMax() - (x - half), step);
        }
        for (int i = p - 1; i >= -n;) {
            const float x = X(i), d = D(x);
            if ((limited && d >= limit) || (right && d > dR)) break;
            const engine::Rect* blk = Blocker(x);
            if (!blk) {
                left = true, dL = d, xL = x;
                // An earlier spot as near (rounding, or the clamp's repeats) is the one the scan keeps.
                for (int k = i - 1; k >= -n; --k) {
                    const float xk = X(k);
                    if (D(xk) != dL) break;
                    if (!Blocker(xk)) xL = xk;
                }
                break;
            }
            if (x <= lo) break;
            const float x1 = (x - half) + width;
            i -= Jump(x1 - blk->xMin(), step);
        }
        if (!left && !right) return false;
        const bool takeLeft = left && (!right || dL <= dR);
        bestD = takeLeft ? dL : dR;
        bestX = takeLeft ? xL : xR;
        return true;
    }
};

bool Search(const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
            std::span<const engine::Rect> blocked, float step, engine::Rect& out) {
    // Kept: the search runs every frame, often with the blocks of the call before.
    static std::vector<engine::Rect> sortedFor;
    static std::vector<uint32_t> byBottom, across;
    static std::vector<engine::Rect> acrossRow;
    // Rows rise with j, so a block joins the rows once their top passes its bottom and leaves
    // them for good once their bottom reaches its top: each row reads only the blocks across it,
    // in the order given.
    if (!std::equal(blocked.begin(), blocked.end(), sortedFor.begin(), sortedFor.end(), SameRect)) {
        sortedFor.assign(blocked.begin(), blocked.end());
        byBottom.clear();
        for (uint32_t k = 0; k < blocked.size(); ++k) {
            const engine::Rect& b = blocked[k];
            // A NaN edge fails every comparison: such a block is across no row.
            if (!std::isnan(b.yMin()) && !std::isnan(b.yMax())) byBottom.push_back(k);
        }
        std::sort(byBottom.begin(), byBottom.end(), [&blocked](uint32_t a, uint32_t b) {
            const float ya = blocked[a].yMin(), yb = blocked[b].yMin();
            return ya < yb || (ya == yb && a < b);
        });
    }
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
        // in floats too). A row the clamp repeats answers as it did.
        float lastY = 0.0f;
        bool anyRow = false;
        size_t joined = 0;
        across.clear();
        for (int j = -ny; j <= ny; ++j) {
            const float y = std::clamp(cy + static_cast<float>(j) * step, loY, hiY);
            if (anyRow && y == lastY) continue;
            if (found && (y - centre.y) * (y - centre.y) >= best) continue;
            anyRow = true, lastY = y;
            const float rowMin = y - size.y / 2.0f, rowMax = rowMin + size.y;
            for (; joined < byBottom.size() && rowMax > blocked[byBottom[joined]].yMin(); ++joined)
                across.insert(std::lower_bound(across.begin(), across.end(), byBottom[joined]), byBottom[joined]);
            acrossRow.clear();
            size_t kept = 0;
            for (const uint32_t k : across) {
                if (!(rowMin < blocked[k].yMax())) continue;  // below this row's bottom, and every later one's
                across[kept++] = k;
                acrossRow.push_back(blocked[k]);
            }
            across.resize(kept);
            const Row row{cx, loX, hiX, step, size.x / 2.0f, size.x, centre.x, (y - centre.y) * (y - centre.y), nx,
                          acrossRow};
            float d = 0.0f, x = 0.0f;
            if (!row.Nearest(found, best, d, x)) continue;
            found = true, best = d;
            out = engine::Rect(x - size.x / 2.0f, y - size.y / 2.0f, size.x, size.y);
        }
        if (found) return true;
    }
    return false;
}

// The search tries every spot against every blocked rectangle, and the HUD asks it for each of
// its boxes every frame; while the camera and the boxes hold still the answers do too, so the
// last few are kept with the exact question they answered.
struct Answer {
    uint64_t key = 0;  // QuestionKey of the question: most misses end there
    engine::Vector2 centre;
    std::vector<engine::Vector2> sizes;
    engine::Rect bounds;
    std::vector<engine::Rect> blocked;
    float step = 0.0f;
    bool found = false;
    engine::Rect spot;

    bool Answers(uint64_t k, const engine::Vector2& c, std::span<const engine::Vector2> s, const engine::Rect& b,
                 std::span<const engine::Rect> blocks, float st) const {
        return k == key && c.x == centre.x && c.y == centre.y && st == step && SameRect(b, bounds) &&
               std::equal(s.begin(), s.end(), sizes.begin(), sizes.end(),
                          [](const engine::Vector2& p, const engine::Vector2& q) { return p.x == q.x && p.y == q.y; }) &&
               std::equal(blocks.begin(), blocks.end(), blocked.begin(), blocked.end(), SameRect);
    }
};

// FNV-1a over the question's floats, bit for bit.
uint64_t QuestionKey(const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
                     std::span<const engine::Rect> blocked, float step) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    mix(centre.x), mix(centre.y), mix(step);
    mix(bounds.x), mix(bounds.y), mix(bounds.width), mix(bounds.height);
    h = (h ^ sizes.size()) * 1099511628211ull;
    for (const engine::Vector2& v : sizes) mix(v.x), mix(v.y);
    h = (h ^ blocked.size()) * 1099511628211ull;
    for (const engine::Rect& r : blocked) mix(r.x), mix(r.y), mix(r.width), mix(r.height);
    return h;
}

}  // namespace

bool Find(const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
          std::span<const engine::Rect> blocked, float step, engine::Rect& out) {
    if (step <= 0.0f) return false;
    static std::array<Answer, 8> kept;
    static size_t next = 0;
    const uint64_t key = QuestionKey(centre, sizes, bounds, blocked, step);
    for (const Answer& a : kept) {
        if (!a.Answers(key, centre, sizes, bounds, blocked, step)) continue;
        if (a.found) out = a.spot;
        return a.found;
    }
    Answer& a = kept[next];
    next = (next + 1) % kept.size();
    a.key = key;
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
