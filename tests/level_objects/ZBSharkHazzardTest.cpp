#include <gtest/gtest.h>

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBDeathCounterManager.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBIngameAction.h"
#include "level_objects/ZBSharkHazzard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "presentation/audio/ZBAudioController.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

using engine::GameObject;

// The pawns level mid-run with a shark the test steps itself.
class Shark : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        gm_->gameState = ZBGameState::Running;
    }

    // reach: the shark's own target finds the pawns in a 1-unit sphere around it.
    ZBSharkHazzard* Make(const Vector3& at, bool reach) {
        GameObject* go = GameObject::Create("Shark");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        if (reach) {
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            sphere->radius = 1.0f;
            sphere->isTrigger = true;
            go->AddComponent<ZBTargetsCollisionsController>();
        }
        auto* target = go->AddComponent<ZBTarget>();
        go->AddComponent<ZBKnockback>()->thisTarget = target;
        auto* shark = go->AddComponent<ZBSharkHazzard>();
        shark->thisTarget = target;
        shark->timeBeforeEat = 0.1f;
        shark->eatingIdleTime = 0.2f;
        shark->delayBeforeDying = 0.1f;
        shark->dieAnimTime = 0.1f;
        shark->throwForce = 5.0f;
        shark->chompAudio = go->AddComponent<ZBAudioController>();
        shark->stepLevel = gm_;  // as the registry hands it
        go->SetActive(true);
        shark->Init();
        return shark;
    }
    static int StepsUntilIdle(ZBSharkHazzard& shark) {
        int n = 0;
        while (shark.isEating && n < 1000) {
            shark.FixedTick(zbtest::Step(kStep));
            ++n;
        }
        return n;
    }
};

// An in-game action on the shark's target hands it the pawn that set the action off.
TEST_F(Shark, AnInGameActionFeedsItThePawnThatTriggeredIt) {
    ZBSharkHazzard& shark = *Make(Vector3(6, 1.5f, 2), false);
    ZBPawn* pawn = PlacePawn(Vector3(6, 1, 2));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBInGameActionForShark action;
    action.actionType = ZBInGameActShark::NONE;
    action.DoAction(*shark.thisTarget, pawn->thisTarget.Get());
    EXPECT_FALSE(pawn->lifeController->IsDead());
    action.actionType = ZBInGameActShark::KillWithARandomACtion;
    action.DoAction(*shark.thisTarget, pawn->thisTarget.Get());
    EXPECT_TRUE(pawn->lifeController->IsDead());
    EXPECT_EQ(pawn->lifeController->lastDamageTypeReceived, ZBDamageType::Shark);
}

TEST_F(Shark, BitesTheFirstPawnAndThrowsTheNextWhileEating) {
    ZBSharkHazzard& shark = *Make(Vector3(6, 1.5f, 2), false);
    EXPECT_EQ(shark.thisTarget->targetType, ZBTargetType::SharkHazzard);
    ZBPawn* first = PlacePawn(Vector3(6, 1, 2));
    ZBPawn* second = PlacePawn(Vector3(10, 1, 2));
    ASSERT_TRUE(first && second);
    Settle();

    // Handed over in the same step: the bite marks the shark as eating at once.
    shark.KillPawnWithARandomAction(*first);
    shark.KillPawnWithARandomAction(*second);
    const ZBLifeController& bitten = *first->lifeController;
    EXPECT_TRUE(bitten.IsDead());
    EXPECT_EQ(bitten.lastDamageTypeReceived, ZBDamageType::Shark);
    EXPECT_EQ(bitten.lastReceivedDamagedFromType, ZBDamageFrom::OutYZone);
    const ZBLifeController& thrown = *second->lifeController;
    EXPECT_TRUE(thrown.IsDead());
    EXPECT_EQ(thrown.lastDamageTypeReceived, ZBDamageType::Normal);
    EXPECT_EQ(thrown.lastDamageReceivedFromObject.Get(), shark.thisTarget.Get());

    // A pawn standing still leaves its counter on the tile right under it.
    ASSERT_NE(gm_->deathCounterManager.Get(), nullptr);
    ZBTileGroup* group = bitten.pawnDeathData.tileGroupOfDeath.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->transform()->position().x, 6.0f, 1e-4f);
    const ZBDeathCounterItem* counter =
        gm_->deathCounterManager->FindCounter(group, bitten.pawnDeathData.groundOfDeath.Get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->deathCounterType, DeathCounterType::Fall);

    // Chewing lasts timeBeforeEat + eatingIdleTime; then the next pawn is bitten again.
    EXPECT_EQ(shark.chompAudio->oneShotsRequested, 0);
    const int chewing = StepsUntilIdle(shark);
    EXPECT_GE(chewing, 15);
    EXPECT_LE(chewing, 17);
    gm_->ReadFrameEvents();  // the chomp is an event of the step, played on the frame
    EXPECT_EQ(shark.chompAudio->oneShotsRequested, 1);
    ZBPawn* third = PlacePawn(Vector3(14, 1, 2));
    ASSERT_NE(third, nullptr);
    shark.KillPawnWithARandomAction(*third);
    EXPECT_EQ(third->lifeController->lastDamageTypeReceived, ZBDamageType::Shark);
}

