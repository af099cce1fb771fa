#pragma once

#include <vector>

#include "board/ZBTileArt.h"
#include "core/ZBTileTypes.h"
#include "engine/math/Vector3.h"

// Skin matching over a library's per-direction lists: the candidates for a face, a whole-face
// match that may turn (skipping limited facings) and mirror the skin, and the cover of a 2 x 2
// cube face by pairs of cells taken from several skins. Editor-time only.
class ZBTileSkinMatching {
public:
    // A skin's matrix as it is being tried: its cells by column (null: a hole), the way it
    // faces and whether it is mirrored.
    struct TestMatrix {
        ZBTileDir currForward = ZBTileDir::Forward;
        int sizeX = 0;  // cells per column
        int sizeY = 0;  // columns
        std::vector<std::vector<const ZBTileSkinEntry*>> columns;
        bool isFlipped = false;

        static TestMatrix From(const ZBTileGroupFaceSkin& skin);
        // A quarter turn: new column i, cell k = old column k, cell (old sizeX - 1 - i); the
        // facing steps Forward, Right, Back, Left.
        void Rotate();
        // Column order reversed, patterns read mirrored front to back.
        void FlipVertically();
    };

    // The candidates for a face: ramps' lists for a ramp, else cubes'; every list accepting
    // dir, in order, each of its skins unless limited to other group sizes. A skin listed
    // under several lists comes once per list.
    static std::vector<const ZBTileGroupFaceSkin*> GetAvailableSkinsFor(const ZBTileSkinsLibrary& library,
                                                                       ZBTileDir dir, ZBTileType tileType,
                                                                       const engine::Vector3& groupSize);
    // Tries the candidates from startIndex (wrapped) round to it; the first that fits gives
    // the match. A 2 x 2 cube group that none fits whole is covered by pieces. False with a
    // warning for a missing or empty needed matrix.
    static bool GetSkinFor(const ZBTileSkinsLibrary& library, ZBTileDir dir, ZBTileType tileType,
                           const engine::Vector3& groupSize, ZBTileDir groupForward,
                           const ZBPathTileSkinMatrix* neededMatrix, int startIndex, ZBTileSkinMatch& out);
    static bool GetSkinForBySplitting(const std::vector<const ZBTileGroupFaceSkin*>& candidates, ZBTileDir dir,
                                      ZBTileDir groupForward, const ZBPathTileSkinMatrix& neededMatrix,
                                      int startIndex, ZBTileSkinMatch& out);

    // One skin against the needed matrix through the skin's turn and mirror sequence; on a
    // match the turned matrix is left in `matching`.
    static bool CheckMatchFor(const ZBTileGroupFaceSkin& skin, const ZBPathTileSkinMatrix& needed,
                              ZBTileDir groupForward, TestMatrix& matching);
    // The turned matrix cell by cell against the needed one, the skin read facing dir.
    static bool CompareMatrices(const TestMatrix& skin, const ZBPathTileSkinMatrix& needed, ZBTileDir neededForward,
                                ZBTileDir dir);
    // How many comparisons the last CheckMatchFor made at each facing (Forward, Back, Left,
    // Right), for the editor's trace.
    static inline int comparisonsByFacing[4] = {};
};
