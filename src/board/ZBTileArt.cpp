/*
 * Chooses the art for the tiles of one board face by comparing their neighbour records with the
 * patterns authored in a skin library. A face matrix is given its shape by Validate, filled with
 * SetTileInPosition and handed to GetSkinFor, which returns art and placement in the same column
 * and cell layout. GetSkinFor either hands the search to ZBTileSkinMatching or tries the library's
 * own skins through MatchesAt, falling back to one skin per tile for a 2 x 2 cube face. The group
 * skin methods edit an authored skin in place, and the Fields methods list what a visitor sees of
 * each type.
 */
#include "board/ZBTileArt.h"

#include <algorithm>

#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "board/ZBTileSkinMatching.h"

ZB_REGISTER_ASSET(ZBTileSkinsLibrary);
ZB_REGISTER_ASSET(ZBTileConstructorLibrary);
ZB_REGISTER_ASSET(ZBBiomeArtData);

// The length is repaired before the index is checked, so even a refused index resets a stale list.
// With 4 tiles, no placements and index 4, the list becomes four defaults and nothing else is
// written. GetArtSkinInfoAtIndex uses at(), which throws on a list that was not filled first.
void ZBTileNeighborColumn::SetArtSkinInfoAtIndex(const ZBTileArtSkinInfo& skinInfo, int index) {
    if (artSkinInfo.size() != tiles.size()) artSkinInfo.assign(tiles.size(), ZBTileArtSkinInfo{});
    if (index < 0 || index >= static_cast<int>(artSkinInfo.size())) return;
    artSkinInfo[index] = skinInfo;
}

void ZBPathTileSkinMatrix::Validate() {
    // The clamp to 0 matters because a negative int cast to size_t would ask for a huge vector.
    // Resizing keeps the tiles whose positions survive, and placements are not touched. A size of
    // x = 3, y = 2 gives two columns of three cells.
    tilesColumns.resize(static_cast<size_t>(std::max(size.y, 0)));
    for (ZBTileNeighborColumn& column : tilesColumns) column.tiles.resize(static_cast<size_t>(std::max(size.x, 0)));
}

// Looks at the layout, not at the tiles: a matrix whose cells are all null is not empty, while one
// with columns but no cells is.
bool ZBPathTileSkinMatrix::Empty() const {
    for (const ZBTileNeighborColumn& column : tilesColumns)
        if (!column.tiles.empty()) return false;
    return true;
}

void ZBPathTileSkinMatrix::ZBTileCombination::Print() const {
    std::string line = "\tCombination ";
    for (const Position& p : combinePositions)
        line += " (" + std::to_string(p.column) + ", " + std::to_string(p.cell) + ") ";
    engine::Log::Info(line);
}

std::vector<ZBPathTileSkinMatrix::ZBTileCombination> ZBPathTileSkinMatrix::GetCombinationsOfTiles() const {
    std::vector<ZBTileCombination> out;
    // The pairs in kPairsOf2x2 are fixed coordinates, so they cover a face only when it has
    // exactly this shape.
    if (tilesColumns.size() != 2 || tilesColumns[0].tiles.size() != 2 || tilesColumns[1].tiles.size() != 2) return out;
    for (const Pair& pair : kPairsOf2x2) out.push_back(MakeCombination({pair[0], pair[1]}));
    return out;
}

// The column is tested before the cell because the cell test indexes with it. The cell limit comes
// from that column's own length, and an empty list of positions passes.
bool ZBPathTileSkinMatrix::CanMakeTilesCombination(const std::vector<ZBTileCombination::Position>& positions) const {
    for (const ZBTileCombination::Position& p : positions)
        if (p.column < 0 || p.column >= static_cast<int>(tilesColumns.size()) || p.cell < 0 ||
            p.cell >= static_cast<int>(tilesColumns[static_cast<size_t>(p.column)].tiles.size()))
            return false;
    return true;
}

ZBPathTileSkinMatrix::ZBTileCombination ZBPathTileSkinMatrix::MakeCombination(
    const std::vector<ZBTileCombination::Position>& positions) const {
    ZBTileCombination c;
    // All positions are checked before any is stored, so the result is complete or empty. In a
    // complete one, tiles[n] belongs to combinePositions[n].
    if (!CanMakeTilesCombination(positions)) return c;
    c.combinePositions = positions;
    for (const ZBTileCombination::Position& p : positions) c.tiles.emplace_back(GetTileAt(p.column, p.cell));
    return c;
}

bool ZBPathTileSkinMatrix::SetTileInPosition(ZBTileNeighborsController* tile, int column, int cell) {
    if (!CanMakeTilesCombination({{column, cell}})) {
        engine::Log::Error("Tile was not setted in position " + std::to_string(column) + "," + std::to_string(cell));
        return false;
    }
    tilesColumns[static_cast<size_t>(column)].tiles[static_cast<size_t>(cell)] = tile;
    return true;
}

