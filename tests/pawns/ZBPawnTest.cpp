#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/ZBGround.h"
#include "core/SeededRandom.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBLifeController.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAnimation.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnStun.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBUpgradeData.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/OwnedUpgrades.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Resources;

// Upgrade cards the player owns, with their levels, standing in for the profile.
using zbtest::OwnedUpgrades;

// A look that gives its own body time and counts the bursts it is asked for.
class StubLook : public ZBPawnAnimation {
    ZB_TYPE(StubLook, ZBPawnAnimation)
public:
    float deadDuration = -1.0f;
    int pops = 0;
    float GetDeadDuration() override { return deadDuration; }
    void PlayPopDeath() override { ++pops; }
};

class PawnEntity : public zbtest::EngineFixture {
protected:
    PawnEntity() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        ZBPresetStats::instance = nullptr;
        gm_ = zbtest::CreateDormantRoot();
        weight_ = Stat("PAWN_WEIGHT");
        strength_ = Stat("PAWN_STRENGTH");
        preset_.name = "BasicStats";
        preset_.statsValuesConections.push_back({"Weight", 80.0f, weight_, false});
        preset_.statsValuesConections.push_back({"Strength", 7.0f, strength_, false});
    }
    void TearDown() override {
        ZBPawn::upgradesSource = nullptr;
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    static ZBStatsId* Stat(std::string_view constantName) {
        return Resources::Load<ZBStatsId>("StatsId/" + std::string(constantName));
    }

    ZBPawn* MakePawn(int index = 0) {
        ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn" + std::to_string(index));
        if (!pawns_) pawns_ = zbtest::CreateDormantPawnManager(gm_);
        zbtest::JoinedTo(pawns_, pawn);
        pawn->pawnIndex = index;
        pawn->pawnType = ZBPawnType::PawnBasic;
        pawn->statsPreset = &preset_;
        return pawn;
    }

    static float Value(const ZBPawn& pawn, std::string_view key) {
        return pawn.attributesController->GetAttribute(key)->GetValue();
    }

    ZBGameManager* gm_ = nullptr;
    ZBPawnManager* pawns_ = nullptr;
    ZBPresetStats preset_;
    ZBStatsId* weight_ = nullptr;
    ZBStatsId* strength_ = nullptr;
};

TEST_F(PawnEntity, ResetWritesPresetThenDefaultsAndCachesThem) {
    ZBPawn* pawn = MakePawn();
    pawn->ResetPawn();
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_WEIGHT), 80.0f);
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_ROTATIONSPEED), 0.25f);  // from the defaults
    EXPECT_EQ(pawn->mass, 80.0f);
    EXPECT_EQ(pawn->strength, 7.0f);
    EXPECT_EQ(pawn->pawnSpeedRotate, 0.25f);
    EXPECT_EQ(pawn->maxSpookDistance, 5.0f);
    EXPECT_EQ(pawn->percentSpookToApply, 1.0f);  // no fear resistance
    EXPECT_EQ(pawn->pawnScoreValue, 1);
    EXPECT_TRUE(pawn->canReceiveForces);

    // A changed attribute reaches the fields at the next attribute pass.
    pawn->attributesController->GetAttribute(ZBStatsList::PAWN_FEAR_RESISTANCE)->ChangeAttrBaseValue(40.0f);
    pawn->attributesController->FixedTick();
    EXPECT_FLOAT_EQ(pawn->percentSpookToApply, 0.6f);
}

