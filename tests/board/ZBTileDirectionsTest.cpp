/*
 * Pins down the arithmetic of board directions: turning and inverting them, moving between an
 * object's frame and the board's, and converting to and from vectors. The tests call the helpers
 * directly and load no board. Valid input is checked through tables and round trips, input outside
 * the enums through the fallback it must give. Where a fallback also logs, a capture counts the
 * messages, so the log text is pinned along with the returned value.
 */
#include <gtest/gtest.h>

#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBPawnAI.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"

namespace {

using D = ZBTileDir;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

// A raw number cast to the enum, used to reach the fallbacks: the turns hand it back unchanged,
// while Right and Invert answer Forward.
constexpr D kOutOfRange = static_cast<D>(7);

// Expected answers for one input direction. The angle is in degrees, clockwise from Forward, so
// Right is 90 and Left is 270.
struct TableRow {
    D in;
    D right, clockwise, left, invert;
    float angle;
};

// The board's sizes are constants with one source: a tile of 2 units, a cell of 2 x 2 tiles,
// and the path planning steps and costs one cell.
TEST(ZBTileDirections, SizesAreOneConstantEach) {
    static_assert(ZBTilesUtils::tileSize == 2);
    static_assert(ZBTilesUtils::cellSize == 4.0f);
    static_assert(ZBPawnAI::tileSize == ZBTilesUtils::cellSize);
    static_assert(ZBBTTask_GetNavPath::tileDistance == ZBTilesUtils::cellSize);
    // The corner components are 0.7, so a corner vector is about 0.99 long and not a unit vector.
    static_assert(ZBTilesUtils::frontRight == Vector3(0.7f, 0.0f, 0.7f));
    const struct {
        ZBTileDirection dir;
        Vector3 vector;
    } rows[] = {{ZBTileDirection::X_Positive, Vector3::right},
                {ZBTileDirection::X_Negative, Vector3::left},
                {ZBTileDirection::Z_Positive, Vector3::forward},
                {ZBTileDirection::Z_Negative, Vector3::back}};
    for (const auto& row : rows) {
        EXPECT_EQ(ZBTilesUtils::ToVector(row.dir), row.vector) << static_cast<int>(row.dir);
        EXPECT_EQ(ZBTilesUtils::DirFromVector(row.vector), row.dir);
    }
    // Three tiles of 2 units each give 6 on x.
    EXPECT_EQ(ZBTilesUtils::MoveToDir(Vector3::zero, ZBTileDir::Right, 3), Vector3(6.0f, 0.0f, 0.0f));
}

TEST(ZBTileDirections, TablesForEveryDirection) {
    const TableRow rows[] = {
        {D::Forward, D::Right, D::Right, D::Left, D::Back, 0.0f},
        {D::Back, D::Left, D::Left, D::Right, D::Forward, 180.0f},
        {D::Left, D::Forward, D::Forward, D::Back, D::Right, 270.0f},
        {D::Right, D::Back, D::Back, D::Forward, D::Left, 90.0f},
        // Right flips Up and Down; the turns keep them.
        {D::Up, D::Down, D::Up, D::Up, D::Down, 0.0f},
        {D::Down, D::Up, D::Down, D::Down, D::Up, 0.0f},
        {kOutOfRange, D::Forward, kOutOfRange, kOutOfRange, D::Forward, 0.0f},
    };
    for (const TableRow& r : rows) {
        SCOPED_TRACE(ToString(r.in));
        // Right and RotateClockwise agree on the four sides only, so one cannot replace the other
        // for Up, Down or an out-of-range value.
        EXPECT_EQ(ZBTilesUtils::Right(r.in), r.right);
        EXPECT_EQ(ZBTilesUtils::RotateClockwise(r.in), r.clockwise);
        EXPECT_EQ(ZBTilesUtils::Left(r.in), r.left);
        EXPECT_EQ(ZBTilesUtils::Invert(r.in), r.invert);
        EXPECT_EQ(ZBTilesUtils::GetRotationAngle(r.in), r.angle);
    }
}

TEST(ZBTileDirections, FrameConversionsAreInverseOnTheFourTurns) {
    const D horizontal[] = {D::Forward, D::Back, D::Left, D::Right};
    for (D facing : horizontal)
        for (D dir : {D::Forward, D::Back, D::Left, D::Right}) {
            SCOPED_TRACE(ToString(facing) + " " + ToString(dir));
            // Takes a direction in the object's frame to the board's, and the next call takes it
            // back. Facing Back, the object's Left is the board's Right, which inverts to Left
            // again.
            const D board = ZBTilesUtils::GetLocalDirFor(dir, facing);
            EXPECT_EQ(ZBTilesUtils::GetLocalDirForGlobalDir(board, facing), dir);
        }
    // An object facing right has the board's forward on its left.
    EXPECT_EQ(ZBTilesUtils::GetLocalDirFor(D::Left, D::Right), D::Forward);
    EXPECT_EQ(ZBTilesUtils::GetLocalDirForGlobalDir(D::Forward, D::Right), D::Left);
}

struct FrameCase {
    D dir, facing, localFor, localForGlobal;
};

// Off the plane the two conversions no longer undo each other. With an out-of-range facing,
// GetLocalDirFor answers Forward whatever the direction, while GetLocalDirForGlobalDir returns the
// direction unchanged.
TEST(ZBTileDirections, FrameConversionsOffTheHorizontalPlane) {
    const FrameCase cases[] = {
        {D::Up, D::Back, D::Up, D::Down},  // seen from behind, Invert swaps Up and Down too
        {D::Up, D::Right, D::Up, D::Up},
        {D::Down, D::Back, D::Down, D::Up},
        {D::Forward, D::Up, D::Up, D::Forward},
        {D::Back, kOutOfRange, D::Forward, D::Back},
        {D::Left, kOutOfRange, D::Forward, D::Left},
        {kOutOfRange, D::Right, D::Forward, kOutOfRange},
        {kOutOfRange, D::Back, D::Forward, D::Forward},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(ToString(c.dir) + " facing " + ToString(c.facing));
        EXPECT_EQ(ZBTilesUtils::GetLocalDirFor(c.dir, c.facing), c.localFor);
        EXPECT_EQ(ZBTilesUtils::GetLocalDirForGlobalDir(c.dir, c.facing), c.localForGlobal);
    }
}

TEST(ZBTileDirections, VectorsAndBack) {
    // Up and Down are left out because ToTileDir matches only the four sides.
    for (D dir : {D::Forward, D::Back, D::Left, D::Right})
        EXPECT_EQ(ZBTilesUtils::ToTileDir(ZBTilesUtils::ToVector(dir)), dir);
    for (int i = 0; i < kNeighborSlots; ++i) {
        const auto slot = static_cast<ZBNeighborsDir>(i);
        EXPECT_EQ(ZBTilesUtils::ToNeighborsDir(ZBTilesUtils::ToVector(slot)), slot) << ToString(slot);
    }
    for (int i = 0; i < 4; ++i) {
        const auto axis = static_cast<ZBTileDirection>(i);
        EXPECT_EQ(ZBTilesUtils::DirFromVector(ZBTilesUtils::ToVector(axis)), axis);
    }
    EXPECT_EQ(ZBTilesUtils::ToVector(kOutOfRange), Vector3::forward);
    EXPECT_EQ(ZBTilesUtils::ToVector(ZBNeighborsDir::FrontRight), Vector3(0.7f, 0.0f, 0.7f));
    // Three tiles to the left take x from 1 to 1 - 6 = -5, and the other two axes keep their
    // values.
    EXPECT_EQ(ZBTilesUtils::MoveToDir({1, 1, 1}, D::Left, 3), Vector3(-5, 1, 1));
    EXPECT_EQ(ZBTilesUtils::GetEulerAnglesForRamps(D::Back), Vector3(270, 180, 0));
    EXPECT_EQ(ZBTilesUtils::GetEulerAnglesForRamps(D::Right), Vector3::zero);
}

TEST(ZBTileDirections, UnmatchedVectorsFallBackWithTheirMessages) {
    // Must exist before the lookups whose messages it counts. The first vector is off by 0.0071 on
    // two axes, a squared distance of about 1e-4, far above the 1e-10 tolerance.
    LogCapture log;
    // The corners are 0.7 exactly: the true diagonal matches nothing.
    EXPECT_EQ(ZBTilesUtils::ToNeighborsDir({0.7071f, 0.0f, 0.7071f}), ZBNeighborsDir::Front);
    EXPECT_EQ(log.Count(LogLevel::Warning, "to neighborDir, but no neighbor dir was found"), 1);
    EXPECT_EQ(ZBTilesUtils::ToTileDir({0.7f, 0.0f, 0.7f}), D::Down);
    EXPECT_EQ(ZBTilesUtils::ToTileDir(Vector3::up), D::Down);  // only the four sides match
    EXPECT_EQ(log.Count(LogLevel::Warning, "But no tileDirection fits, returning down as default"), 2);
    EXPECT_EQ(ZBTilesUtils::DirFromVector(Vector3::up), ZBTileDirection::COUNT);
    EXPECT_EQ(ZBTilesUtils::ToVector(ZBTileDirection::COUNT), Vector3::zero);
    // One error from each direction of the conversion: the unmatched vector and the COUNT value.
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid Direction"), 2);
    EXPECT_EQ(ZBTilesUtils::ToVector(static_cast<ZBNeighborsDir>(12)), Vector3::down);
    EXPECT_EQ(log.Count(LogLevel::Warning, "using vector: 12 But no tileDirection fits"), 1);
    // Nearly equal is equal: below 1e-10 squared.
    EXPECT_EQ(ZBTilesUtils::ToTileDir({0.0f, 0.0f, 1.000001f}), D::Forward);
}

}  // namespace
