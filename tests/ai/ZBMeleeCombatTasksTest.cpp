/*
 * Checks how the line-up, attack and target-choosing nodes work with a pawn's melee attack. The
 * blackboard supplies the target, the nodes arm the attack and pass the target on, and the
 * attack's own state tells them when they are done. Ticking a node does not play an attack
 * through; the attack's fixed tick does, so the test of a whole attack alternates the two.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/BTRun.h"
#include "ai/ZBBTTasksCombat.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/physics/Physics.h"
#include "core/ZBRoundState.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "pawns/ZBTarget.h"
#include "pawns/iZBPawnAttackUser.h"
#include "support/TestStep.h"

namespace zbtest {
namespace melee_combat_tasks_test {

using State = AttackMeleeStates;

// Agrees to everything except, when detect is off, the detection of a target, so a test can switch
// that one answer alone.
struct PickyUser : iZBPawnAttackUser {
    bool detect = true;
    bool PreStartAttackCallback(ZBTarget*) override { return true; }
    bool OnDetectTarget(ZBTarget*) override { return detect; }
    bool PreAttack(ZBTarget*) override { return true; }
};

// The combat tasks of a pawn with the shipped melee defaults, facing a hostile pawn down the lane.
class MeleeCombatTasks : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        // The line-up and attack nodes fail outside a running round.
        gm_->gameState = ZBGameState::Running;
        // Keeps a landed hit from pausing the game in the middle of a test.
        gm_->pauseGameOnHit = false;
    }

    // Returns null when no pawn could be placed, so callers have to check before using it.
    ZBPawn* Fighter(const Vector3& feet) {
        ZBPawn* pawn = PlacePawn(feet);
        if (!pawn) return nullptr;
        auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
        attack->preset = ZBPresetAttackMelee::Get();
        attack->layerDamage = engine::LayerMask::FromLayer(ZBLayer::Pawn);
        pawn->melee = attack;
        // Comes last, so that the reset runs with the attack already in place.
        pawn->ResetPawn();
        return pawn;
    }

    ZBPawn* Enemy(const Vector3& feet) {
        ZBPawn* pawn = PlacePawn(feet);
        if (pawn) pawn->faction = ZBFaction::Hostile;
        return pawn;
    }

    static ZBPawnBlackboard& BB(ZBPawn& pawn) { return *pawn.ai2->blackboard; }
};

TEST_F(MeleeCombatTasks, LiningUpArmsTheAttackAndHoldsOnceTheWindUpHasBegun) {
    ZBPawn* pawn = Fighter(Vector3(2.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(8.0f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    bb.target = enemy->thisTarget.Get();
    ZBPawnAttackMelee& attack = *pawn->melee;
    ZBPawnMovement& move = *pawn->movement;
    BTRun lineUp(std::make_shared<ZBBTTask_LineUpForAttack>());

    EXPECT_EQ(lineUp.Tick(bb), ZBBTNodeState::Running);  // far: keeps walking
    EXPECT_EQ(attack.attackState, State::walkingToTarget);
    EXPECT_TRUE(move.inChargeToEnemy);
    EXPECT_LT(bb.targetPosition.x, enemy->physicPosition().x);  // the near side of its collider
    EXPECT_EQ(lineUp.Tick(bb), ZBBTNodeState::Running);
    // The enemy is on the +x side and the value is +1, so the vector points from the pawn towards
    // the enemy.
    EXPECT_NEAR(move.dirFromTarget.x, 1.0f, 1e-3f);

    // Past walking: done at once, whatever the distance.
    for (State past : {State::preparingAttack, State::attackingLock, State::afterAttack, State::onCooldown}) {
        attack.attackState = past;
        EXPECT_EQ(lineUp.Tick(bb), ZBBTNodeState::Success);
    }
    // In reach: done.
    attack.attackState = State::walkingToTarget;
    // At 1.4 units the state is back to walking, so this time the distance alone makes the node
    // succeed.
    enemy->SetPosition(pawn->physicPosition() + Vector3(1.4f, 0.0f, 0.0f), true);
    // The enemy's collider was just moved; physics has to know its new place before the node
    // measures.
    engine::Physics::SyncTransforms();
    EXPECT_EQ(lineUp.Tick(bb), ZBBTNodeState::Success);
}

TEST_F(MeleeCombatTasks, TheAttackTaskRunsUntilTheAttackCoolsDown) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    // Both hostile pawns are within the 1.4 units that count as in reach above: this one at 1.2,
    // the other at about 1.28.
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ZBPawn* other = Enemy(Vector3(7.0f, 1.0f, 2.8f));
    ASSERT_TRUE(pawn && enemy && other);
    Settle();
    ZBPawnBlackboard& bb = BB(*pawn);
    ZBPawnAttackMelee& attack = *pawn->melee;
    bb.target = enemy->thisTarget.Get();
    // The state that lining up leaves behind, from which the attack node starts the wind-up.
    attack.attackState = State::walkingToTarget;
    pawn->movement->desiredVelocity = Vector3(2.0f, 0.0f, 0.0f);
    BTRun task(std::make_shared<ZBBTTask_Attack>());

    EXPECT_EQ(task.Tick(bb), ZBBTNodeState::Running);
    EXPECT_EQ(attack.attackState, State::preparingAttack);
    EXPECT_EQ(attack.currentTarget.Get(), enemy->thisTarget.Get());
    EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);

    // A new blackboard target while winding up becomes the attack's.
    bb.target = other->thisTarget.Get();
    EXPECT_EQ(task.Tick(bb), ZBBTNodeState::Running);
    EXPECT_EQ(attack.currentTarget.Get(), other->thisTarget.Get());

    const int full = other->lifeController->currentLife;
    // At most 100 steps of 0.02, or 2 in all, so an attack that never cools down ends the loop and
    // fails the checks after it.
    int guard = 0;
    while (attack.attackState != State::onCooldown && guard++ < 100) {
        attack.FixedTick(*pawn, zbtest::Step(0.02f));
        // The step that reaches cooldown is not followed by a tick here, because that tick would
        // already return the success checked after the loop.
        if (attack.attackState != State::onCooldown) {
            EXPECT_EQ(task.Tick(bb), ZBBTNodeState::Running);
        }
    }
    // The hit landed on the pawn that became the target during the wind-up.
    EXPECT_LT(other->lifeController->currentLife, full);
    EXPECT_EQ(task.Tick(bb), ZBBTNodeState::Success);
}

TEST_F(MeleeCombatTasks, AnAttackUserCanHideACandidateFromTheTargetSearch) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    pawn->SetForwardDirVector(Vector3::right, true);
    ZBPawnBlackboard& bb = BB(*pawn);
    PickyUser user;
    pawn->melee->AddUser(&user);
    BTRun choose(std::make_shared<ZBBTTask_TargetNeighbor>());
    // The same enemy both times, with the list written afresh, so the user's answer is the only
    // difference.
    for (bool detect : {false, true}) {
        SCOPED_TRACE(detect ? "let through" : "hidden");
        user.detect = detect;
        bb.neighbors.assign(1, enemy->thisTarget.Get());
        bb.numNeighbors = 1;
        EXPECT_EQ(choose.Tick(bb), detect ? ZBBTNodeState::Success : ZBBTNodeState::Failure);
        EXPECT_EQ(bb.target.Get(), detect ? enemy->thisTarget.Get() : nullptr);
    }
}

}  // namespace
}  // namespace zbtest