TEST_F(PawnEntity, ResetRestoresBaseValuesAndRoundState) {
    ZBPawn* pawn = MakePawn();
    pawn->ResetPawn();

    // A round's worth of changes: a new base, a floor's modifier, a spell's, fright, goal and death.
    ZBAttribute* weight = pawn->attributesController->GetAttribute(ZBStatsList::PAWN_WEIGHT);
    weight->ChangeAttrBaseValue(10.0f);
    weight->ChangeOrCreateModifier(gm_, 3.0f, AttributeOperation::Multiply);
    pawn->RegisterSpellStatsModifier(strength_, AttributeOperation::Sum, [] { return 100.0f; });
    pawn->attributesController->FixedTick();
    ASSERT_EQ(pawn->mass, 30.0f);
    ASSERT_EQ(pawn->strength, 107.0f);
    pawn->win = true;
    pawn->inFinalGoal = true;
    pawn->desactivePawn = true;
    pawn->desappearTimer = 2.0f;
    pawn->pawnState = ZBPawnsState::Spooked;
    pawn->spookTime = 3.0f;
    pawn->collectedSpells = 4;
    pawn->timesScoredOnGoal = 2;
    pawn->currActionType = ZBPawnActionsTypes::DestroyObj;
    pawn->hookedBy = pawn->thisTarget;
    pawn->lifeController->dead = true;
    pawn->StartChangeRotation(0.05f, engine::Vector3(0.0f, 0.0f, 1.0f));  // a builder's turn to its gap

    pawn->ResetPawn();
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_WEIGHT), 80.0f);
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_STRENGTH), 7.0f);
    EXPECT_TRUE(pawn->attributesController->GetAttribute(ZBStatsList::PAWN_WEIGHT)->modifiers.empty());
    EXPECT_TRUE(pawn->spellIdRgister.empty());
    EXPECT_EQ(pawn->mass, 80.0f);
    EXPECT_EQ(pawn->strength, 7.0f);
    EXPECT_FALSE(pawn->win);
    EXPECT_FALSE(pawn->inFinalGoal);
    EXPECT_FALSE(pawn->desactivePawn);
    EXPECT_EQ(pawn->desappearTime, 1.3f);
    EXPECT_EQ(pawn->pawnState, ZBPawnsState::normal);
    EXPECT_EQ(pawn->spookTime, 0.0f);
    EXPECT_EQ(pawn->collectedSpells, 0);
    EXPECT_EQ(pawn->timesScoredOnGoal, 0);  // the level counts unique pawns by default
    EXPECT_EQ(pawn->currActionType, ZBPawnActionsTypes::NONE);
    EXPECT_FALSE(pawn->lifeController->IsDead());
    EXPECT_EQ(pawn->nearestHazzardDist, std::numeric_limits<float>::infinity());
    EXPECT_EQ(pawn->halfHeightPawn, 1.0f);
    // Kept, the turn would hold the pawn's facing through its next life.
    EXPECT_FALSE(pawn->canChageRotation);
    EXPECT_EQ(pawn->lookDirection, engine::Vector3::zero);
}

TEST_F(PawnEntity, StatOverridesApplyLevelFirstThenSpawner) {
    ZBStatsId* health = Stat("PAWN_MAX_HEALTH");
    gm_->statOverrides = {{weight_, 90.0f}, {strength_, 4.0f}};
    ZBPawn* pawn = MakePawn();
    const std::vector<ZBStatOverride> spawner = {{weight_, 120.0f}, {health, 300.0f}};
    pawn->SetSpawnerOverrides(&spawner);
    EXPECT_TRUE(pawn->attributesController->attributes.empty()) << "applied only at the next reset";

    pawn->ResetPawn();
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_WEIGHT), 120.0f);  // both set it: the spawner wins
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_STRENGTH), 4.0f);  // the level alone
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_MAX_HEALTH), 300.0f);
    EXPECT_EQ(pawn->mass, 120.0f);
    EXPECT_EQ(pawn->strength, 4.0f);

    // Empty or missing lists keep what the spawner gave before.
    const std::vector<ZBStatOverride> none;
    pawn->SetSpawnerOverrides(&none);
    pawn->SetSpawnerOverrides(nullptr);
    pawn->ResetPawn();
    EXPECT_EQ(pawn->mass, 120.0f);
}

