// The builder's tile palette: its data read from each template and its fixed order (the
// library itself is board data, src/board/ZBTileArt.h).
#include <algorithm>
#include <string>

#include "board/ZBTile.h"
#include "board/ZBTileArt.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"

namespace {

// Scales a size in tiles by tileSize and drops the fraction of each product, so the text holds
// whole numbers joined by "x".
std::string SizeText(float x, float y, float z) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v * static_cast<float>(ZBTilesUtils::tileSize))); };
    return n(x) + "x" + n(y) + "x" + n(z);
}

}  // namespace

// Copies palette data from each entry's template into the entry itself, so that sorting can
// compare plain fields without touching components. An entry with no template, or whose template
// has neither a group nor a tile, keeps whatever data it had before.
void ZBTileConstructorLibrary::UpdateData() {
    for (ZBTileDefinition& d : availableTiles) {
        engine::GameObject* source = d.tile.Get();
        if (!source) continue;
        // The group is looked up first, so a template carrying both components is described by its
        // group and the tile on it is not read.
        if (ZBTileGroup* group = source->GetComponent<ZBTileGroup>()) {
            d.proyectedSurface = group->artType() == ZBTileArtType::Projected;
            d.proyectedWallIndex = group->proyectedArtTypeIndex;
            d.skinIndex = group->skinTypeIndex;
            d.skinDirections = group->GetDirectionsUsingSkin();
            const ZBVector3Int& s = group->groupSize;
            d.size = SizeText(static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z));
            d.sizeVector = {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)};
            d.tileType = group->tileType;
        } else if (const ZBTile* tile = source->GetComponent<ZBTile>()) {
            d.proyectedSurface = tile->artType() == ZBTileArtType::Projected;
            d.proyectedWallIndex = tile->proyectedArtMaterial;
            d.skinIndex = tile->skinTypeIndex;
            d.skinDirections = tile->GetDirectionsUsingSkin();
            d.size = SizeText(1.0f, 1.0f, 1.0f);  // one tile on each axis
            d.sizeVector = tile->size;
            d.tileType = tile->tileType;
        }
    }
}

// Gives a rank that Reorder only compares with other ranks, so the gap between 1 and 3 has no
// effect on the order.
int ZBTileConstructorLibrary::GetOrderTileType(ZBTileType type) {
    switch (type) {
        case ZBTileType::Cube: return 0;
        case ZBTileType::Ramp: return 1;
        case ZBTileType::GapCube: return 3;
    }
    // A type without a case shares rank 0 with Cube, and the later sort keys decide between them.
    return 0;
}

// True when each wanted direction occurs somewhere in evaluateIn; order and extra entries don't
// matter, and an empty wanted list gives true.
bool ZBTileConstructorLibrary::HasDirections(const std::vector<ZBTileDir>& evaluateIn,
                                             const std::vector<ZBTileDir>& directions) {
    return std::all_of(directions.begin(), directions.end(), [&](ZBTileDir d) {
        return std::find(evaluateIn.begin(), evaluateIn.end(), d) != evaluateIn.end();
    });
}

// Ranks skins by which faces they cover. Up alone must be tested last, because a skin with Down
// and Up would also pass that test: {Up} gives 1, {Up, Down} gives 2, {Up, Forward} gives 3, and
// {Forward} falls through to 0.
int ZBTileConstructorLibrary::GetOrderSkinDirections(const std::vector<ZBTileDir>& skinDirections) {
    if (skinDirections.empty()) return 0;
    if (HasDirections(skinDirections, {ZBTileDir::Down, ZBTileDir::Up})) return 2;
    if (HasDirections(skinDirections, {ZBTileDir::Forward, ZBTileDir::Up})) return 3;
    if (HasDirections(skinDirections, {ZBTileDir::Up})) return 1;
    return 0;
}

// Refreshes the data before sorting, since the comparison reads only the copied fields. Each key
// counts only when all the earlier ones tie, and the stable sort leaves entries that tie on all of
// them in their present order.
void ZBTileConstructorLibrary::Reorder() {
    UpdateData();
    std::stable_sort(availableTiles.begin(), availableTiles.end(), [](const ZBTileDefinition& a, const ZBTileDefinition& b) {
        if (a.proyectedWallIndex != b.proyectedWallIndex) return a.proyectedWallIndex < b.proyectedWallIndex;
        // With the wall index equal, the entry with a projected surface goes first.
        if (a.proyectedSurface != b.proyectedSurface) return a.proyectedSurface;
        if (GetOrderTileType(a.tileType) != GetOrderTileType(b.tileType))
            return GetOrderTileType(a.tileType) < GetOrderTileType(b.tileType);
        if (a.skinIndex != b.skinIndex) return a.skinIndex < b.skinIndex;
        const int da = GetOrderSkinDirections(a.skinDirections), db = GetOrderSkinDirections(b.skinDirections);
        if (da != db) return da < db;
        // Larger x by y comes first, so 3 by 2 (6) precedes 2 by 2 (4); z takes no part.
        return a.sizeVector.x * a.sizeVector.y > b.sizeVector.x * b.sizeVector.y;
    });
    engine::Log::Info("Reordered", this);
}
