#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ZBAISystem.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/BoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/nav/NavMeshPath.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/LevelRules.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

using engine::Ref;
using engine::Vector3;

// The Lane board: five cells along x at 2, 6, 10, 14 and 18 (z = 2), tiles 1 unit off
// each cell's centre.
class PawnBlackboard : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Load("Lane");
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        BoardFixture::TearDown();
    }

    void SetPath(std::vector<Vector3> points) {
        bb_.CopyPath(points, std::vector<Ref<ZBGround>>(points.size()));
        bb_.hasPath = true;
    }

    ZBPawnBlackboard bb_;
};

TEST_F(PawnBlackboard, GrabPathSnapsEveryPointButTheLastOnAContinuousSpawnLevel) {
    const engine::NavMeshPath path{engine::NavMeshPathStatus::PathComplete,
                                   {{2.6f, 0.5f, 2.3f},
                                    {6.5f, 0.5f, 1.6f},
                                    {9.4f, 0.5f, 2.5f},
                                    {2.0f, 0.5f, 30.0f},  // no tile within 2 units
                                    {18.4f, 0.5f, 2.6f}}};
    const std::vector<Vector3> snapped = {
        {2, 0.5f, 2}, {6, 0.5f, 2}, {10, 0.5f, 2}, {2.0f, 0.5f, 30.0f}, {18.4f, 0.5f, 2.6f}};

    // No level root, or one that spawns at round start: the corners as they came.
    bb_.GrabPath(path);
    EXPECT_EQ(bb_.pathPoints, path.corners);
    ZBGameManager* gm = CreateDormantRoot();
    bb_.step = &zbtest::Step(0.02f);  // the path task grabs inside the AI's step
    bb_.GrabPath(path);
    EXPECT_EQ(bb_.pathPoints, path.corners);

    zbtest::Rules(*gm).spawnType = SpawnTypes::PerSecond;
    bb_.GrabPath(path);
    EXPECT_EQ(bb_.numPathPoints, 5);
    EXPECT_EQ(bb_.pathPoints, snapped);
    EXPECT_FALSE(bb_.hasPath);  // the calling task decides
    EXPECT_TRUE(bb_.groundPath.empty());

    // A shorter path keeps the longer array.
    bb_.GrabPath(engine::NavMeshPath{engine::NavMeshPathStatus::PathPartial, {{14.4f, 0, 2.5f}, {9, 0, 9}}});
    EXPECT_EQ(bb_.numPathPoints, 2);
    ASSERT_EQ(bb_.pathPoints.size(), 5u);
    EXPECT_EQ(bb_.pathPoints[0], Vector3(14, 0, 2));
    EXPECT_EQ(bb_.pathPoints[1], Vector3(9, 0, 9));
}

TEST_F(PawnBlackboard, ShorterCopyPathKeepsTheArraysAndIgnoresStaleEntries) {
    ZBGround* g0 = Ground("Cell0");
    ZBGround* g1 = Ground("Cell1");
    ASSERT_TRUE(g0 && g1);
    const std::vector<Vector3> longPath = {{2, 0, 2}, {6, 0, 2}, {10, 0, 2}, {14, 0, 2}};
    const std::vector<Ref<ZBGround>> grounds = {g0, g1, Ground("Cell2"), nullptr};
    bb_.CopyPath(longPath, grounds);
    EXPECT_EQ(bb_.numPathPoints, 4);
    EXPECT_EQ(bb_.groundPath, grounds);

    const std::vector<Vector3> shortPath = {{0, 0, 0}, {0, 0, 8}};
    bb_.CopyPath(shortPath, std::vector<Ref<ZBGround>>{g1, g0, g1});
    EXPECT_EQ(bb_.numPathPoints, 2);
    ASSERT_EQ(bb_.pathPoints.size(), 4u);
    ASSERT_EQ(bb_.groundPath.size(), 4u);
    EXPECT_EQ(bb_.pathPoints[1], Vector3(0, 0, 8));
    EXPECT_EQ(bb_.groundPath[0], g1);
    EXPECT_EQ(bb_.groundPath[1], g0);
    EXPECT_EQ(bb_.groundPath[2].Get(), Ground("Cell2"));  // beyond the path: untouched
    EXPECT_FALSE(bb_.hasPath);

    // The path ends at its second point, not at the stale fourth one.
    bb_.hasPath = true;
    Vector3 dir;
    EXPECT_TRUE(bb_.SamplePathPosition({0, 0, 8.5f}, dir));
    EXPECT_FALSE(bb_.SamplePathPosition({14, 0, 2}, dir));

    // Fewer grounds than points: the missing ones are none.
    bb_.CopyPath(longPath, std::vector<Ref<ZBGround>>{g0});
    EXPECT_EQ(bb_.groundPath[0], g0);
    EXPECT_EQ(bb_.groundPath[1].Get(), nullptr);
}

