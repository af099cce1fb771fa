// The levels of the contraptions the brute and the plates work: barriers, bells, seesaws, the
// ram, the storm's socket, the cannon's plate, the shelf, the camp, the plank pile, the trapdoor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "board/ZBGround.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBInGameConditionalEventSystem.h"
#include "level_objects/ZBMovementHazard.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBFanController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Mesh.h"
#include "level_objects/ZBPlayerButton.h"
#include "level_objects/ZBSwitcher.h"
#include "level_objects/ZBTrapController.h"
#include "level/ZBWorldManager.h"
#include "engine/ui/UiQuery.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBSnowBall.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBFenceRotate.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBTrap.h"
#include "level_objects/ZBRopeBridge.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/ZBAudioController.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBPhysicBody.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBBoonThunderBolt.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ScriptableLevelData.h"
#include "support/DataCopy.h"
#include "support/LevelFixture.h"
#include "level_objects/ZBWakeUpRigidBody.h"

#include "level/PlayFixture.h"

namespace zbtest::play {
namespace {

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
}  // namespace zbtest::play
