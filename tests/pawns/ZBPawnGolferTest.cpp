/*
 * Checks two melee abilities, one that strikes golfable targets and one that knocks enemies
 * sideways, by calling their hooks and ticks directly. Fighter builds a pawn with a melee attack
 * and one ability plugged into it, while Thing builds targets that are not pawns. The tests set
 * the attack's state by hand and then read back its state and timers, the ban list, the queued
 * forces or the knock direction. No full simulation step runs in the test bodies, so what changes
 * comes from the call just made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ai/ZBPawnBlackboard.h"
#include "core/ZBLayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnGloomBro.h"
#include "pawns/ZBPawnGolfer.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "pawns/ZBTarget.h"
#include "support/TestStep.h"

namespace zbtest {
namespace pawn_golfer_test {

using State = AttackMeleeStates;
constexpr float kDt = 0.25f;  // exact in binary: no timer lands on a rounding tie

// Melee pawns on the lane in a running round, their abilities ticked by hand.
class MeleeKinds : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        gm_->gameState = ZBGameState::Running;
        preset_.name = "TestMelee";
    }

    // The slot is a pointer to the pawn's member for this ability, so one helper serves both
    // kinds. The attack and the ability must be in place before ResetPawn, because the reset is
    // what registers the ability with the attack. Returns null if the pawn could not be placed.
    template <class Ability>
    ZBPawn* Fighter(const Vector3& feet, engine::Ref<Ability> ZBPawn::*slot) {
        ZBPawn* pawn = PlacePawn(feet);
        if (!pawn) return nullptr;
        auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
        // The preset belongs to the fixture, so fighters made in one test share it and a change to
        // it reaches them all.
        attack->preset = &preset_;
        pawn->melee = attack;
        pawn->*slot = pawn->gameObject()->AddComponent<Ability>();
        pawn->ResetPawn();
        pawn->SetForwardDirVector(Vector3::right, true);
        return pawn;
    }

    // A target that is not a pawn, optionally a moving hazard with a body.
    static ZBTarget* Thing(const Vector3& at, bool golfable, bool hazard = false) {
        engine::GameObject* go = engine::GameObject::Create("Thing");
        // Kept inactive until its layer, collider and links are set, so it enters the scene
        // complete.
        go->SetActive(false);
        go->layer = ZBLayer::PhysicsObject;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        auto* target = go->AddComponent<ZBTarget>();
        target->canBeGolfed = golfable;
        if (hazard) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            auto* body = go->AddComponent<ZBPhysicBody>();
            auto* h = go->AddComponent<ZBPhysicsHazard>();
            h->body = rb;
            target->targetType = ZBTargetType::PhysicHazzard;
            target->physicHazzard = h;
            target->physicObject = body;
        }
        go->SetActive(true);
        // Only a hazard has a physic body. It is validated and initialised by hand, after
        // activation, so that it can take forces without a simulation step.
        if (ZBPhysicBody* body = target->physicObject.Get()) {
            body->OnValidate();
            body->Init();
        }
        return target;
    }

    ZBPresetAttackMelee preset_;
};

TEST_F(MeleeKinds, AGolferOnlyTargetsWhatCanBeGolfedAndIsNotBanned) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f), &ZBPawn::golferBehaviour);
    ASSERT_NE(pawn, nullptr);
    ZBPawnAttackMelee& attack = *pawn->melee;
    // A count of two would mean that the reset added the ability again without clearing the
    // earlier entry.
    ASSERT_EQ(attack.attackUsers.size(), 1u) << "registered again by the reset";
    ZBTarget* plain = Thing(Vector3(8.0f, 1.5f, 2.0f), false);
    ZBTarget* ball = Thing(Vector3(8.0f, 1.5f, 3.0f), true);
    EXPECT_FALSE(attack.AcceptsDetectedTarget(plain));
    EXPECT_TRUE(attack.AcceptsDetectedTarget(ball));
    // The same ball was accepted just above, so the ban alone turns the answer.
    pawn->golferBehaviour->bannedTargets.emplace_back(ball);
    EXPECT_FALSE(attack.AcceptsDetectedTarget(ball));
}

// It waits where it stands; after 3 s without a strike it gives up, runs the after-attack
// pause, and ignores the target until it has been out of detection range.
TEST_F(MeleeKinds, AGolferGivesUpOnATargetAndTakesItBackOnceItLeftRange) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f), &ZBPawn::golferBehaviour);
    ASSERT_NE(pawn, nullptr);
    ZBPawnGolfer& golfer = *pawn->golferBehaviour;
    ZBPawnAttackMelee& attack = *pawn->melee;
    ZBTarget* ball = Thing(Vector3(9.0f, 1.5f, 2.0f), true);
    ZBTarget* other = Thing(Vector3(9.0f, 1.5f, 3.0f), true);
    pawn->ai2->blackboard->target = ball;
    // The attack itself is never ticked here, so a later change of this state comes from the
    // golfer.
    attack.attackState = State::walkingToTarget;

    for (int i = 0; i < 12; ++i) {  // 3 s exactly is still allowed
        // Set again on each pass, so the zero read after the tick shows that the golfer clears it
        // every step and not just once.
        pawn->movement->desiredVelocity = Vector3(1.0f, 0.0f, 0.0f);
        golfer.FixedTick(zbtest::Step(kDt));
        EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero) << "held still at step " << i;
    }
    EXPECT_EQ(attack.attackState, State::walkingToTarget);
    EXPECT_TRUE(golfer.bannedTargets.empty());
    // A leftover value, so that the zero below proves the timer was restarted and not merely
    // untouched.
    attack.timer = 0.1f;
    // The thirteenth tick brings the wait to 3.25 s, the first value above the limit.
    golfer.FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(attack.attackState, State::afterAttack);
    EXPECT_EQ(attack.timer, 0.0f);
    EXPECT_EQ(golfer.timer, 0.0f);
    EXPECT_FALSE(attack.AcceptsDetectedTarget(ball));

    // Both leave range in the same step: both come back in it.
    golfer.bannedTargets.emplace_back(other);
    // The attack stores its range squared. The ball is placed 0.1 inside and then 0.1 outside the
    // root of it, to pin the release to that distance.
    const float reach = std::sqrt(attack.detectionRangeSq);
    ball->transform()->SetPosition(pawn->physicPosition() + Vector3(reach - 0.1f, 0.0f, 0.0f));
    golfer.FixedTick(zbtest::Step(kDt));
    EXPECT_EQ(golfer.bannedTargets.size(), 2u) << "still in range";
    ball->transform()->SetPosition(pawn->physicPosition() + Vector3(reach + 0.1f, 0.0f, 0.0f));
    // Two neighbouring entries leave the list in one pass, which would catch a removal loop that
    // skips the element after an erased one.
    other->transform()->SetPosition(pawn->physicPosition() + Vector3(0.0f, 0.0f, reach + 0.1f));
    golfer.FixedTick(zbtest::Step(kDt));
    EXPECT_TRUE(golfer.bannedTargets.empty());
    EXPECT_TRUE(attack.AcceptsDetectedTarget(ball));
}

TEST_F(MeleeKinds, AGolferSendsAStruckHazardBackTheWayItCame) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f), &ZBPawn::golferBehaviour);
    ASSERT_NE(pawn, nullptr);
    pawn->golferBehaviour->hitSpeedMultiplier = 2.0f;
    ZBTarget* ball = Thing(Vector3(8.0f, 1.5f, 2.0f), true, true);
    engine::Rigidbody& rb = *ball->physicHazzard->body;
    rb.SetVelocity(Vector3(-4.0f, 1.0f, 0.0f));
    rb.SetAngularVelocity(Vector3(0.0f, 3.0f, 0.0f));

    EXPECT_TRUE(pawn->golferBehaviour->PreAttack(ball));
    EXPECT_EQ(rb.velocity(), Vector3::zero);
    EXPECT_EQ(rb.angularVelocity(), Vector3::zero);
    const std::vector<ZBForceInfo>& forces = ball->physicObject->currframeForces;
    ASSERT_EQ(forces.size(), 1u);
    // The velocity reversed and scaled by the multiplier: -(-4, 1, 0) x 2 = (8, -2, 0). It is
    // queued on the body as a force, while the body's own motion is set to zero first.
    EXPECT_EQ(forces[0].force, Vector3(8.0f, -2.0f, 0.0f));
    EXPECT_EQ(forces[0].forceMode, engine::ForceMode::Force);

    // A target without a hazard is struck as usual.
    ZBTarget* plain = Thing(Vector3(8.0f, 1.5f, 3.0f), true);
    EXPECT_TRUE(pawn->golferBehaviour->PreAttack(plain));
}

// The side comes from the pawn's own seeded stream: about half each way, and the same again
// from the same seed.
TEST_F(MeleeKinds, AGloomBroKnocksSidewaysOnASideDrawnPerAttack) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f), &ZBPawn::gloomBro);
    ZBPawn* enemy = PlacePawn(Vector3(7.0f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    ZBPawnGloomBro& bro = *pawn->gloomBro;
    ZBPawnAttackMelee& attack = *pawn->melee;
    // This is the attacker's own knockback component, the sending side, so the direction is read
    // from what it sends and not from the enemy.
    ZBKnockback& knock = *pawn->thisTarget->knockback;

    auto draw = [&](int n) {
        std::vector<bool> sides;
        for (int i = 0; i < n; ++i) {
            // Each attack must start from the walking state, and StartAttack leaves it in the
            // preparing state, so it is put back before every draw.
            attack.attackState = State::walkingToTarget;
            attack.StartAttack(*pawn, enemy->thisTarget.Get());
            EXPECT_EQ(attack.attackState, State::preparingAttack);
            sides.push_back(bro.attackRigthDir);
        }
        return sides;
    };
    // Saved before the first draw, so that restoring it replays the same 400 attacks.
    const uint32_t seed = pawn->rng.state();
    const std::vector<bool> first = draw(400);
    pawn->rng.SetState(seed);
    EXPECT_EQ(draw(400), first);
    const auto rights = std::count(first.begin(), first.end(), true);
    // For 400 fair draws the mean is 200 and the standard deviation 10, so the bounds lie four
    // deviations to either side.
    EXPECT_GT(rights, 160);
    EXPECT_LT(rights, 240);

    const Vector3 right = pawn->GetRightDirVector();
    for (bool side : {true, false}) {
        bro.attackRigthDir = side;
        // The direction passed in is straight ahead, as the pawn faces +x. The ability replaces it
        // with the pawn's right or its opposite, according to the side set above.
        ASSERT_TRUE(knock.SendKnockback(enemy->thisTarget.Get(), Vector3::right, 5.0f, 1.0f, true, 1.0f));
        EXPECT_EQ(knock.knockInfo->hitDir, side ? right : -right);
        EXPECT_EQ(knock.knockInfo->knockAmount, 5.0f) << "the sender's amount is kept";
    }
}

}  // namespace
}  // namespace zbtest
