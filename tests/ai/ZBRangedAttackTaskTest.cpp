/*
 * Runs the attack task and the flight of a thrown rock on pawns of the shared lane fixture. The
 * first test ticks the task by hand and reads the attack component's state between ticks, with no
 * game step in between. The second leaves the task out, calls the attack directly and lets the
 * level's steps carry the rock, so it can follow the target's life and the pool slot through a
 * round restart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/BTRun.h"
#include "ai/ZBBTTasksCombat.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBProjectile.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBTarget.h"

namespace zbtest {
namespace {

using RangedAttackTask = PawnLaneFixture;

// A pawn with only a ranged attack starts it on the task's first tick and the task runs until
// the attack has cooled down.
TEST_F(RangedAttackTask, StartsTheRangedAttackAndSucceedsOnceItIsOver) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    auto* ranged = pawn->gameObject()->AddComponent<ZBPawnAttackRanged>();
    pawn->ranged = ranged;
    ranged->Init(pawn);
    ZBPawnBlackboard& bb = *pawn->ai2->blackboard;
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    enemy->transform()->SetPosition(Vector3(6.0f, 1.0f, 2.0f));
    bb.target = enemy->AddComponent<ZBTarget>();

    gm_->gameState = ZBGameState::Running;
    BTRun attack(std::make_shared<ZBBTTask_Attack>());
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Running);
    EXPECT_TRUE(ranged->attacking);
    EXPECT_EQ(ranged->currentTarget.Get(), bb.target.Get());
    // The cooldown starts below zero by the length of the warm-up: a warm-up of 0.5 would start it
    // at -0.5.
    EXPECT_EQ(ranged->currentCooldown, -ranged->attackWarmup);
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Running) << "still winding up";
    // No steps run in this test, so the flag is cleared by hand to stand for the end of the
    // attack; the task notices on its next tick.
    ranged->attacking = false;
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Success);
}

}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

// In a real level: the level root's step flies the rock and the hit lands on the target; a
// restart of the round returns every projectile to the pool.
TEST_F(RangedAttackTask, TheLevelStepFliesTheRockAndARestartReturnsIt) {
    ZBPawn* shooter = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ZBPawn* target = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_TRUE(shooter && target);
    Settle();
    engine::GameObject* rockObject = engine::GameObject::Create("Rock");
    rockObject->SetActive(false);
    rockObject->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    rockObject->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    auto* rock = rockObject->AddComponent<ZBProjectile>();
    rock->capsuleCollider = rockObject->GetComponent<engine::Collider>();
    rock->layerDamage = ZBLayer::PawnMask;
    rock->layerCollision = ZBLayer::GroundsMask;
    // The long wait keeps the rock active after its hit, so the check below can find it still in
    // use and its return can be put down to the restart.
    rock->timeToWaitBeforeDisappear = 10.0f;
    auto* ranged = shooter->gameObject()->AddComponent<ZBPawnAttackRanged>();
    shooter->ranged = ranged;
    ranged->projectile = rock;
    ranged->accuracy = 1.0f;
    ranged->attackDamageBase = 1.0f;
    ranged->Init(shooter);

    const int before = target->lifeController->currentLife;
    ranged->Attack(*shooter, target->thisTarget.Get());
    // Stops at the first change of life, so a second loss cannot blur the check; 150 steps bound
    // the flight if the rock misses.
    for (int i = 0; i < 150 && target->lifeController->currentLife == before; ++i) Steps(1);
    EXPECT_EQ(target->lifeController->currentLife, before - 1);
    const ZBProjectilePool& pool = ZBLevelContext::Current().projectiles.pool;
    ASSERT_EQ(pool.Count(), 1);
    EXPECT_TRUE(pool.InstanceAt(0)->active) << "stuck, waiting";

    gm_->Restart(false);
    // The return may take a few steps after the restart, so up to ten are allowed.
    for (int i = 0; i < 10 && pool.InstanceAt(0)->active; ++i) Steps(1);
    EXPECT_FALSE(pool.InstanceAt(0)->active);
    EXPECT_TRUE(pool.IsIndexFree(0));
}

}  // namespace
}  // namespace zbtest
