/*
 * Builds small rope bridges and a seesaw from real engine objects and steps them by hand. The
 * fixture holds what a bridge borrows: a plank template, a config, a dormant level root and the
 * pool manager. A test assembles a bridge, lays its planks with Init, weighs pawns with FixedTick
 * and rebuilds it with Restart, reading the planks back from the shared pool. The remaining cases
 * read a bad bridge config from JSON and check the seesaw's turning force and its debug drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/ZBTileGroup.h"
#include "core/ZBGeneralPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBRopeBridge.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A bridge along +x from the origin whose target box covers the span, a plank template with a
// life, and the level's pool manager.
class RopeBridge : public zbtest::EngineFixture {
protected:
    RopeBridge() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        pools_ = GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();
        root_ = zbtest::CreateDormantRoot();  // the bridge takes its planks from the level's pools
        GameObject* plank = GameObject::Create("Plank");
        plank->AddComponent<ZBLifeController>();
        // The template is kept inactive; the planks the tests count are the pool's instances.
        plank->SetActive(false);
        config_.objectToBuild = plank;
    }
    void TearDown() override {
        // The level context is reached through a static call, so its pointer to this test's root
        // is cleared before the engine fixture tears down.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // Assembles a bridge but does not lay it, so a test can still set fields such as gapTile
    // before it calls Init. The bridge points at the fixture's config_, and a later call makes
    // bridge_ point at the newer bridge.
    ZBRopeBridge& Bridge(float span) {
        GameObject* root = GameObject::Create("Bridge");
        bridge_ = root->AddComponent<ZBRopeBridge>();
        bridge_->config = &config_;
        bridge_->stepLevel = root_;
        GameObject* from = GameObject::Create("From", root->transform());
        GameObject* to = GameObject::Create("To", root->transform());
        to->transform()->SetPosition({span, 0.0f, 0.0f});
        bridge_->initialPoint = from->transform();
        bridge_->finalPoint = to->transform();
        bridge_->poolParent = root->transform();
        GameObject* box = GameObject::Create("Span", root->transform());
        auto* collider = box->AddComponent<engine::BoxCollider>();
        // The box starts 2 units long, far short of the span. Pawns at x = 4 and x = 5 are weighed
        // later, so the tests rely on the bridge fitting the box to its ends.
        collider->size = Vector3(2.0f, 1.0f, 1.0f);
        collider->isTrigger = true;
        auto* target = box->AddComponent<ZBTarget>();
        target->targetCollider = collider;
        target->collisionsController = box->AddComponent<ZBTargetsCollisionsController>();
        bridge_->target = target;
        // Needs both ends and the target in place; the direction is already expected to be right
        // after this call, before Init.
        bridge_->UpdateRopeBridge();
        return *bridge_;
    }

    ZBPawn& PawnOnBridge(const std::string& name, float x, float mass) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->mass = mass;
        pawn->SetPosition({x, 0.5f, 0.0f}, true);
        return *pawn;
    }

    // Returns the places of the active planks, ordered by x. A missing pool gives an empty list,
    // and freed instances are skipped because they stay in the pool but are inactive.
    std::vector<Vector3> LaidPlanks() const {
        std::vector<Vector3> at;
        const ZBTransformsPool* pool = pools_->GetPool(ZBRopeBridge::kPoolName);
        for (int i = 0; pool && i < pool->Count(); ++i)
            if (const engine::Transform* t = pool->InstanceAt(i); t && t->gameObject()->activeInHierarchy())
                at.push_back(t->position());
        // The pool hands freed instances back last-freed first; only the places matter here.
        std::sort(at.begin(), at.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
        return at;
    }

    ZBGeneralPoolManager* pools_ = nullptr;
    ZBGameManager* root_ = nullptr;
    // Apart from the template it keeps its default numbers, and the expectations depend on them:
    // planks 1.7 apart, and a bridge that holds at a mass of 50 but breaks at 51.
    RopeBridgeConfig config_;
    ZBRopeBridge* bridge_ = nullptr;
};

TEST_F(RopeBridge, LaysAPlankEveryPlankDistanceFromTheFirstEnd) {
    struct Case {
        float span;
        std::vector<float> xs;
    };
    // A span of 6.8 is exactly four steps of 1.7, and the far end itself gets no plank, so four
    // are laid. At 7.0 the step at 6.8 falls inside the span and adds a fifth.
    for (const Case& c : {Case{6.8f, {0.0f, 1.7f, 3.4f, 5.1f}}, Case{7.0f, {0.0f, 1.7f, 3.4f, 5.1f, 6.8f}}}) {
        SCOPED_TRACE(c.span);
        ZBRopeBridge& bridge = Bridge(c.span);
        EXPECT_EQ(bridge.direction, Vector3(1.0f, 0.0f, 0.0f));
        bridge.Init();
        const std::vector<Vector3> planks = LaidPlanks();
        ASSERT_EQ(planks.size(), c.xs.size());
        for (size_t i = 0; i < planks.size(); ++i) EXPECT_NEAR(planks[i].x, c.xs[i], 1e-5f);
        // Both cases share one pool, so this case's planks are freed and its bridge switched off
        // before the next case counts its own.
        pools_->RecycleAll();
        bridge.gameObject()->SetActive(false);
    }
}

// The limit is strict, one target with two colliders weighs once, and a restart lays the same
// planks again from the pool's freed ones.
TEST_F(RopeBridge, BreaksAboveItsLimitAndIsWholeAgainAfterTheRestart) {
    ZBRopeBridge& bridge = Bridge(6.8f);
    bridge.Init();
    ZBPawn& heavy = PawnOnBridge("Heavy", 1.0f, 30.0f);
    // A second collider on the same pawn: counted per collider, the mass would be 80 instead of 30
    // + 20 = 50.
    heavy.gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    PawnOnBridge("Light", 4.0f, 20.0f);
    bridge.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(bridge.amountTargets, 2);
    EXPECT_EQ(bridge.amountMassInBridge, 50.0f);
    EXPECT_FALSE(bridge.bridgeIsBreaked);

    ZBPawn& last = PawnOnBridge("Last", 5.0f, 1.0f);
    bridge.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(bridge.amountMassInBridge, 51.0f);
    EXPECT_TRUE(bridge.bridgeIsBreaked);
    // Breaking switches off the bridge object and frees its planks within the same step.
    EXPECT_FALSE(bridge.gameObject()->activeSelf());
    EXPECT_TRUE(LaidPlanks().empty());

    // With the last pawn gone the load is back to 50, so the step after the restart must hold.
    last.SetPosition({50.0f, 0.0f, 0.0f}, true);
    // Taken before the restart: an equal count afterwards shows that the planks were reused and no
    // new ones were created.
    const int instances = pools_->GetPool(ZBRopeBridge::kPoolName)->Count();
    pools_->RecycleAll();
    bridge.Restart();
    EXPECT_FALSE(bridge.bridgeIsBreaked);
    EXPECT_TRUE(bridge.gameObject()->activeSelf());
    EXPECT_EQ(LaidPlanks().size(), 4u);
    EXPECT_EQ(pools_->GetPool(ZBRopeBridge::kPoolName)->Count(), instances);
    bridge.FixedTick(zbtest::Step(0.02f));
    EXPECT_FALSE(bridge.bridgeIsBreaked);
}

// The board cell under the span carries the walk: closed while the bridge stands, open once
// it breaks, closed again by the next round's laying.
TEST_F(RopeBridge, KeepsItsGapCellClosedOnlyWhileItStands) {
    ZBRopeBridge& bridge = Bridge(6.8f);
    ZBTileGroup* gap = GameObject::Create("Gap")->AddComponent<ZBTileGroup>();
    // Assigned before Init, since laying the bridge is what closes the cell.
    bridge.gapTile = gap;
    bridge.Init();
    EXPECT_TRUE(gap->gapBlockSolid);

    ZBPawn& heavy = PawnOnBridge("Heavy", 3.0f, 51.0f);
    bridge.FixedTick(zbtest::Step(0.02f));
    ASSERT_TRUE(bridge.bridgeIsBreaked);
    EXPECT_FALSE(gap->gapBlockSolid);

    heavy.SetPosition({50.0f, 0.0f, 0.0f}, true);
    pools_->RecycleAll();
    bridge.Restart();
    EXPECT_TRUE(gap->gapBlockSolid);
}

// A step with nothing on it keeps the last count rather than reading as an empty bridge.
TEST_F(RopeBridge, AnEmptyStepKeepsTheLastCount) {
    ZBRopeBridge& bridge = Bridge(6.8f);
    bridge.Init();
    ZBPawn& walker = PawnOnBridge("Walker", 2.0f, 10.0f);
    bridge.FixedTick(zbtest::Step(0.02f));
    walker.SetPosition({50.0f, 0.0f, 0.0f}, true);
    bridge.FixedTick(zbtest::Step(0.02f));
    // The walker has left, yet the count, the mass and the target list all stay, so a count above
    // zero does not prove that somebody is on the bridge now.
    EXPECT_EQ(bridge.amountTargets, 1);
    EXPECT_EQ(bridge.amountMassInBridge, 10.0f);
    EXPECT_EQ(bridge.targetsInBridge.size(), 1u);
}

TEST_F(RopeBridge, AZeroPlankDistanceIsReportedWithItsFileAndField) {
    std::vector<std::string> errors;
    RopeBridgeConfig config;
    const engine::Json json = engine::Json::parse(R"({"plankDistance": 0})");
    engine::JsonFieldReader reader(json, "Bridges.asset.json", "", errors, nullptr);
    config.Fields(reader);
    // Shares the error list with the reader, so the single error expected below covers reading and
    // validating together.
    engine::ValidationContext validation("Bridges.asset.json", "", errors, nullptr);
    config.Validate(validation);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("plankDistance: must be above 0"), std::string::npos) << errors[0];
    // The refused zero is not kept: the config ends with a positive distance, which laying planks
    // step by step depends on.
    EXPECT_GT(config.plankDistance, 0.0f);
}

class Seesaw : public zbtest::EngineFixture {};

TEST_F(Seesaw, TurnsAForceAboutItsFulcrumScaledByTheAnglesCosine) {
    ZBSeesaw& seesaw = *GameObject::Create("Seesaw")->AddComponent<ZBSeesaw>();
    seesaw.fulcrumPosition = Vector3::zero;
    const float nan = std::nanf("");
    // A force with a NaN part must give no turn at all, so the NaN cannot spread into the pawn's
    // motion.
    EXPECT_EQ(seesaw.GetAdditionalForce({-1.0f, 0.0f, 0.0f}, {nan, 1.0f, 0.0f}), Vector3::zero);
    // A zero force has no direction and therefore no angle to take a cosine of; the answer is
    // zero, not NaN.
    EXPECT_EQ(seesaw.GetAdditionalForce({-1.0f, 0.0f, 0.0f}, Vector3::zero), Vector3::zero);
    // r = (1, 0, 0) and a force at 45 degrees to it: (r x F) = (0, 0, 1), times cos 45.
    const Vector3 turn = seesaw.GetAdditionalForce({-1.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 0.0f});
    EXPECT_NEAR(turn.z, std::sqrt(0.5f), 1e-5f);
    // Arm and force both lie in the xy plane, so their cross product can only point along z.
    EXPECT_EQ(turn.x, 0.0f);
    EXPECT_EQ(turn.y, 0.0f);
}

// It runs for every push in play, so it stays silent and draws only when asked to.
TEST_F(Seesaw, DrawsItsForcesOnlyWhenAskedAndNeverLogs) {
    ZBSeesaw& seesaw = *GameObject::Create("Seesaw")->AddComponent<ZBSeesaw>();
    engine::LogCapture log;
    // The shape list is static, so anything drawn earlier would spoil the counts.
    engine::DebugDraw::Clear();
    seesaw.GetAdditionalForce({-1.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(engine::DebugDraw::Shapes().empty());

    seesaw.drawForces = true;
    seesaw.GetAdditionalForce({-1.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 0.0f});
    // The first call drew nothing, so these two lines and one text come from the second call
    // alone.
    EXPECT_EQ(engine::DebugDraw::Count(engine::DebugDraw::Kind::Line), 2);
    EXPECT_EQ(engine::DebugDraw::Count(engine::DebugDraw::Kind::Text), 1);
    EXPECT_TRUE(log.Entries().empty());
    engine::DebugDraw::Clear();
}

}  // namespace
