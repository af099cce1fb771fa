/*
 * Exercises four small physics helpers on spheres without gravity: switching ragdoll bodies
 * between kinematic and dynamic, pushing body parts, moving an obstacle and dragging a body after
 * its parent. The helpers are stepped by hand. Where a helper acts through a force,
 * Physics::Simulate has to run before the velocity shows it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBPhysicsTestTools.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

class PhysicsTestTools : public zbtest::EngineFixture {
protected:
    // The position is set after parenting and through SetPosition, so `at` is a world position
    // even for a child. Gravity is off, so a velocity read later comes from the helper under test.
    static Rigidbody* Body(const Vector3& at, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Body", parent);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        body->useGravity = false;
        return body;
    }
};

TEST_F(PhysicsTestTools, RagdollManagerAndPartsSwitchEveryBody) {
    auto* manager = GameObject::Create("Ragdoll")->AddComponent<RagdollManager>();
    manager->rb = {Body({0, 0, 0}), Body({2, 0, 0})};
    // Enabling the ragdoll means handing the bodies to physics, so the kinematic flag is the
    // opposite of the argument.
    manager->SetRagdollEnabled(false);
    for (const auto& b : manager->rb) EXPECT_TRUE(b->isKinematic);
    manager->SetRagdollEnabled(true);
    for (const auto& b : manager->rb) EXPECT_FALSE(b->isKinematic);

    auto* parts = GameObject::Create("Parts")->AddComponent<RigidbodyParts>();
    parts->head = Body({0, 2, 0});
    parts->leftLeg = Body({0, 0, 0});  // the other four unset: skipped
    parts->SetKinematic(true);
    EXPECT_TRUE(parts->head->isKinematic && parts->leftLeg->isKinematic);
    // The parts are made dynamic again before they are given a velocity.
    parts->SetKinematic(false);
    parts->ChangeVelocity(Vector3(0, 3, 0));
    EXPECT_EQ(parts->head->velocity(), Vector3(0, 3, 0));
    EXPECT_EQ(parts->leftLeg->velocity(), Vector3(0, 3, 0));
}

TEST_F(PhysicsTestTools, ExplosionFadesWithDistanceAndStopsAtTheRadius) {
    auto* parts = GameObject::Create("Parts")->AddComponent<RigidbodyParts>();
    parts->head = Body({1, 0, 0});
    parts->chest = Body({4, 0, 0});
    parts->rightArm = Body({6, 0, 0});  // outside the radius
    // Brings the positions just set on the transforms into the physics world before the blast.
    engine::Physics::SyncTransforms();
    parts->AddExplosionForce(10.0f, Vector3::zero, 5.0f, 0.0f, engine::ForceMode::VelocityChange);
    EXPECT_NEAR(parts->head->velocity().x, 8.0f, 1e-4f);  // 10 × (1 − 1/5)
    // At distance 4 of 5 a fifth is left: 10 × (1 − 4/5) = 2.
    EXPECT_NEAR(parts->chest->velocity().x, 2.0f, 1e-4f);
    EXPECT_EQ(parts->rightArm->velocity(), Vector3::zero);
}

TEST_F(PhysicsTestTools, ObstacleMovesAlongItsOwnForward) {
    GameObject* go = GameObject::Create("Obstacle");
    // A yaw of 90 degrees turns forward from +z to +x, so 2 units a second for 0.5 s give 1 unit
    // along x.
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* mover = go->AddComponent<MoveObstacle>();
    mover->speed = 2.0f;
    mover->Step(0.5f);
    const Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(PhysicsTestTools, ConfigurableJointPullsTheBodyAfterItsParent) {
    GameObject* parent = GameObject::Create("Parent");
    Rigidbody* body = Body({0, 0, 0}, parent->transform());
    auto* joint = body->gameObject()->AddComponent<CharacterConfigurableJoint>();
    joint->thisParent = parent->transform();
    joint->thisRigidbody = body;
    engine::Physics::SyncTransforms();
    // This first step also records the parent's position, which the next one compares against.
    joint->Step();  // parent still at the origin: no push
    parent->transform()->SetPosition(Vector3(0.1f, 0, 0));
    joint->Step();
    EXPECT_EQ(joint->parentPosLastFrame, Vector3(0.1f, 0, 0));
    engine::Physics::Simulate(0.02f);
    // Here (0 − 0.1) × 100 = −10 along x, and the test relies on the sign alone.
    EXPECT_LT(body->velocity().x, 0.0f);  // (last − now) × 100 points back where the parent was
}

}  // namespace
