/*
 * Drops stones through a pool of water with the physics steps running, and checks that water kills
 * just the stone whose damage mask contains it. The fixture's helper builds a complete stone and
 * registers it with the level; the test then advances the lane step by step and reads the stones'
 * flags and life.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

namespace zbtest {
namespace {

// Stones dropped on the lane through a pool of water: the physics step's trigger entry reaches
// the stone's own step through its buffer.
class HazardOnTheLane : public PawnLaneFixture {
protected:
    ZBPhysicsHazard* Stone(const Vector3& at, int32_t layerDamage) {
        engine::GameObject* go = engine::GameObject::Create("Stone");
        // The stone is assembled while inactive and switched on once its fields are filled, so its
        // components do not start up half linked.
        go->SetActive(false);
        go->layer = ZBLayer::HazardCollision;
        go->transform()->SetPosition(at);
        auto* solid = go->AddComponent<engine::SphereCollider>();
        solid->radius = 0.5f;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        engine::GameObject* area = engine::GameObject::Create("StoneTrigger", go->transform());
        area->layer = ZBLayer::HazardCollision;
        auto* trigger = area->AddComponent<engine::SphereCollider>();
        trigger->radius = 0.7f;
        trigger->isTrigger = true;
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->lifeController = go->AddComponent<ZBLifeController>();
        auto* hazard = go->AddComponent<ZBPhysicsHazard>();
        hazard->thisTarget = target;
        hazard->hazzardLifeController = target->lifeController;
        hazard->body = rb;
        hazard->collid = solid;
        hazard->trigger = trigger;
        hazard->layerDamage = layerDamage;
        go->SetActive(true);
        ZBLevelContext::Current().RegisterNewPhysicHazzard(hazard, gm_);
        hazard->Init(true);
        return hazard;
    }
};

TEST_F(HazardOnTheLane, AStoneFallingThroughWaterDrownsOnlyWhenWaterHurtsIt) {
    engine::GameObject* water =
        Box("Water", Vector3(10.0f, 3.0f, 2.0f), Vector3(4.0f, 1.0f, 4.0f), ZBLayer::Water, false);
    water->GetComponent<engine::BoxCollider>()->isTrigger = true;
    ZBPhysicsHazard* drowned = Stone(Vector3(9.0f, 6.0f, 2.0f), LayerMaskOf({ZBLayer::Water}));
    // The second stone is the control: same drop height, empty damage mask. The stones are 2 units
    // apart and their triggers have a radius of 0.7, so on a straight fall they do not reach each
    // other.
    ZBPhysicsHazard* dry = Stone(Vector3(11.0f, 6.0f, 2.0f), 0);
    bool fellMoving = false;
    for (int i = 0; i < 60 && !drowned->thisTarget->lifeController->IsDead(); ++i) {
        Steps(1);
        // The flags describe the latest step, so a step in which both were set is remembered here;
        // the loop may end on one where they are not.
        fellMoving = fellMoving || (drowned->isMoving && drowned->isFalling);
    }
    EXPECT_TRUE(fellMoving);
    EXPECT_TRUE(drowned->thisTarget->lifeController->IsDead());
    // The stone is still in the pool when it dies: the entry is evaluated in its own step.
    EXPECT_GT(drowned->transform()->position().y, 2.0f);
    EXPECT_FALSE(dry->thisTarget->lifeController->IsDead());
}

}  // namespace
}  // namespace zbtest
