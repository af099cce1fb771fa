#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/input/Input.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "engine/core/Log.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBWakeUpRigidBody.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBGiantGhostController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Gltf.h"
#include "engine/render/Mesh.h"
#include "support/DormantRoot.h"
#include "support/TestStep.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBSpookController.h"
#include "level_objects/ZBSwitcher.h"
#include "level_objects/ZBTrapController.h"
#include "level/ZBWorldManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBSnowBall.h"
#include "pawns/ZBTemperatureController.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBRopeBridge.h"
#include "pawns/ZBLifeController.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBPawn.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/DroppableVisualItem.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "player/ZBPuzzleProgressManager.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBBoonThunderBolt.h"
#include "engine/render/Camera.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "profile/ZBPlayerProfile.h"
#include "support/DataCopy.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

const std::string kData = ZB_DATA_DIR;

std::string ScriptOf(const std::string& level) { return kData + "/input/" + level + ".txt"; }
std::string Fixture(const std::string& name) { return std::string(ZB_FIXTURES_DIR) + "/play/" + name; }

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

class PlayTest : public LevelFixture {
protected:
    ZBHeadlessRun::PlayStatus Play(const std::string& level, const std::string& script, float seconds,
                                   ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = level;
        settings.inputScript = script;
        settings.seconds = seconds;
        return Play(settings, report);
    }
    ZBHeadlessRun::PlayStatus Play(ZBHeadlessRun::PlaySettings settings, ZBPlayReport& report) {
        if (settings.dataRoot == "data") settings.dataRoot = kData;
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
    const char* reason;
};

void PrintTo(const Solution& s, std::ostream* os) { *os << s.level; }

class PlayBundledLevel : public PlayTest, public ::testing::WithParamInterface<Solution> {};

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

// Released pawns wait where they landed until the player's first command: with no input no
// pawn walks, so none reaches the goal. The stream levels (SpellTiming, SpookRoam, LeapGap) start
// their run with their first pawn and are left out: with no input their pawns walk, and the
// round is still lost.
class PlayUntouchedLevel : public PlayTest, public ::testing::WithParamInterface<const char*> {};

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

// Once too few pawns are left for the goal (shot, fallen, eaten by the giant ghost) the round
// ends there as lost and says why, instead of running on to the time limit.
struct Stall {
    const char* level;
    const char* script;
};

void PrintTo(const Stall& s, std::ostream* os) { *os << s.script; }

class PlayStalledRound : public PlayTest, public ::testing::WithParamInterface<Stall> {};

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

int DeadBy(ZBDamageType type);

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

// --- Frame schedules -----------------------------------------------------------------------------

// Frames of another length run the same steps when every tap lands on the same step: the
// chain of step records matches step for step. A tap between two frames of the longer
// schedule lands a step later, and the runs part from there.
TEST_F(PlayTest, OtherFrameLengthsRunTheSameStepsWhenTheTapsLandAlike) {
    auto chainOf = [this](const std::string& script, float frameTime, HashChain& chain, ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "Tutorial3";
        settings.inputScript = script;
        settings.seconds = 12.0f;  // before the win, whose end waits in frame time
        settings.frameTime = frameTime;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        chain = ZBGameManager::Instance()->currentLevelData.Get()->currentChain;
        engine::Application::End();
    };
    HashChain base;
    ZBPlayReport baseReport;
    chainOf(Fixture("Tutorial3EvenFrames.txt"), 0.02f, base, baseReport);
    EXPECT_EQ(baseReport.steps, 600);
    EXPECT_GT(baseReport.pawnsAtGoal, 0) << "the taps sent the pawns";
    for (const float frameTime : {0.01f, 0.04f}) {
        HashChain chain;
        ZBPlayReport report;
        chainOf(Fixture("Tutorial3EvenFrames.txt"), frameTime, chain, report);
        EXPECT_EQ(HashChain::FirstMismatch(chain, base), -1) << "frames of " << frameTime << " s";
        EXPECT_EQ(report.ToText(), baseReport.ToText()) << "frames of " << frameTime << " s";
    }
    // The tap that starts the run released at 2.54 s, between two frames of 0.04 s: it lands
    // on the frame of 2.56 s, a step later.
    const std::string between = WriteTempFile("zb_play_between_frames.txt",
                                              "2.00 press 160 160\n2.08 release 160 160\n"
                                              "2.48 press 369 1297\n2.54 release 358 1307\n");
    HashChain late, onTime;
    ZBPlayReport lateReport, onTimeReport;
    chainOf(between, 0.04f, late, lateReport);
    chainOf(between, 0.02f, onTime, onTimeReport);
    EXPECT_NE(HashChain::FirstMismatch(late, onTime), -1);
    EXPECT_EQ(HashChain::FirstMismatch(late, base), -1) << "as if released at 2.56 s";
    EXPECT_EQ(lateReport.steps, onTimeReport.steps);
    std::remove(between.c_str());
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

// --- Replays -----------------------------------------------------------------------------------

// Plays the level's round from its script, restarts it as the HUD's restart button does and
// plays the new round from the same script, relative to its own set-up.
class PlayRestart : public PlayTest {
protected:
    void PlayTwice(const std::string& level) {
        ASSERT_EQ(Play(level, ScriptOf(level), 180.0f, first_), ZBHeadlessRun::PlayStatus::Played) << error_;
        ZBGameManager* gm = ZBGameManager::Instance();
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
    ASSERT_NO_FATAL_FAILURE(PlayTwice("Tutorial1"));
    // At the restart the first round's chain became the previous one.
    EXPECT_EQ(level_->prevChain.Count(), first_.hashBlocks);
    EXPECT_EQ(ZBPlayReport::RunHash(level_->prevChain), first_.runHash);
    EXPECT_EQ(level_->currentChain.Count(), second_.hashBlocks);
    EXPECT_EQ(ZBPlayReport::RunHash(level_->currentChain), second_.runHash);
    EXPECT_EQ(level_->firstMismatch, HashChain::FirstMismatch(level_->currentChain, level_->prevChain));
}

// The restart must leave nothing of the first round behind: pools, paths, ground slots,
// timers and the tiles' alternation all start afresh.
class PlayRestartReplay : public PlayRestart, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayRestartReplay, ReplaysTheRoundStepForStep) {
    ASSERT_NO_FATAL_FAILURE(PlayTwice(GetParam()));
    const int mismatch = HashChain::FirstMismatch(level_->currentChain, level_->prevChain);
    auto at = [mismatch](const HashChain& chain) {
        const std::optional<HashBlock> block = chain.Item(mismatch);
        return block ? block->ToString() : std::string("(none)");
    };
    EXPECT_EQ(mismatch, -1) << "first round " << at(level_->prevChain) << ", restart " << at(level_->currentChain);
    EXPECT_EQ(level_->firstMismatch, -1);
    EXPECT_EQ(second_.ToText(), first_.ToText());
}

INSTANTIATE_TEST_SUITE_P(Tutorials, PlayRestartReplay, ::testing::Values("Tutorial1", "Tutorial2", "Tutorial3"),
                         [](const auto& info) { return std::string(info.param); });

// A play that nothing shows makes its pawns without their looks, and the run must not tell:
// levels with spooks, pawns that die and a rolling stone, step for step. (The shipped looks'
// answers are defaults these plays cannot tell apart; PawnWithoutLook compares those directly.)
class PlayWithoutLooks : public PlayTest, public ::testing::WithParamInterface<const char*> {
protected:
    void PlayChain(bool looks, ZBPlayReport& report, HashChain& chain) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = GetParam();
        settings.inputScript = ScriptOf(GetParam());
        settings.presented = looks;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        const ZBGameManager* gm = ZBGameManager::Instance();
        const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr;
        ASSERT_NE(level, nullptr);
        chain = level->currentChain;
    }
};

TEST_P(PlayWithoutLooks, PlaysStepForStepAsWithThem) {
    ZBPlayReport shown, unseen;
    HashChain withLooks, withoutLooks;
    ASSERT_NO_FATAL_FAILURE(PlayChain(true, shown, withLooks));
    ASSERT_NO_FATAL_FAILURE(PlayChain(false, unseen, withoutLooks));
    const int mismatch = HashChain::FirstMismatch(withoutLooks, withLooks);
    auto at = [mismatch](const HashChain& chain) {
        const std::optional<HashBlock> block = chain.Item(mismatch);
        return block ? block->ToString() : std::string("(none)");
    };
    EXPECT_EQ(mismatch, -1) << "with looks " << at(withLooks) << ", without " << at(withoutLooks);
    EXPECT_EQ(unseen.ToText(), shown.ToText());
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayWithoutLooks, ::testing::Values("SpookRoam", "Sharks", "RollingStone", "ShieldWall"),
                         [](const auto& info) { return std::string(info.param); });

// Nor does it decode what only shows: the character's look, which its pawns leave out, its
// clips, which they only ask after, and the board's meshes, whose bounds the interface keeps
// clear of (the models' outlines give those).
TEST_F(PlayTest, AnUnseenPlayReadsNeitherTheCharactersLookNorItsClips) {
    engine::ClearGltfModels();
    engine::MeshLibrary::Clear();
    engine::ClipLibrary::Clear();
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "Tutorial1";
    settings.inputScript = ScriptOf("Tutorial1");
    settings.presented = false;
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won);
    EXPECT_FALSE(engine::MeshLibrary::Contains("Models/CavemanLook.gltf#Skeleton"));
    EXPECT_FALSE(engine::MeshLibrary::Contains("Models/Caveman.gltf#Body"));
    EXPECT_FALSE(engine::ClipLibrary::Contains("Models/Caveman.gltf#walk"));
    for (const char* mesh : {"Models/Tiles.gltf#FaceUp", "Models/Hazards.gltf#Disc", "Models/Goal.gltf#Goal",
                             "Models/Spawner.gltf#Spawner"})
        EXPECT_FALSE(engine::MeshLibrary::Contains(mesh)) << mesh;
}

// The path preview's arrows are looks: a shown play pools them, an unseen one makes none.
TEST_F(PlayTest, OnlyAShownPlayMakesThePathArrows) {
    for (const bool looks : {true, false}) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "Tutorial1";
        settings.inputScript = ScriptOf("Tutorial1");
        settings.presented = looks;
        ZBPlayReport report;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        const ZBGameManager* gm = ZBGameManager::Instance();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->vfxArrows.empty(), !looks) << "looks " << looks;
    }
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

// What moves outside the registry's hazard lists moves the chain too: an enemy's body and
// state, and any rigid body in play (a destructible's flying piece).
class RunHashBodies : public zbtest::EngineFixture {
protected:
    RunHashBodies() : EngineFixture(ZB_DATA_DIR) {}
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }
    static HashChain Chain(const ZBGameManager& gm) {
        HashChain chain;
        ZBPlayReport::PushStep(gm, zbtest::Step(0.02f), chain);
        return chain;
    }
};

