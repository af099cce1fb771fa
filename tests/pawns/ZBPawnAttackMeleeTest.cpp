/*
 * Drives a pawn's melee attack through its states by hand and checks what each step does to life,
 * knockback, score and quest progress. An attack goes from walkingToTarget through
 * preparingAttack, attackingLock, afterAttack and onCooldown to nonActive, and a normal strike
 * lands as the lock ends. Fighter builds the attacker from the shared preset_, Start opens the
 * attack and Tick advances it by one fixed step. Values set in preset_ reach a pawn when it is
 * reset, so they have to be set before Fighter or be followed by ResetPawn. The last tests load
 * presets and a template from data files.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ai/ZBPawnBlackboard.h"
#include "core/AttributeOperation.h"
#include "core/ZBStatsId.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "level/ZBGameModeRules.h"
#include "core/ZBRoundState.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/PawnStatScriptableOverride.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "pawns/ZBTarget.h"
#include "pawns/iZBPawnAttackUser.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBUpgradeData.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"
#include "support/OwnedUpgrades.h"
#include "support/TestStep.h"

namespace zbtest {
namespace pawn_attack_melee_test {

using engine::LogCapture;
using engine::LogLevel;
using State = AttackMeleeStates;

// Answers each stage as told and counts the questions.
struct ScriptedUser : iZBPawnAttackUser {
    // A new user agrees to every stage, so a test switches off just the answer it is about.
    bool start = true, detect = true, attack = true;
    int preAttacks = 0;
    bool PreStartAttackCallback(ZBTarget*) override { return start; }
    bool OnDetectTarget(ZBTarget*) override { return detect; }
    bool PreAttack(ZBTarget*) override {
        ++preAttacks;
        return attack;
    }
};

// Melee pawns on the lane, facing +x, in a running round. The attack is ticked by hand so each
// test sees every state it passes through.
class MeleeAttack : public PawnLaneFixture {
protected:
    // The state tables and tick counts in these tests are worked out for this step: a 0.12 s state
    // ends on its third step, at 0.15 s.
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        PawnLaneFixture::SetUp();
        // The attack advances only in a running round, so without this the ticks would change
        // nothing.
        gm_->gameState = ZBGameState::Running;
        gm_->pauseGameOnHit = false;
        preset_.name = "TestMelee";
        // Durations clear of the step's multiples, so no state ends on a rounding tie.
        Set("PAWN_ATTACK_MELEE_TIME_WARM_UP", 0.12f);
        Set("PAWN_ATTACK_MELEE_TIME_LOCK_ATTACK", 0.12f);
        Set("PAWN_ATTACK_MELEE_TIME_AFTER_ATTACK", 0.12f);
        Set("PAWN_ATTACK_MELEE_TIME_COOLDOWN", 0.22f);
        Set("PAWN_ATTACK_MELEE_DAMAGE", 7.9f);  // strikes for 7
        Set("PAWN_ATTACK_MELEE_DAMAGE_TO_PHYSIC_OBJECTS", 2.0f);
        Set("PAWN_ATTACK_MELEE_KNOCKBACK", 5.5f);  // knocks for 5
        // A flag kept as a float stat: 0 reads as false and 1 as true in canDamageAOE.
        Set("PAWN_ATTACK_MELEE_CAN_DAMAGE_AOE", 0.0f);
        Set("PAWN_ATTACK_MELEE_ATTACK_RANGE", 1.0f);
        Set("PAWN_ATTACK_MELEE_ATTACK_ANGLE", 60.0f);
        Set("PAWN_ATTACK_MELEE_AOE_RADIUS", 2.5f);
        Set("PAWN_ATTACK_MELEE_AOE_ANGLE", 90.0f);
    }

    // Tests that install an upgrade source leave none behind, even on failure.
    void TearDown() override {
        ZBPawn::upgradesSource = nullptr;
        PawnLaneFixture::TearDown();
    }

    // Sets one stat in preset_, replacing the entry if the stat is already listed, so a test can
    // change a SetUp value without leaving two entries for one stat. A pawn already built keeps
    // its old number until its next reset.
    void Set(std::string_view stat, float value) {
        ZBStatValueConection c;
        c.conectedStat = engine::Resources::Load<ZBStatsId>("StatsId/" + std::string(stat));
        // A failed ASSERT leaves just this helper: the calling test goes on, already marked as
        // failed.
        ASSERT_NE(c.conectedStat.Get(), nullptr) << stat;
        c.floatValue = value;
        for (ZBStatValueConection& own : preset_.statValueConnections)
            if (own.conectedStat.Get() == c.conectedStat.Get()) {
                own = c;
                return;
            }
        preset_.statValueConnections.push_back(c);
    }

    // Builds an attacker on the lane facing +x, or returns null if the pawn could not be placed;
    // callers assert on that. The preset and the layers are wired before ResetPawn, because the
    // reset is what reads them into the attack's fields.
    ZBPawn* Fighter(const Vector3& feet) {
        ZBPawn* pawn = PlacePawn(feet);
        if (!pawn) return nullptr;
        auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
        attack->preset = &preset_;
        // Both layers are needed: pawns are struck through the first and crates through the
        // second.
        attack->layerDamage =
            engine::LayerMask::FromLayer(ZBLayer::Pawn) | engine::LayerMask::FromLayer(ZBLayer::PhysicsObject);
        pawn->melee = attack;
        pawn->ResetPawn();
        pawn->SetForwardDirVector(Vector3::right, true);
        return pawn;
    }

    // The same pawn as any other on the lane, without a melee attack and with its faction switched
    // so that a strike may hurt it. Null is passed on when placing fails.
    ZBPawn* Enemy(const Vector3& feet) {
        ZBPawn* pawn = PlacePawn(feet);
        if (pawn) pawn->faction = ZBFaction::Hostile;
        return pawn;
    }

    // A breakable object that is not a pawn.
    static ZBTarget* Crate(const Vector3& at, int life) {
        engine::GameObject* go = engine::GameObject::Create("Crate");
        // Kept inactive until its collider, target, knockback and life are wired together, so that
        // it never wakes half built.
        go->SetActive(false);
        go->layer = ZBLayer::PhysicsObject;
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vector3(0.8f, 0.8f, 0.8f);
        auto* target = go->AddComponent<ZBTarget>();
        target->targetCollider = box;
        target->knockback = go->AddComponent<ZBKnockback>();
        target->knockback->thisTarget = target;
        auto* health = go->AddComponent<ZBLifeController>();
        target->lifeController = health;
        go->SetActive(true);
        health->Init(target);
        // Written after Init, so the test's number is the one that stands.
        health->currentLife = life;
        return target;
    }

    static ZBPawnAttackMelee& Melee(ZBPawn& pawn) { return *pawn.melee; }

    // The pawn step syncs the physics world before the attacks; so does this.
    static void Tick(ZBPawn& pawn, float dt = kDt) {
        engine::Physics::SyncTransforms();
        pawn.melee->FixedTick(pawn, zbtest::Step(dt));
    }

    // Opens an attack the way the AI would find it: StartAttack is ignored unless the pawn is
    // walking to a target, so that state is forced first. The facing is set again because earlier
    // ticks may have turned the pawn.
    static void Start(ZBPawn& pawn, ZBTarget* target) {
        pawn.SetForwardDirVector(Vector3::right, true);
        Melee(pawn).attackState = State::walkingToTarget;
        Melee(pawn).StartAttack(pawn, target);
    }

    static int Life(const ZBPawn& pawn) { return pawn.lifeController->currentLife; }

    // Shared by every fighter of a test, so one change reaches each of them at its next reset.
    ZBPresetAttackMelee preset_;
};

// Values come from three places: the fixture's preset, the defaults for stats it does not list,
// and the list of target types.
TEST_F(MeleeAttack, TakesItsNumbersFromThePresetAndTheDefaults) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    const ZBPawnAttackMelee& attack = Melee(*pawn);
    // The damage keeps its fraction here; it is cut to a whole 7 when a strike lands.
    EXPECT_FLOAT_EQ(attack.attackDamageBase, 7.9f);
    EXPECT_FLOAT_EQ(attack.attackWarmupTime, 0.12f);
    EXPECT_FALSE(attack.canDamageAOE);
    EXPECT_TRUE(pawn->shouldBeAvoidedFromOtherTeam);
    // Not listed by the preset: from the shipped defaults.
    const ZBPresetAttackMelee* defaults = ZBPresetAttackMelee::Get();
    ASSERT_NE(defaults, nullptr);
    EXPECT_FALSE(preset_.statsTakenFromDefault.empty());
    EXPECT_FLOAT_EQ(attack.detectionRange, 5.0f);
    // The square of the detection range, 5 * 5.
    EXPECT_FLOAT_EQ(attack.detectionRangeSq, 25.0f);
    EXPECT_EQ(attack.posiblePawnTargets.size(), static_cast<size_t>(ZBPawnType::COUNT));
    // The AI reads them through the pawn.
    EXPECT_FLOAT_EQ(pawn->GetAttackRange(), 1.0f);
    EXPECT_FLOAT_EQ(pawn->GetAttackDetectionRangeSq(), 25.0f);
    EXPECT_FLOAT_EQ(pawn->GetAttackDetectionVisionAngle(), attack.detectAngle);
    EXPECT_EQ(pawn->GetAttackLayerMask(), attack.layerDamage.value);
    EXPECT_FLOAT_EQ(pawn->GetAttackKnockbackToObjects(), 3.0f);

    // The preset's own list of targets wins once it says so.
    preset_.overridePosiblePawnTargets = true;
    preset_.posiblePawnTargets = {ZBPawnType::PawnTank};
    // attack refers to the same component, so the reset shows through it: the new target list is
    // read and the state is back to nonActive.
    pawn->ResetPawn();
    EXPECT_EQ(attack.posiblePawnTargets, std::vector<ZBPawnType>{ZBPawnType::PawnTank});
    EXPECT_EQ(attack.attackState, State::nonActive);
}

// The owned card adds 3 to the preset's 7.9, which gives 10.9. If the other card, at level -1,
// counted too, the result would be 60.9.
TEST_F(MeleeAttack, OwnedUpgradesRaiseTheMeleeStatsOnceAcrossResets) {
    ZBStatsId* damageId = engine::Resources::Load<ZBStatsId>("StatsId/PAWN_ATTACK_MELEE_DAMAGE");
    ASSERT_NE(damageId, nullptr);
    ZBUpgradeData owned, notOwned;
    owned.name = "Club";
    owned.upgradableStats.push_back(PawnStat(damageId, AttributeOperation::Sum, {3.0f}));
    notOwned.name = "Axe";
    notOwned.upgradableStats.push_back(PawnStat(damageId, AttributeOperation::Sum, {50.0f}));
    OwnedUpgrades cards;
    cards.cards = {&owned, &notOwned};
    cards.levels = {{&owned, 0}, {&notOwned, -1}};
    // Installed before Fighter, whose reset is what applies the upgrades for the first time.
    ZBPawn::upgradesSource = &cards;
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    EXPECT_FLOAT_EQ(Melee(*pawn).attackDamageBase, 10.9f);
    // Applied again without a rebuild, or rebuilt by a reset: still one card's worth.
    Melee(*pawn).ApplyProfileUpgradesToAttributes(*pawn);
    // Copies the attributes into the fields again; without it the next check would just see the
    // number from the earlier reset.
    pawn->CatchAllAttributesToLocalVariables();
    EXPECT_FLOAT_EQ(Melee(*pawn).attackDamageBase, 10.9f);
    pawn->ResetPawn();
    EXPECT_FLOAT_EQ(Melee(*pawn).attackDamageBase, 10.9f);
    ZBPawn::upgradesSource = nullptr;
}

TEST_F(MeleeAttack, WindsUpStrikesOncePausesAndCoolsDown) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    ZBPawnAttackMelee& attack = Melee(*pawn);
    // A charge left over from before, so that the check below can see StartAttack clear it.
    pawn->movement->currChargeDur = 0.3f;
    Start(*pawn, enemy->thisTarget.Get());
    EXPECT_EQ(attack.attackState, State::preparingAttack);
    EXPECT_FLOAT_EQ(attack.currentCooldown, -0.12f);
    EXPECT_EQ(pawn->movement->currChargeDur, 0.0f);

    // Steps of 0.05 s: 0.12 s of wind-up, lock and pause, 0.22 s of cooldown; each step
    // that ends a state also counts toward the next.
    const State expected[] = {State::preparingAttack, State::preparingAttack, State::attackingLock,
                              State::attackingLock,   State::afterAttack,     State::afterAttack,
                              State::onCooldown,      State::onCooldown,      State::onCooldown,
                              State::onCooldown,      State::nonActive};
    // A state's timer restarts with the whole step, not with the part left over. The wind-up ends
    // on step 3 at 0.15 s, the lock then starts at 0.05 s and ends on step 5, the pause ends on
    // step 7, and the cooldown reaches 0.25 s on step 11.
    const int start = Life(*enemy);
    const int score = pawn->pawnScoreValue;
    for (size_t i = 0; i < std::size(expected); ++i) {
        Tick(*pawn);
        EXPECT_EQ(attack.attackState, expected[i]) << "step " << i + 1;
        // Index 4 is step 5, where the lock ends: the life drops by 7 there and must stay the same
        // through every later step.
        EXPECT_EQ(Life(*enemy), i < 4 ? start : start - 7) << "step " << i + 1;
    }
    EXPECT_EQ(attack.timer, 0.0f);
    EXPECT_EQ(attack.currentTarget.Get(), nullptr);
    // The knock names its sender, is cut from 5.5 to a whole 5, and points from the attacker to
    // the enemy, along +x.
    const ZBKnockbackInfo& knock = *enemy->thisTarget->knockback->knockInfo;
    EXPECT_EQ(knock.sender.Get(), pawn->thisTarget.Get());
    EXPECT_FLOAT_EQ(knock.knockAmount, 5.0f);
    EXPECT_TRUE(knock.ignoreY);
    EXPECT_NEAR(knock.hitDir.x, 1.0f, 1e-5f);
    EXPECT_EQ(enemy->lifeController->lastReceivedDamagedFromType, ZBLifeController::DamageFromPawnType(pawn->pawnType));
    // A friendly attacker earns the hit's score.
    EXPECT_EQ(pawn->pawnScoreValue, score + attack.attackScore);
}

TEST_F(MeleeAttack, OneLongStepRunsThroughEveryStateItCovers) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    const int start = Life(*enemy);
    Start(*pawn, enemy->thisTarget.Get());
    // The four durations add up to 0.58 s, yet 0.5 s is enough: each state counts the whole step,
    // and 0.5 s is longer than any one of them. The strike still lands just once on the way.
    Tick(*pawn, 0.5f);
    EXPECT_EQ(Melee(*pawn).attackState, State::nonActive);
    EXPECT_EQ(Life(*enemy), start - 7);
}

// Each case winds up for one step, then holds the attack and ticks a full second, which would
// otherwise finish it. Neither the state nor the timer may move.
TEST_F(MeleeAttack, NothingAdvancesOutsideTheRoundWhileKnockedOrDead) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    ZBPawnAttackMelee& attack = Melee(*pawn);
    struct Case {
        const char* name;
        void (*hold)(ZBGameManager&, ZBPawn&);
    };
    const Case cases[] = {
        {"round waiting", [](ZBGameManager& gm, ZBPawn&) { gm.gameState = ZBGameState::Waiting; }},
        {"knocked", [](ZBGameManager&, ZBPawn& p) { p.knockback->knocked = true; }},
        {"dead", [](ZBGameManager&, ZBPawn& p) { p.lifeController->dead = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the hold of the case before, so that each one is tested alone.
        gm_->gameState = ZBGameState::Running;
        pawn->knockback->knocked = false;
        pawn->lifeController->dead = false;
        // Gives the attack a fresh start, so the timer of the last case does not carry over into
        // the exact check on kDt.
        attack.Init(pawn);
        Start(*pawn, enemy->thisTarget.Get());
        Tick(*pawn);
        c.hold(*gm_, *pawn);
        Tick(*pawn, 1.0f);
        EXPECT_EQ(attack.attackState, State::preparingAttack);
        // Just the step taken before the hold is on the timer; the held second left no trace.
        EXPECT_FLOAT_EQ(attack.timer, kDt);
    }
}

// A target may be swapped while walking or winding up. Once the lock has begun it is fixed until
// the attack is over.
TEST_F(MeleeAttack, StartAndTargetChangesAreOnlyTakenInTheirStates) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ZBPawn* other = Enemy(Vector3(7.2f, 1.0f, 3.0f));
    ASSERT_TRUE(pawn && enemy && other);
    ZBPawnAttackMelee& attack = Melee(*pawn);
    ZBTarget* first = enemy->thisTarget.Get();
    ZBTarget* second = other->thisTarget.Get();

    attack.StartAttack(*pawn, first);  // not walking to a target: ignored
    EXPECT_EQ(attack.attackState, State::nonActive);
    EXPECT_EQ(attack.currentTarget.Get(), nullptr);

    // States are set by hand here because the test is about which calls each state accepts, not
    // about how it is reached.
    attack.attackState = State::walkingToTarget;
    attack.ChangeTarget(first);
    EXPECT_EQ(attack.currentTarget.Get(), first);
    attack.StartAttack(*pawn, first);
    attack.ChangeTarget(second);  // still winding up
    EXPECT_EQ(attack.currentTarget.Get(), second);
    for (State late : {State::attackingLock, State::afterAttack, State::onCooldown}) {
        attack.attackState = late;
        attack.ChangeTarget(first);
        // second was taken during the wind-up, so finding it still there means the late state
        // refused the change to first.
        EXPECT_EQ(attack.currentTarget.Get(), second);
    }
}

// Who a strike reaches: its own target only, or every allowed target in the sphere.
TEST_F(MeleeAttack, ASingleStrikeHitsItsTargetAndAnAreaStrikeEveryAllowedOne) {
    // Each row gives the kind of strike and the allowed pawn types, then says which of the three
    // possible victims must lose life.
    struct Case {
        const char* name;
        bool area;
        std::vector<ZBPawnType> pawnTypes;  // empty: the defaults' every type
        bool overrideTypes;
        bool targetHit, bystanderHit, crateHit;
    };
    const Case cases[] = {
        {"single", false, {}, false, true, false, false},
        {"area", true, {}, false, true, true, true},
        {"area, no pawn types", true, {}, true, false, false, true},
    };
    // Every case gets its own stretch of the lane, six units further on, out of reach of what the
    // last one left behind.
    float x = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flag and target list are written before Fighter builds the pawn, whose reset reads them.
        // In the last case the override is on with an empty list, so no pawn may be struck, not
        // even the attack's own target, while the crate still is.
        Set("PAWN_ATTACK_MELEE_CAN_DAMAGE_AOE", c.area ? 1.0f : 0.0f);
        preset_.overridePosiblePawnTargets = c.overrideTypes;
        preset_.posiblePawnTargets = c.pawnTypes;
        const float z = 2.0f;
        ZBPawn* pawn = Fighter(Vector3(x, 1.0f, z));
        ZBPawn* enemy = Enemy(Vector3(x + 1.2f, 1.0f, z));
        // About 42 degrees off the front, inside the single strike's 60 as well as the area's 90,
        // so the angle is not what spares it in the single case.
        ZBPawn* bystander = Enemy(Vector3(x + 1.0f, 1.0f, z + 0.9f));
        ZBPawn* friendNear = PlacePawn(Vector3(x + 1.0f, 1.0f, z - 0.7f));
        ZBTarget* crate = Crate(Vector3(x + 1.5f, 2.0f, z - 0.9f), 10);
        ASSERT_TRUE(pawn && enemy && bystander && friendNear);
        Settle();
        // One number serves for all three pawns, as PlacePawn builds them alike.
        const int full = Life(*enemy);
        Start(*pawn, enemy->thisTarget.Get());
        // The wind-up ends on the third step and the lock on the fifth.
        for (int i = 0; i < 5; ++i) Tick(*pawn);  // through wind-up and lock: struck
        EXPECT_EQ(Life(*enemy) < full, c.targetHit);
        EXPECT_EQ(Life(*bystander) < full, c.bystanderHit);
        EXPECT_EQ(Life(*friendNear), full);  // own faction: never
        // A crate takes the damage for physics objects, so 10 - 2 leaves 8, not the 3 that the
        // pawn damage would leave.
        EXPECT_EQ(crate->lifeController->currentLife, c.crateHit ? 8 : 10);
        EXPECT_EQ(Melee(*pawn).attackState, State::afterAttack);
        // Moved out of the way so that the next case's area strike cannot find them; the crate is
        // no pawn and is switched off instead.
        for (ZBPawn* p : {pawn, enemy, bystander, friendNear}) Park(*p);
        crate->gameObject()->SetActive(false);
        x += 6.0f;
    }
}

TEST_F(MeleeAttack, AnglesAreMeasuredFromTheFrontOrFromEitherSide) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ZBPawnAttackMelee& attack = Melee(*pawn);
    const Vector3 ahead = pawn->GetForwardDirVector();
    const Vector3 right = pawn->GetRightDirVector();
    const Vector3 halfRight = (ahead + right).normalized();
    struct Case {
        bool sides;
        Vector3 dir;
        float angle;
        bool inRange;
    };
    // The limit counts to each side of the measured direction: halfRight lies 45 degrees off the
    // front, so 45.5 takes it and 44 does not. Measured from the sides, straight ahead is 90
    // degrees from both, so 80 refuses it, while halfRight is 45 from the right and passes at 46.
    const Case cases[] = {
        {false, ahead, 0.0f, true},  {false, halfRight, 45.5f, true}, {false, halfRight, 44.0f, false},
        {false, right, 90.0f, true}, {false, -ahead, 170.0f, false},  {true, right, 10.0f, true},
        {true, -right, 10.0f, true}, {true, ahead, 80.0f, false},     {true, halfRight, 46.0f, true},
    };
    for (const Case& c : cases) {
        attack.measureAnglesByTheSides = c.sides;
        EXPECT_EQ(attack.IsOnRange(*pawn, c.dir, c.angle), c.inRange)
            << (c.sides ? "sides " : "front ") << c.angle << " (" << c.dir.x << ", " << c.dir.z << ")";
    }
    // Relies on the last row of the table, which left the attack measuring from the sides.
    EXPECT_EQ(pawn->ShouldMeassureAttackDetectionAngleFromSides(), true);

    // A target behind the attacker is not struck.
    attack.measureAnglesByTheSides = false;
    ZBPawn* behind = Enemy(Vector3(5.0f, 1.0f, 2.0f));
    ASSERT_NE(behind, nullptr);
    Settle();
    const int full = Life(*behind);
    Start(*pawn, behind->thisTarget.Get());
    attack.attackState = State::attackingLock;  // no wind-up, so it does not turn round
    // Three steps make 0.15 s, enough to end the 0.12 s lock and bring the strike.
    for (int i = 0; i < 3; ++i) Tick(*pawn);
    EXPECT_EQ(Life(*behind), full);
    // The attack moves on even when its strike hit nobody.
    EXPECT_EQ(attack.attackState, State::afterAttack);
}

// Several users can watch one attack, and a single refusal is enough to stop a stage.
TEST_F(MeleeAttack, AttackUsersCanVetoTheStartAndEachHit) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    Settle();
    ZBPawnAttackMelee& attack = Melee(*pawn);
    ScriptedUser easy, strict;
    // The order of adding sets the index, so strict is the user numbered 1 in the warning below.
    attack.AddUser(&easy);
    attack.AddUser(&strict);
    ZBTarget* target = enemy->thisTarget.Get();

    strict.start = false;
    Start(*pawn, target);
    EXPECT_EQ(attack.attackState, State::walkingToTarget);
    // A refused start leaves no target behind, and the pawn is still walking, so it can try again.
    EXPECT_EQ(attack.currentTarget.Get(), nullptr);

    strict.detect = false;
    EXPECT_FALSE(attack.AcceptsDetectedTarget(target));
    strict.detect = true;
    EXPECT_TRUE(attack.AcceptsDetectedTarget(target));

    strict.start = true;
    strict.attack = false;
    const int full = Life(*enemy);
    Start(*pawn, target);
    LogCapture log;
    for (int i = 0; i < 5; ++i) Tick(*pawn);  // the lock ends: the hit is asked for and refused
    EXPECT_EQ(log.Count(LogLevel::Warning, "Apply damage canceled by attack user index : 1"), 1);
    // easy is asked before strict and agrees, so its count shows that the hit was asked for once
    // and not repeated on later steps.
    EXPECT_EQ(easy.preAttacks, 1);
    EXPECT_EQ(Life(*enemy), full);
    EXPECT_EQ(attack.attackState, State::afterAttack);
    EXPECT_EQ(attack.currentTarget.Get(), target);  // kept by a veto

    // A reset empties the list: users register again in their own Init.
    pawn->ResetPawn();
    EXPECT_TRUE(attack.attackUsers.empty());
}

// The strike still lands at the end of the wind-up, on whatever is in its sphere then.
TEST_F(MeleeAttack, ATargetThatDiesOrLeavesDuringTheWindUpIsNotHurtAgain) {
    // Three ways for the enemy to be gone before the strike: dead, switched off, or alive but out
    // of reach.
    enum class Leaves { killed, pooled, walkedOff };
    struct Case {
        const char* name;
        Leaves how;
    };
    float x = 2.0f;
    for (const Case& c :
         {Case{"killed", Leaves::killed}, Case{"pooled", Leaves::pooled}, Case{"walked off", Leaves::walkedOff}}) {
        SCOPED_TRACE(c.name);
        ZBPawn* pawn = Fighter(Vector3(x, 1.0f, 2.0f));
        ZBPawn* enemy = Enemy(Vector3(x + 1.2f, 1.0f, 2.0f));
        ASSERT_TRUE(pawn && enemy);
        Settle();
        ZBPawnAttackMelee& attack = Melee(*pawn);
        Start(*pawn, enemy->thisTarget.Get());
        Tick(*pawn);
        // One step of wind-up has passed, so the attack is under way when the enemy goes. Walking
        // off puts it 1.2 + 2.5 = 3.7 units ahead, well outside the strike.
        if (c.how == Leaves::killed)
            enemy->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
        else if (c.how == Leaves::pooled)
            enemy->SetPawnActive(false);
        else
            enemy->SetPosition(enemy->physicPosition() + Vector3(2.5f, 0.0f, 0.0f), true);
        // Read after the enemy has gone, because killing it changes its life too; the check is
        // that nothing is taken from here on.
        const int left = Life(*enemy);
        // With the step above this makes 13, more than the 11 a whole attack takes, so it must
        // have ended and let go of its target.
        for (int i = 0; i < 12; ++i) Tick(*pawn);
        EXPECT_EQ(Life(*enemy), left);
        EXPECT_EQ(attack.attackState, State::nonActive);
        EXPECT_EQ(attack.currentTarget.Get(), nullptr);
        Park(*pawn);
        Park(*enemy);
        x += 6.0f;
    }
}

TEST_F(MeleeAttack, AForcedStrikeLandsAtOnceAndAgainEveryStepWhileInReach) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ZBPawn* enemy = Enemy(Vector3(7.2f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn && enemy);
    // Plenty of life, so the enemy outlives the repeated strikes.
    enemy->lifeController->currentLife = 100;
    Settle();
    ZBPawnAttackMelee& attack = Melee(*pawn);
    attack.autoForceAttackOnAttackRange = true;
    // No StartAttack here: the forced strike takes its target from the AI's blackboard.
    pawn->ai2->blackboard->target = enemy->thisTarget.Get();
    const int full = Life(*enemy);

    attack.attackState = State::walkingToTarget;
    // One step goes from walking straight to the strike, with no wind-up or lock in between.
    Tick(*pawn);
    EXPECT_EQ(Life(*enemy), full - 7);
    EXPECT_EQ(attack.attackState, State::afterAttack);
    Tick(*pawn);  // after the attack, still in reach
    // Two strikes of 7 in two steps: the pause does not hold back a forced strike.
    EXPECT_EQ(Life(*enemy), full - 14);

    // Out of reach (1.5 = radius + range): the pause and cooldown run out as usual.
    enemy->SetPosition(pawn->physicPosition() + Vector3(2.0f, 0.0f, 0.0f), true);
    // Half a second, longer than the 0.12 s pause and 0.22 s cooldown that are left to run.
    for (int i = 0; i < 10; ++i) Tick(*pawn);
    EXPECT_EQ(Life(*enemy), full - 14);
    EXPECT_EQ(attack.attackState, State::nonActive);
    // Not active: not even a target in reach starts it.
    enemy->SetPosition(pawn->physicPosition() + Vector3(1.2f, 0.0f, 0.0f), true);
    Tick(*pawn);
    EXPECT_EQ(Life(*enemy), full - 14);
}

// The brute's breaking counts for its quest whatever it breaks, pawn or object, once broken.
TEST_F(MeleeAttack, ABruteCountsWhatItsStrikeLeavesBroken) {
    // A local that the game manager points to, which is why handedQuests is set back to null
    // before the test ends.
    ZBQuestInventory quests;
    ZBQuestInventoryChallenge& challenge = quests.GetGod(QuestGod::Zeus).challenges.emplace_back();
    challenge.questId = QuestChallenge::DestroyXObjectsWithBrute;
    // Higher than the two counts these cases add, so the challenge cannot fill up midway.
    challenge.goal = 10.0f;
    challenge.goalUpdated = true;
    gm_->handedQuests = &quests;
    struct Case {
        const char* name;
        bool pawnTarget;
        int life;
        int counted;
    };
    // An object loses 2 and a pawn 7. Life 2 therefore breaks and 9 leaves 7 standing; a pawn with
    // 5 goes down and one with 50 keeps 43.
    const Case cases[] = {
        {"object broken", false, 2, 1},
        {"object still standing", false, 9, 0},
        {"pawn knocked out", true, 5, 1},
        {"pawn still standing", true, 50, 0},
    };
    float x = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBPawn* brute = Fighter(Vector3(x, 1.0f, 2.0f));
        ASSERT_NE(brute, nullptr);
        // Changed after Fighter has built the pawn, so the brute keeps the fixture's melee numbers
        // and just counts as another type.
        brute->pawnType = ZBPawnType::pawnBrute;
        ZBTarget* target = nullptr;
        if (c.pawnTarget) {
            ZBPawn* enemy = Enemy(Vector3(x + 1.2f, 1.0f, 2.0f));
            ASSERT_NE(enemy, nullptr);
            enemy->lifeController->currentLife = c.life;
            target = enemy->thisTarget.Get();
        } else {
            target = Crate(Vector3(x + 1.2f, 2.0f, 2.0f), c.life);
        }
        Settle();
        // The amount runs on from case to case, so each one compares with its own starting value.
        const int before = challenge.amount;
        Start(*brute, target);
        for (int i = 0; i < 5; ++i) Tick(*brute);
        gm_->ApplyStepEvents();  // the root hands the step's progress to the quests
        EXPECT_EQ(challenge.amount - before, c.counted);
        Park(*brute);
        x += 4.0f;
    }
    gm_->handedQuests = nullptr;
}

// A row naming the pawn's type swaps the preset only when its own flag is set. With the flag off
// the pawn keeps the fixture's 7.9; with it on, the other preset's 11 applies.
TEST_F(MeleeAttack, TheGameModesRowSwapsTheMeleePreset) {
    ZBPawn* pawn = Fighter(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ZBPresetAttackMelee heavy;
    heavy.name = "Heavy";
    ZBStatValueConection damage;
    damage.conectedStat = engine::Resources::Load<ZBStatsId>("StatsId/PAWN_ATTACK_MELEE_DAMAGE");
    damage.floatValue = 11.0f;
    heavy.statValueConnections = {damage};
    PawnStatScriptableOverride row;
    row.pawnTypesToOverride = {ZBPawnType::PawnBasic};
    row.attackMelee = &heavy;
    for (bool flag : {false, true}) {
        row.overrideAttackMelee = flag;
        // The list holds a copy of the row, so it is assigned again after the flag changes and
        // before Init reads it.
        Rules().pawnStatsOverride = {row};
        pawn->Init();
        EXPECT_EQ(pawn->melee->preset.Get() == &heavy, flag);
        EXPECT_FLOAT_EQ(pawn->melee->attackDamageBase, flag ? 11.0f : 7.9f);
    }
    // Cleared because the stored row still points to the local preset.
    Rules().pawnStatsOverride.clear();
}

// Placed without Fighter, which would wire the preset. Two resets must log a single error, and the
// attack falls back on the numbers its own fields start with.
TEST_F(MeleeAttack, AMeleePawnWithoutAPresetSaysSoOnceAndKeepsItsBuiltInNumbers) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
    pawn->melee = attack;
    LogCapture log;
    pawn->ResetPawn();
    pawn->ResetPawn();
    EXPECT_EQ(log.Count(LogLevel::Error, "melee attack has no preset"), 1);
    EXPECT_FLOAT_EQ(attack->attackDamageBase, 4.0f);
    EXPECT_FLOAT_EQ(attack->attackRange, 1.0f);
    EXPECT_EQ(attack->posiblePawnTargets.size(), static_cast<size_t>(ZBPawnType::COUNT));
}

// The whole road: the pawn's own tree finds the enemy, walks up, and the pawn step strikes.
TEST_F(MeleeAttack, AFighterWithItsTreeSeeksOutAndStrikesAnEnemy) {
    Set("PAWN_ATTACK_MELEE_DETECT_ANGLE", 180.0f);  // it sees the enemy whichever way it walks
    ZBPawn* pawn = PlacePawn(Vector3(4.0f, 1.0f, 2.0f), true);
    ASSERT_NE(pawn, nullptr);
    auto* attack = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
    attack->preset = &preset_;
    attack->layerDamage = engine::LayerMask::FromLayer(ZBLayer::Pawn);
    pawn->melee = attack;
    pawn->ResetPawn();
    pawn->SetForwardDirVector(Vector3::right, true);
    ZBPawn* enemy = Enemy(Vector3(7.0f, 1.0f, 2.0f));
    ASSERT_NE(enemy, nullptr);
    const int full = Life(*enemy);
    // Gives up after 300 steps, so a pawn that never strikes fails the check below, with its state
    // printed, instead of looping forever.
    int guard = 0;
    while (Life(*enemy) == full && guard++ < 300) Steps(1);
    // The loop stops at the first loss of life, so exactly one strike of 7 must have landed.
    EXPECT_EQ(Life(*enemy), full - 7) << static_cast<int>(gm_->gameState) << " state "
                                      << static_cast<int>(attack->attackState) << " target "
                                      << (pawn->ai2->blackboard->target.Get() != nullptr) << " tree "
                                      << (pawn->ai2->behaviourTree != nullptr) << " n "
                                      << pawn->ai2->blackboard->numNeighbors << " x " << pawn->physicPosition().x;
}

// --- Bad data ------------------------------------------------------------------------------

class MeleeData : public EngineFixture {
protected:
    // Resources are loaded from the tests' own data folder for pawns, where the files with
    // deliberate mistakes are kept.
    MeleeData() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/pawns") {}
};

// A missing preset costs an error and a null field, not the whole template: the object and its
// melee component are still made.
TEST_F(MeleeData, ATemplateNamingAMissingPresetIsReportedWithItsFileAndField) {
    LogCapture log;
    engine::GameObject* made = engine::Resources::LoadTemplate("Pawns/MeleeWithoutPreset");
    // The message has to lead straight to the mistake: the file, the component's index, the field
    // and the name that was not found.
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Pawns/MeleeWithoutPreset.template.json: components[1].preset: no asset 'Presets/NoSuchMelee'"),
              1);
    ASSERT_NE(made, nullptr);
    auto* attack = made->GetComponent<ZBPawnAttackMelee>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->preset.Get(), nullptr);
}

TEST_F(MeleeData, AGameModesRowReadsItsMeleePreset) {
    // Opened before the loads, so an error from either file counts in the last check.
    LogCapture log;
    const auto* swap = engine::Resources::Load<ZBGameModeRuleOverrideStatsForPawns>("Presets/MeleeSwap");
    const auto* heavy = engine::Resources::Load<ZBPresetAttackMelee>("Presets/HeavyMelee");
    ASSERT_TRUE(swap && heavy);
    ASSERT_EQ(swap->statsPerPawnsOverride.size(), 1u);
    EXPECT_TRUE(swap->statsPerPawnsOverride[0].overrideAttackMelee);
    // The same pointer from both loads: the row refers to the shared asset, not to a second one
    // built for it.
    EXPECT_EQ(swap->statsPerPawnsOverride[0].attackMelee.Get(), heavy);
    EXPECT_TRUE(heavy->overridePosiblePawnTargets);
    EXPECT_EQ(heavy->posiblePawnTargets, std::vector<ZBPawnType>{ZBPawnType::PawnTank});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zbtest
