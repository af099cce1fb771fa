#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "ai/ZBPawnAI.h"
#include "board/ZBBoardPawn.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "level/ZBGameStats.h"
#include "level/ZBWorldManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "support/LevelFixture.h"
#include "support/LevelRules.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

using engine::Application;

// Stands on a ground as a basic pawn would, without being one.
class StandingBasicPawn : public engine::Script, public iZBBoardPawn {
    ZB_TYPE(StandingBasicPawn, engine::Script)
public:
    engine::Vector3 BoardPhysicPosition() const override { return transform()->position(); }
    ZBPawnType BoardPawnType() const override { return ZBPawnType::PawnBasic; }
};

// Keeps released pawns where they were placed: without an AI to walk them off, a pawn
// standing on the spawn tiles would hold every later release back, which these tests of
// the release itself do not want.
class FreezesReleasedPawns : public iSpawnerCallbackReceiver {
public:
    void OnSpawnedPawn(ZBPawn* pawn) override {
        if (ZBPawnMovement* movement = pawn ? pawn->movement.Get() : nullptr) movement->StopSimulation();
    }
};

// The pawns level: RoundSpawner (team 0) holds a burst of 12 basic pawns, 0.5 s start delay
// and 0.2 s between pawns; StreamSpawner (team 1) releases a pawn every second.
class ZBSpawnerLevelTest : public LevelFixture {
protected:
    ZBGameManager* LoadPawns() { return Load("scenes/Levels/Pawns"); }
    // After set-up, when the spawners are registered.
    void FreezeReleases() {
        for (const auto& ref : ZBLevelContext::Current().spawners)
            if (ZBSpawner* s = ref.Get()) s->callbackUsers.push_back(&freezer_);
    }
    FreezesReleasedPawns freezer_;

    static ZBSpawner* Spawner(std::string_view name) {
        for (const auto& ref : ZBLevelContext::Current().spawners)
            if (ZBSpawner* s = ref.Get(); s && s->gameObject()->name == name) return s;
        return nullptr;
    }
    static void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Application::RunFrame(kFrame);
    }
    static void RunPastIntro(ZBGameManager& gm) {
        while (gm.time < gm.introTime) Application::RunFrame(kFrame);
        Application::RunFrame(kFrame);
    }
};

TEST_F(ZBSpawnerLevelTest, AtRoundStartTheTeamZeroSpawnerReleasesItsDozenWhileWaiting) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    FreezeReleases();
    ZBSpawner* round = Spawner("RoundSpawner");
    ZBSpawner* stream = Spawner("StreamSpawner");
    ASSERT_TRUE(round && stream);
    EXPECT_EQ(round->numSpawnedUnits, 0);  // nothing during the intro
    // Frozen where they were released, the spawners' pawns may fill them: a late one is put
    // down anyway, and its spawner says it is too small.
    engine::LogCapture log;
    RunPastIntro(*gm);
    ASSERT_EQ(gm->gameState, ZBGameState::Waiting);
    EXPECT_EQ(round->spawnQueue.size(), 12u);

    RunSeconds(0.4f);
    EXPECT_EQ(round->numSpawnedUnits, 0);  // the start delay
    RunSeconds(0.2f);
    EXPECT_EQ(round->numSpawnedUnits, 1);
    RunSeconds(2.6f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), log.Count(engine::LogLevel::Warning, "spawners size is not big"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(round->numSpawnedUnits, 12);
    EXPECT_EQ(round->pawns.size(), 12u);

    const ZBPawnManager* manager = ZBPawnManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::set<int> indices;
    for (const auto& ref : round->pawns) {
        const ZBPawn* pawn = ref.Get();
        ASSERT_NE(pawn, nullptr);
        indices.insert(pawn->pawnIndex);
        EXPECT_TRUE(manager->IsPawnInPlay(pawn->pawnIndex));
        EXPECT_EQ(pawn->pawnType, ZBPawnType::PawnBasic);
        EXPECT_EQ(pawn->comesFromSpawner.Get(), round);
        const engine::Vector3 p = pawn->physicPosition();
        EXPECT_TRUE(round->bounds.Contains(engine::Vector3(p.x, round->bounds.center.y, p.z)));
        EXPECT_FLOAT_EQ(p.y, round->bounds.center.y + 1.0f);
    }
    EXPECT_EQ(indices.size(), 12u);  // twelve different pawns

    // Team 1 is not gated: its queue has released about one pawn a second since the round began.
    const int streamed = stream->numSpawnedUnits;
    EXPECT_GE(streamed, 3);
    RunSeconds(3.0f);
    EXPECT_GE(stream->numSpawnedUnits - streamed, 2);
    EXPECT_LE(stream->numSpawnedUnits - streamed, 3);
    EXPECT_EQ(round->numSpawnedUnits, 12);  // the dozen is the whole round
}

