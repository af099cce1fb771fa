/*
 * Checks two lists the physics code keeps while objects come and go: the world's colliders and the
 * simulated bodies. Tests build named objects through the shared fixture, switch them off, on or
 * destroy them, then read a list back as names, so order counts as much as content. The first test
 * also casts rays, tying the list to what queries find.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zbtest {
namespace {

using engine::Collider;
using engine::PhysicsWorld;

class PhysicsMembership : public PhysicsFixture {
protected:
    std::vector<std::string> Members() const {
        std::vector<std::string> names;
        for (const Collider* c : PhysicsWorld::Instance().colliders()) names.push_back(c->gameObject()->name);
        return names;
    }
};

// Members that leave in any order leave the others in join order; one that leaves and comes
// back joins last, and the built world follows them.
TEST_F(PhysicsMembership, LeavingInAnyOrderKeepsTheJoinOrder) {
    std::vector<engine::BoxCollider*> boxes;
    // Boxes stand 3 apart on x, so box i is centred at 3i and a ray along z there can meet no
    // other.
    for (int i = 0; i < 8; ++i) boxes.push_back(Box(std::to_string(i).c_str(), {static_cast<float>(i) * 3, 0, 0}));
    PhysicsWorld::Instance().Prepare();
    // Slots are not erased, so an index still equals its box's name; slots 5, 7 and 2 dangle once
    // destroyed and must not be read again.
    engine::DestroyImmediate(boxes[5]->gameObject());
    boxes[0]->gameObject()->SetActive(false);
    engine::DestroyImmediate(boxes[7]->gameObject());
    engine::DestroyImmediate(boxes[2]->gameObject());
    EXPECT_EQ(Members(), (std::vector<std::string>{"1", "3", "4", "6"}));
    boxes[0]->gameObject()->SetActive(true);
    boxes[3]->SetEnabled(false);
    EXPECT_EQ(Members(), (std::vector<std::string>{"1", "4", "6", "0"}));
    engine::RaycastHit hit;
    // x = 0 is box 0, back in the world; x = 9 is box 3, disabled; x = 6 is box 2, destroyed.
    EXPECT_TRUE(engine::Physics::Raycast(engine::Vector3(0, 0, -5), engine::Vector3(0, 0, 1), hit, 10.0f));
    EXPECT_FALSE(engine::Physics::Raycast(engine::Vector3(9, 0, -5), engine::Vector3(0, 0, 1), hit, 10.0f));
    EXPECT_FALSE(engine::Physics::Raycast(engine::Vector3(6, 0, -5), engine::Vector3(0, 0, 1), hit, 10.0f));
}

// The body list the run hash reads instead of walking the scene: exactly the simulated bodies,
// kept as objects come and go, never a presentation-only one.
TEST_F(PhysicsMembership, TheBodyListFollowsTheSimulatedBodies) {
    auto body = [&](const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Object(name, {0, 0, 0});
        if (parent) go->transform()->SetParent(parent->transform());
        return go->AddComponent<engine::Rigidbody>();
    };
    auto names = [] {
        std::vector<std::string> out;
        for (const engine::Rigidbody* rb : engine::PhysicsBodies()) out.push_back(rb->gameObject()->name);
        return out;
    };
    engine::Rigidbody* a = body("a");
    engine::GameObject* folder = Object("folder", {0, 0, 0});
    engine::Rigidbody* b = body("b", folder);
    engine::Rigidbody* c = body("c");
    engine::GameObject* hatObject = Object("hat", {0, 0, 0});
    // Inactive while the flag is written, so the body is already marked when activation could list
    // it.
    hatObject->SetActive(false);
    hatObject->AddComponent<engine::Rigidbody>()->presentationOnly = true;
    hatObject->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    // b leaves through its parent, without being touched itself.
    folder->SetActive(false);
    engine::DestroyImmediate(c->gameObject());
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    folder->SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    // Destroys the component, not its object: losing the Rigidbody is enough to leave the list.
    engine::DestroyImmediate(a);
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(b, engine::PhysicsBodies().front());
}

}  // namespace
}  // namespace zbtest
