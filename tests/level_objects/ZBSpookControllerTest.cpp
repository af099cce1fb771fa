/*
 * Steps a spook by hand through hunting, frightening, resting, fleeing and freezing, and checks
 * its state after chosen steps. The fixture builds a home object that carries the controller, a
 * child body that does the moving, and a spawner marked as released; each test adds pawns and
 * ticks. A step first syncs the transforms to physics and then runs the controller, so pawns moved
 * by a test are found where they now stand. Results are read back from the controller's state,
 * timer and target and from the pawns' own state.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBSpookConfiguration.h"
#include "level_objects/ZBSpookController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace spook_controller_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.125f;  // exact in binary, so the timers land on whole steps

// A roaming spook at home at the origin (detection 5, attack range 1, fright area 2, cooldown
// 5), a spawner that has released its pawns, and pawns placed around, in a running round.
class SpookController : public zbtest::DormantRootFixture {
protected:
    // Restart comes last, when the configuration and the body it works with are already assigned.
    // The configuration is a plain member and not a loaded asset, so its OnValidate is called by
    // hand.
    void SetUp() override {
        DormantRootFixture::SetUp();
        root_->gameState = ZBGameState::Running;
        config_.timeToReachTarget = 0.05f;
        config_.OnValidate();

        GameObject* spawnerObject = GameObject::Create("Spawner");
        spawnerObject->SetActive(false);
        spawner_ = spawnerObject->AddComponent<ZBSpawner>();
        spawner_->alreadySpawnedUnits = true;

        GameObject* home = GameObject::Create("Home");
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(home->transform(), false);
        spook_ = home->AddComponent<ZBSpookController>();
        spook_->configuration = &config_;
        spook_->Spook = body->transform();
        spook_->Restart();
    }

    // CompletePawn has to run before the target lines, which dereference thisTarget. Pawn and
    // target are linked both ways, and the spawner given here decides whether the spook may hunt
    // the pawn.
    ZBPawn* Pawn(const std::string& name, const Vector3& at, ZBSpawner* from) {
        GameObject* go = GameObject::Create(name);
        go->layer = ZBLayer::Pawn;
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2.0f;
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        pawn->thisTarget->targetType = ZBTargetType::Pawn;
        pawn->thisTarget->pawn = pawn;
        pawn->percentSpookToApply = 1.0f;
        pawn->comesFromSpawner = from;
        pawn->SetPosition(at, true);
        return pawn;
    }
    ZBPawn* Pawn(const std::string& name, const Vector3& at) { return Pawn(name, at, spawner_); }

    static bool Frightened(const ZBPawn& pawn) { return pawn.pawnState == ZBPawnsState::Spooked; }

    void Tick(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Physics::SyncTransforms();
            spook_->FixedTick(zbtest::Step(kDt));
        }
    }
    // Ticks until the state is reached; the steps it took, or -1 after `limit`.
    int TickUntil(SpookState state, int limit = 200) {
        // Ticks before it looks, so a spook already in the state still takes a step and success is
        // at least 1; callers can therefore test for > 0. The default limit of 200 steps is 25 s
        // of play.
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (spook_->spookState == state) return i;
        }
        return -1;
    }

    ZBLevelContext::Scope level_;
    ZBSpawner* spawner_ = nullptr;
    // The controller works on this very object, so a test can change a value after SetUp and the
    // running spook follows it.
    ZBSpookConfiguration config_;
    ZBSpookController* spook_ = nullptr;
};

TEST_F(SpookController, ChasesFrightensAroundItsTargetRestsAndHuntsAgainOnlyAfterItsCooldown) {
    // At 3 the victim is inside the detection radius of 5 but outside the attack range of 1, so
    // the spook has to travel first.
    ZBPawn* victim = Pawn("victim", {3, 0, 0});
    ZBPawn* beside = Pawn("beside", {4.5f, 0, 0});  // within the fright area of the victim
    ASSERT_TRUE(spook_->isMovingInPath);
    Tick();
    EXPECT_EQ(spook_->spookState, SpookState::movingToTarget);
    EXPECT_FALSE(spook_->isMovingInPath);

    ASSERT_GT(TickUntil(SpookState::returnToCenter), 0);
    EXPECT_TRUE(Frightened(*victim));
    EXPECT_TRUE(Frightened(*beside));
    // The timer stands at the full cooldown in the step that ends the attack; none of it has run
    // off yet.
    EXPECT_FLOAT_EQ(spook_->time, config_.attackColdDown);

    ASSERT_GT(TickUntil(SpookState::Resting), 0);
    // Roaming again once more than 1.3 s of the cooldown have passed, hunting only after it.
    int roamingAt = -1, normalAt = -1;
    for (int step = 1; step <= 60 && normalAt < 0; ++step) {
        // Read before the tick, so it is the cooldown already used up when the step begins. In
        // steps of 0.125 the first value above 1.3 is 1.375, with 3.625 left on the timer.
        const float passed = config_.attackColdDown - spook_->time;
        Tick();
        if (roamingAt < 0 && spook_->isMovingInPath) {
            roamingAt = step;
            EXPECT_GT(passed, spook_->maxCooldownMoveInPath);
        }
        if (spook_->spookState != SpookState::Resting) normalAt = step;
    }
    ASSERT_GT(roamingAt, 0);
    ASSERT_GT(normalAt, roamingAt);
    EXPECT_LE(spook_->time, 0.0f);
    Tick();
    EXPECT_EQ(spook_->spookState, SpookState::movingToTarget) << "the victim is still in reach";
}

TEST_F(SpookController, LeavesUnreleasedPawnsAloneAndTakesOtherTargets) {
    ZBSpawner* holding = GameObject::Create("Holding")->AddComponent<ZBSpawner>();
    holding->alreadySpawnedUnits = false;
    // Well inside the detection radius, so only the spawner's flag can keep the spook from going
    // after it.
    ZBPawn* waiting = Pawn("waiting", {2, 0, 0}, holding);
    Tick(3);
    EXPECT_EQ(spook_->spookState, SpookState::normal);
    EXPECT_FALSE(Frightened(*waiting));

    // Out of reach now, which leaves the thing below as the sole candidate. That one has a
    // ZBTarget but no pawn linked to it, hence no spawner that could hold it back.
    waiting->SetPosition({40, 0, 0}, true);
    GameObject* thing = GameObject::Create("Thing");
    thing->layer = ZBLayer::Pawn;
    thing->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    thing->transform()->SetPosition({2, 0, 0});
    ZBTarget* other = thing->AddComponent<ZBTarget>();
    Tick();
    EXPECT_EQ(spook_->spookState, SpookState::movingToTarget);
    EXPECT_EQ(spook_->target.Get(), other);
}

TEST_F(SpookController, ATargetLeavingTheDetectionRadiusSendsItHomeAndItLooksAgainAtOnce) {
    ZBPawn* runner = Pawn("runner", {4, 0, 0});
    config_.timeToReachTarget = 5.0f;  // slow enough that the runner gets away
    Tick();
    ASSERT_EQ(spook_->spookState, SpookState::movingToTarget);
    // From 4 to 9 takes the runner past the radius of 5 between two steps; the next step must drop
    // the target without a fright.
    runner->SetPosition({9, 0, 0}, true);
    Tick();
    EXPECT_EQ(spook_->spookState, SpookState::returnToCenter);
    EXPECT_EQ(spook_->target.Get(), nullptr);
    EXPECT_FALSE(Frightened(*runner));

    ZBPawn* next = Pawn("next", {-2, 0, 0});
    Tick();
    EXPECT_EQ(spook_->spookState, SpookState::movingToTarget) << "taken up while drifting home";
    EXPECT_EQ(spook_->target.Get(), next->thisTarget.Get());
}

TEST_F(SpookController, ARaisedMirrorMakesItFleeUntilTheRoundRestartsAndTheOthersAreStillFrightened) {
    ZBPawn* victim = Pawn("victim", {3, 0, 0});
    // Stands 1.5 from the victim, inside the fright area of 2, so the attack on the victim also
    // meets the mirror.
    ZBPawn* bearer = Pawn("bearer", {4.5f, 0, 0});
    bearer->pawnType = ZBPawnType::PawnMirrorBearer;
    bearer->mirrorBearer = bearer->gameObject()->AddComponent<ZBPawnMirrorBearer>();
    ASSERT_GT(TickUntil(SpookState::Afraid), 0);
    EXPECT_TRUE(Frightened(*victim));
    // 12.5 s, well beyond the 5 s cooldown: time alone does not end the fear.
    Tick(100);
    EXPECT_EQ(spook_->spookState, SpookState::Afraid);

    spook_->Restart();
    EXPECT_EQ(spook_->spookState, SpookState::normal);
}

TEST_F(SpookController, FreezingHoldsItsStateAndTimers) {
    Pawn("victim", {3, 0, 0});
    ASSERT_GT(TickUntil(SpookState::returnToCenter), 0);
    // Taken right after the attack, while the body still has a way to go home. A single step after
    // the thaw must therefore move it.
    const Vector3 at = spook_->Spook->position();
    spook_->Freeze(true);
    Tick(10);
    EXPECT_EQ(spook_->spookState, SpookState::returnToCenter);
    EXPECT_FLOAT_EQ(spook_->time, config_.attackColdDown);
    EXPECT_EQ(spook_->Spook->position(), at);
    spook_->Freeze(false);
    Tick();
    EXPECT_NE(spook_->Spook->position(), at);
}

}  // namespace
