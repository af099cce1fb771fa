// Plays that must come out the same: at other frame lengths, after a restart, without the
// looks, and at each bundled level's pinned run hash.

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

// --- Frame schedules -----------------------------------------------------------------------------

// Frames of another length run the same steps when every tap lands on the same step: the
// chain of step records matches step for step. A tap between two frames of the longer
// schedule lands a step later, and the runs part from there.
TEST_F(PlayTest, OtherFrameLengthsRunTheSameStepsWhenTheTapsLandAlike) {
    // 12 s: before the win, whose end waits in frame time.
    const std::string even = Fixture("Tutorial3EvenFrames.txt");
    HashChain base;
    ZBPlayReport baseReport;
    PlayForChain("Tutorial3", even, 12.0f, 0.02f, base, baseReport);
    EXPECT_EQ(baseReport.steps, 600);
    EXPECT_GT(baseReport.pawnsAtGoal, 0) << "the taps sent the pawns";
    ExpectTheSameStepsAtOtherFrameLengths("Tutorial3", even, 12.0f, base, baseReport);
    // The tap that starts the run released at 2.54 s, between two frames of 0.04 s: it lands
    // on the frame of 2.56 s, a step later.
    const std::string between = WriteTempFile("zb_play_between_frames.txt",
                                              "2.00 press 160 160\n2.08 release 160 160\n"
                                              "2.48 press 369 1297\n2.54 release 358 1307\n");
    HashChain late, onTime;
    ZBPlayReport lateReport, onTimeReport;
    PlayForChain("Tutorial3", between, 12.0f, 0.04f, late, lateReport);
    PlayForChain("Tutorial3", between, 12.0f, 0.02f, onTime, onTimeReport);
    EXPECT_NE(HashChain::FirstMismatch(late, onTime), -1);
    EXPECT_EQ(HashChain::FirstMismatch(late, base), -1) << "as if released at 2.56 s";
    EXPECT_EQ(lateReport.steps, onTimeReport.steps);
    std::remove(between.c_str());
}

// --- Replays -----------------------------------------------------------------------------------

TEST_F(PlayRestart, TheNewRoundRecordsItsOwnChainBesideTheLastOne) {
    ASSERT_NO_FATAL_FAILURE(PlayTwice("Tutorial1"));
    // At the restart the first round's chain became the previous one.
    EXPECT_EQ(level_->prevChain.Count(), first_.hashBlocks);
    EXPECT_EQ(ZBPlayReport::RunHash(level_->prevChain), first_.runHash);
    EXPECT_EQ(level_->currentChain.Count(), second_.hashBlocks);
    EXPECT_EQ(ZBPlayReport::RunHash(level_->currentChain), second_.runHash);
    EXPECT_EQ(level_->firstMismatch, HashChain::FirstMismatch(level_->currentChain, level_->prevChain));
}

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

}  // namespace
}  // namespace zbtest::play