// The arguments run row then column, the reverse of SetTileInPosition. Null can mean a position
// outside the matrix or a cell inside it that holds no tile.
ZBTileNeighborsController* ZBPathTileSkinMatrix::GetTileInPosition(int row, int column,
                                                                   const ZBPathTileSkinMatrix& matrix) {
    if (!matrix.CanMakeTilesCombination({{column, row}})) return nullptr;
    return matrix.tilesColumns[static_cast<size_t>(column)].tiles[static_cast<size_t>(row)].Get();
}

bool ZBPathTileSkinMatrix::GetIndexesForTile(const ZBTileNeighborsController* tile, int& column, int& cell) const {
    // Without this test a null argument would be found at the first hole. The outputs are written
    // only on success, and a tile present twice gives its first place, counting column by column.
    if (!tile) return false;
    for (size_t i = 0; i < tilesColumns.size(); ++i)
        for (size_t k = 0; k < tilesColumns[i].tiles.size(); ++k)
            if (tilesColumns[i].tiles[k].Get() == tile) {
                column = static_cast<int>(i);
                cell = static_cast<int>(k);
                return true;
            }
    return false;
}

// Also true for a matrix without cells, so it does not replace a test with Empty.
bool ZBPathTileSkinMatrix::AreAllTilesDefined() const {
    for (const ZBTileNeighborColumn& column : tilesColumns)
        for (const engine::Ref<ZBTileNeighborsController>& tile : column.tiles)
            if (!tile.Get()) return false;
    return true;
}

void ZBPathTileSkinMatrix::CopyFrom(const ZBPathTileSkinMatrix& other) {
    currForward = other.currForward;
    size = other.size;
    tilesColumns.clear();
    for (const ZBTileNeighborColumn& column : other.tilesColumns) {
        ZBTileNeighborColumn copy;
        copy.tiles = column.tiles;
        tilesColumns.push_back(std::move(copy));
    }
}

// The new column count is the first column's old cell count, so 2 columns of 3 cells become 3
// columns of 2. With columns [a, b] and [c, d], the result is [b, d] and [a, c].
void ZBTileGroupFaceSkin::RotateGroup() {
    const size_t cells = columns.empty() ? 0 : columns[0].entries.size();
    std::vector<ZBTileSkinColumn> turned(cells);
    for (size_t i = 0; i < cells; ++i)
        for (size_t k = 0; k < columns.size(); ++k) {
            const std::vector<ZBTileSkinEntry>& old = columns[k].entries;
            // A ragged column (refused by the library's validation) gives a hole, not a crash.
            ZBTileSkinEntry entry;
            // The old entry replaces this one whole, flag included, so the mark set here survives
            // only where the old column had no such cell.
            entry.isEmpty = true;
            if (cells - 1 - i < old.size()) entry = old[cells - 1 - i];
            entry.pattern.RotateClockWise();
            turned[i].entries.push_back(std::move(entry));
        }
    columns = std::move(turned);
    currForward = ZBTilesUtils::Right(currForward);
}

// Only the order of the columns is reversed; the cells keep their order within each column.
void ZBTileGroupFaceSkin::FlipGroupVertically() {
    std::reverse(columns.begin(), columns.end());
    for (ZBTileSkinColumn& column : columns)
        for (ZBTileSkinEntry& entry : column.entries) entry.pattern.FlipVertical();
    isFlipped = !isFlipped;
}

// Only the choice is toggled. The dark template and dark material both stay in place, so a second
// call restores the skin.
void ZBTileGroupFaceSkin::ChangeCheckerSwapType() {
    for (ZBTileSkinColumn& column : columns)
        for (ZBTileSkinEntry& entry : column.entries)
            entry.artFace.swapCheckerType = entry.artFace.swapCheckerType == ZBTileArtFace::SwapCheckerType::material
                                                ? ZBTileArtFace::SwapCheckerType::Template
                                                : ZBTileArtFace::SwapCheckerType::material;
}

bool ZBTileFaceGroupMatrixPerDir::Accepts(ZBTileDir dir) const {
    for (ZBTileDir d : aceptedDirs)
        if (d == dir) return true;
    return false;
}

// The label comes from the last accepted direction plus a trailing space, and an empty list leaves
// it as it was.
void ZBTileFaceGroupMatrixPerDir::Validate() {
    tilesMatrix.Validate();
    if (!aceptedDirs.empty()) label = ToString(aceptedDirs.back()) + " ";
}