// The side a pawn is thrown to aims its knockback, and its body and counter are play: the side
// is drawn from the level's generator, whatever the shared one was asked for in between.
TEST_F(Shark, TheThrowsSideIsDrawnFromTheLevelsGenerator) {
    ZBSharkHazzard& shark = *Make(Vector3(6, 1.5f, 2), false);
    ZBPawn* first = PlacePawn(Vector3(6, 1, 2));
    ZBPawn* second = PlacePawn(Vector3(10, 1, 2));
    ASSERT_TRUE(first && second);
    Settle();
    shark.KillPawnWithARandomAction(*first);  // the bite draws nothing
    SeededRandom afterOneDraw = gm_->LevelRandom();
    afterOneDraw.NextFloat();
    for (int i = 0; i < 7; ++i) engine::Random::Range(0.0f, 1.0f);  // a window's looks
    shark.KillPawnWithARandomAction(*second);
    EXPECT_TRUE(second->lifeController->IsDead());
    EXPECT_EQ(gm_->LevelRandom().NextUInt(), afterOneDraw.NextUInt());
}

TEST_F(Shark, ItsOwnTargetHandsItThePawnsInReachOnlyWhileRunning) {
    ZBSharkHazzard& shark = *Make(Vector3(6, 1.5f, 2), true);
    ZBPawn* pawn = PlacePawn(Vector3(6, 1, 2));
    ASSERT_NE(pawn, nullptr);
    gm_->gameState = ZBGameState::Waiting;
    Settle();
    shark.FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(pawn->lifeController->IsDead());
    gm_->gameState = ZBGameState::Running;
    Settle();
    shark.FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(pawn->lifeController->IsDead());
    EXPECT_TRUE(shark.isEating);
}

TEST_F(Shark, AKilledSharkStopsChewingVanishesAndComesBackNextRound) {
    ZBSharkHazzard& shark = *Make(Vector3(6, 1.5f, 2), false);
    ZBPawn* pawn = PlacePawn(Vector3(6, 1, 2));
    ASSERT_NE(pawn, nullptr);
    shark.KillPawnWithARandomAction(*pawn);
    shark.FixedTick(zbtest::Step(kStep));
    shark.Kill();
    for (int i = 0; i < 20 && shark.gameObject()->activeSelf(); ++i) {
        shark.FixedTick(zbtest::Step(kStep));
        EXPECT_NE(shark.sequence(), ZBSharkHazzard::Sequence::Chewing) << "it never goes back to chewing";
    }
    EXPECT_FALSE(shark.gameObject()->activeSelf());
    gm_->ReadFrameEvents();
    EXPECT_EQ(shark.chompAudio->oneShotsRequested, 0);
    shark.Kill();  // gone already: nothing to do

    shark.RestartRound();
    EXPECT_TRUE(shark.gameObject()->activeSelf());
    EXPECT_FALSE(shark.isEating);
    EXPECT_EQ(shark.sequence(), ZBSharkHazzard::Sequence::None);
}

}  // namespace
}  // namespace zbtest
