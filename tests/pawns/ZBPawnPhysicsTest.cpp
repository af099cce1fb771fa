#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "core/ZBRoundState.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBPawnStepTable.h"
#include "pawns/ZBTarget.h"
#include "support/TestStep.h"

namespace pawn_physics_test {

using engine::Vector3;
using Stage = ZBPawnStepStage;
using Visit = std::pair<Stage, int>;

constexpr float kStep = 0.02f;

class PawnStep : public zbtest::PawnManagerFixture {
protected:
    std::vector<Visit> Record(int steps) {
        std::vector<Visit> visits;
        ZBPawnPhysics::stageListener = [&](Stage stage, int idx) { visits.emplace_back(stage, idx); };
        for (int i = 0; i < steps; ++i) Manager().FixedTick(zbtest::Step(kStep));
        ZBPawnPhysics::stageListener = nullptr;
        return visits;
    }
};

TEST_F(PawnStep, RunsTheStagesKindByKindOverThePawnsInPlay) {
    // Two bombers placed in the level (0, 1) and a basic pawn spawned later (2); bomber 1 is
    // then freed but stays in the bombers' list until the next restart.
    PlacePawn("BomberA", ZBPawnType::PawnBomber, Vector3(0.0f, 1.0f, 0.0f));
    ZBPawn* freed = PlacePawn("BomberB", ZBPawnType::PawnBomber, Vector3(4.0f, 1.0f, 0.0f));
    RunRestart();
    Spawn(ZBPawnType::PawnBasic, Vector3(8.0f, 1.0f, 0.0f));
    Manager().FreePawn(freed);
    ASSERT_EQ(Manager().pawnBomber.pawnIndices, (std::vector<int>{0, 1}));

    const std::vector<Visit> expected = {
        {Stage::AI, -1},
        {Stage::VisualSync, 0}, {Stage::VisualSync, 1}, {Stage::VisualSync, 2},  // pooled pawns too
        {Stage::Temperature, 0}, {Stage::Temperature, 2},
        {Stage::Bombers, 0},
        {Stage::KnockbackAndStun, 0}, {Stage::KnockbackAndStun, 2},
        {Stage::Locomotion, 0}, {Stage::Locomotion, 2},
        {Stage::PhysicsSync, -1},
        {Stage::Attacks, 0}, {Stage::Attacks, 2},
        {Stage::Contacts, 0}, {Stage::Contacts, 2},
        {Stage::FallsAndLife, 0}, {Stage::FallsAndLife, 2},
        {Stage::Pawns, 0}, {Stage::Pawns, 2},
        {Stage::VisualSyncEnd, 0}, {Stage::VisualSyncEnd, 1}, {Stage::VisualSyncEnd, 2},
        {Stage::Manager, 0}, {Stage::Manager, 2},
    };
    EXPECT_EQ(Record(1), expected);
}

TEST_F(PawnStep, WithNoPawnOnlyTheFixedStagesRun) {
    EXPECT_EQ(Record(1), (std::vector<Visit>{{Stage::AI, -1}, {Stage::PhysicsSync, -1}}));
}

TEST_F(PawnStep, TheTransformFollowsTheSimulationPosition) {
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic, Vector3(2.0f, 1.0f, 2.0f));
    pawn->SetPhysicPosition(Vector3(2.0f, 1.0f, 6.0f));
    EXPECT_EQ(pawn->transform()->position(), Vector3(2.0f, 1.0f, 2.0f));
    engine::LogCapture log;
    Manager().FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(pawn->transform()->position(), Vector3(2.0f, 1.0f, 6.0f));
    // A move made outside the step is told: the locomotion did not sweep it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "physicPosition was changed out of PawnMovement"), 1);
}

