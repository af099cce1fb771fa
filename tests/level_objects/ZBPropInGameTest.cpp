/*
 * Checks level decor by stepping it by hand: bushes that rustle and lean away from pawns, flowers
 * that vanish after enough contact, a walker that goes to and fro, and an object that switches
 * itself off. The plants take their step as an argument to FixedTick and meet pawns through
 * physics, so colliders must be in place and synced before a tick. The walker and the self-hiding
 * object take no step, so the engine clock is advanced before each Update.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "level_objects/ZBFlowerInGame.h"
#include "level_objects/ZBLevelDecor.h"
#include "level_objects/ZBPropInGame.h"
#include "presentation/audio/ZBAudioController.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPawnLayer = 8;

class Decor : public zbtest::EngineFixture {
protected:
    Decor() : EngineFixture(ZB_DATA_DIR) {}

    // T must have the plant fields set here. Init is left to the caller, who first sets what
    // differs per plant, such as the sound or the delay.
    template <class T>
    T* Plant(const char* name) {
        GameObject* go = GameObject::Create(name);
        T* plant = go->AddComponent<T>();
        plant->sphere = go->AddComponent<engine::SphereCollider>();
        plant->sphere->radius = 1.0f;
        plant->sphere->isTrigger = true;
        // The mesh is a child, so tilting or hiding it leaves the trigger sphere on the root in
        // place.
        plant->parentMesh = GameObject::Create("Mesh", go->transform())->transform();
        plant->rotAmount = 30.0f;
        // A bit mask, not a layer number: layer 8 gives 1 << 8 = 256. PawnAt must use the same
        // layer for its pawns to count.
        plant->pawnsLayerMask = 1 << kPawnLayer;
        return plant;
    }
    // Does not sync physics, so callers do that before the next tick. With radii 1.0 and 0.5, a
    // pawn touches a plant at the origin when nearer than 1.5.
    static GameObject* PawnAt(const Vector3& at) {
        GameObject* go = GameObject::Create("Pawn");
        go->layer = kPawnLayer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return go;
    }
    static void Move(GameObject* go, const Vector3& at) {
        go->transform()->SetPosition(at);
        engine::Physics::SyncTransforms();
    }
    // The mesh's up axis in world space: a negative x means the top leans toward -x, and an
    // untilted mesh gives Vector3::up.
    static Vector3 MeshUp(const ZBPropInGame& bush) { return bush.parentMesh->rotation() * Vector3::up; }
};

// One pawn touching for three steps rustles once; a second joining and the last leaving rustle
// again. The top tilts away from the pawn, further for a deeper push.
TEST_F(Decor, ABushRustlesOnEachCountChangeAndBendsAwayFromThePawns) {
    ZBPropInGame* bush = Plant<ZBPropInGame>("Bush");
    bush->bushesSFX = bush->gameObject()->AddComponent<ZBAudioController>();
    bush->Init(false);
    GameObject* first = PawnAt({1.3f, 0.0f, 0.0f});
    engine::Physics::SyncTransforms();
    for (int i = 0; i < 3; ++i) bush->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(bush->bushesSFX->oneShotsRequested, 1);
    const Vector3 shallow = MeshUp(*bush);
    EXPECT_LT(shallow.x, -0.01f);
    EXPECT_NEAR(shallow.z, 0.0f, 1e-5f);

    // The overlap grows from 0.2 to 0.5 while the count stays at one, so the lean deepens without
    // a new sound.
    Move(first, {1.0f, 0.0f, 0.0f});
    bush->FixedTick(zbtest::Step(0.02f));
    EXPECT_LT(MeshUp(*bush).x, shallow.x);
    EXPECT_EQ(bush->bushesSFX->oneShotsRequested, 1);

    GameObject* second = PawnAt({-1.0f, 0.0f, 0.0f});
    engine::Physics::SyncTransforms();
    bush->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(bush->bushesSFX->oneShotsRequested, 2);
    // Both pawns leave before the same tick, so the count drops from 2 to 0 in one change and adds
    // one rustle, not two.
    Move(first, {9.0f, 0.0f, 0.0f});
    Move(second, {-9.0f, 0.0f, 0.0f});
    bush->FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(bush->bushesSFX->oneShotsRequested, 3);
    EXPECT_EQ(MeshUp(*bush), Vector3::up);
}

// The delay only runs down while touched: one second of contact in all tramples the flower.
TEST_F(Decor, AFlowerIsTrampledAfterItsDelayOfContactInAll) {
    ZBFlowerInGame* flower = Plant<ZBFlowerInGame>("Flower");
    flower->delayTimeBeforeDisable = 1.0f;
    flower->Init(false);
    GameObject* pawn = PawnAt({1.0f, 0.0f, 0.0f});
    engine::Physics::SyncTransforms();
    const bool touching[] = {true, true, false, false, true, true, false, true};
    // Touching steps 0, 1, 4 and 5 add up to 4 x 0.25 = 1 s, so the mesh goes at index 5 and stays
    // hidden whether or not contact goes on.
    const bool visibleAfter[] = {true, true, true, true, true, false, false, false};
    for (size_t i = 0; i < std::size(touching); ++i) {
        Move(pawn, touching[i] ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(9.0f, 0.0f, 0.0f));
        flower->FixedTick(zbtest::Step(0.25f));
        EXPECT_EQ(flower->parentMesh->gameObject()->activeSelf(), visibleAfter[i]) << i;
    }
    // Restart restores the full delay but does not show the mesh again.
    flower->Restart();
    EXPECT_EQ(flower->delayTimeBeforeDisable, 1.0f);
    EXPECT_FALSE(flower->parentMesh->gameObject()->activeSelf());
}

}  // namespace

namespace {

// At 2 units a second a 10-unit walk takes 5 s; the decor then faces back and walks home.
TEST_F(Decor, MovingDecorWalksToTheEndTurnsAndWalksBack) {
    GameObject* go = GameObject::Create("Decor");
    auto* decor = go->AddComponent<ZBMovementDecor>();
    decor->startPoint = GameObject::Create("Start")->transform();
    GameObject* end = GameObject::Create("End");
    end->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    decor->endPoint = end->transform();
    decor->objectToMove = GameObject::Create("Mover");
    decor->vfxObject = GameObject::Create("Vfx");
    decor->maxSpeedMovement = 2.0f;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame(0.25f);
            decor->Update();
        }
    };
    // Each frame covers 2 x 0.25 = 0.5 units: 19 frames reach 9.5, and the 20th reaches 10.
    frames(19);
    EXPECT_FALSE(decor->reachEndPoint);
    frames(1);
    EXPECT_TRUE(decor->reachEndPoint);
    EXPECT_EQ(decor->objectToMove->transform()->localScale(), Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(decor->vfxObject->transform()->localScale(), Vector3(-6.0f, 6.0f, 6.0f));
    // Four frames back cover 2 units, from 10 to 8; the 16 after them cover the remaining 8.
    frames(4);
    EXPECT_NEAR(decor->objectToMove->transform()->position().x, 8.0f, 1e-4f);
    frames(16);
    EXPECT_FALSE(decor->reachEndPoint);
    EXPECT_EQ(decor->objectToMove->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(Decor, AutoHideHidesItsTargetAfterItsLifeTimeFromEachSwitchOn) {
    GameObject* go = GameObject::Create("Notice");
    auto* hide = go->AddComponent<ZBDeactiveAfterTime>();
    hide->lifeTime = 1.0f;
    auto frames = [&](int n) {
        // Update is called by hand here, so the loop itself must stop once the object is inactive.
        for (int i = 0; i < n && go->activeSelf(); ++i) {
            engine::Time::BeginFrame(0.25f);
            hide->Update();
        }
    };
    frames(3);
    EXPECT_TRUE(go->activeSelf());
    go->SetActive(false);
    go->SetActive(true);  // switching on starts the count again
    // These three frames make 0.75 s since switching on. Had the earlier 0.75 s been kept, the
    // object would already be hidden.
    frames(3);
    EXPECT_TRUE(go->activeSelf());
    frames(1);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
