/*
 * Checks the zones that protect pawns from being spooked and the pawns that make or use them:
 * light bearer, mirror bearer and exorcist. A zone's step finds the targets within its radius and
 * tells them when they enter or leave, while each target counts down its own safe time in its own
 * step, so a test has to step both. The fixture supplies the pools from which mirror bearers and
 * exorcists take their zones, and a dormant root and pawn manager through which they reach them.
 * Pawns are stepped part by part here, and the order of those steps is often what a test is about;
 * the LightPawnStep test goes through the manager's step instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBSpookInstant.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/PawnManagerFixture.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Replaces Restart with a counter, so a test can see how often the ghost is told to start over
// without the base class's restart running.
class CountingGhost : public ZBDangerousEnemy {
    ZB_TYPE(CountingGhost, ZBDangerousEnemy)
public:
    int restarts = 0;
    void Restart() override { restarts += 1; }
};

// Pawns on the pawn layer with their simulation position and transform in step, and the
// level's pool manager, whose "LightProtect" pool takes the bundled zone template.
class LightPawns : public zbtest::EngineFixture {
protected:
    // The data directory is needed to load the bundled pawn templates and the zone template behind
    // the "LightProtect" pool.
    LightPawns() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        pools_ = GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();
        // The pawns take their zones from their level's pools, through their manager.
        root_ = zbtest::CreateDormantRoot();
        pawns_ = zbtest::CreateDormantPawnManager(root_);
    }
    // The shared context lets go of the root before the base class tears the scene down, so zones
    // switched off in that teardown do not find it there.
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // The order matters: CompletePawn adds the parts that the later lines use, such as thisTarget,
    // and the pawn joins the manager last, when its type, target and position are already set.
    ZBPawn* Pawn(const std::string& name, const Vector3& at, ZBPawnType type = ZBPawnType::PawnBasic) {
        GameObject* go = GameObject::Create(name);
        go->layer = ZBLayer::Pawn;
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2.0f;
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        pawn->pawnType = type;
        pawn->thisTarget->targetType = ZBTargetType::Pawn;
        pawn->thisTarget->pawn = pawn;
        Move(*pawn, at);
        return zbtest::JoinedTo(pawns_, pawn);
    }
    static void Move(ZBPawn& pawn, const Vector3& to) { pawn.SetPosition(to, true); }

    // Builds a free-standing zone that does not come from the pool. It has no owner, so every
    // target it covers is handled alike, and its radius is given by the caller. Joining the level
    // puts it in the list that the level-wide pass steps.
    ZBSpookProtectZone* Zone(const Vector3& at, float radius) {
        GameObject* go = GameObject::Create("Zone");
        go->transform()->SetPosition(at);
        auto* zone = go->AddComponent<ZBSpookProtectZone>();
        zone->JoinLevel(root_);
        zone->Init(nullptr, radius);
        return zone;
    }

    static bool Frightened(const ZBPawn& pawn) { return pawn.pawnState == ZBPawnsState::Spooked; }

    ZBLevelContext::Scope level_;  // the level's list of enabled zones starts empty
    ZBGameManager* root_ = nullptr;
    ZBGeneralPoolManager* pools_ = nullptr;
    ZBPawnManager* pawns_ = nullptr;
};

TEST_F(LightPawns, TheBundledLightPawnTemplatesLoadWithTheirAbilities) {
    ZBPawnTemplatesData templates;
    for (const auto& [type, name] : {std::pair{ZBPawnType::PawnExorcist, "Pawns/PawnExorcist"},
                                     std::pair{ZBPawnType::PawnMirrorBearer, "Pawns/PawnMirrorBearer"},
                                     std::pair{ZBPawnType::PawnLightBearer, "Pawns/PawnLightBearer"}})
        templates.pawnTemplates.push_back({type, name});
    // The capture must exist before the templates are fetched, because it counts the errors logged
    // while they load.
    engine::LogCapture log;
    const ZBPawn* exorcist = templates.GetTemplateForPawn(ZBPawnType::PawnExorcist);
    const ZBPawn* mirror = templates.GetTemplateForPawn(ZBPawnType::PawnMirrorBearer);
    const ZBPawn* bearer = templates.GetTemplateForPawn(ZBPawnType::PawnLightBearer);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_TRUE(exorcist && mirror && bearer);
    for (const ZBPawn* pawn : {exorcist, mirror, bearer}) EXPECT_TRUE(pawn->MissingRequiredParts().empty());
    ASSERT_TRUE(exorcist->exorcistBehaviour);
    EXPECT_TRUE(exorcist->exorcistBehaviour->pawnExplotions);
    EXPECT_FALSE(exorcist->pawnExplotions) << "its explosion is its own: it is no bomber";
    EXPECT_TRUE(mirror->mirrorBearer);
    EXPECT_TRUE(bearer->lightBearerBehaviour);
    ASSERT_TRUE(bearer->thisTarget->spookProtectZone);
    // The 3.0 comes from the bundled light bearer template, so a change to that data has to be
    // matched here.
    EXPECT_FLOAT_EQ(bearer->thisTarget->spookProtectZone->radius, 3.0f);
}

// The list's order decides how one target's enters and exits combine, so a zone handed its level
// late joins as if enabled then, and one enabled again goes to the back.
TEST_F(LightPawns, ZonesJoinTheLevelsListInTheOrderTheyWereEnabled) {
    // Reads the list from the current context on every call, so each check sees the order at that
    // moment.
    const auto listed = [] {
        std::vector<const ZBSpookProtectZone*> out;
        for (const auto& ref : ZBLevelContext::Current().spookProtectZones) out.push_back(ref.Get());
        return out;
    };
    using List = std::vector<const ZBSpookProtectZone*>;
    // Three ways to be or not be listed: a is active and has a level, b has a level but is
    // inactive, and c is active but has no level yet. Only a meets both conditions.
    ZBSpookProtectZone* a = Zone({0, 0, 0}, 1.0f);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* b = hidden->AddComponent<ZBSpookProtectZone>();
    b->JoinLevel(root_);
    auto* c = GameObject::Create("Loaded")->AddComponent<ZBSpookProtectZone>();
    EXPECT_EQ(listed(), List{a}) << "an inactive zone and one without a level are not listed";

    // c joins while it is already enabled, so it is listed at once. b was given its level earlier
    // but is enabled only on the next line, so it comes after c even though it was created first.
    c->JoinLevel(root_);
    hidden->SetActive(true);
    EXPECT_EQ(listed(), (List{a, c, b}));
    // Switching a zone off removes it instead of leaving a gap, and switching it on again appends
    // it, which moves a from the front to the back.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(listed(), (List{c, b}));
    a->gameObject()->SetActive(true);
    c->JoinLevel(root_);
    EXPECT_EQ(listed(), (List{c, b, a})) << "joining again changes nothing";
}

// Leaving a zone does not end protection; it starts a countdown from afterSpookProtectedSafeTime.
// The zone's step only notices the crossing, and the target's own step does the counting, so
// neither is enough alone.
TEST_F(LightPawns, ZoneProtectsWhoIsInsideAndTheSafeTimeRunsOutAfterLeaving) {
    ZBSpookProtectZone* zone = Zone({0, 0, 0}, 2.0f);
    ZBPawn* inside = Pawn("inside", {1, 0, 0});
    ZBPawn* outside = Pawn("outside", {6, 0, 0});
    ZBTarget& t = *inside->thisTarget;
    t.afterSpookProtectedSafeTime = 1.0f;

    // Protection starts with the zone's step, not with the pawn's position: until this call nobody
    // is marked as protected.
    zone->FixedTick(zbtest::Step(0.1f));
    EXPECT_TRUE(t.isSpookProtected);
    EXPECT_FALSE(outside->thisTarget->isSpookProtected);

    // Out of the zone: still protected for its safe time, counted by its own step.
    Move(*inside, {5, 0, 0});
    zone->FixedTick(zbtest::Step(0.1f));
    EXPECT_TRUE(t.isLeavingSpookProtection);
    t.FixedTick(zbtest::Step(0.6f));
    EXPECT_TRUE(t.isSpookProtected);
    // Back in before the time is up: the leaving is cancelled and the time full again.
    Move(*inside, {1, 0, 0});
    zone->FixedTick(zbtest::Step(0.1f));
    EXPECT_FALSE(t.isLeavingSpookProtection);
    EXPECT_FLOAT_EQ(t.timer, 1.0f);

    // The second departure starts from a full second. The first 0.6 s leave 0.4, and the next 0.6
    // s bring the total to 1.2 s, past the limit, so protection and the leaving state end
    // together.
    Move(*inside, {5, 0, 0});
    zone->FixedTick(zbtest::Step(0.1f));
    t.FixedTick(zbtest::Step(0.6f));
    t.FixedTick(zbtest::Step(0.6f));
    EXPECT_FALSE(t.isSpookProtected);
    EXPECT_FALSE(t.isLeavingSpookProtection);

    // With the safe time used up, the pawn that was once inside is frightened just like the one
    // that never was.
    t.GetSpook(3.0f);
    outside->thisTarget->GetSpook(3.0f);
    EXPECT_TRUE(Frightened(*inside));
    EXPECT_TRUE(Frightened(*outside));
}

TEST_F(LightPawns, ZoneLeavesItsOwnerOutOfItsListsAndItsOwnerKeepsProtectionWhenItGoes) {
    ZBPawn* owner = Pawn("owner", {0, 0, 0});
    ZBPawn* other = Pawn("other", {1, 0, 0});
    ZBSpookProtectZone* zone = Zone({0, 0, 0}, 2.0f);
    // Giving the zone an owner protects that owner straight away, before any step has run.
    zone->Init(owner->thisTarget.Get(), 2.0f);
    EXPECT_TRUE(owner->thisTarget->isSpookProtected);

    zone->FixedTick(zbtest::Step(0.1f));
    // Both pawns stand within the radius, but only the other one is listed. If the owner were
    // listed too, the switch-off below would start its countdown as well.
    ASSERT_EQ(zone->targetsProtected.size(), 1u);
    EXPECT_EQ(zone->targetsProtected[0].Get(), other->thisTarget.Get());

    // Switching the zone off counts as an exit for everyone on its list, so their safe time
    // starts, and the list is emptied. The owner is not on it and keeps its protection.
    zone->gameObject()->SetActive(false);
    EXPECT_TRUE(other->thisTarget->isLeavingSpookProtection);
    EXPECT_FALSE(owner->thisTarget->isLeavingSpookProtection);
    EXPECT_TRUE(owner->thisTarget->isSpookProtected);
    EXPECT_TRUE(zone->targetsProtected.empty());
}

// Protection alone decides whether the pawn is frightened. The bearer is told of a prevented spook
// only when it is protected and its target also has a zone of its own, which is why the second and
// third cases differ.
TEST_F(LightPawns, ASpookFrightensOnlyUnprotectedPawnsAndIsReportedToALightBearerWithItsOwnZone) {
    struct Case {
        const char* name;
        bool isProtected;
        bool ownZone;
        ZBPawnType type;
        bool frightened;
        bool prevented;
    } cases[] = {
        {"unprotected", false, false, ZBPawnType::PawnBasic, true, false},
        {"protected by another's zone", true, false, ZBPawnType::PawnLightBearer, false, false},
        {"light bearer in its own light", true, true, ZBPawnType::PawnLightBearer, false, true},
        {"unprotected light bearer", false, true, ZBPawnType::PawnLightBearer, true, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pawn stands 10 units from the last, far outside the radius of 1 that a case's zone
        // has, so cases cannot affect each other.
        ZBPawn* pawn = Pawn(c.name, {x += 10.0f, 0, 0}, c.type);
        auto* bearer = pawn->gameObject()->AddComponent<ZBPawnLightBearer>();
        pawn->lightBearerBehaviour = bearer;
        bearer->Init(pawn);
        if (c.ownZone) pawn->thisTarget->spookProtectZone = Zone(pawn->physicPosition(), 1.0f);
        // The flag is set by hand and no zone is stepped, so what is tested is GetSpook's decision
        // and not how protection comes about.
        pawn->thisTarget->isSpookProtected = c.isProtected;
        pawn->thisTarget->GetSpook(2.0f);
        EXPECT_EQ(Frightened(*pawn), c.frightened);
        EXPECT_EQ(bearer->spookPrevented, c.prevented);
    }
    ZBTarget* rock = GameObject::Create("rock")->AddComponent<ZBTarget>();
    rock->GetSpook(2.0f);  // not a pawn: nothing to frighten
}

// The power runs for more than 2.0 s and at most 2.4 s. The second spook is turned away at 1 s; if
// it restarted the power, the flag would still be up at 2.4 s, since the run would then last
// beyond 3 s.
TEST_F(LightPawns, ALightBearerTurningTwoSpooksAwayPlaysItsPowerOnce) {
    ZBPawn* pawn = Pawn("bearer", {0, 0, 0}, ZBPawnType::PawnLightBearer);
    auto* bearer = pawn->gameObject()->AddComponent<ZBPawnLightBearer>();
    bearer->Init(pawn);
    bearer->OnSpookPrevented();
    for (int step = 0; step < 20; ++step) {
        if (step == 10) bearer->OnSpookPrevented();  // 1 s in: does not start it again
        bearer->FixedTick(zbtest::Step(0.1f));
    }
    EXPECT_TRUE(bearer->spookPrevented) << "2 s in";
    for (int step = 0; step < 4; ++step) bearer->FixedTick(zbtest::Step(0.1f));
    EXPECT_FALSE(bearer->spookPrevented) << "2.4 s in: over, not restarted at 1 s";
}

TEST_F(LightPawns, ALightBearersOwnZoneIsSizedByItsLightAndLeftToItsTargetsStep) {
    ZBPawn* pawn = Pawn("bearer", {0, 0, 0}, ZBPawnType::PawnLightBearer);
    ZBPawn* friendPawn = Pawn("friend", {1.5f, 0, 0});
    // The light is a child of the pawn's transform, so it moves along with the bearer, and a
    // friend 1.5 units away is within its radius of 2.
    GameObject* light = GameObject::Create("Light", pawn->transform());
    auto* zone = light->AddComponent<ZBSpookProtectZone>();
    zone->radius = 2.0f;
    zone->JoinLevel(root_);
    pawn->thisTarget->spookProtectZone = zone;
    auto* bearer = pawn->gameObject()->AddComponent<ZBPawnLightBearer>();
    pawn->lightBearerBehaviour = bearer;
    bearer->Init(pawn);

    ZBSpookProtectZone::FixedTickLevelZones(zbtest::Step(0.1f));  // not yet known to be its target's
    // The target's step adopts the zone it refers to and steps it. From here on DrivenByTarget is
    // true and the level pass skips the zone, so it is not stepped twice in one step.
    pawn->thisTarget->FixedTick(zbtest::Step(0.1f));
    EXPECT_TRUE(zone->DrivenByTarget());
    EXPECT_TRUE(pawn->thisTarget->isSpookProtected) << "the bearer stands in its own light";
    EXPECT_TRUE(friendPawn->thisTarget->isSpookProtected);

    // The friend is now outside the light, but the level pass must not notice it. Only the step of
    // the bearer's target detects the exit.
    Move(*friendPawn, {8, 0, 0});
    ZBSpookProtectZone::FixedTickLevelZones(zbtest::Step(0.1f));
    EXPECT_FALSE(friendPawn->thisTarget->isLeavingSpookProtection) << "the level pass leaves it to the target";
    pawn->thisTarget->FixedTick(zbtest::Step(0.1f));
    EXPECT_TRUE(friendPawn->thisTarget->isLeavingSpookProtection);
}

// The zone is borrowed from the "LightProtect" pool when Init runs and is sized by the mirror's
// radius, with the pawn's target as its owner.
TEST_F(LightPawns, AMirrorBearerCarriesItsZoneBehindItAndTakesOnlyOnePerLife) {
    ZBPawn* pawn = Pawn("mirror", {2, 0, 2}, ZBPawnType::PawnMirrorBearer);
    auto* mirror = pawn->gameObject()->AddComponent<ZBPawnMirrorBearer>();
    pawn->mirrorBearer = mirror;
    mirror->radius = 1.5f;
    mirror->Init(pawn);
    ZBSpookProtectZone* zone = mirror->CarriedZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->gameObject()->activeInHierarchy());
    EXPECT_EQ(zone->owner.Get(), pawn->thisTarget.Get());
    EXPECT_FLOAT_EQ(zone->radius, 1.5f);
    const Vector3 behind = zone->transform()->position() - pawn->physicPosition();
    // The offset plus three times the forward direction must be zero, so the zone sits exactly 3
    // units behind the pawn, whichever way it faces.
    EXPECT_NEAR((behind + pawn->GetForwardDirVector() * 3.0f).magnitude(), 0.0f, 1e-4f);

    // No step runs between the move and the check, so following the pawn does not depend on the
    // mirror's own FixedTick.
    Move(*pawn, {6, 0, 2});
    EXPECT_NEAR(zone->transform()->position().x, 6.0f + behind.x, 1e-4f) << "it follows the pawn";

    ZBTransformsPool* pool = pools_->GetPool(ZBSpookProtectZone::kPoolName);
    ASSERT_NE(pool, nullptr);
    // Three more lives without a death in between. Init hands back the zone it is carrying before
    // it asks for one, so the same object serves them all and the pool does not grow.
    for (int life = 0; life < 3; ++life) mirror->Init(pawn);
    EXPECT_EQ(pool->Count(), 1) << "the zone of the last life goes back before a new one is taken";

    // Its target is reset after its parts; its own step protects it again.
    pawn->thisTarget->Init();
    mirror->FixedTick(zbtest::Step(0.1f));
    // The pawn stands 3 units from the centre of a zone with a radius of 1.5, and no zone step has
    // run, so it is the mirror's step that keeps it from being frightened.
    pawn->thisTarget->GetSpook(2.0f);
    EXPECT_FALSE(Frightened(*pawn));
}

TEST_F(LightPawns, AMirrorBearerSendsAnInstantSpookBackTheWayItCame) {
    ZBPawn* pawn = Pawn("mirror", {0, 0, 0}, ZBPawnType::PawnMirrorBearer);
    auto* mirror = pawn->gameObject()->AddComponent<ZBPawnMirrorBearer>();
    pawn->mirrorBearer = mirror;
    mirror->Init(pawn);
    // All bits set, so the pawn's collision check looks at every layer, including the one these
    // plain hazard objects are on.
    pawn->targetCollisions->layerMask = -1;

    // Makes a moving hazard that touches the pawn: the sphere and the pawn's capsule both have a
    // radius of 0.5, and 0.8 between their centres is less than the sum of 1.0. Only the spook
    // flag differs between the two hazards, so it alone explains their different fates.
    auto hazard = [](const char* name, const Vector3& at, bool spook) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetVelocity({-2, 0, 1});
        auto* h = go->AddComponent<ZBPhysicsHazard>();
        if (spook) h->spookInstant = go->AddComponent<ZBSpookInstant>();
        auto* t = go->AddComponent<ZBTarget>();
        t->targetType = ZBTargetType::PhysicHazzard;
        return body;
    };
    engine::Rigidbody* ghost = hazard("ghost", {0.8f, 0, 0}, true);
    engine::Rigidbody* stone = hazard("stone", {-0.8f, 0, 0}, false);

    // The collision step must come first. It collects the touches that the mirror's step then
    // reads.
    pawn->targetCollisions->FixedTick(zbtest::Step(0.1f));
    mirror->FixedTick(zbtest::Step(0.1f));
    EXPECT_EQ(ghost->velocity(), Vector3(2, 0, -1));
    // The ghost is also turned to face its new direction of travel, so it does not fly backwards.
    const Vector3 facing = ghost->transform()->forward();
    EXPECT_NEAR((facing - Vector3(2, 0, -1).normalized()).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(stone->velocity(), Vector3(-2, 0, 1)) << "only hazards that carry an instant spook";

    // Still touching the step after: sent back once, on the first touch.
    pawn->targetCollisions->FixedTick(zbtest::Step(0.1f));
    mirror->FixedTick(zbtest::Step(0.1f));
    // A second reversal would give (-2, 0, 1) again and send the ghost back into the pawn.
    EXPECT_EQ(ghost->velocity(), Vector3(2, 0, -1));
}

// Going off is a single event per life: the step that finds the pawn frightened clears active and
// leaves a zone at the pawn's position. Only Init makes it ready again.
TEST_F(LightPawns, AFrightenedExorcistGoesOffOnceAndItsLightStaysWhereItStood) {
    ZBPawn* pawn = Pawn("exorcist", {3, 0, 0}, ZBPawnType::PawnExorcist);
    ZBPawn* near = Pawn("near", {4, 0, 0});
    auto* exorcist = pawn->gameObject()->AddComponent<ZBPawnExorcist>();
    pawn->exorcistBehaviour = exorcist;
    exorcist->radius = 2.0f;
    // With no explosion of its own or as a bomber it only leaves its light, and says so.
    engine::LogCapture log;
    exorcist->Init(pawn);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "pawnExplotions"), 1);

    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_TRUE(exorcist->active) << "not frightened yet";
    pawn->thisTarget->GetSpook(2.0f);
    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_FALSE(exorcist->active);
    ZBSpookProtectZone* zone = exorcist->LeftZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform()->position(), Vector3(3, 0, 0));
    EXPECT_EQ(zone->owner.Get(), pawn->thisTarget.Get());

    // The pawn is moved far away and stepped again to show that the light is not attached to it
    // and that a cleared active flag holds.
    Move(*pawn, {20, 0, 0});
    exorcist->FixedTick(zbtest::Step(0.1f));
    exorcist->ExplodePawn();  // a second call back from the blast leaves nothing more
    // The zone left behind has the exorcist's target as owner, but it is the level pass that steps
    // it. The near pawn is 1 unit from its centre, within the radius of 2.
    ZBSpookProtectZone::FixedTickLevelZones(zbtest::Step(0.1f));
    EXPECT_EQ(zone->transform()->position(), Vector3(3, 0, 0));
    EXPECT_TRUE(near->thisTarget->isSpookProtected);
    EXPECT_EQ(pools_->GetPool(ZBSpookProtectZone::kPoolName)->Count(), 1);

    // A new life, a new chance.
    exorcist->Init(pawn);
    // Init also lets go of the old light, so LeftZone describes the current life only.
    EXPECT_TRUE(exorcist->active);
    EXPECT_EQ(exorcist->LeftZone(), nullptr);
}

// Through its real blast: the explosion kills the exorcist and calls back for the light.
TEST_F(LightPawns, AFrightenedExorcistWithItsOwnBlastLeavesItsLightThroughTheExplosion) {
    ZBPawn* pawn = Pawn("exorcist", {3, 0, 0}, ZBPawnType::PawnExorcist);
    auto* blast = pawn->gameObject()->AddComponent<ZBExplosionBehaviour>();
    auto* explosion = pawn->gameObject()->AddComponent<ZBPawnExplotions>();
    // Both links are made before Init, which looks for an explosion and logs an error when it
    // finds none. The count of 0 below confirms that this wiring is complete.
    explosion->explosionBehaviour = blast;
    auto* exorcist = pawn->gameObject()->AddComponent<ZBPawnExorcist>();
    exorcist->pawnExplotions = explosion;
    exorcist->radius = 2.0f;
    pawn->exorcistBehaviour = exorcist;
    engine::LogCapture log;
    exorcist->Init(pawn);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "pawnExplotions"), 0);

    pawn->thisTarget->GetSpook(2.0f);
    // One step carries the whole chain: the exorcist sees that it is frightened, sets off its
    // explosion, the pawn dies from it, and the call back leaves the light.
    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_TRUE(blast->alreadyExploded);
    EXPECT_TRUE(pawn->lifeController->IsDead());
    ZBSpookProtectZone* zone = exorcist->LeftZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform()->position(), Vector3(3, 0, 0));
}

TEST_F(LightPawns, AnExorcistFrightenedInWaterLeavesNoLightAndDoesNotTryAgain) {
    ZBPawn* pawn = Pawn("exorcist", {0, 0, 0}, ZBPawnType::PawnExorcist);
    auto* exorcist = pawn->gameObject()->AddComponent<ZBPawnExorcist>();
    pawn->exorcistBehaviour = exorcist;
    // This exorcist has no explosion, so Init logs the error about it. The capture only takes that
    // message in; nothing here checks it.
    const engine::LogCapture quiet;
    exorcist->Init(pawn);
    pawn->movement->currentWater = GameObject::Create("water")->AddComponent<ZBWater>();
    pawn->thisTarget->GetSpook(2.0f);
    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_FALSE(exorcist->active);
    // The pawn is still frightened and now out of the water, so only the cleared active flag keeps
    // the second step from leaving a light.
    pawn->movement->currentWater.Reset();
    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_EQ(exorcist->LeftZone(), nullptr);
}

TEST_F(LightPawns, AnExorcistEatenByAGiantGhostStaysGoesOffInItsNextStepAndTheGhostStartsOver) {
    ZBPawn* pawn = Pawn("exorcist", {0, 0, 0}, ZBPawnType::PawnExorcist);
    // The fixture builds the pawn without spawning it through the manager, so the flag for being
    // in play is set by hand.
    pawn->pawnActive = true;
    auto* exorcist = pawn->gameObject()->AddComponent<ZBPawnExorcist>();
    pawn->exorcistBehaviour = exorcist;
    const engine::LogCapture quiet;
    exorcist->Init(pawn);
    auto* ghost = GameObject::Create("ghost")->AddComponent<CountingGhost>();

    // For an exorcist the call only marks it as eaten and keeps its object active. The blast, the
    // light and the ghost's restart all wait for the next step.
    pawn->thisTarget->DestroyImmediately(ghost);
    EXPECT_TRUE(pawn->gameObject()->activeSelf()) << "not returned to its pool";
    EXPECT_TRUE(exorcist->wasEaten);
    EXPECT_EQ(ghost->restarts, 0);

    // The pawn was never frightened here: having been eaten is enough to set it off. The second
    // step below checks that the ghost is restarted once and not on every step.
    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_FALSE(exorcist->active);
    EXPECT_NE(exorcist->LeftZone(), nullptr);
    EXPECT_EQ(ghost->restarts, 1);
    exorcist->FixedTick(zbtest::Step(0.1f));
    EXPECT_EQ(ghost->restarts, 1);
}

TEST_F(LightPawns, APoolWhoseObjectHasNoZoneIsReportedAndNothingIsLeft) {
    // The pool is created before anyone asks for a zone and is given a template without the
    // component, so the object it hands out is not usable as a light.
    ZBTransformsPool& pool = pools_->GetOrCreate(ZBSpookProtectZone::kPoolName);
    GameObject* wrong = GameObject::Create("NotAZone");
    wrong->SetActive(false);
    pool.poolTemplate = wrong->transform();
    ZBPawn* pawn = Pawn("exorcist", {0, 0, 0}, ZBPawnType::PawnExorcist);
    auto* exorcist = pawn->gameObject()->AddComponent<ZBPawnExorcist>();
    pawn->exorcistBehaviour = exorcist;
    engine::LogCapture log;
    exorcist->Init(pawn);
    exorcist->ExplodePawn();
    EXPECT_EQ(exorcist->LeftZone(), nullptr);
    // Init has already logged an error about the absent explosion, so the count is limited to the
    // text of this message. The failed take leaves LeftZone null instead of pointing at a
    // half-made light.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"LightProtect\" holds an object without ZBSpookProtectZone"), 1);
}

}  // namespace

namespace {

// Uses pawns spawned by a working manager, to check that its step reaches the target's countdown,
// which the tests above call by hand.
class LightPawnStep : public zbtest::PawnManagerFixture {};

TEST_F(LightPawnStep, ThePawnStepCountsTheSafeTimeDownAndTakingThePawnIntoPlayClearsIt) {
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic, Vector3(0, 1, 0));
    ASSERT_NE(pawn, nullptr);
    pawn->movement->noSimulate = true;
    ZBTarget& t = *pawn->thisTarget;
    // With steps of 0.02 s, two steps use 0.04 of the 0.05 s and the pawn is still protected; the
    // third reaches 0.06 and ends it.
    t.afterSpookProtectedSafeTime = 0.05f;
    // Enter and exit are reported directly in place of a zone, which leaves the target at the
    // start of its countdown.
    t.OnSpookProtectEnter();
    t.OnSpookProtectExit();
    Manager().FixedTick(zbtest::Step(0.02f));
    Manager().FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(t.isSpookProtected);
    Manager().FixedTick(zbtest::Step(0.02f));
    EXPECT_FALSE(t.isSpookProtected);

    // Freed while a zone covered it: its next life starts unprotected.
    t.OnSpookProtectEnter();
    // No exit is reported before the pawn is freed, so the protection can only be cleared by
    // taking the pawn into play again. The same object must come back for that check to mean
    // anything.
    Manager().FreePawn(pawn);
    ZBPawn* again = Spawn(ZBPawnType::PawnBasic, Vector3(0, 1, 0));
    ASSERT_EQ(again, pawn);
    EXPECT_FALSE(again->thisTarget->isSpookProtected);
}

// A scene's unload ends its level before its objects go: a zone switched off in that teardown
// must find the root no longer in the ended level, not reach the freed one.
TEST_F(LightPawns, ALevelThatEndsIsLetGoByItsRootBeforeItsZonesAreTornDown) {
    ZBSpookProtectZone* zone = Zone(Vector3(0, 0, 0), 2.0f);
    ASSERT_NE(root_->LevelContext(), nullptr);
    // Ends the level while the zone is still active. The root must drop its context here, so that
    // the switch-off below finds no ended level to work on.
    ZBLevelContext::Reset();
    EXPECT_EQ(root_->LevelContext(), nullptr);
    zone->gameObject()->SetActive(false);  // its OnDisable asks the root to forget it
}

}  // namespace
