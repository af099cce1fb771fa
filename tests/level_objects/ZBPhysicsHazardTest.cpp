/*
 * Drives a physics hazard by hand through trigger entries, contacts, freezes and round starts, and
 * checks its life, body and position afterwards. MakeHazard builds and initialises the hazard; a
 * test then calls OnTriggerEnter, which stores colliders on damaging layers, or writes to the
 * finder's newContacts, and the next FixedTick evaluates what was collected. Init doubles as the
 * round start: it revives, thaws and forgets ignored pawns, so several tests call it again to see
 * that the next round begins like the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBDestructibleVisual.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace physics_hazard_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A hazard with its target, its own life, a body and a contact finder that the test fills by
// hand (the finder's own query is off), under a dormant level root that is simulating.
class PhysicsHazard : public zbtest::EngineFixture {
protected:
    PhysicsHazard() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = zbtest::CreateDormantRoot();
        gm_->simulating = true;
    }
    void TearDown() override {
        // The level context is reached through a static accessor and not owned by the fixture, so
        // its manager pointer is cleared before the engine teardown instead of being left on this
        // test's root.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    ZBPhysicsHazard* MakeHazard(const Vector3& at, int life = 100) {
        GameObject* go = GameObject::Create("Hazard");
        go->layer = ZBLayer::HazardCollision;
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->useGravity = false;
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->configs.updateCollisions = false;
        auto* lifeCtl = go->AddComponent<ZBLifeController>();
        // Target and hazard share one life controller, so damage that arrives through the target
        // is what Life() reads.
        target->lifeController = lifeCtl;
        auto* finder = go->AddComponent<ZBTargetsCollisionsController>();
        finder->thisTarget = target;
        target->collisionsController = finder;
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->thisTarget = target;
        hazard->hazzardLifeController = lifeCtl;
        hazard->body = rb;
        hazard->trigger = sphere;
        hazard->stepLevel = gm_;
        hazard->Init(false);
        // The life is written last because Init is also what revives a hazard, so a value set
        // earlier might not survive it.
        lifeCtl->currentLife = life;
        return hazard;
    }

    static ZBTargetsCollisionsController& Finder(ZBPhysicsHazard& h) { return *h.thisTarget->collisionsController; }
    static ZBLifeController& Life(ZBPhysicsHazard& h) { return *h.hazzardLifeController; }

    ZBPawn* MakePawn(const std::string& name, const Vector3& at, ZBPawnType type = ZBPawnType::PawnBasic) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->pawnType = type;
        pawn->SetPosition(at, true);
        return pawn;
    }

    static engine::Collider* ColliderOn(const std::string& name, int layer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        return go->AddComponent<engine::BoxCollider>();
    }

    ZBGameManager* gm_ = nullptr;
};

// --- Trigger buffer ---------------------------------------------------------------------------

TEST_F(PhysicsHazard, BuffersEachDamageLayerEntryOnceAndGrowsWhenFull) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    // LvlCreationTile is in the mask, yet its collider is refused further down: that layer is
    // excluded whatever the mask says. The Default collider is refused for the plain reason that
    // the mask lacks its layer.
    hazard->layerDamage = LayerMaskOf({ZBLayer::Trap, ZBLayer::LvlCreationTile});
    std::vector<engine::Collider*> colliders;
    for (int i = 0; i < 21; ++i) colliders.push_back(ColliderOn("Trap" + std::to_string(i), ZBLayer::Trap));
    hazard->OnTriggerEnter(*colliders[0]);
    hazard->OnTriggerEnter(*colliders[0]);
    EXPECT_EQ(hazard->currenAmountTiggersEnter, 1);
    for (int i = 1; i < 21; ++i) hazard->OnTriggerEnter(*colliders[static_cast<size_t>(i)]);
    EXPECT_EQ(hazard->currenAmountTiggersEnter, 21);
    // The count tells how many slots are in use, and the array may be longer. With 21 entries it
    // has 30 slots, 9 of them spare.
    EXPECT_EQ(hazard->ObjectsEnterInTrigger.size(), 30u);
    // The construction tiles and layers outside the mask are never buffered.
    hazard->OnTriggerEnter(*ColliderOn("Tile", ZBLayer::LvlCreationTile));
    hazard->OnTriggerEnter(*ColliderOn("Other", ZBLayer::Default));
    EXPECT_EQ(hazard->currenAmountTiggersEnter, 21);
    // The next step consumes the buffer; the array is kept.
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(hazard->currenAmountTiggersEnter, 0);
    EXPECT_EQ(hazard->ObjectsEnterInTrigger.size(), 30u);
}

TEST_F(PhysicsHazard, OutsideTheSimulationEntriesOnlyTrackTheGround) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    hazard->layerGround = LayerMaskOf({ZBLayer::Ground});
    // Both layers are in the damage mask, so the empty buffer below comes from the simulation
    // being off and not from the mask. The ground flag is set and cleared straight from the enter
    // and exit calls, without a tick.
    hazard->layerDamage = LayerMaskOf({ZBLayer::Ground, ZBLayer::Water});
    gm_->simulating = false;
    engine::Collider* ground = ColliderOn("Ground", ZBLayer::Ground);
    hazard->OnTriggerEnter(*ground);
    hazard->OnTriggerEnter(*ColliderOn("Water", ZBLayer::Water));
    EXPECT_TRUE(hazard->isGrounded);
    EXPECT_EQ(hazard->currenAmountTiggersEnter, 0);
    hazard->OnTriggerExit(*ground);
    EXPECT_FALSE(hazard->isGrounded);
}

// The body passes through the pawns it meets, and a round start forgets them, so each round
// makes the same world changes.
TEST_F(PhysicsHazard, PassesThroughThePawnsItMeetsUntilTheRoundStarts) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    hazard->collid = hazard->GetComponent<engine::Collider>();
    ZBPawn* pawn = MakePawn("Pawn", Vector3(1.0f, 0.0f, 0.0f));
    auto ignored = [&] {
        return engine::PhysicsWorld::Instance().IsIgnored(hazard->collid->InstanceId(), pawn->capsule->InstanceId());
    };
    hazard->OnTriggerEnter(*pawn->capsule);
    EXPECT_TRUE(ignored());
    hazard->Init(false);
    EXPECT_FALSE(ignored());
    // The pair is not ignored after the Init above, so with ignorePawnCollisions off a further
    // entry has to leave it that way.
    hazard->ignorePawnCollisions = false;
    hazard->OnTriggerEnter(*pawn->capsule);
    EXPECT_FALSE(ignored());
}

// Water drowns the target; kill layers and killer grounds kill the hazard's own life.
TEST_F(PhysicsHazard, BufferedEntriesKillByLayerAndGroundType) {
    struct Case {
        const char* name;
        int layer;
        const char* ground;  // the definition of a ZBGround on the collider, if any
        bool dies;
        ZBDamageFrom from;
    };
    const Case cases[] = {
        {"water", ZBLayer::Water, nullptr, true, ZBDamageFrom::Undefined},
        {"kill layer", ZBLayer::Trap, nullptr, true, ZBDamageFrom::BurningGround},
        {"killer ground", ZBLayer::Ground, "Grounds/Mud", true, ZBDamageFrom::BurningGround},
        {"harmless ground", ZBLayer::Ground, "Grounds/Normal", false, ZBDamageFrom::Undefined},
        {"ground layer without a ground", ZBLayer::Wall, nullptr, false, ZBDamageFrom::Undefined},
    };
    for (const Case& c : cases) {
        ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
        // -1 has every bit set, so each case's collider passes the damage mask and the outcome
        // depends on the rules that follow.
        hazard->layerDamage = -1;
        // Being listed here is not enough for every layer. The Trap collider kills by itself, the
        // Ground one kills only when its ZBGround has a type in killerGrounds (Mud does, Normal
        // does not), and the Wall one, which has no ZBGround, does not kill. Water is not listed
        // and kills by its own rule.
        hazard->instantSelfDieLayers = LayerMaskOf({ZBLayer::Trap, ZBLayer::Ground, ZBLayer::Wall});
        hazard->killerGrounds = {ZBGroundType::Burning, ZBGroundType::MudPit};
        engine::Collider* other = ColliderOn(c.name, c.layer);
        if (c.ground)
            other->gameObject()->AddComponent<ZBGround>()->groundDefinition =
                engine::Resources::Load<ZBGroundDefinition>(c.ground);
        hazard->OnTriggerEnter(*other);
        hazard->FixedTick(zbtest::Step(kStep));
        EXPECT_EQ(Life(*hazard).IsDead(), c.dies) << c.name;
        // The damage source is compared only for cases that die; for the survivors the value in
        // the table is just a filler.
        if (c.dies) {
            EXPECT_EQ(Life(*hazard).lastReceivedDamagedFromType, c.from) << c.name;
        }
    }
}

// --- Motion and falling out -------------------------------------------------------------------

TEST_F(PhysicsHazard, MovesOnlyBeyondItsThresholdAndFallsWhenItSinks) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    // The comparison is strict: a move of 0.5 against a threshold of 0.5 does not count. The
    // second step is measured from the place recorded by the first, (0.5, 0, 0), so it is 0.6 long
    // and points down, which sets both flags.
    hazard->isMovingTreshold = 0.5f;
    engine::Transform& at = *hazard->transform();
    at.SetPosition(Vector3(0.5f, 0.0f, 0.0f));  // exactly the threshold
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(hazard->isMoving);
    EXPECT_FALSE(hazard->isFalling);
    EXPECT_FLOAT_EQ(hazard->lastAmountMovement, 0.5f);
    at.SetPosition(Vector3(0.5f, -0.6f, 0.0f));
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(hazard->isMoving);
    EXPECT_TRUE(hazard->isFalling);
    EXPECT_EQ(hazard->lastFramePosition, Vector3(0.5f, -0.6f, 0.0f));
}

TEST_F(PhysicsHazard, BelowItsFallHeightItDissolvesOnce) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    int dissolved = 0;
    Life(*hazard).OnDieDissolveEvent.AddListener([&](const engine::EventArg&) { ++dissolved; });
    hazard->transform()->SetPosition(Vector3(0.0f, -30.0f, 0.0f));  // at the height: still in
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(Life(*hazard).IsDead());
    // The fall height of -30 must be passed, not just reached. Three steps below it raise the
    // event once, since a hazard that is already dead is not dissolved again.
    hazard->transform()->SetPosition(Vector3(0.0f, -30.5f, 0.0f));
    for (int i = 0; i < 3; ++i) hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(Life(*hazard).IsDead());
    EXPECT_EQ(dissolved, 1);
}

// A breakable hazard's look is made whole by the hazard's Init, and the pieces a blast threw are
// put away by the hazard's own step.
TEST_F(PhysicsHazard, ItsBreakableLookIsMadeWholeByItsInitAndClearedByItsStep) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    auto* visual = hazard->gameObject()->AddComponent<ZBDestructibleVisual>();
    visual->disappearTime = 0.1f;
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::Create("Piece", hazard->transform());
        piece->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 1.0f, 0.0f));
        auto* rb = piece->AddComponent<engine::Rigidbody>();
        rb->useGravity = false;
        DestructibleObjectDefinition& def = visual->destructables.emplace_back();
        def.destructibleGO = piece;
        def.body = rb;
    }
    hazard->thisTarget->destructible = visual;  // its target awoke before the look was added
    hazard->Init(false);
    ASSERT_EQ(visual->AvailableCount(), 2);

    hazard->thisTarget->Explode(nullptr, false);
    for (const DestructibleObjectDefinition& piece : visual->destructables) ASSERT_FALSE(piece.body->isKinematic);
    // Six steps make 0.12 s, just past the 0.1 s of disappearTime. The pieces are then kinematic
    // again and parked at y = -50 instead of being destroyed, which is what lets the next Init put
    // them back.
    for (int i = 0; i < 6; ++i) hazard->FixedTick(zbtest::Step(kStep));
    for (const DestructibleObjectDefinition& piece : visual->destructables) {
        EXPECT_TRUE(piece.body->isKinematic);
        EXPECT_FLOAT_EQ(piece.destructibleGO->transform()->position().y, -50.0f);
    }

    hazard->Init(false);
    EXPECT_EQ(visual->AvailableCount(), 2);
    EXPECT_EQ(visual->destructables[1].destructibleGO->transform()->localPosition(), Vector3(1.0f, 1.0f, 0.0f));
}

// --- Contacts ---------------------------------------------------------------------------------

TEST_F(PhysicsHazard, AHazardItTouchesTakesItsDamage) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    hazard->damage = 25;
    ZBPhysicsHazard* other = MakeHazard(Vector3(1.0f, 0.0f, 0.0f));
    // Only the first hazard is ticked and only its finder has a contact, so the damage goes one
    // way: 100 - 25 = 75 for the other, none back. The recorded direction runs from the struck
    // hazard at x = 1 towards the striker at 0, hence -1.
    Finder(*hazard).newContacts.emplace_back(other->thisTarget.Get());
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(Life(*other).currentLife, 75);
    EXPECT_EQ(Life(*other).lastRecivedDamagedDirection, Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Life(*hazard).currentLife, 100);
}

TEST_F(PhysicsHazard, PawnsWearItDownAndTheBreakingOnePinsItShortOfItself) {
    // 15 points outlast the first pawn's 10 and leave 5; the second pawn, with its default damage,
    // takes the rest.
    ZBPhysicsHazard* hazard = MakeHazard(Vector3(4.0f, 1.0f, 0.0f), 15);
    hazard->transform()->SetRotation(engine::Quaternion::identity);  // forward +z
    ZBPawn* first = MakePawn("First", Vector3(3.0f, 0.5f, 0.0f));
    first->damageOnCollide = 10;
    Finder(*hazard).newContacts.emplace_back(first->thisTarget.Get());
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(Life(*hazard).currentLife, 5);
    EXPECT_FALSE(hazard->body->isKinematic);
    EXPECT_EQ(Life(*hazard).lastReceivedDamagedFromType, ZBDamageFrom::CollisionPawn);

    hazard->body->SetVelocity(Vector3(-3.0f, 0.0f, 0.0f));
    ZBPawn* second = MakePawn("Second", Vector3(2.0f, 0.5f, 1.0f));
    // The list is replaced, not extended, so the first pawn is not a contact of this step as well.
    Finder(*hazard).newContacts = {second->thisTarget.Get()};
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(Life(*hazard).IsDead());
    EXPECT_TRUE(hazard->body->isKinematic);
    EXPECT_EQ(hazard->body->velocity(), Vector3::zero);
    // The pinned place takes x from the breaking pawn and y from the hazard itself; z is 0.2 short
    // of the pawn's 1 along the hazard's forward axis, giving (2, 1, 0.8).
    EXPECT_EQ(hazard->transform()->position(), Vector3(2.0f, 1.0f, 0.8f));
    // The next round it rolls again.
    hazard->Init(false);
    EXPECT_FALSE(hazard->body->isKinematic);
}

TEST_F(PhysicsHazard, AnExceptionPawnFiresItsCallbacksAndEndsTheStep) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    hazard->exception = ZBPawnType::PawnTank;
    int fired = 0;
    hazard->activeExceptions.AddListener([&](const engine::EventArg&) { ++fired; });
    ZBPawn* tank = MakePawn("Tank", Vector3(1.0f, 0.0f, 0.0f), ZBPawnType::PawnTank);
    ZBPawn* basic = MakePawn("Basic", Vector3(-1.0f, 0.0f, 0.0f));
    Finder(*hazard).newContacts = {tank->thisTarget.Get(), basic->thisTarget.Get()};
    const Vector3 before = hazard->lastFramePosition;
    // At y = -40 the hazard is below its fall height of -30, so a step that ran to its end would
    // dissolve it and record the new position. The tank is first in the contact list, so the step
    // ends before either.
    hazard->transform()->SetPosition(Vector3(0.0f, -40.0f, 0.0f));
    hazard->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Life(*hazard).currentLife, 100);  // the basic pawn was not reached
    EXPECT_FALSE(Life(*hazard).IsDead());       // nor the fall check
    EXPECT_EQ(hazard->lastFramePosition, before);
}

TEST_F(PhysicsHazard, FrozenItTakesPawnDamageOnlyWhenItsConfigSaysSo) {
    for (bool canReceive : {false, true}) {
        ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
        hazard->freezeConfigs.canReceiveDamage = canReceive;
        hazard->FreezeHazzard();
        ZBPawn* pawn = MakePawn("Pawn", Vector3(1.0f, 0.0f, 0.0f));
        Finder(*hazard).newContacts = {pawn->thisTarget.Get()};
        hazard->FixedTick(zbtest::Step(kStep));
        EXPECT_EQ(Life(*hazard).currentLife < 100, canReceive) << canReceive;
    }
}

TEST_F(PhysicsHazard, ALivingShieldSendsItBackAtItsSpeed) {
    struct Case {
        const char* name;
        bool mustBounce, dontApplyForce, shieldDead;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"bounces", true, false, false, Vector3(2.0f, 0.0f, 0.0f)},
        {"not a bouncer", false, false, false, Vector3(-1.0f, 0.0f, 0.0f)},
        {"no force", true, true, false, Vector3(-1.0f, 0.0f, 0.0f)},
        {"broken shield", true, false, true, Vector3(-1.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        ZBPhysicsHazard* hazard = MakeHazard(Vector3(1.0f, 0.0f, 0.0f));
        hazard->mustBounceWhenHitsShield = c.mustBounce;
        hazard->dontApplyForce = c.dontApplyForce;
        hazard->pawnBounceMultiplier = 2.0f;
        // The hazard moves from x = 1 towards the bearer at the origin at speed 1. A bounce turns
        // it round and applies the multiplier: 1 * 2 = 2 along +x. In the other cases it keeps its
        // -1.
        hazard->body->SetVelocity(Vector3(-1.0f, 0.0f, 0.0f));
        // The bearer's shield: its look and health, and the bearer's target on the same object.
        ZBPawn* bearer = MakePawn("Bearer", Vector3::zero, ZBPawnType::PawnShieldBearer);
        GameObject* go = bearer->gameObject();
        auto* shieldLife = go->AddComponent<ZBLifeController>();
        go->AddComponent<ZBShieldGraphics>()->lifeController = shieldLife;
        // The shield has a life of its own, apart from the bearer's, and dead is set directly on
        // it, which rules out the bounce without killing the pawn.
        shieldLife->dead = c.shieldDead;
        // Despite its name, bearerLife is the hazard's life before the step. A hazard that must
        // bounce loses none of it even where its velocity does not change, as with the broken
        // shield.
        const int bearerLife = Life(*hazard).currentLife;
        Finder(*hazard).newContacts = {bearer->thisTarget.Get()};
        hazard->FixedTick(zbtest::Step(kStep));
        EXPECT_EQ(hazard->body->velocity(), c.velocity) << c.name;
        // Handled as a shield, never as a pawn that damages the hazard.
        if (c.mustBounce) {
            EXPECT_EQ(Life(*hazard).currentLife, bearerLife) << c.name;
        }
    }
}

// --- Freeze and restart -------------------------------------------------------------------------

TEST_F(PhysicsHazard, AFreezeHoldsTheBodyAndTheThawGivesItsMotionBack) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    engine::Rigidbody& rb = *hazard->body;
    rb.SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
    int starts = 0, ends = 0;
    hazard->freezeConfigs.OnFrozeStart.AddListener([&](const engine::EventArg&) { ++starts; });
    hazard->freezeConfigs.OnFrozeEnd.AddListener([&](const engine::EventArg&) { ++ends; });
    // With freezeCollisionsCalls false the trigger is disabled for the length of the freeze; the
    // thaw enables it again.
    hazard->freezeConfigs.freezeCollisionsCalls = false;

    hazard->UnfreezeHazzard();  // not frozen: nothing
    EXPECT_EQ(ends, 0);
    hazard->FreezeHazzard();
    hazard->FreezeHazzard();  // already frozen: nothing
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(hazard->IsFrozen());
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_FALSE(hazard->trigger->enabled());

    // A thaw asked for while the object is inactive has no effect: the hazard stays frozen, so the
    // call is repeated once the object is active.
    hazard->gameObject()->SetActive(false);
    hazard->UnfreezeHazzard();  // inactive: nothing
    EXPECT_TRUE(hazard->IsFrozen());
    hazard->gameObject()->SetActive(true);
    hazard->UnfreezeHazzard();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(hazard->IsFrozen());
    EXPECT_FALSE(rb.isKinematic);
    EXPECT_TRUE(hazard->trigger->enabled());
    EXPECT_EQ(rb.velocity(), Vector3(3.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsHazard, InitBringsBackOnlyHazardsThatStartedActive) {
    ZBPhysicsHazard* hazard = MakeHazard(Vector3::zero);
    hazard->FreezeHazzard();
    Life(*hazard).KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    hazard->gameObject()->SetActive(false);  // died and hid itself
    // The hazard is frozen, dead and hidden at once, and one Init(false) has to undo all three,
    // since it was active when it was made.
    hazard->Init(false);
    EXPECT_TRUE(hazard->gameObject()->activeSelf());
    EXPECT_FALSE(hazard->IsFrozen());
    EXPECT_FALSE(hazard->body->isKinematic);
    EXPECT_FALSE(Life(*hazard).IsDead());

    // Made inactive, it never woke: a restart leaves it, a cannon's reuse does not.
    GameObject* go = GameObject::Create("Spare");
    go->SetActive(false);
    auto* spare = go->AddComponent<ZBPhysicsHazard>();
    spare->Init(false);
    EXPECT_FALSE(go->activeSelf());
    // The argument decides for an object that was never active: false leaves it off, true switches
    // it on. The test assigns no target, life or body to the spare, so both calls have to cope
    // without them.
    spare->Init(true);
    EXPECT_TRUE(go->activeSelf());
}

}  // namespace
