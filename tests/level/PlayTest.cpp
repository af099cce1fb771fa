// The headless play itself: the bundled levels' suites, the tutorials, written commands, the
// end-game button and the command's errors. Each group of levels adds its levels to the suites
// in its own file (PlayAbilitiesTest.cpp...), and PlayReplayTest.cpp plays rounds again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/HashChain.h"
#include "core/ZBUtils.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "engine/core/Log.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBGiantGhostController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Gltf.h"
#include "engine/render/Mesh.h"
#include "support/DormantRoot.h"
#include "support/TestStep.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "pawns/ZBPawn.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/ZBAudioController.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ScriptableLevelData.h"
#include "support/DataCopy.h"
#include "support/LevelFixture.h"

#include "level/PlayFixture.h"

namespace zbtest::play {
namespace {

// The whole file, or empty when it cannot be read.
std::string FileText(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// Stars are 1 + the conditions that held, so a report must show the conditions as they were
// when the stars were counted.
int HeldCount(const ZBPlayReport& r) {
    int held = 0;
    for (const ZBPlayReport::StarCondition& c : r.starConditions) held += c.held ? 1 : 0;
    return held;
}

// --- The bundled levels, each from its recorded solution --------------------------------------

TEST_P(PlayBundledLevel, ItsRecordedSolutionWinsWithItsStars) {
    const Solution& s = GetParam();
    ZBPlayReport report;
    ASSERT_EQ(Play(s.level, ScriptOf(s.level), 180.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, s.reason);
    EXPECT_EQ(report.stars, s.stars) << report.ToText();
    EXPECT_EQ(report.stars, 1 + HeldCount(report)) << report.ToText();
    ASSERT_EQ(report.starConditions.size(), s.conditionsHeld.size()) << report.ToText();
    for (size_t i = 0; i < s.conditionsHeld.size(); ++i)
        EXPECT_EQ(report.starConditions[i].held, s.conditionsHeld[i]) << "condition " << i + 1;
    EXPECT_GE(report.pawnsAtGoal, report.pawnsNeeded);
    EXPECT_EQ(report.pawnsNeeded, 5);
    EXPECT_GT(report.hashBlocks, report.steps) << "one record group per step";
}

// A warning or an error in a bundled level's play is a fault to mend, not noise: the log of
// a clean play says only what happened, each line with one tag.
TEST_P(PlayBundledLevel, ItsRecordedSolutionPlaysWithoutAWarning) {
    engine::LogCapture log;
    ZBPlayReport report;
    ASSERT_EQ(Play(GetParam().level, ScriptOf(GetParam().level), 180.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    std::string told;
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level != engine::LogLevel::Info) told += e.message + "\n";
        // "[GameManager] [GameManager] Starting Run": a channel's prefix written once more by hand.
        if (e.message.rfind('[', 0) == 0) {
            const std::string tag = e.message.substr(0, e.message.find(']') + 2);
            EXPECT_NE(e.message.compare(tag.size(), tag.size(), tag), 0) << e.message;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << told;
    EXPECT_TRUE(log.Contains("[GameManager] Starting Run"));
}

// Without the player's tap the run never starts: whatever the pawns do meanwhile, the round
// cannot end and is lost at the time limit.
TEST_P(PlayBundledLevel, WithoutTheSolutionTheRoundIsLostAtTheTimeLimit) {
    ZBPlayReport report;
    ASSERT_EQ(Play(GetParam().level, "", 30.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "time limit");
    EXPECT_EQ(report.stars, 0);
    // 30 s of steps exactly: the steps lag the frames by one, which the limit waits for.
    EXPECT_EQ(report.steps, 1500);
    EXPECT_FLOAT_EQ(report.roundTime, 30.0f);
}

TEST_P(PlayUntouchedLevel, NoPawnMovesToTheGoalAndTheRoundIsLost) {
    ZBPlayReport report;
    ASSERT_EQ(Play(GetParam(), "", 180.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
    EXPECT_EQ(report.stars, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryListedLevel, PlayUntouchedLevel,
    ::testing::Values("Tutorial1", "Tutorial2", "Tutorial3", "Pawns", "ShieldWall", "GorgonFreeze", "ClimbUp",
                      "BomberWall", "CrackedFloor", "BruteBlock", "BuilderBridge", "ClimbGoal", "BruteHole",
                      "GorgonSpook", "StrikeWall", "PuzzleSteps", "TrapButton", "RollingStone", "Portals", "Spooks",
                      "GiantGhost", "Coins", "Cannons", "Sharks", "Temperature", "Pinatas", "HintPath", "SharkBridge",
                      "Lightning", "LeverHole", "GuardZone", "HoldPlate", "FrostLever", "FogBridge",
                      "PowderKeg", "LogSweep",
                      "BarrierPlate",
                      "BellAltar",
                      "SeesawBell",
                      "RamSweep",
                      "CloudSocket",
                      "PlankPile",
                      "TrapDoor",
                      "CannonPlate",
                      "PlateAgain",
                      "ShelfStone",
                      "CampBridge"),
    [](const auto& info) { return std::string(info.param); });

TEST_P(PlayStalledRound, EndsAsLostAsSoonAsTheGoalIsOutOfReach) {
    ZBPlayReport report;
    ASSERT_EQ(Play(GetParam().level, Fixture(GetParam().script), 180.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal: ", 0), 0u) << report.ToText();
    EXPECT_LT(report.roundTime, 30.0f) << report.ToText();
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
    EXPECT_GE(report.deaths, 1) << "the pawns that left play are counted";
    const ZBGameManager* gm = ZBGameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameStats->defeatReason, kDefeatCannotArrive) << "the end screen says why";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayStalledRound,
                         ::testing::Values(Stall{"GiantGhost", "GiantGhost_Ignore.txt"},
                                           Stall{"Cannons", "Cannons_Ignore.txt"},
                                           Stall{"CrackedFloor", "CrackedFloor_NoSpecial.txt"}),
                         [](const auto& info) { return std::string(info.param.level); });

INSTANTIATE_TEST_SUITE_P(Tutorials, PlayBundledLevel,
                         ::testing::Values(Solution{"Tutorial1", 1, {}, "goal reached"},
                                           Solution{"Tutorial2", 1, {}, "goal reached"},
                                           Solution{"Tutorial3", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });


// The edge of the second level is its lesson: the special pawn sent down the side lane
// instead of onto the cell past the junction leaves the basic pawns walking off the board,
// until too few of the six are left for the five the goal needs.
TEST_F(PlayTest, TheEdgeKillsThePawnsThatAreNotSentRoundIt) {
    const std::string path = testing::TempDir() + "zb_play_wrong_cell.txt";
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The spell bar's special-pawn button, then the side lane's middle cell.
        std::fputs("2.00 press 160 160\n2.06 release 160 160\n2.50 press 306 1270\n2.56 release 287 1279\n", f);
        std::fclose(f);
    }
    ZBPlayReport report;
    ASSERT_EQ(Play("Tutorial2", path, 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal: ", 0), 0u) << report.ToText();
    EXPECT_GE(report.deaths, 2) << report.ToText();
    EXPECT_EQ(DeadBy(ZBDamageType::Fall), report.deaths) << "every death is a fall off the edge";
    EXPECT_EQ(report.pawnsAtGoal, 0);
    std::remove(path.c_str());
}

// --- Written commands ----------------------------------------------------------------------------

// A play's written commands stand for its world taps and casts: played again from the written
// script alone, the round comes out the same, step for step. The levels cover a send (and the
// run it starts), a press on a level object, the builder's gap and a cast.
class PlayWrittenCommands : public PlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayWrittenCommands, ReplayTheSameRound) {
    const std::string level = GetParam();
    const std::string written = testing::TempDir() + "zb_commands_" + level + ".txt";
    ZBHeadlessRun::PlaySettings settings;
    settings.level = level;
    settings.inputScript = ScriptOf(level);
    settings.writeCommands = written;
    ZBPlayReport first;
    ASSERT_EQ(Play(settings, first), ZBHeadlessRun::PlayStatus::Played) << error_;
    engine::Application::End();

    const std::string text = FileText(written);
    ASSERT_FALSE(text.empty()) << written;
    EXPECT_NE(text.find(" command "), std::string::npos) << text;

    settings.inputScript = written;
    settings.writeCommands.clear();
    ZBPlayReport again;
    ASSERT_EQ(Play(settings, again), ZBHeadlessRun::PlayStatus::Played) << error_ << "\n" << text;
    EXPECT_TRUE(first.won) << first.ToText();
    EXPECT_EQ(again.ToText(), first.ToText()) << text;
    std::remove(written.c_str());
}

// The spell bar's card is a command too: the written script holds the choice in place of the
// click, and a script that makes the choice by its command line plays the clicked round.
TEST_F(PlayTest, AChoiceWrittenAsACommandPlaysAsTheCardsClickDid) {
    const std::string written = testing::TempDir() + "zb_commands_choice.txt";
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "Tutorial2";
    settings.inputScript = ScriptOf("Tutorial2");
    settings.writeCommands = written;
    ZBPlayReport clicked;
    ASSERT_EQ(Play(settings, clicked), ZBHeadlessRun::PlayStatus::Played) << error_;
    engine::Application::End();
    const std::string text = FileText(written);
    ASSERT_FALSE(text.empty()) << written;
    std::remove(written.c_str());
    // The card's click lands on the frame after its release.
    EXPECT_NE(text.find("\n2.08 command choose kind PawnBomber\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("press 160 160"), std::string::npos) << text;

    const std::string path = testing::TempDir() + "zb_play_choice.txt";
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("2.08 command choose kind PawnBomber\n2.50 press 666 1404\n2.56 release 645 1411\n", f);
        std::fclose(f);
    }
    settings.inputScript = path;
    settings.writeCommands.clear();
    ZBPlayReport chosen;
    ASSERT_EQ(Play(settings, chosen), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(clicked.won) << clicked.ToText();
    EXPECT_EQ(chosen.ToText(), clicked.ToText());
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayWrittenCommands,
                         ::testing::Values("Tutorial2", "BruteBlock", "BuilderBridge", "SpellTiming", "HintPath"),
                         [](const auto& info) { return std::string(info.param); });

// --- The end-game button -------------------------------------------------------------------------

// A round won while a star condition fails ends only when the player presses the end-game
// button; the reason says what ended it, and the stars are the conditions held at that end.
struct EndGameCase {
    const char* name;
    const char* script;  // a fixture, or empty for the level's recorded solution
    bool endWhenWon;
    bool won;
    const char* reason;
    int stars;
    bool timeHeld;
};

void PrintTo(const EndGameCase& c, std::ostream* os) { *os << c.name; }

class PlayEndGame : public PlayTest, public ::testing::WithParamInterface<EndGameCase> {};

TEST_P(PlayEndGame, TheRoundEndsAsThePlayerWouldEndIt) {
    const EndGameCase& c = GetParam();
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "Tutorial3";
    settings.inputScript = *c.script ? Fixture(c.script) : ScriptOf("Tutorial3");
    settings.seconds = 90.0f;
    settings.endWhenWon = c.endWhenWon;
    engine::LogCapture log;
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_EQ(report.won, c.won) << report.ToText();
    EXPECT_EQ(report.reason, c.reason);
    EXPECT_EQ(report.stars, c.stars);
    ASSERT_EQ(report.starConditions.size(), 2u);
    EXPECT_EQ(report.starConditions[0].held, c.timeHeld) << report.ToText();
    EXPECT_TRUE(report.starConditions[1].held) << "no basic pawn dies";
    EXPECT_EQ(report.pawnsAtGoal, 5);
    EXPECT_EQ(report.deaths, 0);
    if (c.won) {
        EXPECT_EQ(report.stars, 1 + HeldCount(report));
    }
}

TEST_F(PlayTest, APressWhileTheEndGameButtonIsHiddenDoesNothing) {
    engine::LogCapture log;
    ZBPlayReport report;
    ASSERT_EQ(Play("Tutorial3", Fixture("Tutorial3SlowEndGame.txt"), 90.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    // The press at 30 s is logged and ignored; the one at 60 s ends the round.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Tutorial3SlowEndGame.txt:9: end-game pressed at 30.00 s"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "end-game pressed at 60.00 s"), 0);
    EXPECT_EQ(report.reason, "end-game pressed");
    EXPECT_GE(report.roundTime, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial3, PlayEndGame,
    ::testing::Values(
        EndGameCase{"SlowNeverEnds", "Tutorial3Slow.txt", false, false, "time limit, end-game not pressed", 0, false},
        EndGameCase{"SlowEndsWhenWon", "Tutorial3Slow.txt", true, true, "end-game pressed", 2, false},
        EndGameCase{"SlowPressedByTheScript", "Tutorial3SlowEndGame.txt", false, true, "end-game pressed", 2, false},
        // Every condition holds as the goal fills, which ends the round before any press.
        EndGameCase{"FastEndsByItsConditions", "", true, true, "star conditions held", 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The end runs on for a moment after it counted the stars, while the Time condition's
// value still grows: with a target between the two, the report must not show 3 stars
// beside a failed Time condition. The run starts with the send at 2.5 s; its time is 12.96 s
// when the stars are counted and 13.26 s when the play stops.
TEST_F(PlayTest, StarsAndConditionsAreReadAtTheEnd) {
    const std::string data = CopyDataFolder(kData, "zb_play_time_target");
    ASSERT_TRUE(EditFile(data + "/resources/Levels/Tutorial3.asset.json", "\"activeTimeAction\": 30",
                         "\"activeTimeAction\": 13.1"));
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = data;
    settings.level = "Tutorial3";
    settings.inputScript = ScriptOf("Tutorial3");
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    ASSERT_TRUE(report.won) << report.ToText();
    ASSERT_EQ(report.starConditions.size(), 2u);
    EXPECT_FLOAT_EQ(report.starConditions[0].target, 13.1f);
    EXPECT_LT(report.starConditions[0].current, 13.1f) << report.ToText();
    EXPECT_TRUE(report.starConditions[0].held) << report.ToText();
    EXPECT_EQ(report.stars, 3);
    // The value the level holds now has moved on past the target.
    EXPECT_GT(ZBGameManager::Instance()->cumulativeTimeAction, 13.1f);
    engine::Application::End();
    std::filesystem::remove_all(data);
}

// The play's script and its end-game presses go through the application: the level's scene
// holds only the level's objects, in their own order, from the round's set-up to its end.
TEST_F(PlayTest, ThePlayLeavesTheLevelsSceneAsItIs) {
    const engine::GameObject* first = nullptr;
    bool moved = false;
    int frames = 0;
    engine::Application::SetFrameObserver([&] {
        const ZBGameManager* gm = ZBGameManager::Instance();
        if (!gm || !gm->setup || !gm->startRoundInitDone) return;
        std::vector<engine::GameObject*> roots;
        engine::SceneManager::ActiveScene().GetRootGameObjects(roots);
        if (roots.empty()) return;
        if (!first) first = roots.front();
        moved = moved || roots.front() != first;
        ++frames;
    });
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "Tutorial1";
    settings.inputScript = ScriptOf("Tutorial1");
    settings.endWhenWon = true;
    ZBPlayReport report;
    const ZBHeadlessRun::PlayStatus status = Play(settings, report);
    engine::Application::SetFrameObserver(nullptr);
    ASSERT_EQ(status, ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_GT(frames, 100);
    EXPECT_FALSE(moved) << "something was put before the level's first object";
}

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
    EXPECT_EQ(ZBGameManager::Instance(), nullptr);

    // A command line is read as the game reads it, before the level loads.
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("0.5 command select 3\n1 command cast 0 1 2\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(Play("Tutorial1", path, 1.0f, report), ZBHeadlessRun::PlayStatus::BadScript);
    EXPECT_EQ(error_, path + ":2: expected 'command cast <slot> <x> <y> <z>'");
    EXPECT_EQ(ZBGameManager::Instance(), nullptr);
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
}  // namespace zbtest::play
