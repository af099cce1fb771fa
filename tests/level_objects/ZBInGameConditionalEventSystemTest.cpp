#include "level_objects/ZBInGameConditionalEventSystem.h"

#include <gtest/gtest.h>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "support/EngineFixture.h"

namespace {

// Two records: the first held by a level's completion in the profile, the second with no
// conditions at all. Each list counts its raises.
class ConditionalEvents : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        level_.levelId = "Held";
        system_ = engine::GameObject::Create("Events")->AddComponent<ZBInGameConditionalEventSystem>();
        ZBCondition completed;
        completed.connectedLevel = &level_;
        completed.levelCondition = ZBConditionOptionsForLevels::completed;
        system_->events.resize(2);
        system_->events[0].conditions = {ZBConditionType::And, {completed}};
        system_->events[0].events.AddListener([this](const engine::EventArg&) { ++raised_[0]; });
        system_->events[1].events.AddListener([this](const engine::EventArg&) { ++raised_[1]; });
        system_->restartEvents.AddListener([this](const engine::EventArg&) { ++restarts_; });
    }

    void Hold(bool held) { profile_.GetLevelProgress(level_.levelId, true)->completed = held; }
    void Step(bool active) {
        ZBStep step;
        step.roundActive = active;
        system_->FixedTick(step);
    }

    ScriptableLevelData level_;
    ZBPlayerProfile profile_;
    ZBPlayerProfile::ScopedCurrent current_{profile_};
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
    for (int i = 0; i < 3; ++i) Step(true);
    EXPECT_EQ(raised_[0], 0);
    Hold(true);
    Step(true);
    EXPECT_EQ(raised_[0], 1);
    EXPECT_TRUE(system_->events[0].fired);
}

}  // namespace
