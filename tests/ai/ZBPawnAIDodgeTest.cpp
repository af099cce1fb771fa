/*
 * Checks single ticks of the pawn AI's hazard dodge against hazards placed by hand. Given leave to
 * dodge, a tick reads the level's hazard list and sets the frightened face for near hazards; one
 * within reach and inside the avoidance cone also starts the cooldown and a roll, and a won roll
 * sends the movement into a dodge. State stays in the AI, its blackboard and the movement between
 * ticks, so tests with several cases put it back themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// One pawn at the origin walking +x, with the hazard dodge's defaults (cooldown 5 s,
// reach 2, certain roll) and a 90 degree avoidance cone; hazards join the level registry's list.
class HazardDodge : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list belongs to the current level context and not to the fixture, so hazards left in
        // it would reach the next test.
        ZBLevelContext::Current().physicsHazards.clear();
        pawn_ = zbtest::MakeCompletePawn("Dodger");
        move_ = pawn_->movement.Get();
        ai_ = pawn_->ai2.Get();
        pawn_->SetPhysicPosition(Vector3::zero);
        move_->speed = 2.0f;
        move_->dodgeSpeedMultiplier = 1.5f;
        move_->maxTimeInDodge = 0.3f;
        // bb() may be used only after this call. The dodge fields are then set by hand, as no
        // attributes are cached here.
        ai_->EarlyInit(*pawn_);  // no preset: a blackboard and no tree
        ai_->dodgeCoolDown = 5.0f;
        ai_->distanceToDodge = 2.0f;
        // Nothing in this fixture works the square out from the distance, so change both together:
        // 2 * 2 = 4.
        ai_->distanceToDodgeSq = 4.0f;
        ai_->probabilityToDodge = 1.0f;
        ai_->boidInfo.avoidance.angleDot = 0.0f;
        bb().canDodge = true;
        bb().pawnDirection = Vector3(1, 0, 0);
        bb().rng.SetState(12345u);
    }
    void TearDown() override {
        ZBLevelContext::Current().physicsHazards.clear();
        EngineFixture::TearDown();
    }

    ZBPawnBlackboard& bb() { return *ai_->blackboard; }

    ZBPhysicsHazard* Hazard(const Vector3& at, float radius = 0.5f) {
        GameObject* go = GameObject::Create("Hazard");
        go->transform()->SetPosition(at);
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->radius = radius;
        hazard->isMoving = true;
        ZBLevelContext::Current().physicsHazards.emplace_back(hazard);
        return hazard;
    }

    // A tick whose last task left the pawn free to dodge.
    void Tick(float deltaTime) {
        bb().canDodge = true;
        ai_->DodgeTick(zbtest::Step(deltaTime));
    }

    ZBPawn* pawn_ = nullptr;
    ZBPawnMovement* move_ = nullptr;
    ZBPawnAI* ai_ = nullptr;
};

TEST_F(HazardDodge, DodgesAwayFromAHazardAheadAndLogsIt) {
    Hazard(Vector3(1.5f, 0, 0));
    engine::LogCapture capture;
    Tick(0.02f);
    EXPECT_TRUE(bb().activeDamageFace);
    EXPECT_TRUE(ai_->dogeInCooldown);
    EXPECT_EQ(ai_->timeToDodge, 5.0f);
    // Speed 2 times factor 1.5 gives the 3 below, and the hazard lying at +x gives the minus sign.
    EXPECT_TRUE(move_->inDodge);
    // Straight back, at the pawn's speed times its dodge factor.
    EXPECT_TRUE(Vector3::Approximately(move_->velocity, Vector3(-3.0f, 0, 0))) << move_->velocity.x;
    EXPECT_TRUE(capture.Contains("canDoge"));
}

TEST_F(HazardDodge, AFailedRollStillStartsTheCooldown) {
    Hazard(Vector3(1.0f, 0, 0));
    ai_->probabilityToDodge = 0.0f;
    Tick(0.5f);
    EXPECT_TRUE(ai_->dogeInCooldown);
    // The full 5 s: the tick that decides takes nothing off the timer.
    EXPECT_EQ(ai_->timeToDodge, 5.0f);
    EXPECT_FALSE(move_->inDodge);

    // A certain roll from now on: no decision, and no draw, until the cooldown has run out.
    ai_->probabilityToDodge = 1.0f;
    const uint32_t state = bb().rng.state();
    // Ten ticks of 0.5 s use up the 5 s exactly. The tenth still ends in cooldown, because a tick
    // looks at the timer before taking its time off: it finds 0.5 and leaves 0, and the eleventh
    // finds the 0.
    for (int i = 1; i <= 10; ++i) {
        Tick(0.5f);
        ASSERT_FALSE(move_->inDodge) << "tick " << i;
        ASSERT_TRUE(ai_->dogeInCooldown) << "tick " << i;
    }
    EXPECT_EQ(bb().rng.state(), state);
    EXPECT_LE(ai_->timeToDodge, 0.0f);
    // The first tick after it reached 0 clears the cooldown and decides again.
    Tick(0.5f);
    EXPECT_TRUE(move_->inDodge);
    EXPECT_EQ(ai_->timeToDodge, 5.0f);
}

TEST_F(HazardDodge, WithoutLeaveToDodgeNothingChangesNotEvenTheFace) {
    Hazard(Vector3(1.0f, 0, 0));
    ai_->timeToDodge = 1.0f;
    // Both starting values are tried, so that neither setting nor clearing the face could go
    // unseen.
    for (const bool face : {true, false}) {
        bb().activeDamageFace = face;
        bb().canDodge = false;
        // Called directly, since Tick would give the leave back.
        ai_->DodgeTick(zbtest::Step(0.5f));
        EXPECT_EQ(bb().activeDamageFace, face);
        EXPECT_EQ(ai_->timeToDodge, 1.0f);
        EXPECT_FALSE(ai_->dogeInCooldown);
        EXPECT_FALSE(move_->inDodge);
    }
}

TEST_F(HazardDodge, HazardsThatCannotHurtAreIgnored) {
    struct Case {
        const char* name;
        // A hazard at rest is passed over when both its damage and its knockback need motion. With
        // the knockback flag off, as in the second case, it still counts.
        bool frozen, moving, onlyDamageWhenMoving, onlyKnockbackWhenMoving, avoidHazard;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"moving", false, true, true, true, false, true},
        {"still, hurts anyway", false, false, true, false, false, true},
        {"frozen", true, true, false, false, false, false},
        {"still, hurts only moving", false, false, true, true, false, false},
        {"marked to be ignored", false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        ZBLevelContext::Current().physicsHazards.clear();
        // A cooldown left by one case would keep the next from dodging. The face is not put back:
        // the tick has to clear it itself, as from the second case to the third.
        ai_->dogeInCooldown = false;
        ai_->timeToDodge = 0.0f;
        move_->inDodge = false;
        ZBPhysicsHazard* h = Hazard(Vector3(1.0f, 0, 0));
        h->hazzardState = c.frozen ? HazzardStates::frozzen : HazzardStates::Inactive;
        h->isMoving = c.moving;
        h->onlyDealDamageWhenMoving = c.onlyDamageWhenMoving;
        h->onlyApplyKnockbackWhenMoving = c.onlyKnockbackWhenMoving;
        h->avoidHazard = c.avoidHazard;
        Tick(0.02f);
        EXPECT_EQ(bb().activeDamageFace, c.counts) << c.name;
        EXPECT_EQ(move_->inDodge, c.counts) << c.name;
        EXPECT_EQ(ai_->dogeInCooldown, c.counts) << c.name;
    }
}

// A stone that hurts only while it rolls is dodged from the step its own motion sampling finds
// it moving.
TEST_F(HazardDodge, ARestingStoneIsDodgedOnceItsOwnStepFindsItRolling) {
    ZBPhysicsHazard* stone = Hazard(Vector3(1.0f, 0, 0));
    stone->onlyDealDamageWhenMoving = stone->onlyApplyKnockbackWhenMoving = true;
    stone->isMovingTreshold = 0.01f;
    stone->ResetLastFrameInfo();
    stone->FixedTick(zbtest::Step(0.02f));
    // Hazard had set this to true; the stone's own step found no motion and cleared it.
    EXPECT_FALSE(stone->isMoving);
    Tick(0.02f);
    EXPECT_FALSE(move_->inDodge);
    // A shift of 0.05 in one step lies above the threshold of 0.01.
    stone->transform()->SetPosition(Vector3(1.0f, 0, 0.05f));
    stone->FixedTick(zbtest::Step(0.02f));
    Tick(0.02f);
    EXPECT_TRUE(move_->inDodge);
}

TEST_F(HazardDodge, AHazardBehindFrightensButIsNotDodged) {
    // Distance 1 is within reach, but straight behind gives a dot product of -1, below the cone's
    // limit of 0. The face does not depend on the cone.
    Hazard(Vector3(-1.0f, 0, 0));
    Tick(0.02f);
    EXPECT_TRUE(bb().activeDamageFace);
    EXPECT_FALSE(ai_->dogeInCooldown);
    EXPECT_FALSE(move_->inDodge);

    // Out of the dodge's reach but within the squared face distance (60): the face only.
    ZBLevelContext::Current().physicsHazards.clear();
    // 7 * 7 = 49 is under 60, while 8 * 8 = 64 further down is over it.
    Hazard(Vector3(7.0f, 0, 0));
    Tick(0.02f);
    EXPECT_TRUE(bb().activeDamageFace);
    EXPECT_FALSE(ai_->dogeInCooldown);
    ZBLevelContext::Current().physicsHazards.clear();
    Hazard(Vector3(8.0f, 0, 0));
    Tick(0.02f);
    EXPECT_FALSE(bb().activeDamageFace);
}

}  // namespace