TEST_F(PawnBlackboard, SamplePathPositionFollowsTheNearestSegment) {
    struct Case {
        Vector3 position;
        bool arrived;
        Vector3 direction;
    };
    const Vector3 along(8, 0, 0), up(0, 0, 8), none;
    // Three points: no segment is skipped, and t is not capped at 1.
    SetPath({{0, 0, 0}, {8, 0, 0}, {8, 0, 8}});
    const Case threePoints[] = {
        {{8.5f, 0, 7.5f}, true, none},  // within the acceptance radius of the last point
        {{8, 0, 9}, false, up},         // exactly on the radius is outside
        {{3, 0, 1}, false, along},
        {{-3, 0, 0.5f}, false, along},  // before the start: t raised to 0
        {{7, 0, 1}, false, along},      // as near to both: the earlier segment
        {{11, 0, 2}, false, along},     // beyond the first segment's end, on its line
        {{8.5f, 0, 4}, false, up},
    };
    for (const Case& c : threePoints) {
        Vector3 dir(1, 1, 1);
        EXPECT_EQ(bb_.SamplePathPosition(c.position, dir), c.arrived) << c.position.x << " " << c.position.z;
        EXPECT_EQ(dir, c.direction) << c.position.x << " " << c.position.z;
    }

    // Two points: past the end the only segment is no guide.
    SetPath({{0, 0, 0}, {8, 0, 0}});
    const Case twoPoints[] = {
        {{10, 0, 1}, false, none},
        {{6, 0, 2}, false, along},
        {{-2, 0, 0}, false, along},
    };
    for (const Case& c : twoPoints) {
        Vector3 dir(1, 1, 1);
        EXPECT_EQ(bb_.SamplePathPosition(c.position, dir), c.arrived) << c.position.x << " " << c.position.z;
        EXPECT_EQ(dir, c.direction) << c.position.x << " " << c.position.z;
    }

    Vector3 dir(1, 1, 1);
    bb_.hasPath = false;
    EXPECT_FALSE(bb_.SamplePathPosition({8, 0, 0}, dir));
    EXPECT_EQ(dir, none);
}

TEST_F(PawnBlackboard, SamplePathPosition2ArrivesHorizontallyAndAimsAtTheEndOfOneOfTheFirstThreeSegments) {
    SetPath({{0, 0, 0}, {8, 0, 0}, {8, 0, 8}});
    Vector3 dir;
    // One level above the last point counts as arrived here, not for the free walk.
    EXPECT_TRUE(bb_.SamplePathPosition2({8, 4, 8.5f}, dir));
    EXPECT_EQ(dir, Vector3::zero);
    EXPECT_FALSE(bb_.SamplePathPosition({8, 4, 8.5f}, dir));

    // The fourth segment is nearest, but only the first three are looked at: the second
    // wins and the direction points at its end.
    SetPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {8, 0, 4}, {8, 0, 20}});
    const Vector3 position(9, 0, 14);
    EXPECT_FALSE(bb_.SamplePathPosition2(position, dir));
    EXPECT_EQ(dir, Vector3(4, 0, 4) - position);
    EXPECT_FALSE(bb_.SamplePathPosition(position, dir));
    EXPECT_EQ(dir, Vector3(0, 0, 16));

    SetPath({{0, 0, 0}, {8, 0, 0}});
    EXPECT_FALSE(bb_.SamplePathPosition2({10, 0, 1}, dir));
    EXPECT_EQ(dir, Vector3::zero);
    EXPECT_FALSE(bb_.SamplePathPosition2({6, 0, 2}, dir));
    EXPECT_EQ(dir, Vector3(2, 0, -2));
}

TEST_F(PawnBlackboard, SamplePathPosition2FirstHeadsForThePawnsSpotOnItsNextGround) {
    // Two spots on the next cell, side by side across the walking direction.
    ZBGround* next = Ground("Cell1");
    next->maxPlodletsAvailableOnGround = 2;
    next->Restart();
    next->AssignStayPosition(Vector3::forward);
    ASSERT_EQ(next->pawnsStayPositions, (std::vector<Vector3>{{5.5f, 1, 2.5f}, {6.5f, 1, 1.5f}}));

    ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn");
    ZBPawnMovement* movement = pawn->movement.Get();
    const Vector3 position(3, 0, 1.6f);
    pawn->SetPhysicPosition(position);
    next->RegisterPawnTargeting(movement);
    movement->nextTargetGround = next;
    bb_.pawn = pawn;

    // Walking along +x from z = 1.6, the spot on that side of the lane.
    SetPath({{2, 0, 2}, {6, 0, 2}, {10, 0, 2}});
    Vector3 dir;
    EXPECT_FALSE(bb_.SamplePathPosition2(position, dir));
    EXPECT_EQ(dir, Vector3(6.5f, 1, 1.5f) - position);

    // Once the centre of the current ground is reached, the path itself.
    bb_.alreadyReachedcurrGroundCenter = true;
    EXPECT_FALSE(bb_.SamplePathPosition2(position, dir));
    EXPECT_EQ(dir, Vector3(6, 0, 2) - position);

    // A lone point gives no walking direction: arrived, and the path is planned again.
    bb_.alreadyReachedcurrGroundCenter = false;
    SetPath({{10, 0, 2}});
    bb_.groundPathDirty = false;
    EXPECT_TRUE(bb_.SamplePathPosition2(position, dir));
    EXPECT_EQ(dir, Vector3::zero);
    EXPECT_TRUE(bb_.groundPathDirty);
}

