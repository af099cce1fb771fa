#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ZBPathFromPointToPoint.h"
#include "engine/core/Log.h"
#include "fixtures/ai/PathBoardFixture.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBPawnCounter.h"

namespace zbtest {
namespace {

using engine::Vector3;

const Vector3 kPlusZ{0, 0, 1};

// The preview's walk over boards of data/scenes/Boards, into the level root's 50 records.
class SpawnerPath : public PathBoardFixture {
protected:
    void SetUp() override {
        PathBoardFixture::SetUp();
        branches_.assign(50, ZBPathFromPointToPoint{});
        for (ZBPathFromPointToPoint& b : branches_) b.Init(1.0f, -1);
    }

    static void GoalAt(const Vector3& top) {
        engine::GameObject* goal = engine::GameObject::Create("Goal");
        goal->SetActive(false);
        goal->transform()->SetPosition(top);
        ZBLevelContext::Current().goals.emplace_back(goal->AddComponent<ZBPawnCounter>());
    }

    int Walk(const Vector3& from, const Vector3& dir = kPlusZ) {
        return ZBPawnAI::GetPaths(&ZBLevelContext::Current(), from, dir, branches_, 0, -1, 1.0f, {}, 0);
    }

    const ZBPathFromPointToPoint& B(size_t i) const { return branches_[i]; }

    std::vector<ZBPathFromPointToPoint> branches_;
};

// TJunction's stem, from Stem1 (6, 2) up to Bar1 (6, 10); points float 0.5 over the tops (y 1).
const Vector3 kStem1Point{6, 1.5f, 2};

TEST_F(SpawnerPath, AStraightWalkOntoAGoalIsOneWholeBranch) {
    LoadBoard("TJunction");
    GoalAt({6, 1, 10});
    ASSERT_EQ(Walk(kStem1Point), 1);
    const ZBPathFromPointToPoint& b = B(0);
    EXPECT_TRUE(b.getsToGoal);
    EXPECT_EQ(b.pathWeight, 1.0f);
    EXPECT_EQ(b.parentPathIdx, -1);
    EXPECT_EQ(b.childPathsIdxs, (std::array<int, 2>{-1, -1}));
    EXPECT_TRUE(b.turnsList.empty());
    EXPECT_EQ(b.points, (std::vector<Vector3>{{6, 1.5f, 2}, {6, 1.5f, 6}, {6, 1.5f, 10}}));
    EXPECT_EQ(Names(b.tileGroups), (std::vector<std::string>{"Stem1", "Stem0", "Bar1"}));

    // Without the goal the walk goes off the open edge past Bar1 and ends there.
    ZBLevelContext::Current().goals.clear();
    ASSERT_EQ(Walk(kStem1Point), 1);
    EXPECT_FALSE(B(0).getsToGoal);
    EXPECT_EQ(Names(B(0).tileGroups), (std::vector<std::string>{"Stem1", "Stem0", "Bar1", "none"}));
    EXPECT_EQ(B(0).points.back(), Vector3(6, 1.5f, 14));

    // No tile within 4 units of the start: no branch at all.
    EXPECT_EQ(Walk({6, 1.5f, -6}), 0);
}

TEST_F(SpawnerPath, EqualSidesSplitDepthFirstRightBeforeLeft) {
    // Far from the lane (x 100 on): a stem S0-S1 walked +z into a wall over J1, with floors on
    // both sides of J1. The right side walks R1, R1b, turns up to R2 and meets a wall whose
    // sides are both open edges, which scores them equal too.
    LoadBoard("Lane", {{"S0", {100, 0, 0}},
                       {"S1", {100, 0, 4}},
                       {"J1", {100, 0, 8}},
                       {"Cap1", {100, 2, 12}},
                       {"L1", {96, 0, 8}},
                       {"R1", {104, 0, 8}},
                       {"R1b", {108, 0, 8}},
                       {"R1bCap", {112, 2, 8}},
                       {"R2", {108, 0, 12}},
                       {"R2Cap", {108, 2, 16}}});
    ASSERT_EQ(Walk({100, 1.5f, 0}), 5);

    const struct {
        std::vector<std::string> tiles;
        float weight;
        int parent;
        std::array<int, 2> children;
        std::vector<int> turns;
    } want[] = {
        {{"S0", "S1", "J1"}, 1.0f, -1, {1, 4}, {}},
        {{"J1", "R1", "R1b", "R2"}, 0.5f, 0, {2, 3}, {1}},
        {{"R2", "none"}, 0.25f, 1, {-1, -1}, {1, 1}},
        {{"R2", "none"}, 0.25f, 1, {-1, -1}, {1, -1}},
        {{"J1", "L1", "none"}, 0.5f, 0, {-1, -1}, {-1}},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(Names(B(i).tileGroups), want[i].tiles) << i;
        EXPECT_EQ(B(i).points.size(), B(i).tileGroups.size()) << i;
        EXPECT_EQ(B(i).pathWeight, want[i].weight) << i;
        EXPECT_EQ(B(i).parentPathIdx, want[i].parent) << i;
        EXPECT_EQ(B(i).childPathsIdxs, want[i].children) << i;
        EXPECT_EQ(B(i).turnsList, want[i].turns) << i;
        EXPECT_FALSE(B(i).getsToGoal) << i;
    }
    // A child starts on the split tile itself, and the two sides leave it opposite ways.
    EXPECT_EQ(B(1).points.front(), B(0).points.back());
    EXPECT_EQ(B(2).points.back(), Vector3(112, 1.5f, 12));
    EXPECT_EQ(B(3).points.back(), Vector3(104, 1.5f, 12));
    EXPECT_EQ(B(4).points.back(), Vector3(92, 1.5f, 8));
}

TEST_F(SpawnerPath, AWalkThatNeverEndsStopsAtTheStepLimit) {
    // Stem1 and Stem0 send each other back and forth.
    LoadBoard("TJunction");
    Group("Stem1")->SetOverrideDirectionForPawnMov(ZBTileDirection::Z_Positive);
    Group("Stem0")->SetOverrideDirectionForPawnMov(ZBTileDirection::Z_Negative);
    ZBPathFromPointToPoint path;
    bool split = true;
    Vector3 lastFwr;
    Vector3 lastPos;
    int status = -1;
    ZBPawnAI::GetPath(&ZBLevelContext::Current(), kStem1Point, kPlusZ, path, split, lastFwr, lastPos, status, 100);
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(split);
    EXPECT_EQ(path.points.size(), 101u) << "the start and 100 steps";
    EXPECT_EQ(lastPos, path.points.back());

    ASSERT_EQ(Walk(kStem1Point), 1);
    EXPECT_FALSE(B(0).getsToGoal);
    EXPECT_EQ(B(0).points.size(), 101u);
}

TEST_F(SpawnerPath, ASplitThatRepeatsForeverFillsTheFiftyRecordsAndWarns) {
    // Bar1 capped ahead with open sides, and told to go on ahead: every child starts on Bar1
    // and asks for the same split at once.
    LoadBoard("TJunction", {{"Cap", {6, 2, 14}}});
    Group("Bar1")->SetOverrideDirectionForPawnMov(ZBTileDirection::Z_Positive);
    engine::LogCapture log;
    EXPECT_EQ(Walk(kStem1Point), 50);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "Are you drawing and infinite path?"), 1);
    EXPECT_EQ(B(49).parentPathIdx, 48);
    EXPECT_EQ(B(49).turnsList.size(), 49u);
}

}  // namespace
}  // namespace zbtest
