// The levels of levers, plates and blocks, and the hazards they hold back: from the sliding
// block to the roaming spook.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/HashChain.h"
#include "core/ZBUtils.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "level_objects/ZBLevelContext.h"
#include "board/ZBTileGroup.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBSpookController.h"
#include "level_objects/ZBSwitcher.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_objects/ZBFenceRotate.h"
#include "pawns/ZBLifeController.h"
#include "level_objects/ZBForceTrap.h"
#include "pawns/ZBPawn.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/ZBAudioController.h"
#include "pawns/ZBPawnManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ScriptableLevelData.h"
#include "support/DataCopy.h"
#include "level_objects/ZBPlayerButton.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/ZBPawnMovement.h"
#include "level_objects/ZBFog.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFragmentBody.h"
#include "level_objects/ZBWater.h"

#include "level/PlayFixture.h"

namespace zbtest::play {
namespace {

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
    // 17 s: before the loss, whose end waits in frame time.
    HashChain base;
    ZBPlayReport baseReport;
    PlayForChain("HoldPlate", script, 17.0f, 0.02f, base, baseReport);
    EXPECT_GT(baseReport.deaths, 0) << "the plate left empty opens the hole: " << baseReport.ToText();
    ExpectTheSameStepsAtOtherFrameLengths("HoldPlate", script, 17.0f, base, baseReport);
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

}  // namespace
}  // namespace zbtest::play
