#include <gtest/gtest.h>

#include "support/HandBoard.h"
#include "level_objects/ZBCrackedSurface.h"
#include "board/ZBGround.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBTarget.h"
#include "presentation/audio/ZBAudioController.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

// A breakable wall standing on the lane's cell at x 14, with a point of interest on the cell
// before it, in a running round.
class DestructibleWall : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        gm_->gameState = ZBGameState::Running;
        engine::GameObject* go = engine::GameObject::Create("Wall");
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(14, 2, 2));
        life_ = go->AddComponent<ZBLifeController>();
        life_->initialLifeMin = life_->initialLifeMax = 10;
        target_ = go->AddComponent<ZBTarget>();
        target_->lifeController = life_;
        wall_ = go->AddComponent<ZBDestructibleObject>();
        wall_->thisTarget = target_;
        body_ = Box("WallBody", Vector3(14, 2, 2), Vector3(4, 2, 4), ZBLayer::Wall, true);
        body_->GetComponent<ZBGround>()->typeGround = ZBTypeGround::Fence;
        wall_->myOwnWall = body_->GetComponent<ZBGround>();
        art_ = engine::GameObject::Create("WallArt");
        art_->transform()->SetParent(go->transform());
        wall_->target = art_->transform();
        engine::GameObject* spot = engine::GameObject::Create("BomberSpot");
        spot->transform()->SetPosition(Vector3(10, 2, 2));
        poi_ = spot->AddComponent<ZBPointOfInterestForPawns>();
        wall_->pointsOfInterest.emplace_back(poi_);
        go->SetActive(true);
        zbtest::HandBoard();
        wall_->Init();
        wall_->Restart();
    }

    ZBLifeController* life_ = nullptr;
    ZBTarget* target_ = nullptr;
    ZBDestructibleObject* wall_ = nullptr;
    engine::GameObject* body_ = nullptr;
    engine::GameObject* art_ = nullptr;
    ZBPointOfInterestForPawns* poi_ = nullptr;
};

TEST_F(DestructibleWall, StrikesTakeAShareOfItsLifeOncePerCooldown) {
    ASSERT_TRUE(poi_->gameObject()->activeSelf());  // a tile lies under the point
    const int expected[] = {3, 3, 3, 1};            // floor(0.3 x 10), never more than is left
    int left = 10;
    for (int strike = 0; strike < 4; ++strike) {
        const int amount = wall_->GetAmountOfDamage();
        EXPECT_EQ(amount, expected[strike]) << strike;
        ASSERT_TRUE(target_->Hit(amount, false, nullptr)) << strike;
        left -= amount;
        EXPECT_EQ(life_->currentLife, left) << strike;
        // Refused until the cooldown has run out.
        EXPECT_FALSE(target_->Hit(amount, false, nullptr)) << strike;
        const int cooldownSteps = static_cast<int>(wall_->animationTimeToInterrupt / kStep) + 1;
        for (int i = 0; i < cooldownSteps; ++i) wall_->FixedTick(zbtest::Step(kStep));
    }
    EXPECT_TRUE(life_->IsDead());
    EXPECT_FALSE(body_->activeSelf());
    EXPECT_FALSE(art_->activeSelf());
    EXPECT_FALSE(poi_->gameObject()->activeSelf());

    wall_->Restart();  // the next round brings it all back
    EXPECT_FALSE(life_->IsDead());
    EXPECT_TRUE(body_->activeSelf());
    EXPECT_TRUE(art_->activeSelf());
    EXPECT_TRUE(poi_->gameObject()->activeSelf());
}

