/*
 * Checks a spook that frightens pawns within its reach as soon as it is stepped, without a chase.
 * The fixture puts the spook and its target on one object, gives it a reach of 2 and a fright of 3
 * s, and each tick syncs physics before stepping it. The tests vary one condition at a time:
 * distance, freezing, the round's state, a restart and a missing configuration. A second fixture
 * loads a configuration from a file and checks how a bad radius is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBSpookConfiguration.h"
#include "level_objects/ZBSpookInstant.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An instant spook at the origin with a reach of 2, and pawns on the pawn layer placed around
// it, in a running round.
class SpookInstant : public zbtest::DormantRootFixture {
protected:
    void SetUp() override {
        DormantRootFixture::SetUp();
        root_->gameState = ZBGameState::Running;
        config_.radiusAreaDetection = 2.0f;
        config_.scareTime = 3.0f;
        // Has to follow the two assignments, so that it works on the values this fixture uses.
        config_.OnValidate();

        GameObject* go = GameObject::Create("Spook");
        go->layer = ZBLayer::Enemy;
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        // Nothing here links the target to the spook by hand, yet the freezing test relies on
        // FrozenTarget reaching the spook on the same object.
        target_ = go->AddComponent<ZBTarget>();
        target_->targetType = ZBTargetType::DangerousEnemy;
        spook_ = go->AddComponent<ZBSpookInstant>();
        spook_->configuration = &config_;
    }

    // Unlike the pawns of the roaming spook's tests, these get no spawner. The target is linked
    // back to its pawn, and full percentSpookToApply is set before the first step.
    static ZBPawn* Pawn(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->layer = ZBLayer::Pawn;
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2.0f;
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        pawn->thisTarget->targetType = ZBTargetType::Pawn;
        pawn->thisTarget->pawn = pawn;
        pawn->percentSpookToApply = 1.0f;
        pawn->SetPosition(at, true);
        return pawn;
    }

    static bool Frightened(const ZBPawn& pawn) { return pawn.pawnState == ZBPawnsState::Spooked; }

    void Tick() {
        engine::Physics::SyncTransforms();
        spook_->FixedTick(zbtest::Step(0.1f));
    }

    ZBLevelContext::Scope level_;
    ZBSpookConfiguration config_;
    ZBTarget* target_ = nullptr;
    ZBSpookInstant* spook_ = nullptr;
};

TEST_F(SpookInstant, FrightensWhoIsInReachForItsScareTimeAndCalmsWhenNoOneIs) {
    ZBPawn* near = Pawn("near", {2.2f, 0, 0});  // its capsule reaches into the sphere
    // Reach is measured to the collider and not to the centre: with a capsule radius of 0.5 this
    // pawn begins at 2.5, outside the 2, while the one at 2.2 begins at 1.7.
    ZBPawn* far = Pawn("far", {3.0f, 0, 0});
    Tick();
    EXPECT_TRUE(Frightened(*near));
    EXPECT_FLOAT_EQ(near->spookTime, 3.0f);
    EXPECT_FALSE(Frightened(*far));
    EXPECT_TRUE(spook_->isScaring);

    // One step after the pawn has gone the spook is calm, but the pawn keeps its state: leaving
    // the reach does not cut the 3 s short.
    near->SetPosition({6, 0, 0}, true);
    Tick();
    EXPECT_FALSE(spook_->isScaring);
    EXPECT_TRUE(Frightened(*near)) << "the fright runs its own time out";
}

TEST_F(SpookInstant, NeitherFrozenNorOutsideARunningRoundDoesItFrightenAnyone) {
    ZBPawn* pawn = Pawn("pawn", {1, 0, 0});
    // Frozen through its target, as a gorgon freezes it.
    target_->FrozenTarget(true);
    EXPECT_TRUE(spook_->isFrozen);
    Tick();
    EXPECT_FALSE(Frightened(*pawn));

    target_->FrozenTarget(false);
    // Thawed in the same go, so the round's state is now the one thing that holds the spook back.
    root_->gameState = ZBGameState::Paused;
    Tick();
    EXPECT_FALSE(Frightened(*pawn));

    root_->gameState = ZBGameState::Running;
    Tick();
    EXPECT_TRUE(Frightened(*pawn)) << "unfrozen, it frightens in the very next step";
}

TEST_F(SpookInstant, RestartCalmsAndThawsIt) {
    Pawn("pawn", {1, 0, 0});
    Tick();
    spook_->Freeze(true);
    // Freezing leaves isScaring as it was. Both flags are thus set before the restart, which must
    // clear the two of them.
    ASSERT_TRUE(spook_->isScaring);
    spook_->Restart();
    EXPECT_FALSE(spook_->isScaring);
    EXPECT_FALSE(spook_->isFrozen);
}

TEST_F(SpookInstant, WithoutAConfigurationItSaysSoOnceAndFrightensNobody) {
    spook_->configuration = nullptr;
    ZBPawn* pawn = Pawn("pawn", {1, 0, 0});
    // Must exist before the first tick, which is the one that reports; the second tick must add no
    // further entry.
    engine::LogCapture log;
    Tick();
    Tick();
    EXPECT_FALSE(Frightened(*pawn));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no configuration"), 1);
}

class SpookConfigurationFile : public zbtest::EngineFixture {
protected:
    // Points the engine's resources at the fixture folder, so that the asset path in the test is
    // resolved below it.
    SpookConfigurationFile() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level_objects") {}
};

TEST_F(SpookConfigurationFile, ANegativeRadiusIsRefusedByNameAndTheSquaresFollowTheRadii) {
    const engine::LogCapture log;
    // A refused field does not fail the load: the asset still comes back, and the complaint is
    // kept under its path.
    const auto* config = engine::Resources::Load<ZBSpookConfiguration>("Spooks/Negative");
    ASSERT_TRUE(config);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("Spooks/Negative");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Spooks/Negative.asset.json: radiusAreaDetection: must not be negative, got -2"),
              std::string::npos)
        << errors[0];
    EXPECT_FLOAT_EQ(config->radiusAreaDetection, 5.0f);
    // The square belongs to the radius of 5 that stayed in place. Had the refused -2 been used, it
    // would be 4.
    EXPECT_FLOAT_EQ(config->actionRadiusSq, 25.0f);
    EXPECT_FLOAT_EQ(config->scareTime, 3.0f);
}

}  // namespace
