/*
 * Drives a gorgon pawn through its cycle of searching, casting, freezing, thawing and cooling
 * down, and checks which targets are frozen and at which step. The fixture places hazards and
 * counting enemies at set distances from the gorgon and ticks only its ability, in steps of a
 * quarter second, so times turn into exact step counts. Other tests cover pausing, the gorgon's
 * death and how a frozen body keeps its motion. The last one feeds bad field values through
 * reading and validation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBLayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBTarget.h"
#include "support/TestStep.h"

namespace zbtest {

// Counts the freezes it is told of.
class CountingEnemy : public ZBDangerousEnemy {
    ZB_TYPE(CountingEnemy, ZBDangerousEnemy)
public:
    int freezes = 0, thaws = 0;
    // Only counts and does not call the base, so a repeated freeze or a thaw without a freeze
    // shows up in the numbers.
    void Freeze(bool freeze) override { ++(freeze ? freezes : thaws); }
};
ZB_REGISTER_COMPONENT(CountingEnemy);

namespace pawn_gorgon_test {

// Exact in binary, so no timer lands on a rounding tie.
constexpr float kDt = 0.25f;

// A gorgon on the lane in a running round, ticked by hand, with hazards and enemies around it.
class Gorgon : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        gm_->gameState = ZBGameState::Running;
        pawn_ = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn_, nullptr);
        gorgon_ = pawn_->gameObject()->AddComponent<ZBPawnGorgon>();
        // The search looks on these two layers, so targets built below must be on one of them to
        // be found.
        gorgon_->layerToAffect =
            engine::LayerMask::FromLayer(ZBLayer::HazardCollision) | engine::LayerMask::FromLayer(ZBLayer::Enemy);
        pawn_->gorgonBehaviour = gorgon_;
        // The reset comes after the ability is linked to the pawn, so that it covers the ability
        // too.
        pawn_->ResetPawn();
        centre_ = pawn_->physicPosition();
    }

    // Returns the object still inactive. The caller adds its components and links, then activates
    // it.
    static engine::GameObject* Object(const std::string& name, const Vector3& at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->layer = layer;
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.3f;
        // A trigger can be found by an overlap search without pushing the pawn standing next to
        // it.
        sphere->isTrigger = true;
        return go;
    }

    // A hazard whose centre is `dx` units along the lane from the gorgon's.
    ZBPhysicsHazard* Hazard(float dx, bool canFreeze = true) {
        engine::GameObject* go = Object("Hazard", centre_ + Vector3(dx, 0.0f, 0.0f), ZBLayer::HazardCollision);
        auto* target = go->AddComponent<ZBTarget>();
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->physicHazzard = hazard;
        target->canFreezes = canFreeze;
        // Linked both ways: the target leads to the hazard when it is frozen, and tests reach the
        // target through the hazard.
        hazard->thisTarget = target;
        go->SetActive(true);
        return hazard;
    }

    CountingEnemy* Enemy(float dx) {
        engine::GameObject* go = Object("Enemy", centre_ + Vector3(dx, 0.0f, 0.0f), ZBLayer::Enemy);
        auto* target = go->AddComponent<ZBTarget>();
        auto* enemy = go->AddComponent<CountingEnemy>();
        target->targetType = ZBTargetType::DangerousEnemy;
        target->dangerousEnemy = enemy;
        go->SetActive(true);
        return enemy;
    }

    void Tick(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Objects are placed through their transforms and no physics step runs here, so the
            // colliders must be synced before the gorgon searches for them.
            engine::Physics::SyncTransforms();
            gorgon_->FixedTick(zbtest::Step(kDt));
        }
    }

    ZBPawn* pawn_ = nullptr;
    ZBPawnGorgon* gorgon_ = nullptr;
    Vector3 centre_;
};

TEST_F(Gorgon, FreezesOnlyFreezableTargetsInRangeUpToItsCount) {
    // Either marks a hazard that may or may not be picked: with two in range and a count of one,
    // the order of the search decides, and the test does not depend on it.
    enum Expect { No, Yes, Either };
    struct Case {
        int amount;
        std::vector<float> at;  // hazard offsets along the lane
        std::vector<bool> canFreeze;
        std::vector<Expect> frozen;
        int count;
    };
    const Case cases[] = {
        {1, {1.0f, -1.5f}, {true, true}, {Either, Either}, 1},            // the count ends the search
        {3, {1.0f, -1.5f, 2.6f}, {true, true, true}, {Yes, Yes, No}, 2},  // the third is out of range
        {2, {1.0f, 1.5f}, {false, true}, {No, Yes}, 1},                   // an unfreezable one is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        gorgon_->amountObjectsToAffect = c.amount;
        gorgon_->currentColdDown = 0.0f;
        // Each case starts from a cleared cooldown and a new Init, called after the count is
        // changed so that the ability is set up for the new number.
        gorgon_->Init(pawn_);
        std::vector<ZBPhysicsHazard*> hazards;
        for (size_t i = 0; i < c.at.size(); ++i) hazards.push_back(Hazard(c.at[i], c.canFreeze[i]));
        Tick(4);  // the search, then the freeze delay of 0.5 s
        EXPECT_TRUE(gorgon_->freezingObject);
        int count = 0;
        for (size_t i = 0; i < hazards.size(); ++i) {
            count += hazards[i]->IsFrozen() ? 1 : 0;
            if (c.frozen[i] != Either) {
                EXPECT_EQ(hazards[i]->IsFrozen(), c.frozen[i] == Yes) << "hazard " << i;
            }
        }
        EXPECT_EQ(count, c.count);
        for (ZBPhysicsHazard* h : hazards) {
            // Thawed and switched off so that the next case's search meets its own hazards only.
            h->UnfreezeHazzard();
            h->gameObject()->SetActive(false);
        }
    }
}

TEST_F(Gorgon, WithNothingFreezableInRangeItKeepsSearchingAndWalking) {
    // One hazard fails by distance and the other by its flag, so neither may start a cast during
    // these 5 s.
    Hazard(2.6f);
    Hazard(1.0f, false);
    Tick(20);
    EXPECT_FALSE(gorgon_->isUsingPower);
    EXPECT_TRUE(gorgon_->objectsFound.empty());
    // Zero means the pawn was never told to stand still for a cast.
    EXPECT_EQ(pawn_->movement->timeStoppedByBrokeObject, 0.0f);
}

// Cast at step 1, freeze once 0.5 s of cast were counted; the cast ends 4.5 s after the
// freeze, the thaw comes 5 s after it and the cooldown of 1 s starts in that same step.
TEST_F(Gorgon, CastsFreezesThawsAndCoolsDownOnItsTimes) {
    ZBPhysicsHazard* hazard = Hazard(1.0f);
    // Here -1 means not seen yet. The expected run is cast 1, freeze 4, cast end 22, thaw 24 and
    // next search 28, well within the 40 steps allowed.
    int cast = -1, frozen = -1, castEnd = -1, thawed = -1, searchAgain = -1;
    for (int step = 1; step <= 40 && searchAgain < 0; ++step) {
        // Taken before the tick, so that each change is noted in the very step that makes it.
        const bool wasUsing = gorgon_->isUsingPower, wasFrozen = hazard->IsFrozen();
        Tick();
        // The first time the power starts is stored as the cast, the second as the new search,
        // which also ends the loop.
        if (!wasUsing && gorgon_->isUsingPower) (cast < 0 ? cast : searchAgain) = step;
        if (wasUsing && !gorgon_->isUsingPower) castEnd = step;
        if (!wasFrozen && hazard->IsFrozen()) frozen = step;
        if (wasFrozen && !hazard->IsFrozen()) {
            thawed = step;
            // The step that thaws already counts towards the cooldown, leaving 0.75 s of the 1 s.
            EXPECT_FLOAT_EQ(gorgon_->currentColdDown, 1.0f - kDt);
        }
        if (step == cast) {
            // The 0.5 s delay before the freeze plus the 4.5 s of casting after it.
            EXPECT_FLOAT_EQ(pawn_->movement->timeStoppedByBrokeObject, 5.0f) << "held for the cast";
        }
    }
    EXPECT_EQ(cast, 1);
    EXPECT_EQ(frozen, cast + 3);      // the delay is checked before the step is counted
    EXPECT_EQ(castEnd - frozen, 18);  // 4.5 s
    EXPECT_EQ(thawed - frozen, 20);   // 5 s
    // From 0.75 s left at the thaw, three steps bring the cooldown to zero and the fourth finds a
    // target again.
    EXPECT_EQ(searchAgain - thawed, 4);
}

TEST_F(Gorgon, ATargetMadeUnfreezableBeforeTheFreezeIsSkippedButStillThawed) {
    gorgon_->amountObjectsToAffect = 2;
    // Init is called again after the count is raised, as in the first test.
    gorgon_->Init(pawn_);
    CountingEnemy* kept = Enemy(1.0f);
    CountingEnemy* spared = Enemy(-1.0f);
    Tick();
    ASSERT_EQ(gorgon_->objectsFound.size(), 2u);
    // Changed between the search and the freeze: the target is already on the list, so the flag
    // has to be checked again when the freeze happens.
    spared->GetComponent<ZBTarget>()->canFreezes = false;
    // With the first tick this makes 24 steps, just enough to reach the thaw.
    Tick(23);
    EXPECT_EQ(kept->freezes, 1);
    EXPECT_EQ(kept->thaws, 1);
    EXPECT_EQ(spared->freezes, 0);
    // The thaw goes to each target on the list, whether or not it was frozen, so an enemy's
    // Freeze(false) must cope with not being frozen.
    EXPECT_EQ(spared->thaws, 1);
}

TEST_F(Gorgon, TargetsThawTheStepAfterTheGorgonDiesAndTheRoundHoldsTheTimers) {
    ZBPhysicsHazard* hazard = Hazard(1.0f);
    auto* trap = engine::GameObject::Create("Trap")->AddComponent<ZBTrapController>();
    // Traps listed on a target freeze and thaw along with it.
    hazard->thisTarget->trapsToFreeze.emplace_back(trap);
    Tick(4);
    ASSERT_TRUE(hazard->IsFrozen());
    EXPECT_TRUE(trap->isFrozen);

    gm_->gameState = ZBGameState::Paused;
    const float left = gorgon_->currentTime;
    Tick(10);
    // Ten paused ticks are 2.5 s, and the timer must not move at all, so it is compared exactly.
    EXPECT_EQ(gorgon_->currentTime, left);
    gm_->gameState = ZBGameState::Running;

    pawn_->lifeController->KillInmediatly(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    // One tick is enough although most of the 5 s freeze is still to come, so the death ends it
    // and not the timer.
    Tick();
    EXPECT_FALSE(hazard->IsFrozen());
    EXPECT_FALSE(trap->isFrozen);
}

// A frozen hazard's body stops and stays put; the thaw, or the hazard's reset at a restart,
// gives its motion back.
TEST_F(Gorgon, AFrozenHazardsBodyIsHeldUntilThawedOrReset) {
    ZBPhysicsHazard* hazard = Hazard(1.0f);
    auto* rb = hazard->gameObject()->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    hazard->body = rb;
    // Both ways out run on the same hazard, so the thaw must leave it fit to be frozen again.
    for (bool byReset : {false, true}) {
        SCOPED_TRACE(byReset ? "reset" : "thaw");
        rb->SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
        hazard->thisTarget->FrozenTarget(true);
        EXPECT_TRUE(hazard->IsFrozen());
        EXPECT_TRUE(rb->isKinematic);
        EXPECT_EQ(rb->velocity(), Vector3::zero);
        // The body is at rest by now. Saving its motion a second time would store zero, and the
        // thaw would then give back nothing.
        hazard->thisTarget->FrozenTarget(true);  // a second freeze keeps the motion it saved
        if (byReset)
            hazard->Init(false);
        else
            hazard->thisTarget->FrozenTarget(false);
        EXPECT_FALSE(hazard->IsFrozen());
        EXPECT_FALSE(rb->isKinematic);
        // The thaw gives the motion back; a round start sets the body down at rest.
        EXPECT_EQ(rb->velocity(), byReset ? Vector3::zero : Vector3(2.0f, 0.0f, 0.0f));
    }
}

TEST(GorgonData, ACountBelowOneAndNegativeTimesAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"amountObjectsToAffect": 0})",
         "gorgon.template.json: components[3].amountObjectsToAffect: must be at least 1"},
        {R"({"maxRangeAction": -2})", "components[3].maxRangeAction: must not be negative"},
        {R"({"freezeDelay": -0.5})", "components[3].freezeDelay: must not be negative"},
    };
    for (const Case& c : cases) {
        // The reader and the validation share this list, so a size of one also shows that reading
        // the value raised no error of its own.
        std::vector<std::string> errors;
        ZBPawnGorgon gorgon;
        const engine::Json json = engine::Json::parse(c.json);
        engine::JsonFieldReader reader(json, "gorgon.template.json", "components[3]", errors, nullptr);
        gorgon.Fields(reader);
        // What the fields held before the read: the class defaults.
        const engine::Json before = engine::Json::parse(R"({"amountObjectsToAffect": 1, "maxRangeAction": 2,
                                                            "freezeDelay": 0.5})");
        engine::ValidationContext validation("gorgon.template.json", "components[3]", errors,
                                             [&]() -> const engine::Json& { return before; });
        // Fields has already stored the bad value. Validate reports it and puts back the one from
        // before the read, for example a count of 0 becomes 1 again.
        gorgon.Validate(validation);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // The three fields are checked in each case, so a refusal must restore its own field and
        // leave the others at their defaults.
        EXPECT_EQ(gorgon.amountObjectsToAffect, 1);
        EXPECT_EQ(gorgon.maxRangeAction, 2.0f);
        EXPECT_EQ(gorgon.freezeDelay, 0.5f);
    }
}

}  // namespace
}  // namespace zbtest
