/*
 * Runs the board-wide tile queries on small named boards and compares the groups and tiles they
 * return by name, with "none" standing for no result. Most tests load a board, walk a table of
 * cases and put the inputs in the failure message. The queries go from single tiles to whole
 * boards: tile at a point, surface and gap lists, groups in a radius, nearest surface, ray hits
 * and paths. Several expectations pin down result order, exact distance limits and how a caller's
 * list is reused, so changes there show up here even when the right groups are found.
 */
#include <gtest/gtest.h>

#include "board/ZBBoardLevel.h"
#include "board/BoardFixture.h"
#include "board/ZBLevelConstructor.h"
#include "engine/core/Log.h"
#include "engine/physics/RaycastHit.h"

namespace zbtest {
namespace {

using engine::Vector3;

class ZBTilesUtilsQueries : public BoardFixture {
protected:
    // Works on the current level, so it must be called after Load. FindTiles runs before the
    // builder is handed out, because the position lookups search the tiles it gathers.
    static ZBLevelConstructor* Builder() {
        ZBLevelConstructor* b = ZBTilesUtils::LevelConstructor(ZBBoardLevel::Current());
        b->FindTiles();
        return b;
    }
};

TEST_F(ZBTilesUtilsQueries, TileAtAPositionIsTheCentreNearerThanOneUnit) {
    Load("LaneGapRamp");
    ZBLevelConstructor* builder = Builder();
    struct Case {
        Vector3 at;
        bool ignoreGap;
        bool result;
        const char* tile;
    };
    // Tile centres are 2 apart, here at x 5 and 7. At 5.99 the first centre is 0.99 away and wins;
    // at 6 both are exactly 1 away and the limit is strict, so neither counts.
    const Case cases[] = {
        {{5, 0, 1}, false, true, "A1/Tile_t00"},
        {{5.99f, 0, 1}, false, true, "A1/Tile_t00"},
        {{6, 0, 1}, false, false, "none"},  // exactly 1 unit from two centres: neither
        {{5, 0.9f, 1}, false, true, "A1/Tile_t00"},
        {{9, 0, 3}, false, true, "GapOverNothing/Tile_t01"},
        // A gap found but refused still names the tile.
        {{9, 0, 3}, true, false, "GapOverNothing/Tile_t01"},
        {{40, 0, 2}, false, false, "none"},
    };
    for (const Case& c : cases) {
        ZBTile* found = nullptr;
        // Check the returned flag and not just the pointer: a refused gap returns false and still
        // fills in the tile.
        EXPECT_EQ(ZBTilesUtils::GetTileAtPositionInLevel(c.at, found, builder, c.ignoreGap), c.result) << c.at.x;
        EXPECT_EQ(NameOf(found), c.tile) << c.at.x;
    }

    // One step away; without a builder the owner's own tiles, with a warning.
    ZBTile* hit = nullptr;
    // A step is one tile, 2 units: from x 5 to 7 stays inside A1, and from 7 to 9 crosses into the
    // neighbouring group.
    EXPECT_TRUE(ZBTilesUtils::GetHit({5, 0, 1}, ZBTileDir::Right, hit, builder, nullptr));
    EXPECT_EQ(NameOf(hit), "A1/Tile_t10");
    EXPECT_TRUE(ZBTilesUtils::GetHit({7, 0, 1}, ZBTileDir::Right, hit, builder, nullptr));
    EXPECT_EQ(NameOf(hit), "GapOverNothing/Tile_t00");
    engine::LogCapture log;
    // Limited to A1's own tiles, the step to x 9 finds nothing, and the tile left by the previous
    // call is cleared to null.
    EXPECT_FALSE(ZBTilesUtils::GetHit({7, 0, 1}, ZBTileDir::Right, hit, nullptr, Group("A1")));
    EXPECT_EQ(hit, nullptr);
    EXPECT_TRUE(ZBTilesUtils::GetHit({5, 0, 1}, ZBTileDir::Forward, hit, nullptr, Group("A1")));
    EXPECT_EQ(NameOf(hit), "A1/Tile_t01");
    // One warning for a call without a builder, whether or not it found a tile.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no level constructor defined"), 2);
}

TEST_F(ZBTilesUtilsQueries, SurfaceTilesAndTheGapsAboveThem) {
    Load("LaneGapRamp");
    ZBTileGroup* floor = Group("FloorUnderGap");
    ZBTileGroup* gap = Group("GapOverFloor");
    ZBTile* tile = floor->GetClosestTileToPoint({25, 0, 1});
    struct Case {
        bool gapSolid, pushable;
        bool forPawns, forPush;
        bool surface;
    };
    // The gap covers the floor only when it is closed and a flag asks about it: the pawn flag is
    // enough by itself, while the push flag also needs solidForPushableObjects. With the gap
    // closed, the pushable setting off and only the push flag given, the floor is still the
    // surface.
    const Case cases[] = {
        {false, false, false, false, true},  // an open gap above: still the surface
        {false, false, true, true, true},
        {true, false, false, false, true},   // closed, flags off
        {true, false, true, false, false},   // closed, pawns count it
        {true, false, false, true, true},    // carries no blocks
        {true, true, false, true, false},
    };
    for (const Case& c : cases) {
        gap->gapBlockSolid = c.gapSolid;
        gap->solidForPushableObjects = c.pushable;
        EXPECT_EQ(ZBTilesUtils::CheckIfTileIsSurface(tile, c.forPawns, c.forPush), c.surface)
            << c.gapSolid << c.pushable << c.forPawns << c.forPush;
    }
    // Under a cube: never the surface; a group's test ignores the flags.
    gap->gapBlockSolid = true;
    ZBTile* underRamp = Group("RampSupport")->GetClosestTileToPoint({17, 0, 1});
    EXPECT_FALSE(ZBTilesUtils::CheckIfTileIsSurface(underRamp, false, false));
    // The same closed gap with both flags on would cover the floor's tile, yet the group as a
    // whole still counts as surface.
    EXPECT_TRUE(ZBTilesUtils::CheckIfTileGroupIsSurface(floor, true, true));
    EXPECT_FALSE(ZBTilesUtils::CheckIfTileGroupIsSurface(Group("RampSupport"), false, false));

    // The search climbs from a buried group to what lies on top. The ramp is found with both flags
    // off, the closed gap with the pawn flag on, and a group with nothing above it is returned
    // itself.
    EXPECT_EQ(NameOf(ZBTilesUtils::GetSurfaceTileForUndergroundTile(&ZBBoardLevel::Current(), Group("RampSupport"), false, false)), "Ramp");
    EXPECT_EQ(NameOf(ZBTilesUtils::GetSurfaceTileForUndergroundTile(&ZBBoardLevel::Current(), floor, true, false)), "GapOverFloor");
    EXPECT_EQ(NameOf(ZBTilesUtils::GetSurfaceTileForUndergroundTile(&ZBBoardLevel::Current(), Group("A0"), false, false)), "A0");

    std::vector<ZBTileGroup*> groups;
    // The floor under the closed gap is among the twelve, since the group test ignores the flags;
    // only the ramp's support is left out.
    ZBTilesUtils::GetAllSurfaceTiles(ZBBoardLevel::Current(), groups, true, true);
    EXPECT_EQ(groups.size(), 12u);  // 13 cells, less the one under the ramp
    std::vector<ZBTile*> tiles;
    // A cell has 2 x 2 tiles, so four gap cells give 16.
    ZBTilesUtils::GetAllGapBlockTiles(ZBBoardLevel::Current(), tiles);
    EXPECT_EQ(tiles.size(), 16u);  // four gap cells
    ZBTilesUtils::GetAllGapBlocks(groups);
    EXPECT_EQ(groups.size(), 4u);
    // Marking a gap as a builder block moves it from one list to the other: four plain gaps become
    // three plus one. The list is replaced by a call, not added to, as the sizes 12, 4, 1 and 3
    // show.
    gap->isBuilderGapBlock = true;
    ZBTilesUtils::GetAllGapBuilderBlocks(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], gap);
    ZBTilesUtils::GetAllGapBlocks(groups);
    EXPECT_EQ(groups.size(), 3u);
    // The column is given as x and z, and the result runs from the top down.
    ZBTilesUtils::GetAllTilesOnColumn(ZBBoardLevel::Current(), {25, 1}, tiles);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(NameOf(tiles[0]), "GapOverFloor/Tile_t00");
    EXPECT_EQ(NameOf(tiles[1]), "FloorUnderGap/Tile_t00");
}

TEST_F(ZBTilesUtilsQueries, GroupsWithinARadius) {
    Load("TJunction");
    ZBTileGroup* centre = Group("Bar1");  // (6, 0, 10)
    struct Case {
        int radius;
        bool ignoreY;
        std::vector<std::string> found;
    };
    // Cells are 4 apart. Stem1 is two cells from the centre, 8 units, so it is out at radius 2 and
    // in at radius 3. The centre is part of its own result, even at radius 0. Names are listed in
    // the order the query must return them.
    const Case cases[] = {
        {1, false, {"Bar1"}},  // 3.6: the cells 4 away stay outside
        {2, false, {"Bar0", "Bar1", "Bar2", "Stem0", "Wall"}},
        {2, true, {"Bar0", "Bar1", "Bar2", "Stem0"}},  // the raised wall is 2 above: outside 1
        {3, false, {"Bar0", "Bar1", "Bar2", "Stem0", "Stem1", "Wall"}},
        {0, false, {"Bar1"}},
    };
    for (const Case& c : cases) {
        std::vector<ZBTileGroup*> found;
        const int n = ZBTilesUtils::GetTilesOnRadius(ZBBoardLevel::Current(), centre, c.radius, found, c.ignoreY);
        std::vector<std::string> names;
        // Only the first n entries are results. The list grows in blocks of ten, so its size says
        // nothing about how many groups were found.
        for (int i = 0; i < n; ++i) names.push_back(NameOf(found[static_cast<size_t>(i)]));
        EXPECT_EQ(names, c.found) << c.radius << c.ignoreY;
        EXPECT_EQ(found.size() % 10, 0u);  // grown ten at a time
    }
    // Writes from index 0 and leaves what lies past the count.
    std::vector<ZBTileGroup*> reused(12, centre);
    // A marker past the expected count, which shows that the call neither clears nor shrinks the
    // list.
    reused[5] = Group("Wall");
    EXPECT_EQ(ZBTilesUtils::GetTilesOnRadius(ZBBoardLevel::Current(), Group("Stem1"), 1, reused, false), 1);
    EXPECT_EQ(reused[0], Group("Stem1"));
    EXPECT_EQ(reused[5], Group("Wall"));
    EXPECT_EQ(reused.size(), 12u);
    EXPECT_EQ(ZBTilesUtils::GetTilesOnRadius(ZBBoardLevel::Current(), nullptr, 3, reused, false), 0);
}

TEST_F(ZBTilesUtilsQueries, NearestSurfaceTileAndSnapping) {
    Load("LaneGapRamp");
    struct Case {
        Vector3 at;
        float maxDist;
        bool ignoreGap;
        const char* group;
    };
    // Distance is measured to the nearest tile and not to the group's centre. From (10, 0.5, 2)
    // the tile at (7, 0, 1) is the square root of 9 + 0.25 + 1, about 3.202, away: inside 3.5 but
    // outside 3.2.
    const Case cases[] = {
        {{6.4f, 1, 2.3f}, 2, false, "A1"},
        {{10, 0.5f, 2}, 2, false, "GapOverNothing"},
        // The open gap skipped: A1's and A3's nearest tiles are both 3.2 off, the first wins.
        {{10, 0.5f, 2}, 3.5f, true, "A1"},
        {{10, 0.5f, 2}, 3.2f, true, "none"},  // strictly within
        {{18, 0, 2}, 2, false, "none"},     // the support cell is under the ramp: not a surface
        {{18, 1.5f, 2}, 2, false, "Ramp"},
    };
    for (const Case& c : cases) {
        ZBTileGroup* g = ZBTilesUtils::GetClosestTileToPosition2(ZBBoardLevel::Current(), c.at, c.maxDist, c.ignoreGap, true);
        EXPECT_EQ(NameOf(g), c.group) << c.at.x << " " << c.maxDist;
    }
    // Snapping goes to the group's centre, (6, 0, 2), not to one of its tiles. The flag after the
    // distance keeps the point's own height, giving y 1 instead of 0. With no group in range the
    // point comes back unchanged.
    EXPECT_EQ(ZBTilesUtils::SnapPointToClosestTileIfPosible(ZBBoardLevel::Current(), {6.4f, 1, 2.3f}, 2, false, nullptr, false),
              Vector3(6, 0, 2));
    EXPECT_EQ(ZBTilesUtils::SnapPointToClosestTileIfPosible(ZBBoardLevel::Current(), {6.4f, 1, 2.3f}, 2, true, nullptr, false),
              Vector3(6, 1, 2));
    EXPECT_EQ(ZBTilesUtils::SnapPointToClosestTileIfPosible(ZBBoardLevel::Current(), {60, 1, 2.3f}, 2, false, nullptr, false),
              Vector3(60, 1, 2.3f));
}

TEST_F(ZBTilesUtilsQueries, RayToATileGroup) {
    Load("LaneGapRamp");
    // The caller supplies the hit buffer, and one buffer serves all the casts.
    std::vector<engine::RaycastHit> hits(4);
    struct Case {
        Vector3 from;
        bool onlySurface;
        const char* group;
    };
    // Rays start at height 10 and reach 20 down. With onlySurface an open gap is passed through
    // rather than ending the search: over the floor the ray goes on to FloorUnderGap, and over
    // nothing it returns none.
    const Case cases[] = {
        {{6, 10, 2}, false, "A1"},
        {{6, 10, 2}, true, "A1"},
        {{10, 10, 2}, false, "GapOverNothing"},  // triggers included
        {{10, 10, 2}, true, "none"},             // an open gap is not a place to send pawns
        {{26, 10, 2}, true, "FloorUnderGap"},    // through the open gap onto the floor
        {{18, 10, 2}, true, "Ramp"},
        {{40, 10, 2}, false, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(ZBTilesUtils::RayCastHitTile(ZBBoardLevel::Current(), c.from, Vector3::down, 20, hits, c.onlySurface)), c.group)
            << c.from.x << c.onlySurface;
}

TEST_F(ZBTilesUtilsQueries, TilePathAlongTheBoards) {
    struct Case {
        const char* board;
        Vector3 start, end;
        ZBTilesUtils::ZBPathStatus status;
        std::vector<std::string> path;
    };
    using S = ZBTilesUtils::ZBPathStatus;
    // A path includes both its start and goal cells, in walking order, so a goal in the starting
    // cell gives a path of one. A start at height 9 has no tile near enough and gives an empty
    // path. On the last board the route runs over GapOverFloor and not the floor beneath it.
    const Case cases[] = {
        {"Lane", {2, 1, 2}, {18, 1, 2}, S::MadeItToGoal, {"Cell0", "Cell1", "Cell2", "Cell3", "Cell4"}},
        {"Lane", {18, 1, 2}, {10, 1, 2}, S::MadeItToGoal, {"Cell4", "Cell3", "Cell2"}},
        {"Lane", {10, 1, 2}, {10.5f, 1, 2.5f}, S::MadeItToGoal, {"Cell2"}},  // already there
        {"Lane", {10, 9, 2}, {18, 1, 2}, S::Interrupted, {}},                 // no tile near the start
        {"TJunction", {6, 1, 2}, {10, 1, 10}, S::MadeItToGoal, {"Stem1", "Stem0", "Bar1", "Bar2"}},
        {"LaneGapRamp", {14, 1, 2}, {30, 3, 2}, S::MadeItToGoal, {"A3", "Ramp", "B0", "GapOverFloor", "B2"}},
    };
    for (const Case& c : cases) {
        Load(c.board);
        // Emptied so that the search is shown to work without a surface list prepared beforehand.
        ZBBoardLevel::Current().boardSurfaceTiles.clear();
        // Starts as Running, a value no case expects, so the call has to set the status itself.
        S status = S::Running;
        engine::LogCapture log;
        // The result is a reference to one shared list that the next search overwrites, so the
        // names are copied out within the same pass. Code that needs two paths at once has to copy
        // the first.
        const auto& path = ZBTilesUtils::GetTilesPathFromPointToPoint(ZBBoardLevel::Current(), c.start, c.end, status);
        std::vector<std::string> names;
        for (ZBTileGroup* g : path) names.push_back(NameOf(g));
        EXPECT_EQ(names, c.path) << c.board << " " << c.start.x;
        EXPECT_EQ(status, c.status) << c.board << " " << c.start.x;
        EXPECT_EQ(&path, &ZBTilesUtils::tilesFromStartToEnd);
        if (c.status == S::Interrupted) {
            EXPECT_TRUE(log.Contains("Trying to\tfind path but starting tile\twas\tnot\tfound"));
        }
    }
}

}  // namespace
}  // namespace zbtest
