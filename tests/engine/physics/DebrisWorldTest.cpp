/*
 * Checks the separate physics world for debris: items fall, hit the scene's floor and walls and
 * come to rest there, while the simulation's own world takes no notice of them. An item is built
 * inactive, marked presentationOnly, activated and then added to DebrisWorld, which moves it when
 * Advance is called. Physics::Simulate steps the other world, so the isolation test runs both side
 * by side and looks for traces of the item in the simulation.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/DebrisWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zbtest {
namespace debris_world_test {

using engine::DebrisWorld;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;

// A board's floor (top at y = 0) and a wall whose face stands at x = 2, both in the
// simulation's world; debris made as a hat is, its body presentationOnly before it goes live.
class Debris : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("floor", {0, -0.5f, 0}, {20, 1, 20});
        // The wall is 0.5 thick and centred at x = 2.25, which puts its near face at 2.25 - 0.25 =
        // 2.
        Box("wall", {2.25f, 1.5f, 0}, {0.5f, 3, 6});
    }
    void TearDown() override {
        // The debris world is a single shared instance, so it is emptied before the base fixture
        // tears down the scene its items belong to.
        DebrisWorld::Reset();
        PhysicsFixture::TearDown();
    }
    Rigidbody* Item(const char* name, const Vector3& pos, const Vector3& size = {0.38f, 0.07f, 0.4f}) {
        engine::GameObject* go = Object(name, pos);
        // A body joins the simulation's world as soon as it goes live, so the object stays
        // inactive until presentationOnly is set.
        go->SetActive(false);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->presentationOnly = true;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->center = {0, 0.3f, 0};  // off the pivot, as a hat sits above the head bone
        go->SetActive(true);
        DebrisWorld::Instance().Add(*rb, *box);
        return rb;
    }
    static engine::Bounds BoundsOf(const Rigidbody* rb) {
        return rb->gameObject()->GetComponent<engine::BoxCollider>()->bounds();
    }
};

TEST_F(Debris, ADroppedItemLandsAndRestsNeverBelowTheFloorNorThroughTheWall) {
    struct Case {
        const char* what;
        Vector3 start, velocity;
    };
    const std::array<Case, 3> cases{{
        {"dropped from a head", {0, 1.2f, 0}, {0, 0, 0}},
        {"thrown hard at the wall", {1.0f, 0.6f, 0}, {25, 2, 0}},
        {"flung down into the floor", {-1, 2, 1}, {1, -30, 0.5f}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* rb = Item(c.what, c.start);
        DebrisWorld::Instance().SetVelocity(*rb, c.velocity);
        // At 30 frames a second, 150 frames are five seconds. The limits are checked after each
        // frame, so an item that passes through and is pushed back later still fails.
        for (int frame = 0; frame < 150; ++frame) {
            DebrisWorld::Instance().Advance(kFrame);
            const engine::Bounds b = BoundsOf(rb);
            ASSERT_GE(b.min().y, -0.02f) << "below the floor at frame " << frame;
            // A 25 m/s throw may dent the wall's face by a few centimetres for a frame, no more.
            ASSERT_LE(b.max().x, 2.05f) << "through the wall at frame " << frame;
        }
        EXPECT_TRUE(DebrisWorld::Instance().IsResting(*rb));
        EXPECT_LT(DebrisWorld::Instance().Velocity(*rb).magnitude(), 0.05f);
        EXPECT_LT(BoundsOf(rb).min().y, 0.05f) << "on the floor, not hanging above it";
        EXPECT_LE(BoundsOf(rb).max().x, 2.01f) << "out of the wall";
        // Takes the item out of the debris world, so the next case advances with its own item
        // alone.
        DebrisWorld::Instance().Remove(*rb);
    }
}

TEST_F(Debris, TheSimulationsWorldNeverHoldsNorRebuildsForIt) {
    // One step first lets the simulation take in the floor and the wall, so their rebuild is not
    // counted against the item.
    Physics::Simulate(0.02f);
    const uint64_t rebuilds = PhysicsWorld::Instance().Rebuilds();
    Rigidbody* rb = Item("hat", {0, 1, 0});
    auto* box = rb->gameObject()->GetComponent<engine::BoxCollider>();
    // With a solid collider and a body that is not kinematic, presentationOnly is the one thing
    // left to keep the item out of the simulation.
    box->isTrigger = false;
    rb->isKinematic = false;
    for (int i = 0; i < 30; ++i) {
        DebrisWorld::Instance().Advance(kFrame);
        Physics::Simulate(0.02f);
    }
    // Switching a collider off and on is a change that could mark the simulation's world for a
    // rebuild. The count below shows that this one does not.
    box->SetEnabled(false);
    box->SetEnabled(true);
    Physics::Simulate(0.02f);
    EXPECT_EQ(PhysicsWorld::Instance().Rebuilds(), rebuilds);
    EXPECT_EQ(box->CreationOrder(), 0u);
    EXPECT_EQ(PhysicsWorld::Instance().Body(*rb), nullptr);
    std::array<engine::Collider*, 8> seen{};
    // The sphere is centred on the item's own box, so the query would find it if the simulation
    // held it. Just the first n entries are read.
    const int n = Physics::OverlapSphereNonAlloc(BoundsOf(rb).center, 0.3f, seen.data(), 8);
    for (int i = 0; i < n; ++i) EXPECT_NE(seen[static_cast<size_t>(i)], box);

    // The flag is the whole difference: a plain body joins at once.
    rb->gameObject()->SetActive(false);
    // The flag changes while the object is inactive, and activating it again is what brings the
    // body into the simulation.
    rb->presentationOnly = false;
    rb->gameObject()->SetActive(true);
    EXPECT_NE(PhysicsWorld::Instance().Body(*rb), nullptr);
}

TEST_F(Debris, ABlastThrowsNearbyItemsOutwardsAndLeavesFarOnesAlone) {
    // Centres of the boxes at y = 0.8, round a blast on the floor at the origin.
    Rigidbody* east = Item("east", {1, 0.5f, 0});
    Rigidbody* west = Item("west", {-1, 0.5f, 0});
    // At (0, 0.8, 1.6) the box centre is sqrt(0.8^2 + 1.6^2), about 1.79, from the blast: inside
    // the radius of 2 but near its limit. East and west are about 1.28 away, and the last item, at
    // x = -6, is well outside.
    Rigidbody* northFar = Item("north", {0, 0.5f, 1.6f});
    Rigidbody* away = Item("away", {-6, 0.5f, 0});
    for (Rigidbody* rb : {east, west, northFar, away})
        DebrisWorld::Instance().AddExplosionImpulse(*rb, 2.0f, Vector3(0, 0, 0), 2.0f, 0.5f);
    // The velocities are read before any Advance, so they hold the blast's effect alone, with no
    // gravity or contact mixed in.
    const Vector3 e = DebrisWorld::Instance().Velocity(*east), w = DebrisWorld::Instance().Velocity(*west);
    const Vector3 n = DebrisWorld::Instance().Velocity(*northFar);
    EXPECT_GT(e.x, 0.1f);
    EXPECT_LT(w.x, -0.1f);
    EXPECT_GT(n.z, 0.05f);
    for (const Vector3& v : {e, w, n}) EXPECT_GT(v.y, 0.0f) << "lifted";
    EXPECT_GT(e.magnitude(), n.magnitude()) << "weaker farther out";
    EXPECT_EQ(DebrisWorld::Instance().Velocity(*away), Vector3::zero);
}

}  // namespace
}  // namespace zbtest
