// A pushable block dropped into a hole: on the LaneGapRamp board the gap cell GapOverFloor
// (x = 26, top at y = 3) stands over the cell FloorUnderGap (top at y = 1).
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "level_objects/ZBPushableTileObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "support/PushableBlock.h"
#include "support/TestStep.h"

namespace zbtest {
namespace pushable_tile_object_gap_test {

using engine::Vector3;

constexpr float kStep = 0.02f;

class PushableBlockInAHole : public BoardFixture {
protected:
    static ZBPushableTileObject* MakeBlock(const Vector3& at) { return MakePushableBlock(at); }

    // Physics and the block, step by step, until it stops falling (or 4 s have gone).
    static void FallUntilSettled(ZBPushableTileObject& block) {
        block.FixedTick(zbtest::Step(kStep));
        for (int i = 0; i < 200 && block.isFalling; ++i) {
            engine::Physics::Simulate(kStep);
            block.FixedTick(zbtest::Step(kStep));
        }
    }
};

TEST_F(PushableBlockInAHole, ItLandsOnTheFloorClosesTheHoleAndReopensItAtRestart) {
    Load("LaneGapRamp");
    ZBTileGroup* gap = Group("GapOverFloor");
    ASSERT_TRUE(gap->IsOpenGap());
    engine::Collider* gapCollider = gap->GetGround()->groundCollider.Get();
    ASSERT_TRUE(gapCollider->isTrigger);

    // Where a push over the hole leaves it: a cell's height above the hole's floor.
    ZBPushableTileObject* block = MakeBlock(Vector3(26.0f, 6.2f, 2.0f));
    block->Init();
    const Vector3 start = block->transform()->position();
    ASSERT_EQ(block->currentGround.Get(), nullptr) << "an open gap holds no block";
    FallUntilSettled(*block);

    ASSERT_FALSE(block->isFalling);
    EXPECT_FALSE(block->isDead);
    EXPECT_NEAR(block->transform()->position().y, 1.0f + block->yOffset, 1e-3f) << "on the floor under the hole";
    EXPECT_EQ(block->filledGap.Get(), gap);
    EXPECT_TRUE(gap->gapBlockSolid);
    EXPECT_TRUE(gap->solidForPushableObjects) << "blocks may be pushed over it now";
    EXPECT_FALSE(gapCollider->isTrigger) << "pawns stand on the closed hole";

    // The block is floor now: it stays put in the steps after.
    for (int i = 0; i < 20; ++i) block->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(block->isFalling);
    EXPECT_FALSE(block->CheckIfCanMove(nullptr, nullptr, ZBTileDir::Forward));

    // A second block dropped over the closed hole stands on it, level with the lane.
    ZBPushableTileObject* second = MakeBlock(Vector3(26.0f, 8.2f, 2.0f));
    second->Init();
    FallUntilSettled(*second);
    ASSERT_FALSE(second->isFalling);
    EXPECT_EQ(second->currentGround.Get(), gap->GetGround());
    EXPECT_NEAR(second->transform()->position().y, 3.0f + second->yOffset, 1e-3f);
    EXPECT_EQ(second->filledGap.Get(), nullptr);
    second->gameObject()->SetActive(false);

    block->ReStart();
    EXPECT_TRUE(gap->IsOpenGap());
    EXPECT_FALSE(gap->solidForPushableObjects) << "back to what the level authored";
    EXPECT_TRUE(gapCollider->isTrigger);
    EXPECT_EQ(block->filledGap.Get(), nullptr);
    EXPECT_NEAR((block->transform()->position() - start).magnitude(), 0.0f, 1e-3f);
}

// Landing on an ordinary cell closes nothing.
TEST_F(PushableBlockInAHole, ALandingOutsideAHoleLeavesTheGapsAlone) {
    Load("LaneGapRamp");
    ZBPushableTileObject* block = MakeBlock(Vector3(30.0f, 8.2f, 2.0f));  // over B2, top at y = 3
    block->Init();
    FallUntilSettled(*block);
    ASSERT_FALSE(block->isFalling);
    EXPECT_EQ(block->filledGap.Get(), nullptr);
    EXPECT_TRUE(Group("GapOverFloor")->IsOpenGap());
}

}  // namespace
}  // namespace zbtest
