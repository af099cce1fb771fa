/*
 * Checks two helpers that turn physics contact into listener lists, without stepping the physics:
 * the tests call the check and trigger methods by hand and read the order of calls from a vector
 * of strings that the listeners fill. The zone test moves a sphere in and out of a box between
 * checks. The forwarding test passes one collider in and looks at which lists run and with which
 * pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level_objects/OnTriggerEventActions.h"
#include "level_objects/ZBReactiveZone.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TriggerHelpers : public zbtest::EngineFixture {
protected:
    TriggerHelpers() : EngineFixture(ZB_DATA_DIR) {}
};

// Occupied at the first check raises at once; standing there raises nothing more; leaving
// raises the other list once. The box is the zone transform's scale, on its own layers only.
TEST_F(TriggerHelpers, AReactiveZoneRaisesOneListPerFlip) {
    GameObject* rock = GameObject::Create("Rock");
    rock->layer = 3;
    rock->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    GameObject* decor = GameObject::Create("Decor");
    decor->layer = 4;
    decor->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    // Ten units out on z is beyond the box's half depth of 2, so the first checks see only the
    // rock, which was left at the origin.
    decor->transform()->SetPosition({0.0f, 0.0f, 10.0f});

    GameObject* box = GameObject::Create("Box");
    box->transform()->SetLocalScale({4.0f, 2.0f, 4.0f});
    auto* zone = GameObject::Create("Zone")->AddComponent<ZBReactiveZone>();
    // The box object carries the scale, not the zone's own object: a scale of 4 x 2 x 4 reaches 2,
    // 1 and 2 from its centre.
    zone->triggerZone = box->transform();
    zone->layerMask = engine::LayerMask::FromLayer(3);
    std::vector<std::string> raised;
    zone->OnActiveZone.AddListener([&](const engine::EventArg&) { raised.push_back("active"); });
    zone->OnDesactiveZone.AddListener([&](const engine::EventArg&) { raised.push_back("empty"); });

    zone->CheckZone();
    zone->CheckZone();
    EXPECT_EQ(raised, std::vector<std::string>{"active"});
    EXPECT_TRUE(zone->active);
    // The sphere's near edge is now at 2.5 - 0.25 = 2.25, past the box's side at 2. A centre at
    // 2.1 would still touch it.
    rock->transform()->SetPosition({2.5f, 0.0f, 0.0f});
    zone->CheckZone();
    EXPECT_EQ(raised, (std::vector<std::string>{"active", "empty"}));
    EXPECT_FALSE(zone->active);
    // Only its layers count.
    decor->transform()->SetPosition(Vector3::zero);
    zone->CheckZone();
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(TriggerHelpers, TriggerForwardingRaisesThePlainListThenTheOneWithBothColliders) {
    GameObject* gate = GameObject::Create("Gate");
    auto* self = gate->AddComponent<engine::BoxCollider>();
    auto* forward = gate->AddComponent<OnTriggerEventActions>();
    forward->selfCollider = self;
    auto* other = GameObject::Create("Walker")->AddComponent<engine::SphereCollider>();
    std::vector<std::string> raised;
    forward->OnTriggerEnterUEvent.AddListener([&](const engine::EventArg&) { raised.push_back("enter"); });
    forward->onTriggerEnterEvent.AddListener([&](engine::Collider* a, engine::Collider* b) {
        // Names a swapped or foreign pair in the failure output: the arriving collider must come
        // first and the forwarder's own collider second.
        raised.push_back(a == other && b == self ? "enter pair" : "enter wrong pair");
    });
    forward->onTriggerExitEvent.AddListener([&](engine::Collider* a, engine::Collider* b) {
        raised.push_back(a == other && b == self ? "exit pair" : "exit wrong pair");
    });
    forward->OnTriggerEnter(*other);
    forward->OnTriggerExit(*other);
    EXPECT_EQ(raised, (std::vector<std::string>{"enter", "enter pair", "exit pair"}));
}

}  // namespace
