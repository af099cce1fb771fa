/*
 * Checks how a life controller takes damage, dies, heals and starts over, by calling it directly
 * and reading its public fields. The LifeAndDamage tests build a pawn with MakePawnLife, then hurt
 * it with Hit, a ReceiveDamage overload or a kill call, and move time by hand with FixedTick.
 * Shield cases point activeShields at a ZBShieldInstance that lives on the test's own stack. Cases
 * that need step events or quest progress also create a dormant root and take it out of the shared
 * level context before they end. The last test sends a life through the pawn manager's pool
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "engine/core/GameObject.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBShieldInstance.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "profile/ZBQuestInventory.h"
#include "pawns/ZBTarget.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/DormantRoot.h"
#include "support/TestStep.h"

namespace life_controller_test {

using engine::GameObject;
using engine::Vector3;

// Seconds per step, so 50 steps make one second. The step counts in the loops below are durations
// in this unit: 100 steps are 2 s, 1000 steps are 20 s.
constexpr float kStep = 0.02f;
const Vector3 kForward(0.0f, 0.0f, 1.0f);

// Targets on their own objects: a pawn (with its life) and plain ones to act as senders.
class LifeAndDamage : public zbtest::EngineFixture {
protected:
    // Each target gets an object of its own. The default type Other makes a sender that is neither
    // a pawn nor a hazard, which the quest test relies on to tell the two kinds of sender apart.
    ZBTarget* MakeTarget(const std::string& name, ZBTargetType type = ZBTargetType::Other) {
        GameObject* go = GameObject::Create(name);
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = type;
        return target;
    }
    // A pawn target with `health` points, initialised as the pawn's reset does.
    ZBLifeController* MakePawnLife(int health) {
        // The members are overwritten on every call, so in a test that loops over cases
        // pawnTarget_ and pawn_ mean the pawn of the current case.
        pawnTarget_ = MakeTarget("Pawn", ZBTargetType::Pawn);
        pawn_ = pawnTarget_->gameObject()->AddComponent<ZBPawn>();
        pawnTarget_->pawn = pawn_;
        // The pawn reads the level's root through its manager.
        zbtest::JoinedTo(zbtest::CreateDormantPawnManager(ZBGameManager::Instance()), pawn_);
        auto* life = pawnTarget_->gameObject()->AddComponent<ZBLifeController>();
        zbtest::CompletePawn(*pawnTarget_->gameObject());
        // A regeneration rate of 0 and a negative cooldown switch healing off, so life changes
        // only through the hits a test makes. Init has to follow, because it starts the current
        // life from these cached values.
        life->CacheAttributes(health, health, 0.0f, -1.0f);
        life->Init(pawnTarget_);
        return life;
    }
    // Returns the damage left over once shields and life have taken their part, 0 when everything
    // was absorbed or refused. The last argument, fixed to false here, is the one that leaves out
    // the puppet's flash; a test that needs it calls ReceiveDamage itself.
    static int Hit(ZBLifeController& life, int amount, ZBTarget* sender = nullptr,
                   ZBDamageFrom from = ZBDamageFrom::Hazard, bool ignoreShields = false) {
        return life.ReceiveDamage(amount, kForward, Vector3::zero, from, sender, ignoreShields, false,
                                  ZBDamageType::Spikes, false);
    }

    ZBTarget* pawnTarget_ = nullptr;
    ZBPawn* pawn_ = nullptr;
};

TEST_F(LifeAndDamage, AKillingHitReturnsTheOverflowAndFillsTheDeathRecord) {
    ZBLifeController* life = MakePawnLife(10);
    ZBTarget* hazard = MakeTarget("Hazard", ZBTargetType::PhysicHazzard);
    int hits = 0, deaths = 0;
    life->OnGetHitEvents.AddListener([&](const engine::EventArg&) { hits += 1; });
    life->OnDieEvents.AddListener([&](const engine::EventArg&) { deaths += 1; });

    // 15 points against 10: life stops at 0 instead of going to -5, and the other 5 are both
    // returned and kept in remainingDamage. lastDamageAmount still holds the 15 that were asked
    // for.
    EXPECT_EQ(Hit(*life, 15, hazard), 5);
    EXPECT_EQ(life->currentLife, 0);
    EXPECT_TRUE(life->IsDead());
    EXPECT_TRUE(life->JustDied);
    EXPECT_TRUE(life->justReceivedDamageByHit) << "a hazard counts as a hit";
    EXPECT_EQ(life->remainingDamage, 5);
    EXPECT_EQ(life->lastDamageAmount, 15) << "the amount asked for";
    EXPECT_EQ(life->lastDamageReceivedFromObject.Get(), hazard);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(deaths, 1);

    const PawnDeathData record = life->pawnDeathData;  // the counters keep a copy
    EXPECT_EQ(record.pawn.Get(), pawn_);
    EXPECT_EQ(record.killerTargetComp.Get(), hazard);
    EXPECT_EQ(record.killerObject.Get(), hazard->gameObject());
    EXPECT_EQ(record.senderClass, ZBDamageFrom::Hazard);
    EXPECT_EQ(record.damageType, ZBDamageType::Spikes);
    // The hazard target here has no ZBPhysicsHazard component, only the target type, and its death
    // is counted as Other.
    EXPECT_EQ(record.deathCounterType, DeathCounterType::Other);
}

// No step runs between the hits, so they work on the same running total: 10 - 6 leaves 4, and the
// second 6 takes those 4 and returns 2. Zero and negative amounts are turned away before anything
// is recorded, so a negative hit cannot heal.
TEST_F(LifeAndDamage, HitsInOneStepAddUpAndAnythingAfterDeathIsIgnored) {
    ZBLifeController* life = MakePawnLife(10);
    EXPECT_EQ(Hit(*life, 0), 0);
    EXPECT_EQ(Hit(*life, -3), 0);
    EXPECT_FALSE(life->justReceivedDamage) << "nothing below one point is damage";

    EXPECT_EQ(Hit(*life, 6), 0);
    EXPECT_EQ(life->currentLife, 4);
    EXPECT_EQ(Hit(*life, 6), 2);
    ASSERT_TRUE(life->IsDead());
    // The earlier hits had no sender, so a null last sender afterwards proves that this one was
    // refused before it could write its record. It returns 0, not 6: damage to a dead life is not
    // overflow.
    EXPECT_EQ(Hit(*life, 6, MakeTarget("Late")), 0);
    EXPECT_EQ(life->lastDamageReceivedFromObject.Get(), nullptr) << "the late hit changed nothing";
    EXPECT_EQ(life->remainingDamage, 2);
}

TEST_F(LifeAndDamage, JustDiedLastsTwoStepsAndThePostDeathEventComesOncePerDeath) {
    ZBLifeController* life = MakePawnLife(10);
    life->diyingTime = 0.1f;
    int postDeath = 0;
    life->OnPostDieTimeEnds.AddListener([&](const engine::EventArg&) { postDeath += 1; });

    // The third argument lets the kill pass shields. With no shield here it makes no difference,
    // but the shield test below depends on it.
    life->KillEntity(ZBDamageFrom::OutYZone, nullptr, true, ZBDamageType::Fall);
    life->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(life->JustDied) << "the first step only clears waitOneFrame";
    life->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(life->JustDied);

    // An owner that keeps ticking a dead controller (a hazard, a shield) for a long while.
    int firstEnded = -1, endedSteps = 0;
    // 100 steps are 2 s, twenty times the dying time, which leaves plenty of room for a second
    // event to show up if the controller raised one.
    for (int i = 0; i < 100; ++i) {
        life->FixedTick(zbtest::Step(kStep));
        if (life->postDieTimeEnded) {
            endedSteps += 1;
            if (firstEnded < 0) firstEnded = i;
        }
    }
    EXPECT_EQ(postDeath, 1);
    EXPECT_EQ(endedSteps, 2) << "raised in one step, cleared two steps later, never again";
    // firstEnded is a zero-based index, so one is added to get the number of steps waited. At 0.02
    // s a step the wait needs five steps, index 4, and the small allowance covers rounding in the
    // summed time.
    EXPECT_GE(static_cast<float>(firstEnded + 1) * kStep, 0.1f - 1e-4f);

    // A new life re-arms it.
    life->Init(pawnTarget_);
    EXPECT_FALSE(life->IsDead());
    EXPECT_EQ(life->currentLife, 10);
    EXPECT_EQ(life->pawnDeathData.pawn.Get(), nullptr);
    // This kill skips the dying time but not the two-step rule: the first step still raises
    // nothing, and the second raises the event.
    life->KillInmediatly(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    life->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(postDeath, 1);
    life->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(postDeath, 2) << "no dying wait: the event follows two steps after the kill";
}

// Every hit the pawn takes flashes its puppet, the killing one too, unless the flash is left out;
// a hit a lent shield swallows shows nothing.
TEST_F(LifeAndDamage, AHitFlashesThePawnsPuppetUnlessTheFlashIsLeftOut) {
    struct Case {
        const char* name;
        int amount;
        bool omit;
        bool shielded;
        bool flashes;
    };
    // The killing case asks for 20 against 10 points, so the flash must not depend on the pawn
    // surviving. The last two cases expect no flash for different reasons: one hit lands with the
    // flash turned off, the other never reaches the pawn.
    for (const Case c : {Case{"a hit", 3, false, false, true}, Case{"a killing hit", 20, false, false, true},
                         Case{"the flash left out", 3, true, false, false},
                         Case{"swallowed by a lent shield", 3, false, true, false}}) {
        SCOPED_TRACE(c.name);
        ZBGameManager* root = zbtest::CreateDormantRoot();
        ZBLifeController* life = MakePawnLife(10);
        auto* puppet = GameObject::Create("Look")->AddComponent<ZBPawnPuppet>();
        auto* brain = pawnTarget_->gameObject()->AddComponent<ZBAnimController>();
        // The life has no direct link to the puppet. It is reached through the pawn's
        // animController and that controller's _puppet, so both links must be set before the hit.
        brain->_puppet = puppet;
        pawn_->animController = brain;
        ZBShieldDefinition definition;
        definition.protectsFromDamage = true;
        ZBShieldInstance lent;
        lent.shieldGiver = MakeTarget("Bearer", ZBTargetType::Pawn);
        lent.shieldDefinition = &definition;
        if (c.shielded) life->activeShields = &lent;
        life->ReceiveDamage(c.amount, kForward, Vector3::zero, ZBDamageFrom::Hazard, nullptr, false, false,
                            ZBDamageType::Normal, c.omit);
        root->ApplyStepEvents();  // the puppet flashes on the frame, after the step
        root->ReadFrameEvents();
        // A started flash sets currDamageTime to the puppet's full damageTime. A value of 0 means
        // that no flash was started at all, not that one has run out, since no time passes in this
        // test.
        EXPECT_EQ(puppet->currDamageTime, c.flashes ? puppet->damageTime : 0.0f);
        // The level context is shared by the whole process, so the root of this case is taken out
        // before the next case creates its own.
        ZBLevelContext::Current().gameManager = nullptr;
        // The shield and its definition end with this pass of the loop while the life controller
        // stays in the scene, so the pointer must not outlive them.
        life->activeShields = nullptr;
    }
}

// A lent shield has another target as its giver and no shieldLife, so there is nothing to wear
// down: it stops the whole amount, however large, even from a kill call.
TEST_F(LifeAndDamage, ALentShieldAbsorbsEverythingUnlessIgnored) {
    ZBLifeController* life = MakePawnLife(10);
    ZBShieldDefinition definition;
    definition.protectsFromDamage = true;
    ZBShieldInstance lent;
    lent.shieldGiver = MakeTarget("Bearer", ZBTargetType::Pawn);
    lent.shieldDefinition = &definition;
    life->activeShields = &lent;

    life->KillEntity(ZBDamageFrom::Hazard, nullptr, false, ZBDamageType::Normal);
    EXPECT_FALSE(life->IsDead());
    EXPECT_EQ(life->currentLife, 10);
    EXPECT_FALSE(life->justReceivedDamage) << "nothing recorded";

    // The controller reads the definition through the shield at each hit, so flipping the flag
    // works at once without attaching the shield again.
    definition.protectsFromDamage = false;
    EXPECT_EQ(Hit(*life, 3), 0);
    EXPECT_EQ(life->currentLife, 7) << "a shield that does not protect from damage lets it through";

    definition.protectsFromDamage = true;
    // The same kill that was swallowed above now goes through, because the third argument tells it
    // to ignore shields.
    life->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    EXPECT_TRUE(life->IsDead());
}

// A shield is the bearer's own when its giver is the pawn's own target, and it then has a life of
// its own to lose. Damage runs through the two in order: shield first, then the pawn with what is
// left.
TEST_F(LifeAndDamage, TheBearersOwnShieldTakesTheHitAndPassesOnlyTheOverflow) {
    struct Case {
        int shieldHealth, hit;
        int pawnLife, shieldLife, returned;
        bool shieldStays;
    };
    // The last case traced: 14 - 3 breaks the shield and leaves 11, the pawn's 10 go to 0, and 1
    // is returned. A broken shield is also removed from activeShields, so whether it is still
    // attached must match whether its life survived.
    const Case cases[] = {
        {3, 2, 10, 1, 0, true},   // the shield holds: the pawn is untouched
        {3, 5, 8, 0, 0, false},   // the shield breaks, leaves the pawn, and 2 go through
        {3, 14, 0, 0, 1, false},  // and the rest can still kill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.shieldHealth) + " hit " + std::to_string(c.hit));
        ZBLifeController* life = MakePawnLife(10);
        auto* shieldLife = GameObject::Create("Shield")->AddComponent<ZBLifeController>();
        shieldLife->CacheAttributes(c.shieldHealth, c.shieldHealth, 0.0f, -1.0f);
        shieldLife->Init(pawnTarget_);
        ZBShieldDefinition definition;
        definition.protectsFromDamage = true;
        ZBShieldInstance own;
        own.shieldGiver = pawnTarget_;
        own.shieldLife = shieldLife;
        own.shieldDefinition = &definition;
        life->activeShields = &own;

        EXPECT_EQ(Hit(*life, c.hit), c.returned);
        EXPECT_EQ(life->currentLife, c.pawnLife);
        EXPECT_EQ(shieldLife->currentLife, c.shieldLife);
        EXPECT_EQ(life->activeShields != nullptr, c.shieldStays);
        EXPECT_EQ(shieldLife->IsDead(), !c.shieldStays);
    }
}

TEST_F(LifeAndDamage, AHazardStoppedByTheBearersOwnShieldCountsForTheQuests) {
    ZBQuestInventory quests;
    // The order matters: the checks below read the cannonball challenge as index 0 and the general
    // block challenge as index 1. The goal of 10 is well above the 2 blocks the cases reach, so
    // neither challenge is completed midway.
    for (QuestChallenge kind : {QuestChallenge::BlockXCannonballs, QuestChallenge::BlockXWithShield}) {
        ZBQuestInventoryChallenge& c = quests.GetGod(QuestGod::Zeus).challenges.emplace_back();
        c.questId = kind;
        c.goal = 10.0f;
        c.goalUpdated = true;
    }
    struct Case {
        const char* what;
        bool hazard;  // else a plain target sends the hit
        ZBDamageFrom from;
        int cannonballs, blocks;  // the totals after the hit
    };
    // The totals carry over from case to case because the quests live outside the loop, so a row
    // that repeats 1, 1 means that its hit added nothing. Both the source and the sender count:
    // water from a cannonball is left out, and so is hazard damage from a plain target.
    const Case cases[] = {
        {"a cannonball", true, ZBDamageFrom::Hazard, 1, 1},
        {"water is not blocked", true, ZBDamageFrom::Water, 1, 1},
        {"not a hazard", false, ZBDamageFrom::Hazard, 1, 1},
        {"a cannonball again", true, ZBDamageFrom::Projectile, 2, 2},
    };
    ZBGameManager* root = zbtest::CreateDormantRoot();
    root->handedQuests = &quests;
    for (const Case& c : cases) {
        ZBLifeController* life = MakePawnLife(10);
        auto* shieldLife = GameObject::Create("Shield")->AddComponent<ZBLifeController>();
        shieldLife->CacheAttributes(5, 5, 0.0f, -1.0f);
        shieldLife->Init(pawnTarget_);
        ZBShieldDefinition definition;
        definition.protectsFromDamage = true;
        ZBShieldInstance own;
        own.shieldGiver = pawnTarget_;
        own.shieldLife = shieldLife;
        own.shieldDefinition = &definition;
        life->activeShields = &own;
        ZBTarget* sender = MakeTarget("Sender", c.hazard ? ZBTargetType::PhysicHazzard : ZBTargetType::Other);
        if (c.hazard) sender->gameObject()->AddComponent<ZBPhysicsHazard>()->zbHazzardType = ZBHazzardType::Cannonball;

        // One point against a shield of 5, so the shield never breaks and each case is a clean
        // block.
        Hit(*life, 1, sender, c.from);
        root->ApplyStepEvents();  // the root hands the step's progress to the quests
        const ZBQuestInventoryGod& zeus = quests.gods[0];
        EXPECT_EQ(zeus.challenges[0].amount, c.cannonballs) << c.what;
        EXPECT_EQ(zeus.challenges[1].amount, c.blocks) << c.what;
    }
    ZBLevelContext::Current().gameManager = nullptr;
}

// The first argument of CanReceiveDamage is the direction in which the hit travels, not where it
// comes from. It must therefore be reversed before it is compared with the shield's direction and
// its 45 degree limit.
TEST(ShieldInstance, ADirectionalShieldBlocksHitsFromInsideItsCone) {
    ZBShieldDefinition definition;
    definition.protectsFromDamage = true;
    definition.isDirectionalShield = true;
    ZBShieldInstance shield;
    shield.shieldDefinition = &definition;
    shield.currShieldDirection = Vector3(0.0f, 0.0f, 1.0f);
    shield.currMaxProtectionAngle = 45.0f;
    struct Case {
        Vector3 travel;
        bool getsThrough;
    };
    // The second row traced: travel (1, 0, -2) reversed is (-1, 0, 2), whose angle to the +z axis
    // has a tangent of 1/2, about 27 degrees and inside the cone. The sideways hit is at 90
    // degrees and passes.
    const Case cases[] = {
        {Vector3(0.0f, 0.0f, -1.0f), false},  // from the front
        {Vector3(1.0f, 0.0f, -2.0f), false},  // about 27 degrees off the axis
        {Vector3(0.0f, 0.0f, 1.0f), true},    // from behind
        {Vector3(1.0f, 0.0f, 0.0f), true},    // from the side
    };
    for (const Case& c : cases)
        EXPECT_EQ(shield.CanReceiveDamage(c.travel, nullptr), c.getsThrough) << c.travel.x << "," << c.travel.z;

    engine::GameObject* go = engine::GameObject::Create("Cannon");
    auto* listed = go->AddComponent<ZBTarget>();
    shield.alwaysProtectedFromTargets.push_back(listed);
    EXPECT_FALSE(shield.CanReceiveDamage(Vector3(0.0f, 0.0f, 1.0f), listed)) << "a listed sender, even from behind";
    EXPECT_TRUE(shield.CanReceiveKnockback(Vector3(0.0f, 0.0f, -1.0f), listed)) << "knockback not protected";
    // This test uses no fixture, so it must clear the scene itself, or the cannon object would
    // stay for later tests.
    engine::SceneManager::Reset();
}

// The loop's limit of 1000 steps only keeps the test from hanging if healing never starts. The
// expected time is 175 steps, with two and a half steps of tolerance either way.
TEST_F(LifeAndDamage, RegenerationWaitsForItsCooldownAfterEveryHit) {
    ZBLifeController* life = MakePawnLife(10);
    life->CacheAttributes(10, 10, 2.0f, 3.0f);
    Hit(*life, 6);
    int steps = 0;
    while (life->currentLife == 4 && steps < 1000) {
        life->FixedTick(zbtest::Step(kStep));
        steps += 1;
    }
    // 3 s of cooldown, then half a second of 2 per second for the first whole point.
    EXPECT_NEAR(static_cast<float>(steps) * kStep, 3.5f, 2.5f * kStep);
    EXPECT_EQ(life->currentLife, 5);

    Hit(*life, 1);
    for (int i = 0; i < 100; ++i) life->FixedTick(zbtest::Step(kStep));  // 2 s: still cooling down
    EXPECT_EQ(life->currentLife, 4) << "a new hit restarts the cooldown";
    // Ten more seconds, where four are enough: 1 s is left of the cooldown, and the 6 missing
    // points take 3 s at 2 per second. The rest of the time checks that healing stops at 10.
    for (int i = 0; i < 500; ++i) life->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(life->currentLife, 10) << "up to the starting health and no further";

    life->cooldownToStartRegen = -1.0f;
    Hit(*life, 5);
    // The rate is still 2 per second, so 20 s would heal the pawn completely if the negative
    // cooldown were taken as already over.
    for (int i = 0; i < 1000; ++i) life->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(life->currentLife, 5) << "a negative cooldown never regenerates";
}

// Fractions are cut, not rounded: 3.9 health gives 3 and a 2.7 s cooldown gives 2. A rate below
// one point per second becomes 0, so such a pawn does not regenerate.
TEST_F(LifeAndDamage, AttributesAreTruncatedToWholeNumbers) {
    auto* attributes = GameObject::Create("Attributes")->AddComponent<ZBAttributeController>();
    attributes->CreateOrUpdateAttribute(ZBStatsList::PAWN_MAX_HEALTH, 3.9f, false);
    attributes->CreateOrUpdateAttribute(ZBStatsList::PAWN_HEALTH_REGEN_RATE, 0.5f, false);
    attributes->CreateOrUpdateAttribute(ZBStatsList::PAWN_HEALTH_COOLDOWN_BEFORE_REGEN, 2.7f, false);
    ZBLifeController* life = MakePawnLife(10);
    // MakePawnLife has already started a life of 10. The attributes only replace the cached
    // values, and the Init after them starts a new life from the new maximum.
    life->CacheAttributesToLocalVariables(*attributes);
    life->Init(pawnTarget_);
    EXPECT_EQ(life->currentLife, 3);
    EXPECT_EQ(life->currentInitialLifeSelected, 3);
    EXPECT_EQ(life->regenRate, 0.0f);
    EXPECT_EQ(life->cooldownToStartRegen, 2.0f);
}

// This overload takes the attacker's pawn type instead of a damage source and translates it. Types
// without a source of their own, such as the bomber, are recorded as Undefined.
TEST_F(LifeAndDamage, TheAttackFormNamesTheSourceByTheAttackersKind) {
    struct Case {
        ZBPawnType attacker;
        ZBDamageFrom source;
    };
    const Case cases[] = {
        {ZBPawnType::PawnWarrior, ZBDamageFrom::PawnWarrior}, {ZBPawnType::PawnClimber, ZBDamageFrom::PawnClimber},
        {ZBPawnType::PawnBomber, ZBDamageFrom::Undefined},    {ZBPawnType::PawnBuilder, ZBDamageFrom::PawnBuilder},
        {ZBPawnType::PawnGloomBro, ZBDamageFrom::PawnGloomBro}, {ZBPawnType::PawnBasic, ZBDamageFrom::Undefined},
        {ZBPawnType::PawnGorgon, ZBDamageFrom::Undefined},
    };
    // Enough points that seven hits of 1 cannot kill the pawn before the table is through.
    ZBLifeController* life = MakePawnLife(1000);
    for (const Case& c : cases) {
        life->ReceiveDamage(1, kForward, Vector3::zero, c.attacker, nullptr, false, ZBDamageType::Normal);
        EXPECT_EQ(life->lastReceivedDamagedFromType, c.source) << static_cast<int>(c.attacker);
    }

    // The record is written even when the damage is refused.
    life->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    // The pawn is dead, so no damage is dealt, yet source, amount and direction are all replaced.
    // This differs from the form that Hit uses, where a late hit leaves the record alone. The
    // reversed direction makes the change visible, since the earlier hits all used kForward.
    life->ReceiveDamage(7, -kForward, Vector3::zero, ZBPawnType::PawnTank, nullptr, false, ZBDamageType::Normal);
    EXPECT_EQ(life->lastReceivedDamagedFromType, ZBDamageFrom::PawnTank);
    EXPECT_EQ(life->lastDamageAmount, 7);
    EXPECT_EQ(life->lastRecivedDamagedDirection, -kForward);
}

TEST_F(LifeAndDamage, ATimedLifeDissolvesWithoutADeathRecord) {
    ZBLifeController* life = MakePawnLife(10);
    life->timedLife = true;
    life->lifespan = 8.0f;
    int deaths = 0, dissolves = 0;
    life->OnDieEvents.AddListener([&](const engine::EventArg&) { deaths += 1; });
    life->OnDieDissolveEvent.AddListener([&](const engine::EventArg&) { dissolves += 1; });

    // Keeps the timer's value from before the last step, so the two checks after the loop enclose
    // the moment of death: not past 8 s before it, past 8 s after it.
    float before = 0.0f;
    int steps = 0;
    while (!life->IsDead() && steps < 1000) {
        before = life->currentLifeTime;
        life->FixedTick(zbtest::Step(kStep));
        steps += 1;
    }
    ASSERT_TRUE(life->IsDead());
    EXPECT_LE(before, 8.0f);
    EXPECT_GT(life->currentLifeTime, 8.0f) << "the first step past the lifespan";
    // Running out of time raises the dissolve event in place of the die event, so listeners that
    // count deaths are not told. No damage is recorded either.
    EXPECT_EQ(dissolves, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(life->pawnDeathData.pawn.Get(), nullptr);
    EXPECT_EQ(life->lastDamageAmount, 0);
}

// Through the pawn manager: a pawn that died goes back to its pool and comes out whole.
class PooledPawnLife : public zbtest::PawnManagerFixture {};

TEST_F(PooledPawnLife, AReusedPawnStartsWithFullHealthAndAnEmptyDeathRecord) {
    ZBPawnManager& m = Manager();
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic, Vector3(0.0f, 1.0f, 0.0f));
    ZBLifeController* life = pawn->lifeController.Get();
    // The full health comes from the pawn's own data, so it is read here instead of being written
    // into the test.
    const int full = life->currentLife;
    ASSERT_GT(full, 0);
    life->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    ASSERT_EQ(life->currentLife, 0);

    int steps = 0;
    // The manager's own steps take the dead pawn out of play. The limit of 500 steps, 10 s, makes
    // a pawn that is never returned fail the assertion below instead of hanging the test.
    while (m.IsPawnInPlay(pawn->pawnIndex) && steps < 500) {
        m.FixedTick(zbtest::Step(kStep));
        steps += 1;
    }
    ASSERT_FALSE(m.IsPawnInPlay(pawn->pawnIndex));
    ZBPawn* again = Spawn(ZBPawnType::PawnBasic, Vector3(0.0f, 1.0f, 0.0f));
    // The pool must hand back the same object, otherwise the life pointer taken from the first
    // spawn would say nothing about the second.
    ASSERT_EQ(again, pawn);
    EXPECT_FALSE(life->IsDead());
    EXPECT_EQ(life->currentLife, full);
    EXPECT_FALSE(life->postDieTimeEnded);
    EXPECT_EQ(life->diyingTimer, 0.0f);
    EXPECT_EQ(life->pawnDeathData.senderClass, ZBDamageFrom::Undefined);
}

}  // namespace