TEST_F(PawnEntity, ReapplyingUpgradesReplacesTheirModifiersInsteadOfStacking) {
    ZBUpgradeData heavy, stronger;
    heavy.name = "Heavy";
    heavy.upgradableStats.push_back(zbtest::PawnStat(weight_, AttributeOperation::Sum, {5.0f, 10.0f}));
    stronger.name = "Stronger";
    stronger.upgradableStats.push_back(zbtest::PawnStat(weight_, AttributeOperation::MultiplyPercentage, {50.0f}));
    stronger.upgradableStats.push_back(zbtest::PawnStat(strength_, AttributeOperation::Sum, {1.0f}));
    OwnedUpgrades owned;
    owned.cards = {&heavy, &stronger};
    owned.levels = {{&heavy, 1}, {&stronger, 0}};
    ZBPawn::upgradesSource = &owned;

    ZBPawn* pawn = MakePawn();
    pawn->ResetPawn();
    ZBAttribute* weight = pawn->attributesController->GetAttribute(ZBStatsList::PAWN_WEIGHT);
    const float once = weight->GetValue();
    ASSERT_EQ(weight->modifiers.size(), 2u);
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_STRENGTH), 8.0f);

    // The level-up path applies again without rebuilding the attributes.
    pawn->ApplyProfileUpgrdesToAttributes();
    pawn->ApplyProfileUpgrdesToAttributes();
    EXPECT_EQ(weight->modifiers.size(), 2u);
    EXPECT_EQ(weight->GetValue(), once);
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_STRENGTH), 8.0f);

    // A new level changes the card's modifier in place, and the pawn re-reads it.
    owned.levels[&heavy] = 0;
    pawn->ApplyProfileUpgrdesToAttributes();
    pawn->attributesController->FixedTick();
    EXPECT_EQ(weight->modifiers.size(), 2u);
    EXPECT_EQ(weight->modifiers[0]->modifierValue, 5.0f);
    EXPECT_EQ(pawn->mass, weight->GetValue());

    // Modifiers cleaned by someone else are put back once, not skipped.
    pawn->attributesController->CleanAttributesModifier(ZBStatsList::PAWN_WEIGHT);
    pawn->ApplyProfileUpgrdesToAttributes();
    EXPECT_EQ(weight->modifiers.size(), 2u);

    // Unowned cards and pawns that take no upgrades get nothing.
    owned.levels[&heavy] = -1;
    pawn->ResetPawn();
    EXPECT_EQ(pawn->attributesController->GetAttribute(ZBStatsList::PAWN_WEIGHT)->modifiers.size(), 1u);
    pawn->canReceiveUpgrades = false;
    pawn->ResetPawn();
    EXPECT_EQ(Value(*pawn, ZBStatsList::PAWN_WEIGHT), 80.0f);
}

// Seeds of a round: the level's generator is re-seeded at round start, so replaying the
// resets in the same order gives every pawn the same generator and attributes again.
TEST_F(PawnEntity, EachPawnsGeneratorAndAttributesReplayFromTheLevelSeed) {
    constexpr uint32_t kRoundSeed = 0x506fc838u;
    gm_->statOverrides = {{strength_, 4.0f}};
    std::vector<ZBPawn*> pawns = {MakePawn(0), MakePawn(1), MakePawn(2)};

    auto playRound = [&] {
        gm_->rng.SetState(kRoundSeed);
        std::vector<std::vector<double>> run;  // doubles hold a 32-bit state exactly
        for (int reset = 0; reset < 2; ++reset)
            for (ZBPawn* pawn : pawns) {
                pawn->ResetPawn();
                std::vector<double> record = {static_cast<double>(pawn->rng.state()), pawn->rng.NextFloat()};
                for (const ZBAttribute& attribute : pawn->attributesController->attributes) record.push_back(attribute.GetValue());
                run.push_back(record);
            }
        return run;
    };
    const auto first = playRound();
    const auto second = playRound();
    EXPECT_EQ(first, second);

    // The first pawn's seed is the child of the round seed, less the locomotion's draw; every
    // reset gets a new one.
    SeededRandom expected(SeededRandom::WangHash(kRoundSeed + 61u));
    expected.NextState();
    expected.CreateChild();
    gm_->rng.SetState(kRoundSeed);
    pawns[0]->ResetPawn();
    EXPECT_EQ(pawns[0]->rng.state(), expected.state());
    for (size_t i = 0; i < first.size(); ++i)
        for (size_t j = i + 1; j < first.size(); ++j) EXPECT_NE(first[i][0], first[j][0]) << i << " " << j;
}