TEST_F(DestructibleWall, ARestartKeepsTheCooldownAlreadyRunAndEachStrikeAsksForItsSound) {
    auto* hitSound = target_->gameObject()->AddComponent<ZBAudioController>();
    auto* breakSound = target_->gameObject()->AddComponent<ZBAudioController>();
    wall_->sfxOnHit = hitSound;
    wall_->sfxOnDestroyed = breakSound;
    wall_->animationTimeToInterrupt = 1.0f;
    ASSERT_TRUE(target_->Hit(wall_->GetAmountOfDamage(), false, nullptr));
    for (int i = 0; i < 20; ++i) wall_->FixedTick(zbtest::Step(kStep));  // 0.4 s of the cooldown
    const float ran = wall_->currTime;
    EXPECT_NEAR(ran, 0.4f, 1e-4f);

    wall_->Restart();
    EXPECT_TRUE(wall_->canReceiveDamage);
    EXPECT_EQ(wall_->currTime, ran) << "carried into the new round";
    ASSERT_TRUE(target_->Hit(wall_->GetAmountOfDamage(), false, nullptr));
    // So this round's first cooldown is shorter by what already ran.
    int steps = 0;
    while (!wall_->canReceiveDamage && steps < 100) {
        wall_->FixedTick(zbtest::Step(kStep));
        ++steps;
    }
    EXPECT_NEAR(steps, 30, 1) << "a fresh cooldown takes 50 steps";  // float sums of 0.02 may need one more
    EXPECT_EQ(hitSound->oneShotsRequested, 2);
    EXPECT_EQ(breakSound->oneShotsRequested, 0);

    wall_->dmagePercentageByHit = 1.0f;
    ASSERT_TRUE(target_->Hit(wall_->GetAmountOfDamage(), false, nullptr));
    EXPECT_TRUE(life_->IsDead());
    EXPECT_EQ(hitSound->oneShotsRequested, 2);
    EXPECT_EQ(breakSound->oneShotsRequested, 1);
}

TEST_F(DestructibleWall, ABlastThatABomberSetsOffClearsItAndExplodesTheBomber) {
    ZBPawn* bomber = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0);
    ASSERT_NE(bomber, nullptr);
    bomber->SetPosition(Vector3(10, 1 + bomber->halfHeightPawn, 2), true);
    bomber->movement->pawnStartPosition = bomber->physicPosition();  // placed, not moved by the step
    if (ZBPawnAI* ai = bomber->ai2.Get()) ai->behaviourTree.reset();
    auto* blast = bomber->gameObject()->AddComponent<ZBExplosionBehaviour>();
    bomber->pawnExplotions->explosionBehaviour = blast;
    bomber->pawnExplotions->Init(bomber);
    // A cracked wall on the same target: its explosion sets off the bomber that caused it.
    auto* crack = target_->gameObject()->AddComponent<ZBCrackedSurface>();
    crack->isWall = true;
    target_->crackedSurface = crack;
    Settle();

    target_->Explode(bomber->thisTarget.Get(), false);  // no kill asked: the life stays
    EXPECT_FALSE(life_->IsDead());
    EXPECT_TRUE(blast->alreadyExploded);
    EXPECT_TRUE(bomber->IsDead());

    target_->Explode(bomber->thisTarget.Get(), true);
    wall_->FixedTick(zbtest::Step(kStep));  // a kill that was no strike still clears the wall
    EXPECT_TRUE(life_->IsDead());
    EXPECT_FALSE(body_->activeSelf());
    EXPECT_FALSE(poi_->gameObject()->activeSelf());
}

TEST_F(DestructibleWall, ABreakableHazardsTargetIsTickedOnceAStep) {
    auto* hazard = target_->gameObject()->AddComponent<ZBPhysicsHazard>();
    hazard->thisTarget = target_;
    target_->physicHazzard = hazard;
    target_->configs.updateLife = true;  // so each tick of the target shows in its life's clock
    const float before = life_->currentLifeTime;
    hazard->FixedTick(zbtest::Step(kStep));  // the registry's order: hazards, then destructibles
    wall_->FixedTick(zbtest::Step(kStep));
    EXPECT_FLOAT_EQ(life_->currentLifeTime - before, kStep);

    hazard->SetEnabled(false);  // an idle hazard leaves the tick to the destructible
    wall_->FixedTick(zbtest::Step(kStep));
    EXPECT_FLOAT_EQ(life_->currentLifeTime - before, 2 * kStep);
}

}  // namespace
}  // namespace zbtest