// A burst larger than a round can release makes only the round's worth of pawns up front.
TEST_F(ZBSpawnerLevelTest, ABigBurstReservesNoMoreThanTheRoundsLimit) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* go = engine::SceneManager::ActiveScene().Find("RoundSpawner");
    ZBSpawner* round = go ? go->GetComponent<ZBSpawner>() : nullptr;
    ASSERT_NE(round, nullptr);
    ASSERT_EQ(round->unitSpawnLimit, 20);
    round->initialPawns[0].count = 1000;  // before the level's start routine runs
    RunUntilSetUp(*gm);
    const ZBPawnManager* manager = ZBPawnManager::Instance();
    ASSERT_NE(manager, nullptr);
    // 20 for the round spawner; the stream spawner's own pawns come on top.
    EXPECT_LT(manager->numPawns, 100);
}

TEST_F(ZBSpawnerLevelTest, PerSecondStreamsOnePawnASecondTowardsTheGoal) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    zbtest::Rules(*gm).spawnType = SpawnTypes::PerSecond;  // before the level starts, as a game mode's rule would
    RunUntilSetUp(*gm);
    FreezeReleases();
    ZBSpawner* round = Spawner("RoundSpawner");
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->spawnQueue.empty());  // no bursts in this mode
    EXPECT_FLOAT_EQ(round->delayBetweenPawns, gm->rules().spawnTypeDelayBetweenPawns);
    RunPastIntro(*gm);

    RunSeconds(0.1f);
    EXPECT_EQ(round->numSpawnedUnits, 1);  // the countdown starts elapsed
    EXPECT_TRUE(round->alreadySpawnedUnits);
    RunSeconds(4.0f);
    EXPECT_GE(round->numSpawnedUnits, 4);
    EXPECT_LE(round->numSpawnedUnits, 5);

    const ZBTargetVolume* goal = round->targetsVolumes.at(0).Get();
    ASSERT_NE(goal, nullptr);
    for (const auto& ref : round->pawns) {
        const ZBPawn* pawn = ref.Get();
        ASSERT_TRUE(pawn && pawn->ai2);
        // The point SetPawnGoal sends pawns to, one unit above the volume.
        EXPECT_EQ(pawn->ai2->GetGoalPosition(), goal->GetPositionToGo(pawn->physicPosition()));
    }
}

TEST_F(ZBSpawnerLevelTest, EveryReleasedPawnTakesTheSpawnersAxisLocks) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ZBSpawner* round = Spawner("RoundSpawner");
    ASSERT_NE(round, nullptr);
    struct Case {
        bool x, z;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        round->lockXMove = c.x;
        round->lockZMove = c.z;
        ZBPawn* pawn = round->CreatePawn(true, engine::Vector3::zero, ZBPawnType::PawnBasic, 0);
        ASSERT_TRUE(pawn && pawn->movement);
        EXPECT_EQ(pawn->movement->lockXMovements, c.x);
        EXPECT_EQ(pawn->movement->lockZMovements, c.z);
        ZBPawnManager::Instance()->FreePawn(pawn);  // the next case reuses it
    }
}

