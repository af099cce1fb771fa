/*
 * Kills, knocks or drowns a bomber pawn and checks what its blast does to the pawns around it. The
 * fixture wires a blast component to the bomber with fixed damage and radius figures, so the
 * expected life losses can be worked out by hand. Most checks compare a pawn's life before and
 * after simulated steps, with the blast's exploded flag showing whether it went off. The last test
 * drives the explosion and the fireball spawn directly, because it needs its own random generator
 * in the step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SeededRandom.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBWater.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBProjectile.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBTarget.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

// A bomber in the middle cell of the lane (x 10) with a blast that reaches the eight cells
// around it, and basic pawns placed by each test, in a running round.
class PawnExplotions : public PawnLaneFixture {
protected:
    // The round is set to running before the bomber is created, and the blast component is
    // assigned to the bomb before Init is called, so Init already finds it in place.
    void SetUp() override {
        PawnLaneFixture::SetUp();
        gm_->gameState = ZBGameState::Running;
        bomber_ = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0);
        ASSERT_NE(bomber_, nullptr);
        Stand(*bomber_, Vector3(10, 1, 2));
        bomb_ = bomber_->pawnExplotions.Get();
        ASSERT_NE(bomb_, nullptr);
        blast_ = bomber_->gameObject()->AddComponent<ZBExplosionBehaviour>();
        bomb_->explosionBehaviour = blast_;
        bomb_->Init(bomber_);
        blast_->radiusInTilesUnits = 2;
        blast_->explotionRadiusAtMax = 1.0f;
        // Damage falls from near to far between the two radii, a span of 6.5 - 1 = 5.5 units. A
        // pawn 3.5 away is 2.5 into that span.
        blast_->explotionRadiusDecay = 6.5f;
        ZBExplotionDamagePerTargetType& cfg = blast_->GetExpConfigForTargetType(ZBTargetType::Pawn);
        cfg.damageLayers = ZBLayer::PawnMask;
        cfg.nearDamageAmount = 30;
        cfg.farDamageAmount = 2;
        cfg.expNearRagdollDuration = 30;
    }

    // Takes the position of the feet and raises it by half the pawn's height, since positions are
    // kept at the centre. The movement's start position is set to the same point so the jump does
    // not count as an outside move, and dropping the behaviour tree keeps the pawn from walking
    // off.
    void Stand(ZBPawn& pawn, const Vector3& feet) {
        const Vector3 centre = feet + Vector3(0.0f, pawn.halfHeightPawn, 0.0f);
        pawn.SetPosition(centre, true);
        pawn.movement->pawnStartPosition = centre;
        if (ZBPawnAI* ai = pawn.ai2.Get()) ai->behaviourTree.reset();
    }
    // An enemy: the blast spares the bomber's own team.
    ZBPawn* Enemy(const Vector3& feet) {
        // Null when the pawn could not be placed, so callers assert the result before using it.
        ZBPawn* p = PlacePawn(feet);
        if (p) p->teamIdx = 1;
        return p;
    }
    static int Life(const ZBPawn& p) { return p.lifeController->currentLife; }

    ZBPawn* bomber_ = nullptr;
    ZBPawnExplotions* bomb_ = nullptr;
    ZBExplosionBehaviour* blast_ = nullptr;
};

TEST_F(PawnExplotions, DeathBlastFadesWithDistanceAndStopsAtTheRadiusOnce) {
    ZBPawn* near = Enemy(Vector3(11, 1, 2));  // capsule 0.5 from the blast: full strength
    ZBPawn* mid = Enemy(Vector3(14, 1, 2));   // 3.5 away, in the next cell: 30 + (2 - 30) x 2.5 / 5.5
    ZBPawn* out = Enemy(Vector3(18, 1, 2));   // two cells off: out of the tile radius
    ZBPawn* friendPawn = PlacePawn(Vector3(10, 1, 1));
    ASSERT_TRUE(near && mid && out && friendPawn);
    Settle();
    // One baseline serves the three enemies and the friend, which relies on them starting with
    // equal life.
    const int full = Life(*near);

    bomber_->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    Steps(1);
    ASSERT_TRUE(blast_->alreadyExploded);
    EXPECT_EQ(Life(*near), full - 30);
    // 30 - 28 x 2.5 / 5.5 is about 17.27, and the life lost is the whole number 17.
    EXPECT_EQ(Life(*mid), full - 17);
    EXPECT_EQ(Life(*out), full);
    EXPECT_EQ(Life(*friendPawn), full);  // same team: no damage ...
    EXPECT_TRUE(friendPawn->knockback->knocked || friendPawn->knockback->currRagdollTimer > 0.0f);  // ... but knocked
    // The radius limits the knock as well as the damage.
    EXPECT_FALSE(out->knockback->currRagdollTimer > 0.0f);

    // The exploded flag is still set here, so this second call must leave the near pawn's life at
    // full - 30 rather than full - 60.
    bomb_->ExplodePawn();  // at most once per reset
    Steps(1);
    EXPECT_EQ(Life(*near), full - 30);

    bomber_->ResetPawn();  // re-armed
    EXPECT_FALSE(blast_->alreadyExploded);
}

TEST_F(PawnExplotions, KnockedBomberExplodesAfterItsFuse) {
    Settle();
    ZBKnockback& own = *bomber_->thisTarget->knockback;
    // The ragdoll time is put 0.2 above the bomber's own resistance so that the hit counts as a
    // knock, which is what lights the fuse.
    own.ReceiveKnockback(nullptr, Vector3(1, 0, 0), 1.0f, bomber_->knockback->ragdollResistance + 0.2f, true, 1.0f);
    // The cast drops any fraction of a step. Stopping two steps short of the result keeps the
    // first group of checks clearly before the explosion, and the 60 steps after it run well past
    // the fuse.
    const int fuseSteps = static_cast<int>(bomb_->delayBeforeExplotion / kStep);
    Steps(fuseSteps - 2);
    EXPECT_TRUE(bomb_->isGoingToExplote);
    EXPECT_FALSE(blast_->alreadyExploded);
    EXPECT_FALSE(bomber_->IsDead());
    Steps(60);
    EXPECT_TRUE(blast_->alreadyExploded);
    EXPECT_TRUE(bomber_->IsDead());
    EXPECT_FALSE(bomb_->isGoingToExplote);
}

TEST_F(PawnExplotions, BomberInWaterDoesNotExplode) {
    // Stands where the first test's near pawn loses the full 30, so an unchanged life here means
    // that no blast happened, not that it fell short.
    ZBPawn* near = Enemy(Vector3(11, 1, 2));
    ASSERT_NE(near, nullptr);
    Settle();
    const int full = Life(*near);
    engine::GameObject* water = engine::GameObject::Create("Water");
    // The water is set directly on the movement with no trigger volume behind it, so it lasts only
    // while the locomotion does not run.
    bomber_->movement->currentWater = water->AddComponent<ZBWater>();
    bomber_->lifeController->KillEntity(ZBDamageFrom::Water, nullptr, true, ZBDamageType::Normal);
    // Ticked by hand: the locomotion would clear a water it finds no trigger of.
    for (int i = 0; i < 5; ++i) bomb_->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(blast_->alreadyExploded);
    EXPECT_EQ(Life(*near), full);
}

// The blast's fireballs leave when the pawns' step ends, from the step's generator alone: the
// same seed throws the same fireballs, and the level's generator is not drawn from.
TEST_F(PawnExplotions, FireballsComeFromTheStepsGenerator) {
    engine::GameObject* ball = engine::GameObject::Create("Fireball");
    // The template stays inactive so that it is not itself a ball in the scene; the pool's
    // instances are what the test counts.
    ball->SetActive(false);
    ball->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    ZBProjectile* fireball = ball->AddComponent<ZBProjectile>();
    fireball->capsuleCollider = ball->GetComponent<engine::Collider>();
    bomb_->fireballsTemplate = fireball;
    bomb_->fireBallsAmount = 3;
    bomb_->fireBallsConeMaxAngle = 25.0f;
    Settle();

    const ZBProjectilePool& pool = ZBLevelContext::Current().projectiles.pool;
    struct Throw {
        Vector3 offset;
        engine::Quaternion rotation;
    };
    // Runs one blast with a fresh generator and returns where the new balls are, relative to the
    // bomber, and how they are turned. The bomber must be armed on entry.
    auto blast = [&](uint32_t seed) {
        ZBStep step = Step(kStep);
        SeededRandom random(seed);
        // The step holds a pointer to this local generator, so neither may be used after the
        // lambda returns.
        step.random = &random;
        const uint32_t level = gm_->rng.state();
        const Vector3 at = bomber_->physicPosition();
        std::vector<bool> flying;
        // Remembers which pool slots were in use before the blast, so that balls still flying from
        // an earlier call are not reported as new.
        for (int i = 0; i < pool.Count(); ++i) flying.push_back(pool.InstanceAt(i)->active);
        bomb_->ExplodePawn();
        EXPECT_TRUE(bomb_->FireBallsPending()) << "nothing leaves inside the blast itself";
        bomb_->SpawnPendingFireBalls(step);
        EXPECT_FALSE(bomb_->FireBallsPending());
        EXPECT_NE(random.state(), SeededRandom(seed).state()) << "drawn from the step's generator";
        EXPECT_EQ(gm_->rng.state(), level) << "the level's generator is the step's only through the step";
        std::vector<Throw> out;
        for (int i = 0; i < pool.Count(); ++i) {
            const ZBProjectile* p = pool.InstanceAt(i);
            // The pool may have grown during the spawn. An index past the end of the snapshot is a
            // new slot and counts as not flying before.
            if (p->active && (i >= static_cast<int>(flying.size()) || !flying[static_cast<size_t>(i)]))
                out.push_back({p->transform()->position() - at, p->transform()->rotation()});
        }
        return out;
    };
    const std::vector<Throw> first = blast(42);
    ASSERT_EQ(first.size(), 3u);
    // Without the reset the second blast would be refused, as a bomber explodes once per reset.
    bomber_->ResetPawn();
    const std::vector<Throw> again = blast(42);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared without a tolerance: the same seed gives the same draws, and so the same
        // results bit for bit.
        EXPECT_EQ(again[i].offset.x, first[i].offset.x) << i;
        EXPECT_EQ(again[i].offset.z, first[i].offset.z) << i;
        EXPECT_EQ(again[i].rotation, first[i].rotation) << i;
    }
}

}  // namespace
}  // namespace zbtest
