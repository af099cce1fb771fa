#include <gtest/gtest.h>

#include <string>

#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"

namespace tile_neighbors_test {

using D = ZBTileDir;
using S = NeigborState;
constexpr S E = S::Empty, O = S::Ocuppied, I = S::Ignore;

// A record from a 3 x 3 picture seen from above: row by row from the front, centre skipped.
ZBTileNeighbors Record(S fl, S f, S fr, S l, S r, S bl, S b, S br, D forward = D::Forward) {
    ZBTileNeighbors n;
    n.frontLeft = fl, n.front = f, n.frontRight = fr;
    n.Left = l, n.right = r;
    n.backLeft = bl, n.back = b, n.backRight = br;
    n.forward = forward;
    return n;
}

std::string Picture(const ZBTileNeighbors& n) {
    auto c = [](S s) { return s == E ? '.' : s == O ? '#' : '?'; };
    return {c(n.frontLeft), c(n.front), c(n.frontRight), '/', c(n.Left), 'x', c(n.right), '/',
            c(n.backLeft), c(n.back), c(n.backRight)};
}

TEST(ZBTileNeighbors, QuarterTurnsMoveSlotsAndFacing) {
    ZBTileNeighbors n = Record(O, O, E, E, E, E, E, E);  // front-left corner and front
    n.up = O;
    n.RotateClockWise();
    EXPECT_EQ(Picture(n), ".../#x./#..");  // the old front is now on the left
    EXPECT_EQ(n.forward, D::Right);
    EXPECT_EQ(n.up, O);
    n.RotateCounterClockWise();
    EXPECT_EQ(Picture(n), "##./.x./...");
    EXPECT_EQ(n.forward, D::Forward);
    n.RotateCounterClockWise();
    EXPECT_EQ(Picture(n), "..#/.x#/...");
    EXPECT_EQ(n.forward, D::Left);
    n.RotateTo(D::Back);  // one more counter-clockwise turn
    EXPECT_EQ(n.forward, D::Back);
    EXPECT_EQ(Picture(n), ".../.x./.##");
    n.FlipVertical();
    EXPECT_EQ(Picture(n), ".##/.x./...");
}

TEST(ZBTileNeighbors, MatchingAPatternOnAnyTurn) {
    // An L of tiles in front and to the right; the pattern wants it behind and to the left.
    ZBTileNeighbors tile = Record(E, O, O, E, O, E, E, E);
    const ZBTileNeighbors pattern = Record(I, E, E, O, E, O, O, I);
    ZBTileNeighbors* match = tile.CheckMatchOnAnyRotations(pattern);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match, tile.bakedPathForMatches.get());
    // Two counter-clockwise quarter turns from Forward.
    EXPECT_EQ(match->forward, D::Back);
    EXPECT_EQ(tile.forward, D::Forward);  // the record itself is not turned

    // Three turns: the L on the right and behind; the pattern wants it in front and right.
    ZBTileNeighbors other = Record(E, E, E, E, O, E, O, O);
    const ZBTileNeighbors frontAndRight = Record(E, O, O, E, O, E, E, E);
    match = other.CheckMatchOnAnyRotations(frontAndRight);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->forward, D::Right);

    const ZBTileNeighbors full = Record(O, O, O, O, O, O, O, O);
    EXPECT_EQ(other.CheckMatchOnAnyRotations(full), nullptr);
}

TEST(ZBTileNeighbors, PatternStatesAndIgnoredSlots) {
    EXPECT_TRUE(ZBTilesUtils::CheckMatch(I, O));
    EXPECT_TRUE(ZBTilesUtils::CheckMatch(E, E));
    EXPECT_FALSE(ZBTilesUtils::CheckMatch(O, E));
    EXPECT_FALSE(ZBTilesUtils::CheckMatch(static_cast<S>(5), E));
    // The candidate's Ignore never satisfies an exact pattern state.
    EXPECT_FALSE(ZBTilesUtils::CheckMatch(O, I));

    ZBTileNeighbors a = Record(O, O, O, E, E, E, E, E);
    ZBTileNeighbors b = a;
    b.up = O;
    b.forward = D::Left;
    EXPECT_TRUE(ZBTilesUtils::CheckMatch(a, b));  // up, down and facing are not compared
    EXPECT_FALSE(a.AreNeighborsStateEqual(&b));
    b.CopyFrom(a);
    EXPECT_TRUE(a.AreNeighborsStateEqual(&b));
    EXPECT_FALSE(a.AreNeighborsStateEqual(nullptr));

    EXPECT_EQ(ZBTileNeighbors::SwitchState(E), O);
    EXPECT_EQ(ZBTileNeighbors::SwitchState(O), I);
    EXPECT_EQ(ZBTileNeighbors::SwitchState(I), E);
}

