/*
 * Drives a single spawner by hand, without a board or a running level, to check the queue it
 * builds and the conditions for releasing from it. The fixture supplies a dormant game manager and
 * pawn manager, and each test sets the spawner's public fields before calling it. Restart turns
 * the bursts into a queue, FixedTick advances that queue by one step, and ShouldContinueSpawn
 * answers whether a release may go ahead. The game state, rules, team counts and random generator
 * are shared through the manager, so a test changes them there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "core/ZBLayer.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

// A spawner beside a dormant level root, with no board and no pawn manager: enough for the
// queue it builds and the gates it applies.
class ZBSpawnerTest : public EngineFixture {
protected:
    // The engine fixture has to be up before the root can be created, and the pawn manager is
    // cleared last so that each test starts without one in the context.
    void SetUp() override {
        EngineFixture::SetUp();
        gm = CreateDormantRoot();
        // Two teams, because the cap test writes to the counts of both team 0 and team 1.
        gm->gameStats->teamStats.assign(2, ZBTeamStats{});
        ZBLevelContext::Current().pawnManager = nullptr;
    }
    // Drops the context's pointer to the root before the base class takes the engine down, so that
    // it isn't left pointing at the root.
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // Makes a spawner with fixed delays that the tests count on: 0.5 s before the first pawn and
    // 0.2 s between pawns. It may be called several times in a test; the spawners then share one
    // root and one pawn manager.
    ZBSpawner* MakeSpawner(std::vector<SpawnerBurstData> bursts) {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        ZBSpawner* s = go->AddComponent<ZBSpawner>();
        s->initialPawns = std::move(bursts);
        // The spawner reaches the root through a pawn manager; the registry's Init hands it one.
        if (!pawns_) pawns_ = CreateDormantPawnManager(gm);
        s->manager = pawns_;
        s->initialDelay = 0.5f;
        s->delayBetweenPawns = 0.2f;
        return s;
    }

    ZBGameManager* gm = nullptr;
    // Made by the first MakeSpawner call and reused by later ones in the same test.
    ZBPawnManager* pawns_ = nullptr;
};

std::vector<ZBPawnType> QueuedTypes(const ZBSpawner& s) {
    std::vector<ZBPawnType> out;
    for (const SpawnData& e : s.spawnQueue) out.push_back(e.type);
    return out;
}

TEST_F(ZBSpawnerTest, TheRoundsQuotaIsCutByTheLimitAndReplacedByTheForcedCount) {
    constexpr ZBPawnType B = ZBPawnType::PawnBasic, X = ZBPawnType::PawnBomber;
    // A positive limit caps the requested number, a positive force replaces the result, and the
    // bursts bound what can be queued. Requesting 12 under a limit of 20 takes all 10 basic pawns
    // and 2 of the 5 bombers; a limit of 8 ends inside the first burst.
    struct Case {
        int requested, limit, force;
        std::vector<ZBPawnType> expected;
    };
    auto n = [](int count, ZBPawnType t) { return std::vector<ZBPawnType>(static_cast<size_t>(count), t); };
    auto cat = [](std::vector<ZBPawnType> a, const std::vector<ZBPawnType>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {12, 20, 0, cat(n(10, B), n(2, X))},
        {12, 8, 0, n(8, B)},
        {50, 20, 3, n(3, B)},
        {50, 0, 0, cat(n(10, B), n(5, X))},  // no limit: only the bursts bound it
        {9999999, 20, 0, cat(n(10, B), n(5, X))},
        {0, 20, 0, {}},
    };
    for (const Case& c : cases) {
        // A new spawner for each case, so that no queue or start delay carries over from the case
        // before.
        ZBSpawner* s = MakeSpawner({{B, 10, {}}, {X, 5, {}}});
        s->unitSpawnLimit = c.limit;
        s->forceSpawnCount = c.force;
        s->Restart(c.requested);
        EXPECT_EQ(QueuedTypes(*s), c.expected) << "requested " << c.requested << " limit " << c.limit;
    }
}

TEST_F(ZBSpawnerTest, OnlyTheFirstEntryOfTheLevelWaitsTheStartDelay) {
    ZBSpawner* s = MakeSpawner({{ZBPawnType::PawnBasic, 2, {}}, {ZBPawnType::PawnBomber, 1, {}}});
    s->restartDelay = 0.3f;
    s->Init(nullptr);  // no registry: nothing is reserved up front
    // The first pass is the level's first round and uses initialDelay, the second uses
    // restartDelay. Each time counts from when the entry reaches the front, so the first round's
    // pawns are due at 0.5, 0.7 and 0.9 s.
    for (float expectedFirst : {0.5f, 0.3f}) {
        s->Restart(20);
        ASSERT_EQ(s->spawnQueue.size(), 3u);
        EXPECT_FLOAT_EQ(s->spawnQueue[0].timeToSpawn, expectedFirst);
        // An entry expires one second after it was due.
        EXPECT_FLOAT_EQ(s->spawnQueue[0].timeToDeactive, expectedFirst + 1.0f);
        EXPECT_FLOAT_EQ(s->spawnQueue[1].timeToSpawn, 0.2f);
        EXPECT_FLOAT_EQ(s->spawnQueue[2].timeToSpawn, 0.2f);  // across bursts too
    }
}

TEST_F(ZBSpawnerTest, EachRestartDrawsOneValueFromTheRootsGenerator) {
    ZBSpawner* a = MakeSpawner({});
    ZBSpawner* b = MakeSpawner({});
    // Set after both spawners exist, so that only the two restarts below can move the generator
    // on.
    gm->rng.SetState(ZBGameManager::kRoundSeed);
    a->Restart(1);
    b->Restart(1);
    // Replays the draws by hand. The first child belongs to a and the second to b, so the order of
    // the restarts decides which sequence a spawner gets.
    SeededRandom expected(ZBGameManager::kRoundSeed);
    const SeededRandom ea = expected.CreateChild();
    const SeededRandom eb = expected.CreateChild();
    EXPECT_EQ(a->rng.state(), ea.state());
    EXPECT_EQ(b->rng.state(), eb.state());
    // Equal states show that the restarts took these two draws and nothing more from the root.
    EXPECT_EQ(gm->rng.state(), expected.state());
}

TEST_F(ZBSpawnerTest, ATeamZeroQueueOnlyRunsWhileTheRoundWaits) {
    struct Case {
        int team;
        ZBGameState state;
        bool runs;
    };
    const std::vector<Case> cases = {
        {0, ZBGameState::Waiting, true},  {0, ZBGameState::Running, false}, {0, ZBGameState::GameIntro, false},
        {0, ZBGameState::Ended, false},   {0, ZBGameState::Paused, false},  {1, ZBGameState::Running, true},
        {1, ZBGameState::GameIntro, true},
    };
    for (const Case& c : cases) {
        ZBSpawner* s = MakeSpawner({{ZBPawnType::PawnBasic, 1, {}}});
        s->teamIdx = c.team;
        s->Restart(1);
        gm->gameState = c.state;
        // The 0.1 s step is shorter than the 0.5 s start delay, so the entry can't be released and
        // its timer alone shows whether the queue ran.
        s->FixedTick(zbtest::Step(0.1f));
        ASSERT_EQ(s->spawnQueue.size(), 1u);
        EXPECT_FLOAT_EQ(s->spawnQueue[0].timer, c.runs ? 0.1f : 0.0f) << "team " << c.team;
    }
}

TEST_F(ZBSpawnerTest, ThePawnsAliveCapHoldsReleasesBack) {
    ZBSpawner* s = MakeSpawner({});
    engine::LogCapture log;  // no board here: the hold-back warning is expected
    EXPECT_TRUE(s->ShouldContinueSpawn(zbtest::Step(0.02f)));
    zbtest::Rules(*gm).limitMaxPawnsAliveAtSameTime = true;
    zbtest::Rules(*gm).maxPawnsAliveAtSameTime = 3;
    gm->gameStats->teamStats[0].basicPawnsAlive = 2;
    EXPECT_TRUE(s->ShouldContinueSpawn(zbtest::Step(0.02f)));
    gm->gameStats->teamStats[0].basicPawnsAlive = 3;
    // The cap is reached at equality: 2 alive under a cap of 3 lets a release through, 3 alive
    // doesn't.
    EXPECT_FALSE(s->ShouldContinueSpawn(zbtest::Step(0.02f)));
    gm->gameStats->teamStats[1].basicPawnsAlive = 0;  // only team 0's count is read
    EXPECT_FALSE(s->ShouldContinueSpawn(zbtest::Step(0.02f)));
    // The count is still 3 here, so it is the flag that switches the cap off.
    zbtest::Rules(*gm).limitMaxPawnsAliveAtSameTime = false;
    EXPECT_TRUE(s->ShouldContinueSpawn(zbtest::Step(0.02f)));
}

// Without a surface tile near it the spawner has no tile group to test for pawns standing
// on it: it says so once and releases without the hold-back.
TEST_F(ZBSpawnerTest, NoTileNearbyWarnsOnceAndSkipsTheHoldBack) {
    ZBSpawner* s = MakeSpawner({});
    engine::LogCapture log;
    // Three calls but one message below: a failed search for a tile is reported the first time
    // only.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s->ShouldContinueSpawn(zbtest::Step(0.02f)));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No surface tile within 4 units"), 1);
    EXPECT_EQ(s->spawnerTileGroup.Get(), nullptr);
}

TEST_F(ZBSpawnerTest, AShorterStreamDelayKeepsTheElapsedPart) {
    ZBSpawner* s = MakeSpawner({});
    s->delayBetweenPawns = 0.2f;
    s->timeForNextPawn = 0.15f;
    // Of the old 0.2 s, 0.15 s remained, so 0.05 s had passed. Taking that off the new 0.1 s
    // leaves 0.05 s to wait.
    s->SetDelayBetweenPawns(0.1f);
    EXPECT_NEAR(s->timeForNextPawn, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(s->delayBetweenPawns, 0.1f);
}

TEST_F(ZBSpawnerTest, AnInvalidEntryReleasesNothingAndHoldsTheQueueUntilItExpires) {
    ZBSpawner* s = MakeSpawner({});
    // A team 0 queue stands still in other states, and then no entry would ever expire.
    gm->gameState = ZBGameState::Waiting;
    s->AddToSpawnQueue(ZBPawnType::Invalid, 0.0f);
    s->AddToSpawnQueue(ZBPawnType::Invalid, 0.0f);
    engine::LogCapture log;
    // 0.25 adds up exactly in floating point, so the timer lands on 1.0 and shows that an entry
    // expires only beyond that time, not at it.
    for (int i = 0; i < 4; ++i) s->FixedTick(zbtest::Step(0.25f));  // timer 1.0: not past timeToDeactive yet
    ASSERT_EQ(s->spawnQueue.size(), 2u);
    EXPECT_FLOAT_EQ(s->spawnQueue[1].timer, 0.0f);  // it waits behind the first
    // The fifth step takes the first entry to 1.25 and removes it. The second moves up but gets no
    // time from this same step, so its timer is still 0.
    s->FixedTick(zbtest::Step(0.25f));
    ASSERT_EQ(s->spawnQueue.size(), 1u);
    EXPECT_FLOAT_EQ(s->spawnQueue[0].timer, 0.0f);
    EXPECT_EQ(s->numSpawnedUnits, 0);
}

TEST_F(ZBSpawnerTest, ACrowdedCellTakesItsSixthDrawWithOneWarning) {
    ZBSpawner* s = MakeSpawner({});
    const engine::Bounds cell(engine::Vector3(10, 1, 10), engine::Vector3(2, 2, 2));
    s->rng.SetState(1234);
    // Nothing stands in the cell yet, so the first point drawn is accepted.
    const engine::Vector3 free = s->FindEmptySpaceToSpawn(cell, ZBPawnType::PawnBasic, 0);
    EXPECT_EQ(s->rng.state(), [] {
        SeededRandom r(1234);
        r.NextFloat();
        r.NextFloat();
        return r.state();
    }());  // one point, two draws
    EXPECT_FLOAT_EQ(free.y, 2.0f);  // a unit above the cell's centre
    // The returned height of 2 is on the cell's top face, so the check uses the centre's height
    // and tests x and z alone.
    EXPECT_TRUE(cell.Contains(engine::Vector3(free.x, 1.0f, free.z)));

    engine::GameObject* crowd = engine::GameObject::Create("Crowd");
    crowd->layer = ZBLayer::Pawn;
    crowd->transform()->SetPosition(cell.center);
    // The box reaches from 7 to 13 on x and z while the cell spans 9 to 11, so no point drawn in
    // the cell can be free.
    crowd->AddComponent<engine::BoxCollider>()->size = engine::Vector3(6, 6, 6);
    s->rng.SetState(1234);
    SeededRandom expected(1234);
    float u = 0.0f, v = 0.0f;
    // Replays the six points, two draws each; u and v end up holding the sixth pair, the one the
    // spawner has to settle for.
    for (int i = 0; i < 6; ++i) {
        u = expected.NextFloat();
        v = expected.NextFloat();
    }
    engine::LogCapture log;
    const engine::Vector3 taken = s->FindEmptySpaceToSpawn(cell, ZBPawnType::PawnBasic, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "spawners size is not big enought"), 1);
    EXPECT_EQ(s->rng.state(), expected.state());  // six points drawn, no more
    // Maps a draw from 0..1 onto the cell: the centre 10 plus the half size 1 times -1..1, so 0
    // gives 9 and 0.5 gives 10.
    EXPECT_FLOAT_EQ(taken.x, 10.0f + 1.0f * (2.0f * u - 1.0f));
    EXPECT_FLOAT_EQ(taken.z, 10.0f + 1.0f * (2.0f * v - 1.0f));
}

TEST_F(ZBSpawnerTest, PathArrowsShowForTwoGoalsAndTurnOnlyToTheSetOnes) {
    ZBSpawner* s = MakeSpawner({});
    engine::GameObject* arrows = engine::GameObject::Create("Arrows");
    engine::GameObject* first = engine::GameObject::Create("Arrow1", arrows->transform());
    engine::GameObject* second = engine::GameObject::Create("Arrow2", arrows->transform());
    s->arrowsParent = arrows;
    s->path1Arrow = first->transform();
    s->path2Arrow = second->transform();
    engine::GameObject* goal = engine::GameObject::Create("Goal");
    goal->transform()->SetPosition(engine::Vector3(10, 5, 0));  // to the right and above
    // The second goal is an empty reference. It still counts towards the two that make the arrows
    // show, but gives its arrow nothing to turn to.
    s->targetsVolumes = {goal->AddComponent<ZBTargetVolume>(), {}};

    s->Restart(1);
    EXPECT_TRUE(arrows->activeSelf());
    const engine::Vector3 f = first->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    // The goal is 5 units higher, yet the arrow stays level, because the height difference is
    // dropped from its direction.
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    EXPECT_EQ(second->transform()->forward(), engine::Vector3::forward);  // untouched

    // With one goal left there is no choice of path to show, so the next restart hides the arrows'
    // parent.
    s->targetsVolumes.resize(1);
    s->Restart(1);
    EXPECT_FALSE(arrows->activeSelf());
}

TEST_F(ZBSpawnerTest, PawnsFaceTheirFirstGoalOnTheGround) {
    ZBSpawner* s = MakeSpawner({});
    s->worldRotationDir = engine::Vector3(1, 0, 0);
    s->rotationForPawns = PawnInitialRotationTypes::FaceWorldDirection;
    EXPECT_EQ(s->GetStartDirectionForPawns(), engine::Vector3(1, 0, 0));
    // No rotation type has this value, so the call logs an error message and returns a zero vector
    // instead of a direction.
    s->rotationForPawns = static_cast<PawnInitialRotationTypes>(7);
    engine::LogCapture log;
    EXPECT_EQ(s->GetStartDirectionForPawns(), engine::Vector3::zero);
    EXPECT_TRUE(log.Contains("Invalid call to GetStartDirection"));
}

}  // namespace
}  // namespace zbtest
