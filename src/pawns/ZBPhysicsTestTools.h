#pragma once

// Small components for ragdoll and physical-animation test scenes. No game code uses them;
// they act only when placed in a scene.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Transform;
}

// Switches a set of bodies between animation (kinematic) and physics (dynamic).
class RagdollManager : public engine::Script {
    ZB_TYPE(RagdollManager, engine::Script)
public:
    std::vector<engine::Ref<engine::Rigidbody>> rb;

    void Fields(engine::FieldVisitor& v) override;
    void SetRagdollEnabled(bool newEnable);
};

// The six main bodies of a test character, driven together.
class RigidbodyParts : public engine::Script {
    ZB_TYPE(RigidbodyParts, engine::Script)
public:
    engine::Ref<engine::Rigidbody> head;
    engine::Ref<engine::Rigidbody> chest;
    engine::Ref<engine::Rigidbody> rightArm;
    engine::Ref<engine::Rigidbody> leftArm;
    engine::Ref<engine::Rigidbody> rightLeg;
    engine::Ref<engine::Rigidbody> leftLeg;

    void Fields(engine::FieldVisitor& v) override;
    void SetKinematic(bool state);
    void ChangeVelocity(const engine::Vector3& velocity);
    // Pushes each body away from position, fading to nothing at radious; upModifier lowers the
    // blast point so bodies are thrown upwards too. A radious of zero or less does not fade.
    void AddExplosionForce(float force, const engine::Vector3& position, float radious, float upModifier,
                           engine::ForceMode mode);

private:
    template <class F> void ForEach(F&& f) const;
};

// Drags its body after its parent: each frame a force of the parent's last move × 100.
class CharacterConfigurableJoint : public engine::Script {
    ZB_TYPE(CharacterConfigurableJoint, engine::Script)
public:
    engine::Transform* thisParent = nullptr;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Vector3 parentPosLastFrame;

    void Fields(engine::FieldVisitor& v) override;
    void Step();

protected:
    void Awake() override;
    void Update() override { Step(); }
};

// Slides along its own forward axis at a steady speed, for obstacles in test scenes.
class MoveObstacle : public engine::Script {
    ZB_TYPE(MoveObstacle, engine::Script)
public:
    float speed = 0.0f;  // units per second

    void Fields(engine::FieldVisitor& v) override;
    void Step(float deltaTime);

protected:
    void Update() override;
};

// A marker for ragdoll test scenes; it does nothing.
class TestRagdoll : public engine::Script {
    ZB_TYPE(TestRagdoll, engine::Script)
public:
    void Fields(engine::FieldVisitor&) override {}
};
