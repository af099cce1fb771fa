/*
 * Finds library art whose neighbour patterns fit the tiles of one group face. GetSkinFor gathers
 * the candidates, and CheckMatchFor walks each through its turns and mirror on a TestMatrix, which
 * CompareMatrices sets against the tiles' neighbour records. When no whole skin fits a 2 x 2 cube
 * group, GetSkinForBySplitting lays pairs of cells from successive skins into one shared cover
 * until it is full. Matrices, candidate lists and the match hold pointers into the library, so it
 * must stay unchanged while they are in use.
 */
#include "board/ZBTileSkinMatching.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"

namespace {

using TestMatrix = ZBTileSkinMatching::TestMatrix;

ZBTileDir NextClockwise(ZBTileDir d) {
    switch (d) {
        case ZBTileDir::Forward: return ZBTileDir::Right;
        case ZBTileDir::Right: return ZBTileDir::Back;
        case ZBTileDir::Back: return ZBTileDir::Left;
        case ZBTileDir::Left: return ZBTileDir::Forward;
        default: return d;
    }
}

int FacingIndex(ZBTileDir d) {
    const int i = static_cast<int>(d);
    return i >= 0 && i < 4 ? i : 0;
}

bool Contains(const std::vector<ZBTileDir>& dirs, ZBTileDir d) { return std::find(dirs.begin(), dirs.end(), d) != dirs.end(); }

bool SameSize(const engine::Vector3& a, const engine::Vector3& b) {
    // The engine's vector equality: within 1e-5 in length.
    const engine::Vector3 d = a - b;
    return d.sqrMagnitude() < 1e-10f;
}

// Null stands for both an index outside the matrix and a position without a controller, so callers
// treat the two alike.
const ZBTileNeighborsController* NeededAt(const ZBPathTileSkinMatrix& m, int column, int cell) {
    if (column < 0 || column >= static_cast<int>(m.tilesColumns.size())) return nullptr;
    const auto& tiles = m.tilesColumns[static_cast<size_t>(column)].tiles;
    return cell >= 0 && cell < static_cast<int>(tiles.size()) ? tiles[static_cast<size_t>(cell)].Get() : nullptr;
}

const ZBTileSkinEntry* SkinAt(const TestMatrix& m, int column, int cell) {
    if (column < 0 || column >= static_cast<int>(m.columns.size())) return nullptr;
    const auto& cells = m.columns[static_cast<size_t>(column)];
    return cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(cell)] : nullptr;
}

// The needed cell turned to the group's facing against the skin's pattern (mirrored first
// when flipped) turned to dir: Empty needs empty, Ocuppied occupied, Ignore either.
bool CellMatches(const ZBTileSkinEntry& skin, bool flipped, ZBTileDir dir, const ZBTileNeighborsController& needed,
                 ZBTileDir neededForward) {
    // Both sides are copied because RotateTo and FlipVertical change the record they run on, and
    // the tiles' and library's records must survive for the next attempt.
    ZBTileNeighbors need;
    need.CopyFrom(needed.neighbors);
    need.RotateTo(ZBTileDir::Forward);
    need.RotateTo(neededForward);
    ZBTileNeighbors pattern;
    pattern.CopyFrom(skin.pattern);
    // The mirror comes before the turns because it swaps front and back in the pattern's own
    // layout; after a quarter turn it would swap what were its left and right.
    if (flipped) pattern.FlipVertical();
    pattern.RotateTo(ZBTileDir::Forward);
    pattern.RotateTo(dir);
    // The pattern goes second because only the second record's Ignore accepts any state.
    return ZBTilesUtils::CheckMatch(need, pattern);
}

// Only the first columns' lengths are compared, so both matrices are taken to be rectangular. A
// skin of 2 columns of 3 cells is refused for a face of 3 columns of 2, silently, and passes after
// one quarter turn.
bool IsValidNeededMatrix(const TestMatrix& skin, const ZBPathTileSkinMatrix& needed) {
    if (needed.tilesColumns.empty()) {
        engine::Log::Warning("A matrix passed has empty tile columns");
        return false;
    }
    if (skin.columns.empty()) {
        engine::Log::Warning("A skin has empty tile matrix");
        return false;
    }
    return skin.columns.size() == needed.tilesColumns.size() &&
           skin.columns[0].size() == needed.tilesColumns[0].tiles.size();
}

ZBTileArtFace FaceFor(const ZBTileSkinEntry* entry, ZBTileDir dir) {
    ZBTileArtFace face = entry ? entry->artFace : ZBTileArtFace{};
    face.dir = dir;
    return face;
}