// A next ground with room but no slot held for the pawn has no spot for it: the pawn waits where
// it stands, and the ground is asked, and warns, once, not on every step. A slot won and lost
// again is a new situation, told again.
TEST_F(PawnBlackboard, ANextGroundHoldingNoSlotForThePawnWarnsOnceUntilThatChanges) {
    ZBGround* next = Ground("Cell1");
    next->maxPlodletsAvailableOnGround = 2;
    next->Restart();
    next->AssignStayPosition(Vector3::forward);
    ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn");
    ZBPawnMovement* movement = pawn->movement.Get();
    const Vector3 position(3, 0, 1.6f);
    pawn->SetPhysicPosition(position);
    movement->nextTargetGround = next;
    bb_.pawn = pawn;
    SetPath({{2, 0, 2}, {6, 0, 2}, {10, 0, 2}});

    engine::LogCapture log;
    auto warnings = [&] { return log.Count(engine::LogLevel::Warning, "not added as a target pawn"); };
    Vector3 dir;
    for (int step = 0; step < 50; ++step) {
        EXPECT_FALSE(bb_.SamplePathPosition2(position, dir));
        EXPECT_EQ(dir, movement->BoardPhysicPosition() - position) << step;
    }
    EXPECT_EQ(warnings(), 1);

    next->RegisterPawnTargeting(movement);
    EXPECT_FALSE(bb_.SamplePathPosition2(position, dir));
    EXPECT_EQ(dir, Vector3(6.5f, 1, 1.5f) - position);
    next->UnregisterPawnTargeting(movement);
    for (int step = 0; step < 50; ++step) bb_.SamplePathPosition2(position, dir);
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 2);
}

TEST_F(PawnBlackboard, DebugPanelShowsTheTeamEditsGoalReachedAndListsNeighboursButThePawnItself) {
    using engine::DebugGui;
    ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn");
    pawn->SetPhysicPosition({1, 0, 2});
    pawn->teamIdx = 1;
    auto* registry = engine::GameObject::Create("PawnManager")->AddComponent<ZBPawnManager>();
    registry->teams.resize(2);
    registry->teams[1].faction = ZBFaction::Hostile;
    ZBAISystem ai;
    ai.InitSystem(*registry);
    ai.teamBlackboards[1].attacking = true;
    bb_.aiSystem = &ai;
    bb_.pawn = pawn;
    bb_.targetPosition = {5, 0, 2};
    bb_.neighbors = {pawn->thisTarget, engine::GameObject::Create("Rock")->AddComponent<ZBTarget>(),
                     engine::GameObject::Create("Stale")->AddComponent<ZBTarget>()};
    bb_.numNeighbors = 2;

    DebugGui::Reset();
    engine::DebugDraw::Clear();
    DebugGui::Press("Goal Reached");
    DebugGui::Press("show neighbors");
    DebugGui::Press("Debug Path");
    bb_.GUIDebug();
    EXPECT_TRUE(bb_.goalReached);
    EXPECT_TRUE(ZBPawnBlackboard::debugPath);
    std::vector<std::string> labels;
    for (const DebugGui::Item& item : DebugGui::Items())
        if (item.kind == DebugGui::Kind::Label) labels.push_back(item.text);
    // The pawn's own team record comes first.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"TeamBlackboard", "team: Hostile", "attacking:True", "Blackboard", "Rock"}));
    ASSERT_EQ(engine::DebugDraw::Count(engine::DebugDraw::Kind::Line), 1);
    const engine::DebugDraw::Shape& line = engine::DebugDraw::Shapes()[0];
    EXPECT_EQ(line.from, Vector3(1, 0, 2));
    EXPECT_EQ(line.to, Vector3(5, 0, 2));
    EXPECT_EQ(line.color, engine::Color::white);

    ZBPawnBlackboard::debugPath = false;
    DebugGui::Reset();
    engine::DebugDraw::Clear();
}

}  // namespace
}  // namespace zbtest
