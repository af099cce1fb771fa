#include <gtest/gtest.h>

#include <memory>

#include "ai/BTRun.h"
#include "ai/ZBBTTasksCombat.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackRanged.h"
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
    EXPECT_EQ(ranged->currentCooldown, -ranged->attackWarmup);
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Running) << "still winding up";
    ranged->attacking = false;
    EXPECT_EQ(attack.Tick(bb), ZBBTNodeState::Success);
}

}  // namespace
}  // namespace zbtest
