/*
 * Plays a round to its end and checks when it ends, how many stars it earns and what is saved. The
 * fixture leaves a level running with a hand-set goal; a test then marks that goal as won and
 * steps until the end sequence has run, or calls CheckEndGameCondition or SaveEndGameStats
 * directly to look at one part. Results land in three places that are checked against each other:
 * the round's game stats, the profile's record for the level and the application context. Rules
 * are changed after SetUp and before the goal is won, since the end check reads them as the level
 * steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "core/ZBAppContext.h"
#include "engine/core/Log.h"
#include "level/ZBEndOfGameBonus.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBRoundScores.h"
#include "core/ZBSceneManager.h"
#include "level/ZBWorldManager.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBJumpToPool.h"
#include "level_objects/ZBPawnCounter.h"
#include "pawns/ZBTargetVolume.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "support/LevelRules.h"

namespace end_of_round_test {

using engine::GameObject;
using engine::Vector3;
using Cond = ZBStarWinningCondition;
using T = ZBStarWinConditionTypes;
using Op = Comparisions;

// The pawns level mid-run with a goal pool of its own, and the HUD the end-game button lives on.
class ZBEndOfRoundTest : public zbtest::PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        GameObject* goalObject = GameObject::Create("Goal");
        goal_ = goalObject->AddComponent<ZBPawnCounter>();
        // The end check works from the level's list of goals, so the pool has to be on it to be
        // able to end a round.
        ZBLevelContext::Current().goals.emplace_back(goal_);
        if (!gm_->uiGame) gm_->uiGame = GameObject::Create("UI")->AddComponent<ZBUIGame>();
        ZBUIGame* ui = gm_->uiGame.Get();
        if (!ui->uiGameplay) ui->uiGameplay = ui->gameObject()->AddComponent<ZBUIGameplay>();
        hud_ = ui->uiGameplay.Get();
        ZBPlayerProfile* profile = ZBPlayerProfile::Get();
        ASSERT_NE(profile, nullptr);
        // The record has to be there before the round ends, as Record() later looks it up without
        // asking for a new one.
        ZBPlayerLevelProgression* record = profile->GetLevelProgress(gm_->currentLevelData->levelId, true);
        ASSERT_NE(record, nullptr);
        record->attempts = 1;  // the run this round plays, as starting it would count
        zbtest::Rules(*gm_).activeScoreTypes.fill(true);
        zbtest::Rules(*gm_).plodletsCountNeededToWin = 1;
        gm_->gameState = ZBGameState::Running;
        // The context is shared beyond this fixture, so a true left by an earlier win would pass
        // for a result of this round.
        ZBAppContext::Current().lastPlayedLevelWasComplete = false;
    }

    // A basic pawn in the goal pool, as the goal would leave it.
    void PawnInGoal() {
        // Sets the pawn's flags and the pool's count by hand, so no goal volume takes part. The
        // goal itself is not marked as won here; Win adds that.
        ZBPawn* pawn = PlacePawn(Vector3(18.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        pawn->inFinalGoal = true;
        pawn->win = true;
        pawn->timesScoredOnGoal = 1;
        goal_->pawnCount += 1.0f;
    }
    void Win() {
        PawnInGoal();
        goal_->goalIsWin = true;
    }
    bool Ended() const { return gm_->gameState == ZBGameState::Ended; }
    ZBGameStats& Stats() { return *gm_->gameStats; }

    ZBPawnCounter* goal_ = nullptr;
    ZBUIGameplay* hud_ = nullptr;
    // Fetched each time: a win may add the next level's record, which moves the records.
    ZBPlayerLevelProgression* Record() const {
        return ZBPlayerProfile::Get()->GetLevelProgress(gm_->currentLevelData->levelId, false);
    }
};

TEST_F(ZBEndOfRoundTest, WinningGoalWithoutStarConditionsEndsTheRoundWithOneStar) {
    // Shows that a running round does not end by itself, so the end seen below comes from the
    // goal.
    Steps(5);
    EXPECT_TRUE(gm_->endGameSecuence.IsNull());  // no winning goal, no end
    Win();
    // Two steps are enough to notice the goal and start the sequence, but not to finish it; the 30
    // that follow carry it through to the end state.
    Steps(2);
    EXPECT_FALSE(gm_->endGameSecuence.IsNull());
    EXPECT_FALSE(Ended());  // the camera plays first
    Steps(30);
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(gm_->simulating);
    EXPECT_TRUE(Stats().victory);
    // Victory alone is worth one star; star conditions, which this round lacks, would add to it.
    EXPECT_EQ(Stats().earnedStars, 1);
    EXPECT_TRUE(Record()->completed);
    EXPECT_EQ(Record()->stars, 1);
    EXPECT_EQ(Record()->cumulativePawnsAtGoal, 1);
    EXPECT_EQ(Stats().cumulativePawnsAtGoal, 1);
    EXPECT_EQ(Stats().teamStats[0].pawnsTurnedIn, 1);
    EXPECT_GT(Record()->cumulativeTimeSpendedOnLevel, 0.0f);
    EXPECT_EQ(gm_->lastMissionStatus, MissionStatus::Exit);
    EXPECT_EQ(gm_->lastMissionStatusName, "victory");
    EXPECT_TRUE(ZBAppContext::Current().lastPlayedLevelWasComplete);
}

TEST_F(ZBEndOfRoundTest, APawnWalkingIntoTheLevelsGoalWinsTheRound) {
    // The level's goal volume with a pool on it, registered as the level would.
    ZBTargetVolume* volume = ZBLevelContext::Current().FindTarget("Goal");
    ASSERT_NE(volume, nullptr);
    auto* pool = volume->gameObject()->AddComponent<ZBPawnCounter>();
    pool->vfxProgress.emplace_back(GameObject::Create("Progress"));  // the one pawn it needs
    // Validate comes before Init, once the progress list is filled; the check on pawnsToWin below
    // confirms that its one entry gives a need of one pawn.
    pool->Validate();
    pool->Init(gm_);
    auto* jump = volume->gameObject()->AddComponent<ZBJumpToPool>();
    jump->pawnCounter = pool;
    jump->Init();
    // The pool from SetUp is on the list as well and is not won in this test, so one winning goal
    // out of two is enough to end the round.
    ZBLevelContext::Current().goals.emplace_back(pool);
    ASSERT_EQ(pool->pawnsToWin, 1);

    ZBPawn* pawn = PlacePawn(Vector3(18.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    pawn->pawnScoreValue = 10;
    // Long enough for both the pawn's entry into the pool and the end sequence that follows it.
    Steps(40);
    EXPECT_TRUE(pool->goalIsWin);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(Stats().victory);
    EXPECT_EQ(Stats().teamStats[0].pawnsAtGoal, 1);
    EXPECT_EQ(Stats().teamStats[0].pawnsScore, 10);
    EXPECT_EQ(Record()->cumulativePawnsAtGoal, 1);
    EXPECT_EQ(gm_->lastMissionStatusName, "victory");
}

TEST_F(ZBEndOfRoundTest, ALostRoundIsSavedButNeitherCompletedNorReportedAsAVictory) {
    // Three are needed and one arrives, so the round is lost while there is still a pawn to save.
    zbtest::Rules(*gm_).plodletsCountNeededToWin = 3;
    PawnInGoal();
    goal_->pawnCount += 0.5f;  // a drained pool is counted in whole pawns
    // Saves directly, without the end sequence. The count of 1.5 must be stored as 1.
    gm_->SaveEndGameStats();
    EXPECT_FALSE(Stats().victory);
    EXPECT_EQ(Stats().earnedStars, 0);
    EXPECT_FALSE(Record()->completed);
    EXPECT_EQ(Record()->stars, 0);
    EXPECT_EQ(Record()->cumulativePawnsAtGoal, 1);
    EXPECT_GT(Record()->cumulativeTimeSpendedOnLevel, 0.0f);
    EXPECT_EQ(gm_->lastMissionStatus, MissionStatus::Exit);
    EXPECT_EQ(gm_->lastMissionStatusName, "defeat");
    EXPECT_FALSE(ZBAppContext::Current().lastPlayedLevelWasComplete);
    EXPECT_EQ(gm_->prevPlayerLevelData.cumulativePawnsAtGoal, 0);  // the old values, for the end screen
}

TEST_F(ZBEndOfRoundTest, StarConditionsDecideWhenAWinningGoalEndsTheRound) {
    // efficiencyPaths 0.6 reads as 60 against the conditions' targets.
    struct Case {
        const char* name;
        std::vector<Cond> conditions;
        bool ends;  // by itself, before the player presses the end-game button
        int stars;  // at the end, by itself or pressed
    };
    // The fields are kind, comparison, automatic or not, and target. Against 60 the four read: 60
    // >= 50 holds, 60 >= 70 fails, 60 < 65 holds, 60 < 55 fails.
    const Cond holds{T::Efficiency, Op::GreaterOrEqualThan, false, 50.0f};
    const Cond fails{T::Efficiency, Op::GreaterOrEqualThan, false, 70.0f};
    const Cond autoHolds{T::Efficiency, Op::LessThan, true, 65.0f};
    const Cond autoFails{T::Efficiency, Op::LessThan, true, 55.0f};
    // Stars are one for the win plus one for each condition that holds, so two that hold give 3.
    // Without an automatic condition all must hold for the round to end by itself; with one, it
    // alone decides, which is why the third case ends despite a failed condition and the last does
    // not although the other one holds.
    const std::vector<Case> cases = {
        {"all hold", {holds, holds}, true, 3},
        {"one fails", {holds, fails}, false, 2},
        {"an automatic one holds", {fails, autoHolds}, true, 2},
        {"an automatic one fails", {autoFails, fails}, false, 1},
        {"the automatic one fails, the rest hold", {autoFails, holds}, false, 2},
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {
            // The fixture is built once per test, so each further case rebuilds the level by hand.
            // The first case uses the level already set up, and the last one is left for the
            // test's own teardown.
            TearDown();
            SetUp();
        }
        first = false;
        gm_->efficiencyPaths = 0.6f;
        zbtest::Rules(*gm_).winStarCondition = c.conditions;
        Win();
        Steps(40);
        EXPECT_EQ(Ended(), c.ends) << c.name;
        if (!c.ends) {
            // Stands for the press of the end-game button, which must end a won round whatever its
            // conditions say.
            hud_->wantsEndGame = true;
            Steps(40);
            EXPECT_TRUE(Ended()) << c.name;
        }
        // Every condition that holds counts, automatic or not.
        EXPECT_EQ(Stats().earnedStars, c.stars) << c.name;
    }
}

TEST_F(ZBEndOfRoundTest, LeavingOrRestartingEndsTheRoundOnlyWhenThePlayerAskedToFinish) {
    Win();
    gm_->gameState = ZBGameState::Waiting;  // keep the step's own check out of the way
    // The argument is true when the player leaves the round and false for the check without
    // leaving.
    gm_->CheckEndGameCondition(true);
    EXPECT_TRUE(gm_->endGameSecuence.IsNull()) << "Waiting before any release never ends";
    gm_->gameState = ZBGameState::Running;
    gm_->roundWasReseted = true;
    gm_->CheckEndGameCondition(false);
    EXPECT_TRUE(gm_->endGameSecuence.IsNull()) << "a winning goal does not end a restarted round";
    gm_->roundWasReseted = false;
    gm_->CheckEndGameCondition(true);
    EXPECT_TRUE(gm_->endGameSecuence.IsNull()) << "nor one the player leaves";
    // With the button's wish set, the very call that did nothing before now starts the end, though
    // the player is leaving.
    hud_->wantsEndGame = true;
    gm_->CheckEndGameCondition(true);
    EXPECT_FALSE(gm_->endGameSecuence.IsNull());
    const engine::RoutineHandle first = gm_->endGameSecuence;
    // A second call during the sequence must keep the same handle; a new one would run the end
    // twice and save the pawn at the goal twice.
    gm_->CheckEndGameCondition(true);
    EXPECT_EQ(gm_->endGameSecuence, first);  // one end per round
    Steps(30);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Record()->cumulativePawnsAtGoal, 1);  // saved once
}

TEST_F(ZBEndOfRoundTest, EveryPawnAtTheGoalEarnsThePerfectBonusEvenWithoutVictory) {
    // The unique_ptrs own the list and the bonus, while the list and the rules are handed plain
    // pointers, so both objects must stay alive for the two saves below.
    auto list = std::make_unique<ZBEndOfGameBonusList>();
    auto perfect = std::make_unique<ZBEndOfGameBonusPerfect>();
    perfect->Validate();
    perfect->bonusPoints = 250;
    list->bonusesList.emplace_back(perfect.get());
    zbtest::Rules(*gm_).endOfRoundBonuses = list.get();
    EXPECT_EQ(perfect->bonusId, "Perfect");
    EXPECT_EQ(list->GetEOGBonusByType<ZBEndOfGameBonusPerfect>(), perfect.get());

    ZBPawnManager* pawns = gm_->pawnManager.Get();
    ASSERT_FALSE(pawns->teams.empty());
    // The bonus compares pawns at the goal with the team's maximum: 1 of 2 earns nothing, 2 of 2
    // earns the 250.
    pawns->teams[0].maxPawns = 2;
    // Five needed with a team of two puts victory out of reach, so the bonus can be seen apart
    // from it.
    zbtest::Rules(*gm_).plodletsCountNeededToWin = 5;
    PawnInGoal();
    gm_->SaveEndGameStats();
    EXPECT_FALSE(Record()->perfect) << "one of two pawns is not perfect";
    EXPECT_EQ(Stats().teamStats[0].teamScoreBonus, 0);

    PawnInGoal();
    gm_->SaveEndGameStats();
    EXPECT_FALSE(Stats().victory);
    EXPECT_TRUE(Record()->perfect);
    EXPECT_EQ(Stats().teamStats[0].teamScoreBonus, 250);
    // The final total the quests read holds the goal score and the bonus.
    EXPECT_EQ(Stats().teamStats[0].teamTotalScore, 250 + Stats().teamStats[0].pawnsScore);
}

// Reads the list that comes with the game's data instead of one built here. The points are checked
// only for being above zero, so they can be tuned without touching this test.
TEST_F(ZBEndOfRoundTest, TheShippedBonusListHoldsThePerfectBonus) {
    ZBEndOfGameBonusList* list = ZBEndOfGameBonusList::Get();
    ASSERT_NE(list, nullptr);
    ZBEndOfGameBonusPerfect* perfect = list->GetEOGBonusByType<ZBEndOfGameBonusPerfect>();
    ASSERT_NE(perfect, nullptr);
    EXPECT_EQ(perfect->type, EndOfGameBonusTypes::Perfect);
    EXPECT_EQ(perfect->bonusId, "Perfect");
    EXPECT_GT(perfect->bonusPoints, 0);
}

TEST_F(ZBEndOfRoundTest, StarConditionsReadTheirValueAndTargetFromTheRound) {
    ZBTeamStats& team = Stats().teamStats[0];
    team.cumulativeDeadSpecialPawns = 2;
    team.cumulativeDeadPlodlets = 3;
    // A time condition compares these two fields, 4 and 10, and leaves its own target aside.
    gm_->cumulativeTimeAction = 4.0f;
    gm_->timeToActiveAction = 10.0f;
    gm_->maxDeadplodlets = 3;
    gm_->efficiencyPaths = 0.25f;
    struct Case {
        Cond condition;
        float current;
        float target;
        bool holds;
    };
    // Time and PlodletDeath take their target from the round (10 and 3), so the 0 written in them
    // is not used, while EspecialPawnDeath and Efficiency use their own. The unknown kind reads 0
    // on both sides, its own 5 ignored, so Equals holds as 0 == 0.
    for (const Case& c : {Case{{T::Time, Op::LessThan, false, 0.0f}, 4.0f, 10.0f, true},
                          Case{{T::EspecialPawnDeath, Op::Equals, false, 1.0f}, 2.0f, 1.0f, false},
                          Case{{T::PlodletDeath, Op::LessOrEqualThan, false, 0.0f}, 3.0f, 3.0f, true},
                          Case{{T::Efficiency, Op::isDiferentThan, false, 25.0f}, 25.0f, 25.0f, false},
                          Case{{static_cast<T>(99), Op::Equals, false, 5.0f}, 0.0f, 0.0f, true}}) {
        const int type = static_cast<int>(c.condition.type);
        // A fresh capture for each case, so a warning from one kind is not counted against
        // another.
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(c.condition.GetConditionValue(gm_), c.current) << type;
        EXPECT_FLOAT_EQ(c.condition.GetValue(gm_), c.target) << type;
        EXPECT_EQ(c.condition.Evaluate(gm_), c.holds) << type;
        // An unknown kind reads 0 and says so.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "End condition not handled") > 0, type == 99) << type;
    }
    zbtest::Rules(*gm_).winStarCondition = {{T::Time, Op::Equals, false, 0.0f},
                                            {T::PlodletDeath, Op::Equals, false, 0.0f}};
    ASSERT_NE(gm_->TryGetStarCondition(T::PlodletDeath), nullptr);
    // Compares addresses: the lookup must give the entry inside the rules' own list, here the
    // second one, and not a copy of it.
    EXPECT_EQ(gm_->TryGetStarCondition(T::PlodletDeath), &gm_->rules().winStarCondition[1]);
    // A kind that is not in the list gives null, so callers have to check before using the result.
    EXPECT_EQ(gm_->TryGetStarCondition(T::Actions), nullptr);
}

}  // namespace
