#include <gtest/gtest.h>

#include "pawns/ZBGameMedal.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "support/TestStep.h"

namespace game_medal_step_test {

constexpr float kStep = 0.25f;

class GameMedalStep : public zbtest::PawnManagerFixture {
protected:
    // The pawn is moving away from a hazard it just grazed.
    static void Graze(ZBPawn& pawn) {
        pawn.lastFrameNearHazzardDist = 0.3f;
        pawn.nearestHazzardDist = 0.6f;
    }
};

TEST_F(GameMedalStep, TheStepTicksEachListedMedalOnceAndPerPawnInPlay) {
    ZBGameMedalNearMiss nearMiss;
    nearMiss.distToCount = 0.4f;
    nearMiss.cooldown = 0.5f;
    ZBPawn* a = Spawn(ZBPawnType::PawnBasic);
    ZBPawn* b = Spawn(ZBPawnType::PawnBasic);
    ZBPawn* outOfPlay = Spawn(ZBPawnType::PawnBasic);
    ASSERT_TRUE(a && b && outOfPlay);
    for (ZBPawn* p : {a, b, outOfPlay}) {
        p->pawnPosibleMedals = {&nearMiss};
        p->ResetPawn();
    }
    Manager().FreePawn(outOfPlay);

    // Both graze in the same step: the first counts, the second falls in the cooldown.
    Graze(*a);
    Graze(*b);
    Graze(*outOfPlay);
    ZBStep& step = zbtest::Step(kStep);
    ZBGameMedal::TickStep(Manager(), step);
    EXPECT_EQ(nearMiss.earnedCount, 1);
    ASSERT_EQ(step.events.medals.size(), 1u);
    EXPECT_EQ(step.events.medals[0].medal.Get(), &nearMiss);
    EXPECT_EQ(step.events.medals[0].position, a->physicPosition());
    // The cooldown runs once per step however many pawns list the medal: two steps of
    // 0.25 s end it.
    ZBGameMedal::TickStep(Manager(), zbtest::Step(kStep));
    EXPECT_EQ(nearMiss.earnedCount, 1);
    ZBGameMedal::TickStep(Manager(), zbtest::Step(kStep));
    EXPECT_EQ(nearMiss.earnedCount, 2);
}

}  // namespace
