/*
 * Ticks single combat behaviour-tree nodes against a pawn blackboard and checks what each tick
 * returns, writes and leaves alone. Each node is wrapped in a BTRun, which carries the running
 * state from one tick to the next. Apart from the plain wait, the tests place a pawn on a lane,
 * let it settle, and then set up its own blackboard, the registries in the level context or the
 * round state by hand before ticking. Outcomes are read back from the blackboard, the node's run
 * data, the pawn's movement and the captured log.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ai/BTRun.h"
#include "ai/ZBAISystem.h"
#include "ai/ZBBT.h"
#include "ai/ZBBTTasksCombat.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBPortal.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

namespace zbtest {
namespace {

// The waits read nothing but the AI clock.
TEST(WaitTask, WaitsItsTimeOnTheAIClockAndStartsOverAfterEnding) {
    ZBAISystem ai;
    ZBPawnBlackboard bb;
    bb.aiSystem = &ai;
    BTRun wait(ZBBT::Wait(0.5f));
    // The clock does not start at 0, so the wait must count from its first tick: it ends once time
    // passes 10 + 0.5 = 10.5.
    ai.time = 10.0f;
    EXPECT_EQ(wait.Tick(bb), ZBBTNodeState::Running);
    ai.time = 10.5f;  // at the target time it still waits
    EXPECT_EQ(wait.Tick(bb), ZBBTNodeState::Running);
    ai.time = 10.52f;
    EXPECT_EQ(wait.Tick(bb), ZBBTNodeState::Success);
    // Ended: the next tick is a new start from the clock as it stands.
    ai.time = 20.0f;
    EXPECT_EQ(wait.Tick(bb), ZBBTNodeState::Running);
    // Still short of 20 + 0.5. A wait that had kept its old end of 10.5 would have succeeded by
    // now.
    ai.time = 20.4f;
    EXPECT_EQ(wait.Tick(bb), ZBBTNodeState::Running);
}

class CombatTasks : public PawnLaneFixture {
protected:
    static ZBPawnBlackboard& BB(ZBPawn& pawn) { return *pawn.ai2->blackboard; }

    // Layer and position are set before the target component is added, so a component that reads
    // them on being added sees the final values.
    static ZBTarget* Target(const std::string& name, const Vector3& at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(at);
        return go->AddComponent<ZBTarget>();
    }

    // Looks only at the first numNeighbors entries, because the array may hold more than the
    // current list. It returns a count, not a flag, so that a test can tell a target listed twice
    // from one listed once.
    static int CountOf(const ZBPawnBlackboard& bb, const ZBTarget* t) {
        int n = 0;
        for (int i = 0; i < bb.numNeighbors; ++i) n += bb.neighbors[static_cast<size_t>(i)].Get() == t;
        return n;
    }
};

TEST_F(CombatTasks, NeighboursAreGatheredWithinTheLargerOfSteeringAndDetectionReach) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    pawn->ai2->boidInfo.excludeRadiusSq = 4.0f;  // 2 units
    // The larger of the two ranges decides the reach, so detection must not exceed 4 squared
    // units, or the distances below would be judged against something other than 2 units.
    ASSERT_LE(pawn->GetAttackDetectionRangeSq(), 4.0f);
    ZBBTTask_GetNeighbors gatherNode;
    BTRun gather(gatherNode);
    const Vector3 at = pawn->physicPosition();

    // Alone on its stretch of lane: nothing, or only its own target through the target
    // registry (which lists every target).
    bb.canDodge = true;
    // Stale values that the tick has to replace: the old count of 7 must not survive, and canDodge
    // is expected to be cleared.
    bb.numNeighbors = 7;
    const ZBBTNodeState alone = gather.Tick(bb);
    EXPECT_FALSE(bb.canDodge);
    EXPECT_FLOAT_EQ(gather.Data(gatherNode).radiusSq, 4.0f);
    // Ties the two together in both directions: the node fails when the list is empty and only
    // then.
    EXPECT_EQ(alone == ZBBTNodeState::Failure, bb.numNeighbors == 0);
    for (int i = 0; i < bb.numNeighbors; ++i)
        EXPECT_EQ(bb.neighbors[static_cast<size_t>(i)].Get(), pawn->thisTarget.Get());

    // A hazard whose centre is 2.4 away but whose sphere of radius 0.5 reaches within 2.
    engine::GameObject* hazardObject = engine::GameObject::Create("Hazard");
    hazardObject->transform()->SetPosition(at + Vector3(2.4f, 0.0f, 0.0f));
    auto* hazard = hazardObject->AddComponent<ZBPhysicsHazard>();
    // The near edge is at 2.4 - 0.5 = 1.9, inside the reach of 2. Measured by its centre alone the
    // hazard would be left out.
    hazard->radius = 0.5f;
    hazard->thisTarget = hazardObject->AddComponent<ZBTarget>();
    // Hazards are gathered from the level context, so this one has to be entered there by hand.
    ZBLevelContext::Current().physicsHazards.emplace_back(hazard);
    // Near stands 3.5 - 2 = 1.5 units from the pawn and far stands 4, one on each side of the
    // reach.
    ZBPawn* near = PlacePawn(Vector3(3.5f, 1.0f, 2.0f));
    ZBPawn* far = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_TRUE(near && far);
    // Crate and decor are both 1.5 units away on opposite sides, so their layer is what separates
    // them.
    ZBTarget* crate = Target("Crate", at + Vector3(0.0f, 0.0f, 1.5f), ZBLayer::PhysicsObject);
    ZBTarget* decor = Target("Decor", at + Vector3(0.0f, 0.0f, -1.5f), ZBLayer::Default);

    EXPECT_EQ(gather.Tick(bb), ZBBTNodeState::Success);
    // At least one rather than exactly one, which leaves room for a target that is met both as a
    // pawn and through the target registry.
    EXPECT_GE(CountOf(bb, near->thisTarget.Get()), 1);
    EXPECT_EQ(CountOf(bb, far->thisTarget.Get()), 0);
    EXPECT_GE(CountOf(bb, hazard->thisTarget.Get()), 1);
    EXPECT_EQ(CountOf(bb, crate), 1);
    EXPECT_EQ(CountOf(bb, decor), 0);  // not a layer pawns take as neighbours

    // Gone out of reach: the list is rewritten, not appended to.
    hazardObject->transform()->SetPosition(at + Vector3(5.0f, 0.0f, 0.0f));
    // The hazard's edge is now 5 - 0.5 = 4.5 away. The near pawn and the crate are still in reach,
    // so the node goes on succeeding while the hazard drops out.
    EXPECT_EQ(gather.Tick(bb), ZBBTNodeState::Success);
    EXPECT_EQ(CountOf(bb, hazard->thisTarget.Get()), 0);
}

// A standing lid is gathered as its portal's: measured from the portal, only on an entrance
// with a lid, and not once it is hidden.
TEST_F(CombatTasks, APortalsStandingLidIsGatheredFromWhereItsPortalStands) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    pawn->ai2->boidInfo.excludeRadiusSq = 4.0f;
    // The portal stands 1 unit from the pawn and the lid 11, so the lid can enter a list with a
    // reach of 2 only if the portal's position is what gets measured.
    const Vector3 near = pawn->physicPosition() + Vector3(1.0f, 0.0f, 0.0f);
    // Decor layer, so the target registry does not list the lid a second time.
    ZBTarget* lid = Target("Lid", near + Vector3(10.0f, 0.0f, 0.0f), ZBLayer::Default);
    ZBPortal* portal = engine::GameObject::Create("Portal")->AddComponent<ZBPortal>();
    portal->transform()->SetPosition(near);
    portal->lidTarget = lid;
    ZBLevelContext::Current().portals.emplace_back(portal);
    ZBBTTask_GetNeighbors gatherNode;
    BTRun gather(gatherNode);
    struct Case {
        const char* name;
        bool entrance, hasLid, lidShown;
        int count;
    };
    // The first row meets all three conditions and each later row turns off one of them, so a
    // count of 0 has a single cause. All three flags are set again for each row, so nothing
    // carries over.
    for (const Case& c : {Case{"a closed entrance", true, true, true, 1}, Case{"an exit", false, true, true, 0},
                          Case{"no lid", true, false, true, 0}, Case{"a hidden lid", true, true, false, 0}}) {
        portal->isEntrance = c.entrance;
        portal->hasLid = c.hasLid;
        lid->gameObject()->SetActive(c.lidShown);
        // The returned state is left unchecked because it depends on whether anything besides the
        // lid is in the list.
        gather.Tick(bb);
        EXPECT_EQ(CountOf(bb, lid), c.count) << c.name;
    }
}

// Inside the AI pass neighbours come from a per-step cell index; the list must be the one a
// walk over every pawn and target gives, in the same order: with the cells' table, with a reach
// past every occupied cell, and with one target so far out that the cells are searched instead.
TEST_F(CombatTasks, TheCellIndexGathersTheSameNeighboursInTheSameOrder) {
    ZBPawn* pawn = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    {
        // The row crosses the spawner every pawn is made on: the last ones find it crowded.
        engine::LogCapture log;
        for (int i = 0; i < 12; ++i)
            ASSERT_NE(PlacePawn(Vector3(2.0f + 1.5f * i, 1.0f, 0.5f + 0.25f * (i % 12))), nullptr);
        // Comparing the total with the count of the one expected message proves that no other
        // warning was logged, however often that one came up.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), log.Count(engine::LogLevel::Warning, "spawners size is not big"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    Settle();
    // Crates run from (0, 2, 4) to (19.5, 2, -3.8) with alternating layers, so both ways of
    // gathering have to skip every second one while keeping the order of the rest.
    for (int i = 0; i < 40; ++i)
        Target("Crate", Vector3(0.5f * i, 2.0f, 4.0f - 0.2f * i), i % 2 ? ZBLayer::Collectible : ZBLayer::Default);
    // Present in all three cases, at a distance that no reach here comes near. The outlier below
    // joins only for the last case.
    Target("FarAway", Vector3(1e9f, 0.0f, 0.0f), ZBLayer::Collectible);
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBBTTask_GetNeighbors gatherNode;
    BTRun gather(gatherNode);

    struct Case {
        const char* name;
        // Squared: 36 is a reach of 6 units and 900 a reach of 30. The pawns and crates near the
        // lane all lie within about 10 units of the pawn along x, so 30 covers the whole group.
        float reachSq;
        bool farTarget;  // one more target, bucketed but far beyond the rest
    } cases[] = {
        {"a reach inside the occupied cells", 36.0f, false},
        {"a reach past every occupied cell", 900.0f, false},
        {"cells too many for a table", 36.0f, true},
    };
    for (const Case& c : cases) {
        // The outlier is not removed afterwards, so the case that adds it has to stay last.
        if (c.farTarget) Target("Outlier", Vector3(2e6f, 2.0f, -3e6f), ZBLayer::Collectible);
        pawn->ai2->boidInfo.excludeRadiusSq = c.reachSq;
        // Outside a step the node walks over every pawn and target, which gives the reference
        // list.
        ASSERT_FALSE(ZBAISystem::inStep);
        gather.Tick(bb);
        // Copied out because the next tick rewrites the same blackboard list.
        const std::vector<engine::Ref<ZBTarget>> walked(bb.neighbors.begin(), bb.neighbors.begin() + bb.numNeighbors);
        // Two empty or nearly empty lists would compare equal and prove nothing.
        ASSERT_GT(walked.size(), 10u) << c.name;

        ZBAISystem::inStep = true;
        // Counts as a new step. The index is kept per step, and one left from the case before
        // would not know the outlier.
        ++ZBAISystem::stepSerial;
        gather.Tick(bb);
        // The flag is static, so left on it would reach the next case and other tests.
        ZBAISystem::inStep = false;
        const std::vector<engine::Ref<ZBTarget>> indexed(bb.neighbors.begin(), bb.neighbors.begin() + bb.numNeighbors);
        // Vector equality compares the order as well as the members.
        EXPECT_EQ(indexed, walked) << c.name;
    }
}

TEST_F(CombatTasks, NeighboursBeyondTheListsRoomAreLeftOut) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    pawn->ai2->boidInfo.excludeRadiusSq = 4.0f;
    std::vector<ZBTarget*> crowd;
    // Ten more than the list can hold, all on one spot 1 unit away, so distance cannot decide
    // which of them get in.
    for (int i = 0; i < ZBPawnBlackboard::kMaxNeighbors + 10; ++i)
        crowd.push_back(Target("Crate", pawn->physicPosition() + Vector3(0.0f, 0.0f, 1.0f), ZBLayer::Collectible));
    ZBBTTask_GetNeighbors gatherNode;
    BTRun gather(gatherNode);
    EXPECT_EQ(gather.Tick(bb), ZBBTNodeState::Success);
    EXPECT_EQ(bb.numNeighbors, ZBPawnBlackboard::kMaxNeighbors);
    // Registry order: the first ones are in, the last ones are not.
    std::set<const ZBTarget*> listed;
    for (int i = 0; i < bb.numNeighbors; ++i) listed.insert(bb.neighbors[static_cast<size_t>(i)].Get());
    // The last one created is the last in the registry, so the list is full before its turn comes.
    EXPECT_EQ(listed.count(crowd.back()), 0u);
}

TEST_F(CombatTasks, APawnWithoutAttackRangeTakesNoTargetAndKeepsItsLastOne) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ZBPawn* enemy = PlacePawn(Vector3(3.0f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    ASSERT_EQ(pawn->GetAttackRange(), 0.0f);
    // Hostile, 1 unit away and in the list, so the missing attack range is what keeps it from
    // being chosen.
    enemy->faction = ZBFaction::Hostile;
    ZBPawnBlackboard& bb = BB(*pawn);
    // The list is filled by hand in place of a gathering tick.
    bb.neighbors.assign(1, enemy->thisTarget.Get());
    bb.numNeighbors = 1;
    ZBTarget* old = Target("Old", Vector3(9.0f, 2.0f, 2.0f), ZBLayer::Enemy);
    bb.target = old;
    // Differs from the blackboard's 3.0, so the copy shows even though the node fails.
    pawn->ai2->updateAiTime = 0.25f;
    bb.updateAiTime = 3.0f;
    BTRun choose(std::make_shared<ZBBTTask_TargetNeighbor>());
    EXPECT_EQ(choose.Tick(bb), ZBBTNodeState::Failure);
    EXPECT_EQ(bb.target.Get(), old);
    EXPECT_FLOAT_EQ(bb.updateAiTime, 0.25f);  // taken from the AI every tick
}

TEST_F(CombatTasks, LiningUpFailsOutsideARunningRoundWithoutATargetOrWithoutRange) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBTarget* target = Target("Enemy", Vector3(9.0f, 2.0f, 2.0f), ZBLayer::Enemy);
    struct Case {
        const char* name;
        ZBGameState state;
        ZBTarget* target;
        bool logsNoRange;
    };
    // The last row has a running round and a target, so it is the one that gets as far as the
    // range check and logs the error.
    for (const Case& c : {Case{"round not running", ZBGameState::Waiting, target, false},
                          Case{"no target", ZBGameState::Running, nullptr, false},
                          Case{"no attack range", ZBGameState::Running, target, true}}) {
        SCOPED_TRACE(c.name);
        gm_->gameState = c.state;
        bb.target = c.target;
        // A known value, so that a failing tick that still wrote a position would be noticed.
        bb.targetPosition = Vector3::zero;
        engine::LogCapture log;
        // A new run and a new log capture for each row, so neither running state nor messages
        // carry over.
        BTRun lineUp(std::make_shared<ZBBTTask_LineUpForAttack>());
        EXPECT_EQ(lineUp.Tick(bb), ZBBTNodeState::Failure);
        // Compares whether the error was logged with whether it should be, so the first two rows
        // also prove that nothing is reported for them.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "pawn has no attack range") > 0, c.logsNoRange);
        EXPECT_EQ(bb.targetPosition, Vector3::zero);
    }
}

TEST_F(CombatTasks, AnAttackStartsByStoppingThePawnAndFailsWhilePushedOrOutsideTheRound) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBPawnMovement& move = *pawn->movement;
    bb.target = Target("Enemy", Vector3(3.0f, 2.0f, 2.0f), ZBLayer::Enemy);

    // One run is used for all three ticks: a failed start ends the run, and the next tick tries to
    // start again.
    BTRun attack(std::make_shared<ZBBTTask_Attack>());
    gm_->gameState = ZBGameState::Waiting;
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Failure);

    gm_->gameState = ZBGameState::Running;
    // Stands for a pawn being pushed. The round is running by now, so the push alone makes the
    // start fail.
    move.additionalVelocityByForce = Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Failure);

    move.additionalVelocityByForce = Vector3::zero;
    // Given a speed first, so that the stop on starting can be seen.
    move.desiredVelocity = Vector3(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Running);
    EXPECT_EQ(move.desiredVelocity, Vector3::zero);
}

TEST_F(CombatTasks, ARandomWaitDrawsANewLengthAtEachStartAndHoldsThePawnEveryTick) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    // A clock of the test's own, which moves only when the loop below moves it.
    ZBAISystem clock;
    bb.aiSystem = &clock;
    ZBPawnMovement& move = *pawn->movement;
    auto waitNode = ZBBT::WaitRand();
    // The run data is looked up by the concrete node type. The reference stays valid because
    // waitNode keeps the node alive.
    const auto& waitRand = static_cast<const ZBBTTask_WaitRand&>(*waitNode);
    BTRun wait(waitNode);

    std::set<float> lengths;
    for (int start = 0; start < 5; ++start) {
        // Set again before each tick; otherwise the zero left by the tick before would pass the
        // check without the node doing anything.
        move.desiredVelocity = Vector3(2.0f, 0.0f, 0.0f);
        ASSERT_EQ(wait.Tick(bb), ZBBTNodeState::Running);
        EXPECT_EQ(move.desiredVelocity, Vector3::zero);
        EXPECT_GE(wait.Data(waitRand).waitTime, 0.1f);
        EXPECT_LT(wait.Data(waitRand).waitTime, 0.2f);
        lengths.insert(wait.Data(waitRand).waitTime);
        ZBBTNodeState state = ZBBTNodeState::Running;
        // Twenty steps of 0.02 make 0.4, twice the longest wait, so the bound is reached only by a
        // wait that does not end.
        for (int i = 0; i < 20 && state == ZBBTNodeState::Running; ++i) {
            clock.time += 0.02f;
            move.desiredVelocity = Vector3(2.0f, 0.0f, 0.0f);
            state = wait.Tick(bb);
            EXPECT_EQ(move.desiredVelocity, Vector3::zero);
        }
        EXPECT_EQ(state, ZBBTNodeState::Success);
    }
    // Two different lengths among five starts are enough to show that the length is not drawn once
    // and kept.
    EXPECT_GT(lengths.size(), 1u);
}

}  // namespace
}  // namespace zbtest
