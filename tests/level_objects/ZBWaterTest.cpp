/*
 * Drives a water volume and what floats in it through layout, splashes, entry and exit, and wave
 * height. Most tests call the trigger and update methods directly and set the frame time by hand,
 * so results don't depend on a running loop; one lets the physics step raise the trigger itself.
 * Activation applies the water's layout, so objects are built inactive and switched on once their
 * references are set. Entering a water stores it on the body or floating decor, and later calls
 * read it from there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "level_objects/ZBBuoyancy.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPhysicBody.h"
#include "presentation/audio/ZBAudioController.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;

class Water : public zbtest::EngineFixture {
protected:
    // A 20 x 8 x 20 water whose surface is at y = top, with one splash effect.
    ZBWater* Make(const char* name, float top = 0.0f) {
        GameObject* go = GameObject::Create(name);
        // Held inactive while it is put together, so that activation finds the collider, the audio
        // controller and the splash effect already in place.
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(0, top, 0));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* water = go->AddComponent<ZBWater>();
        water->waterCollider = box;
        water->audioController = go->AddComponent<ZBAudioController>();
        GameObject* fx = GameObject::Create("Splash", go->transform());
        water->particles.emplace_back(fx->AddComponent<engine::ParticleSystem>());
        go->SetActive(true);
        return water;
    }
    static engine::Collider* Thing(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::SphereCollider>();
    }
    // Sets the frame's delta time only. Nothing is updated by it, so a test calls Update itself
    // after each frame.
    static void Frame(float dt) { engine::Time::BeginFrame(dt); }
};

TEST_F(Water, TheBoxHangsBelowTheSurfaceAndAHandScaledWaterIsPutBack) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("Pond");
    go->SetActive(false);
    // A scale set by hand on the water's own transform, which activation must report and reset to
    // one. The intended dimensions come from the size field below.
    go->transform()->SetLocalScale(Vector3(2, 1, 2));
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* water = go->AddComponent<ZBWater>();
    water->waterCollider = box;
    water->size = Vector3(10, 4, 6);
    water->colliderSizeMultiplier = Vector3(1, 0.5f, 1);
    water->meshOffsetY = 0.25f;
    water->uniformScale = 2.0f;
    water->waterMesh = GameObject::Create("Surface", go->transform())->transform();
    go->SetActive(true);

    EXPECT_TRUE(log.Contains("Water should be resized from the ZBWater component"));
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    // The height is 4 * 0.5 = 2, and the centre sits half of that below the origin, so the top of
    // the box stays at y 0. The mesh ignores the collider multiplier and takes the uniform scale
    // instead: 10, 4, 6 times 2 gives 20, 8, 12.
    EXPECT_EQ(box->size, Vector3(10, 2, 6));
    EXPECT_EQ(box->center, Vector3(0, -1, 0));
    EXPECT_EQ(water->waterMesh->localScale(), Vector3(20, 8, 12));
    EXPECT_EQ(water->waterMesh->localPosition(), Vector3(0, 1.0f - 2.0f, 0));

    // A water allowed its own scale keeps it, and its layout is left to the data.
    GameObject* custom = GameObject::Create("Custom");
    custom->SetActive(false);
    custom->transform()->SetLocalScale(Vector3(3, 3, 3));
    // Set before activation, since that is when an unwanted scale would be reset.
    custom->AddComponent<ZBWater>()->forceCustomScale = true;
    custom->SetActive(true);
    EXPECT_EQ(custom->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(Water, ASplashIsPlacedOnTheColliderPointNearestTheFaller) {
    ZBWater* water = Make("Pond");
    water->Start();
    engine::ParticleSystem* fx = water->particles[0].Get();
    EXPECT_EQ(fx->transform()->localScale(), Vector3(4, 4, 4));
    // The box's pose must reach the physics world before the nearest point on it is asked for.
    Physics::SyncTransforms();
    // Above the box (its top is the surface, y 0) and beside it.
    water->SplashOutWater(Vector3(25, 3, 0), water->waterCollider.Get());
    EXPECT_TRUE(fx->isPlaying());
    // The faller at (25, 3, 0) is clamped to the box: x stops at the half width of 10 and y at the
    // surface, 0.
    EXPECT_NEAR(fx->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(fx->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_EQ(water->audioController->oneShotsRequested, 1);
}

TEST_F(Water, ALaterDelayedSplashReplacesTheOneWaiting) {
    ZBWater* water = Make("Pond");
    // With no collider given there is no nearest point to look for, and the splash lands on the
    // position passed in.
    water->SplashOutWater(Vector3(1, 0, 0), nullptr, 0.5f);
    Frame(0.3f);
    water->Update();
    water->SplashOutWater(Vector3(2, 0, 0), nullptr, 0.5f);  // the wait starts again
    Frame(0.3f);
    water->Update();
    // By now 0.6 s have passed since the first request, enough for its 0.5 s delay, but only 0.3 s
    // since the second. Zero splashes shows that the first was dropped, not queued beside it. The
    // next frame brings the second to 0.6 s and it plays at its own position.
    EXPECT_EQ(water->splashesPlayed, 0);
    Frame(0.3f);
    water->Update();
    EXPECT_EQ(water->splashesPlayed, 1);
    EXPECT_EQ(water->particles[0]->transform()->position(), Vector3(2, 0, 0));
    water->Update();
    EXPECT_EQ(water->splashesPlayed, 1) << "played once";
}

TEST_F(Water, BodiesKeepTheLastWaterTheyEnteredAndTheWaterTellsWhatEnters) {
    ZBWater* first = Make("First");
    ZBWater* second = Make("Second");
    engine::Collider* c = Thing("Crate", Vector3(0, -1, 0));
    auto* body = c->gameObject()->AddComponent<ZBPhysicBody>();
    auto* life = c->gameObject()->AddComponent<ZBLifeController>();
    int wetHits = 0;
    life->OnHitWaterEvents.AddListener([&](const engine::EventArg&) { ++wetHits; });

    first->EventOnTriggerEnter(c, first->waterCollider.Get());
    EXPECT_EQ(body->currentWater.Get(), first);
    EXPECT_EQ(first->splashesPlayed, 1);
    second->EventOnTriggerEnter(c, second->waterCollider.Get());
    // Exit arrives after the next water's entry, as happens where two waters overlap. Clearing the
    // body's water without comparing it first would leave the crate dry inside the second one.
    first->EventOnTriggerExit(c, first->waterCollider.Get());
    EXPECT_EQ(body->currentWater.Get(), second) << "leaving the first does not clear the second";
    second->EventOnTriggerExit(c, second->waterCollider.Get());
    EXPECT_EQ(body->currentWater.Get(), nullptr);
    // One hit for each entry; the exits add none.
    EXPECT_EQ(wetHits, 2);

    // Decor floats on the water its parent's collider falls in; nothing missing is an error.
    GameObject* boat = GameObject::Create("Boat");
    auto* floating = boat->AddComponent<ZBBuoyancy>();
    engine::Collider* hull = Thing("Hull", Vector3::zero);
    hull->transform()->SetParent(boat->transform());
    first->EventOnTriggerEnter(hull, first->waterCollider.Get());
    EXPECT_EQ(floating->currentWater.Get(), first);
    // A null collider has to be ignored: the call passes if it returns.
    first->EventOnTriggerEnter(nullptr, first->waterCollider.Get());
}

TEST_F(Water, ARigidBodyFallingInIsMarkedByTheEngineTrigger) {
    ZBWater* water = Make("Pond");
    GameObject* go = GameObject::Create("Crate");
    go->SetActive(false);
    // With a radius of 0.5 the sphere's bottom is at y -0.1, just under the surface. Gravity is
    // off, so this starting overlap alone has to raise the trigger in the single step below.
    go->transform()->SetPosition(Vector3(0, 0.4f, 0));
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    go->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* body = go->AddComponent<ZBPhysicBody>();
    go->SetActive(true);
    Physics::RebuildWorld();
    Physics::Simulate(0.02f);
    EXPECT_EQ(body->currentWater.Get(), water);
}

// Heights of the surface the material draws, by wave mode.
TEST_F(Water, FloatingDecorFollowsTheWaveOfItsMode) {
    ZBWater* water = Make("Pond");
    water->waveAmplitude = 2.0f;
    water->waveFrequency = 1.0f;
    water->waveDirection = 0.0f;
    GameObject* go = GameObject::Create("Duck");
    auto* duck = go->AddComponent<ZBBuoyancy>();
    duck->amplitude = 0.5f;
    struct Case {
        ZBWater::ZBWaveMode mode;
        float x, z, height;
    };
    // z feeds the wave through cos(direction) = 1, x through sin(direction) = 0.
    const float s1 = std::sin(1.0f);
    // The duck's own amplitude of 0.5 scales each result. With sin(1) about 0.841, None and Round
    // give 2 * 0.841 * 0.5 = 0.841, Pointy gives 2 * 0.159 * 0.5 = 0.159, and Grid, whose second
    // sine is almost 1, gives about 1.683. The x of 5 in the Round case must change nothing.
    const Case cases[] = {
        {ZBWater::ZBWaveMode::None, 0.0f, 1.0f, 2.0f * s1 * 0.5f},
        {ZBWater::ZBWaveMode::Round, 5.0f, 1.0f, 2.0f * s1 * 0.5f},
        {ZBWater::ZBWaveMode::Pointy, 0.0f, 1.0f, 2.0f * (1.0f - s1) * 0.5f},
        {ZBWater::ZBWaveMode::Grid, 0.0f, 1.0f,
         2.0f * s1 * 2.0f * std::sin(1.57f + std::sin(1.57f) * 0.0f + std::cos(1.57f) * 1.0f) * 0.5f},
    };
    for (const Case& c : cases) {
        water->waveMode = c.mode;
        // The y of 7 plays no part in the expected height; only x and z choose the point on the
        // wave.
        EXPECT_NEAR(duck->Height(*water, Vector3(c.x, 7.0f, c.z)), c.height, 1e-5f) << static_cast<int>(c.mode);
    }

    // A second water is adopted with the rest height of the moment.
    water->waveMode = ZBWater::ZBWaveMode::None;
    // The mode None still makes waves, as the first case above shows, so it takes a zero amplitude
    // to flatten the sea.
    water->waveAmplitude = 0.0f;
    go->transform()->SetPosition(Vector3(0, 3, 0));
    duck->Start();
    duck->SetWater(water);
    // Moved between the two waters so that the rest position stored on the second entry, (1, 5,
    // 0), can be told from the earlier (0, 3, 0).
    go->transform()->SetPosition(Vector3(1, 5, 0));
    ZBWater* other = Make("Other");
    other->waveAmplitude = 0.0f;
    duck->OnEnteredWater(other);
    EXPECT_EQ(duck->currentWater.Get(), other);
    EXPECT_EQ(duck->_originalPosition, Vector3(1, 5, 0));
    duck->Update();  // a flat sea holds it at its rest height...
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-5f);
    // ...but the normal is sampled from its own height, 5 above the surface: it leans.
    const Vector3 up = go->transform()->up();
    // The vector's length is the root of 51, about 7.14, so up is roughly (0.70, 0.14, 0.70).
    const Vector3 lean = Vector3(5, 1, 5).normalized();
    EXPECT_NEAR(up.x, lean.x, 1e-4f);
    EXPECT_NEAR(up.y, lean.y, 1e-4f);
    EXPECT_NEAR(up.z, lean.z, 1e-4f);
}

}  // namespace