ZBTileArtSkinInfo InfoFor(const ZBTileGroupFaceSkin& skin, const TestMatrix& m) {
    return {m.currForward, skin.positionOffset, skin.rotationOffset, m.isFlipped};
}

// The cover being built from pieces: one placed cell (or none) per needed position.
struct Piece {
    const ZBTileSkinEntry* entry = nullptr;
    ZBTileArtSkinInfo info;
};
using Cover = std::vector<std::vector<Piece>>;

bool Full(const Cover& cover) {
    for (const auto& column : cover)
        for (const Piece& p : column)
            if (!p.entry) return false;
    return true;
}

using Pos = ZBPathTileSkinMatrix::ZBTileCombination::Position;
constexpr const auto& kPairs = ZBPathTileSkinMatrix::kPairsOf2x2;

void SetTileInPosition(Cover& cover, Pos at, const Piece& piece) {
    if (at.column < 0 || at.column >= static_cast<int>(cover.size()) || at.cell < 0 ||
        at.cell >= static_cast<int>(cover[static_cast<size_t>(at.column)].size())) {
        engine::Log::Error("Tile was not setted in position " + std::to_string(at.column) + "," +
                           std::to_string(at.cell));
        return;
    }
    cover[static_cast<size_t>(at.column)][static_cast<size_t>(at.cell)] = piece;
}

// Pairs of the turned skin laid over the pairs of the 2 x 2 face still to cover.
bool PlacePieces(const ZBTileGroupFaceSkin& skin, const TestMatrix& m, const ZBPathTileSkinMatrix& needed,
                 ZBTileDir neededForward, ZBTileDir dir, Cover& cover, bool& full) {
    full = false;
    if (!IsValidNeededMatrix(m, needed)) return false;
    // The pairs index cover below without bounds checks, so this test keeps them in range; cover
    // has the shape of needed.
    if (needed.tilesColumns.size() != 2 || needed.tilesColumns[0].tiles.size() != 2 ||
        needed.tilesColumns[1].tiles.size() != 2) {
        engine::Log::Warning("Use CheckMatchForBySplitting just with 4x4 tiles");
        return false;
    }
    ++ZBTileSkinMatching::comparisonsByFacing[FacingIndex(dir)];
    bool placed = false;
    for (const auto& neededPair : kPairs) {
        // A pair is tried while either of its cells is uncovered, so a match may also replace a
        // piece already lying on the other cell. The test is made once per needed pair, so a later
        // matching skin pair overwrites an earlier one.
        const bool open = !cover[neededPair[0].column][neededPair[0].cell].entry ||
                          !cover[neededPair[1].column][neededPair[1].cell].entry;
        if (!open) continue;
        for (const auto& skinPair : kPairs) {
            int compared = 0;
            bool failed = false;
            for (int m2 = 0; m2 < 2 && !failed; ++m2) {
                const ZBTileSkinEntry* s = SkinAt(m, skinPair[m2].column, skinPair[m2].cell);
                const ZBTileNeighborsController* n = NeededAt(needed, neededPair[m2].column, neededPair[m2].cell);
                if (!s || s->isEmpty || !n) continue;
                ++compared;
                failed = !CellMatches(*s, m.isFlipped, dir, *n, neededForward);
            }
            // At least one real comparison is required, or a pair of two holes would count as a
            // fit for anything.
            if (failed || compared == 0) continue;
            for (int m2 = 0; m2 < 2; ++m2) {
                const ZBTileSkinEntry* s = SkinAt(m, skinPair[m2].column, skinPair[m2].cell);
                // A pair with one hole fills one cell and leaves the other to a later piece. The
                // info stores dir, not m.currForward, which for a skin that cannot rotate still
                // holds the skin's own facing during the attempt.
                if (s && !s->isEmpty) SetTileInPosition(cover, neededPair[m2], {s, {dir, skin.positionOffset, skin.rotationOffset, m.isFlipped}});
            }
            placed = true;
            if (Full(cover)) {
                full = true;
                return true;
            }
        }
    }
    return placed;
}

