/*
 * Checks how a pawn reacts to fright, temperature, knocks, stuns, goals and hooks, and what it
 * writes into its animation record. The tests call the pawn and its components directly, so time
 * passes only through the ticks a test makes itself. Two random streams matter: the level's
 * generator decides whether a fright kills, and the pawn's own generator gives the direction it
 * flees in. A test therefore sets up the first and peeks at the second before the call that draws
 * from them. Most tests take a reset, active pawn from the fixture, then set fields by hand to
 * reach the state they need.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "ai/ZBPawnAI.h"
#include "core/SeededRandom.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "level/ZBGameManager.h"
#include "presentation/animation/ZBAnimController.h"
#include "support/PawnAnimRig.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnStun.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTemperatureController.h"
#include "player/ZBJumpToPool.h"
#include "profile/ZBSpells.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::Vector3;

// Gives each test a dormant game root and builds pawns on request. The helpers for the two random
// streams live here too, so a test can force the outcome of a fright and work out its direction
// beforehand.
class PawnReactions : public zbtest::EngineFixture {
protected:
    PawnReactions() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = zbtest::CreateDormantRoot();
    }
    // Clears the level context's manager pointer before the base teardown, so the context does not
    // keep pointing at this test's manager.
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // Builds a pawn joined to a shared manager, which the first call creates. Index, type and team
    // are set before ResetPawn so that the reset already sees them. Each pawn gets index 0, even a
    // second one in the same test, so the index cannot tell them apart here.
    ZBPawn* MakePawn(const std::string& name = "Pawn", int team = 0) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        if (!pawns_) pawns_ = zbtest::CreateDormantPawnManager(gm_);
        zbtest::JoinedTo(pawns_, pawn);
        pawn->pawnIndex = 0;
        pawn->pawnType = ZBPawnType::PawnBasic;
        pawn->teamIdx = team;
        pawn->ResetPawn();
        pawn->pawnActive = true;
        return pawn;
    }

    // The direction ChangeSpookedGoal draws from a generator in this state.
    static Vector3 FlightFrom(SeededRandom rng) {
        // The generator comes in by value, so peeking leaves the pawn's stream where it was. One
        // draw covers the full circle: 0.25 gives a quarter turn, which is the direction +z.
        const float angle = 2.0f * std::numbers::pi_v<float> * rng.NextFloat();
        return {std::cos(angle), 0.0f, std::sin(angle)};
    }

    // Puts the level's generator where its next draw kills of fright, or spares.
    void NextFrightDraw(bool dies) {
        // Tries states until one has a first draw on the wanted side of 0.4: below it the pawn
        // dies, from 0.4 up it is spared. The product may wrap, which is well defined for unsigned
        // integers.
        SeededRandom probe;
        for (uint32_t i = 1;; ++i) {
            const uint32_t state = i * 2654435761u;  // spread out: small states draw small numbers
            probe.SetState(state);
            if ((probe.NextFloat() < 0.4f) == dies) {
                // Sets the state as it was before the draw. The probe has already moved on by one,
                // so copying it would make the level draw the following number instead.
                gm_->rng.SetState(state);
                return;
            }
        }
    }

    ZBGameManager* gm_ = nullptr;
    // Null until the first MakePawn of a test; later pawns of that test join the same manager.
    ZBPawnManager* pawns_ = nullptr;
};

// --- Fright ----------------------------------------------------------------------------

TEST_F(PawnReactions, ASpookSendsThePawnAwayFromItsGoalAndBackWhenItEnds) {
    ZBPawn* pawn = MakePawn();
    pawn->maxSpookDistance = 5.0f;
    pawn->percentSpookToApply = 0.5f;
    pawn->ai2->SetGoal({10.0f, 0.0f, 0.0f}, true);
    pawn->movement->velocity = {3.0f, 0.0f, 4.0f};
    NextFrightDraw(false);
    // Must be read before GetSpook, which takes its direction from the same stream and moves it
    // on.
    const Vector3 away = FlightFrom(pawn->rng);

    // The duration is scaled by percentSpookToApply: 4.0 * 0.5 = 2.0 seconds. The goal is kept in
    // goalBeforeSpooked, and the starting velocity (3, 0, 4) has length 5, which the turn must
    // preserve.
    pawn->GetSpook(4.0f);
    EXPECT_EQ(pawn->pawnState, ZBPawnsState::Spooked);
    EXPECT_EQ(pawn->spookTime, 2.0f);
    EXPECT_EQ(pawn->goalBeforeSpooked, Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(pawn->ai2->GetGoalPosition(), pawn->physicPosition() + away * 5.0f);
    // The run keeps its speed and takes the new direction.
    EXPECT_NEAR(pawn->movement->velocity.magnitude(), 5.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(pawn->movement->velocity, away), 5.0f, 1e-5f);
    EXPECT_FALSE(pawn->IsDead());

    // A second spook while running changes nothing.
    pawn->GetSpook(100.0f);
    EXPECT_EQ(pawn->spookTime, 2.0f);

    // Moving fast enough, the pawn keeps its way out until the time runs out.
    const Vector3 goal = pawn->ai2->GetGoalPosition();
    // The first call leaves 0.5 of the 2.0 seconds and the second takes the time below zero. The
    // state still holds then, because the fright is ended by the next call that finds the time
    // already used up.
    pawn->EvaluateSpookedTime(1.5f);
    EXPECT_EQ(pawn->ai2->GetGoalPosition(), goal);
    pawn->EvaluateSpookedTime(1.5f);
    EXPECT_LT(pawn->spookTime, 0.0f);
    EXPECT_EQ(pawn->pawnState, ZBPawnsState::Spooked);
    pawn->EvaluateSpookedTime(0.02f);
    EXPECT_EQ(pawn->pawnState, ZBPawnsState::normal);
    EXPECT_EQ(pawn->spookTime, 0.0f);
    EXPECT_EQ(pawn->ai2->GetGoalPosition(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(PawnReactions, AStandingSpookedPawnDrawsANewWayOutEachStep) {
    ZBPawn* pawn = MakePawn();
    pawn->percentSpookToApply = 1.0f;
    NextFrightDraw(false);
    // Ten seconds of fright, so the three steps of 0.02 below cannot end it.
    pawn->GetSpook(10.0f);
    for (int step = 0; step < 3; ++step) {
        pawn->movement->velocity = {0.1f, 0.0f, 0.0f};  // standing: squared speed at most 0.02
        // The velocity is set again on each turn so that the pawn still counts as standing, and
        // the direction is peeked at before the step draws it.
        const Vector3 next = FlightFrom(pawn->rng);
        pawn->EvaluateSpookedTime(0.02f);
        EXPECT_EQ(pawn->ai2->GetGoalPosition(), pawn->physicPosition() + next * pawn->maxSpookDistance) << step;
    }
}

TEST_F(PawnReactions, FrightIsIgnoredByTheFearlessAndKillsOnALowLevelDraw) {
    ZBPawn* fearless = MakePawn("Fearless");
    // A share of zero leaves no fright to apply, so the pawn never enters the Spooked state.
    fearless->percentSpookToApply = 0.0f;  // fear resistance 100
    fearless->GetSpook(5.0f);
    EXPECT_EQ(fearless->pawnState, ZBPawnsState::normal);

    ZBPawn* pawn = MakePawn("Frightened");
    NextFrightDraw(true);
    // A copy of the pawn's stream from before the fright, to be compared with where the stream
    // ends up.
    const SeededRandom flight = pawn->rng;
    pawn->GetSpook(5.0f);
    EXPECT_TRUE(pawn->IsDead());
    EXPECT_EQ(pawn->lifeController->lastDamageTypeReceived, ZBDamageType::Spooked);
    // The death is drawn from the level, so the pawn's own stream gave only the direction.
    SeededRandom after = flight;
    // Advancing the copy by one draw must land on the pawn's present state. A second draw from the
    // pawn's stream, such as one for the death, would make the two differ.
    after.NextFloat();
    EXPECT_EQ(pawn->rng.state(), after.state());
}

TEST_F(PawnReactions, ARoundReplayedFromItsSeedFleesTheSameWayAndDiesTheSameWay) {
    ZBPawn* pawn = MakePawn();
    struct Outcome {
        Vector3 goal;
        bool dead;
    };
    auto round = [&] {
        // The seed goes in before ResetPawn, so the reset and the draws after it both start from
        // the same point in each replay.
        gm_->rng.SetState(0x506fc838u);
        pawn->ResetPawn();
        Outcome seen{};
        for (int spook = 0; spook < 6 && !pawn->IsDead(); ++spook) {
            // A pawn that is already spooked ignores another spook, so the running fright has to
            // be ended before each new one.
            pawn->DeactiveSpook();
            pawn->GetSpook(1.0f);
            // Adding up the goals lets one value stand for the whole sequence of flights,
            // including the one on which the pawn dies.
            seen.goal = seen.goal + pawn->ai2->GetGoalPosition();
        }
        seen.dead = pawn->IsDead();
        return seen;
    };
    const Outcome first = round();
    const Outcome again = round();
    EXPECT_EQ(first.goal, again.goal);
    EXPECT_EQ(first.dead, again.dead);
}

// --- Temperature -----------------------------------------------------------------------

class Temperature : public PawnReactions {
protected:
    // Puts the pawn at 100, in the middle of the neutral band between 60 and 140. Init comes last,
    // since it starts the controller from the values just set and clears the state and flags of an
    // earlier use.
    void SetThresholds(ZBTemperatureController& t) {
        t.frozedTreshold = 20.0f;
        t.coldTreshold = 60.0f;
        t.overheatedTreshold = 140.0f;
        t.ignitedTreshold = 180.0f;
        t.initialTemp = 100.0f;
        t.Init();
    }
};

TEST_F(Temperature, StatesFollowTheValueAndRaiseTheirFlagForOneTick) {
    ZBPawn* pawn = MakePawn();
    ZBTemperatureController& t = *pawn->tempController;
    SetThresholds(t);
    struct Case {
        float change;
        ZBTemperatureState state;
    };
    // Each change after the gate has reopened; between cold and overheated the state stays.
    const Case cases[] = {
        {50.0f, ZBTemperatureState::overheated}, {50.0f, ZBTemperatureState::ignited},
        {-80.0f, ZBTemperatureState::ignited},   {-70.0f, ZBTemperatureState::cold},
        {-100.0f, ZBTemperatureState::frozed},
    };
    // Summed from 100, the changes give 150, 200, 120, 50 and -50. The 120 lies in the neutral
    // band, so the pawn stays ignited and no flag is raised; the -50 is held at minTemp.
    for (const Case& c : cases) {
        const ZBTemperatureState before = t.tempState;
        t.AddTemperature(c.change, ZBTargetType::Other);
        EXPECT_EQ(t.tempState, c.state) << c.change;
        // The justGot flags come from the tick, not from AddTemperature: the first tick after a
        // change raises one if the state changed, and the second drops it.
        t.FixedTick(zbtest::Step(0.02f));
        const bool entered = before != c.state;
        EXPECT_EQ(t.justGotOverheated || t.justGotIgnited || t.justGotOverCold || t.justGotForzen, entered);
        t.FixedTick(zbtest::Step(0.02f));
        EXPECT_FALSE(t.justGotOverheated || t.justGotIgnited || t.justGotOverCold || t.justGotForzen);
        // Thirty ticks of 0.02 make 0.6 seconds, more than the 0.5 tick rate, so the next change
        // is accepted.
        for (int i = 0; i < 30; ++i) t.FixedTick(zbtest::Step(0.02f));
    }
    EXPECT_EQ(t.currTemp, t.minTemp);  // clamped
}

// Where each threshold falls: the upper bound of a band belongs to the next state up, the
// cold and frozen bounds to the colder state; between cold and overheated nothing is entered.
TEST_F(Temperature, EachThresholdBelongsToTheRightState) {
    ZBPawn* pawn = MakePawn();
    ZBTemperatureController& t = *pawn->tempController;
    struct Case {
        float value;
        ZBTemperatureState state;
    };
    using S = ZBTemperatureState;
    const Case cases[] = {
        {100.0f, S::normal}, {139.5f, S::normal}, {140.0f, S::overheated}, {179.5f, S::overheated},
        {180.0f, S::ignited}, {200.0f, S::ignited}, {60.5f, S::normal},   {60.0f, S::cold},
        {20.5f, S::cold},    {20.0f, S::frozed},  {0.0f, S::frozed},
    };
    for (const Case& c : cases) {
        // Starting afresh for each case keeps them independent. Otherwise 60.5, which comes after
        // an ignited case, would keep that state instead of reading normal.
        SetThresholds(t);
        t.AddTemperature(c.value - t.currTemp, ZBTargetType::Other);
        EXPECT_EQ(t.tempState, c.state) << c.value;
        // These flags are up as soon as the temperature is added, with no tick in between, unlike
        // the justGot flags.
        EXPECT_EQ(t.overheatedFlag || t.ignitedFlag || t.coldFlag || t.frozedFlag, c.state != S::normal) << c.value;
    }
}

TEST_F(Temperature, AChangeClosesTheGateForTheTickRate) {
    ZBPawn* pawn = MakePawn();
    ZBTemperatureController& t = *pawn->tempController;
    SetThresholds(t);
    t.AddTemperature(5.0f, ZBTargetType::Ground);
    t.AddTemperature(5.0f, ZBTargetType::Ground);  // before the tick: both count
    EXPECT_EQ(t.currTemp, 110.0f);
    t.FixedTick(zbtest::Step(0.2f));
    t.AddTemperature(5.0f, ZBTargetType::Ground);
    EXPECT_EQ(t.currTemp, 110.0f);
    t.FixedTick(zbtest::Step(0.2f));  // 0.2 + 0.2 is not above the 0.5 tick rate: still closed
    t.AddTemperature(5.0f, ZBTargetType::Ground);
    EXPECT_EQ(t.currTemp, 110.0f);
    // The third tick brings the time to 0.6, above 0.5, and the gate reopens. The two refused
    // changes are lost rather than stored, so the result is 110 + 5 = 115.
    t.FixedTick(zbtest::Step(0.2f));
    t.AddTemperature(5.0f, ZBTargetType::Ground);
    EXPECT_EQ(t.currTemp, 115.0f);
}

TEST_F(Temperature, ThePawnReactsOnTheStepAStateIsEntered) {
    ZBPresetStats stats;
    for (const char* id : {"PAWN_SPEED_LEVEL", "PAWN_STEER_LEVEL"})
        stats.statsValuesConections.push_back(
            {id, 0.0f, engine::Resources::Load<ZBStatsId>(std::string("StatsId/") + id), false});
    // MakePawn is not used because it resets the pawn itself, and the preset must be in place when
    // ResetPawn runs for the speed and steer attributes to exist afterwards.
    ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn");
    pawn->pawnType = ZBPawnType::PawnBasic;
    pawn->statsPreset = &stats;
    pawn->ResetPawn();
    ZBTemperatureController& t = *pawn->tempController;
    // Set after the reset, which would otherwise bring in the pawn's own thresholds.
    SetThresholds(t);
    ZBPawnMovement& m = *pawn->movement;
    m.speedWinOnOverHead = 1.0f;
    m.stearLoseOnOverhead = -2.0f;
    m.speedChangeOnCold = -3.0f;
    m.steerChangeOnCold = -4.0f;
    ZBAttribute* speed = pawn->attributesController->GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL);
    ZBAttribute* steer = pawn->attributesController->GetAttribute(ZBStatsList::PAWN_STEER_LEVEL);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(steer, nullptr);
    const size_t speedMods = speed->modifiers.size();
    // The controller ticks first so that the pawn sees the flag in the step that raises it. With
    // the two calls swapped, the reaction would come one step late.
    auto tick = [&] {
        t.FixedTick(zbtest::Step(0.02f));
        pawn->RefreshPawnTemperature();
    };

    t.AddTemperature(50.0f, ZBTargetType::Ground);  // overheated
    tick();
    tick();  // the flag has dropped: no second pair
    ASSERT_EQ(speed->modifiers.size(), speedMods + 1);
    EXPECT_EQ(speed->modifiers.back()->modifierValue, 1.0f);
    EXPECT_EQ(steer->modifiers.back()->modifierValue, -2.0f);

    // Cold replaces the pawn's first modifier on each attribute instead of adding one.
    for (int i = 0; i < 30; ++i) tick();
    // 150 - 100 = 50, which is below the cold threshold of 60 but above the frozen one of 20.
    t.AddTemperature(-100.0f, ZBTargetType::Ground);
    tick();
    EXPECT_EQ(speed->modifiers.size(), speedMods + 1);
    EXPECT_EQ(speed->GetModifier(pawn)->modifierValue, -3.0f);
    EXPECT_EQ(steer->GetModifier(pawn)->modifierValue, -4.0f);
    EXPECT_FALSE(pawn->IsDead());

    // Waits for the gate again; the next drop of 100 from 50 passes the frozen threshold and kills
    // the pawn.
    for (int i = 0; i < 30; ++i) tick();
    t.AddTemperature(-100.0f, ZBTargetType::Ground);
    tick();
    EXPECT_TRUE(pawn->IsDead());
    EXPECT_EQ(pawn->lifeController->lastDamageTypeReceived, ZBDamageType::Froze);
}

// --- The animation record --------------------------------------------------------------

TEST_F(PawnReactions, TheRecordTakesOneShotRequestsAndShowsAHitForOneWrite) {
    ZBPawn* pawn = MakePawn();
    ZBAnimState& a = pawn->animData();
    EXPECT_TRUE(a.canDie);
    pawn->shrugging = true;
    pawn->pushingFence = true;
    // Copies the requests into the record and clears them on the pawn, so each is shown once. This
    // write also stores the full health that the next one reports as previous.
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_TRUE(a.shrugging);
    EXPECT_TRUE(a.pushingFence);
    EXPECT_FALSE(pawn->shrugging);
    EXPECT_FALSE(pawn->pushingFence);

    ZBLifeController& life = *pawn->lifeController;
    const float full = static_cast<float>(life.currentLife);
    life.currentLife -= 25;
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_EQ(a.previousHealth, full);
    EXPECT_EQ(a.health, full - 25.0f);
    EXPECT_FLOAT_EQ(a.previousHealthRelative, 1.0f);
    // With no damage since the last write, previous and current health meet again, which is why a
    // hit shows for one write only.
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_EQ(a.previousHealth, a.health);
}

// A step of a pawn whose look was left out writes no record (nothing reads it), but still takes
// the one-shot requests, as a machine would have.
TEST_F(PawnReactions, WithoutItsLookAStepTakesTheRequestsAndWritesNoRecord) {
    ZBPawn* pawn = MakePawn();
    auto* look = pawn->gameObject()->AddComponent<ZBPawnAnimation>();
    look->lookLeftOut = true;
    pawn->animController = look;
    ZBAnimState& a = pawn->animData();
    // A marker value: any write of the record would replace it with the pawn's current life.
    a.health = -1.0f;
    pawn->shrugging = pawn->barrelDestroy = pawn->pushingFence = true;
    pawn->FixedTick(zbtest::Step(0.02f));
    EXPECT_FALSE(pawn->shrugging);
    EXPECT_FALSE(pawn->barrelDestroy);
    EXPECT_FALSE(pawn->pushingFence);
    EXPECT_FALSE(a.shrugging);
    EXPECT_EQ(a.health, -1.0f);

    // The same step with the look back in place overwrites the marker, which shows that the
    // earlier check depended on lookLeftOut alone.
    look->lookLeftOut = false;
    pawn->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(a.health, static_cast<float>(pawn->lifeController->currentLife));
}

TEST_F(PawnReactions, AKnockedPawnKeepsTheDeathItWasKnockedWith) {
    ZBPawn* pawn = MakePawn();
    ZBAnimState& a = pawn->animData();
    // While knocked is set, a write does not report the death even though KillEntity has run. The
    // first write after it drops does.
    pawn->knockback->knocked = true;
    pawn->knockback->pushForceDirection = {1.0f, 0.0f, 0.0f};
    pawn->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_FALSE(a.dead);
    EXPECT_TRUE(a.knocked);
    EXPECT_EQ(a.pushForceDirection, Vector3(1.0f, 0.0f, 0.0f));
    pawn->knockback->knocked = false;
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_TRUE(a.dead);
}

TEST_F(PawnReactions, AnIdleMeleePawnReportsItsRangedAttack) {
    ZBPawn* pawn = MakePawn();
    pawn->melee = pawn->gameObject()->AddComponent<ZBPawnAttackMelee>();
    pawn->ranged = pawn->gameObject()->AddComponent<ZBPawnAttackRanged>();
    ZBAnimState& a = pawn->animData();
    // Either attack is enough to set attackingState: first the ranged one alone, then the melee
    // one alone in its attackingLock state.
    pawn->ranged->attacking = true;
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_TRUE(a.attackingState);
    pawn->ranged->attacking = false;
    pawn->melee->attackState = AttackMeleeStates::attackingLock;
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_TRUE(a.attackingState);
    // Cooldown comes from the melee attack, and only while it cools down.
    pawn->melee->timer = 0.3f;
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_EQ(a.currentCooldown, 0.0f);
    pawn->melee->attackState = AttackMeleeStates::onCooldown;
    ZBPawn::FillAnimStateData(*pawn, a);
    EXPECT_FALSE(a.attackingState);
    EXPECT_EQ(a.currentCooldown, 0.3f);
}

TEST_F(PawnReactions, TheStunWritesItsFlagEveryStep) {
    ZBPawn* pawn = MakePawn();
    pawn->pawnStun = pawn->gameObject()->AddComponent<ZBPawnStun>();
    pawn->pawnStun->ApplyStun(1.0f, pawn);
    pawn->pawnStun->FixedTick(*pawn, zbtest::Step(0.02f));
    EXPECT_TRUE(pawn->animData().stun);
    // Init ends the stun, and the tick after it must write false. If the tick wrote only while
    // stunned, the record would stay stunned.
    pawn->pawnStun->Init(pawn);
    pawn->pawnStun->FixedTick(*pawn, zbtest::Step(0.02f));
    EXPECT_FALSE(pawn->animData().stun);
}

// The goal animation plays before the disappearance count, and the pawn stands meanwhile.
TEST_F(PawnReactions, AGoalsStartAnimationDelaysTheDisappearance) {
    ZBPawn* pawn = MakePawn();
    ZBAnimPlayerClips clips;
    clips.animDelayStartJumpToPool = 0.5f;
    // The animation has to be attached before the pawn arrives, because the arrival takes its
    // delay from these clips.
    pawn->animController = zbtest::GiveAnimation(*pawn->gameObject(), clips);
    pawn->movement->desiredVelocity = {1.0f, 0.0f, 0.0f};
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<ZBJumpToPool>();
    pawn->OnArriveFinalGoal(*pool);
    EXPECT_TRUE(pawn->inFinalGoal);
    // The timer counts up, so the delay is entered as a negative start that must be worked off
    // first. The same 0.5 seconds hold the pawn in place through its stopped time.
    EXPECT_EQ(pawn->desappearTimer, -0.5f);
    EXPECT_EQ(pawn->movement->timeStoppedByBrokeObject, 0.5f);
    EXPECT_EQ(pawn->movement->desiredVelocity, Vector3::zero);
    int steps = 0;
    // The bound turns a pawn that never disappears into a failed count instead of an endless loop.
    while (!pawn->desactivePawn && steps < 1000) {
        pawn->FixedTick(zbtest::Step(0.02f));
        ++steps;
    }
    EXPECT_NEAR(steps, 90, 1);  // (0.5 + 1.3) / 0.02, give or take the float sum
}

// --- Hooks -----------------------------------------------------------------------------

TEST_F(PawnReactions, ASecondHookIsRefusedAndAReleaseStandsThePawnUp) {
    ZBPawn* pawn = MakePawn();
    ZBTarget* first = engine::GameObject::Create("Hook1")->AddComponent<ZBTarget>();
    ZBTarget* second = engine::GameObject::Create("Hook2")->AddComponent<ZBTarget>();
    engine::LogCapture log;
    pawn->thisTarget->GetHookedBy(first);
    pawn->thisTarget->GetHookedBy(second);
    EXPECT_EQ(pawn->hookedBy.Get(), first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already hooked by: Hook1 target trying to hook: Hook2"), 1);

    // Puts the pawn by hand into the condition of one hanging on a hook, so that each thing the
    // release must undo is there to be undone.
    pawn->movement->inRagdollState = true;
    pawn->capsule->SetEnabled(false);
    pawn->movement->velocity = {1.0f, 0.0f, 0.0f};
    pawn->movement->hasPushPending = true;
    pawn->thisTarget->ReleaseHooked();
    EXPECT_EQ(pawn->hookedBy.Get(), nullptr);
    EXPECT_FALSE(pawn->movement->inRagdollState);
    EXPECT_TRUE(pawn->capsule->enabled());
    EXPECT_EQ(pawn->movement->velocity, Vector3::zero);
    EXPECT_FALSE(pawn->movement->hasPushPending);

    // No hook object is needed here: the pawn's own target is recorded as the one holding it.
    pawn->ForceHook();
    EXPECT_EQ(pawn->hookedBy.Get(), pawn->thisTarget.Get());
    // Only pawns hang on hooks.
    first->GetHookedBy(second);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Hook not implemented yet for other types of targets"), 1);
}

// --- Queries ---------------------------------------------------------------------------

TEST_F(PawnReactions, PredictionStopsAtAGoalWithinReachElseFollowsTheVelocity) {
    ZBPawn* pawn = MakePawn();
    pawn->SetPhysicPosition(Vector3::zero);
    pawn->movement->speed = 2.0f;
    pawn->movement->velocity = {0.0f, 0.0f, 2.0f};
    pawn->ai2->SetGoal({0.0f, 0.0f, 3.0f}, true);
    // In 2 seconds at speed 2 the pawn could cover 4, more than the 3 to its goal, so the
    // prediction stops there. In 1 second it covers only 2 and the velocity decides.
    EXPECT_EQ(pawn->PredictPosition(2.0f, false), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(pawn->PredictPosition(1.0f, false), Vector3(0.0f, 0.0f, 2.0f));
    // A slow pawn is stretched to the minimum speed.
    pawn->movement->speed = 0.1f;
    pawn->movement->velocity = {0.1f, 0.0f, 0.0f};
    // Reaching 1.0 in 2 seconds means a minimum speed of 0.5 in place of 0.1, with the direction
    // kept. A falling pawn is predicted to stay where it is.
    EXPECT_EQ(pawn->PredictPosition(2.0f, true), Vector3(1.0f, 0.0f, 0.0f));
    pawn->movement->falling = true;
    EXPECT_EQ(pawn->PredictPosition(2.0f, true), Vector3::zero);
}

TEST_F(PawnReactions, TheSpellScoreIsTheFirstAppliedSpellsReward) {
    ZBPawn* pawn = MakePawn();
    ZBSpells mirror;
    mirror.typeSpell = ZBTypeSpells::Mirror;
    mirror.spellActionReward.floatValue = 25.9f;
    EXPECT_EQ(pawn->GetScoreSpell(ZBTypeSpells::Mirror), 0);
    pawn->SaveSpell(&mirror);
    EXPECT_TRUE(pawn->animData().spellActiveInPawn);
    // The reward of 25.9 is cut to 25, not rounded to 26. A spell type that was not applied scores
    // 0.
    EXPECT_EQ(pawn->GetScoreSpell(ZBTypeSpells::Mirror), 25);
    EXPECT_EQ(pawn->GetScoreSpell(ZBTypeSpells::Brute), 0);
}

}  // namespace
