#include "player/ZBPuzzleProgressManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "core/ZBStep.h"
#include "pawns/ZBTeamStats.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "support/EngineFixture.h"

namespace puzzle_progress_manager_test {

using engine::GameObject;

// Three steps, each held by a counter of team 0 of its own (pawns home, dead, in play), so a
// test sets which steps hold through the step's team counters.
class PuzzleProgress : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        using O = ZBConditionOptionsForGameManager;
        for (O kind : {O::PawnsInGoalCount, O::PawnsDeadCount, O::PawnsActiveCount}) {
            ZBPuzzleStep step;
            ZBCondition counted;
            counted.otherConditionObjectSelected = ZBConditionOtherObjects::gameManager;
            counted.gameManagerConditions = kind;
            counted.operation = Comparisions::GreaterThan;
            counted.value2 = 0.0f;
            step.conditions.push_back({ZBConditionType::And, {counted}});
            solution_.steps.push_back(step);
        }
        step_.teams = &teams_;
        manager_ = GameObject::Create("PuzzleProgressManager")->AddComponent<ZBPuzzleProgressManager>();
    }

    void Start() {
        manager_->progressData = solution_;
        manager_->Init(nullptr);
    }
    void Hold(std::array<bool, 3> held) {
        ZBTeamStats& team = teams_[0];
        team.pawnsAtGoal = held[0] ? 1 : 0;
        team.deadPawns = held[1] ? 1 : 0;
        team.pawnsActive = held[2] ? 1 : 0;
        manager_->FixedTick(step_);
    }

    ZBPuzzleProgressData solution_;
    std::vector<ZBTeamStats> teams_ = std::vector<ZBTeamStats>(1);
    ZBStep step_;
    ZBPuzzleProgressManager* manager_ = nullptr;
};

TEST_F(PuzzleProgress, CountsTheDoneStepsFromTheFirstOnAndFollowsThemBack) {
    Start();
    EXPECT_EQ(manager_->maxSteps, 3);
    EXPECT_EQ(manager_->currProgress, 0);
    const struct {
        std::array<bool, 3> held;
        int progress;
    } cases[] = {
        {{true, false, true}, 1}, {{true, true, false}, 2},  {{false, true, true}, 0},
        {{true, true, true}, 3},  {{true, false, false}, 1},  // a step that stops holding shortens the count
    };
    for (const auto& c : cases) {
        Hold(c.held);
        EXPECT_EQ(manager_->currProgress, c.progress) << c.held[0] << c.held[1] << c.held[2];
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(manager_->stepsStates[i], c.held[i]) << i;
    }
}

TEST_F(PuzzleProgress, AStepDoneByTheNextCountsWhileTheNextHoldsEvenWithoutGroups) {
    solution_.steps[0].completedOnNextStepCompleted = true;
    solution_.steps[1].conditions.clear();  // only the next step can make it done
    solution_.steps[1].completedOnNextStepCompleted = true;
    Start();
    Hold({false, false, true});
    EXPECT_EQ(manager_->currProgress, 0);  // step 0 looks only one step ahead
    EXPECT_TRUE(manager_->stepsStates[1]);
    solution_.steps[1].completedOnNextStepCompleted = false;
    Start();
    Hold({true, false, true});
    EXPECT_FALSE(manager_->stepsStates[1]);  // a step without groups never holds by itself
    EXPECT_EQ(manager_->currProgress, 1);
}

TEST_F(PuzzleProgress, ACheckJustOnceStepStaysDoneForTheRoundAndIsAskedAgainAfterARestart) {
    solution_.steps[0].checkJustOnce = true;
    Start();
    Hold({true, true, false});
    Hold({false, true, false});
    EXPECT_EQ(manager_->currProgress, 2);
    EXPECT_TRUE(manager_->progressData.steps[0].doneAtLeastOnce);
    Hold({true, false, false});  // an ordinary step falls back
    EXPECT_EQ(manager_->currProgress, 1);

    manager_->Init(nullptr);  // round start
    EXPECT_FALSE(manager_->progressData.steps[0].doneAtLeastOnce);
    EXPECT_EQ(manager_->currProgress, 0);
    Hold({false, true, false});
    EXPECT_EQ(manager_->currProgress, 0);
}

