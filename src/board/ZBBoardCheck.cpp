/*
 * Runs two passes over a loaded scene and appends a message for each problem it reports. The cell
 * pass reads the tile groups' transforms; the bake pass snapshots the neighbour records, bakes the
 * scene in place and compares the two. A counter shared within the file turns the second pass off
 * while a guard object is alive. That pass writes to the scene, so later code sees the newly baked
 * records and not the loaded ones.
 */
#include "board/ZBBoardCheck.h"

#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "board/ZBTile.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBUtils.h"
#include "engine/core/Scene.h"
#include "engine/serialize/SceneCheck.h"

namespace {

// A count and not a flag, so guards can nest: with two alive it is 2, and the bake check returns
// when both are gone.
int skipBakeCheck = 0;

[[maybe_unused]] const bool registered = engine::RegisterSceneCheck(&ZBBoardCheck::CheckScene);

constexpr float kCellSize = ZBTilesUtils::cellSize;
constexpr float kTolerance = 1e-3f;

// Whether v is 4i + 2 for a whole i.
bool OnCellCentre(float v) {
    // For 6 the offset is 4, a whole cell, and the difference is 0; for 4 the offset is 2, half a
    // cell, and the difference is 2, so it fails.
    const float offset = v - kCellSize / 2.0f;
    return std::fabs(offset - kCellSize * std::round(offset / kCellSize)) < kTolerance;
}

// A record as a bake leaves it: the ten states and the ten tiles.
struct BakedRecord {
    NeigborState states[kNeighborSlots];
    engine::Object* tiles[kNeighborSlots];

    explicit BakedRecord(const ZBTileNeighbors& n) {
        for (int s = 0; s < kNeighborSlots; ++s) {
            states[s] = n.State(static_cast<ZBNeighborsDir>(s));
            const auto i = static_cast<size_t>(s);
            // A list shorter than the slot count reads as null handles, so it equals a full list
            // whose missing entries are null.
            tiles[s] = i < n.neighbornTiles.size() ? n.neighbornTiles[i].Get() : nullptr;
        }
    }
    bool operator==(const BakedRecord& o) const {
        for (int s = 0; s < kNeighborSlots; ++s)
            if (states[s] != o.states[s] || tiles[s] != o.tiles[s]) return false;
        return true;
    }
};

void CheckCells(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::vector<ZBTileGroup*> groups;
    scene.FindObjectsOfType(groups, true);
    // Keyed by lattice place and height (cells may stack).
    std::map<std::tuple<long, long, long>, const ZBTileGroup*> byPlace;
    for (const ZBTileGroup* group : groups) {
        const engine::Transform& t = *group->transform();
        const engine::Vector3 p = t.position();
        const std::string where = file + ": " + ZBUtils::GetObjectPath(group->gameObject()) + ": ";
        if (engine::Quaternion::Angle(t.rotation(), engine::Quaternion::identity) > 0.01f) {
            errors.push_back(where + "rotation: a cell is never turned (its facing is groupForward)");
            // Skipping the rest keeps a turned cell out of byPlace, so it cannot also be reported
            // as a duplicate.
            continue;
        }
        if (!OnCellCentre(p.x) || !OnCellCentre(p.z)) {
            errors.push_back(where + "position: the cell is off the grid: its centre must be at x, z = 4i + 2");
            continue;
        }
        constexpr float kHalfCell = kCellSize / 2.0f;
        // Rounding gives float noise the same key: x = 6 and x = 6.0004 both give 1, x = -2 gives
        // -1. Height counts in steps of kTolerance, so y = 0.5 gives 500 and stacked cells get
        // different keys.
        const std::tuple<long, long, long> place{std::lround((p.x - kHalfCell) / kCellSize),
                                                 std::lround(p.y / kTolerance),
                                                 std::lround((p.z - kHalfCell) / kCellSize)};
        // emplace keeps the first cell, so a third one at the same place is also reported against
        // the first.
        auto [it, added] = byPlace.emplace(place, group);
        if (!added)
            errors.push_back(where + "position: a second cell at the place of " +
                             ZBUtils::GetObjectPath(it->second->gameObject()));
    }
}

void CheckBake(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::vector<ZBTile*> tiles;
    scene.FindObjectsOfType(tiles, true);
    std::vector<BakedRecord> loaded;
    loaded.reserve(tiles.size());
    for (ZBTile* tile : tiles) {
        const ZBTileNeighbors* n = tile->Neighbors();
        // A tile without a record still adds an empty one, which keeps loaded[i] paired with
        // tiles[i].
        loaded.emplace_back(n ? *n : ZBTileNeighbors());
    }
    if (tiles.empty()) return;
    // Must follow the snapshot, since the bake replaces the records being compared.
    ZBTileBaker::BakeScene(scene);
    int stale = 0;
    const ZBTile* first = nullptr;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const ZBTileNeighbors* n = tiles[i]->Neighbors();
        if (!n || BakedRecord(*n) == loaded[i]) continue;
        if (!first) first = tiles[i];
        ++stale;
    }
    if (!first) return;
    // One message stands for the whole board, naming the first stale tile and the count.
    errors.push_back(file + ": " + ZBUtils::GetObjectPath(first->gameObject()) + ": " +
                     std::string(ZBTileNeighborsController::kTypeName) +
                     ".neighbors: the board is not baked or its bake is out of date (" + std::to_string(stale) +
                     " of " + std::to_string(tiles.size()) + " tiles); run `zb bake " + scene.path() +
                     "` (played with a fresh bake until then)");
}

}  // namespace

ZBBoardCheck::SkipBakeCheck::SkipBakeCheck() { ++skipBakeCheck; }
ZBBoardCheck::SkipBakeCheck::~SkipBakeCheck() { --skipBakeCheck; }

void ZBBoardCheck::CheckScene(engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    CheckCells(scene, file, errors);
    if (skipBakeCheck == 0) CheckBake(scene, file, errors);
}