TEST(ZBTileNeighbors, ViewsUseTheScratchCopy) {
    ZBTileNeighbors n = Record(E, O, E, E, E, E, E, E, D::Back);
    ZBTileNeighbors* rotated = n.GetRotatedNeighbors(D::Right);
    // The record normalises to Forward (two turns: front goes to the back), the view turns on.
    EXPECT_EQ(n.forward, D::Forward);
    EXPECT_EQ(Picture(n), ".../.x./.#.");
    EXPECT_EQ(rotated->forward, D::Right);
    EXPECT_EQ(Picture(*rotated), ".../.x#/...");

    ZBTileNeighbors* flipped = n.GetFlippedNeighbors();
    EXPECT_EQ(flipped, rotated);  // one scratch record, overwritten by each view
    EXPECT_EQ(Picture(*flipped), ".#./.x./...");

    engine::LogCapture log;
    EXPECT_EQ(n.CheckMatchForRotation(Record(I, I, I, I, O, I, I, I), D::Right), flipped);
    EXPECT_TRUE(log.Contains("Setted dir to compare: Right"));
    EXPECT_EQ(n.CheckMatchForRotation(Record(I, O, I, I, I, I, I, I), D::Right), nullptr);
}

TEST(ZBTileNeighbors, SidesArcsAndCorners) {
    ZBTileNeighbors n = Record(O, O, E, O, O, O, O, E);
    EXPECT_TRUE(n.HasNeighborsInAllSides(false, false, false, false));
    EXPECT_FALSE(n.HasNeighborsInAllSides(false, false, true, false));
    EXPECT_FALSE(n.HasNeighborsInAllSides(true, false, false, false));
    EXPECT_TRUE(n.HasNeighborsInAllArcSide(D::Left, true, false));  // frontLeft and backLeft
    EXPECT_FALSE(n.HasNeighborsInAllArcSide(D::Right, true, false));
    EXPECT_TRUE(n.HasNeighborsInAllArcSide(D::Right, false, false));
    EXPECT_FALSE(n.HasNeighborsInAllArcSide(D::Up, false, false));
    EXPECT_TRUE(n.HasNeighborsInAllArcSide(static_cast<D>(9), false, false));

    EXPECT_EQ(n.GetNeighborStateForCornerDir(D::Left, D::Back), O);
    EXPECT_EQ(n.GetNeighborStateForCornerDir(D::Right, D::Forward), E);
    EXPECT_EQ(n.GetNeighborStateForCornerDir(D::Back, D::Up), O);  // no corner: the side
    EXPECT_EQ(n.GetNeighborStateForTileDir(static_cast<D>(6)), E);

    // A never-baked record has 8 slots: no Up or Down tile, no crash.
    EXPECT_EQ(n.neighbornTiles.size(), 8u);
    EXPECT_EQ(n.GetNeighborTileForDir(D::Up), nullptr);
    EXPECT_EQ(n.GetNeighborTileForDir(static_cast<D>(-1)), nullptr);
}

TEST(ZBTileNeighbors, PrintsTheRecordSeenFromAbove) {
    engine::LogCapture log;
    Record(O, E, I, E, O, E, E, O).PrintAllNeighbors();
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].message, "G  B  -");
    EXPECT_EQ(log.Entries()[1].message, "B  x  G");
    EXPECT_EQ(log.Entries()[2].message, "B  B  G");
}

}  // namespace
