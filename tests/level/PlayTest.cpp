#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/HashChain.h"
#include "engine/input/Input.h"
#include "level/ZBGameManager.h"
#include "level/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "profile/ScriptableLevelData.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

const std::string kData = ZB_DATA_DIR;

std::string ScriptOf(const std::string& level) { return kData + "/input/" + level + ".txt"; }

class PlayTest : public LevelFixture {
protected:
    ZBHeadlessRun::PlayStatus Play(const std::string& level, const std::string& script, float seconds,
                                   ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = kData;
        settings.level = level;
        settings.inputScript = script;
        settings.seconds = seconds;
        error_.clear();
        return ZBHeadlessRun::Play(settings, report, error_);
    }

    std::string error_;
};

// --- The bundled levels, each from its recorded solution --------------------------------------

struct Solution {
    const char* level;
    int stars;
    std::vector<bool> conditionsHeld;  // in the end-game rule's order
};

void PrintTo(const Solution& s, std::ostream* os) { *os << s.level; }

class PlayBundledLevel : public PlayTest, public ::testing::WithParamInterface<Solution> {};

TEST_P(PlayBundledLevel, ItsRecordedSolutionWinsWithItsStars) {
    const Solution& s = GetParam();
    ZBPlayReport report;
    ASSERT_EQ(Play(s.level, ScriptOf(s.level), 180.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "round ended");
    EXPECT_EQ(report.stars, s.stars) << report.ToText();
    ASSERT_EQ(report.starConditions.size(), s.conditionsHeld.size()) << report.ToText();
    for (size_t i = 0; i < s.conditionsHeld.size(); ++i)
        EXPECT_EQ(report.starConditions[i].held, s.conditionsHeld[i]) << "condition " << i + 1;
    EXPECT_GE(report.pawnsAtGoal, report.pawnsNeeded);
    EXPECT_EQ(report.pawnsNeeded, 5);
    EXPECT_GT(report.hashBlocks, report.steps) << "one record group per step";
}

// Without the player's tap the run never starts: whatever the pawns do meanwhile, the round
// cannot end and is lost at the time limit.
TEST_P(PlayBundledLevel, WithoutTheSolutionTheRoundIsLostAtTheTimeLimit) {
    ZBPlayReport report;
    ASSERT_EQ(Play(GetParam().level, "", 30.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "time limit");
    EXPECT_EQ(report.stars, 0);
    EXPECT_EQ(report.steps, 1499);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, PlayBundledLevel,
                         ::testing::Values(Solution{"Tutorial1", 1, {}}, Solution{"Tutorial2", 1, {}},
                                           Solution{"Tutorial3", 3, {true, true}}),
                         [](const auto& info) { return std::string(info.param.level); });

// The edge of the second level is its lesson: the special pawn sent down the side lane
// instead of onto the cell past the junction leaves the basic pawns walking off the board.
TEST_F(PlayTest, TheEdgeKillsThePawnsThatAreNotSentRoundIt) {
    const std::string path = testing::TempDir() + "zb_play_wrong_cell.txt";
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The spell bar's special-pawn button, then the side lane's middle cell.
        std::fputs("2.00 press 160 160\n2.06 release 160 160\n2.50 press 445 1207\n2.56 release 445 1207\n", f);
        std::fclose(f);
    }
    ZBPlayReport report;
    ASSERT_EQ(Play("Tutorial2", path, 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.deaths, 5) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0);
    std::remove(path.c_str());
}

// --- Replays -----------------------------------------------------------------------------------

// Plays the level's round from its script, restarts it as the HUD's restart button does and
// plays the new round from the same script, relative to its own set-up.
class PlayRestart : public PlayTest {
protected:
    void PlayTwice(const std::string& level) {
        ASSERT_EQ(Play(level, ScriptOf(level), 180.0f, first_), ZBHeadlessRun::PlayStatus::Played) << error_;
        ZBGameManager* gm = ZBGameManager::instance;
        ASSERT_NE(gm, nullptr);
        level_ = gm->currentLevelData.Get();
        ASSERT_NE(level_, nullptr);
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(script.LoadFile(ScriptOf(level), error)) << error;
        gm->Restart(false);
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = kData;
        ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, settings, level, second_, error)) << error;
    }

    ZBPlayReport first_, second_;
    ScriptableLevelData* level_ = nullptr;
};

TEST_F(PlayRestart, TheNewRoundRecordsItsOwnChainBesideTheLastOne) {
    PlayTwice("Tutorial1");
    // At the restart the first round's chain became the previous one.
    EXPECT_EQ(level_->prevChain.Count(), first_.hashBlocks);
    EXPECT_EQ(ZBPlayReport::RunHash(level_->prevChain), first_.runHash);
    EXPECT_EQ(level_->currentChain.Count(), second_.hashBlocks);
    EXPECT_EQ(ZBPlayReport::RunHash(level_->currentChain), second_.runHash);
    EXPECT_EQ(level_->firstMismatch, HashChain::FirstMismatch(level_->currentChain, level_->prevChain));
}

// The restart must leave nothing of the first round behind: pools, paths, ground slots,
// timers and the tiles' alternation all start afresh.
TEST_F(PlayRestart, ReplaysTheRoundStepForStep) {
    PlayTwice("Tutorial2");
    const int mismatch = HashChain::FirstMismatch(level_->currentChain, level_->prevChain);
    auto at = [mismatch](const HashChain& chain) {
        const std::optional<HashBlock> block = chain.Item(mismatch);
        return block ? block->ToString() : std::string("(none)");
    };
    EXPECT_EQ(mismatch, -1) << "first round " << at(level_->prevChain) << ", restart " << at(level_->currentChain);
    EXPECT_EQ(level_->firstMismatch, -1);
    EXPECT_EQ(second_.ToText(), first_.ToText());
}

