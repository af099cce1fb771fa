// The levels of the special pawns, the spells, the boons and the hints: each is won only
// through its pawn's ability or its spell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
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
#include "level_objects/ZBLevelContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBSpookController.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/DroppableVisualItem.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "player/ZBPuzzleProgressManager.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBBoonThunderBolt.h"
#include "engine/render/Camera.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ScriptableLevelData.h"
#include "support/DataCopy.h"
#include "support/LevelFixture.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBShieldGraphics.h"
#include "presentation/audio/ZBAudioDefinition.h"

#include "level/PlayFixture.h"

namespace zbtest::play {
namespace {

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

}  // namespace
}  // namespace zbtest::play
