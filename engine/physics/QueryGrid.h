#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The box gathers' broadphase: a spatial hash of uniform cells over the query entries' bounds,
// moved in place as bounds change. A gather visits only the cells its box covers, so its cost
// follows the neighbourhood, not the world's size (a tree walk deepens as the world grows).
// An entry covering many cells (a floor) sits in a short list every gather tests instead.
// A gather gives each entry whose bounds meet its box (inclusive) once, in no set order:
// callers sort what they keep. Cells are never freed, so a crowd walking over ground it has
// crossed before allocates nothing.
class QueryGrid {
public:
    // About a pawn across, and a pawn's height: a pawn's neighbourhood is a few cells.
    static constexpr float kCell = 2.0f;
    static constexpr float kCellHeight = 4.0f;
    // Entries covering more cells than this are tested on every gather.
    static constexpr int64_t kLargeCells = 27;
    // Gathers covering more cells than this test every entry instead.
    static constexpr int64_t kScanCells = 64;

    void Clear();
    // Inserts, or moves an entry already placed.
    void Place(int entry, const Vector3& lo, const Vector3& hi);
    void Remove(int entry);
    // Appends to out.
    void Gather(const Vector3& lo, const Vector3& hi, std::vector<int>& out);

private:
    struct Range {
        int32_t lo[3], hi[3];
        bool operator==(const Range&) const = default;
        int64_t Cells() const;
    };
    // What a gather reads, apart from the rest.
    struct Bounds {
        Vector3 lo, hi;
        uint32_t mark = 0;  // the last gather that saw it
    };
    struct Record {
        Range range{};
        int large = -1;  // index in larges_, or -1 when in cells
        bool live = false;
    };

    static bool RangeOf(const Vector3& lo, const Vector3& hi, Range& out);
    int FindCell(uint64_t key) const;
    int CellFor(uint64_t key);  // finds or makes
    void Grow();
    void Link(int entry);
    void Unlink(int entry);

    std::vector<Bounds> bounds_;  // by entry
    std::vector<Record> records_;  // by entry
    std::vector<int> larges_;
    std::vector<std::vector<int>> cells_;
    // Open addressing on packed cell coordinates; a key and its cell index (-1 free) side by
    // side, so a probe reads one line.
    struct Slot {
        uint64_t key = 0;
        int32_t cell = -1;
    };
    std::vector<Slot> slots_;
    uint32_t mark_ = 0;
};

}  // namespace engine