TEST(PlayRunHash, FollowsEveryBlockInOrder) {
    HashChain a, b, c;
    for (HashChain* chain : {&a, &b, &c}) {
        chain->PushValue("step", 1, 0);
        chain->PushValue("x", 1.5f, 1);
    }
    c.PushValue("x", 2.5f, 1);
    EXPECT_EQ(ZBPlayReport::RunHash(a), ZBPlayReport::RunHash(b));
    EXPECT_NE(ZBPlayReport::RunHash(a), ZBPlayReport::RunHash(c));
    HashChain swapped;
    swapped.PushValue("x", 1.5f, 1);
    swapped.PushValue("step", 1, 0);
    EXPECT_NE(ZBPlayReport::RunHash(a), ZBPlayReport::RunHash(swapped));
}

// --- Regression: outcome and final hash of each bundled solution -------------------------------
// A change that alters play moves these. Re-pin them only for a change meant to alter play, from
// `zb play LEVEL --input data/input/LEVEL.txt`.

struct Pinned {
    const char* level;
    bool won;
    int stars;
    int steps;
    uint32_t runHash;
};

void PrintTo(const Pinned& p, std::ostream* os) { *os << p.level; }

class PlayRegression : public PlayTest, public ::testing::WithParamInterface<Pinned> {};

TEST_P(PlayRegression, OutcomeAndFinalHashArePinned) {
    const Pinned& p = GetParam();
    ZBPlayReport report;
    ASSERT_EQ(Play(p.level, ScriptOf(p.level), 180.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_EQ(report.won, p.won) << report.ToText();
    EXPECT_EQ(report.stars, p.stars);
    EXPECT_EQ(report.steps, p.steps);
    EXPECT_EQ(report.runHash, p.runHash) << report.ToText();
}

INSTANTIATE_TEST_SUITE_P(Tutorials, PlayRegression,
                         ::testing::Values(Pinned{"Tutorial1", true, 1, 923, 0xb5d31476u},
                                           Pinned{"Tutorial2", true, 1, 997, 0x5d9f5d5au},
                                           Pinned{"Tutorial3", true, 3, 843, 0x721af4aau}),
                         [](const auto& info) { return std::string(info.param.level); });

// --- The command's errors ----------------------------------------------------------------------

TEST(PlayLevelPath, NamesAndPathsResolveUnderTheScenes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tutorial1", "scenes/Levels/Tutorial1"},
        {"Levels/Pawns", "scenes/Levels/Pawns"},
        {"scenes/Levels/Pawns", "scenes/Levels/Pawns"},
        {"data/scenes/Levels/Test.scene.json", "scenes/Levels/Test"},
    };
    for (const auto& [level, path] : cases) EXPECT_EQ(ZBHeadlessRun::LevelScenePath(level), path) << level;
}

TEST_F(PlayTest, AMissingLevelNamesItsFile) {
    ZBPlayReport report;
    EXPECT_EQ(Play("Tutorial9", "", 1.0f, report), ZBHeadlessRun::PlayStatus::BadLevel);
    EXPECT_NE(error_.find("scenes/Levels/Tutorial9.scene.json"), std::string::npos) << error_;
}

TEST_F(PlayTest, ABadScriptNamesItsFileAndLineAndLoadsNoLevel) {
    const std::string path = testing::TempDir() + "zb_play_bad_script.txt";
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("0.5 press 10 10\n0.2 release 10 10\n", f);
        std::fclose(f);
    }
    ZBPlayReport report;
    EXPECT_EQ(Play("Tutorial1", path, 1.0f, report), ZBHeadlessRun::PlayStatus::BadScript);
    EXPECT_NE(error_.find(path + ":2"), std::string::npos) << error_;
    EXPECT_EQ(ZBGameManager::instance, nullptr);
    std::remove(path.c_str());
}

TEST(PlayReportText, OneKeyPerLineInAFixedOrder) {
    ZBPlayReport r;
    r.level = "Tutorial3";
    r.won = true;
    r.reason = "round ended";
    r.stars = 2;
    r.starConditions.push_back({ZBStarWinConditionTypes::Time, Comparisions::LessThan, 12.5f, 30.0f, false, true});
    r.starConditions.push_back({ZBStarWinConditionTypes::PlodletDeath, Comparisions::LessOrEqualThan, 1.0f, 0.0f, true,
                                false});
    r.pawnsAtGoal = 5;
    r.pawnsNeeded = 5;
    r.deaths = 1;
    r.roundTime = 12.5f;
    r.steps = 625;
    r.hashBlocks = 9000;
    r.runHash = 0x0badf00du;
    EXPECT_EQ(r.ToText(),
              "level: Tutorial3\n"
              "result: won\n"
              "reason: round ended\n"
              "stars: 2\n"
              "star conditions: 2\n"
              "star condition 1: Time LessThan 30.00, now 12.50, held yes\n"
              "star condition 2: PlodletDeath LessOrEqualThan 0.00, now 1.00, automatic, held no\n"
              "pawns at goal: 5\n"
              "pawns needed: 5\n"
              "deaths: 1\n"
              "round time: 12.50 s\n"
              "steps: 625\n"
              "hash blocks: 9000\n"
              "run hash: 0badf00d\n");
}

}  // namespace
}  // namespace zbtest
