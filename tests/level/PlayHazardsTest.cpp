// The levels of the hazards and the first level objects: traps, ghosts, coins, cannons, snow,
// pinatas, sharks, the rope bridge, lightning, the leap gap and the fan.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "level_objects/ZBLevelContext.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFanController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBTrapController.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBSnowBall.h"
#include "pawns/ZBTemperatureController.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBPinata.h"
#include "level_objects/ZBRopeBridge.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/ZBAudioController.h"
#include "pawns/ZBPawnManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "level/ZBGameStats.h"
#include "pawns/ZBPawnMovement.h"

#include "level/PlayFixture.h"

namespace zbtest::play {
namespace {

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

}  // namespace
}  // namespace zbtest::play
