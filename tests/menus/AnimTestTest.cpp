/*
 * Checks AnimTest on a scene built by hand: a pawn with its own ZBAnimController, and a puppet on
 * a separate object. One test gives AnimTest the puppet and expects Init to join it to the pawn,
 * then counts the fixed steps that Tick runs. The other starts with the puppet on the pawn's
 * controller and expects Init to pick it up from there.
 */
#include "menus/AnimTest.h"

#include <gtest/gtest.h>

#include "core/ZBGlobals.h"
#include "engine/core/GameObject.h"
#include "pawns/ZBPawn.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

class AnimTestScene : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* body = engine::GameObject::Create("Pawn");
        pawn = zbtest::CompletePawn(*body);
        looks = body->AddComponent<ZBAnimController>();
        pawn->animController = looks;
        puppet = engine::GameObject::Create("Look")->AddComponent<ZBPawnPuppet>();
        test = engine::GameObject::Create("AnimTest")->AddComponent<AnimTest>();
        test->_pawn = pawn;
    }

    ZBPawn* pawn = nullptr;
    ZBAnimController* looks = nullptr;
    ZBPawnPuppet* puppet = nullptr;
    AnimTest* test = nullptr;
};

TEST_F(AnimTestScene, ItsPuppetGoesOnThePawnAndItsArmsStepAtTheGamesFixedStep) {
    test->_puppet = puppet;
    test->Init();
    EXPECT_EQ(looks->_puppet.Get(), puppet);
    EXPECT_EQ(puppet->owner, pawn);

    // Two and a half steps' time: two steps, the half carried to the next frame.
    const float step = ZBGlobals::timestep();
    test->Tick(step * 2.5f);
    EXPECT_EQ(test->stepsRun(), 2);
    // The carried 0.5 and this 0.6 make 1.1 steps, so one more runs. Without the carry 0.6 would
    // run none and the count would stay at 2.
    test->Tick(step * 0.6f);
    EXPECT_EQ(test->stepsRun(), 3);
}

TEST_F(AnimTestScene, WithThePawnItTakesThePawnsOwnPuppet) {
    looks->_puppet = puppet;
    test->testWithPawn = true;
    test->Init();
    EXPECT_EQ(test->_puppet.Get(), puppet);
}

}  // namespace
