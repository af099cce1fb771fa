/*
 * Checks how points and pawn counts reach a team's statistics. Points come in two ways: directly
 * through TryToScore, which routes them by score type, or through RefreshCurrRoundScores, which
 * rebuilds counts and goal score from the state of the pawns. The tests set the level's rules and
 * the pawns' flags by hand, trigger one of these or run fixed steps, and compare the counters.
 * Later tests also follow the side effects: the floating text of the score per second and the HUD
 * event for a special pawn's death.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBStepEvents.h"
#include "engine/core/Transform.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBRoundScores.h"
#include "level_ui/ZBUIAddScoreWorld.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpellsScores.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector3;

class ZBRoundScoresTest : public zbtest::PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        // Points to the vector and not to an element, so Team stays valid after a test appends a
        // second team. A reference obtained from Team does not survive such growth.
        stats_ = &gm_->gameStats->teamStats;
        ASSERT_FALSE(stats_->empty());
    }
    void ActivateAll() { zbtest::Rules(*gm_).activeScoreTypes.fill(true); }
    ZBTeamStats& Team(size_t i) { return (*stats_)[i]; }
    // Filters on isActive, so text objects that exist in the scene without being shown are not
    // counted.
    static std::vector<ZBUIAddScoreWorld*> ShownTexts() {
        std::vector<ZBUIAddScoreWorld*> shown;
        for (ZBUIAddScoreWorld* t : ZBUtils::FindAllComponentsInScene<ZBUIAddScoreWorld>())
            if (t->isActive) shown.push_back(t);
        return shown;
    }

    std::vector<ZBTeamStats>* stats_ = nullptr;
};

TEST_F(ZBRoundScoresTest, EachScoreTypeRaisesItsOwnCounterAndTheTotal) {
    ActivateAll();
    struct Case {
        ZBScoreType type;
        // A pointer to member lets one loop body check a different counter in each case.
        int ZBTeamStats::*counter;  // null: only the total moves
    };
    for (const Case& c : {Case{ZBScoreType::PawnOnGoal, &ZBTeamStats::pawnsScore},
                          Case{ZBScoreType::perSecond, &ZBTeamStats::scorePerSecond},
                          Case{ZBScoreType::EndOfRoundBonus, &ZBTeamStats::teamScoreBonus},
                          Case{ZBScoreType::spellsCasting, nullptr}}) {
        // Starts each case from zero, so the 7 points can be checked as absolute values.
        Team(0) = ZBTeamStats{};
        engine::LogCapture log;
        EXPECT_TRUE(gm_->TryToScore(7, c.type, 0));
        // A spell type through the plain entry is told in the log: it names no spell.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "especify the spelltype"), c.counter ? 0 : 1)
            << static_cast<int>(c.type);
        EXPECT_EQ(Team(0).teamTotalScore, 7) << static_cast<int>(c.type);
        // The sum over all three counters shows that the points went to one place: if they also
        // landed in a second counter, it would be 14 instead of 7.
        const int routed = Team(0).pawnsScore + Team(0).scorePerSecond + Team(0).teamScoreBonus;
        EXPECT_EQ(routed, c.counter ? 7 : 0) << static_cast<int>(c.type);
        if (c.counter) {
            EXPECT_EQ(Team(0).*c.counter, 7);
        }
    }
}

TEST_F(ZBRoundScoresTest, SpellScoresStayOutOfTheTeamTotal) {
    ActivateAll();
    const auto spell = static_cast<ZBTypeSpells>(0);
    EXPECT_TRUE(gm_->TryToScore(4, ZBScoreType::EspecialPawnAction, spell, 0));
    EXPECT_TRUE(gm_->TryToScore(6, ZBScoreType::spellsCasting, spell, 0));
    {
        // A non-spell type through the spell entry is refused in the log, not in the result.
        engine::LogCapture log;
        // The result is true even though nothing is booked: the 9 points are missing from the
        // spell sum, the team total and the goal score checked below. A caller cannot tell this
        // refusal from the return value.
        EXPECT_TRUE(gm_->TryToScore(9, ZBScoreType::PawnOnGoal, spell, 0));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Trying to score, but no correct information send"), 1);
    }
    // Both spell score types add to the same sums, 4 + 6 = 10, and as they name the same spell
    // they share a single entry.
    EXPECT_EQ(Team(0).cumulativeSpellsScore, 10);
    ASSERT_EQ(Team(0).spellsScores.size(), 1u);
    EXPECT_EQ(Team(0).spellsScores[0].score, 10);
    EXPECT_EQ(Team(0).teamTotalScore, 0);
    EXPECT_EQ(Team(0).pawnsScore, 0);
}

TEST_F(ZBRoundScoresTest, WithoutActiveTypesNothingScoresButPawnsAreStillCounted) {
    zbtest::Rules(*gm_).activeScoreTypes.fill(false);  // a mode without a score rule
    ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    pawn->pawnScoreValue = 10;
    // The pawn stands in the goal and is worth 10, so a total of 0 after the recount comes from
    // the rules and not from a lack of arrivals.
    pawn->inFinalGoal = true;
    for (int t = 0; t < static_cast<int>(ZBScoreType::COUNT); ++t)
        EXPECT_FALSE(gm_->TryToScore(5, static_cast<ZBScoreType>(t), 0)) << t;
    EXPECT_FALSE(gm_->TryToScore(5, ZBScoreType::spellsCasting, static_cast<ZBTypeSpells>(0), 0));
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(Team(0).pawnsAtGoal, 1);
    EXPECT_EQ(Team(0).teamTotalScore, 0);
    EXPECT_EQ(Team(0).cumulativeSpellsScore, 0);
    // A short list from an old asset is padded, not read past its end.
    zbtest::Rules(*gm_).activeScoreTypes = {true};
    EXPECT_TRUE(gm_->CanScoreOfType(ZBScoreType::PawnOnGoal));
    EXPECT_FALSE(gm_->CanScoreOfType(ZBScoreType::EndOfRoundBonus));
    // The list set with one element has grown to one slot per score type. The missing slots read
    // as inactive, which is why the end-of-round bonus is refused.
    EXPECT_EQ(gm_->rules().activeScoreTypes.size(), static_cast<size_t>(ZBScoreType::COUNT));
}

TEST_F(ZBRoundScoresTest, GoalScoreCountsArrivalsOrUniquePawnsAndIsRebuiltEachStep) {
    ActivateAll();
    ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    pawn->pawnScoreValue = 10;
    pawn->inFinalGoal = true;
    // Three arrivals of one pawn separate the two rules: counted by arrival they give 3 x 10 = 30,
    // counted by unique pawn 1 x 10 = 10.
    pawn->timesScoredOnGoal = 3;

    zbtest::Rules(*gm_).pawnScoreNeedsUniquePawns = false;
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(Team(0).pawnsAtGoal, 3);
    EXPECT_EQ(Team(0).pawnsScore, 30);
    EXPECT_EQ(Team(0).pawnsAtGoalPerType[static_cast<size_t>(ZBPawnType::PawnBasic)], 3);

    zbtest::Rules(*gm_).pawnScoreNeedsUniquePawns = true;
    gm_->RefreshCurrRoundScores();  // a second recount must not add onto the first
    EXPECT_EQ(Team(0).pawnsAtGoal, 1);
    EXPECT_EQ(Team(0).pawnsScore, 10);
    EXPECT_EQ(Team(0).teamTotalScore, 10);
}

TEST_F(ZBRoundScoresTest, AnotherTeamsArrivalsRaiseItsCountersButThePlayersScore) {
    ActivateAll();
    while (stats_->size() < 2) stats_->emplace_back(ZBFaction::Hostile);
    ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    // The pawn is moved to the second team after it was placed; the recount reads teamIdx at the
    // time it runs.
    pawn->teamIdx = 1;
    pawn->pawnScoreValue = 10;
    pawn->inFinalGoal = true;
    gm_->RefreshCurrRoundScores();
    EXPECT_EQ(Team(1).pawnsAtGoal, 1);
    EXPECT_EQ(Team(1).pawnsScore, 0);
    EXPECT_EQ(Team(0).pawnsAtGoal, 0);
    // The arrival is split: the count goes to the pawn's own team, while its 10 points go to team
    // 0.
    EXPECT_EQ(Team(0).pawnsScore, 10);
}

TEST_F(ZBRoundScoresTest, PerSecondScoreComesOncePerSecondInTheListedStatesOnly) {
    ActivateAll();
    engine::GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();  // the texts' pool
    zbtest::Rules(*gm_).scorePerSecondToAdd = 5;
    zbtest::Rules(*gm_).validGameStatesForScorePerSeconds = {ZBGameState::Running};
    gm_->scorePerSecondTimer = 0.0f;
    gm_->gameState = ZBGameState::Waiting;
    Steps(60);
    EXPECT_EQ(Team(0).scorePerSecond, 0);
    // The timer itself stands still outside the listed states, so waiting time does not bring the
    // first payment forward.
    EXPECT_FLOAT_EQ(gm_->scorePerSecondTimer, 0.0f);

    gm_->gameState = ZBGameState::Running;
    Steps(45);  // 0.9 s
    EXPECT_EQ(Team(0).scorePerSecond, 0);
    EXPECT_TRUE(ShownTexts().empty());
    // Now 55 steps of 0.02 s have run, about 1.1 s. One second has been paid, and the timer is
    // expected back below 0.5 instead of running on.
    Steps(10);
    EXPECT_EQ(Team(0).scorePerSecond, 5);
    EXPECT_LT(gm_->scorePerSecondTimer, 0.5f);
    // The points last in scorePerSecond; the next recount rebuilds the total without them.
    EXPECT_EQ(Team(0).teamTotalScore, 0);
    // Each second's points float up as a "+5" of their own.
    const std::vector<ZBUIAddScoreWorld*> texts = ShownTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->points, 5);
    // The spell type None marks the text as plain points, not the reward of a spell.
    EXPECT_EQ(texts[0]->typeSpell, ZBTypeSpells::None);
    ASSERT_NE(gm_->gameCamera.Get(), nullptr);
    const Vector3 at = texts[0]->transform()->position();
    EXPECT_EQ(at, gm_->gameCamera->centerOfMass) << "where the camera looks";
}

TEST_F(ZBRoundScoresTest, ADeadPawnThatCannotDieCountsAsAlive) {
    struct Case {
        bool canDie;
        int alive, deaths;  // this pawn's share after it is killed
    };
    // The expected change is alive - 1, because the pawn was counted as alive before the kill. A
    // mortal pawn gives 0 - 1 = -1 and one death; a pawn that cannot die gives 1 - 1 = 0 and no
    // death.
    for (const Case& c : {Case{true, 0, 1}, Case{false, 1, 0}}) {
        ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        ZBLifeController* life = pawn->lifeController.Get();
        ASSERT_NE(life, nullptr);
        life->canDie = c.canDie;
        gm_->RefreshCurrRoundScores();
        // A copy, not a reference: the next recount rewrites the team's statistics in place, and a
        // reference would compare them with themselves.
        const ZBTeamStats before = Team(0);  // the pawn alive, with whatever else is in play
        life->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
        // Both cases must really be dead at this point, or the second would pass merely because
        // the kill had no effect.
        ASSERT_TRUE(life->IsDead() && life->JustDied);
        gm_->RefreshCurrRoundScores();
        EXPECT_EQ(Team(0).pawnsAlive - before.pawnsAlive, c.alive - 1) << c.canDie;
        EXPECT_EQ(Team(0).basicPawnsAlive - before.basicPawnsAlive, c.alive - 1) << c.canDie;
        EXPECT_EQ(Team(0).survivors - before.survivors, c.alive - 1) << c.canDie;
        EXPECT_EQ(Team(0).deadPawns - before.deadPawns, c.deaths) << c.canDie;
        EXPECT_EQ(Team(0).cumulativeDeadPlodlets - before.cumulativeDeadPlodlets, c.deaths) << c.canDie;
        ZBPawnManager::Instance()->FreePawn(pawn);
    }
}

// The star indicator follows a special pawn's death during the round; a basic pawn's leaves it.
TEST_F(ZBRoundScoresTest, ASpecialPawnsDeathAsksTheHudToReadTheStarsAgain) {
    auto starRefreshes = [&] {
        int n = 0;
        // Adds 1 for each matching event, so other HUD changes in the list do not disturb the
        // count.
        for (const ZBStepHudChange& h : gm_->StepEvents().hud) n += h.kind == ZBStepHudChange::Kind::StarConditions;
        return n;
    };
    for (const bool special : {false, true}) {
        ZBPawn* pawn = special ? spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0)
                               : PlacePawn(Vector3(4.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        gm_->RefreshCurrRoundScores();
        // The events are not cleared between the cases or after the first recount, so only the
        // rise caused by the death is compared.
        const int before = starRefreshes();
        pawn->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
        gm_->RefreshCurrRoundScores();
        EXPECT_EQ(starRefreshes() - before, special ? 1 : 0) << special;
        // Returns the dead pawn before the next case, so that its death does not enter the
        // recounts made for the special pawn.
        ZBPawnManager::Instance()->FreePawn(pawn);
    }
}
}  // namespace