TEST_F(RunHashBodies, AnEnemysBodyItsStateAndAFreePieceEachMoveTheChain) {
    ZBGameManager* gm = zbtest::CreateDormantRoot();
    auto* ghost = engine::GameObject::Create("Ghost")->AddComponent<ZBGiantGhostController>();
    engine::Transform* body = engine::GameObject::Create("Body", ghost->transform())->transform();
    ghost->giantGhost = body;
    ZBLevelContext::Current().dangerousEnemies.emplace_back(ghost);
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->AddComponent<engine::Rigidbody>()->useGravity = false;
    const HashChain base = Chain(*gm);
    EXPECT_EQ(HashChain::FirstMismatch(Chain(*gm), base), -1) << "nothing moved";

    const std::function<void(bool)> changes[] = {
        [body](bool on) { body->SetPosition(engine::Vector3(on ? 0.5f : 0.0f, 0.0f, 0.0f)); },
        [ghost](bool on) { ghost->state = on ? GiantGhostStates::following : GiantGhostStates::waiting; },
        [piece](bool on) { piece->transform()->SetPosition(engine::Vector3(0.0f, on ? -0.5f : 0.0f, 0.0f)); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i](true);
        EXPECT_NE(HashChain::FirstMismatch(Chain(*gm), base), -1) << "change " << i;
        changes[i](false);
        EXPECT_EQ(HashChain::FirstMismatch(Chain(*gm), base), -1) << "change " << i << " undone";
    }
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
                         ::testing::Values(Pinned{"Tutorial1", true, 1, 870, 0x872aad9bu},
                                           Pinned{"Tutorial2", true, 1, 942, 0x70c12fd2u},
                                           Pinned{"Tutorial3", true, 3, 790, 0xfa58177cu}),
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


// --- The levels of the special pawns: each is won only through its pawn's ability ---------------

INSTANTIATE_TEST_SUITE_P(Abilities, PlayBundledLevel,
                         ::testing::Values(Solution{"ShieldWall", 1, {}, "goal reached"},
                                           Solution{"GorgonFreeze", 3, {true, true}, "star conditions held"},
                                           Solution{"ClimbUp", 1, {}, "goal reached"},
                                           Solution{"BomberWall", 1, {}, "goal reached"},
                                           Solution{"CrackedFloor", 1, {}, "goal reached"},
                                           Solution{"BruteBlock", 3, {true, true}, "star conditions held"},
                                           Solution{"BuilderBridge", 1, {}, "goal reached"},
                                           Solution{"ClimbGoal", 1, {}, "goal reached"},
                                           Solution{"BruteHole", 3, {true, true}, "star conditions held"},
                                           Solution{"GorgonSpook", 3, {true, true}, "star conditions held"},
                                           Solution{"StrikeWall", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(Abilities, PlayRestartReplay,
                         ::testing::Values("ShieldWall", "GorgonFreeze", "ClimbUp", "BomberWall", "CrackedFloor",
                                           "BruteBlock", "BuilderBridge", "ClimbGoal", "BruteHole",
                                           "GorgonSpook", "StrikeWall"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Abilities, PlayRegression,
                         ::testing::Values(Pinned{"ShieldWall", true, 1, 893, 0x7f8dc4a8u},
                                           Pinned{"GorgonFreeze", true, 3, 840, 0x93ad19e9u},
                                           Pinned{"ClimbUp", true, 1, 956, 0x27f8f561u},
                                           Pinned{"BomberWall", true, 1, 1644, 0x9a11ebadu},
                                           Pinned{"CrackedFloor", true, 1, 722, 0x7980dfe8u},
                                           Pinned{"BruteBlock", true, 3, 1039, 0xe98f132eu},
                                           Pinned{"BuilderBridge", true, 1, 389, 0xf942b16cu},
                                           Pinned{"ClimbGoal", true, 1, 1053, 0x8217134cu},
                                           Pinned{"BruteHole", true, 3, 1083, 0x57f5c94bu},
                                           Pinned{"GorgonSpook", true, 3, 840, 0xadee104eu},
                                           Pinned{"StrikeWall", true, 3, 1039, 0x199f8206u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The shield bearer wears its shield as its puppet's clothes item: the shield's health and
// damage stages are the item's, and each stone on it plays the item's splinters (with a special
// animation). Made without its look the bearer has no clothes and wears the template's shield,
// the same one, taking the same blows.
TEST_F(PlayTest, TheShieldBearerWearsItsShieldAsItsClothesItem) {
    struct Case {
        bool looks;
        bool fromItem;  // the worn shield is found through the clothes item
    };
    int blowsWithLooks = -1;
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        int blows = 0;
        bool splintered = false;
        bool wornFromItem = false;
        std::string shieldName;
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "ShieldWall";
        settings.inputScript = ScriptOf("ShieldWall");
        settings.seconds = 60.0f;
        settings.presented = c.looks;
        settings.afterStep = [&] {
            const ZBPawnManager* pawns = ZBGameManager::Instance()->pawnManager.Get();
            for (int i = 0; pawns && i < pawns->numPawns; ++i)
                if (const ZBPawn* pawn = pawns->GetPawnAt(i))
                    if (const ZBPawnShieldOwnerController* bearer = pawn->shieldOwner.Get())
                        if (const ZBLifeController* life = bearer->shieldLifeController.Get())
                            blows += life->justReceivedDamage ? 1 : 0;
        };
        settings.nextFrameTime = [&] {
            const ZBPawnManager* pawns = ZBGameManager::Instance() ? ZBGameManager::Instance()->pawnManager.Get() : nullptr;
            for (int i = 0; pawns && i < pawns->numPawns; ++i) {
                const ZBPawn* pawn = pawns->GetPawnAt(i);
                const ZBPawnShieldOwnerController* bearer = pawn ? pawn->shieldOwner.Get() : nullptr;
                if (!bearer || !bearer->shieldGraphics.Get()) continue;
                shieldName = bearer->shieldGraphics->gameObject()->name;
                const ZBAnimController* anim = ZBAnimController::Of(*pawn);
                const ZBPawnPuppet* puppet = anim ? anim->_puppet.Get() : nullptr;
                const CharacterClothesController* clothes = puppet ? puppet->GetClothesController() : nullptr;
                const DroppableVisualItem* item = clothes ? clothes->currentShieldGraphics.Get() : nullptr;
                if (!item) continue;
                wornFromItem = item->shieldGraphics.Get() == bearer->shieldGraphics.Get() &&
                               item->lifeController.Get() == bearer->shieldLifeController.Get();
                if (const engine::ParticleSystem* fx = item->receiveHitFx.Get()) splintered |= fx->isPlaying();
            }
            return 0.02f;
        };
        ZBPlayReport report;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_TRUE(report.won) << report.ToText();
        EXPECT_EQ(shieldName, "Shield") << c.looks;
        EXPECT_EQ(wornFromItem, c.fromItem) << c.looks;
        EXPECT_EQ(splintered, c.looks) << "the splinters are the look's";
        EXPECT_GE(blows, 2) << c.looks;
        if (blowsWithLooks < 0)
            blowsWithLooks = blows;
        else
            EXPECT_EQ(blows, blowsWithLooks) << "the same stones either way";
        engine::Application::End();
    }
}

// The shield wall's lesson: a bearer kept out of the slinger's reach draws no stone, so the
// slinger's stones fall on the basic pawns and too few reach the goal.
TEST_F(PlayTest, TheShieldWallIsLostWithoutItsBearerInTheLineOfFire) {
    ZBPlayReport report;
    ASSERT_EQ(Play("ShieldWall", Fixture("ShieldWall_NoSpecial.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_GE(report.deaths, 1) << report.ToText();
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
}

// The only cell that takes the climber out of the lane is up a wall: sent anywhere else it
// stays in the basic pawns' way and the round is lost.
TEST_F(PlayTest, TheClimbIsWhatFreesTheLane) {
    ZBPlayReport report;
    ASSERT_EQ(Play("ClimbUp", Fixture("ClimbUp_NoSpecial.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "time limit");
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
}

// The goal is up a ramp that the climber, landed in the lane, holds the basic pawns away from:
// it has to climb the ledge's wall to free the lane, and the pawns then rise out of the goal.
TEST_F(PlayTest, TheLedgeGoalIsReachedOnceTheClimberHasClimbedOutOfTheLane) {
    bool climbed = false;
    engine::Vector3 climberAt;
    float highestAscent = 0.0f;
    int ascending = 0;
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "ClimbGoal";
    settings.inputScript = ScriptOf("ClimbGoal");
    settings.seconds = 60.0f;
    // Watches the pawns once a frame; the frame stays the default one.
    settings.nextFrameTime = [&] {
        if (const ZBPawnManager* manager = ZBPawnManager::Instance()) {
            int rising = 0;
            for (const engine::Ref<ZBPawn>& ref : manager->pawns) {
                const ZBPawn* pawn = ref.Get();
                if (!pawn || !pawn->movement) continue;
                const float y = pawn->physicPosition().y;
                if (pawn->pawnType == ZBPawnType::PawnClimber) {
                    climbed = climbed || pawn->movement->climbing;
                    climberAt = pawn->physicPosition();
                } else if (pawn->inFinalGoal && pawn->finalGoalType == ZBGoalBehaviourType::Ascend) {
                    ++rising;
                    highestAscent = std::max(highestAscent, y);
                }
            }
            ascending = std::max(ascending, rising);
        }
        return 0.02f;
    };
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_TRUE(climbed);
    // It ends on the rock cell at (22, 2, 6), whose top is 3 units up; a pawn stands a half
    // height (1) above what it is on.
    EXPECT_NEAR(climberAt.y, 4.0f, 0.25f);
    EXPECT_NEAR(climberAt.x, 22.0f, 2.0f);
    EXPECT_NEAR(climberAt.z, 6.0f, 2.0f);
    EXPECT_GE(ascending, 1);
    EXPECT_GT(highestAscent, 6.0f) << "the arrivals rise out of the goal";

    ZBPlayReport held;
    ASSERT_EQ(Play("ClimbGoal", Fixture("ClimbGoal_NoSpecial.txt"), 60.0f, held), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(held.won) << held.ToText();
    EXPECT_EQ(held.reason, "time limit");
    EXPECT_LT(held.pawnsAtGoal, held.pawnsNeeded);
}

// The spawners hang above the board: the preview has to start from the ground the pawns land
// on, or there is no path and the efficiency never moves.
TEST_F(PlayTest, ThePathEfficiencyFollowsTheBoardDuringTheRecordedPlay) {
    const struct {
        const char* level;
        float atSetUp;   // before the player acts
        float atTheEnd;  // the last preview of the round
        const char* reported;  // the new best's event, "" for none
    } cases[] = {
        // The gap cuts the lane until the builder lays its bridge.
        {"BuilderBridge", 0.0f, 1.0f, "100"},
        // The floor over the pit holds at the start; once it has given way the walk ends at
        // the pit. The full start is no reported best: no attempt had begun.
        {"LeapGap", 1.0f, 0.0f, ""},
        {"SpellTiming", 1.0f, 0.0f, ""},
    };
    for (const auto& c : cases) {
        std::optional<float> first;
        float last = -1.0f;
        std::string reported;
        ZBHeadlessRun::PlaySettings settings;
        settings.level = c.level;
        settings.inputScript = ScriptOf(c.level);
        settings.seconds = 60.0f;
        settings.nextFrameTime = [&] {
            if (const ZBGameManager* gm = ZBGameManager::Instance(); gm && gm->setup) {
                if (!first) first = gm->efficiencyPaths;
                last = gm->efficiencyPaths;
                if (gm->lastMissionStatus == MissionStatus::HighScore) reported = gm->lastMissionStatusName;
            }
            return 0.02f;
        };
        ZBPlayReport report;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << c.level << ": " << error_;
        EXPECT_TRUE(report.won) << report.ToText();
        ASSERT_TRUE(first.has_value()) << c.level;
        EXPECT_EQ(*first, c.atSetUp) << c.level;
        EXPECT_EQ(last, c.atTheEnd) << c.level;
        EXPECT_EQ(reported, c.reported) << c.level;
    }
}

// Only the bomber's blast opens the way (the wall before the goal, the cracked floor over it),
// so a bomber kept away leaves the basic pawns with no way to the goal.
TEST_F(PlayTest, TheBomberLevelsAreLostWithoutTheBomber) {
    for (const char* level : {"BomberWall", "CrackedFloor"}) {
        ZBPlayReport report;
        ASSERT_EQ(Play(level, Fixture(std::string(level) + "_NoSpecial.txt"), 180.0f, report),
                  ZBHeadlessRun::PlayStatus::Played)
            << level << ": " << error_;
        EXPECT_FALSE(report.won) << report.ToText();
        EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
    }
}

// A person needs a few seconds to find the card and the spot: the recorded solution played five
// seconds late still wins, because the pawns wait on the start for the tap that sends them.
TEST_F(PlayTest, TheWallAndTheBridgeForgiveATapFiveSecondsLate) {
    for (const char* level : {"BomberWall", "BuilderBridge"}) {
        ZBPlayReport report;
        ASSERT_EQ(Play(level, Fixture(std::string(level) + "_Late.txt"), 180.0f, report),
                  ZBHeadlessRun::PlayStatus::Played)
            << level << ": " << error_;
        EXPECT_TRUE(report.won) << report.ToText();
        EXPECT_EQ(report.pawnsAtGoal, report.pawnsNeeded) << report.ToText();
    }
}

// Sent the other way, the gorgon freezes nothing and the basic pawns die on the spikes until
// too few are left to reach the goal.
TEST_F(PlayTest, GorgonFreezeIsLostWhenTheGorgonStaysAwayFromTheSpikes) {
    ZBPlayReport report;
    ASSERT_EQ(Play("GorgonFreeze", Fixture("GorgonFreeze_NoSpecial.txt"), 60.0f, report),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal: ", 0), 0u) << report.ToText();
    EXPECT_GE(report.deaths, 2) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0);
}

// Kept away from the spook, the gorgon freezes nothing: the basic pawns that walk past it are
// frightened again and again, and some die of fright.
TEST_F(PlayTest, GorgonSpookIsLostWhenTheGorgonStaysAwayFromTheSpook) {
    ZBPlayReport report;
    ASSERT_EQ(Play("GorgonSpook", Fixture("GorgonSpook_NoSpecial.txt"), 60.0f, report),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_GE(report.deaths, 1) << report.ToText();
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
}

// A person is slower than the recorded solution: the gorgon sent five seconds later still wins.
TEST_F(PlayTest, GorgonSpookIsWonWithTheGorgonSentFiveSecondsLate) {
    ZBPlayReport report;
    ASSERT_EQ(Play("GorgonSpook", Fixture("GorgonSpook_Late.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_EQ(report.deaths, 0) << report.ToText();
}

// Only laid planks carry the basic pawns over the gap: a builder sent beside it instead of to
// it lays nothing, and the basic pawns walk into the gap until too few are left for the goal.
TEST_F(PlayTest, TheBridgeIsLostWithoutThePlanks) {
    ZBPlayReport report;
    ASSERT_EQ(Play("BuilderBridge", Fixture("BuilderBridge_NoSpecial.txt"), 60.0f, report),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal", 0), 0u) << report.ToText();
    EXPECT_GE(report.deaths, 1) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0);
}

// Only the brute's push clears the rail tile: a brute sent out of the lane into the side pocket
// but never told to push leaves the basic pawns in front of the block, and none gets past it.
TEST_F(PlayTest, TheBlockStaysInTheLaneUnlessTheBrutePushesIt) {
    ZBPlayReport report;
    ASSERT_EQ(Play("BruteBlock", Fixture("BruteBlock_NoSpecial.txt"), 180.0f, report),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "time limit");
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
}

// The hole is crossed only over the pushed block: the block fills it and the basic pawns walk
// on to the goal, also when the player acts eight seconds in; with the brute kept in the
// pocket the hole stays open and they drop in.
TEST_F(PlayTest, TheHoleIsCrossedOnlyOverThePushedBlock) {
    for (const std::string& script : {ScriptOf("BruteHole"), Fixture("BruteHole_Late.txt")}) {
        ZBPlayReport won;
        ASSERT_EQ(Play("BruteHole", script, 180.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_TRUE(won.won) << script << "\n" << won.ToText();
        EXPECT_EQ(won.reason, "star conditions held");
        EXPECT_EQ(won.deaths, 0);
        EXPECT_EQ(won.pawnsAtGoal, won.pawnsNeeded);
    }

    ZBPlayReport lost;
    ASSERT_EQ(Play("BruteHole", Fixture("BruteHole_NoSpecial.txt"), 180.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    // Once three have dropped in, the two left cannot make the five: the round ends there.
    EXPECT_EQ(lost.reason.rfind("too few pawns left to reach the goal", 0), 0u) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
}

// Only the brute's strikes bring the barrier down: a brute chosen but never ordered to it waits
// in its pocket, and no basic pawn gets past the barrier.
TEST_F(PlayTest, TheBarrierStandsUnlessTheBruteStrikesIt) {
    ZBPlayReport report;
    ASSERT_EQ(Play("StrikeWall", Fixture("StrikeWall_NoSpecial.txt"), 60.0f, report),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "time limit");
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
}

// A person need not order the brute at once: sent 5 s into the round, it still brings the
// barrier down before the basic pawns reach it.
TEST_F(PlayTest, TheBarrierFallsInTimeForAnOrderFiveSecondsLate) {
    ZBPlayReport report;
    ASSERT_EQ(Play("StrikeWall", Fixture("StrikeWall_Late.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_EQ(report.stars, 3);
}

// --- The levels of the hazards ------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Hazards, PlayBundledLevel,
                         ::testing::Values(Solution{"RollingStone", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(Hazards, PlayRestartReplay, ::testing::Values("RollingStone"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Hazards, PlayRegression,
                         ::testing::Values(Pinned{"RollingStone", true, 1, 1420, 0x8f14997au}),
                         [](const auto& info) { return std::string(info.param.level); });

// The stone's lesson: the special pawn sent at once lets the basic pawns walk on while the stone
// is still on its way, and it rolls over those crossing its path.
TEST_F(PlayTest, TheRollingStoneIsLostWhenThePawnsAreNotHeldBack) {
    ZBPlayReport report;
    ASSERT_EQ(Play("RollingStone", Fixture("RollingStone_Ignore.txt"), 60.0f, report),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_GE(report.deaths, 1) << report.ToText();
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
}

// --- The levels of the spells, boons and puzzle steps -------------------------------------------

INSTANTIATE_TEST_SUITE_P(Spells, PlayBundledLevel,
                         ::testing::Values(Solution{"PuzzleSteps", 3, {true, true}, "star conditions held"},
                                           Solution{"SpellTiming", 1, {}, "goal reached"},
                                           Solution{"HintPath", 1, {}, "goal reached"},
                                           Solution{"LeapGap", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(Spells, PlayRestartReplay, ::testing::Values("PuzzleSteps", "SpellTiming"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Spells, PlayRegression,
                         ::testing::Values(Pinned{"PuzzleSteps", true, 3, 1083, 0x9729b100u},
                                           Pinned{"SpellTiming", true, 1, 826, 0xa1dfd93bu}),
                         [](const auto& info) { return std::string(info.param.level); });

// --- Levels of the level objects and hazards ---------------------------------------------------

INSTANTIATE_TEST_SUITE_P(LevelObjects, PlayBundledLevel,
                         ::testing::Values(Solution{"TrapButton", 3, {true, true}, "star conditions held"},
                                           Solution{"Portals", 1, {}, "goal reached"},
                                           Solution{"Spooks", 3, {true, true}, "star conditions held"},
                                           Solution{"GiantGhost", 3, {true, true}, "star conditions held"},
                                           Solution{"Coins", 3, {true, true}, "star conditions held"},
                                           Solution{"Cannons", 1, {}, "goal reached"},
                                           Solution{"Sharks", 3, {true, true}, "star conditions held"},
                                           Solution{"Temperature", 1, {}, "goal reached"},
                                           Solution{"Pinatas", 3, {true, true}, "star conditions held"},
                                           Solution{"SharkBridge", 3, {true, true}, "star conditions held"},
                                           Solution{"Lightning", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });

INSTANTIATE_TEST_SUITE_P(Portals, PlayRestartReplay, ::testing::Values("Portals"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Portals, PlayRegression, ::testing::Values(Pinned{"Portals", true, 1, 702, 0x368d9bbfu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The goal's island is reached only through the portal, and its lid holds everyone back until
// the bomber breaks it: sent elsewhere, the bomber leaves the basic pawns waiting at the lid.
TEST_F(PlayTest, ThePortalTakesNoOneUntilItsLidIsBroken) {
    ZBPlayReport report;
    ASSERT_EQ(Play("Portals", Fixture("Portals_Ignore.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason, "time limit");
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
}

int PuzzleProgress() {
    const ZBGameManager* gm = ZBGameManager::Instance();
    const ZBPuzzleProgressManager* puzzle = gm ? gm->puzzleProgressManager.Get() : nullptr;
    return puzzle ? puzzle->currProgress : -1;
}

// The puzzle steps' board is won by its recorded solution, with a solution record that loads
// cleanly; with no input the hole stays open and nobody gets home.
TEST_F(PlayTest, ThePuzzleStepsLevelIsWonByItsSolutionAndLostWithoutInput) {
    ZBPlayReport won;
    ASSERT_EQ(Play("PuzzleSteps", ScriptOf("PuzzleSteps"), 180.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.pawnsAtGoal, won.pawnsNeeded);
    // The brute chosen, the first pawn home, then all home with none lost: every step done.
    EXPECT_EQ(PuzzleProgress(), 3);

    ZBPlayReport lost;
    ASSERT_EQ(Play("PuzzleSteps", Fixture("PuzzleSteps_NoCast.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_EQ(PuzzleProgress(), 0);
}

// The floor over the pit gives way before the pawns reach it at their own pace: only the God
// Speed cast while they are still bunched gets them all over in time. With no cast, or one
// made once they have strung out along the lane, nobody gets home.
TEST_F(PlayTest, TheFloorIsBeatenOnlyByGodSpeedCastWhileThePawnsAreBunched) {
    ZBPlayReport won;
    ASSERT_EQ(Play("SpellTiming", ScriptOf("SpellTiming"), 180.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();

    for (const char* script : {"SpellTiming_NoCast.txt", "SpellTiming_Late.txt"}) {
        ZBPlayReport lost;
        ASSERT_EQ(Play("SpellTiming", Fixture(script), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_FALSE(lost.won) << script << "\n" << lost.ToText();
        EXPECT_EQ(lost.pawnsAtGoal, 0) << script << "\n" << lost.ToText();
        EXPECT_GE(lost.deaths, 1) << script;
    }
}

// HintPath's one hint point marks where God Speed must land. The recorded play uses a hint from
// the boon panel while the round waits, and its cast, let go far down the lane, lands on the
// hint over the pawns held on the start. The same play 9 s later wins as well. Without the hint
// the cast lands where it was let go, over nobody, and the floor beats the slower pawns.
TEST_F(PlayTest, TheHintUsedFromTheBoonPanelTakesTheCastThatWouldHaveMissed) {
    struct Case {
        const char* script;  // empty: the recorded solution
        bool hinted;
    };
    for (const Case& c : {Case{"", true}, Case{"HintPath_Late.txt", true}, Case{"HintPath_Ignore.txt", false}}) {
        SCOPED_TRACE(*c.script ? c.script : "recorded play");
        ZBPlayReport report;
        ASSERT_EQ(Play("HintPath", *c.script ? Fixture(c.script) : ScriptOf("HintPath"), 60.0f, report),
                  ZBHeadlessRun::PlayStatus::Played)
            << error_;
        const ZBBoonsManager* boons = ZBGameManager::Instance()->boonManager.Get();
        EXPECT_EQ(boons->amountHintsActive(), c.hinted ? 1 : 0);
        // A new player holds three hints; the panel spends one.
        EXPECT_EQ(ZBPlayerProfile::Get()->inventory.GetBoons(BoonsType::hint), c.hinted ? 2 : 3);
        EXPECT_EQ(report.won, c.hinted) << report.ToText();
        if (c.hinted)
            EXPECT_EQ(report.deaths, 0) << report.ToText();
        else
            EXPECT_GE(report.deaths, 1) << report.ToText();
        engine::Application::End();
    }
}

// The boon panel opens while the round waits, over the board, where the level's title showed
// at the start: the title's leftovers must not take the finger meant for a boon.
TEST_F(PlayTest, TheOpenBoonPanelTakesThePressesOverIt) {
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "Tutorial1";
    settings.seconds = 3.0f;
    int opened = 0;
    std::vector<std::string> topHits;
    settings.nextFrameTime = [&opened, &topHits] {
        ZBUIGameplay* hud = ZBUIGameplay::Instance();
        ZBGameManager* gm = ZBGameManager::Instance();
        ZBUIBoonSelection* panel = hud ? hud->BoonSelector.Get() : nullptr;
        if (panel && gm && gm->gameState == ZBGameState::Waiting && ++opened == 1) panel->ActivePanel(true, false);
        if (panel && opened == 60)  // once the fade into the level has gone
            for (const engine::Ref<ZBUIButtonBoon>& ref : panel->boonButtons) {
                const engine::Rect r = engine::ui::UiQuery::ScreenRectOf(ref->gameObject());
                const engine::GameObject* top = engine::ui::EventSystem::RaycastTop(r.center());
                topHits.push_back(top ? top->name : "nothing");
            }
        return 0.02f;
    };
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    ASSERT_GE(opened, 60) << "the round never waited long enough";
    ASSERT_FALSE(topHits.empty());
    for (const std::string& hit : topHits) EXPECT_EQ(hit, "BoonButton");
}

// --- The levels of the hazards: each is lost by a script that ignores its hazard ---------------

INSTANTIATE_TEST_SUITE_P(Traps, PlayRestartReplay, ::testing::Values("TrapButton"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Traps, PlayRegression, ::testing::Values(Pinned{"TrapButton", true, 3, 1083, 0x381b8390u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The level's one button, as the registry found it.
const ZBTrapController* LevelButton() {
    const auto& traps = ZBLevelContext::Current().traps;
    return traps.empty() ? nullptr : traps.front().Get();
}

// The hole is closed only by the brute standing on the button; sent to the far cell instead,
// the brute leaves the button up and the basic pawns drop in.
TEST_F(PlayTest, TheHoleClosesOnlyUnderAPawnOnTheButton) {
    ZBPlayReport won;
    ASSERT_EQ(Play("TrapButton", ScriptOf("TrapButton"), 180.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.stars, 3);
    EXPECT_EQ(won.deaths, 0);
    const ZBTrapController* button = LevelButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->hasPendingOnUnitsExit);  // it fired
    // Its area gathered the one cell under it from the board, and the button marks it dangerous.
    const ZBDetectionArea* area = button->detectionArea.Get();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->tileGroupsInside.size(), 1u);
    EXPECT_EQ(area->tileGroupsInside[0]->gameObject()->name, "Side0");
    EXPECT_EQ(area->tileGroupsInside[0]->typeZone, ZBTileGroup::TypeZone::DANGEROUS);

    ZBPlayReport lost;
    ASSERT_EQ(Play("TrapButton", Fixture("TrapButton_Ignore.txt"), 180.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_GE(lost.deaths, 1);
    button = LevelButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->hasPendingOnUnitsExit);
}

// --- The levels of the hazards: each is won only by dealing with its hazard ---------------------

INSTANTIATE_TEST_SUITE_P(Ghosts, PlayRestartReplay, ::testing::Values("Spooks", "GiantGhost"),
                         [](const auto& info) { return std::string(info.param); });
// GiantGhost plays as GorgonSpook: the ghost is stared still before it reaches anyone; the
// chain tells them apart by the enemies it records.
INSTANTIATE_TEST_SUITE_P(Ghosts, PlayRegression,
                         ::testing::Values(Pinned{"Spooks", true, 3, 840, 0x820beb4fu},
                                           Pinned{"GiantGhost", true, 3, 840, 0x453c8f46u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The light keeps off only the spook it reaches: a bearer left on the first cell lights nobody
// near the spook, and the basic pawns that walk by are frightened off the lane.
TEST_F(PlayTest, TheSpookLaneIsLostWithoutTheLightBesideTheSpook) {
    ZBPlayReport report;
    ASSERT_EQ(Play("Spooks", Fixture("Spooks_Ignore.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_GE(report.deaths, 1) << report.ToText();
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
}

// Left awake, the ghost eats the basic pawns as they come until too few are left: none reaches
// the goal, and none dies, since an eaten pawn goes back to its pool; the report counts the
// eaten with the deaths, as pawns that left play.
TEST_F(PlayTest, TheHauntedHouseIsLostWhenTheGorgonLeavesTheGhostAwake) {
    ZBPlayReport report;
    ASSERT_EQ(Play("GiantGhost", Fixture("GiantGhost_Ignore.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.reason.rfind("too few pawns left to reach the goal: ", 0), 0u) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
    const ZBGameManager* gm = ZBGameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_FALSE(gm->gameStats->teamStats.empty());
    const ZBTeamStats& team = gm->gameStats->teamStats[0];
    EXPECT_EQ(team.deadPawns, 0) << report.ToText();
    EXPECT_GE(team.pawnsRemoved, 2) << report.ToText();
    EXPECT_EQ(report.deaths, team.pawnsRemoved);
}

// --- Level objects and hazards ---------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Collectibles, PlayRestartReplay, ::testing::Values("Coins"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Collectibles, PlayRegression, ::testing::Values(Pinned{"Coins", true, 3, 842, 0x170d7c2du}),
                         [](const auto& info) { return std::string(info.param.level); });

// The gorgon's release from its start shrine switches the lane's coin trail on. Sent to the
// pocket, it walks over the trail's three coins and takes the pocket's gem and coin; sent back
// to the first cell it still wins the round with every star, but takes nothing, and the level's
// record keeps no gem.
class PlayCoins : public PlayTest {
protected:
    // The collectibles claimed and the record's gems after a play of the level with that script.
    void PlayCoinsLevel(const std::string& script, int& claimed, int& savedGems) {
        ZBPlayReport report;
        ASSERT_EQ(Play("Coins", script, 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_TRUE(report.won) << report.ToText();
        EXPECT_EQ(report.stars, 3) << report.ToText();
        claimed = 0;
        for (const auto& ref : ZBLevelContext::Current().gems)
            if (const ZBCollectibleInGameCoin* c = ref.Get(); c && c->IsCollected()) ++claimed;
        ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
        ASSERT_NE(profile, nullptr);
        const ZBPlayerLevelProgression* record = profile->GetLevelProgress("Coins", false);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->maxGems, 1);
        savedGems = record->gems;
    }
};

TEST_F(PlayCoins, TheGorgonSentToThePocketTakesTheTrailTheGemAndTheCoin) {
    int claimed = -1, gems = -1;
    ASSERT_NO_FATAL_FAILURE(PlayCoinsLevel(ScriptOf("Coins"), claimed, gems));
    EXPECT_EQ(claimed, 5);
    EXPECT_EQ(gems, 1);
}

TEST_F(PlayCoins, IgnoredTheyAreLeftWhereTheyLie) {
    int claimed = -1, gems = -1;
    ASSERT_NO_FATAL_FAILURE(PlayCoinsLevel(Fixture("Coins_Ignore.txt"), claimed, gems));
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(gems, 0);
}

// --- The cannons' level -------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Cannons, PlayRestartReplay, ::testing::Values("Cannons"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Cannons, PlayRegression, ::testing::Values(Pinned{"Cannons", true, 1, 780, 0x4f06b304u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The cannon's lesson: a bearer kept out of the line of fire bounces no ball, so the balls
// cross the lane and fell the basic pawns.
TEST_F(PlayTest, TheCannonsAreLostWithoutTheShieldInTheLineOfFire) {
    ZBPlayReport report;
    ASSERT_EQ(Play("Cannons", Fixture("Cannons_Ignore.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_GE(report.deaths, 1) << report.ToText();
    EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded);
}

const ZBCannon2* LevelCannon() {
    for (const auto& ref : ZBLevelContext::Current().generators)
        if (const ZBCannon2* cannon = ref.Get()) return cannon;
    return nullptr;
}

// The cannon's line of fire is its area's tiles, the side cell and the lane beyond it. The
// bearer standing in the side cell blocks it there, so the lane is no danger while it stands;
// without it the line stays whole and a basic pawn walking into it is shot at.
TEST_F(PlayTest, TheShieldInTheSideCellCutsTheCannonsLineOfFire) {
    struct Case {
        std::string script;
        bool bearerSent;
    };
    for (const Case& c : {Case{ScriptOf("Cannons"), true}, Case{Fixture("Cannons_Ignore.txt"), false}}) {
        SCOPED_TRACE(c.script);
        int sideCellOnly = 0;  // steps with the line cut at the side cell by a blocker
        int wholeLine = 0;
        int pendingShots = 0;
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "Cannons";
        settings.inputScript = c.script;
        settings.seconds = 30.0f;
        settings.afterStep = [&] {
            const ZBCannon2* cannon = LevelCannon();
            if (!cannon || !cannon->detectionArea) return;
            const auto& line = cannon->dangerTiles;
            if (line.size() == 2) wholeLine += 1;
            if (line.size() == 1 && cannon->targetsBlockingFiringRange.size() == 1 && line[0] &&
                line[0]->GetGlobalCenter().z > 4.0f && line[0]->typeZone == ZBTileGroup::TypeZone::DANGEROUS)
                sideCellOnly += 1;
            if (cannon->hasPendingShoots) pendingShots += 1;
        };
        ZBPlayReport report;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        const ZBCannon2* cannon = LevelCannon();
        ASSERT_NE(cannon, nullptr);
        ASSERT_NE(cannon->detectionArea.Get(), nullptr);
        EXPECT_EQ(cannon->detectionArea->tileGroupsInside.size(), 2u);
        EXPECT_GT(wholeLine, 0);
        if (c.bearerSent) {
            EXPECT_GT(sideCellOnly, 100) << "the bearer holds the side cell for seconds";
        } else {
            EXPECT_EQ(sideCellOnly, 0);
            EXPECT_GT(pendingShots, 0);
        }
    }
}

// --- Snowballs and temperature ----------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Snow, PlayRestartReplay, ::testing::Values("Temperature"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Snow, PlayRegression, ::testing::Values(Pinned{"Temperature", true, 1, 1420, 0xf1d4031au}),
                         [](const auto& info) { return std::string(info.param.level); });

const ZBSnowBall* LevelSnowBall() {
    for (const auto& ref : ZBLevelContext::Current().snowBalls)
        if (const ZBSnowBall* ball = ref.Get()) return ball;
    return nullptr;
}

// The ball grows as it rolls, a resize every rolling step: each is refitted in place, and
// the world is rebuilt only where the level's set-up asks for it.
TEST_F(PlayTest, TheRollingSnowballResizesWithoutRebuildingTheWorld) {
    const uint64_t before = engine::PhysicsWorld::Instance().Rebuilds();
    ZBPlayReport report;
    ASSERT_EQ(Play("Temperature", ScriptOf("Temperature"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    const ZBSnowBall* ball = LevelSnowBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(ball->distanceTraveled, 0.0f);  // it rolled, and so was resized
    EXPECT_EQ(engine::PhysicsWorld::Instance().Rebuilds() - before, 2u);  // the load and the round start
}

// Held back, the pawns let the snowball by before the run starts. Sent at once, they walk on
// while it rolls: the fire zone at the foot of the ramp, burning from the start of the run,
// melts some of it back, but not enough to spare the pawns crossing its path.
TEST_F(PlayTest, TheSnowballStillKillsThePawnsNotHeldBackAfterTheFire) {
    ZBPlayReport won;
    ASSERT_EQ(Play("Temperature", ScriptOf("Temperature"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();

    ZBPlayReport lost;
    ASSERT_EQ(Play("Temperature", Fixture("Temperature_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_GE(lost.deaths, 1) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded);
    const ZBSnowBall* ball = LevelSnowBall();
    ASSERT_NE(ball, nullptr);
    const ZBTemperatureController* heat = ball->target->temperatureController.Get();
    ASSERT_NE(heat, nullptr);
    EXPECT_GT(heat->currTemp, heat->initialTemp);  // the fire reached it
}

// --- Destructibles, pinatas and coins -------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Destructibles, PlayRestartReplay, ::testing::Values("Pinatas"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Destructibles, PlayRegression,
                         ::testing::Values(Pinned{"Pinatas", true, 3, 1039, 0x471d1cf0u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The brute takes the coin on its strike spot, and each of its two strikes throws pieces of the
// barrier and pays out the barrier's pinata; left in its pocket, it breaks nothing and the
// basic pawns never get past.
TEST_F(PlayTest, ThePiggyBankPaysAtEveryStrikeAndFallsToTheBrute) {
    ZBPlayReport report;
    ASSERT_EQ(Play("Pinatas", ScriptOf("Pinatas"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    ASSERT_EQ(ZBLevelContext::Current().pinatas.size(), 1u);
    const ZBPinata& pinata = *ZBLevelContext::Current().pinatas[0];
    EXPECT_EQ(pinata.allPinataItems2D.size(), 2u);
    const ZBDestructibleObject& barrier = *ZBLevelContext::Current().destructibleObjects[0];
    ASSERT_NE(barrier.Visual(), nullptr);
    EXPECT_EQ(barrier.Visual()->AvailableCount(), 0);
    int claimed = 0;
    for (const auto& ref : ZBLevelContext::Current().gems)
        if (const ZBCollectibleInGameCoin* c = ref.Get(); c && c->IsCollected()) ++claimed;
    EXPECT_EQ(claimed, 1);

    ASSERT_EQ(Play("Pinatas", Fixture("Pinatas_Ignore.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
    EXPECT_TRUE(ZBLevelContext::Current().pinatas[0]->allPinataItems2D.empty());
}

// --- Water and sharks ---------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Water, PlayRestartReplay, ::testing::Values("Sharks"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Water, PlayRegression, ::testing::Values(Pinned{"Sharks", true, 3, 1083, 0x611fba17u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The pawns of the last play that died of that kind of damage.
int DeadBy(ZBDamageType type) {
    int dead = 0;
    if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
        for (int i = 0; i < pawns->numPawns; ++i)
            if (const ZBPawn* pawn = pawns->GetPawnAt(i);
                pawn && pawn->IsDead() && pawn->lifeController->lastDamageTypeReceived == type)
                ++dead;
    return dead;
}

// With the hole left open the basic pawns drop into the pool, and the shark takes every one.
TEST_F(PlayTest, ThePawnsThatDropIntoTheSharkPoolAreBitten) {
    ZBPlayReport report;
    ASSERT_EQ(Play("Sharks", Fixture("Sharks_Ignore.txt"), 60.0f, report), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
    ASSERT_GE(report.deaths, 1) << report.ToText();
    const int bitten = DeadBy(ZBDamageType::Shark);
    EXPECT_EQ(bitten, report.deaths);
}

// --- HintPath: the hint bought while the round waits ------------------------------------------

INSTANTIATE_TEST_SUITE_P(Hints, PlayRestartReplay, ::testing::Values("HintPath"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Hints, PlayRegression, ::testing::Values(Pinned{"HintPath", true, 1, 1110, 0x4a1971c9u}),
                         [](const auto& info) { return std::string(info.param.level); });

// HintPath's gate holds the basic pawns on the start until the run: waiting 40 s before sending
// the brute brings nobody home early, and without God Speed the floor still beats them.
TEST_F(PlayTest, WaitingBeforeTheRunWinsNothingOnTheHintLevel) {
    ZBPlayReport waited;
    ASSERT_EQ(Play("HintPath", Fixture("HintPath_Wait.txt"), 39.0f, waited), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_EQ(waited.pawnsAtGoal, 0) << waited.ToText();
    EXPECT_EQ(waited.deaths, 0) << waited.ToText();
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("HintPath", Fixture("HintPath_Wait.txt"), 120.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Fall), 1) << lost.ToText();
}

// --- SharkBridge: the rope bridge over the shark pool -------------------------------------------

INSTANTIATE_TEST_SUITE_P(SharkBridge, PlayRestartReplay, ::testing::Values("SharkBridge"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(SharkBridge, PlayRegression,
                         ::testing::Values(Pinned{"SharkBridge", true, 3, 1083, 0xe66bd7f6u}),
                         [](const auto& info) { return std::string(info.param.level); });

const ZBRopeBridge* LevelRopeBridge() {
    for (const auto& ref : ZBLevelContext::Current().ropesBridge)
        if (const ZBRopeBridge* bridge = ref.Get()) return bridge;
    return nullptr;
}

// The bridge carries the basic pawns over the pool while the brute is parked off the lane; the
// brute sent over it breaks it, the cell under it opens and the shark takes whoever drops in.
TEST_F(PlayTest, TheRopeBridgeHoldsTheBasicPawnsAndBreaksUnderTheBrute) {
    ZBPlayReport won;
    ASSERT_EQ(Play("SharkBridge", ScriptOf("SharkBridge"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    const ZBRopeBridge* bridge = LevelRopeBridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->bridgeIsBreaked);
    EXPECT_GE(bridge->amountTargets, 1);  // they did walk on it
    ASSERT_NE(bridge->gapTile.Get(), nullptr);
    EXPECT_TRUE(bridge->gapTile->gapBlockSolid);

    ZBPlayReport lost;
    ASSERT_EQ(Play("SharkBridge", Fixture("SharkBridge_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    ASSERT_GE(lost.deaths, 1) << lost.ToText();
    bridge = LevelRopeBridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->bridgeIsBreaked);
    EXPECT_GT(bridge->amountMassInBridge, bridge->config->maxWeight);
    EXPECT_FALSE(bridge->gapTile->gapBlockSolid);
    const int bitten = DeadBy(ZBDamageType::Shark);
    EXPECT_GE(bitten, lost.deaths);
}

// --- Lightning -----------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Lightning, PlayRestartReplay, ::testing::Values("Lightning"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Lightning, PlayRegression, ::testing::Values(Pinned{"Lightning", true, 1, 787, 0x230fbc48u}),
                         [](const auto& info) { return std::string(info.param.level); });

// Whether a living rod of the last play still draws the strikes.
bool RodGrounding() {
    if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
        for (int i = 0; i < pawns->numPawns; ++i)
            if (const ZBPawn* pawn = pawns->GetPawnAt(i); pawn && pawn->pawnType == ZBPawnType::PawnLightningRod &&
                                                          !pawn->IsDead() && pawn->groundingLightning)
                return true;
    return false;
}

// The cloud over the lane's end strikes every basic pawn that walks in under it. The rod on the
// side cell under the cloud draws each strike and the pawns walk on unharmed; sent back up the
// lane, it draws nothing, and the strikes kill them before the goal.
TEST_F(PlayTest, TheStormIsCrossedOnlyWithTheRodUnderTheCloud) {
    ZBPlayReport won;
    ASSERT_EQ(Play("Lightning", ScriptOf("Lightning"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    EXPECT_TRUE(RodGrounding());

    ZBPlayReport lost;
    ASSERT_EQ(Play("Lightning", Fixture("Lightning_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded) << lost.ToText();
    ASSERT_GE(lost.deaths, 1) << lost.ToText();
    EXPECT_FALSE(RodGrounding());
    EXPECT_EQ(DeadBy(ZBDamageType::Lightning), lost.deaths);
}

// --- LeapGap ---------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(LeapGap, PlayRestartReplay, ::testing::Values("LeapGap"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(LeapGap, PlayRegression, ::testing::Values(Pinned{"LeapGap", true, 1, 964, 0xe4bf66fau}),
                         [](const auto& info) { return std::string(info.param.level); });

// Pawns of the last play home with Leap on them.
int LeapersHome() {
    int home = 0;
    if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
        for (int i = 0; i < pawns->numPawns; ++i)
            if (const ZBPawn* pawn = pawns->GetPawnAt(i);
                pawn && pawn->inFinalGoal && pawn->HasSpellTypeApplied(ZBTypeSpells::Leap))
                ++home;
    return home;
}

// The floor over the pit drops away under the bunch and its lid shuts 0.7 s later: a Leap pawn
// jumps as the floor goes and is still in the air when the lid shuts, the others are already
// below it. New players own Leap, so the card is in the bar; a cast made two seconds later than
// the recorded one still takes the whole bunch.
TEST_F(PlayTest, TheGapIsCrossedOnlyByPawnsLeapingAsTheFloorDrops) {
    for (const char* script : {"", "LeapGap_Late.txt"}) {
        SCOPED_TRACE(*script ? script : "recorded play");
        ZBPlayReport won;
        ASSERT_EQ(Play("LeapGap", *script ? Fixture(script) : ScriptOf("LeapGap"), 60.0f, won),
                  ZBHeadlessRun::PlayStatus::Played)
            << error_;
        EXPECT_TRUE(won.won) << won.ToText();
        EXPECT_EQ(won.deaths, 0) << won.ToText();
        EXPECT_EQ(LeapersHome(), won.pawnsNeeded);
        engine::Application::End();
    }

    ZBPlayReport lost;
    ASSERT_EQ(Play("LeapGap", Fixture("LeapGap_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded) << lost.ToText();
    EXPECT_EQ(lost.reason, "no pawn left in play, too few at the goal");
    ASSERT_GE(lost.deaths, 1) << lost.ToText();
    EXPECT_EQ(LeapersHome(), 0);
    EXPECT_GE(DeadBy(ZBDamageType::Fall), 1);
}

// --- FanPush --------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(FanPush, PlayUntouchedLevel, ::testing::Values("FanPush"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(FanPush, PlayBundledLevel, ::testing::Values(Solution{"FanPush", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(FanPush, PlayStalledRound, ::testing::Values(Stall{"FanPush", "FanPush_Ignore.txt"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(FanPush, PlayRestartReplay, ::testing::Values("FanPush"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(FanPush, PlayRegression, ::testing::Values(Pinned{"FanPush", true, 1, 716, 0xc15b2039u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The fan blows across the lane's crossing and off the board's edge; the shield bearer sent to
// the pocket cell in front of it cuts its line there, so the crossing is out of the wind. Sent
// back up the lane instead, it shelters nobody and the pawns crossing are thrown off.
TEST_F(PlayTest, TheFanIsCrossedOnlyWithTheShieldBearerInItsWind) {
    ZBPlayReport won;
    ASSERT_EQ(Play("FanPush", ScriptOf("FanPush"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("FanPush", Fixture("FanPush_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded) << lost.ToText();
    ASSERT_GE(lost.deaths, 1) << lost.ToText();
    EXPECT_EQ(DeadBy(ZBDamageType::Fall), lost.deaths);
}

const ZBFanController* LevelFan() {
    for (const auto& ref : ZBLevelContext::Current().fanControllers)
        if (const ZBFanController* fan = ref.Get()) return fan;
    return nullptr;
}

const ZBPawn* ShieldBearer() {
    const ZBPawnManager* pawns = ZBLevelContext::Current().pawnManager;
    if (!pawns) return nullptr;
    for (const auto& ref : pawns->pawns)
        if (const ZBPawn* pawn = ref.Get(); pawn && pawn->pawnType == ZBPawnType::PawnShieldBearer) return pawn;
    return nullptr;
}

// While the bearer stands in the fan's wind, the wind ends at the bearer's own tile: no tile
// farther from the fan than the one it stands on stays dangerous, so nothing behind it is pushed.
TEST_F(PlayTest, TheFansWindEndsWhereTheShieldBearerStands) {
    int bearerInWind = 0;
    int windPastBearer = 0;
    const ZBTileGroup* lastTile = nullptr;
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "FanPush";
    settings.inputScript = ScriptOf("FanPush");
    settings.seconds = 30.0f;
    settings.afterStep = [&] {
        const ZBFanController* fan = LevelFan();
        const ZBPawn* bearer = ShieldBearer();
        if (!fan || !bearer || !fan->detectionArea || !bearer->movement) return;
        ZBGround* ground = bearer->movement->currentGroundObject.Get();
        const ZBTileGroup* standing = ground ? ground->TileGroup() : nullptr;
        const auto& area = fan->detectionArea->tileGroupsInside;
        const bool onLine = standing && std::any_of(area.begin(), area.end(),
                                                    [&](const auto& t) { return t.Get() == standing; });
        // The area reads the bearer's tile before it moves, so a step onto a new tile shows the next step.
        const bool settled = standing == lastTile;
        lastTile = standing;
        if (!onLine || !settled || fan->targetsBlockingFiringRange.empty()) return;
        bearerInWind += 1;
        const engine::Vector3 from = fan->transform()->position();
        const float bearerDist = (standing->transform()->position() - from).sqrMagnitude();
        for (const auto& t : fan->dangerTiles)
            if (t && (t->transform()->position() - from).sqrMagnitude() > bearerDist + 0.01f) {
                windPastBearer += 1;
                break;
            }
    };
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_GT(bearerInWind, 100) << "the bearer holds the pocket's far cell for seconds";
    EXPECT_EQ(windPastBearer, 0);
}

// --- SlidingBlock ---------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(SlidingBlock, PlayUntouchedLevel, ::testing::Values("SlidingBlock"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(SlidingBlock, PlayBundledLevel,
                         ::testing::Values(Solution{"SlidingBlock", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(SlidingBlock, PlayRestartReplay, ::testing::Values("SlidingBlock"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(SlidingBlock, PlayRegression,
                         ::testing::Values(Pinned{"SlidingBlock", true, 1, 718, 0xf0418aedu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The block slides out of the pocket across the lane and back; the brute's weight (300, the
// block's own mass) stops it against the brute in the pocket's near cell, short of the lane.
// Sent back up the lane, the brute leaves the block free to shove the crossing pawns away.
TEST_F(PlayTest, TheSlidingBlockIsHeldOnlyByTheBruteInItsWay) {
    ZBPlayReport won;
    ASSERT_EQ(Play("SlidingBlock", ScriptOf("SlidingBlock"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("SlidingBlock", Fixture("SlidingBlock_Ignore.txt"), 60.0f, lost),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded) << lost.ToText();
    EXPECT_GE(lost.deaths, 1) << lost.ToText();
}

// --- LeverHole -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(LeverHole, PlayBundledLevel,
                         ::testing::Values(Solution{"LeverHole", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(LeverHole, PlayRestartReplay, ::testing::Values("LeverHole"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(LeverHole, PlayRegression,
                         ::testing::Values(Pinned{"LeverHole", true, 3, 1003, 0x338dcb0cu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The level's hole and its lever's look, as the last play left them.
struct LeverState {
    bool holeShut = false;
    int leverLook = -1;
};
LeverState LeverAndHole() {
    LeverState s;
    for (const auto& gap : ZBLevelContext::Current().gapBlocks)
        if (gap && gap->gameObject()->name == "Hole") s.holeShut = gap->gapBlockSolid;
    for (const auto& lever : ZBLevelContext::Current().playerButtons)
        if (const ZBSwitcher* look = lever ? lever->GetComponentInChildren<ZBSwitcher>(true) : nullptr)
            s.leverLook = look->currentState;
    return s;
}

// No button plate closes this hole: the brute walking up to the lever pulls it, and the lever
// shuts the hole and stays down for the round. Sent to the cell by the lane instead, the brute
// never reaches it and the hole stays open.
TEST_F(PlayTest, TheHoleClosesOnlyWhenTheLeverIsPulled) {
    ZBPlayReport won;
    ASSERT_EQ(Play("LeverHole", ScriptOf("LeverHole"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    ASSERT_EQ(ZBLevelContext::Current().playerButtons.size(), 1u);
    EXPECT_TRUE(ZBLevelContext::Current().traps.empty()) << "the lever is the only way to shut the hole";
    EXPECT_TRUE(LeverAndHole().holeShut);
    EXPECT_EQ(LeverAndHole().leverLook, 1);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("LeverHole", Fixture("LeverHole_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Fall), 1);
    EXPECT_FALSE(LeverAndHole().holeShut);
    EXPECT_EQ(LeverAndHole().leverLook, 0);
}

// --- GuardZone -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(GuardZone, PlayBundledLevel,
                         ::testing::Values(Solution{"GuardZone", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(GuardZone, PlayRestartReplay, ::testing::Values("GuardZone"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(GuardZone, PlayRegression,
                         ::testing::Values(Pinned{"GuardZone", true, 3, 1003, 0xfaea6224u}),
                         [](const auto& info) { return std::string(info.param.level); });

// Whether the last play left the guard's volume on, and its hole shut.
struct GuardState {
    bool guardOn = false;
    bool holeShut = false;
};
GuardState GuardAndHole() {
    GuardState s;
    for (const auto& gap : ZBLevelContext::Current().gapBlocks)
        if (gap && gap->gameObject()->name == "Hole") s.holeShut = gap->gapBlockSolid;
    for (const auto& area : ZBLevelContext::Current().detectionAreas)
        if (area && area->gameObject()->name == "GuardArea" && !area->_collisions.empty())
            if (const auto* volume = area->_collisions.front().Get())
                s.guardOn = volume->gameObject()->activeSelf();
    return s;
}

// Nothing but in-game actions here: the brute's plate puts the guard area out (the detection-zone
// kind) and shuts the hole (the ground kind); left on, the guard kills every basic pawn that walks
// onto its cell (the pawn kind), before any reaches the hole.
TEST_F(PlayTest, TheGuardIsPutOutAndTheHoleShutOnlyFromThePlate) {
    ZBPlayReport won;
    ASSERT_EQ(Play("GuardZone", ScriptOf("GuardZone"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_FALSE(GuardAndHole().guardOn);
    EXPECT_TRUE(GuardAndHole().holeShut);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("GuardZone", Fixture("GuardZone_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    ASSERT_GE(lost.deaths, 1);
    EXPECT_EQ(DeadBy(ZBDamageType::Normal), lost.deaths) << "the guard kills them before the hole";
    EXPECT_TRUE(GuardAndHole().guardOn);
    EXPECT_FALSE(GuardAndHole().holeShut);
}

// --- HoldPlate -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(HoldPlate, PlayBundledLevel,
                         ::testing::Values(Solution{"HoldPlate", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(HoldPlate, PlayRestartReplay, ::testing::Values("HoldPlate"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(HoldPlate, PlayRegression,
                         ::testing::Values(Pinned{"HoldPlate", true, 3, 1003, 0x7cf3692eu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The plate is a reactive zone: the hole is shut while the brute stands in its box and opens as
// it leaves, where LeverHole's lever, pulled by the same moves, stays down. Never stood on, the
// plate leaves the hole open.
TEST_F(PlayTest, TheHoleStaysShutOnlyWhileAPawnHoldsThePlate) {
    ZBPlayReport won;
    ASSERT_EQ(Play("HoldPlate", ScriptOf("HoldPlate"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    engine::Application::End();

    for (const char* script : {"HoldPlate_Ignore.txt", "HoldPlate_Leave.txt"}) {
        SCOPED_TRACE(script);
        ZBPlayReport lost;
        ASSERT_EQ(Play("HoldPlate", Fixture(script), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_FALSE(lost.won) << lost.ToText();
        EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
        EXPECT_GE(DeadBy(ZBDamageType::Fall), 1);
        engine::Application::End();
    }

    ZBPlayReport latched;
    ASSERT_EQ(Play("LeverHole", Fixture("HoldPlate_Leave.txt"), 60.0f, latched), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_TRUE(latched.won) << latched.ToText();
}

// The plate changes the round, so it is checked on the step, not the frame: the brute stepping on
// it and off again plays the same at any frame length when the taps land on the same steps.
TEST_F(PlayTest, ThePlateActsTheSameAtEveryFrameLength) {
    const std::string script = WriteTempFile("zb_play_plate_frames.txt",
                                             "3.00 press 160 160\n3.08 release 160 160\n"
                                             "3.52 press 415 1226\n3.60 release 415 1226\n"
                                             "6.00 press 160 160\n6.08 release 160 160\n"
                                             "6.52 press 531 1055\n6.60 release 531 1055\n");
    auto chainOf = [&](float frameTime, HashChain& chain, ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "HoldPlate";
        settings.inputScript = script;
        settings.seconds = 17.0f;  // before the loss, whose end waits in frame time
        settings.frameTime = frameTime;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        chain = ZBGameManager::Instance()->currentLevelData.Get()->currentChain;
        engine::Application::End();
    };
    HashChain base;
    ZBPlayReport baseReport;
    chainOf(0.02f, base, baseReport);
    EXPECT_GT(baseReport.deaths, 0) << "the plate left empty opens the hole: " << baseReport.ToText();
    for (const float frameTime : {0.01f, 0.04f}) {
        HashChain chain;
        ZBPlayReport report;
        chainOf(frameTime, chain, report);
        EXPECT_EQ(HashChain::FirstMismatch(chain, base), -1) << "frames of " << frameTime << " s";
        EXPECT_EQ(report.ToText(), baseReport.ToText()) << "frames of " << frameTime << " s";
    }
    std::remove(script.c_str());
}

// --- FrostLever ------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(FrostLever, PlayBundledLevel,
                         ::testing::Values(Solution{"FrostLever", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(FrostLever, PlayRestartReplay, ::testing::Values("FrostLever"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(FrostLever, PlayRegression,
                         ::testing::Values(Pinned{"FrostLever", true, 1, 869, 0xb04e7fd9u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The lever switches on a freeze zone in the block's nook, and the block, frozen as it comes
// home, stays there. Left sliding (the brute sent up the lane, or into the block's way, where a
// brute of its own weight cannot hold it), the block shoves basic pawns into the pool, where they
// drown.
TEST_F(PlayTest, TheFrozenBlockLetsThePawnsByAndTheSlidingOneDrownsThem) {
    const auto block = [] {
        const ZBLevelContext& level = ZBLevelContext::Current();
        return level.forceTraps.empty() ? nullptr : level.forceTraps.front().Get();
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("FrostLever", ScriptOf("FrostLever"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    ASSERT_NE(block(), nullptr);
    EXPECT_EQ(block()->state, ZBForceTrapState::Froozen);
    engine::Application::End();

    for (const char* script : {"FrostLever_Ignore.txt", "FrostLever_InTheWay.txt"}) {
        SCOPED_TRACE(script);
        ZBPlayReport lost;
        ASSERT_EQ(Play("FrostLever", Fixture(script), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_FALSE(lost.won) << lost.ToText();
        ASSERT_NE(block(), nullptr);
        EXPECT_NE(block()->state, ZBForceTrapState::Froozen);
        int drowned = 0;
        if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
            for (int i = 0; i < pawns->numPawns; ++i)
                if (const ZBPawn* pawn = pawns->GetPawnAt(i);
                    pawn && pawn->pawnType == ZBPawnType::PawnBasic && pawn->IsDead() && pawn->movement->currentWater)
                    ++drowned;
        EXPECT_GE(drowned, 1) << lost.ToText();
        engine::Application::End();
    }
}

// --- FenceTurn ------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(FenceTurn, PlayUntouchedLevel, ::testing::Values("FenceTurn"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(FenceTurn, PlayBundledLevel,
                         ::testing::Values(Solution{"FenceTurn", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(FenceTurn, PlayRestartReplay, ::testing::Values("FenceTurn"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(FenceTurn, PlayRegression,
                         ::testing::Values(Pinned{"FenceTurn", true, 3, 1061, 0x1e305974u}),
                         [](const auto& info) { return std::string(info.param.level); });

ZBTileDir FenceFacing() {
    const auto& fences = ZBLevelContext::Current().rotatingFences;
    const ZBTarget* target = fences.size() == 1 ? fences[0].Get() : nullptr;
    const ZBFenceRotate* fence = target ? target->fanceRotate.Get() : nullptr;
    return fence ? fence->FacingDir() : ZBTileDir::Down;
}

// The fence closes the lane before the goal and the basic pawns that meet it turn into the side
// pocket. The brute sent to the fence turns it a quarter, onto the lane's edge; sent only to the
// lane cell before it, the brute stands beside the push point, the fence stays shut and no basic
// pawn gets home.
TEST_F(PlayTest, TheLaneOpensOnlyWhenTheBruteTurnsTheFence) {
    ZBPlayReport won;
    ASSERT_EQ(Play("FenceTurn", ScriptOf("FenceTurn"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    EXPECT_EQ(FenceFacing(), ZBTileDir::Forward);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("FenceTurn", Fixture("FenceTurn_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_EQ(FenceFacing(), ZBTileDir::Right);
}

// --- Harpies --------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(Harpies, PlayUntouchedLevel, ::testing::Values("Harpies"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Harpies, PlayBundledLevel,
                         ::testing::Values(Solution{"Harpies", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(Harpies, PlayStalledRound, ::testing::Values(Stall{"Harpies", "Harpies_Ignore.txt"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(Harpies, PlayRestartReplay, ::testing::Values("Harpies"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Harpies, PlayRegression,
                         ::testing::Values(Pinned{"Harpies", true, 3, 1003, 0x0a6d2c99u}),
                         [](const auto& info) { return std::string(info.param.level); });

// Two harpies hunt over the lane's last cells: each pawn walking in is hooked, carried off the
// board's edge and thrown there. The brute's lever switches their ground off, so the basic pawns
// cross untouched; sent to the side cell instead, the brute leaves the harpies hunting.
TEST_F(PlayTest, TheHarpiesCarryThePawnsOffUntilTheLeverCallsThemOff) {
    ZBPlayReport won;
    ASSERT_EQ(Play("Harpies", ScriptOf("Harpies"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("Harpies", Fixture("Harpies_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    ASSERT_GE(lost.deaths, 1) << lost.ToText();
    EXPECT_EQ(DeadBy(ZBDamageType::Fall), lost.deaths) << "every victim is thrown off the board";
}

// --- FogBridge -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(FogBridge, PlayBundledLevel,
                         ::testing::Values(Solution{"FogBridge", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(FogBridge, PlayRestartReplay, ::testing::Values("FogBridge"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(FogBridge, PlayRegression,
                         ::testing::Values(Pinned{"FogBridge", true, 3, 1003, 0xb27d8a2eu}),
                         [](const auto& info) { return std::string(info.param.level); });

// What the last play left of the fog, the bridge it hides, and the flowers on the lane.
struct FogState {
    bool fogged = false;
    bool bridgeUp = false;
    int trampled = 0;
};
FogState FogAndBridge() {
    FogState s;
    for (const auto& gap : ZBLevelContext::Current().gapBlocks)
        if (gap && gap->gameObject()->name == "Hole") s.bridgeUp = gap->gapBlockSolid;
    for (const auto& fog : ZBLevelContext::Current().gridFogs)
        if (const ZBDetectionArea* area = fog ? fog->detectionArea.Get() : nullptr)
            for (const auto& group : area->tileGroupsInside)
                s.fogged = s.fogged || (group && group->typeZone == ZBTileGroup::TypeZone::DANGEROUS);
    for (const auto& flower : ZBLevelContext::Current().flowers)
        if (flower && !flower->parentMesh->gameObject()->activeSelf()) ++s.trampled;
    return s;
}

// The plate only starts the fog lifting; three seconds later the fog's own clear event puts the
// bridge over the hole. Never pressed, the fog stays and the pawns drop through the hole, where
// the pit's area feeds them to the shark. The pawns trample the flowers on their way.
TEST_F(PlayTest, TheBridgeShowsOnlyOnceThePlateHasLiftedTheFog) {
    ZBPlayReport won;
    ASSERT_EQ(Play("FogBridge", ScriptOf("FogBridge"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_FALSE(FogAndBridge().fogged);
    EXPECT_TRUE(FogAndBridge().bridgeUp);
    EXPECT_GE(FogAndBridge().trampled, 1);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("FogBridge", Fixture("FogBridge_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Shark), 1) << "the pit's area hands the falling pawns to the shark";
    EXPECT_TRUE(FogAndBridge().fogged);
    EXPECT_FALSE(FogAndBridge().bridgeUp);
}

// --- PowderKeg -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(PowderKeg, PlayBundledLevel,
                         ::testing::Values(Solution{"PowderKeg", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(PowderKeg, PlayRestartReplay, ::testing::Values("PowderKeg"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(PowderKeg, PlayRegression,
                         ::testing::Values(Pinned{"PowderKeg", true, 1, 1420, 0xf700b75fu}),
                         [](const auto& info) { return std::string(info.param.level); });

// Whether the last play broke the crates, and how many pawns the keg's blast caught.
struct KegState {
    bool cratesBroken = false;
    bool exploded = false;
    size_t caught = 0;
};
KegState KegAndCrates() {
    KegState s;
    for (const auto& body : ZBLevelContext::Current().fragmentBodys)
        if (body && body->simpleMesh) s.cratesBroken = !body->simpleMesh->activeSelf();
    for (const auto& hazard : ZBLevelContext::Current().physicsHazards)
        if (const ZBLifeController* life = hazard ? hazard->hazzardLifeController.Get() : nullptr)
            if (const ZBExplosionBehaviour* blast = life->explosionBehaviour.Get()) {
                s.exploded = blast->alreadyExploded;
                s.caught = blast->LastHitPawns().size();
            }
    return s;
}

// The crates open only to the keg, which dies on them and blows up over the cells around: held
// back by the bomber until then, the basic pawns are out of its reach; sent on at once, they
// wait at the crates and the blast takes them.
TEST_F(PlayTest, TheKegBreaksTheCratesAndItsBlastTakesThePawnsWaitingThere) {
    ZBPlayReport won;
    ASSERT_EQ(Play("PowderKeg", ScriptOf("PowderKeg"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_TRUE(KegAndCrates().cratesBroken);
    EXPECT_TRUE(KegAndCrates().exploded);
    EXPECT_EQ(KegAndCrates().caught, 0u);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("PowderKeg", Fixture("PowderKeg_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_TRUE(KegAndCrates().cratesBroken);
    EXPECT_GE(KegAndCrates().caught, 1u);
    EXPECT_GE(DeadBy(ZBDamageType::Normal), 1) << lost.ToText();
}

// --- LogSweep --------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(LogSweep, PlayBundledLevel,
                         ::testing::Values(Solution{"LogSweep", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(LogSweep, PlayRestartReplay, ::testing::Values("LogSweep"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(LogSweep, PlayRegression,
                         ::testing::Values(Pinned{"LogSweep", true, 1, 1570, 0x70504df2u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The log moves only because its linear trap is stepped in play: held back by the special pawn
// until it has crossed, the basic pawns all get home; sent on early, those on its rails die.
TEST_F(PlayTest, TheSweepingLogTakesThePawnsThatAreNotHeldBack) {
    const auto logAtItsEnd = [] {
        for (const auto& trap : ZBLevelContext::Current().linearTraps)
            if (trap && trap->state == ZBLinearTrapState::WaitingAtEnd) return true;
        return false;
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("LogSweep", ScriptOf("LogSweep"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_TRUE(logAtItsEnd());
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("LogSweep", Fixture("LogSweep_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Normal), 1) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded);
}

// The log creeps over the lane for long enough that no early send slips past it: whenever the
// pawns are sent before it has crossed, it meets them on its rails. A tap at 0.5 s comes before
// the special pawn is out, so nothing is sent and the round runs out.
TEST_F(PlayTest, EverySendBeforeTheLogHasCrossedLoses) {
    for (const float at : {0.5f, 1.0f, 2.0f, 2.5f, 4.0f, 6.0f, 8.0f}) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%.2f press 160 160\n%.2f release 160 160\n%.2f press 389 1354\n%.2f release 381 1366\n",
                      at, at + 0.06f, at + 0.5f, at + 0.56f);
        const std::string script = WriteTempFile("zb_play_logsweep_send.txt", text);
        ZBPlayReport report;
        ASSERT_EQ(Play("LogSweep", script, 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        std::remove(script.c_str());
        EXPECT_FALSE(report.won) << "sent at " << at << " s\n" << report.ToText();
        EXPECT_LT(report.pawnsAtGoal, report.pawnsNeeded) << "sent at " << at << " s";
        if (at >= 1.0f) {
            EXPECT_GE(DeadBy(ZBDamageType::Normal), 1) << "sent at " << at << " s";
        }
        engine::Application::End();
    }
}

// --- WindBoulder -----------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(WindBoulder, PlayUntouchedLevel, ::testing::Values("WindBoulder"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(WindBoulder, PlayBundledLevel,
                         ::testing::Values(Solution{"WindBoulder", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(WindBoulder, PlayStalledRound,
                         ::testing::Values(Stall{"WindBoulder", "WindBoulder_Ignore.txt"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(WindBoulder, PlayRestartReplay, ::testing::Values("WindBoulder"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(WindBoulder, PlayRegression,
                         ::testing::Values(Pinned{"WindBoulder", true, 3, 1003, 0x8243a3ebu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The boulder is a still body that only the fan's force zone moves: pulled by the brute, the lever
// switches the zone on and its wind rolls the boulder off the board's edge before the basic pawns
// come; sent to the side cell instead, the brute leaves it on the lane, where it kills them.
TEST_F(PlayTest, TheFanBlowsTheBoulderOffTheLaneOnlyWhenTheLeverIsPulled) {
    const auto boulder = []() -> engine::Vector3 {
        const auto& hazards = ZBLevelContext::Current().physicsHazards;
        const ZBPhysicsHazard* h = hazards.size() == 1 ? hazards[0].Get() : nullptr;
        return h ? h->transform()->position() : engine::Vector3(0.0f, 100.0f, 0.0f);
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("WindBoulder", ScriptOf("WindBoulder"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0) << won.ToText();
    EXPECT_LT(boulder().y, 0.0f) << "the boulder fell off the board";
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("WindBoulder", Fixture("WindBoulder_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Normal), 1) << lost.ToText();
    const engine::Vector3 still = boulder();
    EXPECT_NEAR(still.x, 26.0f, 0.5f);
    EXPECT_NEAR(still.z, 2.0f, 0.5f);
}

// --- SpookRoam -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(SpookRoam, PlayBundledLevel,
                         ::testing::Values(Solution{"SpookRoam", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(SpookRoam, PlayRestartReplay, ::testing::Values("SpookRoam"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(SpookRoam, PlayRegression,
                         ::testing::Values(Pinned{"SpookRoam", true, 1, 289, 0x6040daa2u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The roaming spook takes one pawn of the stream at a time. The mirror bearer sent to its home
// is the first it darts at: it meets the mirror, flees for the round, and the pawns get over the
// floor before it gives way. Kept away, the bearer leaves it to frighten the pawns off the lane
// one after another, and too few are over the floor in time.
TEST_F(PlayTest, TheRoamingSpookFleesTheMirrorAndOtherwiseFrightensTheStreamOffTheLane) {
    const auto spookState = [] {
        for (const auto& enemy : ZBLevelContext::Current().dangerousEnemies)
            if (const auto* spook = dynamic_cast<const ZBSpookController*>(enemy.Get())) return spook->spookState;
        ADD_FAILURE() << "no roaming spook in the level";
        return SpookState::attacking;
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("SpookRoam", ScriptOf("SpookRoam"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_EQ(spookState(), SpookState::Afraid);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("SpookRoam", Fixture("SpookRoam_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_NE(spookState(), SpookState::Afraid);
    EXPECT_GE(DeadBy(ZBDamageType::Spooked), 1) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded);
}

// A thunderbolt on the roaming spook freezes it at the step that applies the strike and hides
// it half a second of steps later: at any frame length the strike plays the same steps. (The
// strike is queued by hand, on a step, so that every frame length gets it on the same one.)
TEST_F(PlayTest, AThunderboltStrikesTheSameAtEveryFrameLength) {
    const std::string script = WriteTempFile("zb_play_thunderbolt_frames.txt",
                                             "0.80 press 160 160\n0.88 release 160 160\n");
    const auto spook = []() -> const ZBSpookController* {
        for (const auto& enemy : ZBLevelContext::Current().dangerousEnemies)
            if (const auto* found = dynamic_cast<const ZBSpookController*>(enemy.Get())) return found;
        return nullptr;
    };
    auto chainOf = [&](float frameTime, HashChain& chain, ZBPlayReport& report) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "SpookRoam";
        settings.inputScript = script;
        settings.seconds = 4.0f;
        settings.frameTime = frameTime;
        settings.onRoundSetUp = [] {
            if (ZBBoonsManager* boons = ZBGameManager::Instance()->boonManager.Get())
                boons->ActiveBoon(BoonsType::thunderbolt);
        };
        settings.afterStep = [] {
            ZBGameManager* gm = ZBGameManager::Instance();
            if (gm->ticks != 100) return;
            ZBCommand strike;
            strike.kind = ZBCommandKind::Boon;
            strike.boon = BoonsType::thunderbolt;
            strike.object = "Level/RoamingSpook";
            gm->QueueCommand(strike);
        };
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        chain = ZBGameManager::Instance()->currentLevelData.Get()->currentChain;
        const ZBSpookController* struck = spook();
        ASSERT_NE(struck, nullptr);
        EXPECT_TRUE(struck->isFrozen) << "frames of " << frameTime << " s";
        EXPECT_FALSE(struck->gameObject()->activeSelf()) << "frames of " << frameTime << " s";
        engine::Application::End();
    };
    HashChain base;
    ZBPlayReport baseReport;
    chainOf(0.02f, base, baseReport);
    for (const float frameTime : {0.01f, 0.04f}) {
        HashChain chain;
        ZBPlayReport report;
        chainOf(frameTime, chain, report);
        const int mismatch = HashChain::FirstMismatch(chain, base);
        auto at = [mismatch](const HashChain& c) {
            const std::optional<HashBlock> block = c.Item(mismatch);
            return block ? block->ToString() : std::string("(none)");
        };
        EXPECT_EQ(mismatch, -1) << "frames of " << frameTime << " s: " << at(chain) << ", at 0.02 s " << at(base);
        EXPECT_EQ(report.ToText(), baseReport.ToText()) << "frames of " << frameTime << " s";
    }
    std::remove(script.c_str());
}

// A tap on the roaming spook where it rests finds it on the layer the thunderbolt's tap asks:
// the strike freezes and hides it and the bolt is spent. The tap's screen point is where the
// level's camera shows the spook's home at the tap's time, read from a first play.
TEST_F(PlayTest, AThunderboltTappedOnTheRoamingSpookStrikesIt) {
    const auto spook = []() -> const ZBSpookController* {
        for (const auto& enemy : ZBLevelContext::Current().dangerousEnemies)
            if (const auto* found = dynamic_cast<const ZBSpookController*>(enemy.Get())) return found;
        return nullptr;
    };
    engine::Vector3 screen;
    {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "SpookRoam";
        settings.seconds = 1.0f;
        settings.afterStep = [&] {
            if (ZBGameManager::Instance()->ticks != 40) return;
            const ZBSpookController* home = spook();
            if (engine::Camera* cam = engine::Camera::main(); cam && home)
                screen = cam->WorldToScreenPoint(home->transform()->position());
        };
        ZBPlayReport report;
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        engine::Application::End();
    }
    ASSERT_GT(screen.z, 0.0f) << "the spook's home is in front of the camera";
    char text[128];
    std::snprintf(text, sizeof text, "0.80 press %d %d\n0.86 release %d %d\n", static_cast<int>(screen.x),
                  static_cast<int>(screen.y), static_cast<int>(screen.x), static_cast<int>(screen.y));
    const std::string script = WriteTempFile("zb_play_thunderbolt_spook_tap.txt", text);
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "SpookRoam";
    settings.inputScript = script;
    settings.seconds = 3.0f;
    settings.onRoundSetUp = [] {
        if (ZBBoonsManager* boons = ZBGameManager::Instance()->boonManager.Get())
            boons->ActiveBoon(BoonsType::thunderbolt);
    };
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    const ZBBoonsManager* boons = ZBGameManager::Instance()->boonManager.Get();
    ASSERT_NE(boons, nullptr);
    EXPECT_FALSE(boons->boonIsActive(BoonsType::thunderbolt)) << "the tap at " << screen.x << ", " << screen.y;
    EXPECT_EQ(boons->lastUsedBoonType, BoonsType::thunderbolt);
    EXPECT_FALSE(boons->waitToEndBoon);
    const ZBSpookController* struck = spook();
    ASSERT_NE(struck, nullptr);
    EXPECT_TRUE(struck->isFrozen);
    EXPECT_FALSE(struck->gameObject()->activeSelf());
    std::remove(script.c_str());
}

// A reinforcement's end is counted in fixed steps: the same tap on SpookRoam's spawner plays the
// same hash chain at any frame length, its extra pawn included, and the taps are let go on the
// same step, half a second of steps after the one that released the pawn.
TEST_F(PlayTest, AReinforcementEndsTheSameAtEveryFrameLength) {
    auto chainOf = [&](float frameTime, HashChain& chain, ZBPlayReport& report, int& freedAt) {
        ZBHeadlessRun::PlaySettings settings;
        settings.level = "SpookRoam";
        settings.seconds = 4.0f;
        settings.frameTime = frameTime;
        settings.onRoundSetUp = [] {
            if (ZBBoonsManager* boons = ZBGameManager::Instance()->boonManager.Get())
                boons->ActiveBoon(BoonsType::reinforcements);
        };
        freedAt = -1;
        settings.afterStep = [&freedAt] {
            ZBGameManager* gm = ZBGameManager::Instance();
            const ZBBoonsManager* boons = gm->boonManager.Get();
            if (freedAt < 0 && gm->ticks > 100 && boons && !boons->waitToEndBoon) freedAt = gm->ticks;
            if (gm->ticks != 100) return;
            EXPECT_TRUE(boons && boons->waitToEndBoon) << "the armed boon holds the taps";
            ZBCommand send;
            send.kind = ZBCommandKind::Boon;
            send.boon = BoonsType::reinforcements;
            send.object = "Level/Spawners/Spawner";
            gm->QueueCommand(send);
        };
        ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        chain = ZBGameManager::Instance()->currentLevelData.Get()->currentChain;
        const ZBBoonsManager* boons = ZBGameManager::Instance()->boonManager.Get();
        ASSERT_NE(boons, nullptr);
        EXPECT_EQ(boons->lastUsedBoonType, BoonsType::reinforcements) << "frames of " << frameTime << " s";
        EXPECT_FALSE(boons->boonIsActive(BoonsType::reinforcements)) << "frames of " << frameTime << " s";
        engine::Application::End();
    };
    HashChain base;
    ZBPlayReport baseReport;
    int baseFreed = -1;
    chainOf(0.02f, base, baseReport, baseFreed);
    // Applied at the start of step 101, and free half a second of steps on.
    EXPECT_EQ(baseFreed, 101 + ZBBoonThunderBolt::StepsPerWait(0.02f));
    for (const float frameTime : {0.01f, 0.04f}) {
        HashChain chain;
        ZBPlayReport report;
        int freed = -1;
        chainOf(frameTime, chain, report, freed);
        const int mismatch = HashChain::FirstMismatch(chain, base);
        auto at = [mismatch](const HashChain& c) {
            const std::optional<HashBlock> block = c.Item(mismatch);
            return block ? block->ToString() : std::string("(none)");
        };
        EXPECT_EQ(mismatch, -1) << "frames of " << frameTime << " s: " << at(chain) << ", at 0.02 s " << at(base);
        EXPECT_EQ(report.ToText(), baseReport.ToText()) << "frames of " << frameTime << " s";
        EXPECT_EQ(freed, baseFreed) << "frames of " << frameTime << " s";
    }
}

// The bundled levels' spell manager hands its burst sound to every pawn a stat spell lands on:
// God Speed over the five bunched pawns of SpellTiming cues the burst on each, and each pawn's
// outer sounds play it.
TEST_F(PlayTest, AStatSpellCastInABundledLevelCuesTheBurstOnEveryPawnItTakes) {
    std::vector<engine::Ref<ZBPawn>> burst;
    std::vector<std::string> sounds;
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "SpellTiming";
    settings.inputScript = ScriptOf("SpellTiming");
    settings.seconds = 6.0f;
    settings.afterStep = [&] {
        for (const ZBStepSound& s : ZBGameManager::Instance()->StepEvents().sounds)
            if (s.kind == ZBStepSound::Kind::Voice && s.voice == ZBStepSound::Voice::SpellBurst) {
                burst.push_back(s.pawn);
                for (const auto& sound : s.burstSounds) sounds.push_back(sound.Get() ? sound->resourceName() : "");
            }
    };
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    ASSERT_EQ(burst.size(), 5u) << report.ToText();
    EXPECT_EQ(sounds, std::vector<std::string>(5, "Audio/Definitions/SpellBurst"));
    for (const engine::Ref<ZBPawn>& pawn : burst) {
        ASSERT_TRUE(pawn.Get());
        const ZBPawnAudio* audio = ZBPawnAudio::Of(*pawn.Get());
        ASSERT_NE(audio, nullptr);
        const ZBAudioController* outer = audio->externalSFX.Get();
        ASSERT_NE(outer, nullptr);
        ASSERT_NE(outer->lastZBAudioDefinition.Get(), nullptr) << "the burst played";
        EXPECT_EQ(outer->lastZBAudioDefinition->resourceName(), "Audio/Definitions/SpellBurst");
    }
}

// --- BarrierPlate ----------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(BarrierPlate, PlayBundledLevel,
                         ::testing::Values(Solution{"BarrierPlate", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(BarrierPlate, PlayRestartReplay, ::testing::Values("BarrierPlate"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(BarrierPlate, PlayRegression,
                         ::testing::Values(Pinned{"BarrierPlate", true, 3, 1190, 0x260264c6u}),
                         [](const auto& info) { return std::string(info.param.level); });

// Whether the last play's barrier is down, and its hole shut.
struct BarrierState {
    bool barrierDown = false;
    bool holeShut = false;
};
BarrierState BarrierAndHole() {
    BarrierState s;
    for (const auto& gap : ZBLevelContext::Current().gapBlocks)
        if (gap && gap->gameObject()->name == "Hole") s.holeShut = gap->gapBlockSolid;
    for (const auto& wall : ZBLevelContext::Current().destructibleObjects)
        if (wall && wall->gameObject()->name == "Barrier")
            if (const ZBTarget* target = wall->thisTarget.Get(); target && target->lifeController)
                s.barrierDown = target->lifeController->IsDead();
    return s;
}

// The plate's one rule knocks the barrier down (the general kind of in-game action, on a target
// of no kind of its own) and shuts the hole past it; without the plate the basic pawns wait at
// the barrier for the whole round.
TEST_F(PlayTest, ThePlateKnocksTheBarrierDownAndShutsTheHole) {
    ZBPlayReport won;
    ASSERT_EQ(Play("BarrierPlate", ScriptOf("BarrierPlate"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_TRUE(BarrierAndHole().barrierDown);
    EXPECT_TRUE(BarrierAndHole().holeShut);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("BarrierPlate", Fixture("BarrierPlate_Ignore.txt"), 60.0f, lost),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_FALSE(BarrierAndHole().barrierDown);
    EXPECT_FALSE(BarrierAndHole().holeShut);
}

// --- BellAltar -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(BellAltar, PlayBundledLevel,
                         ::testing::Values(Solution{"BellAltar", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(BellAltar, PlayRestartReplay, ::testing::Values("BellAltar"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(BellAltar, PlayRegression,
                         ::testing::Values(Pinned{"BellAltar", true, 3, 1083, 0x7bc1236cu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The pawns the last play's altar counted.
int AltarCount() {
    for (const auto& trap : ZBLevelContext::Current().traps)
        if (trap && trap->gameObject()->name == "Button") return trap->detectedPawns;
    return -1;
}

// The altar takes three and the brute on it is one: each basic pawn walking under the bell adds
// one more through the button kind of in-game action, which only counts on an altar a pawn holds.
// Held by nobody, the rings count nothing and the pawns walk into the open hole.
TEST_F(PlayTest, TheBellRingsTheAltarOnlyWhileTheBruteHoldsIt) {
    ZBPlayReport won;
    ASSERT_EQ(Play("BellAltar", ScriptOf("BellAltar"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_EQ(AltarCount(), 3);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("BellAltar", Fixture("BellAltar_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_GE(lost.deaths, 1);
    EXPECT_EQ(AltarCount(), 0);
}

// --- SeesawBell ------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(SeesawBell, PlayBundledLevel,
                         ::testing::Values(Solution{"SeesawBell", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(SeesawBell, PlayRestartReplay, ::testing::Values("SeesawBell"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(SeesawBell, PlayRegression,
                         ::testing::Values(Pinned{"SeesawBell", true, 3, 1003, 0x639d40f0u}),
                         [](const auto& info) { return std::string(info.param.level); });

// How far below the fulcrum the seesaw's near end (3.9 units towards the board) stands.
float SeesawNearEndDrop() {
    for (const auto& ref : ZBLevelContext::Current().physicBodies)
        if (const ZBPhysicBody* body = ref.Get(); body && body->GetComponent<ZBSeesaw>()) {
            const engine::Transform* t = body->transform();
            return t->position().y - t->TransformPoint(engine::Vector3(-3.9f, 0.0f, 0.0f)).y;
        }
    return -1.0f;
}

// The brute on the seesaw's near end tips it onto the stone under that end, and there it stays
// for the round: the far end holds up the bell that shuts the hole. Left alone, the plank stays
// level, the bell is never rung and the pawns walk into the hole.
TEST_F(PlayTest, TheBruteTipsTheSeesawOntoItsStoneAndItsFarEndShutsTheHole) {
    ZBPlayReport won;
    ASSERT_EQ(Play("SeesawBell", ScriptOf("SeesawBell"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_NEAR(SeesawNearEndDrop(), 0.68f, 0.03f) << "resting on the stone, not through it";
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("SeesawBell", Fixture("SeesawBell_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Fall), 1);
    EXPECT_NEAR(SeesawNearEndDrop(), 0.0f, 1e-3f);
}

// --- RamSweep --------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(RamSweep, PlayBundledLevel, ::testing::Values(Solution{"RamSweep", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(RamSweep, PlayRestartReplay, ::testing::Values("RamSweep"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(RamSweep, PlayRegression,
                         ::testing::Values(Pinned{"RamSweep", true, 1, 1270, 0xf4f3cd21u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The ram rides a movement hazard: five passes over the lane from 8 s, then it rests past the
// side cell. Held back until it has stopped, the basic pawns all get home; sent on at once, they
// meet it on the crossing.
TEST_F(PlayTest, TheStoneRamTakesThePawnsThatAreNotHeldBackUntilItStops) {
    const auto ramAtRest = [] {
        const auto& hazards = ZBLevelContext::Current().movementHazards;
        const ZBMovementHazard* ram = hazards.size() == 1 ? hazards[0].Get() : nullptr;
        return ram && ram->idx == static_cast<int>(ram->Movements.size()) &&
               std::abs(ram->transform()->position().z - 10.0f) < 1e-3f;
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("RamSweep", ScriptOf("RamSweep"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_TRUE(ramAtRest());
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("RamSweep", Fixture("RamSweep_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Normal), 1) << lost.ToText();
    EXPECT_LT(lost.pawnsAtGoal, lost.pawnsNeeded);
}

// --- CloudSocket -----------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(CloudSocket, PlayBundledLevel,
                         ::testing::Values(Solution{"CloudSocket", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(CloudSocket, PlayRestartReplay, ::testing::Values("CloudSocket"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(CloudSocket, PlayRegression,
                         ::testing::Values(Pinned{"CloudSocket", true, 1, 835, 0x246db646u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The name of the object the last play's cloud hangs from.
std::string CloudHolder() {
    const auto& clouds = ZBLevelContext::Current().lightningClouds;
    const ZBLightningCloudHazard* cloud = clouds.size() == 1 ? clouds[0].Get() : nullptr;
    const engine::Transform* parent = cloud ? cloud->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->name : "";
}

// The rod walking in under the cloud takes it from its socket through the cloud-owner kind of
// in-game action, and the storm goes where the rod goes, off the lane. Sent away from the cloud,
// the rod leaves it on the socket, where it strikes the pawns walking under it.
TEST_F(PlayTest, TheRodTakesTheStormFromItsSocketOffTheLane) {
    ZBPlayReport won;
    ASSERT_EQ(Play("CloudSocket", ScriptOf("CloudSocket"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    EXPECT_EQ(CloudHolder(), "PawnLightningRod");
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("CloudSocket", Fixture("CloudSocket_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_GE(lost.deaths, 1);
    EXPECT_EQ(CloudHolder(), "Socket");
}

// --- CannonPlate ----------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(CannonPlate, PlayBundledLevel,
                         ::testing::Values(Solution{"CannonPlate", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(CannonPlate, PlayRestartReplay, ::testing::Values("CannonPlate"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(CannonPlate, PlayRegression,
                         ::testing::Values(Pinned{"CannonPlate", true, 1, 759, 0x012e6998u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The shield bearer sent to the plate raises its shield against the cannon as it walks into the
// line of fire, facing the cannon, and lowers it on the plate, which wrecks the cannon; the thorns
// past the crossing then prick every basic pawn, and none dies. Sent back up the lane, the bearer
// leaves the cannon whole, and it shoots the basic pawns crossing its line.
TEST_F(PlayTest, TheBearerCrossesTheLineOfFireShieldUpAndThePlateWrecksTheCannon) {
    struct Seen {
        int defendingSteps = 0, facingTheCannon = 0;
        std::vector<const ZBPawn*> pricked;  // basic pawns seen with the thorns' 40 off their health
    };
    const auto watch = [](Seen& seen) {
        return [&seen] {
            const ZBCannon2* cannon = LevelCannon();
            const ZBPawnManager* pawns = ZBPawnManager::Instance();
            if (!cannon || !pawns) return;
            for (const engine::Ref<ZBPawn>& ref : pawns->pawns) {
                const ZBPawn* p = ref.Get();
                if (!p || !p->gameObject()->activeInHierarchy()) continue;
                if (const ZBPawnShieldOwnerController* shield = p->shieldOwner.Get(); shield && shield->isOnDefendingMode) {
                    seen.defendingSteps += 1;
                    const engine::Vector3 toCannon = cannon->transform()->position() - p->transform()->position();
                    if (engine::Vector3::Dot(p->lookDirection.normalized(), toCannon.normalized()) > 0.9f)
                        seen.facingTheCannon += 1;
                }
                const ZBLifeController* life = p->lifeController.Get();
                if (!p->shieldOwner && life && life->currentLife == life->currentInitialLifeSelected - 40 &&
                    std::find(seen.pricked.begin(), seen.pricked.end(), p) == seen.pricked.end())
                    seen.pricked.push_back(p);
            }
        };
    };
    const auto cannonLife = [] {
        const ZBCannon2* cannon = LevelCannon();
        const ZBTarget* target = cannon ? cannon->GetComponent<ZBTarget>() : nullptr;
        return target ? target->lifeController.Get() : nullptr;
    };

    Seen won;
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "CannonPlate";
    settings.inputScript = ScriptOf("CannonPlate");
    settings.seconds = 60.0f;
    settings.afterStep = watch(won);
    ZBPlayReport report;
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(report.won) << report.ToText();
    EXPECT_EQ(report.deaths, 0);
    EXPECT_GT(won.defendingSteps, 10) << "the shield goes up in the line of fire";
    EXPECT_GT(won.facingTheCannon, 0);
    EXPECT_EQ(won.pricked.size(), 5u) << "every basic pawn is hurt by the thorns, and lives";
    ASSERT_NE(cannonLife(), nullptr);
    EXPECT_TRUE(cannonLife()->IsDead());
    EXPECT_FALSE(LevelCannon()->isActive);
    const engine::Transform* wreck = LevelCannon()->transform()->Find("CannonWreck");
    const engine::Transform* whole = LevelCannon()->transform()->Find("CannonArt");
    ASSERT_TRUE(wreck && whole);
    EXPECT_TRUE(wreck->gameObject()->activeSelf() && !whole->gameObject()->activeSelf()) << "shown wrecked";
    for (const engine::Ref<ZBPawn>& ref : ZBPawnManager::Instance()->pawns)
        if (const ZBPawnShieldOwnerController* shield = ref ? ref->shieldOwner.Get() : nullptr) {
            EXPECT_FALSE(shield->isOnDefendingMode) << "lowered on the plate";
        }
    engine::Application::End();

    Seen lost;
    settings.inputScript = Fixture("CannonPlate_Ignore.txt");
    settings.afterStep = watch(lost);
    ASSERT_EQ(Play(settings, report), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(report.won) << report.ToText();
    EXPECT_GE(report.deaths, 1);
    EXPECT_EQ(lost.defendingSteps, 0);
    ASSERT_NE(cannonLife(), nullptr);
    EXPECT_FALSE(cannonLife()->IsDead());
}

// The bearer parked on the crossing holds its shield up against the cannon, whose balls bounce
// off it and are fired again once they have died. The restarted round starts with every ball
// idle, and fires each shot with the ball the first round fired it with, so it plays step for
// step as the first did.
TEST_F(PlayRestart, BallsOnTheRaisedShieldReplayAfterARestart) {
    std::vector<const engine::GameObject*> fired[2];
    std::vector<const engine::GameObject*>* round = &fired[0];
    std::vector<const engine::GameObject*> wasActive;
    const auto watch = [&] {
        const ZBCannon2* cannon = LevelCannon();
        if (!cannon) return;
        for (const engine::Ref<engine::GameObject>& ref : cannon->poolInSelf) {
            const engine::GameObject* ball = ref.Get();
            const bool was = std::find(wasActive.begin(), wasActive.end(), ball) != wasActive.end();
            if (ball && ball->activeSelf() && !was) round->push_back(ball);
        }
        wasActive.clear();
        for (const engine::Ref<engine::GameObject>& ref : cannon->poolInSelf)
            if (ref.Get() && ref.Get()->activeSelf()) wasActive.push_back(ref.Get());
    };
    ZBHeadlessRun::PlaySettings settings;
    settings.level = "CannonPlate";
    settings.inputScript = Fixture("CannonPlate_Park.txt");
    settings.seconds = 40.0f;
    settings.afterStep = watch;
    ASSERT_EQ(Play(settings, first_), ZBHeadlessRun::PlayStatus::Played) << error_;
    ZBGameManager* gm = ZBGameManager::Instance();
    ASSERT_NE(gm, nullptr);
    level_ = gm->currentLevelData.Get();
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(settings.inputScript, error)) << error;
    gm->Restart(false);
    round = &fired[1];
    wasActive.clear();
    settings.dataRoot = kData;
    ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, settings, "CannonPlate", second_, error)) << error;

    ASSERT_GT(fired[0].size(), 8u) << "the cannon keeps firing at the shield";
    EXPECT_LT(LevelCannon()->poolInSelf.size(), fired[0].size()) << "balls are fired again";
    EXPECT_EQ(fired[1], fired[0]) << "each shot with the same ball";
    const int mismatch = HashChain::FirstMismatch(level_->currentChain, level_->prevChain);
    auto at = [mismatch](const HashChain& chain) {
        const std::optional<HashBlock> block = chain.Item(mismatch);
        return block ? block->ToString() : std::string("(none)");
    };
    EXPECT_EQ(mismatch, -1) << "first round " << at(level_->prevChain) << ", restart " << at(level_->currentChain);
    EXPECT_EQ(second_.ToText(), first_.ToText());
}

// --- ShelfStone ------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(ShelfStone, PlayBundledLevel,
                         ::testing::Values(Solution{"ShelfStone", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(ShelfStone, PlayRestartReplay, ::testing::Values("ShelfStone"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(ShelfStone, PlayRegression,
                         ::testing::Values(Pinned{"ShelfStone", true, 3, 1003, 0xa36ebd5eu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The level's stone, its pit and its shelf, as the last play left them.
struct ShelfStoneState {
    bool holeShut = false;
    bool shelfUp = false;
    bool stoneInPit = false;  // the fill shows in the hole
    float stoneHeight = 0.0f;
};
ShelfStoneState ShelfAndStone() {
    ShelfStoneState s;
    for (const auto& gap : ZBLevelContext::Current().gapBlocks)
        if (gap && gap->gameObject()->name == "Hole") s.holeShut = gap->gapBlockSolid;
    if (const engine::GameObject* shelf = engine::SceneManager::ActiveScene().Find("Shelf")) s.shelfUp = shelf->activeSelf();
    if (const engine::GameObject* fill = engine::SceneManager::ActiveScene().Find("StoneFill")) s.stoneInPit = fill->activeSelf();
    if (const engine::GameObject* stone = engine::SceneManager::ActiveScene().Find("Stone"))
        s.stoneHeight = stone->transform()->position().y;
    return s;
}

// The brute on the plate is what the level's conditional event waits for: it swings the shelf
// away, and the stone, which the resting physics had put to sleep, is woken to fall into the
// hole and fill it. Sent beside the lane, the brute leaves the shelf up; and a stone nothing
// wakes hangs where the shelf was, over the open hole.
TEST_F(PlayTest, TheBruteOnThePlateDropsTheShelfStoneIntoTheHole) {
    ZBPlayReport won;
    ASSERT_EQ(Play("ShelfStone", ScriptOf("ShelfStone"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    ASSERT_EQ(ZBLevelContext::Current().conditionalEvents.size(), 1u);
    EXPECT_TRUE(ZBLevelContext::Current().playerButtons.empty()) << "the conditional event is the only trigger";
    EXPECT_TRUE(ShelfAndStone().holeShut);
    EXPECT_FALSE(ShelfAndStone().shelfUp);
    EXPECT_TRUE(ShelfAndStone().stoneInPit);
    engine::Application::End();

    ZBPlayReport ignored;
    ASSERT_EQ(Play("ShelfStone", Fixture("ShelfStone_Ignore.txt"), 60.0f, ignored),
              ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(ignored.won) << ignored.ToText();
    EXPECT_GE(DeadBy(ZBDamageType::Fall), 1);
    EXPECT_TRUE(ShelfAndStone().shelfUp);
    EXPECT_FALSE(ShelfAndStone().holeShut);
    EXPECT_GT(ShelfAndStone().stoneHeight, 6.0f);
    engine::Application::End();

    ZBHeadlessRun::PlaySettings unwoken;
    unwoken.level = "ShelfStone";
    unwoken.inputScript = ScriptOf("ShelfStone");
    unwoken.seconds = 60.0f;
    unwoken.afterStep = [] {
        for (const auto& wake : ZBLevelContext::Current().wakeUpRigidBodies)
            if (wake) wake->body = nullptr;
    };
    ZBPlayReport hung;
    ASSERT_EQ(Play(unwoken, hung), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_FALSE(hung.won) << hung.ToText();
    EXPECT_FALSE(ShelfAndStone().shelfUp);
    EXPECT_FALSE(ShelfAndStone().holeShut);
    EXPECT_GT(ShelfAndStone().stoneHeight, 6.0f) << "a sleeping stone stays where the shelf held it";
}

// --- CampBridge ------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(CampBridge, PlayBundledLevel,
                         ::testing::Values(Solution{"CampBridge", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(CampBridge, PlayRestartReplay, ::testing::Values("CampBridge"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(CampBridge, PlayRegression,
                         ::testing::Values(Pinned{"CampBridge", true, 3, 1003, 0x8890f461u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The camp's hole and fire as the last play left them.
struct CampBridgeState {
    bool holeShut = false;
    bool fireLit = false;
    int inCamp = -1;
};
CampBridgeState CampAndHole() {
    CampBridgeState s;
    for (const auto& gap : ZBLevelContext::Current().gapBlocks)
        if (gap && gap->gameObject()->name == "Hole") s.holeShut = gap->gapBlockSolid;
    if (const engine::GameObject* fire = engine::SceneManager::ActiveScene().Find("CampFire")) s.fireLit = fire->activeSelf();
    if (ZBLevelContext::Current().camps.size() == 1)
        if (const ZBCampController* camp = ZBLevelContext::Current().camps[0].Get()) s.inCamp = camp->currPawns;
    return s;
}

// The brute walking into the camp fills it, and the full camp lays the bridge for the round:
// sent a quarter second early or late, or sent out of the camp again before the pawns come
// (HoldPlate's moves, which lose there), it still wins. Sent beside the lane, it leaves the
// camp empty, early or late, and the pawns walk into the open hole.
TEST_F(PlayTest, TheBruteFillingTheCampLaysTheBridgeForTheRound) {
    std::vector<std::string> written;
    const auto sendAt = [&](float at, int x, int y) {
        char text[160];
        std::snprintf(text, sizeof text, "%.2f press 160 160\n%.2f release 160 160\n%.2f press %d %d\n%.2f release %d %d\n",
                      at, at + 0.06f, at + 0.5f, x, y, at + 0.56f, x, y);
        written.push_back(WriteTempFile("zb_play_camp_send" + std::to_string(written.size()) + ".txt", text));
        return written.back();
    };
    const struct {
        const char* name;
        std::string script;
        bool won;
        int inCamp;  // at the end
    } cases[] = {
        {"recorded", ScriptOf("CampBridge"), true, 1},
        {"a quarter second early", sendAt(2.75f, 415, 1226), true, 1},
        {"a quarter second late", sendAt(3.25f, 415, 1226), true, 1},
        {"sent out again", Fixture("HoldPlate_Leave.txt"), true, 0},
        {"beside the lane", Fixture("CampBridge_Ignore.txt"), false, 0},
        {"beside the lane, late", sendAt(3.25f, 514, 1129), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBPlayReport report;
        ASSERT_EQ(Play("CampBridge", c.script, 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_EQ(report.won, c.won) << report.ToText();
        EXPECT_EQ(CampAndHole().holeShut, c.won);
        EXPECT_EQ(CampAndHole().fireLit, c.won);
        EXPECT_EQ(CampAndHole().inCamp, c.inCamp);
        if (c.won) {
            EXPECT_EQ(report.deaths, 0) << report.ToText();
        } else {
            EXPECT_EQ(report.pawnsAtGoal, 0) << report.ToText();
            EXPECT_GE(DeadBy(ZBDamageType::Fall), 1);
        }
        engine::Application::End();
    }
    for (const std::string& path : written) std::remove(path.c_str());
}

// --- PlateAgain ------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(PlateAgain, PlayBundledLevel,
                         ::testing::Values(Solution{"PlateAgain", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(PlateAgain, PlayRestartReplay, ::testing::Values("PlateAgain"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(PlateAgain, PlayRegression,
                         ::testing::Values(Pinned{"PlateAgain", true, 3, 1003, 0xeb838bb9u}),
                         [](const auto& info) { return std::string(info.param.level); });

// How far the last play's plate has been thrown: -1 not at all, 0 once, 1 twice.
int PlateThrows() {
    const auto switchers = ZBUtils::FindAllComponents<ZBSwitcher>(true);
    return switchers.size() == 1 ? switchers[0]->currentState : -2;
}

// The brute's step on the plate throws it once (the spikes go out); only the player's tap on
// the brute standing there throws it again (the hole shuts and the spikes wake). Not tapped,
// the hole stays open; tapped while pawns are still short of the spikes, they are killed there.
TEST_F(PlayTest, TheTapOnTheBruteThrowsThePlateAgain) {
    const struct {
        const char* script;
        bool won;
        int throws;
    } cases[] = {
        {"", true, 1},
        {"PlateAgain_Ignore.txt", false, 0},
        {"PlateAgain_Early.txt", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.script ? c.script : "solution");
        ZBPlayReport report;
        const std::string script = *c.script ? Fixture(c.script) : ScriptOf("PlateAgain");
        ASSERT_EQ(Play("PlateAgain", script, 60.0f, report), ZBHeadlessRun::PlayStatus::Played) << error_;
        EXPECT_EQ(report.won, c.won) << report.ToText();
        EXPECT_EQ(report.deaths == 0, c.won) << report.ToText();
        EXPECT_EQ(PlateThrows(), c.throws);
        if (&c != &cases[std::size(cases) - 1]) engine::Application::End();
    }
}

// --- PlankPile -------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(PlankPile, PlayBundledLevel,
                         ::testing::Values(Solution{"PlankPile", 1, {}, "goal reached"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(PlankPile, PlayRestartReplay, ::testing::Values("PlankPile"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(PlankPile, PlayRegression,
                         ::testing::Values(Pinned{"PlankPile", true, 1, 485, 0x1e3e96ccu}),
                         [](const auto& info) { return std::string(info.param.level); });

// The builder lands with an empty stock: only the planks it takes from the pile on the bank
// let it bridge the gap. Sent straight to the gap's bank, it has nothing to lay, the gap stays
// open and the basic pawns walk into it.
TEST_F(PlayTest, TheBuilderBridgesTheGapOnlyWithThePlanksFromThePile) {
    const auto pileAndGap = [](bool& picked, bool& laid) {
        const auto& piles = ZBLevelContext::Current().planksRefills;
        ASSERT_EQ(piles.size(), 1u);
        picked = piles[0]->picked;
        const auto& gaps = ZBLevelContext::Current().gapBuilderBlocks;
        ASSERT_EQ(gaps.size(), 1u);
        const engine::GameObject* planks = gaps[0]->planks.Get();
        ASSERT_NE(planks, nullptr);
        laid = planks->activeSelf();
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("PlankPile", ScriptOf("PlankPile"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.deaths, 0);
    bool picked = false, laid = false;
    pileAndGap(picked, laid);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(laid);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("PlankPile", Fixture("PlankPile_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_GE(lost.deaths, 1);
    pileAndGap(picked, laid);
    EXPECT_FALSE(picked);
    EXPECT_FALSE(laid);
}

// --- TrapDoor --------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(TrapDoor, PlayBundledLevel,
                         ::testing::Values(Solution{"TrapDoor", 3, {true, true}, "star conditions held"}),
                         [](const auto& info) { return std::string(info.param.level); });
INSTANTIATE_TEST_SUITE_P(TrapDoor, PlayRestartReplay, ::testing::Values("TrapDoor"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(TrapDoor, PlayRegression,
                         ::testing::Values(Pinned{"TrapDoor", true, 3, 1083, 0x57b4d247u}),
                         [](const auto& info) { return std::string(info.param.level); });

// The trapdoor, a stand-alone timed trap ticked with the step, opens under the first pawn on it
// and is armed again long after it shut: the brute sent across springs it and falls, and the
// basic pawns cross the shut door. Left armed, it opens under the stream.
TEST_F(PlayTest, TheBruteSpringsTheTrapdoorSoTheStreamCrossesItShut) {
    const auto door = []() -> const ZBTrap* {
        const auto& traps = ZBLevelContext::Current().timedTraps;
        return traps.size() == 1 ? traps[0].Get() : nullptr;
    };
    ZBPlayReport won;
    ASSERT_EQ(Play("TrapDoor", ScriptOf("TrapDoor"), 60.0f, won), ZBHeadlessRun::PlayStatus::Played) << error_;
    EXPECT_TRUE(won.won) << won.ToText();
    EXPECT_EQ(won.pawnsAtGoal, 5);
    EXPECT_EQ(won.deaths, 1);  // the brute
    ASSERT_NE(door(), nullptr);
    engine::Application::End();

    ZBPlayReport lost;
    ASSERT_EQ(Play("TrapDoor", Fixture("TrapDoor_Ignore.txt"), 60.0f, lost), ZBHeadlessRun::PlayStatus::Played)
        << error_;
    EXPECT_FALSE(lost.won) << lost.ToText();
    EXPECT_EQ(lost.pawnsAtGoal, 0);
    EXPECT_GE(lost.deaths, 1);
    ASSERT_NE(door(), nullptr);
    EXPECT_TRUE(door()->wasTriggered);  // open under the stream when the round ended
}

}  // namespace
}  // namespace zbtest
