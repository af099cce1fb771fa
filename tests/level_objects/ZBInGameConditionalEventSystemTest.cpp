/*
 * Steps a ZBInGameConditionalEventSystem by hand and counts what its records raise. Each step
 * carries the round's active flag and a pointer to the fixture's team counters, so a test switches
 * the condition by changing one number between steps. A record fires at most once until Restart
 * arms it again.
 */
#include "level_objects/ZBInGameConditionalEventSystem.h"

#include <gtest/gtest.h>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "pawns/ZBTeamStats.h"
#include "support/EngineFixture.h"

namespace {

// Two records: the first held while team 0 has a pawn home, read from the step's counters
// (what the step hands its conditions), the second with no conditions at all. Each list counts
// its raises.
class ConditionalEvents : public zbtest::EngineFixture {
protected:
    // The condition compares the goal count with value2: one pawn home gives 1 > 0 and holds, none
    // gives 0 > 0 and does not. The events are resized before the listeners are attached, so these
    // stay on the records that get stepped.
    void SetUp() override {
        EngineFixture::SetUp();
        system_ = engine::GameObject::Create("Events")->AddComponent<ZBInGameConditionalEventSystem>();
        ZBCondition home;
        home.otherConditionObjectSelected = ZBConditionOtherObjects::gameManager;
        home.gameManagerConditions = ZBConditionOptionsForGameManager::PawnsInGoalCount;
        home.operation = Comparisions::GreaterThan;
        home.value2 = 0.0f;
        system_->events.resize(2);
        system_->events[0].conditions = {ZBConditionType::And, {home}};
        system_->events[0].events.AddListener([this](const engine::EventArg&) { ++raised_[0]; });
        system_->events[1].events.AddListener([this](const engine::EventArg&) { ++raised_[1]; });
        system_->restartEvents.AddListener([this](const engine::EventArg&) { ++restarts_; });
    }

    // Changes only the counter; the system notices at the next Step.
    void Hold(bool held) { teams_[0].pawnsAtGoal = held ? 1 : 0; }
    void Step(bool active) {
        ZBStep step;
        step.roundActive = active;
        step.teams = &teams_;
        system_->FixedTick(step);
    }

    std::vector<ZBTeamStats> teams_ = std::vector<ZBTeamStats>(1);
    ZBInGameConditionalEventSystem* system_ = nullptr;
    int raised_[2] = {0, 0};
    int restarts_ = 0;
};

TEST_F(ConditionalEvents, ARecordFiresOnceARoundWhenItsGroupHoldsWhileTheRoundIsActive) {
    Hold(true);
    Step(false);  // the intro: held, but the round is not running yet
    EXPECT_EQ(raised_[0], 0);
    Step(true);
    EXPECT_EQ(raised_[0], 1);
    // Held, released, then held again: the fresh rise from false to true must not count as a new
    // firing.
    Step(true);
    Hold(false);
    Step(true);
    Hold(true);
    Step(true);
    EXPECT_EQ(raised_[0], 1) << "a record fires once a round, however often its group holds again";
    EXPECT_EQ(raised_[1], 0) << "a record without conditions never fires";

    system_->Restart();
    EXPECT_EQ(restarts_, 1);
    EXPECT_FALSE(system_->events[0].fired);
    Step(true);
    EXPECT_EQ(raised_[0], 2) << "a round start arms the record again";
}

TEST_F(ConditionalEvents, ARecordWaitsUntilItsGroupHolds) {
    Hold(false);
    // Active steps with the condition unmet must not use up the record's one firing.
    for (int i = 0; i < 3; ++i) Step(true);
    EXPECT_EQ(raised_[0], 0);
    Hold(true);
    Step(true);
    EXPECT_EQ(raised_[0], 1);
    EXPECT_TRUE(system_->events[0].fired);
}

}  // namespace
