#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/PhysicsWorld.h"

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
    for (int i = 0; i < 8; ++i) boxes.push_back(Box(std::to_string(i).c_str(), {static_cast<float>(i) * 3, 0, 0}));
    PhysicsWorld::Instance().Prepare();
    engine::DestroyImmediate(boxes[5]->gameObject());
    boxes[0]->gameObject()->SetActive(false);
    engine::DestroyImmediate(boxes[7]->gameObject());
    engine::DestroyImmediate(boxes[2]->gameObject());
    EXPECT_EQ(Members(), (std::vector<std::string>{"1", "3", "4", "6"}));
    boxes[0]->gameObject()->SetActive(true);
    boxes[3]->SetEnabled(false);
    EXPECT_EQ(Members(), (std::vector<std::string>{"1", "4", "6", "0"}));
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast(engine::Vector3(0, 0, -5), engine::Vector3(0, 0, 1), hit, 10.0f));
    EXPECT_FALSE(engine::Physics::Raycast(engine::Vector3(9, 0, -5), engine::Vector3(0, 0, 1), hit, 10.0f));
    EXPECT_FALSE(engine::Physics::Raycast(engine::Vector3(6, 0, -5), engine::Vector3(0, 0, 1), hit, 10.0f));
}

// Seconds to take n colliders down: n roots, last to first as a scene tears down, or the
// children of one root, which leave first to last. Before the world is built, so that the time
// is the lists' alone, not the physics library's.
double JoinAndLeave(int n, bool children) {
    engine::GameObject* parent = children ? engine::GameObject::Create("parent") : nullptr;
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("c");
        const int cell = (i * 40503) % 65536;  // each its own cell of a 256 x 256 grid, in no order
        go->transform()->SetPosition({static_cast<float>(cell % 256) * 3, 0, static_cast<float>(cell / 256) * 3});
        go->AddComponent<engine::BoxCollider>();
        if (parent) go->transform()->SetParent(parent->transform());
        else roots.push_back(go);
    }
    const auto start = std::chrono::steady_clock::now();
    if (parent) engine::DestroyImmediate(parent);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) engine::DestroyImmediate(*it);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Many colliders leave in time linear in them: 32 times the colliders take about 32 times as
// long (a little more as the caches miss), never the thousand of a search per leave.
TEST_F(PhysicsMembership, ManyCollidersLeaveInLinearTime) {
    for (const bool children : {false, true}) {
        double small = 1e9, large = 1e9;
        for (int trial = 0; trial < 3; ++trial) {
            small = std::min(small, JoinAndLeave(1000, children));
            large = std::min(large, JoinAndLeave(32000, children));
        }
        EXPECT_LT(large, 200.0 * std::max(small, 1e-4)) << (children ? "children: " : "roots: ") << small
                                                       << " s for 1000, " << large << " s for 32000";
        EXPECT_TRUE(PhysicsWorld::Instance().colliders().empty());
    }
}

}  // namespace
}  // namespace zbtest