// The spawner's list holds each pawn once, in release order, however often the pool hands it
// back in a round, and starts empty with each round.
TEST_F(ZBSpawnerLevelTest, APawnReleasedAgainIsListedOnceUntilTheNextRound) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ZBSpawner* round = Spawner("RoundSpawner");
    ASSERT_NE(round, nullptr);
    round->Restart(0);
    ASSERT_TRUE(round->pawns.empty());
    const auto release = [&] { return round->CreatePawn(false, engine::Vector3::zero, ZBPawnType::PawnBasic, 0); };
    ZBPawn* first = release();
    ASSERT_NE(first, nullptr);
    ZBPawnManager::Instance()->FreePawn(first);
    ASSERT_EQ(release(), first);  // the pool hands the same pawn back
    ZBPawn* second = release();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(round->pawns.size(), 2u);
    EXPECT_EQ(round->pawns[0].Get(), first);
    EXPECT_EQ(round->pawns[1].Get(), second);
    ZBPawnManager::Instance()->FreePawn(first);
    ZBPawnManager::Instance()->FreePawn(second);
    round->Restart(0);
    ASSERT_TRUE(round->pawns.empty());
    ZBPawn* again = release();
    ASSERT_TRUE(again == first || again == second);
    ASSERT_EQ(round->pawns.size(), 1u);  // a new round lists a pawn of the last one again
    EXPECT_EQ(round->pawns[0].Get(), again);
}

TEST_F(ZBSpawnerLevelTest, ABasicPawnOnTheSpawnTilesHoldsTheQueueBack) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ZBSpawner* round = Spawner("RoundSpawner");
    ASSERT_NE(round, nullptr);
    engine::LogCapture log;
    EXPECT_TRUE(round->ShouldContinueSpawn(zbtest::Step(0.02f)));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No surface tile"), 0);  // the board is under it
    ZBTileGroup* group = round->spawnerTileGroup.Get();
    ASSERT_NE(group, nullptr);
    ZBGround* ground = group->GetGround();
    ASSERT_NE(ground, nullptr);

    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    ground->pawnsOverPlatform.emplace_back(blocker->AddComponent<StandingBasicPawn>());
    RunPastIntro(*gm);
    RunSeconds(1.0f);
    EXPECT_EQ(round->numSpawnedUnits, 0);
    ASSERT_EQ(round->spawnQueue.size(), 12u);
    EXPECT_FLOAT_EQ(round->spawnQueue[0].timer, round->spawnQueue[0].timeToSpawn);
    EXPECT_FLOAT_EQ(round->spawnQueue[1].timer, 0.0f);  // entries behind it wait

    ground->pawnsOverPlatform.clear();
    Application::RunFrame(kFrame);
    EXPECT_EQ(round->numSpawnedUnits, 1);
}

}  // namespace
}  // namespace zbtest


namespace zbtest {
namespace {

// The level-wide cap counts living basic pawns through the per-step recount of the team stats.
TEST_F(ZBSpawnerLevelTest, TheCapOnPawnsAliveHoldsTheReleaseAcrossTheLevel) {
    ZBGameManager* gm = LoadPawns();
    ASSERT_NE(gm, nullptr);
    zbtest::Rules(*gm).limitMaxPawnsAliveAtSameTime = true;
    zbtest::Rules(*gm).maxPawnsAliveAtSameTime = 5;
    RunUntilSetUp(*gm);
    FreezeReleases();
    RunPastIntro(*gm);
    RunSeconds(4.0f);
    ZBSpawner* round = Spawner("RoundSpawner");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(gm->gameStats->teamStats.at(0).basicPawnsAlive, 5);
    EXPECT_EQ(round->numSpawnedUnits, 5);
    EXPECT_EQ(gm->gameStats->teamStats.at(0).pawnsActive, 5);
}

}  // namespace
}  // namespace zbtest