namespace {

// Whether every tile of the matrix shows its entry's pattern after `turns` counter-clockwise
// quarter turns (and a front-back mirror when flipped); fills the match's placements.
bool MatchesAt(const ZBTileGroupFaceSkin& skin, const ZBPathTileSkinMatrix& matrix, int turns, bool flipped,
               ZBTileSkinMatch& out) {
    // A failed try can leave out partly filled, so its contents count only when the result is
    // true. The assigns below clear what an earlier try left behind.
    if (skin.columns.size() != matrix.tilesColumns.size()) return false;
    out.artFaces.assign(skin.columns.size(), {});
    out.skinInfos.assign(skin.columns.size(), {});
    ZBTileNeighbors view;
    for (size_t i = 0; i < skin.columns.size(); ++i) {
        const std::vector<ZBTileSkinEntry>& entries = skin.columns[i].entries;
        const std::vector<engine::Ref<ZBTileNeighborsController>>& tiles = matrix.tilesColumns[i].tiles;
        if (entries.size() != tiles.size()) return false;
        for (size_t k = 0; k < entries.size(); ++k) {
            const ZBTileNeighborsController* controller = tiles[k].Get();
            if (!controller) return false;
            view.CopyFrom(controller->neighbors);
            // Each tile starts from the same facing, because the view's facing after the turns is
            // what gets stored as faceRotation.
            view.forward = ZBTileDir::Forward;
            // The tile's record is turned first and mirrored second. Only the record turns: the
            // tile at column i, cell k is compared with the entry at the same place at each turn.
            for (int t = 0; t < turns; ++t) view.RotateCounterClockWise();
            if (flipped) view.FlipVertical();
            if (!ZBTilesUtils::CheckMatch(view, entries[k].pattern)) return false;
            out.artFaces[i].push_back(entries[k].artFace);
            out.skinInfos[i].push_back({view.forward, skin.positionOffset, skin.rotationOffset, flipped});
        }
    }
    return true;
}

// Quarter turns counter-clockwise from Forward to dir.
int TurnsTo(ZBTileDir dir) {
    switch (dir) {
        case ZBTileDir::Left:
            return 1;
        case ZBTileDir::Back:
            return 2;
        case ZBTileDir::Right:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

bool ZBTileSkinsLibrary::GetSkinFor(ZBTileDir dir, ZBTileType tileType, const engine::Vector3& size, ZBTileDir forward,
                                    const ZBPathTileSkinMatrix* neededMatrix, ZBTileSkinMatch& out,
                                    int startIndex) const {
    out = {};
    // One filled per-direction list, for cubes or for ramps, is enough to send every request this
    // way, and the library's skins list is then not read here.
    if (UsesSkinsPerDir())
        return ZBTileSkinMatching::GetSkinFor(*this, dir, tileType, size, forward, neededMatrix, startIndex, out);
    if (!neededMatrix || neededMatrix->Empty()) {
        engine::Log::Warning("No neighbors matrix needed defined", this);
        return false;
    }
    const int count = static_cast<int>(skins.size());
    // An empty library must leave here, since the wrap below divides by count.
    if (count == 0) return false;
    // Brings any start index, negative ones included, into 0 to count - 1. With 5 skins, -1 gives
    // -1 + 5 = 4, and 7 gives 2.
    const int start = ((startIndex % count) + count) % count;
    for (int n = 0; n < count; ++n) {
        const ZBTileGroupFaceSkin& skin = skins[static_cast<size_t>((start + n) % count)];
        if (skin.dir != dir || skin.tileType != tileType || !(skin.size == size)) continue;
        // The face's own facing first, so an unrotated match keeps the tile's look.
        const int first = TurnsTo(forward);
        // Turns continue from the face's own facing and wrap round. For Right, first is 3 and the
        // order is 3, 0, 1, 2; a skin that cannot rotate is tried at 3 only.
        for (int t = 0; t < (skin.canRotate ? 4 : 1); ++t) {
            // Both mirror states are tried before the next turn, so a mirrored match at the face's
            // own facing wins over an unmirrored one a quarter turn away.
            for (int flip = 0; flip < (skin.canFlip ? 2 : 1); ++flip) {
                if (!MatchesAt(skin, *neededMatrix, (first + t) % 4, flip == 1, out)) continue;
                // The match points into the library's skins vector, so it must not outlive that
                // vector or a change that moves its elements.
                out.skin = &skin;
                // The copied art takes the requested direction in place of the authored one; the
                // skin itself is unchanged.
                for (auto& column : out.artFaces)
                    for (ZBTileArtFace& face : column) face.dir = dir;
                return true;
            }
        }
    }
    // A 2 x 2 cube face no whole skin fits is dressed tile by tile.
    const bool twoByTwo = neededMatrix->tilesColumns.size() == 2 && neededMatrix->tilesColumns[0].tiles.size() == 2 &&
                          neededMatrix->tilesColumns[1].tiles.size() == 2;
    // The split asks again with a 1 x 1 matrix and unit size, and neither passes this test, so the
    // recursion stops after one level.
    if (tileType == ZBTileType::Cube && twoByTwo && !(size == engine::Vector3{1.0f, 1.0f, 1.0f})) {
        ZBTileSkinMatch split;
        split.artFaces.assign(2, {});
        split.skinInfos.assign(2, {});
        ZBPathTileSkinMatrix single;
        single.size = {1, 1};
        single.Validate();
        for (size_t i = 0; i < 2; ++i)
            for (size_t k = 0; k < 2; ++k) {
                single.tilesColumns[0].tiles[0] = neededMatrix->tilesColumns[i].tiles[k];
                ZBTileSkinMatch one;
                if (!GetSkinFor(dir, tileType, {1.0f, 1.0f, 1.0f}, forward, &single, one, startIndex)) {
                    // One tile without a skin fails the whole face, and the pieces already found
                    // are dropped.
                    out = {};
                    return false;
                }
                // Each tile may match a different skin, and this pointer ends as the one for
                // column 1, cell 1. The per-tile art and placement are in artFaces and skinInfos.
                split.skin = one.skin;
                split.artFaces[i].push_back(one.artFaces[0][0]);
                split.skinInfos[i].push_back(one.skinInfos[0][0]);
            }
        out = std::move(split);
        return true;
    }
    // Failed tries may have left partial art in out, so it is cleared before reporting no match.
    out = {};
    return false;
}

// skinsLibraries and wallMaterials are looked up by position, so reordering either changes the art
// that existing indexes select.
void ZBBiomeArtData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, nameLabel);
    ZB_FIELD(v, tilesLibrary);
    ZB_FIELD(v, skinsLibraries);
    ZB_FIELD(v, wallMaterials);
    ZB_FIELD(v, TopMaterial);
}

void ZBTileArtSkinInfo::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, faceRotation);
    ZB_FIELD(v, positionOffset);
    ZB_FIELD(v, rotationOffset);
    ZB_FIELD(v, isFlipped);
}

