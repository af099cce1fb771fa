#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

// A bucket index over one list of tiles (the builder's, a surface list), so the board's
// lookups touch the tiles near a point instead of the whole list. Buckets are columns of
// tileSize x tileSize in x and z. Every lookup answers exactly what a scan of the list in
// order would: the lowest list index among equal candidates wins.
//
// An index is found by its list and rebuilt on use once the list may have changed: every
// writer of a tile list, and everything that moves tiles, calls TilesChanged. Distances are
// always taken from where the tiles are now; the buckets are where they were at the build.
class ZBTileGrid {
public:
    using List = std::vector<engine::Ref<ZBTile>>;

    // The index of list, current.
    static ZBTileGrid& For(const List& list);
    // Every index is rebuilt on its next use: tiles were added, removed or moved.
    static void TilesChanged();
    // Index rebuilds so far (for benchmarks and tests).
    static uint64_t Builds();

    // The first tile in list order nearer than 1 unit (IsTileAtPosition's test) to position.
    ZBTile* FirstAt(const engine::Vector3& position) const;
    // The tile of least squared distance strictly below maxCheckDist squared, the first in
    // list order on a tie; open gaps are skipped with ignoreOpenGaps.
    ZBTile* Closest(const engine::Vector3& position, float maxCheckDist, bool ignoreOpenGaps) const;

private:
    void Build(const List& list);
    bool Holds(const List& list) const;
    // Calls visit(index) for every tile whose bucket meets the box of half-size reach around
    // position in x and z, or for the whole list when the box is too large (or not finite)
    // for buckets to pay. A bucket is passed over when far(squared distance from position to
    // its column in x and z) says so; when position lies over the buckets they come nearest
    // first, in rings, and the box may be wider than the list.
    template <class Visit, class Far>
    void VisitNear(const engine::Vector3& position, float reach, Visit&& visit, Far&& far) const;

    const List* list_ = nullptr;
    const void* data_ = nullptr;
    size_t size_ = 0;
    uint64_t epoch_ = 0;

    std::vector<engine::Vector3> positions_;  // as built
    double cell_ = 2.0;
    int64_t minX_ = 0, minZ_ = 0, width_ = 0, depth_ = 0;
    std::vector<uint32_t> start_;   // bucket b holds order_[start_[b] .. start_[b + 1])
    std::vector<uint32_t> order_;   // list indices, ascending within a bucket
    std::vector<uint32_t> outside_; // tiles with no finite position: always candidates
};