TEST_F(PawnStep, APawnBelowKillYDiesAndReturnsToItsPool) {
    ZBPawnManager& m = Manager();
    const float killY = m.physics->killY;
    ZBPawn* atEdge = Spawn(ZBPawnType::PawnBasic, Vector3(0.0f, killY, 0.0f));
    ZBPawn* fallen = Spawn(ZBPawnType::PawnBasic, Vector3(4.0f, killY - 0.01f, 0.0f));
    atEdge->movement->noSimulate = true;  // held at the edge: nothing below it to stand on
    gm_->gameState = ZBGameState::Running;

    m.FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(atEdge->IsDead()) << "exactly at killY is still in the level";
    ASSERT_TRUE(fallen->IsDead());
    EXPECT_TRUE(fallen->lifeController->JustDied) << "seen by the round recount after the pawn step";
    EXPECT_EQ(fallen->lifeController->lastReceivedDamagedFromType, ZBDamageFrom::OutYZone);
    EXPECT_TRUE(m.IsPawnInPlay(fallen->pawnIndex)) << "dead pawns stay in play through their dying time";

    // Freed once its dying time is over, and not before.
    const float dyingTime = fallen->lifeController->diyingTime;
    int steps = 1;
    while (m.IsPawnInPlay(fallen->pawnIndex) && steps < 500) {
        m.FixedTick(zbtest::Step(kStep));
        steps += 1;
    }
    EXPECT_GE(static_cast<float>(steps) * kStep, dyingTime);
    EXPECT_LT(steps, 500);
    EXPECT_FALSE(fallen->pawnActive);
    EXPECT_EQ(m.GetPawnPoolOfType(ZBPawnType::PawnBasic)->freeIndices, (std::vector<int>{fallen->pawnIndex}));
    EXPECT_TRUE(m.IsPawnInPlay(atEdge->pawnIndex));
    ExpectRegistryConsistent();

    // The pool hands it out again, alive.
    ZBPawn* again = Spawn(ZBPawnType::PawnBasic, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(again, fallen);
    EXPECT_FALSE(again->IsDead());
    EXPECT_EQ(m.numPawns, 2);
}

// During its step the manager knows each pawn by index and by its object, as a search of the
// object would find it; a pawn made during the step and any other object are left to the
// search, and nothing is known once the step ends.
TEST_F(PawnStep, KnowsItsPawnsByTheirObjectsOnlyWhileTheStepRuns) {
    ZBPawn* a = PlacePawn("A", ZBPawnType::PawnBasic, Vector3(0.0f, 1.0f, 0.0f));
    ZBPawn* b = PlacePawn("B", ZBPawnType::PawnBasic, Vector3(4.0f, 1.0f, 0.0f));
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    RunRestart();
    ZBPawnManager& m = Manager();
    ZBPawn* late = nullptr;
    int checked = 0;
    ZBPawnPhysics::stageListener = [&](Stage stage, int idx) {
        if (stage != Stage::Locomotion || idx != 0) return;
        const ZBPawnStepTable& table = m.StepTable();
        EXPECT_EQ(m.GetPawnAt(0), a);
        EXPECT_EQ(m.GetPawnAt(1), b);
        EXPECT_EQ(table.PawnOf(*a->gameObject()), a);
        EXPECT_EQ(table.PawnOf(*b->gameObject()), b);
        EXPECT_EQ(table.TargetOf(*a->gameObject()), a->thisTarget.Get());
        EXPECT_EQ(table.TargetOf(*b->gameObject()), b->thisTarget.Get());
        EXPECT_EQ(table.PawnOf(*rock), nullptr);
        EXPECT_EQ(table.TargetOf(*rock), nullptr);
        late = m.GetPawn(ZBPawnType::PawnBasic);
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(m.GetPawnAt(late->pawnIndex), late);
        EXPECT_EQ(table.PawnOf(*late->gameObject()), nullptr);
        ++checked;
    };
    m.FixedTick(zbtest::Step(kStep));
    ZBPawnPhysics::stageListener = nullptr;
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(m.StepTable().Count(), 0);
    EXPECT_EQ(m.StepTable().PawnOf(*a->gameObject()), nullptr);
    EXPECT_EQ(m.GetPawnAt(0), a);

    // The next step knows the late pawn too.
    ZBPawnPhysics::stageListener = [&](Stage stage, int idx) {
        if (stage != Stage::Locomotion || idx != 0) return;
        EXPECT_EQ(m.StepTable().PawnOf(*late->gameObject()), late);
        ++checked;
    };
    m.FixedTick(zbtest::Step(kStep));
    ZBPawnPhysics::stageListener = nullptr;
    EXPECT_EQ(checked, 2);
}

}  // namespace