// Starting health is play: each pawn's comes from its own generator and a level object's
// from the level's, so a restarted round deals the same health whatever the shared
// generator did meanwhile. An empty range draws nothing, so no later draw shifts.
TEST_F(PawnEntity, StartingHealthReplaysFromTheRoundSeedNotTheSharedGenerator) {
    constexpr uint32_t kRoundSeed = 0x506fc838u;
    std::vector<ZBPawn*> pawns = {MakePawn(0), MakePawn(1), MakePawn(2)};
    for (ZBPawn* pawn : pawns) {
        auto* target = pawn->gameObject()->AddComponent<ZBTarget>();
        target->configs.updateLife = true;
        target->pawn = pawn;
        pawn->thisTarget = target;
    }
    GameObject* barrel = GameObject::Create("Barrel");
    auto* barrelLife = barrel->AddComponent<ZBLifeController>();
    auto* barrelTarget = barrel->AddComponent<ZBTarget>();
    barrelTarget->configs.updateLife = true;
    barrelTarget->lifeController = barrelLife;
    auto widen = [](ZBLifeController& life) {
        life.initialLifeMin = 1;
        life.initialLifeMax = 1000;
    };

    auto playRound = [&](uint32_t sharedSeed) {
        engine::Random::Seed(sharedSeed);
        gm_->rng.SetState(kRoundSeed);
        std::vector<int32_t> health;
        for (int life = 0; life < 2; ++life)
            for (ZBPawn* pawn : pawns) {
                pawn->ResetPawn();  // a reset narrows the range to one value, the maximum health
                widen(*pawn->lifeController);
                pawn->thisTarget->Init();
                health.push_back(pawn->lifeController->currentLife);
                engine::Random::Range(0, 100);  // presentation drawing in between
            }
        widen(*barrelLife);
        barrelTarget->Init();
        health.push_back(barrelLife->currentLife);
        return health;
    };
    const std::vector<int32_t> first = playRound(1u);
    const std::vector<int32_t> second = playRound(2u);
    EXPECT_EQ(first, second);
    for (int32_t h : first) EXPECT_TRUE(h >= 1 && h < 1000) << h;
    EXPECT_NE(first[0], first[1]);

    ZBLifeController* life = pawns[0]->lifeController.Get();
    life->initialLifeMin = life->initialLifeMax = 50;
    const uint32_t before = pawns[0]->rng.state();
    pawns[0]->thisTarget->Init();
    EXPECT_EQ(life->currentLife, 50);
    EXPECT_EQ(pawns[0]->rng.state(), before);
}

