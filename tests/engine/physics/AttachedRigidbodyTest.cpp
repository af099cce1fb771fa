/*
 * Changes one small hierarchy step by step and, after each step, compares every listed collider's
 * attached body with a fresh search up its parents. The steps add, remove and destroy bodies,
 * switch an object off and on, and move, copy and destroy branches. They build on one another, so
 * each starts from the state the last one left and their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::Rigidbody;

class AttachedRigidbodyTest : public EngineFixture {};

// The body is remembered between changes of the hierarchy; after each change it is the one a
// walk up the parents finds.
TEST_F(AttachedRigidbodyTest, FollowsBodiesAndParentsAsTheyChange) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* other = GameObject::Create("other");
    std::vector<engine::Collider*> colliders = {leaf->AddComponent<engine::BoxCollider>(),
                                                mid->AddComponent<engine::SphereCollider>(),
                                                other->AddComponent<engine::BoxCollider>()};
    // The list is captured by reference, so colliders collected by a later step are checked from
    // then on.
    auto check = [&](const char* what) {
        for (engine::Collider* c : colliders) {
            Rigidbody* walked = c->gameObject()->GetComponentInParent<Rigidbody>();
            EXPECT_EQ(c->attachedRigidbody(), walked) << c->gameObject()->name << " after: " << what;
            // The first call may have to look the body up again after a change. The second shows
            // that the answer it remembered is right too.
            EXPECT_EQ(c->attachedRigidbody(), walked) << "asked again";
        }
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"no body", [] {}},
        {"a body on the top", [&] { top->AddComponent<Rigidbody>(); }},
        {"a nearer body", [&] { mid->AddComponent<Rigidbody>(); }},
        {"the nearer body removed", [&] { engine::DestroyImmediate(mid->GetComponent<Rigidbody>()); }},
        {"the middle deactivated", [&] { mid->SetActive(false); }},
        {"the middle active again", [&] { mid->SetActive(true); }},
        {"re-parented under a body-less root", [&] { mid->transform()->SetParent(other->transform()); }},
        {"a body on the new root", [&] { other->AddComponent<Rigidbody>(); }},
        {"re-parented back", [&] { mid->transform()->SetParent(top->transform()); }},
        {"moved out, and its old root and body destroyed", [&] {
             // The middle object has to leave before the old root is destroyed. Otherwise it and
             // the leaf would go too, and the list would hold pointers to dead colliders.
             mid->transform()->SetParent(other->transform());
             engine::DestroyImmediate(top);
         }},
        {"a copy of the body's root, and a move into it", [&] {
             // The middle object hangs under this root when the copy is made, so the copy has a
             // middle and a leaf of its own before the original branch joins it.
             GameObject* copy = engine::Instantiate(*other);
             copy->GetComponentsInChildren(colliders);
             mid->transform()->SetParent(copy->transform());
         }},
        {"the body of a root that holds colliders destroyed", [&] { engine::DestroyImmediate(other->GetComponent<Rigidbody>()); }},
    };
    for (const Step& step : steps) {
        step.apply();
        check(step.what);
    }
}

}  // namespace
}  // namespace zbtest
