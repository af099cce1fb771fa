/*
 * Tests the component that finds which targets an object touches and reacts to them. FixedTick
 * runs an overlap query around the owner, filters what it finds and compares it with the step
 * before, which gives the enter, stay and exit lists; a new contact then runs the first matching
 * entry of collisionCalls. Engine collision and trigger callbacks are a second way in, for entries
 * of type Other. The tests place shapes, tick and read the lists, whose expected order is the one
 * in which the targets were made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "core/ZBLayer.h"
#include "engine/physics/RaycastHit.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::Vector3;

class TargetContacts : public zbtest::EngineFixture {
protected:
    // A target with a unit sphere collider; with a finder when finder is set.
    ZBTarget* MakeTarget(const char* name, const Vector3& pos, ZBTargetType type, bool finder = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        if (finder) go->AddComponent<ZBTargetsCollisionsController>();
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = type;
        // Collider and finder are in place before this call, as it fills in the target's links to
        // them: the next lines and later tests use collisionsController and targetCollider without
        // setting them.
        target->FindMissingLinks();
        if (finder) target->collisionsController->Validate();
        return target;
    }
    ZBTarget* MakePawn(const char* name, const Vector3& pos, ZBFaction faction,
                       ZBPawnType kind = ZBPawnType::PawnBasic) {
        ZBTarget* t = MakeTarget(name, pos, ZBTargetType::Pawn, true);
        auto* pawn = t->gameObject()->AddComponent<ZBPawn>();
        t->pawn = pawn;
        zbtest::CompletePawn(*t->gameObject());
        pawn->faction = faction;
        pawn->pawnType = kind;
        // A pawn's query is made at its simulation position, so placing the transform alone would
        // not put it there.
        pawn->SetPhysicPosition(pos);
        t->pawn = pawn;
        return t;
    }
    ZBLifeController* GiveLife(ZBTarget* t, int32_t life) {
        // A pawn's own life, when it has one.
        auto* lc = t->gameObject()->GetComponent<ZBLifeController>();
        if (!lc) lc = t->gameObject()->AddComponent<ZBLifeController>();
        // A top one above the bottom leaves one possible start value: 10 gives 10, so a damage of
        // 4 leaves 6.
        lc->initialLifeMin = life;
        lc->initialLifeMax = life + 1;
        t->lifeController = lc;
        lc->Init(t);
        return lc;
    }
    static std::vector<ZBTarget*> Enter(const ZBTargetsCollisionsController& c) {
        std::vector<ZBTarget*> out;
        c.GetOnEnterCollisions(out);
        return out;
    }
    // Stay holds the current contacts, new ones included, so a target can be in Enter and Stay in
    // the same step.
    static std::vector<ZBTarget*> Stay(const ZBTargetsCollisionsController& c) {
        std::vector<ZBTarget*> out;
        c.GetOnStayCollisions(out);
        return out;
    }
    static std::vector<ZBTarget*> Exit(const ZBTargetsCollisionsController& c) {
        std::vector<ZBTarget*> out;
        c.GetOnExitCollisions(out);
        return out;
    }
};

using List = std::vector<ZBTarget*>;

TEST_F(TargetContacts, ContactIsNewOnceCurrentWhileTouchingAndExitedTheStepAfter) {
    ZBTarget* owner = MakeTarget("owner", {0, 0, 0}, ZBTargetType::Other, true);
    // Two radii of 0.5 reach 1.0, so 0.6 between the centres is a touch and the later 5 is not.
    ZBTarget* hazard = MakeTarget("hazard", {0.6f, 0, 0}, ZBTargetType::PhysicHazzard);
    ZBTargetsCollisionsController& c = *owner->collisionsController;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        c.FixedTick(zbtest::Step(0.02f));
        EXPECT_EQ(Enter(c), step == 0 ? List{hazard} : List{});
        EXPECT_EQ(Stay(c), List{hazard});
        EXPECT_EQ(Exit(c), List{});
    }
    hazard->transform()->SetPosition({5, 0, 0});
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(c), List{});
    EXPECT_EQ(Exit(c), List{hazard});
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Exit(c), List{});
}

TEST_F(TargetContacts, SkipsItselfDeadDisabledAndInactiveTargets) {
    ZBTarget* owner = MakeTarget("owner", {0, 0, 0}, ZBTargetType::Other, true);
    ZBTarget* live = MakeTarget("live", {0.5f, 0, 0}, ZBTargetType::PhysicHazzard);
    ZBTarget* dead = MakeTarget("dead", {-0.5f, 0, 0}, ZBTargetType::PhysicHazzard);
    GiveLife(dead, 10)->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    // A disabled target collider hides the target even when another of its colliders is hit.
    ZBTarget* hidden = MakeTarget("hidden", {0, 0.5f, 0}, ZBTargetType::PhysicHazzard);
    auto* second = hidden->gameObject()->AddComponent<engine::SphereCollider>();
    second->radius = 0.5f;
    hidden->targetCollider->SetEnabled(false);
    ZBTarget* off = MakeTarget("off", {0, -0.5f, 0}, ZBTargetType::PhysicHazzard);
    off->gameObject()->SetActive(false);
    // The four neighbours all lie 0.5 away, well within reach, so those missing from Stay are left
    // out for their state and not for their distance.
    owner->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(*owner->collisionsController), List{live});
}

TEST_F(TargetContacts, OwnerDeathOrDisablingEndsEveryContact) {
    ZBTarget* owner = MakeTarget("owner", {0, 0, 0}, ZBTargetType::Other, true);
    ZBTarget* a = MakeTarget("a", {0.5f, 0, 0}, ZBTargetType::PhysicHazzard);
    ZBTarget* b = MakeTarget("b", {-0.5f, 0, 0}, ZBTargetType::PhysicHazzard);
    ZBTargetsCollisionsController& c = *owner->collisionsController;
    c.FixedTick(zbtest::Step(0.02f));
    ASSERT_EQ(Stay(c), (List{a, b}));

    // Turning collisions off does not freeze the lists: the next tick treats the contacts as
    // ended, so exits are reported, and turning them back on makes the same targets enter again.
    c.SetCollisionsEnable(false);
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Exit(c), (List{a, b}));
    c.SetCollisionsEnable(true);
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Enter(c), (List{a, b}));  // back: new again

    GiveLife(owner, 10)->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(c), List{});
    EXPECT_EQ(Enter(c), List{});
    EXPECT_EQ(Exit(c), (List{a, b}));
}

// The friendly owner skips friendB but not the pawn without a faction; an owner whose faction is
// None has no allies, so it sees both friendlies. Clearing ignoreAllies lifts the filter at the
// next tick. This test puts no pawn on the pawn layer, and they are found without an entry about
// them, unlike in the test that follows.
TEST_F(TargetContacts, AlliesAreIgnoredUnlessTheOwnerHasNoFaction) {
    ZBTarget* friendA = MakePawn("friendA", {0, 0, 0}, ZBFaction::Friendly);
    ZBTarget* friendB = MakePawn("friendB", {0.5f, 0, 0}, ZBFaction::Friendly);
    ZBTarget* foe = MakePawn("foe", {-0.5f, 0, 0}, ZBFaction::Hostile);
    ZBTarget* neutral = MakePawn("neutral", {0, 0.5f, 0}, ZBFaction::None);
    friendA->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(*friendA->collisionsController), (List{foe, neutral}));
    neutral->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(*neutral->collisionsController), (List{friendA, friendB, foe}));
    friendA->collisionsController->ignoreAllies = false;
    friendA->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(*friendA->collisionsController), (List{friendB, foe, neutral}));
}

TEST_F(TargetContacts, APawnsOwnFinderLeavesOutPawnsUnlessACallIsAboutThem) {
    ZBTarget* self = MakePawn("self", {0, 0, 0}, ZBFaction::Friendly);
    ZBTarget* foe = MakePawn("foe", {0.5f, 0, 0}, ZBFaction::Hostile);
    ZBTarget* hazard = MakeTarget("hazard", {-0.5f, 0, 0}, ZBTargetType::PhysicHazzard);
    // A level object's finder on the pawn layer keeps seeing pawns.
    ZBTarget* plate = MakeTarget("plate", {0, 0.5f, 0}, ZBTargetType::Other, true);
    // The leaving out goes by layer, not by target type: plate is of type Other, yet on this layer
    // it is missing from self's list until an entry for pawns is added. foe is hostile, so the
    // ally rule has no part in it.
    for (ZBTarget* t : {self, foe, plate}) t->gameObject()->layer = ZBLayer::Pawn;
    ZBTargetsCollisionsController& mine = *self->collisionsController;
    mine.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(mine), List{hazard});
    plate->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(*plate->collisionsController), (List{self, foe, hazard}));

    CollisionCalls onPawns;
    onPawns.collisionWith = ZBTargetType::Pawn;
    mine.collisionCalls = {onPawns};
    mine.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(mine), (List{foe, hazard, plate}));
}

TEST_F(TargetContacts, FirstMatchingCallRunsOnANewContactOnly) {
    ZBTarget* owner = MakeTarget("owner", {0, 0, 0}, ZBTargetType::Other, true);
    ZBTargetsCollisionsController& c = *owner->collisionsController;
    std::vector<int> ran;
    // id is captured by value because the stored function runs after this lambda has returned; ran
    // is captured by reference and must outlive the ticks.
    auto call = [&](ZBTargetType with, ZBPawnType kind, int id) {
        CollisionCalls e;
        e.collisionWith = with;
        e.pawnType = kind;
        e.OnCollision = [&ran, id] { ran.push_back(id); };
        return e;
    };
    // A basic-pawn entry skips the bomber; the bomber entry and a second matching one follow.
    c.collisionCalls = {call(ZBTargetType::Pawn, ZBPawnType::PawnBasic, 1),
                        call(ZBTargetType::Pawn, ZBPawnType::PawnBomber, 2),
                        call(ZBTargetType::Pawn, ZBPawnType::PawnBomber, 3),
                        call(ZBTargetType::PhysicHazzard, ZBPawnType::PawnBasic, 4)};
    MakePawn("bomber", {0.5f, 0, 0}, ZBFaction::Friendly, ZBPawnType::PawnBomber);
    // A Pawn target without its pawn answers the first Pawn entry, whatever its kind.
    MakeTarget("bare", {-0.5f, 0, 0}, ZBTargetType::Pawn);
    c.FixedTick(zbtest::Step(0.02f));
    // The bomber passes over entry 1 and stops at 2, so 3 stays silent; the bare target, with no
    // pawn whose kind could be compared, takes 1. The second tick finds the same contacts and runs
    // nothing.
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(ran.size(), 2u);

    // The layer filter applies on top of the type.
    c.collisionCalls[3].useLayerFilter = true;
    c.collisionCalls[3].layerMaskForThisCollision = 1 << 8;
    ZBTarget* hazard = MakeTarget("hazard", {0, 0.5f, 0}, ZBTargetType::PhysicHazzard);
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(ran.size(), 2u);
    // Entries run on new contacts, so the hazard has to be away for one step before its changed
    // layer can count. Coming back on layer 8, which the mask 1 << 8 admits, it is new and runs
    // entry 4.
    hazard->transform()->SetPosition({9, 0, 0});
    c.FixedTick(zbtest::Step(0.02f));
    hazard->gameObject()->layer = 8;
    hazard->transform()->SetPosition({0, 0.5f, 0});
    c.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(ran, (std::vector<int>{2, 1, 4}));
}

TEST_F(TargetContacts, SelfDamageHurtsTheOwnerAsACollisionSource) {
    ZBTarget* owner = MakeTarget("owner", {0, 0, 0}, ZBTargetType::Other, true);
    ZBLifeController* life = GiveLife(owner, 10);
    CollisionCalls hurt;
    hurt.collisionWith = ZBTargetType::PhysicHazzard;
    hurt.doSelfDamage = true;
    hurt.selfDamage = 4;
    owner->collisionsController->collisionCalls = {hurt};
    MakeTarget("hazard", {0.5f, 0, 0}, ZBTargetType::PhysicHazzard);
    owner->collisionsController->FixedTick(zbtest::Step(0.02f));
    owner->collisionsController->FixedTick(zbtest::Step(0.02f));
    // Two ticks in touch do one damage: 10 - 4 = 6, not 2, since the second tick sees no new
    // contact. The damage is recorded as coming from a collision, not from the kind of target
    // touched.
    EXPECT_EQ(life->currentLife, 6);
    EXPECT_EQ(life->lastReceivedDamagedFromType, ZBDamageFrom::CollisionOther);
}

TEST_F(TargetContacts, QueryUsesTheOwnersShapeAndSeesAtMostFifty) {
    // An upright capsule around the pawn's simulation position, not its transform.
    ZBTarget* owner = MakePawn("owner", {0, 0, 0}, ZBFaction::None);
    auto* capsule = owner->gameObject()->AddComponent<engine::CapsuleCollider>();
    // Height 4 puts the capsule's top at y = 2, and the sphere at 2.4 reaches down to 1.9, so they
    // touch. Lying along x, as direction 0 would have it, the capsule would reach x = 22 and take
    // in aside instead.
    capsule->radius = 0.3f;
    capsule->height = 4.0f;
    capsule->direction = 0;  // ignored: the query is always vertical
    owner->collisionsController->thisCollider = capsule;
    owner->pawn->SetPhysicPosition({20, 0, 0});
    ZBTarget* high = MakeTarget("high", {20, 2.4f, 0}, ZBTargetType::PhysicHazzard);
    MakeTarget("aside", {22, 0, 0}, ZBTargetType::PhysicHazzard);
    owner->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Stay(*owner->collisionsController), List{high});

    ZBTarget* crowd = MakeTarget("crowd", {-40, 0, 0}, ZBTargetType::Other, true);
    // The centres are 0.01 apart, so all 60 overlap the owner at once and it is the limit, not
    // distance, that cuts the list.
    for (int i = 0; i < 60; ++i) MakeTarget("t", {-40, 0.01f * i, 0}, ZBTargetType::PhysicHazzard);
    crowd->collisionsController->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(crowd->collisionsController->currentTargetCollisions.size(), 49u);  // 50 seen, one is itself
}

// A pawn standing still asks the same capsule query every step: whatever joins, leaves or moves
// around it between two steps is still seen.
TEST_F(TargetContacts, AStillPawnSeesEveryChangeAroundIt) {
    ZBTarget* owner = MakePawn("owner", {0, 0, 0}, ZBFaction::None);
    auto* capsule = owner->gameObject()->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    owner->collisionsController->thisCollider = capsule;
    ZBTarget* hazard = MakeTarget("hazard", {0.7f, 0, 0}, ZBTargetType::PhysicHazzard);
    ZBTarget* fresh = nullptr;
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->transform()->SetPosition({0, 0, 5});
    // carried sits on the holder, and a later row moves the holder alone: the child's change of
    // place has to be noticed though its own transform is not written.
    ZBTarget* carried = MakeTarget("carried", {0, 0, 5}, ZBTargetType::PhysicHazzard);
    carried->transform()->SetParent(holder->transform());
    struct Row {
        const char* what;
        std::function<void()> change;
        std::function<List()> stay;
    };
    // Rows build on one another, so their order matters. The expected list is a function, and
    // captures are by reference, because fresh is still null when the table is built and gets its
    // value in the fourth row's change.
    const Row rows[] = {
        {"nothing", [] {}, [&] { return List{hazard}; }},
        {"again nothing", [] {}, [&] { return List{hazard}; }},
        {"the hazard moves off", [&] { hazard->transform()->SetPosition({3, 0, 0}); }, [] { return List{}; }},
        {"a target joins", [&] { fresh = MakeTarget("fresh", {0, 0.9f, 0}, ZBTargetType::PhysicHazzard); },
         [&] { return List{fresh}; }},
        {"its collider is disabled", [&] { fresh->targetCollider->SetEnabled(false); }, [] { return List{}; }},
        {"a parent brings one in", [&] { holder->transform()->SetPosition({0.2f, 0, 0.5f}); },
         [&] { return List{carried}; }},
        {"the hazard comes back", [&] { hazard->transform()->SetPosition({-0.7f, 0, 0}); },
         [&] { return List{hazard, carried}; }},
        {"the world is rebuilt", [] { engine::Physics::RebuildWorld(); }, [&] { return List{hazard, carried}; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The change falls between two otherwise equal queries, so an answer kept from the step
        // before would show up as a wrong list.
        row.change();
        owner->collisionsController->FixedTick(zbtest::Step(0.02f));
        EXPECT_EQ(Stay(*owner->collisionsController), row.stay());
    }
}

}  // namespace

namespace {

// Unlike a contact found by FixedTick, an engine contact runs all matching entries and not the
// first alone. The object hit needs no ZBTarget: the wall has just a collider.
TEST_F(TargetContacts, EngineContactsRunEveryOtherEntryThroughTheirLayerFilter) {
    ZBTarget* owner = MakeTarget("owner", {0, 0, 0}, ZBTargetType::Other, true);
    ZBTargetsCollisionsController& c = *owner->collisionsController;
    std::vector<int> ran;
    auto call = [&](ZBTargetType with, bool filter, int id) {
        CollisionCalls e;
        e.collisionWith = with;
        e.useLayerFilter = filter;
        // The mask is set on all entries but counts where useLayerFilter is on: 2 and 4 run for a
        // wall that is not on layer 3.
        e.layerMaskForThisCollision = 1 << 3;
        e.OnCollision = [&ran, id] { ran.push_back(id); };
        return e;
    };
    c.collisionCalls = {call(ZBTargetType::Pawn, false, 1), call(ZBTargetType::Other, false, 2),
                        call(ZBTargetType::Other, true, 3), call(ZBTargetType::Other, false, 4)};
    engine::GameObject* wall = engine::GameObject::Create("wall");
    auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
    engine::Collision hit;
    hit.collider = wallCollider;
    c.OnCollisionEnter(hit);
    EXPECT_TRUE(ran.empty());  // Validate has not seen the Other entries yet
    // MakeTarget validated while the list was empty, so entries set since then need this call
    // before engine contacts reach them.
    c.Validate();
    c.OnCollisionEnter(hit);
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
    ran.clear();
    c.OnTriggerEnter(*wallCollider);  // triggers only when asked for
    EXPECT_TRUE(ran.empty());
    c.detectCollisionWithTriggers = true;
    // Layer 3 matches the mask 1 << 3, so entry 3 now joins in, at its own place in the list's
    // order.
    wall->layer = 3;
    c.OnTriggerEnter(*wallCollider);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 4}));
}

}  // namespace