TEST_F(PawnEntity, AttributesReachTheStunTheBodyAndTheTarget) {
    preset_.statsValuesConections.push_back({"FocusRegen", 3.0f, Stat("PAWN_FOCUS_REGEN"), false});
    preset_.statsValuesConections.push_back({"MaxFocus", 12.0f, Stat("PAWN_MAX_FOCUS"), false});
    preset_.statsValuesConections.push_back({"SafeTime", 2.5f, Stat("PAWN_SAFE_TIME_AFTER_SPOOK_SHIELD"), false});
    ZBPawn* pawn = MakePawn();
    GameObject* go = pawn->gameObject();
    auto* stun = go->AddComponent<ZBPawnStun>();
    pawn->pawnStun = stun;
    auto* rigidbody = go->AddComponent<engine::Rigidbody>();
    pawn->physicBody->rBody = rigidbody;
    ZBTarget* target = pawn->thisTarget.Get();

    pawn->ResetPawn();
    EXPECT_EQ(stun->focusRegenPerSecond, 3.0f);
    EXPECT_EQ(stun->maxFocus, 12.0f);
    EXPECT_EQ(rigidbody->mass, 80.0f);
    EXPECT_EQ(pawn->mass, 80.0f);
    EXPECT_EQ(target->afterSpookProtectedSafeTime, 2.5f);

    // A heavier pawn is a heavier body from the next attribute pass on.
    pawn->attributesController->GetAttribute(ZBStatsList::PAWN_WEIGHT)->ChangeAttrBaseValue(95.0f);
    pawn->attributesController->FixedTick();
    EXPECT_EQ(rigidbody->mass, 95.0f);
    EXPECT_EQ(pawn->mass, 95.0f);
}

// Locomotion takes its generator from the pawn's once per reset, so every later draw from
// the pawn's generator stays where the round's replay expects it.
TEST_F(PawnEntity, AResetDrawsTheLocomotionsGeneratorOnce) {
    constexpr uint32_t kRoundSeed = 0x506fc838u;
    ZBPawn* pawn = MakePawn();
    ZBPawnMovement* movement = pawn->movement.Get();
    gm_->rng.SetState(kRoundSeed);
    pawn->ResetPawn();

    SeededRandom expected(SeededRandom::WangHash(kRoundSeed + 61u));
    expected.NextState();
    const SeededRandom locomotion = expected.CreateChild();
    EXPECT_EQ(movement->rng.state(), locomotion.state());
    EXPECT_EQ(pawn->rng.state(), expected.state());
    EXPECT_EQ(movement->pawnOwner, pawn);
}