TEST_F(PuzzleProgress, ALevelWithoutASolutionClosesTheManagerAndSaysSoOnce) {
    engine::LogCapture log;
    manager_->Init(nullptr);
    manager_->Init(nullptr);  // round start
    EXPECT_FALSE(manager_->gameObject()->activeSelf());
    EXPECT_EQ(manager_->maxSteps, 0);
    EXPECT_EQ(manager_->currProgress, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No puzzle solution was provided"), 1);
    EXPECT_FALSE(log.Contains("Error:"));  // an ordinary closing, not told as a fault
    manager_->FixedTick(step_);  // closed: nothing to follow
    EXPECT_EQ(manager_->currProgress, 0);
}

// The solution is followed inside the fixed step: a condition reading the profile or a screen
// reads nothing there, even with a profile and a level root about, and says so.
TEST_F(PuzzleProgress, AConditionReadingMoreThanTheStepHoldsNothingThere) {
    ScriptableLevelData level;
    level.levelId = "Done";
    ZBPlayerProfile profile;
    profile.GetLevelProgress(level.levelId, true)->completed = true;
    ZBPlayerProfile::ScopedCurrent current(profile);
    ZBCondition completed;
    completed.connectedLevel = &level;
    completed.levelCondition = ZBConditionOptionsForLevels::completed;
    ASSERT_TRUE(completed.Evaluate(ZBEventContext::ForProfile(profile)));  // it holds where the profile is handed
    ZBCondition spellsShown;
    spellsShown.otherConditionObjectSelected = ZBConditionOtherObjects::gameManager;
    spellsShown.gameManagerConditions = ZBConditionOptionsForGameManager::areShowingSpells;
    spellsShown.inverse = true;  // would hold without a HUD on the frame
    solution_.steps[1].conditions = {{ZBConditionType::Or, {completed}}};
    solution_.steps[2].conditions = {{ZBConditionType::Or, {spellsShown}}};
    Start();
    engine::LogCapture log;
    Hold({true, false, false});
    EXPECT_FALSE(manager_->stepsStates[1]);
    EXPECT_FALSE(manager_->stepsStates[2]);
    EXPECT_EQ(manager_->currProgress, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "which the step does not hand down; it does not hold there"), 2);
}

TEST(PuzzleSolution, TheEditorCheckLabelsNewAndUnnamedSteps) {
    ScriptableLevelData level;
    ZBPuzzleProgressData data;
    data.steps.resize(2);
    data.steps[0].stepLabel = "first";
    data.OnValidate(level);
    EXPECT_EQ(data.lastStepAmounts, 2);
    EXPECT_EQ(data.steps[1].stepLabel, "step: 1");

    data.steps[1].stepLabel = "second";
    data.steps.resize(4);
    data.steps[2].stepLabel = "copied";  // a grown list relabels what it gained
    data.OnValidate(level);
    EXPECT_EQ(data.lastStepAmounts, 4);
    const std::vector<std::string> labels = {"first", "second", "step: 2", "step: 3"};
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(data.steps[i].stepLabel, labels[i]);
}

class PuzzleSolutionData : public zbtest::EngineFixture {
protected:
    PuzzleSolutionData() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/puzzle") {}
};

TEST_F(PuzzleSolutionData, AStepThatNamesNoConditionIsALoadErrorNamingFileAndField) {
    engine::LogCapture log;
    const auto* level = engine::Resources::Load<ScriptableLevelData>("Levels/Steps");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->puzzleSolutionData.steps.size(), 4u);
    EXPECT_EQ(level->puzzleSolutionData.steps[0].conditions.size(), 1u);
    for (const char* field : {"puzzleSolutionData.steps[1].conditions", "puzzleSolutionData.steps[2].conditions"})
        EXPECT_EQ(log.Count(engine::LogLevel::Error,
                            std::string("Levels/Steps.asset.json: ") + field + ": the step names no condition"),
                  1)
            << field;
    // A step's conditions are read in the fixed step: only the level's own kinds may stand there.
    for (const char* field : {"steps[3].conditions[0].conditions[1]", "steps[3].conditions[0].conditions[2]"})
        EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("Levels/Steps.asset.json: puzzleSolutionData.") +
                                                         field),
                  1)
            << field;
    EXPECT_FALSE(log.Contains("steps[0]"));
    EXPECT_FALSE(log.Contains("conditions[0].conditions[0]"));
}

}  // namespace
