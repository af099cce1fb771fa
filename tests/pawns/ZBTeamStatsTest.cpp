/*
 * Checks a team's tally record at its two reset depths: Reset(false) clears what a step recounts,
 * while Reset(true) also clears what a round accumulates. The record tests build on MidRound,
 * which fills a record with non-zero values, and on ExpectStepCountersZero, which holds the part
 * both depths must clear. The last test writes marker values into a running level's own record and
 * lets real frames and a restart do the resetting.
 */
#include "pawns/ZBTeamStats.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "pawns/Team.h"
#include "support/LevelFixture.h"

namespace {

constexpr ZBTypeSpells kLeap = ZBTypeSpells::Leap;
constexpr ZBTypeSpells kGodSpeed = ZBTypeSpells::GodSpeed;

// A record as the middle of a round leaves it: every counter set, two spells scored.
ZBTeamStats MidRound() {
    ZBTeamStats s(ZBFaction::Hostile);
    s.spawnersUniqueRunIds = {0, 2};
    // Has to come before the writes below: a new record's arrays are empty, and this reset gives
    // pawnsAtGoalPerType the 24 entries that the write to index 6 needs.
    s.Reset(true);
    s.pawnsActive = s.pawnsAlive = s.basicPawnsAlive = s.pawnsAtGoal = 4;
    s.survivors = s.pawnsStatic = s.pawnsScore = s.teamScoreBonus = s.teamTotalScore = 4;
    s.pawnsActivePerSpawnerRunIdx = {3, 1};
    s.pawnsAtGoalPerType[6] = 2;
    s.deadPawns = 5;
    s.cumulativeDeadPlodlets = 3;
    s.cumulativeDeadSpecialPawns = 2;
    s.pawnsTurnedIn = 1;
    s.scorePerSecond = 7;
    s.RegisterSpellScore(kLeap, 10);
    s.RegisterSpellScore(kGodSpeed, 4);
    return s;
}

void ExpectStepCountersZero(const ZBTeamStats& s) {
    for (int v : {s.pawnsActive, s.pawnsAlive, s.basicPawnsAlive, s.pawnsAtGoal, s.survivors, s.pawnsStatic,
                  s.pawnsScore, s.teamScoreBonus, s.teamTotalScore})
        EXPECT_EQ(v, 0);
    // The length matters as well as the zeros: run ids {0, 2} must give exactly {0, 0}.
    EXPECT_EQ(s.pawnsActivePerSpawnerRunIdx, std::vector<int32_t>(s.spawnersUniqueRunIds.size(), 0));
    EXPECT_EQ(s.pawnsAtGoalPerType, std::vector<int32_t>(24, 0));
}

TEST(ZBTeamStats, NewRecordHasEmptyArraysAndItsTeamsFaction) {
    const ZBTeamStats s(ZBFaction::Hostile);
    EXPECT_EQ(s.faction, ZBFaction::Hostile);
    EXPECT_TRUE(s.pawnsActivePerSpawnerRunIdx.empty());
    EXPECT_TRUE(s.pawnsAtGoalPerType.empty());
    EXPECT_TRUE(s.spellsScores.empty());
    EXPECT_TRUE(s.spawnersUniqueRunIds.empty());
}

TEST(ZBTeamStats, StepResetKeepsTheRoundsDeathsAndSpellScores) {
    ZBTeamStats s = MidRound();
    s.Reset(false);
    ExpectStepCountersZero(s);
    EXPECT_EQ(s.deadPawns, 5);
    EXPECT_EQ(s.cumulativeDeadPlodlets, 3);
    EXPECT_EQ(s.cumulativeDeadSpecialPawns, 2);
    EXPECT_EQ(s.pawnsTurnedIn, 1);
    EXPECT_EQ(s.scorePerSecond, 7);
    // The running total of both spells, 10 + 4.
    EXPECT_EQ(s.cumulativeSpellsScore, 14);
    ASSERT_EQ(s.spellsScores.size(), 2u);
    EXPECT_EQ(s.spellsScores[0].score, 10);
    EXPECT_EQ(s.spellsScores[1].score, 4);
}

TEST(ZBTeamStats, RoundResetZeroesEverythingButKeepsTheSpellEntries) {
    ZBTeamStats s = MidRound();
    s.Reset(true);
    ExpectStepCountersZero(s);
    for (int v : {s.deadPawns, s.cumulativeDeadPlodlets, s.cumulativeDeadSpecialPawns, s.pawnsTurnedIn,
                  s.scorePerSecond, s.cumulativeSpellsScore})
        EXPECT_EQ(v, 0);
    // Entries outlive the round with their type and position; just their scores go back to 0.
    ASSERT_EQ(s.spellsScores.size(), 2u);
    EXPECT_EQ(s.spellsScores[0].typeSpell, kLeap);
    EXPECT_EQ(s.spellsScores[0].score, 0);
    EXPECT_EQ(s.spellsScores[1].score, 0);
    EXPECT_EQ(s.faction, ZBFaction::Hostile);
    // The run list is what Reset sizes the per-run counts from, so a reset must leave it alone.
    EXPECT_EQ(s.spawnersUniqueRunIds, (std::vector<int32_t>{0, 2}));
}

TEST(ZBTeamStats, SpellScoresKeepOneEntryPerTypeInOrderOfFirstScoring) {
    ZBTeamStats s;
    s.RegisterSpellScore(kGodSpeed, 2);
    s.RegisterSpellScore(kLeap, 5);
    // Lands in the existing first entry, 2 + 3 = 5. Leap also stands at 5, so the type checks are
    // what tell the two entries apart.
    s.RegisterSpellScore(kGodSpeed, 3);
    ASSERT_EQ(s.spellsScores.size(), 2u);
    EXPECT_EQ(s.spellsScores[0].typeSpell, kGodSpeed);
    EXPECT_EQ(s.spellsScores[0].score, 5);
    EXPECT_EQ(s.spellsScores[1].typeSpell, kLeap);
    EXPECT_EQ(s.spellsScores[1].score, 5);
    EXPECT_EQ(s.cumulativeSpellsScore, 10);

    // After a round reset the kept entry is added to, not duplicated.
    s.Reset(true);
    s.RegisterSpellScore(kLeap, 1);
    EXPECT_EQ(s.spellsScores.size(), 2u);
    EXPECT_EQ(s.spellsScores[1].score, 1);
    EXPECT_EQ(s.cumulativeSpellsScore, 1);
}

TEST(ZBTeamStats, PerRunCountsFollowTheSpawnersRunIndices) {
    ZBTeamStats s;
    s.Reset(true);  // made before the registry lists the spawners' run indices
    EXPECT_TRUE(s.pawnsActivePerSpawnerRunIdx.empty());

    s.spawnersUniqueRunIds = {0, 2};  // spawners of runs 0, 0 and 2
    // The list was filled after the round reset, so the step reset must resize too, here from 0
    // entries to 2.
    s.Reset(false);
    ASSERT_EQ(s.pawnsActivePerSpawnerRunIdx.size(), 2u);
    // Counts pair with run ids by position, not by value: run 2 sits at position 1 and gives 9.
    // Runs 1 and -1 are not listed and give 0.
    s.pawnsActivePerSpawnerRunIdx = {4, 9};

    struct Case {
        int runIdx;
        int expected;
    };
    for (const Case c : {Case{0, 4}, Case{2, 9}, Case{1, 0}, Case{-1, 0}})
        EXPECT_EQ(s.GetPawnsAliveForSpawnerRunIdx(c.runIdx), c.expected) << "run " << c.runIdx;

    s.spawnersUniqueRunIds = {1, 3, 1};  // listed twice: the last position counts
    s.Reset(false);
    // Run 1 holds positions 0 and 2, so the answer is 7, neither the first count 5 nor the sum 12.
    s.pawnsActivePerSpawnerRunIdx = {5, 6, 7};
    EXPECT_EQ(s.GetPawnsAliveForSpawnerRunIdx(1), 7);
}

// In a level: one record per team in the pawn manager's order, recounted every step, with
// the round's spell scores surviving the steps and zeroed by the next round.
class ZBTeamStatsLevelTest : public zbtest::LevelFixture {};

TEST_F(ZBTeamStatsLevelTest, RecordsFollowTheTeamsAndSurviveStepsUntilTheRoundRestarts) {
    ZBGameManager* gm = Load();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    // A reference, so the checks see what the frames do to the game's own record. It is read again
    // after the restart and so relies on this vector staying in place.
    std::vector<ZBTeamStats>& stats = gm->gameStats->teamStats;
    ASSERT_FALSE(stats.empty());

    // One marker for each kind of lifetime: the spell score and the deaths must outlast the steps,
    // the score bonus must not.
    stats[0].RegisterSpellScore(kLeap, 6);
    stats[0].deadPawns = 2;
    stats[0].teamScoreBonus = 9;
    const int ticks = gm->ticks;
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kFrame);
    // Without at least one tick the surviving values below would prove nothing.
    ASSERT_GT(gm->ticks, ticks);
    EXPECT_EQ(stats[0].teamScoreBonus, 0);  // the step's recount starts from zero
    EXPECT_EQ(stats[0].pawnsAtGoalPerType.size(), 24u);
    EXPECT_EQ(stats[0].deadPawns, 2);
    EXPECT_EQ(stats[0].cumulativeSpellsScore, 6);

    gm->Restart(false);
    // Stops as soon as the new round is set up, and after ten frames at the latest, so a set-up
    // that never finishes fails the checks instead of looping forever.
    for (int i = 0; i < 10 && !gm->startRoundInitDone; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_EQ(stats[0].deadPawns, 0);
    EXPECT_EQ(stats[0].cumulativeSpellsScore, 0);
    ASSERT_EQ(stats[0].spellsScores.size(), 1u);
    EXPECT_EQ(stats[0].spellsScores[0].score, 0);
}

}  // namespace
