/*
 * Steps a sliding block through its timed cycle and checks its state, its position and the events
 * it raises. The fixture sets the path and curves and hooks up the listeners before Init(), so no
 * event is missed. Step() then advances the trap by fixed ticks, with no engine loop involved.
 * Pawns are added only where their mass matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBForceTrap.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace force_trap_test {

using engine::GameObject;
using engine::Vector3;
using State = ZBForceTrapState;

constexpr float kStep = 0.1f;

// A unit block at the origin that slides 10 units along +x in 1 s, waits 1 s, comes back in 1 s
// and rests until its 5 s loop ends.
class ForceTrap : public zbtest::EngineFixture {
protected:
    ForceTrap() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::CreateDormantRoot();
        GameObject* go = GameObject::Create("Trap");
        trap_ = go->AddComponent<ZBForceTrap>();
        GameObject* block = GameObject::Create("Block", go->transform());
        trap_->target = block->AddComponent<engine::BoxCollider>();
        trap_->startPosition = Vector3(0.0f, 0.5f, 0.0f);
        trap_->targetPosition = Vector3(10.0f, 0.5f, 0.0f);
        // Linear curves make the position follow time directly: 10 units in 1 s is 1 unit per 0.1
        // s step, which the expected positions below build on.
        trap_->movementCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        trap_->returnCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Each list records its own address in calls_, so one vector holds the order of events
        // across all six lists. The pointer is captured by value because the loop variable is gone
        // when the event fires.
        for (auto* list : {&trap_->OnMovementStart, &trap_->OnMovementEnd, &trap_->OnReturnStart, &trap_->OnReturnEnd,
                           &trap_->OnFrozeStart, &trap_->OnFrozeEnd})
            list->AddListener([this, list](const engine::EventArg&) { calls_.push_back(list); });
        trap_->Init();
    }

    ZBPawn* Pawn(const std::string& name, const Vector3& at, float mass) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->gameObject()->layer = ZBLayer::Pawn;
        // Position and mass are set after the reset so that it cannot overwrite them.
        pawn->ResetPawn();
        pawn->SetPosition(at, true);
        pawn->mass = mass;
        return pawn;
    }
    float BlockX() const { return trap_->targetTransform->position().x; }
    void Step(int steps) {
        for (int i = 0; i < steps; ++i) trap_->FixedTick(zbtest::Step(kStep));
    }

    ZBForceTrap* trap_ = nullptr;
    std::vector<const engine::EventList*> calls_;
};

TEST_F(ForceTrap, ACycleRunsOutWaitsAndComesBackThenWrapsToTheStart) {
    struct Sample {
        int steps;  // steps since the previous sample
        State state;
        float x;
    };
    // The totals are 5, 11, 21, 31 and 51 steps. The later ones lie one step past a change of
    // state, so rounding in the summed time cannot tip the result. At 2.1 s the block is 0.1 s
    // into its return, at 10 - 1 = 9; at 5.1 s the loop has wrapped to 0.1 s, at 1.
    const Sample samples[] = {
        {5, State::Running, 5.0f},         {6, State::WaitingAtEnd, 10.0f}, {10, State::Returning, 9.0f},
        {10, State::WaitingAtStart, 0.0f}, {20, State::Running, 1.0f},
    };
    int total = 0;
    for (const Sample& s : samples) {
        Step(s.steps);
        total += s.steps;
        SCOPED_TRACE(total);
        EXPECT_EQ(trap_->state, s.state);
        EXPECT_NEAR(BlockX(), s.x, 1e-3f);
    }
    const std::vector<const engine::EventList*> expected = {&trap_->OnMovementStart, &trap_->OnMovementEnd,
                                                            &trap_->OnReturnStart, &trap_->OnReturnEnd,
                                                            &trap_->OnMovementStart};
    EXPECT_EQ(calls_, expected);
}

// Pawns in the way slow the block by their share of its base mass, and ride along by its step.
TEST_F(ForceTrap, PawnsInTheWaySlowTheBlockByTheirMass) {
    struct Case {
        float mass;
        float stepX;
    };
    // An unhindered step is 1 unit. The expected values fit a base mass of 300: a pawn of 150
    // leaves 1 - 150 / 300 = 0.5 of the step and 300 leaves nothing. At 450 the share would be
    // negative, but the block must stand still, not back away.
    for (const Case& c : {Case{150.0f, 0.5f}, Case{300.0f, 0.0f}, Case{450.0f, 0.0f}}) {
        SCOPED_TRACE(c.mass);
        trap_->Init();
        ZBPawn* pawn = Pawn("Pawn", Vector3(1.2f, 0.5f, 0.0f), c.mass);
        Step(1);
        EXPECT_NEAR(BlockX(), c.stepX, 1e-4f);
        EXPECT_NEAR(pawn->physicPosition().x, 1.2f + c.stepX, 1e-4f);
        EXPECT_NEAR(pawn->movement->impartedDeltaPosition.x, c.stepX, 1e-4f);
        // Takes this pawn out of the way, or its mass would add to the next case.
        pawn->gameObject()->SetActive(false);
    }
}

// Frozen, the trap holds time and state; a second freeze is ignored, so one unfreeze resumes it.
TEST_F(ForceTrap, AFrozenTrapResumesWhereItStopped) {
    Step(3);
    const float time = trap_->time;
    trap_->FreezeForceTrap();
    // If this call stored Froozen as the state to resume, the unfreeze below could not return to
    // Running.
    trap_->FreezeForceTrap();
    Step(5);
    EXPECT_EQ(trap_->state, State::Froozen);
    EXPECT_FLOAT_EQ(trap_->time, time);
    EXPECT_NEAR(BlockX(), 3.0f, 1e-4f);
    trap_->UnfreezeForceTrap();
    EXPECT_EQ(trap_->state, State::Running);
    Step(1);
    // One step on from 3, not six: the five frozen steps are not caught up.
    EXPECT_NEAR(BlockX(), 4.0f, 1e-4f);
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), &trap_->OnFrozeStart), 1);
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), &trap_->OnFrozeEnd), 1);
}

// A restart mid-cycle puts the block back at its start, so the next round replays the first.
TEST_F(ForceTrap, ARestartBeginsANewCycleFromTheStart) {
    Step(7);
    // If the old time were kept, five more steps would reach 1.2 s and leave the block waiting at
    // 10, not at 5.
    trap_->Init();
    EXPECT_NEAR(BlockX(), 0.0f, 1e-6f);
    Step(5);
    EXPECT_NEAR(BlockX(), 5.0f, 1e-3f);
}

}  // namespace
