#include "board/ZBTileGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"

using engine::Vector3;

namespace {

uint64_t gEpoch = 1;
uint64_t gBuilds = 0;

// Lists in use at once: the builder's and the two surface lists, and a few more while
// levels change over.
constexpr size_t kIndices = 8;
std::array<ZBTileGrid, kIndices> gIndices;
size_t gNextIndex = 0;

// Padding of a search box against the rounding of the distance tests it stands for.
double Pad(double reach, double at) { return reach * 1e-4 + std::fabs(at) * 1e-6 + 1e-6; }

}  // namespace

ZBTileGrid& ZBTileGrid::For(const List& list) {
    for (ZBTileGrid& g : gIndices)
        if (g.list_ == &list) {
            if (!g.Holds(list)) g.Build(list);
            return g;
        }
    ZBTileGrid& g = gIndices[gNextIndex];
    gNextIndex = (gNextIndex + 1) % kIndices;
    g.Build(list);
    return g;
}

void ZBTileGrid::TilesChanged() { ++gEpoch; }

uint64_t ZBTileGrid::Builds() { return gBuilds; }

bool ZBTileGrid::Holds(const List& list) const {
    return list_ == &list && data_ == list.data() && size_ == list.size() && epoch_ == gEpoch;
}

void ZBTileGrid::Build(const List& list) {
    ++gBuilds;
    list_ = &list;
    data_ = list.data();
    size_ = list.size();
    epoch_ = gEpoch;
    positions_.assign(list.size(), Vector3::zero);
    outside_.clear();

    std::vector<uint32_t> placed;  // list indices with a bucket
    placed.reserve(list.size());
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (size_t i = 0; i < list.size(); ++i) {
        ZBTile* tile = list[i].Get();
        if (!tile) continue;
        const Vector3 p = tile->Position();
        positions_[i] = p;
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) {
            outside_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        placed.push_back(static_cast<uint32_t>(i));
        lo[0] = std::min(lo[0], static_cast<double>(p.x));
        lo[1] = std::min(lo[1], static_cast<double>(p.z));
        hi[0] = std::max(hi[0], static_cast<double>(p.x));
        hi[1] = std::max(hi[1], static_cast<double>(p.z));
    }

    // Buckets of one tile; coarser when the tiles are so spread out that the buckets would
    // outnumber them by far.
    cell_ = static_cast<double>(ZBTilesUtils::tileSize);
    const double budget = 4.0 * static_cast<double>(placed.size()) + 1024.0;
    for (;;) {
        if (placed.empty()) {
            minX_ = minZ_ = 0;
            width_ = depth_ = 0;
            break;
        }
        const double x0 = std::floor(lo[0] / cell_), z0 = std::floor(lo[1] / cell_);
        const double w = std::floor(hi[0] / cell_) - x0 + 1.0, d = std::floor(hi[1] / cell_) - z0 + 1.0;
        if (w * d > budget) {
            cell_ *= 2.0;
            continue;
        }
        minX_ = static_cast<int64_t>(x0);
        minZ_ = static_cast<int64_t>(z0);
        width_ = static_cast<int64_t>(w);
        depth_ = static_cast<int64_t>(d);
        break;
    }

    const size_t buckets = static_cast<size_t>(width_ * depth_);
    start_.assign(buckets + 1, 0);
    order_.assign(placed.size(), 0);
    auto bucketOf = [&](const Vector3& p) {
        const int64_t x = static_cast<int64_t>(std::floor(p.x / cell_)) - minX_;
        const int64_t z = static_cast<int64_t>(std::floor(p.z / cell_)) - minZ_;
        return static_cast<size_t>(z * width_ + x);
    };
    for (uint32_t i : placed) ++start_[bucketOf(positions_[i]) + 1];
    for (size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (uint32_t i : placed) order_[fill[bucketOf(positions_[i])]++] = i;  // ascending per bucket
}

template <class Visit, class Far>
void ZBTileGrid::VisitNear(const Vector3& position, float reach, Visit&& visit, Far&& far) const {
    const double r = static_cast<double>(reach);
    const double x0 = std::floor((position.x - r - Pad(r, position.x)) / cell_) - static_cast<double>(minX_);
    const double x1 = std::floor((position.x + r + Pad(r, position.x)) / cell_) - static_cast<double>(minX_);
    const double z0 = std::floor((position.z - r - Pad(r, position.z)) / cell_) - static_cast<double>(minZ_);
    const double z1 = std::floor((position.z + r + Pad(r, position.z)) / cell_) - static_cast<double>(minZ_);
    const bool finite = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(z0) && std::isfinite(z1);
    auto whole = [&] {
        for (size_t i = 0; i < size_; ++i) visit(static_cast<uint32_t>(i));
    };
    if (!finite) return whole();
    // The box clamped to the buckets (empty when it misses them all).
    auto clamp = [](double v, int64_t n) { return static_cast<int64_t>(std::clamp(v, -1.0, static_cast<double>(n))); };
    const int64_t bx0 = std::max<int64_t>(clamp(x0, width_), 0), bx1 = std::min(clamp(x1, width_), width_ - 1);
    const int64_t bz0 = std::max<int64_t>(clamp(z0, depth_), 0), bz1 = std::min(clamp(z1, depth_), depth_ - 1);
    const double px = position.x, pz = position.z;
    // Position from the buckets' corner, and a pad against the rounding of the bucketing's
    // division: no tile bucketed in a column lies nearer in x and z than its gap says.
    const double rx = px - static_cast<double>(minX_) * cell_, rz = pz - static_cast<double>(minZ_) * cell_;
    const double pad = cell_ * 4e-6 + (std::fabs(px) + std::fabs(pz)) * 2e-6;
    auto gap = [this, pad](double p, int64_t b) {
        const double lo = static_cast<double>(b) * cell_;
        return std::max(std::max(lo - p, p - lo - cell_) - pad, 0.0);
    };
    auto bucket = [&](int64_t x, int64_t z) {
        const size_t b = static_cast<size_t>(z * width_ + x);
        if (start_[b] == start_[b + 1]) return;
        const double gx = gap(rx, x), gz = gap(rz, z);
        if (far(gx * gx + gz * gz)) return;
        for (uint32_t k = start_[b]; k < start_[b + 1]; ++k) visit(order_[k]);
    };
    const double ox = std::floor(px / cell_) - static_cast<double>(minX_);
    const double oz = std::floor(pz / cell_) - static_cast<double>(minZ_);
    const bool own = ox >= static_cast<double>(bx0) && ox <= static_cast<double>(bx1) &&
                     oz >= static_cast<double>(bz0) && oz <= static_cast<double>(bz1);
    if (!own) {
        // A box over more buckets than there are tiles: the list in order.
        if ((x1 - x0 + 1.0) * (z1 - z0 + 1.0) > static_cast<double>(size_)) return whole();
        for (uint32_t i : outside_) visit(i);
        for (int64_t z = bz0; z <= bz1; ++z)
            for (int64_t x = bx0; x <= bx1; ++x) bucket(x, z);
        return;
    }
    // Rings of buckets around position's own, nearest first, until far says no ring further out
    // can hold a nearer tile: a wide reach over a board costs what the tiles near position do.
    for (uint32_t i : outside_) visit(i);
    const int64_t cx = static_cast<int64_t>(ox), cz = static_cast<int64_t>(oz);
    const int64_t rings = std::max({cx - bx0, bx1 - cx, cz - bz0, bz1 - cz});
    // Ring k lies (k - 1) buckets beyond the nearest edge of position's own.
    const double fx = rx - static_cast<double>(cx) * cell_, fz = rz - static_cast<double>(cz) * cell_;
    const double edge = std::min({fx, cell_ - fx, fz, cell_ - fz});
    bucket(cx, cz);
    for (int64_t k = 1; k <= rings; ++k) {
        const double ring = std::max(0.0, static_cast<double>(k - 1) * cell_ + edge - pad);
        if (far(ring * ring)) break;
        const int64_t xa = std::max(cx - k, bx0), xb = std::min(cx + k, bx1);
        if (cz - k >= bz0)
            for (int64_t x = xa; x <= xb; ++x) bucket(x, cz - k);
        if (cz + k <= bz1)
            for (int64_t x = xa; x <= xb; ++x) bucket(x, cz + k);
        const int64_t za = std::max(cz - k + 1, bz0), zb = std::min(cz + k - 1, bz1);
        if (cx - k >= bx0)
            for (int64_t z = za; z <= zb; ++z) bucket(cx - k, z);
        if (cx + k <= bx1)
            for (int64_t z = za; z <= zb; ++z) bucket(cx + k, z);
    }
}

ZBTile* ZBTileGrid::FirstAt(const Vector3& position) const {
    // IsTileAtPosition's radius: the integer half of the tile size.
    const float half = static_cast<float>(ZBTilesUtils::tileSize / 2);
    uint32_t first = std::numeric_limits<uint32_t>::max();
    ZBTile* found = nullptr;
    VisitNear(
        position, half,
        [&](uint32_t i) {
            if (i >= first) return;
            ZBTile* tile = (*list_)[i].Get();
            if (!tile || !((tile->Position() - position).magnitude() < half)) return;
            first = i;
            found = tile;
        },
        [](double) { return false; });
    return found;
}

ZBTile* ZBTileGrid::Closest(const Vector3& position, float maxCheckDist, bool ignoreOpenGaps) const {
    const float maxSqr = maxCheckDist * maxCheckDist;
    float best = maxSqr;
    uint32_t bestIndex = std::numeric_limits<uint32_t>::max();
    ZBTile* found = nullptr;
    // The answer is the least (distance, list index) however the candidates come, so a bucket
    // that cannot hold a tile as near as the best so far is passed over. The float distance may
    // round a little below the true one: the bound is shrunk by far more than that.
    VisitNear(
        position, std::fabs(maxCheckDist),
        [&](uint32_t i) {
            ZBTile* tile = (*list_)[i].Get();
            if (!tile) return;
            const float d = (tile->Position() - position).sqrMagnitude();
            if (!(d < maxSqr) || d > best || (d == best && i > bestIndex)) return;
            if (ignoreOpenGaps) {
                ZBTileGroup* group = tile->ParentGroup();
                if (group && group->IsOpenGap()) return;
            }
            best = d;
            bestIndex = i;
            found = tile;
        },
        [&](double gapSqr) { return gapSqr * (1.0 - 1e-5) > static_cast<double>(best); });
    return found;
}
