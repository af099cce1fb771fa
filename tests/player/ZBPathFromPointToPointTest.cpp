/*
 * Checks which fields of a path branch Init resets and which it leaves alone, and that a fresh
 * branch starts unlinked.
 */
#include "ai/ZBPathFromPointToPoint.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ZBPathFromPointToPoint, InitResetsTheBranchButKeepsPointsAndChangeIndex) {
    ZBPathFromPointToPoint branch;
    // Each field first gets a value that differs from what is expected after Init, so a reset that
    // skips one of them shows up.
    branch.pathWeight = 0.25f;
    branch.parentPathIdx = 3;
    branch.getsToGoal = true;
    branch.childPathsIdxs = {4, 5};
    branch.turnsList = {1, -1};
    branch.hasDangerousTile = true;
    branch.points = {{1, 0.5f, 2}};
    branch.pathChangeIdx = 7;

    branch.Init(0.5f, 1);
    EXPECT_EQ(branch.pathWeight, 0.5f);
    EXPECT_EQ(branch.parentPathIdx, 1);
    // Both child slots go back to -1, the same value a newly built branch holds, so the old links
    // 4 and 5 are gone.
    EXPECT_EQ(branch.childPathsIdxs, (std::array<int, 2>{-1, -1}));
    EXPECT_FALSE(branch.getsToGoal);
    EXPECT_FALSE(branch.hasDangerousTile);
    EXPECT_TRUE(branch.turnsList.empty());
    // The preview rewrites these itself.
    EXPECT_EQ(branch.points.size(), 1u);
    EXPECT_EQ(branch.pathChangeIdx, 7);
}

TEST(ZBPathFromPointToPoint, ANewBranchHasNoParentNorChildren) {
    ZBPathFromPointToPoint branch;
    EXPECT_EQ(branch.parentPathIdx, -1);
    EXPECT_EQ(branch.pathChangeIdx, -1);
    EXPECT_EQ(branch.childPathsIdxs, (std::array<int, 2>{-1, -1}));
}

}  // namespace