// Runs `attempt` over the skin's facings and mirror in the order of whole-face matching; it
// returns whether it is done (matched, or covered everything).
template <class Attempt>
bool TryOrientations(const ZBTileGroupFaceSkin& skin, TestMatrix& m, Attempt attempt) {
    // Four turns bring layout and facing back to where they began, so the mirrored pass starts
    // from the skin's own layout. Success returns before Rotate, leaving m exactly as it matched.
    auto allRotations = [&]() {
        for (int t = 0; t < 4; ++t) {
            // A limited facing skips the attempt but not the turn, which is needed to reach the
            // next facing.
            if (!Contains(skin.limitedRotations, m.currForward) && attempt(m, m.currForward)) return true;
            m.Rotate();
        }
        return false;
    };
    if (skin.canRotate) {
        if (allRotations()) return true;
        if (!skin.canFlip) return false;
        m.FlipVertically();
        return allRotations();
    }
    // A skin that cannot rotate gets a single attempt, read as facing Forward, mirrored if canFlip
    // is set and without regard to limitedRotations. On success currForward is set to match, since
    // InfoFor reads it from the matrix.
    if (skin.canFlip) m.FlipVertically();
    if (attempt(m, ZBTileDir::Forward)) {
        m.currForward = ZBTileDir::Forward;
        return true;
    }
    return false;
}

}  // namespace

TestMatrix TestMatrix::From(const ZBTileGroupFaceSkin& skin) {
    TestMatrix m;
    m.currForward = skin.currForward;
    m.sizeY = static_cast<int>(skin.columns.size());
    m.sizeX = skin.columns.empty() ? 0 : static_cast<int>(skin.columns[0].entries.size());
    for (const ZBTileSkinColumn& column : skin.columns) {
        std::vector<const ZBTileSkinEntry*> cells;
        for (const ZBTileSkinEntry& e : column.entries) cells.push_back(e.isEmpty ? nullptr : &e);
        m.columns.push_back(std::move(cells));
    }
    return m;
}

void TestMatrix::Rotate() {
    // With 2 columns of 3 cells, sizeX is 3: the result has 3 columns of 2, and new column 0 takes
    // cell 2 of old columns 0 and 1. SkinAt reads the old layout, so columns is replaced only when
    // turned is complete.
    std::vector<std::vector<const ZBTileSkinEntry*>> turned(static_cast<size_t>(sizeX));
    for (int i = 0; i < sizeX; ++i)
        for (int k = 0; k < sizeY; ++k) turned[static_cast<size_t>(i)].push_back(SkinAt(*this, k, sizeX - 1 - i));
    columns = std::move(turned);
    std::swap(sizeX, sizeY);
    currForward = NextClockwise(currForward);
}

void TestMatrix::FlipVertically() {
    std::reverse(columns.begin(), columns.end());
    // Set, not toggled, so a matrix may be mirrored once; a second call would restore the column
    // order while patterns were still read mirrored.
    isFlipped = true;
}

std::vector<const ZBTileGroupFaceSkin*> ZBTileSkinMatching::GetAvailableSkinsFor(const ZBTileSkinsLibrary& library,
                                                                                ZBTileDir dir, ZBTileType tileType,
                                                                                const engine::Vector3& groupSize) {
    std::vector<const ZBTileGroupFaceSkin*> out;
    const auto& lists = tileType == ZBTileType::Ramp ? library.rampsSkinsPerDir : library.cubeSkinsPerDir;
    for (const ZBTileSkinsPerDir& list : lists) {
        if (!Contains(list.aceptedDirection, dir)) continue;
        for (const ZBTileGroupFaceSkin& skin : list.skins) {
            // An unlimited skin fits at once; a limited one needs a listed size within tolerance,
            // so with an empty list it never fits.
            bool fits = !skin.limitByTileGroupSize;
            for (const engine::Vector3& size : skin.onlyForGroupSizes) fits = fits || SameSize(size, groupSize);
            if (fits) out.push_back(&skin);
        }
    }
    return out;
}

bool ZBTileSkinMatching::CompareMatrices(const TestMatrix& skin, const ZBPathTileSkinMatrix& needed,
                                         ZBTileDir neededForward, ZBTileDir dir) {
    ++comparisonsByFacing[FacingIndex(dir)];
    if (!IsValidNeededMatrix(skin, needed)) return false;
    for (int i = 0; i < static_cast<int>(skin.columns.size()); ++i)
        for (int j = 0; j < static_cast<int>(skin.columns[static_cast<size_t>(i)].size()); ++j) {
            const ZBTileSkinEntry* s = SkinAt(skin, i, j);
            const ZBTileNeighborsController* n = NeededAt(needed, i, j);
            // A hole in the skin or a position without a record cannot fail the match; the first
            // contradicting cell ends it.
            if (s && n && !CellMatches(*s, skin.isFlipped, dir, *n, neededForward)) return false;
        }
    return true;
}

