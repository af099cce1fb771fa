#include "engine/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates are clamped to 21 bits each, so three pack into one key. Clamping and
// flooring are both monotone, so boxes that meet still share a cell after it.
constexpr int32_t kCoordLimit = 1 << 20;

int32_t CellCoord(float v, int axis) {
    const float c = std::floor(v * (axis == 1 ? 1.0f / QueryGrid::kCellHeight : 1.0f / QueryGrid::kCell));
    if (c <= static_cast<float>(-kCoordLimit)) return -kCoordLimit;
    if (c >= static_cast<float>(kCoordLimit - 1)) return kCoordLimit - 1;
    return static_cast<int32_t>(c);
}

uint64_t Key(int32_t x, int32_t y, int32_t z) {
    auto part = [](int32_t c) { return static_cast<uint64_t>(c + kCoordLimit); };
    return part(x) | part(y) << 21 | part(z) << 42;
}

// Every bit of the key reaches the slot's bits (a murmur finaliser). A product's middle bits
// alone ignore a key's top ones: cells a multiple of 16 apart along z took the same slot, and a
// crowd's long board grew chains that every lookup walked.
size_t Hash(uint64_t key, size_t mask) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & mask;
}

bool GridTouches(const Vector3& aLo, const Vector3& aHi, const Vector3& lo, const Vector3& hi) {
    return aLo.x <= hi.x && aHi.x >= lo.x && aLo.y <= hi.y && aHi.y >= lo.y && aLo.z <= hi.z && aHi.z >= lo.z;
}

}  // namespace

int64_t QueryGrid::Range::Cells() const {
    // At most 2^21 a side, so the product of three would overflow: stop once past any limit.
    int64_t n = 1;
    for (int a = 0; a < 3; ++a) n = std::min<int64_t>(n * (static_cast<int64_t>(hi[a]) - lo[a] + 1), int64_t{1} << 40);
    return n;
}

bool QueryGrid::RangeOf(const Vector3& lo, const Vector3& hi, Range& out) {
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        if (!(l[a] <= h[a])) return false;  // empty, or not a number: meets nothing
        out.lo[a] = CellCoord(l[a], a);
        out.hi[a] = CellCoord(h[a], a);
    }
    return true;
}

void QueryGrid::Clear() {
    for (std::vector<int>& cell : cells_) cell.clear();
    larges_.clear();
    bounds_.clear();
    records_.clear();
}

int QueryGrid::FindCell(uint64_t key) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t s = Hash(key, mask);; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.cell < 0) return -1;
        if (slot.key == key) return slot.cell;
    }
}

int QueryGrid::CellFor(uint64_t key) {
    if ((cells_.size() + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t s = Hash(key, mask);
    for (; slots_[s].cell >= 0; s = (s + 1) & mask)
        if (slots_[s].key == key) return slots_[s].cell;
    slots_[s] = {key, static_cast<int32_t>(cells_.size())};
    // Room for a dense crowd at once, so the pawns swaying across a cell's border do not
    // grow it step after step.
    cells_.emplace_back().reserve(32);
    return slots_[s].cell;
}

void QueryGrid::Grow() {
    const size_t size = std::max<size_t>(64, slots_.size() * 2);
    std::vector<Slot> slots(size);
    const size_t mask = size - 1;
    for (const Slot& old : slots_) {
        if (old.cell < 0) continue;
        size_t s = Hash(old.key, mask);
        while (slots[s].cell >= 0) s = (s + 1) & mask;
        slots[s] = old;
    }
    slots_ = std::move(slots);
}

void QueryGrid::Link(int entry) {
    Record& r = records_[static_cast<size_t>(entry)];
    r.live = true;
    if (r.large >= 0) {
        r.large = static_cast<int>(larges_.size());
        larges_.push_back(entry);
        return;
    }
    const Range& g = r.range;
    for (int32_t z = g.lo[2]; z <= g.hi[2]; ++z)
        for (int32_t y = g.lo[1]; y <= g.hi[1]; ++y)
            for (int32_t x = g.lo[0]; x <= g.hi[0]; ++x) cells_[static_cast<size_t>(CellFor(Key(x, y, z)))].push_back(entry);
}

void QueryGrid::Unlink(int entry) {
    Record& r = records_[static_cast<size_t>(entry)];
    r.live = false;
    if (r.large >= 0) {
        const int moved = larges_.back();
        larges_[static_cast<size_t>(r.large)] = moved;
        records_[static_cast<size_t>(moved)].large = r.large;
        larges_.pop_back();
        return;
    }
    const Range& g = r.range;
    for (int32_t z = g.lo[2]; z <= g.hi[2]; ++z)
        for (int32_t y = g.lo[1]; y <= g.hi[1]; ++y)
            for (int32_t x = g.lo[0]; x <= g.hi[0]; ++x) {
                std::vector<int>& cell = cells_[static_cast<size_t>(FindCell(Key(x, y, z)))];
                auto it = std::find(cell.begin(), cell.end(), entry);
                *it = cell.back();
                cell.pop_back();
            }
}

void QueryGrid::Place(int entry, const Vector3& lo, const Vector3& hi) {
    const auto i = static_cast<size_t>(entry);
    if (i >= records_.size()) {
        records_.resize(i + 1);
        bounds_.resize(i + 1);
    }
    Bounds& b = bounds_[i];
    b.lo = lo;
    b.hi = hi;
    Record& r = records_[i];
    Range range{};
    // Bounds that are not numbers meet nothing; the large list tests them as such.
    const bool large = !RangeOf(lo, hi, range) || range.Cells() > kLargeCells;
    if (r.live) {
        if (large ? r.large >= 0 : r.large < 0 && range == r.range) return;  // same cells
        Unlink(entry);
    }
    r.range = range;
    r.large = large ? 0 : -1;
    Link(entry);
}

void QueryGrid::Remove(int entry) {
    const auto i = static_cast<size_t>(entry);
    if (i < records_.size() && records_[i].live) Unlink(entry);
}

void QueryGrid::Gather(const Vector3& lo, const Vector3& hi, std::vector<int>& out) {
    for (int e : larges_) {
        const Bounds& b = bounds_[static_cast<size_t>(e)];
        if (GridTouches(b.lo, b.hi, lo, hi)) out.push_back(e);
    }
    Range g{};
    if (!RangeOf(lo, hi, g)) return;
    if (g.Cells() > kScanCells) {
        for (size_t e = 0; e < records_.size(); ++e)
            if (records_[e].live && records_[e].large < 0 && GridTouches(bounds_[e].lo, bounds_[e].hi, lo, hi))
                out.push_back(static_cast<int>(e));
        return;
    }
    // An entry in several of the cells is taken once: marked by this gather when first seen.
    if (++mark_ == 0) {
        for (Bounds& b : bounds_) b.mark = 0;
        mark_ = 1;
    }
    for (int32_t z = g.lo[2]; z <= g.hi[2]; ++z)
        for (int32_t y = g.lo[1]; y <= g.hi[1]; ++y)
            for (int32_t x = g.lo[0]; x <= g.hi[0]; ++x) {
                const int c = FindCell(Key(x, y, z));
                if (c < 0) continue;
                for (int e : cells_[static_cast<size_t>(c)]) {
                    Bounds& b = bounds_[static_cast<size_t>(e)];
                    if (b.mark == mark_) continue;
                    b.mark = mark_;
                    if (GridTouches(b.lo, b.hi, lo, hi)) out.push_back(e);
                }
            }
}

}  // namespace engine