void ZBTileArtFace::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, dir);
    ZB_FIELD(v, tileTemplate);
    ZB_FIELD(v, swapCheckerType);
    ZB_FIELD(v, tileTemplateDark);
    ZB_FIELD(v, tileMaterialDark);
    ZB_FIELD(v, label);
}

// artSkinInfo is not visited: placements are not part of the column's data, and
// SetArtSkinInfoAtIndex builds the list when it is needed.
void ZBTileNeighborColumn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tiles);
}

void ZBPathTileSkinMatrix::Size::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, x);
    ZB_FIELD(v, y);
}

// The size and the columns are visited separately, and nothing here makes them agree; a changed
// size takes effect on the columns only through Validate.
void ZBPathTileSkinMatrix::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, currForward);
    ZB_FIELD(v, size);
    ZB_FIELD(v, tilesColumns);
}

void ZBTileFaceGroupMatrixPerDir::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, label);
    ZB_FIELD(v, aceptedDirs);
    ZB_FIELD(v, tilesMatrix);
}

void ZBTileSkinEntry::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pattern);
    ZB_FIELD(v, artFace);
    ZB_FIELD(v, isEmpty);
}

void ZBTileSkinColumn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, entries);
}

// currForward and isFlipped describe turns and mirrors already applied to columns, so the three
// have to be kept together.
void ZBTileGroupFaceSkin::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, dir);
    ZB_FIELD(v, tileType);
    ZB_FIELD(v, size);
    ZB_FIELD(v, canRotate);
    ZB_FIELD(v, canFlip);
    ZB_FIELD(v, positionOffset);
    ZB_FIELD(v, rotationOffset);
    ZB_FIELD(v, columns);
    ZB_FIELD(v, currForward);
    ZB_FIELD(v, limitedRotations);
    ZB_FIELD(v, limitByTileGroupSize);
    ZB_FIELD(v, onlyForGroupSizes);
    ZB_FIELD(v, isFlipped);
}

void ZBTileSkinsPerDir::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, aceptedDirection);
    ZB_FIELD(v, skins);
}

void ZBTileSkinsLibrary::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, skins);
    ZB_FIELD(v, cubeSkinsPerDir);
    ZB_FIELD(v, rampsSkinsPerDir);
}

void ZBTileDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tile);
    ZB_FIELD(v, preview);
    ZB_FIELD(v, previewTexture);
    ZB_FIELD(v, keyboardShortcut);
    ZB_FIELD(v, proyectedWallIndex);
    ZB_FIELD(v, proyectedSurface);
    ZB_FIELD(v, skinIndex);
    ZB_FIELD(v, skinDirections);
    ZB_FIELD(v, size);
    ZB_FIELD(v, sizeVector);
    ZB_FIELD(v, tileType);
}

void ZBTileConstructorLibrary::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tiles);
    ZB_FIELD(v, availableTiles);
}