bool ZBTileSkinMatching::CheckMatchFor(const ZBTileGroupFaceSkin& skin, const ZBPathTileSkinMatrix& needed,
                                       ZBTileDir groupForward, TestMatrix& matching) {
    // Clearing here makes the counts cover one skin. The splitting pass does not clear them and
    // adds to what the last whole-face try left.
    std::fill(std::begin(comparisonsByFacing), std::end(comparisonsByFacing), 0);
    matching = TestMatrix::From(skin);
    return TryOrientations(skin, matching, [&](const TestMatrix& m, ZBTileDir facing) {
        return CompareMatrices(m, needed, groupForward, facing);
    });
}

bool ZBTileSkinMatching::GetSkinFor(const ZBTileSkinsLibrary& library, ZBTileDir dir, ZBTileType tileType,
                                    const engine::Vector3& groupSize, ZBTileDir groupForward,
                                    const ZBPathTileSkinMatrix* neededMatrix, int startIndex, ZBTileSkinMatch& out) {
    out = {};
    if (!neededMatrix || neededMatrix->tilesColumns.empty()) {
        engine::Log::Warning("No neighbors matrix needed defined", &library);
        return false;
    }
    const std::vector<const ZBTileGroupFaceSkin*> candidates = GetAvailableSkinsFor(library, dir, tileType, groupSize);
    const int n = static_cast<int>(candidates.size());
    if (n > 0) {
        // The % operator keeps the dividend's sign, hence the second wrap: with 3 candidates,
        // startIndex 4 gives 1, and -1 gives -1 + 3 = 2.
        const int start = ((startIndex % n) + n) % n;
        for (int t = 0; t < n; ++t) {
            const ZBTileGroupFaceSkin& skin = *candidates[static_cast<size_t>((start + t) % n)];
            TestMatrix m;
            if (!CheckMatchFor(skin, *neededMatrix, groupForward, m)) continue;
            out.skin = &skin;
            for (size_t i = 0; i < neededMatrix->tilesColumns.size(); ++i) {
                out.artFaces.emplace_back();
                out.skinInfos.emplace_back();
                for (size_t k = 0; k < neededMatrix->tilesColumns[i].tiles.size(); ++k) {
                    out.artFaces[i].push_back(FaceFor(SkinAt(m, static_cast<int>(i), static_cast<int>(k)), dir));
                    out.skinInfos[i].push_back(InfoFor(skin, m));
                }
            }
            return true;
        }
    }
    // Rounding absorbs float error, so 1.9999 counts as 2; the y size is not consulted.
    const bool twoByTwo = std::lround(groupSize.x) == 2 && std::lround(groupSize.z) == 2;
    if (tileType == ZBTileType::Cube && twoByTwo)
        return GetSkinForBySplitting(candidates, dir, groupForward, *neededMatrix, startIndex, out);
    return false;
}

bool ZBTileSkinMatching::GetSkinForBySplitting(const std::vector<const ZBTileGroupFaceSkin*>& candidates,
                                               ZBTileDir dir, ZBTileDir groupForward,
                                               const ZBPathTileSkinMatrix& neededMatrix, int startIndex,
                                               ZBTileSkinMatch& out) {
    out = {};
    if (neededMatrix.tilesColumns.empty() || candidates.empty()) return false;
    // One cover serves all candidates, so pieces from an earlier skin stay and a later skin may
    // fill the rest.
    Cover cover;
    for (const ZBTileNeighborColumn& column : neededMatrix.tilesColumns) cover.emplace_back(column.tiles.size());
    const int n = static_cast<int>(candidates.size());
    const int start = ((startIndex % n) + n) % n;
    for (int t = 0; t < n; ++t) {
        const ZBTileGroupFaceSkin& skin = *candidates[static_cast<size_t>((start + t) % n)];
        TestMatrix m = TestMatrix::From(skin);
        bool any = false;
        bool covered = TryOrientations(skin, m, [&](const TestMatrix& turned, ZBTileDir facing) {
            bool full = false;
            // PlacePieces stands left of || so that it still runs for later orientations once any
            // is true.
            any = PlacePieces(skin, turned, neededMatrix, groupForward, facing, cover, full) || any;
            return full;
        });
        if (!(covered || any) || !Full(cover)) continue;
        // This is the skin whose piece completed the cover. Other cells may come from earlier
        // skins, so each cell's turn and offsets are taken from its own info.
        out.skin = &skin;
        for (const auto& column : cover) {
            out.artFaces.emplace_back();
            out.skinInfos.emplace_back();
            for (const Piece& p : column) {
                out.artFaces.back().push_back(FaceFor(p.entry, dir));
                out.skinInfos.back().push_back(p.info);
            }
        }
        return true;
    }
    return false;
}
