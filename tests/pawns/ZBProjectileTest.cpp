/*
 * Follows ranged attacks from wind-up to throw, flight, impact, after-effects and return to the
 * pool, and also covers grenades and attack presets. An attack counts its timer up from minus the
 * wind-up, takes a copy of the template rock from the level's ZBProjectileSystem at zero, and
 * launches it on an arc. The system then moves the copy each step until a touch makes it stick,
 * hurt and wait, after which its pool slot is free again. Tests drive this through Step, or feed
 * touches by hand when the flight does not matter. The pool belongs to the current level context,
 * so its counts and indices are per level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBGranade.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPresetAttackRanged.h"
#include "pawns/ZBProjectile.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBTarget.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace projectile_test {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int32_t kGroundMask = LayerMaskOf({ZBLayer::Ground});

// A flat floor, pawns standing on it, and an inactive rock that ranged pawns throw copies of.
class Projectiles : public zbtest::EngineFixture {
protected:
    // Transforms are synced to physics automatically here, so tests can place pawns and
    // projectiles without calling SyncTransforms. Gravity is set explicitly because the arc and
    // free-fall numbers depend on it.
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
        Physics::autoSyncTransforms = true;
        GameObject* floor = GameObject::Create("Floor");
        floor->layer = ZBLayer::Ground;
        // The box is 1 thick and centred at −0.5, which puts the floor's surface at y = 0, where
        // the pawns' feet stand.
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor_ = floor->AddComponent<engine::BoxCollider>();
        floor_->size = {60.0f, 1.0f, 60.0f};

        GameObject* rock = GameObject::Create("Rock");
        // The template stays inactive so that it takes no part in the scene itself.
        // GetProjectileFrom hands out active copies of it.
        rock->SetActive(false);
        rock->transform()->SetPosition({0.0f, 1.0f, 0.0f});  // thrown from a unit above the feet
        rock->AddComponent<engine::SphereCollider>()->radius = 0.15f;
        rock_ = rock->AddComponent<ZBProjectile>();
        rock_->capsuleCollider = rock->GetComponent<engine::Collider>();
        // Two separate masks: layerDamage names what the rock may hurt, layerCollision what merely
        // stops it. The touch test tells them apart with a crate and a wall.
        rock_->layerDamage = ZBLayer::PawnMask;
        rock_->layerCollision = kGroundMask;
        rock_->targetPosition = {0.0f, 0.0f, 1.0f};
    }

    // A pawn of `health` points whose feet stand at `feet`.
    ZBPawn* MakePawn(const std::string& name, const Vector3& feet, int health = 10) {
        GameObject* go = GameObject::Create(name);
        go->layer = ZBLayer::Pawn;
        go->transform()->SetPosition(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        // The object's origin is at the feet, so the capsule is raised by 1 to stand on the floor
        // instead of sinking halfway into it.
        capsule->center = {0.0f, 1.0f, 0.0f};
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::Pawn;
        auto* knock = go->AddComponent<ZBKnockback>();
        knock->thisTarget = target;
        target->knockback = knock;
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        target->pawn = pawn;
        target->FindMissingLinks();
        pawn->SetPhysicPosition(feet);
        pawn->lifeController->CacheAttributes(health, health, 0.0f, -1.0f);
        // Init fills the current life from the attributes cached just above, so the order matters.
        // The touch test calls Init again to refill a pawn between cases.
        pawn->lifeController->Init(target);
        return pawn;
    }

    // Also stores the pawn in shooter_, which Step passes to the attack, so call this before
    // giving Step an attack. Full accuracy keeps throws on target; the repeat test lowers it to 0
    // to bring misses in.
    ZBPawnAttackRanged* MakeShooter(const Vector3& feet) {
        shooter_ = MakePawn("Shooter", feet);
        auto* attack = shooter_->gameObject()->AddComponent<ZBPawnAttackRanged>();
        shooter_->ranged = attack;
        attack->projectile = rock_;
        attack->accuracy = 1.0f;
        attack->Init(shooter_);
        return attack;
    }

    // One fixed step in the level's order: physics (contacts), projectiles, attacks.
    void Step(ZBPawnAttackRanged* attack = nullptr) {
        // Without an attack just contacts and projectiles advance, which lets a test wait for a
        // rock while the shooter stands still.
        Physics::Simulate(kStep);
        ZBProjectileSystem::Simulate(zbtest::Step(kStep));
        if (attack) attack->FixedTick(*shooter_, zbtest::Step(kStep));
    }

    // A collision that carries nothing but the other collider, which is what the grenade test
    // needs.
    static engine::Collision Touch(engine::Collider* collider) {
        engine::Collision c;
        c.collider = collider;
        return c;
    }

    static int Life(const ZBPawn* pawn) { return pawn->lifeController->currentLife; }

    // Gives the test its own level context, which ZBLevelContext::Current() then returns. The
    // pointers below are set by SetUp and MakeShooter.
    ZBLevelContext::Scope level_;
    ZBProjectile* rock_ = nullptr;
    ZBPawn* shooter_ = nullptr;
    engine::BoxCollider* floor_ = nullptr;
};

TEST_F(Projectiles, TheWindUpThrowsInTheStepItReachesZeroThenTheAttackCoolsDown) {
    ZBPawnAttackRanged* attack = MakeShooter({0.0f, 0.0f, 0.0f});
    ZBPawn* target = MakePawn("Target", {8.0f, 0.0f, 0.0f});
    // Powers of two, so that the sums land on 0 and on the cooldown exactly.
    attack->attackWarmup = 0.25f;
    attack->attackCooldown = 0.5f;
    const ZBProjectilePool& pool = ZBLevelContext::Current().projectiles.pool;

    // The timer runs from −0.25 over 0 to 0.5 in steps of 0.125: two steps to the throw, four more
    // to reach the cooldown, and a seventh, at 0.625, to end the attack.
    attack->Attack(*shooter_, target->thisTarget.Get());
    EXPECT_TRUE(attack->attacking);
    EXPECT_EQ(attack->currentCooldown, -0.25f);
    attack->FixedTick(*shooter_, zbtest::Step(0.125f));
    EXPECT_EQ(pool.Count(), 0) << "still winding up";
    attack->FixedTick(*shooter_, zbtest::Step(0.125f));
    EXPECT_EQ(attack->currentCooldown, 0.0f);
    ASSERT_EQ(pool.Count(), 1) << "thrown in the step that reached 0";
    EXPECT_TRUE(pool.InstanceAt(0)->active);

    // The second call names a different target, the shooter itself, so an accepted restart would
    // show in currentTarget.
    attack->Attack(*shooter_, shooter_->thisTarget.Get());
    EXPECT_EQ(attack->currentTarget.Get(), target->thisTarget.Get()) << "a running attack ignores a new start";
    for (int i = 0; i < 4; ++i) attack->FixedTick(*shooter_, zbtest::Step(0.125f));
    EXPECT_TRUE(attack->attacking) << "at the cooldown, not past it";
    attack->FixedTick(*shooter_, zbtest::Step(0.125f));
    EXPECT_FALSE(attack->attacking);
    EXPECT_FALSE(attack->currentTarget);
    EXPECT_EQ(pool.Count(), 1) << "one throw per attack";

    // A pawn reset returns it to idle.
    attack->Attack(*shooter_, target->thisTarget.Get());
    // Init arrives during the new wind-up, with the timer at −0.25, and must drop that attack
    // instead of letting it throw later.
    attack->Init(shooter_);
    EXPECT_FALSE(attack->attacking);
    EXPECT_EQ(attack->currentCooldown, 0.0f);
}

TEST_F(Projectiles, WithoutAProjectileTheAttackLogsAtTheThrowAndStillCoolsDown) {
    ZBPawnAttackRanged* attack = MakeShooter({0.0f, 0.0f, 0.0f});
    // Only the attack's link is cleared; the rest of the attack must run on without a rock to
    // throw.
    attack->projectile.Reset();
    ZBPawn* target = MakePawn("Target", {8.0f, 0.0f, 0.0f});
    attack->Attack(*shooter_, target->thisTarget.Get());
    engine::LogCapture log;
    // Eleven steps are 0.22 s: enough to pass the default wind-up, but not the cooldown. The count
    // of 1 shows that the error comes once, at the throw, and is not repeated in the steps after
    // it.
    for (int i = 0; i < 11; ++i) attack->FixedTick(*shooter_, zbtest::Step(kStep));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "There's not current projectile, call SpawnProjectile() before"), 1);
    EXPECT_TRUE(attack->attacking);
    // With these the attack has run for 71 steps, 1.42 s, which is past the default cooldown.
    for (int i = 0; i < 60; ++i) attack->FixedTick(*shooter_, zbtest::Step(kStep));
    EXPECT_FALSE(attack->attacking);
    EXPECT_EQ(ZBLevelContext::Current().projectiles.pool.Count(), 0);
}

// The launch follows the direct line to the aim plus 25 degrees, and the arc passes the aim.
TEST_F(Projectiles, TheArcLeavesAt25DegreesAboveTheDirectLineAndPassesTheAim) {
    struct Case {
        Vector3 aim;
    };
    // The aims are level, above and below the start. For (6, 0, 0) the direct line is at 0 degrees
    // and the launch at 25; for (0, 2, −5) they are 21.8 and 46.8; for (3, −1.5, 4) they are −16.7
    // and 8.3.
    for (const Case& c : {Case{{6.0f, 0.0f, 0.0f}}, Case{{0.0f, 2.0f, -5.0f}}, Case{{3.0f, -1.5f, 4.0f}}}) {
        const Vector3 v = ZBPawnAttackRanged::LaunchVelocity(Vector3::zero, c.aim);
        const float d = std::sqrt(c.aim.x * c.aim.x + c.aim.z * c.aim.z);
        const float horizontalSpeed = std::sqrt(v.x * v.x + v.z * v.z);
        const float launchDeg = std::atan2(v.y, horizontalSpeed) * engine::Mathf::Rad2Deg;
        const float directDeg = std::atan2(c.aim.y, d) * engine::Mathf::Rad2Deg;
        EXPECT_NEAR(launchDeg, directDeg + 25.0f, 1e-3f);
        // This is the cross product of the horizontal parts of velocity and aim, which is zero
        // when both lie on one line.
        EXPECT_NEAR(v.x * c.aim.z - v.z * c.aim.x, 0.0f, 1e-4f) << "heads straight at the aim";
        // Horizontal speed is constant, so this is the moment the rock is over or under the aim;
        // its height then must equal the aim's. For (6, 0, 0): 7.94 units a second, 0.755 s,
        // height 0.
        const float t = d / horizontalSpeed;
        EXPECT_NEAR(v.y * t + 0.5f * Physics::gravity.y * t * t, c.aim.y, 1e-3f);
    }
    // Straight up leaves no horizontal distance, so no arc exists. The result is a zero vector and
    // not a division by zero.
    EXPECT_EQ(ZBPawnAttackRanged::LaunchVelocity(Vector3::zero, {0.0f, 3.0f, 0.0f}), Vector3::zero)
        << "nothing reaches straight up";
}

TEST_F(Projectiles, AThrownRockFliesToItsTargetHurtsAndPushesItAndSticksToIt) {
    ZBPawnAttackRanged* attack = MakeShooter({0.0f, 0.0f, 0.0f});
    attack->attackDamageBase = 3.7f;  // truncated to 3
    attack->knockback = 2.9f;         // truncated to 2
    ZBPawn* target = MakePawn("Target", {6.0f, 0.0f, 0.0f});
    attack->Attack(*shooter_, target->thisTarget.Get());
    ZBProjectile* rock = nullptr;
    int steps = 0;
    // Runs until the first damage, or for 200 steps (4 s) at most if the rock never hits. The
    // instance is null before the throw, so it is looked up again each step until it appears.
    for (; steps < 200 && Life(target) == 10; ++steps) {
        Step(attack);
        if (!rock) rock = ZBLevelContext::Current().projectiles.pool.InstanceAt(0);
    }
    ASSERT_NE(rock, nullptr);
    // 10 − 3: the fraction of 3.7 is cut off, not rounded, as 4 would leave 6.
    EXPECT_EQ(Life(target), 7);
    EXPECT_GT(steps, 20) << "it flew a while";
    EXPECT_EQ(Life(shooter_), 10);
    // The template sits at (0, 1, 0) and the shooter's feet at the origin, so the template's own
    // position serves as the offset from the thrower.
    EXPECT_EQ(rock->startPosition, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(rock->afterHitSomething);
    // The flag reads the other way round from its name: `stick` is true while the rock flies and
    // false once it has stuck to something.
    EXPECT_FALSE(rock->stick);
    EXPECT_TRUE(rock->active) << "waits before it goes back";
    // Being a child of the pawn's transform makes the stuck rock move along with the pawn.
    EXPECT_EQ(rock->transform()->parent(), target->transform());
    EXPECT_FALSE(rock->capsuleCollider->enabled()) << "never in the physics world";
    ZBKnockback* knock = target->thisTarget->knockback.Get();
    // knockInfo is an optional that is filled by the hit, so it must be checked before the fields
    // below are read.
    ASSERT_TRUE(knock->knockInfo.has_value());
    EXPECT_EQ(knock->knockInfo->knockAmount, 2.0f);
    EXPECT_EQ(knock->knockInfo->ragdollDuration, 10.0f);
    EXPECT_TRUE(knock->knockInfo->ignoreY);

    // After the wait it returns to the pool and is taken again before a new copy is made.
    const int wait = static_cast<int>(rock->timeToWaitBeforeDisappear / kStep) + 2;
    for (int i = 0; i < wait; ++i) Step();
    EXPECT_FALSE(rock->active);
    EXPECT_FALSE(rock->gameObject()->activeSelf());
    EXPECT_TRUE(ZBLevelContext::Current().projectiles.pool.IsIndexFree(0));
    // The freed slot is handed out again, so the pool still holds one copy. Taking it also has to
    // undo what the last flight left behind, which the next two checks cover.
    EXPECT_EQ(ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_), rock);
    EXPECT_EQ(rock->transform()->parent(), nullptr) << "taken off what it stuck to";
    EXPECT_FALSE(rock->afterHitSomething);
}

TEST_F(Projectiles, ATargetThatDiesInFlightIsPassedAndTheRockLandsOnTheFloor) {
    ZBPawnAttackRanged* attack = MakeShooter({0.0f, 0.0f, 0.0f});
    ZBPawn* target = MakePawn("Target", {6.0f, 0.0f, 0.0f});
    attack->Attack(*shooter_, target->thisTarget.Get());
    // Twelve steps are 0.24 s: the wind-up is over and the rock has left, but it has not reached
    // the pawn 6 units away.
    for (int i = 0; i < 12; ++i) Step(attack);
    ZBProjectile* rock = ZBLevelContext::Current().projectiles.pool.InstanceAt(0);
    ASSERT_NE(rock, nullptr);
    ASSERT_TRUE(rock->stick) << "in flight";
    target->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    ASSERT_TRUE(target->IsDead());
    // `stick` turns false on landing. A dead pawn does not stop the rock, so the floor behind the
    // pawn is what it finally sticks to.
    for (int i = 0; i < 200 && rock->stick; ++i) Step(attack);
    EXPECT_TRUE(rock->afterHitSomething);
    ASSERT_NE(rock->transform()->parent(), nullptr);
    EXPECT_EQ(rock->transform()->parent()->gameObject()->name, "Floor");
}

// Contacts fed by hand, so each case is about what was touched rather than about the flight.
TEST_F(Projectiles, WhatATouchDoesDependsOnWhatWasTouched) {
    ZBPawnAttackRanged* attack = MakeShooter({0.0f, 0.0f, 0.0f});
    ZBPawn* near = MakePawn("Near", {3.0f, 0.0f, 0.0f});
    ZBPawn* dead = MakePawn("Dead", {3.0f, 0.0f, 4.0f});
    // Killed before the loop and not refilled in it, so this pawn stays dead through all cases.
    dead->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = ZBLayer::Ground;
    auto* wallBox = wall->AddComponent<engine::BoxCollider>();
    GameObject* crate = GameObject::Create("Crate");  // on a damage layer, no target
    crate->layer = ZBLayer::Pawn;
    auto* crateBox = crate->AddComponent<engine::BoxCollider>();

    // Expected outcome of one touch. A pawn at 10 is unhurt and a pawn at 6 took the rock's 4
    // damage once.
    struct Case {
        const char* what;
        engine::Collider* touched;
        bool sticks;
        int nearLife;   // the direct hit's damage, when `near` is hit
        int bystander;  // the area damage on a pawn beside the spot
    };
    // The rock is set down at z = 0.5, halfway between Near (z = 0) and this pawn (z = 1), so both
    // are well inside the area radius of 1.5. The shooter is 3 units away and outside it.
    ZBPawn* bystander = MakePawn("Bystander", {3.0f, 0.0f, 1.0f});
    // The wall stops the rock but sets off no area damage, while the crate does so even though it
    // has no target of its own. For the living pawn 6 and not 2 is expected: the direct hit and
    // the area damage must not both count.
    const Case cases[] = {
        {"its own shooter", shooter_->capsule.Get(), false, 10, 10},
        {"a dead pawn", dead->capsule.Get(), false, 10, 10},
        {"a wall of the collision layers", wallBox, true, 10, 10},
        {"a damage-layer object without a target", crateBox, true, 6, 6},
        {"a living pawn", near->capsule.Get(), true, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refills both pawns to 10, so that the damage of one case does not carry into the next.
        near->lifeController->Init(near->thisTarget.Get());
        bystander->lifeController->Init(bystander->thisTarget.Get());
        ZBProjectile* rock = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
        rock->transform()->SetPosition({3.0f, 1.0f, 0.5f});
        rock->pawnAttackRanged = attack;
        rock->damage = 4.0f;
        rock->canDamageAoe = true;
        rock->radiusAoe = 1.5f;
        // A zero launch is enough, as the flight is skipped, but the rock must be in flight before
        // a touch is fed to it.
        rock->Shoot(Vector3::zero);
        rock->Touch(*c.touched);
        EXPECT_EQ(rock->afterHitSomething, c.sticks);
        EXPECT_EQ(rock->stick, !c.sticks);
        EXPECT_EQ(Life(near), c.nearLife);
        EXPECT_EQ(Life(bystander), c.bystander);
        EXPECT_EQ(Life(shooter_), 10);
        // Puts the rock back, so the next case starts with the same copy in a fresh state.
        ZBLevelContext::Current().projectiles.RecycleAll();
    }
}

TEST_F(Projectiles, TheBurningSpotHurtsPawnsInRangeOncePerPeriod) {
    ZBPawn* inside = MakePawn("Inside", {1.0f, 0.0f, 0.0f});
    ZBPawn* outside = MakePawn("Outside", {6.0f, 0.0f, 0.0f});
    // These are set on the template before a copy is taken from it, and the copy brings them
    // along.
    rock_->layerDamageAfterHit = ZBLayer::PawnMask;
    rock_->AoeRangeAfterHit = 1.5f;
    rock_->damageAfterHit = 1;
    rock_->afterHitTimeBetweenDamages = 0.1f;
    rock_->timeToWaitBeforeDisappear = 1.0f;
    ZBProjectile* rock = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    rock->transform()->SetPosition({0.0f, 0.2f, 0.0f});
    rock->Shoot(Vector3::zero);
    // Landing on the floor starts the burning. Inside stands 1 unit from the spot, within the 1.5
    // range, and Outside 6 units.
    rock->Touch(*floor_);
    ASSERT_TRUE(rock->afterHitSomething);

    // 0.1 s of 0.02 s steps: the timer passes the period on the sixth step, then the check hits.
    int steps = 0;
    while (rock->active && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_NEAR(steps, 50, 1) << "returned after its wait";
    const int hits = 10 - Life(inside);
    // The rock burns for 1 s, or 50 steps. A hit every sixth step gives 50 / 6, so 8 hits at 1
    // damage each; one either way is allowed for rounding of the timer.
    EXPECT_GE(hits, 7);
    EXPECT_LE(hits, 9);
    EXPECT_EQ(Life(outside), 10);

    // With nothing in range the check repeats every step and hurts nobody.
    ZBProjectile* again = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    // Far from both pawns. The 20 steps are 0.4 s, well short of the 1 s wait, so the rock is
    // still burning when it is checked.
    again->transform()->SetPosition({20.0f, 0.2f, 20.0f});
    again->Shoot(Vector3::zero);
    again->Touch(*floor_);
    for (int i = 0; i < 20; ++i) Step();
    // The timer goes back when somebody is hurt, not when the period is over. With nobody in range
    // it stays past the period, so a pawn that walks in would be hurt at the next check.
    EXPECT_GE(again->afterHitTimer, again->afterHitTimeBetweenDamages);
    EXPECT_EQ(Life(outside), 10);
}

// Without useGravity a shot keeps no launch velocity, yet gravity still pulls it down.
TEST_F(Projectiles, AProjectileWithoutLaunchVelocityDropsOntoTheFloor) {
    rock_->useGravity = false;
    ZBProjectile* rock = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    rock->transform()->SetPosition({5.0f, 2.0f, 5.0f});
    rock->Shoot({10.0f, 0.0f, 0.0f});
    int steps = 0;
    // The fall from 2 to 0.15 takes sqrt(2 × 1.85 / 9.81) = 0.614 s, which is just under 31 steps.
    for (; steps < 200 && rock->stick; ++steps) Step();
    EXPECT_FALSE(rock->stick);
    EXPECT_NEAR(steps, 32, 2) << "about 1.85 units of free fall";
    // The launch asked for 10 units a second along x; none of it is left.
    EXPECT_NEAR(rock->transform()->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(rock->transform()->position().y, 0.15f, 1e-3f) << "resting its radius above the floor";
    EXPECT_EQ(rock->transform()->parent(), floor_->transform());
}

TEST_F(Projectiles, ThePoolReusesTheLastFreedAndRecyclingAllTwiceFreesEachOnce) {
    ZBProjectile* a = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    ZBProjectile* b = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    ZBProjectile* c = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    ASSERT_TRUE(a && b && c);
    // Indices are given out in order as copies are made, so a, b and c hold 0, 1 and 2.
    EXPECT_EQ(c->instanceIndex, 2);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    ZBProjectileSystem::Recycle(a);
    ZBProjectileSystem::Recycle(b);
    // After a and then b are freed, the free slots work as a stack and b is on top. Now a alone is
    // free, while b and c are in use.
    EXPECT_EQ(ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_), b) << "the last freed first";

    // A projectile of no pool frees no slot, even one with a matching index.
    GameObject* strayObject = GameObject::Create("Stray");
    auto* stray = strayObject->AddComponent<ZBProjectile>();
    // Slot 2 belongs to c, which is still in use. Going by the index alone would free it, and a
    // later request could hand c out twice.
    stray->instanceIndex = 2;
    ZBProjectileSystem::Recycle(stray);
    EXPECT_FALSE(ZBLevelContext::Current().projectiles.pool.IsIndexFree(2));

    c->Shoot(Vector3::zero);
    ZBLevelContext::Current().projectiles.RecycleAll();
    // The second call finds everything free already and must add nothing: a slot listed twice
    // would give one projectile to two throws.
    ZBLevelContext::Current().projectiles.RecycleAll();
    std::vector<int> free = ZBLevelContext::Current().projectiles.pool.FreeIndices();
    // Sorted because the order in which RecycleAll frees the slots is not part of this test.
    std::sort(free.begin(), free.end());
    EXPECT_EQ(free, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(c->active);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

// A projectile outliving its system (its level dropped first) is only hidden when it goes back.
TEST_F(Projectiles, AProjectileWhoseSystemIsGoneIsOnlyHidden) {
    ZBProjectile* orphan = nullptr;
    {
        ZBProjectileSystem gone;
        orphan = gone.GetProjectileFrom(rock_);
        ASSERT_NE(orphan, nullptr);
        // The projectile keeps a plain pointer to its system, so the system has to clear it on
        // destruction, as checked after the block. Otherwise Recycle would follow a dangling
        // pointer.
        EXPECT_EQ(orphan->system, &gone);
    }
    EXPECT_EQ(orphan->system, nullptr);
    ZBProjectileSystem::Recycle(orphan);
    EXPECT_FALSE(orphan->gameObject()->activeSelf());
    EXPECT_EQ(ZBLevelContext::Current().projectiles.pool.Count(), 0) << "the level's pool never saw it";
}

TEST_F(Projectiles, AStuckRockWhoseHolderIsHiddenGoesBackToThePool) {
    ZBPawn* holder = MakePawn("Holder", {3.0f, 0.0f, 0.0f});
    ZBProjectile* rock = ZBLevelContext::Current().projectiles.GetProjectileFrom(rock_);
    rock->Shoot(Vector3::zero);
    rock->Touch(*holder->capsule.Get());
    ASSERT_EQ(rock->transform()->parent(), holder->transform());
    // The rock is a child of the holder and is switched off with it. No step runs between this and
    // the checks, so the rock must go back during the SetActive call itself.
    holder->gameObject()->SetActive(false);
    EXPECT_FALSE(rock->active);
    EXPECT_TRUE(ZBLevelContext::Current().projectiles.pool.IsIndexFree(rock->instanceIndex));
}

// The same throw twice, each from a fresh world, follows the same path bit for bit, misses
// included (they draw from the shooter's generator).
TEST_F(Projectiles, TheSameThrowTwiceFollowsTheSamePath) {
    // Plays one whole throw and appends the bits of the rock's position after each step, three
    // values a step, from the moment the rock exists.
    auto run = [&](std::vector<uint32_t>& bits) {
        ZBPawnAttackRanged* attack = MakeShooter({0.0f, 0.0f, 0.0f});
        attack->accuracy = 0.0f;
        // The miss is drawn from this generator, so both runs need the same seed.
        shooter_->rng = SeededRandom::CreateFromIndex(7);
        ZBPawn* target = MakePawn("Target", {6.0f, 0.0f, 2.0f});
        // Builds the physics world anew from the scene, so that no state inside it from earlier
        // steps can affect the path.
        Physics::RebuildWorld();
        attack->Attack(*shooter_, target->thisTarget.Get());
        for (int i = 0; i < 120; ++i) {
            Step(attack);
            if (ZBProjectile* rock = ZBLevelContext::Current().projectiles.pool.InstanceAt(0)) {
                const Vector3 p = rock->transform()->position();
                for (float f : {p.x, p.y, p.z}) {
                    uint32_t u;
                    // The bits are copied out and compared as integers, which makes the test
                    // exact: even 0 and −0 would count as different.
                    std::memcpy(&u, &f, sizeof u);
                    bits.push_back(u);
                }
            }
        }
    };
    std::vector<uint32_t> first, second;
    run(first);
    // Tear the world down to the fixture's start and play it again.
    TearDown();
    ZBLevelContext::Reset();
    SetUp();
    run(second);
    // Guards against comparing two empty or very short paths, which would be equal without proving
    // anything.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

TEST_F(Projectiles, AGrenadeHurtsEveryOtherPawnNearItButNeverItsThrower) {
    ZBPawn* thrower = MakePawn("Thrower", {0.0f, 0.0f, 0.0f});
    ZBPawn* friendPawn = MakePawn("Friend", {1.5f, 0.0f, 0.0f});
    ZBPawn* foe = MakePawn("Foe", {-1.0f, 0.0f, 1.0f});
    ZBPawn* far = MakePawn("Far", {5.0f, 0.0f, 0.0f});
    GameObject* go = GameObject::Create("Grenade");
    go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    auto* grenade = go->AddComponent<ZBGranade>();
    grenade->InitGranade(thrower, {4.0f, 0.0f, 3.0f}, 99.0f, 4.6f);
    const Vector3 v = grenade->rb->velocity();
    // The way (4, 0, 3) with one unit up is (4, 1, 3). The velocity keeps that direction, so y is
    // a quarter of x, and its length is sqrt(31.25) = 5.59.
    EXPECT_NEAR(v.magnitude(), std::sqrt(25.0f + 6.25f), 1e-4f);
    EXPECT_NEAR(v.y * 4.0f, v.x, 1e-4f) << "one unit up for each unit of the way, before scaling";

    // Physics never runs here, so the grenade is still at (0, 1, 0) when it goes off. Far is the
    // one touched, yet it stays unhurt at 5 units away: distance from the grenade decides, not the
    // contact.
    grenade->OnCollisionEnter(Touch(far->capsule.Get()));
    EXPECT_EQ(Life(thrower), 10);
    // Friend at 1.5 and Foe at 1.41 units are both in range and lose 4, the damage of 4.6 without
    // its fraction. The thrower stands right below and keeps its 10.
    EXPECT_EQ(Life(friendPawn), 6);
    EXPECT_EQ(Life(foe), 6);
    EXPECT_EQ(Life(far), 10);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace

namespace projectile_test {

// Loads its assets from the pawns fixture folder, so names such as "Presets/Slinger" are looked up
// there.
class RangedPresets : public zbtest::EngineFixture {
protected:
    RangedPresets() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/pawns") {}
};

TEST_F(RangedPresets, APawnResetTakesTheFirstLevelOfThePreset) {
    // The cast gives null both for a missing asset and for one of another type, so the assertion
    // after it covers the two.
    auto* preset = dynamic_cast<ZBPresetAttackRanged*>(engine::Resources::LoadAsset("Presets/Slinger"));
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->numLevels, 1) << "at least one level";
    EXPECT_EQ(preset->stun.values.size(), 1u) << "every table holds one value per level";

    ZBPawn* pawn = zbtest::MakeCompletePawn("Slinger");
    auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackRanged>();
    attack->preset = preset;
    // Set on the attack itself and not taken from the preset; the check for 4 below shows that
    // applying the preset leaves it alone.
    attack->detectionRange = 4.0f;
    // Copies the first level's numbers from the preset into the attack's own fields, which are
    // what the attack uses from then on.
    attack->ApplyProfileUpggradesToAttributes(*pawn);
    pawn->ranged = attack;
    EXPECT_EQ(attack->attackDamageBase, 7.0f);
    EXPECT_EQ(attack->attackRange, 6.0f);
    EXPECT_EQ(attack->attackWarmup, 0.5f);
    EXPECT_EQ(attack->attackCooldown, 2.0f);
    EXPECT_EQ(attack->accuracy, 0.75f);
    EXPECT_EQ(attack->knockback, 5.0f);
    // The pawn answers with its ranged attack's numbers.
    EXPECT_EQ(pawn->GetAttackRange(), 6.0f);
    EXPECT_EQ(pawn->GetAttackDetectionRange(), 4.0f);
    // The squared range, 4 × 4, must agree with the plain one above.
    EXPECT_EQ(pawn->GetAttackDetectionRangeSq(), 16.0f);
    EXPECT_EQ(pawn->GetAttackDetectionVisionAngle(), 360.0f);
}

TEST_F(RangedPresets, AMissingPresetAndANegativeMissRadiusAreReportedWithFileAndField) {
    engine::LogCapture log;
    engine::Resources::LoadTemplate("Pawns/BrokenSlinger");
    std::string all;
    // The messages are joined into one text, so the checks do not depend on their order. Both
    // faults must be listed, which means that loading does not stop at the first one.
    for (const std::string& e : engine::Resources::TemplateErrors("Pawns/BrokenSlinger")) all += e + "\n";
    EXPECT_NE(all.find("BrokenSlinger.template.json"), std::string::npos) << all;
    EXPECT_NE(all.find("preset: no asset 'Presets/NoSuchSlinger'"), std::string::npos) << all;
    EXPECT_NE(all.find("missRadius: must not be negative"), std::string::npos) << all;
}

}  // namespace
