#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ai/PathBoardFixture.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBPawnCounter.h"

namespace zbtest {
namespace pawn_ai_paths_test {

using engine::Vector3;

const Vector3 kPlusX{1, 0, 0};
const Vector3 kMinusX{-1, 0, 0};
const Vector3 kPlusZ{0, 0, 1};
const Vector3 kMinusZ{0, 0, -1};

class ForwardWalk : public PathBoardFixture {
protected:
    struct Step {
        Vector3 direction;
        ZBTileGroup* next = nullptr;
        Vector3 position;
    };
    static Step StepFrom(ZBPawn* pawn, ZBTileGroup* from, Vector3 direction) {
        Step s;
        ZBPawnAI::GetNextDirectionForPawn(&ZBLevelContext::Current(), pawn, from, direction, s.direction, s.next,
                                          s.position);
        return s;
    }
    // TJunction with a wall cell past Bar1's +z side, so that Bar1 is blocked ahead with open
    // tile groups on both sides.
    void LoadCappedJunction() { LoadBoard("TJunction", {{"Cap", {6, 2, 14}}}); }
};

TEST_F(ForwardWalk, BlockedAheadTakesTheBetterScoredSide) {
    LoadCappedJunction();
    ZBTileGroup* stem0 = Group("Stem0");
    ZBTileGroup* stem1 = Group("Stem1");
    ZBTileGroup* bar1 = Group("Bar1");
    ZBPawn* cameFromStem1 = MakeAIPawn({6, 1, 6}, ZBPawnType::PawnBasic, stem0);
    cameFromStem1->movement->previousGroundObject = stem1->GetGround();
    ZBPawn* cameFromBar2 = MakeAIPawn({10, 1, 10}, ZBPawnType::PawnBasic, Group("Bar2"));
    cameFromBar2->movement->previousGroundObject = Group("Bar1")->GetGround();

    const struct {
        const char* why;
        ZBPawn* pawn;
        const char* from;
        Vector3 dir;
        Vector3 wantDir;
        const char* wantNext;
        Vector3 wantPosition;
    } cases[] = {
        {"clear ahead", nullptr, "Stem1", kPlusZ, kPlusZ, "Stem0", {6, 1, 6}},
        {"a slanted direction snaps to its larger axis", nullptr, "Stem1", {0.3f, 0, 0.9f}, kPlusZ, "Stem0", {6, 1, 6}},
        // Walking +x into the wall: Stem1 lies 4 lower in z (2.2) and beats Bar1 (2.0).
        {"the side lower in z", nullptr, "Stem0", kPlusX, kMinusZ, "Stem1", {6, 1, 2}},
        {"the way back scores 0", cameFromStem1, "Stem0", kPlusX, kPlusZ, "Bar1", {6, 1, 10}},
        // Bar2 is blocked at -z; its right is Bar1 (2.0), its left an open edge (1.0).
        {"a tile group beats an open edge", nullptr, "Bar2", kMinusZ, kMinusX, "Bar1", {6, 1, 10}},
        {"an open edge beats the way back", cameFromBar2, "Bar2", kMinusZ, kPlusX, "none", {14, 1, 10}},
        {"an open edge ahead", nullptr, "Stem1", kMinusX, kMinusX, "none", {2, 1, 2}},
    };
    for (const auto& c : cases) {
        const Step s = StepFrom(c.pawn, Group(c.from), c.dir);
        EXPECT_EQ(s.direction, c.wantDir) << c.why;
        EXPECT_EQ(NameOf(s.next), c.wantNext) << c.why;
        EXPECT_EQ(s.position, c.wantPosition) << c.why;
    }

    // A full ground on one side scores 1.5 against 2.0.
    Fill(Group("Bar2")->GetGround());
    const Step s = StepFrom(nullptr, bar1, kPlusZ);
    EXPECT_EQ(s.direction, kMinusX);
    EXPECT_EQ(NameOf(s.next), "Bar0");
}

TEST_F(ForwardWalk, PawnsMeetingAWallWithTwoEqualSidesAlternate) {
    LoadCappedJunction();
    ZBTileGroup* bar1 = Group("Bar1");
    // Without a pawn the right-hand side.
    EXPECT_EQ(NameOf(StepFrom(nullptr, bar1, kPlusZ).next), "Bar2");

    ZBPawn* first = MakeAIPawn({6, 1, 10}, ZBPawnType::PawnBasic, bar1);
    ZBPawn* second = MakeAIPawn({6, 1, 10}, ZBPawnType::PawnBasic, bar1);
    const Step a = StepFrom(first, bar1, kPlusZ);
    const Step b = StepFrom(second, bar1, kPlusZ);
    ASSERT_NE(a.next, nullptr);
    ASSERT_NE(b.next, nullptr);
    EXPECT_NE(a.next, b.next) << "the second pawn goes the other way";
    EXPECT_EQ(a.direction, -b.direction);
    EXPECT_EQ(StepFrom(first, bar1, kPlusZ).next, a.next) << "and the next pawn the first way again";

    // A pawn only planning ahead from elsewhere does not flip the side for the others.
    ZBPawn* passer = MakeAIPawn({6, 1, 6}, ZBPawnType::PawnBasic, Group("Stem0"));
    const Step p1 = StepFrom(passer, bar1, kPlusZ);
    const Step p2 = StepFrom(second, bar1, kPlusZ);
    EXPECT_EQ(p1.next, p2.next);
}

TEST_F(ForwardWalk, AnOverrideDirectionWinsWhenItCanBeWalked) {
    LoadBoard("TJunction");
    ZBTileGroup* stem0 = Group("Stem0");
    stem0->SetOverrideDirectionForPawnMov(ZBTileDirection::X_Positive);  // into the wall
    EXPECT_EQ(NameOf(StepFrom(nullptr, stem0, kPlusZ).next), "Bar1");
    stem0->SetOverrideDirectionForPawnMov(ZBTileDirection::Z_Negative);
    const Step s = StepFrom(nullptr, stem0, kPlusZ);
    EXPECT_EQ(s.direction, kMinusZ);
    EXPECT_EQ(NameOf(s.next), "Stem1");
}

TEST_F(ForwardWalk, AWalledInWalkTakesTheWayBackOnlyWhenItIsTheOnlySideAndElseStops) {
    // Stem1 walled in at -z, -x and +x: only Stem0 (+z) is left.
    LoadBoard("TJunction", {{"South", {6, 2, -2}}, {"West", {2, 2, 2}}, {"East", {10, 2, 2}}});
    ZBTileGroup* stem1 = Group("Stem1");
    ZBPawn* pawn = MakeAIPawn({6, 1, 2}, ZBPawnType::PawnBasic, stem1);
    pawn->movement->previousGroundObject = Group("Stem0")->GetGround();

    const Step back = StepFrom(pawn, stem1, kPlusX);
    EXPECT_EQ(back.direction, kPlusZ);
    EXPECT_EQ(NameOf(back.next), "Stem0");

    const Step stuck = StepFrom(pawn, stem1, kMinusZ);
    EXPECT_EQ(stuck.direction, Vector3::zero);
    EXPECT_EQ(stuck.next, nullptr);
    EXPECT_EQ(stuck.position, stem1->GetTileTop());

    std::vector<Vector3> points;
    std::vector<ZBTileGroup*> tiles;
    ZBPawnAI::GetPathForPawn(&ZBLevelContext::Current(), pawn, {6, 1, 2}, kMinusZ, points, tiles, 5);
    EXPECT_EQ(points, (std::vector<Vector3>{{6, 1.5f, 2}}));
    EXPECT_EQ(Names(tiles), (std::vector<std::string>{"Stem1"}));
}

TEST_F(ForwardWalk, LinksDecideWhereAStepLandsAndWhetherItReachesAGoal) {
    // A floor two cells under the open gap under GapOverGap.
    LoadBoard("LaneGapRamp", {{"DeepFloor", {6, -4, 6}}});
    const struct {
        const char* from;
        Vector3 dir;
        bool found;
        const char* next;
    } cases[] = {
        {"A0", kPlusX, true, "A1"},
        {"A0", kMinusX, true, "none"},               // an open edge
        {"A1", kPlusX, true, "none"},                // an open gap with nothing under it
        {"C0", kPlusX, true, "DeepFloor"},           // falls through both gaps onto the floor
        {"B0", kPlusX, true, "GapOverFloor"},        // a gap over a floor is walked into
    };
    for (const auto& c : cases) {
        ZBTileGroup* from = Group(c.from);
        ZBTileGroup* next = Group("A3");
        bool occupied = true;
        bool hitGoal = true;
        EXPECT_EQ(ZBPawnAI::FindPawnPathInDirection(&ZBLevelContext::Current(), from, c.dir,
                                                    from->GetNavNeighbors(nullptr), next, occupied, hitGoal, false),
                  c.found)
            << c.from;
        EXPECT_EQ(NameOf(next), c.next) << c.from;
        EXPECT_FALSE(occupied) << c.from;
        EXPECT_FALSE(hitGoal) << c.from;
    }

    // With no links at all the step goes on over an edge.
    ZBTileGroup* next = Group("A3");
    bool occupied = true;
    bool hitGoal = true;
    EXPECT_TRUE(ZBPawnAI::FindPawnPathInDirection(&ZBLevelContext::Current(), nullptr, kPlusX, {}, next, occupied,
                                                  hitGoal, false));
    EXPECT_EQ(next, nullptr);
    EXPECT_FALSE(occupied);

    // A goal counter within a squared distance of 8 of the neighbour's top (A1's top is
    // (6, 1, 2)): 2 units above is in, 3 is out.
    engine::GameObject* goal = engine::GameObject::Create("Goal");
    goal->SetActive(false);
    ZBLevelContext::Current().goals.emplace_back(goal->AddComponent<ZBPawnCounter>());
    for (const float up : {2.0f, 3.0f}) {
        goal->transform()->SetPosition({6, 1 + up, 2});
        ZBTileGroup* a0 = Group("A0");
        ASSERT_TRUE(ZBPawnAI::FindPawnPathInDirection(&ZBLevelContext::Current(), a0, kPlusX,
                                                      a0->GetNavNeighbors(nullptr), next, occupied, hitGoal, false));
        EXPECT_EQ(hitGoal, up < 2.5f) << up;
    }
}

TEST_F(ForwardWalk, TheObstacleWalkAnswersFromTheBoardGeometry) {
    LoadBoard("LaneGapRamp");
    const struct {
        const char* from;
        Vector3 dir;
        bool found;
        const char* next;
    } cases[] = {
        {"A0", kPlusX, true, "A1"},
        {"A0", kMinusX, true, "none"},
        {"A1", kPlusX, true, "none"},    // an open gap is no step
        {"A3", kPlusX, true, "Ramp"},    // the cell under the ramp climbs to the ramp
        {"B0", kPlusX, true, "none"},
    };
    for (const auto& c : cases) {
        ZBTileGroup* next = Group("A3");
        bool occupied = true;
        bool hitGoal = true;
        EXPECT_EQ(ZBPawnAI::FindPathInDirection(&ZBLevelContext::Current(), Group(c.from), c.dir, next, occupied,
                                                hitGoal, false),
                  c.found)
            << c.from;
        EXPECT_EQ(NameOf(next), c.next) << c.from;
        EXPECT_FALSE(hitGoal) << c.from;
    }

    LoadBoard("TJunction");
    ZBTileGroup* next = nullptr;
    bool occupied = false;
    bool hitGoal = false;
    EXPECT_FALSE(ZBPawnAI::FindPathInDirection(&ZBLevelContext::Current(), Group("Stem0"), kPlusX, next, occupied,
                                               hitGoal, false));
    Fill(Group("Bar1")->GetGround());
    EXPECT_TRUE(ZBPawnAI::FindPathInDirection(&ZBLevelContext::Current(), Group("Stem0"), kPlusZ, next, occupied,
                                              hitGoal, false));
    EXPECT_EQ(NameOf(next), "Bar1");
    EXPECT_TRUE(occupied);
    EXPECT_FALSE(hitGoal);

    // Here the goal is the first target volume of the first team-0 spawner, near Bar1's top.
    engine::GameObject* holder = engine::GameObject::Create("Spawner");
    holder->SetActive(false);
    ZBSpawner* spawner = holder->AddComponent<ZBSpawner>();
    ZBTargetVolume* volume = holder->AddComponent<ZBTargetVolume>();
    spawner->targetsVolumes = {volume};
    ZBLevelContext::Current().spawners.emplace_back(spawner);
    holder->transform()->SetPosition({6, 3, 10});
    EXPECT_TRUE(ZBPawnAI::FindPathInDirection(&ZBLevelContext::Current(), Group("Stem0"), kPlusZ, next, occupied,
                                              hitGoal, false));
    EXPECT_TRUE(hitGoal);
}

TEST(SpawnerPathScore, CountsTheStepAndLowerZOnly) {
    // Occupation and the way back do not count for the spawn-to-goal preview.
    EXPECT_EQ(ZBPawnAI::GetSpawnerPathScore(false, nullptr, nullptr), 0.0f);
    EXPECT_EQ(ZBPawnAI::GetSpawnerPathScore(true, nullptr, nullptr), 0.0f);
    EXPECT_EQ(ZBPawnAI::GetPathScore(true, nullptr, nullptr, nullptr, false), 1.0f);
    EXPECT_EQ(ZBPawnAI::GetPathScore(true, nullptr, nullptr, nullptr, true), 0.5f);
    EXPECT_EQ(ZBPawnAI::ProjectTile({1, 2, 3}, kMinusZ), Vector3(1, 2, -1));
}

class ForwardPathPlan : public PathBoardFixture {};

TEST_F(ForwardPathPlan, WalksTileGroupsUpToTheLimit) {
    LoadBoard("TJunction");
    std::vector<Vector3> points;
    std::vector<ZBTileGroup*> tiles;

    // The forward-path task's limit: the start and one step.
    ZBPawnAI::GetPathForPawn(&ZBLevelContext::Current(), nullptr, {6, 1.5f, 2.5f}, kPlusZ, points, tiles, 1);
    EXPECT_EQ(points, (std::vector<Vector3>{{6, 1.5f, 2}, {6, 1.5f, 6}}));
    EXPECT_EQ(Names(tiles), (std::vector<std::string>{"Stem1", "Stem0"}));

    // Unlimited, it walks up the stem and off the open edge past Bar1: 4 units beyond its top.
    ZBPawnAI::GetPathForPawn(&ZBLevelContext::Current(), nullptr, {6, 1.5f, 2.5f}, kPlusZ, points, tiles, 10);
    EXPECT_EQ(points, (std::vector<Vector3>{{6, 1.5f, 2}, {6, 1.5f, 6}, {6, 1.5f, 10}, {6, 1.5f, 14}}));
    EXPECT_EQ(Names(tiles), (std::vector<std::string>{"Stem1", "Stem0", "Bar1", "none"}));

    // Far from every tile: the start alone.
    ZBPawnAI::GetPathForPawn(&ZBLevelContext::Current(), nullptr, {6, 1.5f, -3}, kPlusZ, points, tiles, 1);
    EXPECT_EQ(points, (std::vector<Vector3>{{6, 1.5f, -3}}));
    EXPECT_EQ(Names(tiles), (std::vector<std::string>{"none"}));
}

}  // namespace
}  // namespace zbtest
