/*
 * Exercises small effect components by calling their methods directly, with little or no running
 * application. The boulder tests write contacts by hand and step FixedTick, which takes effects
 * from a named pool and gives one back after a countdown. The others check a particle controller's
 * start and stop, and two components that write values into renderers' property blocks, where
 * results are read back with GetPropertyBlock. Tests without the engine fixture reset the scene
 * themselves so that no objects carry over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ZBGeneralPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "presentation/effects/ZBHitVfx.h"
#include "presentation/effects/ZBManagePropertysBlocks.h"
#include "presentation/effects/ZBParticleController.h"
#include "presentation/effects/ZBRenderer.h"
#include "level_objects/ZBDetectionArea.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A boulder whose contacts the test writes, and the level's pool of hit effects.
class HitVfx : public zbtest::EngineFixture {
protected:
    // The pool entry is given its template before Init receives the pool manager, and the contact
    // source and recycle time are set before it too, so the component is complete when the first
    // FixedTick runs.
    void SetUp() override {
        EngineFixture::SetUp();
        auto* pools = GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();
        spark_ = GameObject::Create("Spark");
        spark_->SetActive(false);
        pools->GetOrCreate("BoulderHitVfx").poolTemplate = spark_->transform();
        GameObject* boulder = GameObject::Create("Boulder");
        contacts_ = boulder->AddComponent<ZBTargetsCollisionsController>();
        hits_ = boulder->AddComponent<ZBHitVfx>();
        hits_->targetCollision = contacts_;
        hits_->timeToRecycle = 0.1f;
        hits_->Init(pools);
    }

    // A complete pawn is needed because Touch reads its thisTarget.
    ZBPawn* PawnAt(const Vector3& at) {
        ZBPawn* pawn = zbtest::MakeCompletePawn("Pawn");
        pawn->transform()->SetPosition(at);
        return pawn;
    }
    // Replaces the contact list instead of adding to it, keeping order and duplicates. Contacts
    // persist between steps until the next call, so an empty list is passed to stop a hit from
    // repeating.
    void Touch(std::vector<ZBPawn*> pawns) {
        contacts_->newContacts.clear();
        for (ZBPawn* p : pawns) contacts_->newContacts.emplace_back(p->thisTarget.Get());
    }

    GameObject* spark_ = nullptr;
    ZBTargetsCollisionsController* contacts_ = nullptr;
    ZBHitVfx* hits_ = nullptr;
};

TEST_F(HitVfx, TwoPawnsInOneStepGetTwoEffectsAndOnlyTheLastIsReturned) {
    ZBPawn* a = PawnAt(Vector3(2, 0, 2));
    ZBPawn* b = PawnAt(Vector3(6, 0, 2));
    Touch({a, b, a});  // one pawn listed twice gets one effect
    hits_->FixedTick(0.02f);
    // The pool pointer is filled in during setup by Init, so it can be dereferenced here.
    ZBTransformsPool& pool = *hits_->transformsPool;
    ASSERT_EQ(pool.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        engine::Transform* vfx = pool.InstanceAt(i);
        EXPECT_TRUE(vfx->gameObject()->activeSelf());
        // Instances are handed out in contact order, so instance 0 belongs to pawn a and instance
        // 1 to pawn b.
        const Vector3 from = (i == 0 ? a : b)->transform()->position();
        const Vector3 d = vfx->position() - from;
        EXPECT_LE(std::abs(d.x), 1.0f);
        EXPECT_LE(std::abs(d.y), 1.0f);
        EXPECT_EQ(d.z, 0.0f) << "the offset is in x and y only";
    }
    // Only one effect is remembered for recycling, and each newly placed one replaces it. After
    // this step that is b's effect, and a's is no longer tracked.
    EXPECT_EQ(hits_->transformVfx.Get(), pool.InstanceAt(1));

    // A hit during the countdown does not restart it.
    Touch({});
    // Three steps here, one with the new hit and one after it make five steps of 0.02, the full
    // 0.1 counted from the first hit. Had the third hit restarted the countdown, the effect would
    // still be showing at the end.
    for (int i = 0; i < 3; ++i) hits_->FixedTick(0.02f);
    Touch({PawnAt(Vector3(10, 0, 2))});
    hits_->FixedTick(0.02f);
    // The new hit takes a third instance, which becomes the remembered one. It is therefore
    // returned after a single further step, while the two earlier effects stay active.
    ASSERT_EQ(pool.Count(), 3);
    Touch({});
    hits_->FixedTick(0.02f);  // 0.1 s since the first hit
    EXPECT_FALSE(hits_->recycle);
    // The recycle time reads its full 0.1 again once the countdown has run out, ready for the next
    // hit.
    EXPECT_FLOAT_EQ(hits_->timeToRecycle, 0.1f);
    EXPECT_TRUE(pool.InstanceAt(0)->gameObject()->activeSelf());
    EXPECT_TRUE(pool.InstanceAt(1)->gameObject()->activeSelf());
    EXPECT_FALSE(pool.InstanceAt(2)->gameObject()->activeSelf()) << "the last placed goes back to the pool";
    EXPECT_EQ(pool.FreeIndices(), std::vector<int>{2});
}

// From state 1 the step goes 1 xor (1 << 13) = 8193, the right shift by 17 adds nothing, and 8193
// xor (8193 << 5) = 270369. A state of 0 would stay 0 under shifts and xors, so the generator
// needs a nonzero seed.
TEST_F(HitVfx, GeneratorIsXorshiftWithFloatsFromTheTopBits) {
    hits_->rng = 1u;
    EXPECT_EQ(hits_->NextUInt(), 1u) << "a draw returns the state before its step";
    EXPECT_EQ(hits_->rng, 270369u);
    // All bits set is the worst case for the float: converting the full 32 bits would round up to
    // exactly 1, whereas building it from the top bits keeps the result below 1.
    hits_->rng = 0xFFFFFFFFu;
    const float nearOne = hits_->NextFloat01();
    EXPECT_LT(nearOne, 1.0f);
    EXPECT_GT(nearOne, 0.9999f);
    EXPECT_EQ(ZBHitVfx::WangHash(62u), 0xb9ff5adu);
}

TEST(ParticleController, StopLetsLiveParticlesFinishAndStartsTheEndBurst) {
    engine::SceneManager::Reset();
    GameObject* go = GameObject::Create("Splash");
    auto* main = go->AddComponent<engine::ParticleSystem>();
    auto* end = GameObject::Create("End", go->transform())->AddComponent<engine::ParticleSystem>();
    end->main.playOnAwake = false;
    auto* controller = go->AddComponent<ZBParticleController>();
    controller->particles = main;
    controller->endParticles = end;
    // The end burst must be silent and empty at this point, so that the isPlaying check after Stop
    // can be met only by the controller starting it.
    end->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);

    controller->Play();
    main->Advance(0.5f);
    const int live = main->particleCount();
    // Without live particles the comparison after Stop would hold trivially as 0 equals 0.
    ASSERT_GT(live, 0);
    // Stop ends emission without clearing, and starts the end particles in the same call.
    controller->Stop();
    EXPECT_FALSE(main->isEmitting());
    EXPECT_EQ(main->particleCount(), live) << "live particles are left to finish";
    EXPECT_TRUE(end->isPlaying());

    // In contrast to Stop, PlayFromStart clears what is alive, so the count falls to 0 before new
    // particles are emitted.
    controller->PlayFromStart();
    EXPECT_EQ(main->particleCount(), 0);
    EXPECT_TRUE(main->isEmitting());

    engine::DebugGui::Reset();
    // A fresh debug frame is opened before GUIDebug draws, so the items found below come from this
    // one call.
    engine::DebugGui::BeginFrame();
    controller->GUIDebug();
    for (const char* label : {"Splash", "Play", "PlayFromStart", "Stop"})
        EXPECT_TRUE(engine::DebugGui::HasItem(engine::DebugGui::Kind::Label, label) ||
                    engine::DebugGui::HasItem(engine::DebugGui::Kind::Button, label))
            << label;
    engine::SceneManager::Reset();
}

// The yaw picks two independent values: 90 sets _Rotate, 180 sets _RotateFloat, 270 sets both, and
// 0 and 45 set neither. Init reaches the renderer by way of the detection area, the effect listed
// on it and that effect's child.
TEST(ManagePropertysBlocks, OnlyExactQuarterTurnsSetTheirValues) {
    struct Case {
        float yaw;
        bool rotate, rotateFloat;
    };
    const Case cases[] = {{0, false, false}, {45, false, false}, {90, true, false}, {180, false, true}, {270, true, true}};
    for (const Case& c : cases) {
        // Each case starts from an empty scene, so pointers from the previous round must not be
        // used after this.
        engine::SceneManager::Reset();
        GameObject* cannon = GameObject::Create("Cannon");
        cannon->transform()->SetLocalRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        auto* turn = cannon->AddComponent<ZBManagePropertysBlocks>();
        auto* area = GameObject::Create("Area", cannon->transform())->AddComponent<ZBDetectionArea>();
        GameObject* marker = GameObject::Create("Marker");
        auto* vfx = marker->AddComponent<ZBDetectionAreaVfx>();
        auto* renderer = GameObject::Create("Tile", marker->transform())->AddComponent<engine::MeshRenderer>();
        area->templatesInstantiatedOnTopOfTiles.emplace_back(vfx);
        turn->detectionArea = area;
        turn->Init();
        engine::MaterialPropertyBlock got;
        renderer->GetPropertyBlock(got);
        // Comparing with 1 treats a value of 0 and a value that was not set alike, as no turn.
        EXPECT_EQ(got.properties.GetInt("_Rotate") == 1, c.rotate) << c.yaw;
        EXPECT_EQ(got.properties.GetFloat("_RotateFloat") == 1.0f, c.rotateFloat) << c.yaw;
    }
    engine::SceneManager::Reset();
}

TEST(ZBRendererValue, SetsOneFloatOnEveryListedRenderer) {
    engine::SceneManager::Reset();
    GameObject* root = GameObject::Create("Prop");
    auto* a = GameObject::Create("A", root->transform())->AddComponent<engine::MeshRenderer>();
    GameObject* hidden = GameObject::Create("B", root->transform());
    auto* b = hidden->AddComponent<engine::SkinnedMeshRenderer>();
    hidden->SetActive(false);
    auto* values = root->AddComponent<ZBRenderer>();
    values->Refresh();
    EXPECT_FALSE(values->HasPropertyBlock()) << "no block until a value is set";
    // The flag works as a one-time request: Validate collects the renderers below the root, sorts
    // them into the two lists by type and clears the flag again.
    values->grabAllRenderers = true;
    std::vector<std::string> errors;
    engine::ValidationContext ctx("t", "ZBRenderer", errors, nullptr);
    values->Validate(ctx);
    EXPECT_FALSE(values->grabAllRenderers);
    ASSERT_EQ(values->meshRenderers.size(), 1u);
    ASSERT_EQ(values->skinnedMeshRenderers.size(), 1u) << "inactive renderers are grabbed too";
    values->SetFloatProperty("_Progress", 0.25f);
    // The casts give both list elements the same type, which a braced list in a range loop
    // requires. The inactive skinned renderer must receive the value as well.
    for (const engine::Renderer* r : {static_cast<engine::Renderer*>(a), static_cast<engine::Renderer*>(b)}) {
        engine::MaterialPropertyBlock got;
        r->GetPropertyBlock(got);
        EXPECT_EQ(got.properties.GetFloat("_Progress"), 0.25f);
    }
    engine::SceneManager::Reset();
}

}  // namespace
