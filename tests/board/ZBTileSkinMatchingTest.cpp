/*
 * Checks how a board face gets its art. Small helpers turn strings of eight neighbour slots into a
 * needed matrix and into skins, offer the skins to a library, and ask ZBTileSkinMatching which one
 * fits; the labels in the result then show which skin supplied which cell. Around that core, the
 * tests cover the matrix's own lookups and pair splitting, the turn and mirror tools that edit an
 * authored skin, and the error recorded for a ragged asset. The last fixture loads the bundled
 * data instead of the test fixtures and looks up path tiles by the same slot strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "board/ZBTileArt.h"
#include "board/ZBTileNeighbors.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "board/ZBTileSkinMatching.h"
#include "presentation/tile_art/ZBTilePathDefinitions.h"
#include "support/EngineFixture.h"
#include "support/TilePattern.h"

namespace tile_skin_matching_test {

using D = ZBTileDir;
using N = ZBNeighborsDir;
using S = NeigborState;

using zbtest::Pattern;

// Slots run front-left, front, front-right, left, right, back-left, back, back-right; 'o' is
// occupied, '.' empty and '-' ignored. X, Y and Z each occupy one slot, so unturned none of them
// fits another. X and Z are both corners, a quarter turn apart; Y is a side, and no turn makes it
// a corner.
constexpr const char* X = "o.......";
constexpr const char* Y = ".o......";
constexpr const char* Z = "..o.....";

class TileSkinMatching : public zbtest::EngineFixture {
protected:
    // These tests read the small board fixtures, so their results do not move when the bundled art
    // changes.
    TileSkinMatching() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/board") {}

    // A face's needed matrix: columns of cells, each a tile's neighbour record.
    ZBPathTileSkinMatrix Needed(std::vector<std::vector<const char*>> columns) {
        // The outer list is columns and the inner one the cells of a column. The size is cells per
        // column first, then the number of columns: {{X, Y, Z}} gives {3, 1}. It is read from the
        // first column, so at least one column is required and the others should be as long.
        ZBPathTileSkinMatrix m;
        m.size = {static_cast<int>(columns[0].size()), static_cast<int>(columns.size())};
        for (const auto& column : columns) {
            ZBTileNeighborColumn c;
            for (const char* slots : column) {
                // The matrix refers to neighbour controllers, which are components, so a cell
                // needs a game object of its own to carry its record.
                auto* cell = engine::GameObject::Create("Cell")->AddComponent<ZBTileNeighborsController>();
                cell->neighbors = Pattern(slots);
                c.tiles.emplace_back(cell);
            }
            m.tilesColumns.push_back(std::move(c));
        }
        return m;
    }
    // A skin of cells by column; nullptr is a hole.
    static ZBTileGroupFaceSkin Skin(const char* label, std::vector<std::vector<const char*>> columns,
                                    bool canRotate = false, bool canFlip = false) {
        // All cells of a skin share one label, which is what lets a result be traced back to the
        // skin that supplied it.
        ZBTileGroupFaceSkin s;
        s.canRotate = canRotate;
        s.canFlip = canFlip;
        for (const auto& column : columns) {
            ZBTileSkinColumn c;
            for (const char* slots : column) {
                ZBTileSkinEntry e;
                // A hole keeps its place in the column, so the cells after it still line up with
                // the needed matrix; only its pattern is left at the default.
                e.isEmpty = slots == nullptr;
                if (slots) e.pattern = Pattern(slots);
                e.artFace.label = label;
                c.entries.push_back(e);
            }
            s.columns.push_back(std::move(c));
        }
        return s;
    }
    static void Offer(ZBTileSkinsLibrary& library, std::vector<ZBTileGroupFaceSkin> skins) {
        // A further call adds another entry for Up and leaves earlier ones in place; candidates
        // are gathered across entries.
        library.cubeSkinsPerDir.push_back({{D::Up}, std::move(skins)});
    }
    // Writes the result column by column, closing a column with a bar. "AllX AllY | " is one
    // column whose first cell came from AllX and second from AllY.
    static std::string Labels(const ZBTileSkinMatch& match) {
        std::string out;
        for (const auto& column : match.artFaces) {
            for (const ZBTileArtFace& face : column) out += face.label + " ";
            out += "| ";
        }
        return out;
    }
    // The group size is fixed at {2, 1, 2}, the 2 x 2 top face. Tests of other sizes call
    // GetSkinFor directly.
    static bool Match(const ZBTileSkinsLibrary& library, const ZBPathTileSkinMatrix& needed, ZBTileSkinMatch& out,
                      int start = 0) {
        return ZBTileSkinMatching::GetSkinFor(library, D::Up, ZBTileType::Cube, {2, 1, 2}, D::Forward, &needed,
                                              start, out);
    }
};

TEST_F(TileSkinMatching, ATwoByTwoFaceNoSkinFitsWholeIsCoveredByPairsOrNotAtAll) {
    // Rows (the first cell of each column) and the second cells differ.
    const ZBPathTileSkinMatrix needed = Needed({{X, Y}, {X, Y}});
    // Neither skin fits whole: AllX fails on the second cells and AllY on the first. The face
    // still splits into its row of two X cells, covered by AllX, and its row of two Y cells,
    // covered by AllY.
    ZBTileSkinsLibrary library;
    Offer(library, {Skin("AllX", {{X, X}, {X, X}}), Skin("AllY", {{Y, Y}, {Y, Y}})});
    ZBTileSkinMatch match;
    ASSERT_TRUE(Match(library, needed, match));
    EXPECT_EQ(Labels(match), "AllX AllY | AllX AllY | ");
    for (const auto& column : match.artFaces)
        for (const ZBTileArtFace& face : column) EXPECT_EQ(face.dir, D::Up);

    // Pieces reaching only three of the four cells give nothing.
    const ZBPathTileSkinMatrix three = Needed({{X, Y}, {X, Z}});
    // AllX can cover the two first cells and XY the first column, but the Z at column 1, cell 1
    // fits neither. A partly covered face counts as no match.
    ZBTileSkinsLibrary partial;
    Offer(partial, {Skin("AllX", {{X, X}, {X, X}}), Skin("XY", {{X, Y}, {X, Y}})});
    EXPECT_FALSE(Match(partial, three, match));
    // A one-tile group that fits nothing is not split.
    EXPECT_FALSE(ZBTileSkinMatching::GetSkinFor(library, D::Up, ZBTileType::Cube, {1, 1, 1}, D::Forward,
                                                &three, 0, match));
}

TEST_F(TileSkinMatching, TurnsAndMirrorsAreTriedOnlyAsTheSkinAllows) {
    const ZBPathTileSkinMatrix needed = Needed({{Z}});
    // Reused by the calls below, so its facing and mirror flag are read straight after the call
    // that set them.
    ZBTileSkinMatching::TestMatrix m;
    // Expected number of comparisons at a facing. The face has one cell, so one comparison is one
    // attempt.
    struct Case {
        bool canRotate, canFlip;
        std::vector<ZBTileDir> limited;
        int forward, back, left, right;
    };
    // Turning allows four facings, and mirroring on top of it doubles the attempts at a facing to
    // two. A facing listed in limited is barred: with Right listed the counts are 2, 2, 2, 0, six
    // in all. Without turning only Forward is tried, and just once even when mirroring is allowed.
    const Case cases[] = {
        {true, false, {}, 1, 1, 1, 1},
        {true, true, {}, 2, 2, 2, 2},
        {true, true, {D::Right}, 2, 2, 2, 0},
        {false, false, {}, 1, 0, 0, 0},
        {false, true, {}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A pattern with all slots occupied cannot fit Z, so the search never stops early and the
        // counts show the full set of attempts.
        ZBTileGroupFaceSkin skin = Skin("Never", {{"oooooooo"}}, c.canRotate, c.canFlip);
        skin.limitedRotations = c.limited;
        EXPECT_FALSE(ZBTileSkinMatching::CheckMatchFor(skin, needed, D::Forward, m));
        // The counts describe the latest call alone; if they added up over calls, the second case
        // would read 3 and not 2.
        const int* n = ZBTileSkinMatching::comparisonsByFacing;
        EXPECT_EQ((std::vector<int>{n[0], n[1], n[2], n[3]}), (std::vector<int>{c.forward, c.back, c.left, c.right}))
            << c.canRotate << c.canFlip << c.limited.size();
    }
    // A skin that may mirror but not turn is read mirrored only: a front pattern fits a back
    // neighbour, not a front one.
    const ZBTileGroupFaceSkin mirrored = Skin("Front", {{".o......"}}, false, true);
    EXPECT_TRUE(ZBTileSkinMatching::CheckMatchFor(mirrored, Needed({{"......o."}}), D::Forward, m));
    EXPECT_TRUE(m.isFlipped);
    EXPECT_FALSE(ZBTileSkinMatching::CheckMatchFor(mirrored, Needed({{".o......"}}), D::Forward, m));
    // A turning skin matches at the facing that fits and reports it.
    const ZBTileGroupFaceSkin turning = Skin("Front", {{".o......"}}, true, false);
    // The pattern wants its neighbour in front and the cell has it on the right, so the unturned
    // attempt fails and a turned one must win.
    ASSERT_TRUE(ZBTileSkinMatching::CheckMatchFor(turning, Needed({{"....o..."}}), D::Forward, m));
    EXPECT_NE(m.currForward, D::Forward);
}

TEST_F(TileSkinMatching, HolesAreNotComparedAndIgnoreAcceptsEither) {
    ZBTileSkinsLibrary library;
    // The first cell asks only for an occupied front-left slot. X and the full record have it and
    // fit, while Y has it empty and fails. The Z in the second cell meets the hole and has no say.
    Offer(library, {Skin("Loose", {{"o-------", nullptr}})});
    ZBTileSkinMatch match;
    for (const char* other : {X, "oooooooo", Y}) {
        // Compares pointers, not text, which works because the list holds the constant Y itself.
        const bool fits = other != Y;
        const ZBPathTileSkinMatrix needed = Needed({{other, Z}});
        EXPECT_EQ(ZBTileSkinMatching::GetSkinFor(library, D::Up, ZBTileType::Cube, {1, 1, 2}, D::Forward, &needed, 0,
                                                 match),
                  fits)
            << other;
    }
}

TEST_F(TileSkinMatching, TheStartChangesWhichFittingSkinWinsNeverWhetherOneDoes) {
    ZBTileSkinsLibrary library;
    // For an X cell, First fits exactly, Misfit does not fit, and Second fits because it ignores
    // the front-left slot.
    Offer(library, {Skin("First", {{X}}), Skin("Misfit", {{Y}}), Skin("Second", {{"-......."}})});
    // Group-size limits drop a skin from the candidates.
    ZBTileGroupFaceSkin big = Skin("Big", {{X}});
    big.limitByTileGroupSize = true;
    big.onlyForGroupSizes = {{3, 1, 3}};
    // An entry may serve several directions. This one adds Big to the Up candidates, but only for
    // a {3, 1, 3} group: three candidates become four.
    library.cubeSkinsPerDir.push_back({{D::Up, D::Down}, {big}});
    EXPECT_EQ(ZBTileSkinMatching::GetAvailableSkinsFor(library, D::Up, ZBTileType::Cube, {1, 1, 1}).size(), 3u);
    EXPECT_EQ(ZBTileSkinMatching::GetAvailableSkinsFor(library, D::Up, ZBTileType::Cube, {3, 1, 3}).size(), 4u);
    // Only cube skins were offered, and a ramp does not borrow them.
    EXPECT_TRUE(ZBTileSkinMatching::GetAvailableSkinsFor(library, D::Up, ZBTileType::Ramp, {1, 1, 1}).empty());

    const ZBPathTileSkinMatrix needed = Needed({{X}});
    std::vector<std::string> winners;
    // The start wraps round the three candidates and the search moves on past a misfit. Start 1
    // lands on Misfit and goes on to Second; start 3 is First again, and 4 and 5 repeat 1 and 2.
    for (int start = 0; start < 6; ++start) {
        ZBTileSkinMatch match;
        ASSERT_TRUE(ZBTileSkinMatching::GetSkinFor(library, D::Up, ZBTileType::Cube, {1, 1, 1}, D::Forward, &needed,
                                                   start, match));
        winners.push_back(match.artFaces[0][0].label);
    }
    EXPECT_EQ(winners, (std::vector<std::string>{"First", "Second", "Second", "First", "Second", "Second"}));
}

TEST_F(TileSkinMatching, ASkinMatrixMissingACellIsRefusedNamingTheFileAndField) {
    // Capturing begins before the load so that a message written while loading is counted.
    engine::LogCapture log;
    // The load still returns a library; the refusal shows in the recorded errors and the log, so a
    // null check alone would not reveal it.
    ASSERT_NE(engine::Resources::Load<ZBTileSkinsLibrary>("Art/RaggedSkins"), nullptr);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("Art/RaggedSkins");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RaggedSkins"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("cubeSkinsPerDir[0].skins[1].columns[1].entries"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("tile combination"), std::string::npos) << errors[0];
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "RaggedSkins.asset.json: cubeSkinsPerDir[0].skins[1]"), 1);
}

// A 2 x 2 face's combinations are its two rows and two columns, with their tiles; a position
// off the matrix combines nothing and is refused a tile.
TEST_F(TileSkinMatching, ATwoByTwoMatrixCombinesItsRowsAndColumnsAndKnowsWhereEachTileIs) {
    ZBPathTileSkinMatrix m = Needed({{X, Y}, {Z, X}});
    const std::vector<ZBPathTileSkinMatrix::ZBTileCombination> combos = m.GetCombinationsOfTiles();
    ASSERT_EQ(combos.size(), 4u);
    // Read as column, cell, column, cell. The two rows come first, then the two columns: {0, 1, 1,
    // 1} is the second cell of both columns, and {1, 0, 1, 1} is all of column 1.
    const int want[4][4] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(combos[i].combinePositions.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            const auto& at = combos[i].combinePositions[k];
            EXPECT_EQ(at.column, want[i][2 * k]) << i;
            EXPECT_EQ(at.cell, want[i][2 * k + 1]) << i;
            // The tiles run parallel to the positions and are the matrix's own, not copies.
            EXPECT_EQ(combos[i].tiles[k].Get(), m.GetTileAt(at.column, at.cell)) << i;
        }
    }
    EXPECT_TRUE(Needed({{X, Y, Z}}).GetCombinationsOfTiles().empty()) << "only a 2 x 2 face splits into pairs";

    int column = -1, cell = -1;
    ASSERT_TRUE(m.GetIndexesForTile(m.GetTileAt(1, 0), column, cell));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(cell, 0);
    // The argument order is the reverse of GetTileAt: row 1, column 0 is the second cell of column
    // 0.
    EXPECT_EQ(ZBPathTileSkinMatrix::GetTileInPosition(1, 0, m), m.GetTileAt(0, 1)) << "row first, then column";
    // Valid indexes here are 0 and 1, so a single 2 is enough to reject the whole pair.
    EXPECT_FALSE(m.CanMakeTilesCombination({{0, 0}, {2, 0}}));
    EXPECT_TRUE(m.MakeCombination({{0, 0}, {0, 2}}).combinePositions.empty());
    EXPECT_TRUE(m.AreAllTilesDefined());

    engine::LogCapture log;
    ZBPathTileSkinMatrix copy;
    copy.CopyFrom(m);
    // The position decides whether a write is accepted, not the tile: null is refused at 2,0 with
    // an error but stored at 1,1, where it leaves the matrix with an undefined cell.
    EXPECT_FALSE(copy.SetTileInPosition(nullptr, 2, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Tile was not setted in position 2,0"), 1);
    ASSERT_TRUE(copy.SetTileInPosition(nullptr, 1, 1));
    EXPECT_FALSE(copy.AreAllTilesDefined());
    EXPECT_TRUE(m.AreAllTilesDefined()) << "the copy has tiles of its own";
    // The third combination is the whole of column 0. The expected text includes the leading tab
    // and the trailing space.
    combos[2].Print();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "\tCombination  (0, 0)  (0, 1) "), 1);
}

// The editor's turn, mirror and checker tools on an authored skin of one column of two cells.
TEST_F(TileSkinMatching, EditorToolsTurnAndMirrorTheAuthoredSkin) {
    // Kept unchanged as the reference for the patterns after a full circle of turns.
    const ZBTileGroupFaceSkin original = Skin("", {{Y, "o.o....."}});
    ZBTileGroupFaceSkin skin = original;
    skin.columns[0].entries[0].artFace.label = "a";
    skin.columns[0].entries[1].artFace.label = "b";
    const auto labels = [](const ZBTileGroupFaceSkin& s) {
        std::string out;
        for (const ZBTileSkinColumn& c : s.columns) {
            for (const ZBTileSkinEntry& e : c.entries) out += e.artFace.label;
            out += "|";
        }
        return out;
    };
    skin.RotateGroup();
    EXPECT_EQ(labels(skin), "b|a|") << "one column of two cells turns into two columns of one";
    EXPECT_EQ(skin.currForward, D::Right);
    // The expected record is turned by the same call the record itself offers, so its facing
    // changes along with its slots. The cell labelled a is now in the second column.
    ZBTileNeighbors front = Pattern(Y);
    front.RotateClockWise();
    EXPECT_TRUE(skin.columns[1].entries[0].pattern.AreNeighborsStateEqual(&front)) << "patterns turn with the skin";
    // Three more quarter turns complete the circle, which must restore cell order, facing and
    // patterns alike.
    for (int i = 0; i < 3; ++i) skin.RotateGroup();
    EXPECT_EQ(labels(skin), "ab|");
    EXPECT_EQ(skin.currForward, D::Forward);
    EXPECT_TRUE(skin.columns[0].entries[0].pattern.AreNeighborsStateEqual(&original.columns[0].entries[0].pattern));

    // Turned once, the skin is two columns of one cell, so mirroring shows as the columns trading
    // places. Mirroring again undoes both the swap and the flag.
    skin.RotateGroup();
    skin.FlipGroupVertically();
    EXPECT_EQ(labels(skin), "a|b|");
    EXPECT_TRUE(skin.isFlipped);
    skin.FlipGroupVertically();
    EXPECT_EQ(labels(skin), "b|a|");
    EXPECT_FALSE(skin.isFlipped);

    // Calls step through the swap types: the first gives Template, the second material.
    skin.ChangeCheckerSwapType();
    EXPECT_EQ(skin.columns[0].entries[0].artFace.swapCheckerType, ZBTileArtFace::SwapCheckerType::Template);
    skin.ChangeCheckerSwapType();
    EXPECT_EQ(skin.columns[0].entries[0].artFace.swapCheckerType, ZBTileArtFace::SwapCheckerType::material);
}

// Runs on the bundled data, so a change to the shipped path library can make these tests fail.
class PathTiles : public zbtest::EngineFixture {
protected:
    PathTiles() : EngineFixture(ZB_DATA_DIR) {}
};

// The bundled path library finds the path tile a painted cell needs at any turn.
TEST_F(PathTiles, ThePaintedCellsNeighboursPickThePathTileTurnedToFit) {
    const ZBTilePathDefinitionsLibrary* library = ZBTilePathDefinitionsLibrary::Instance();
    ASSERT_NE(library, nullptr);
    for (const auto& definition : library->tilesDefinitions) {
        ASSERT_NE(definition.Get(), nullptr);
        // Art and path tiles are matched by index, so lists of different length would leave a tile
        // without art or art without a tile.
        ASSERT_EQ(definition->pathTilesArt.size(), definition->pathTiles.size()) << "the painter lays art per path tile";
        for (const auto& art : definition->pathTilesArt) EXPECT_NE(engine::Resources::TemplateName(art.Get()), "");
    }
    struct Case {
        const char* slots;  // FL F FR L R BL B BR
        bool found;
        const char* turned;  // the found tile as the cell sees it
    } cases[] = {
        {".o....o.", true, ".o....o."},  // a straight run
        {"...oo...", true, "...oo..."},  // the same, across
        {"....o.o.", true, "....o.o."},  // a corner, turned
        {"........", false, nullptr},     // a lone cell
        {"oo......", false, nullptr},     // a diagonal no path tile has
    };
    // The expected tile equals the cell's own slots: the lookup returns the tile already turned to
    // the cell, not as it was authored.
    for (const Case& c : cases) {
        const ZBTileNeighbors* tile = library->GetTileFor(Pattern(c.slots));
        ASSERT_EQ(tile != nullptr, c.found) << c.slots;
        // Cases that expect nothing have no turned string to build a record from.
        if (!tile) continue;
        const ZBTileNeighbors want = Pattern(c.turned);
        // Compares the eight flat slots only; the facing depends on which turn made the tile fit
        // and is not part of the expectation.
        for (N slot : {N::FrontLeft, N::Front, N::FrontRight, N::Left, N::Right, N::BackLeft, N::Back, N::BackRight})
            EXPECT_EQ(tile->State(slot), want.State(slot)) << c.slots;
    }
}

}  // namespace