// A dead pawn stays in play while its body goes: the look's time, or the life's own without
// a body. The pawn places its body itself, so a new life does not snap it back to where the
// pawn was first taken into play.
TEST_F(PawnEntity, ALifeTakesItsDyingTimeFromTheLookAndItsBodyStaysWhereThePawnIs) {
    ZBPawn* pawn = MakePawn();
    auto* look = pawn->gameObject()->AddComponent<StubLook>();
    pawn->animController = look;
    pawn->Init();
    EXPECT_FLOAT_EQ(pawn->lifeController->diyingTime, 1.0f) << "no body: the life's own time";
    look->deadDuration = 0.7f;
    pawn->ResetPawn();
    EXPECT_FLOAT_EQ(pawn->lifeController->diyingTime, 0.7f);

    pawn->transform()->SetPosition(engine::Vector3(8.0f, 0.0f, 4.0f));
    pawn->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    pawn->ResetPawn();
    EXPECT_EQ(pawn->transform()->position(), engine::Vector3(8.0f, 0.0f, 4.0f));
    EXPECT_LT(engine::Quaternion::Angle(pawn->transform()->rotation(), engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
}

// A pawn downed by a projectile bursts as it lands; other deaths, or a fall still in the air,
// keep their own look.
TEST_F(PawnEntity, AProjectileKillBurstsTheBodyWhenItLands) {
    ZBPawn* pawn = MakePawn();
    auto* look = pawn->gameObject()->AddComponent<StubLook>();
    pawn->animController = look;
    pawn->ResetPawn();
    struct Case {
        bool dead;
        ZBDamageFrom from;
        bool landed;
        int pops;
    };
    const Case cases[] = {{true, ZBDamageFrom::Projectile, true, 1},
                          {true, ZBDamageFrom::Projectile, false, 0},
                          {true, ZBDamageFrom::Hazard, true, 0},
                          {false, ZBDamageFrom::Projectile, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + (c.dead ? " dead" : " alive") + (c.landed ? " landed" : ""));
        look->pops = 0;
        pawn->lifeController->dead = c.dead;
        pawn->lifeController->lastReceivedDamagedFromType = c.from;
        pawn->movement->justStartGrounded = c.landed;
        pawn->FixedTick(zbtest::Step(0.02f));
        EXPECT_EQ(look->pops, c.pops);
    }
}

// Facing in the step: a climber keeps facing its wall, a forced turn that is almost straight
// up still turns toward its level direction, and a stunned walker freezes where it faces.
TEST_F(PawnEntity, FacingFollowsTheMoveExceptOnAWall) {
    ZBPawn* pawn = MakePawn();
    auto* stun = pawn->gameObject()->AddComponent<ZBPawnStun>();
    pawn->pawnStun = stun;
    pawn->ResetPawn();
    const engine::Vector3 east(1.0f, 0.0f, 0.0f);
    struct Case {
        const char* name;
        engine::Vector3 velocity;
        bool climbing;
        bool stunned;
        bool forcedTurn;
        engine::Vector3 look;
        bool turns;  // toward +x
    };
    const Case cases[] = {
        {"walking", east, false, false, false, {}, true},
        {"climbing", east, true, false, false, {}, false},
        {"stunned", east, false, true, false, {}, false},
        {"climbing while stunned", east, true, true, false, {}, false},
        {"slow forced turn", {}, false, false, true, engine::Vector3(0.2f, 1.0f, 0.0f), true},
        {"straight-up forced turn", {}, false, false, true, engine::Vector3(0.0f, 1.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pawn->transform()->SetLocalRotation(engine::Quaternion::identity);  // facing +z
        pawn->movement->velocity = c.velocity;
        pawn->movement->climbing = c.climbing;
        stun->inStun = c.stunned;
        pawn->canChageRotation = false;
        if (c.forcedTurn) pawn->StartChangeRotation(0.5f, c.look);
        pawn->FixedTick(zbtest::Step(0.02f));
        const engine::Vector3 forward = pawn->GetForwardDirVector();
        EXPECT_EQ(forward.x > 0.1f, c.turns) << forward.x;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    }
}

// The ring under a special pawn leans toward the ground it stands on, a fifth of the way a
// step, and back to upright once off the ground; a basic pawn's ring is left alone.
TEST_F(PawnEntity, TheSelectionRingLeansWithTheGround) {
    ZBPawn* pawn = MakePawn();
    pawn->pawnType = ZBPawnType::PawnBomber;
    GameObject* ring = GameObject::Create("Ring", pawn->transform());
    pawn->selectedCircle = ring;
    pawn->ResetPawn();
    auto* ground = GameObject::Create("Ramp")->AddComponent<ZBGround>();
    const engine::Vector3 slope = engine::Vector3(1.0f, 1.0f, 0.0f).normalized();

    pawn->movement->currentGroundObject = ground;
    pawn->movement->floorNormal = slope;
    pawn->FixedTick(zbtest::Step(0.02f));
    const engine::Vector3 once = engine::Vector3::Lerp(engine::Vector3::up, slope, 0.2f).normalized();
    EXPECT_LT(engine::Vector3::Distance(ring->transform()->up(), once), 1e-4f);
    for (int i = 0; i < 60; ++i) pawn->FixedTick(zbtest::Step(0.02f));
    EXPECT_LT(engine::Vector3::Distance(ring->transform()->up(), slope), 1e-3f);

    pawn->movement->currentGroundObject = nullptr;  // in the air: upright again
    for (int i = 0; i < 60; ++i) pawn->FixedTick(zbtest::Step(0.02f));
    EXPECT_LT(engine::Vector3::Distance(ring->transform()->up(), engine::Vector3::up), 1e-3f);

    pawn->pawnType = ZBPawnType::PawnBasic;
    pawn->movement->currentGroundObject = ground;
    pawn->FixedTick(zbtest::Step(0.02f));
    EXPECT_LT(engine::Vector3::Distance(ring->transform()->up(), engine::Vector3::up), 1e-3f);
}

}  // namespace
