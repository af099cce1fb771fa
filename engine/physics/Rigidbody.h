#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / time^2, applied over the next step
    Acceleration,    // distance / time^2, mass ignored, over the next step
    Impulse,         // mass * distance / time, now
    VelocityChange,  // distance / time, mass ignored, now
};

// World axes the solver may not move or turn the body along.
enum RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

// A simulated body made of the colliders on its object and on children without a body
// of their own. Its pose is its object's; centerOfMass is relative to that pose.
class Rigidbody final : public Component {
    ZB_TYPE(Rigidbody, Component)
public:
    float mass = 1.0f;
    float drag = 0.0f;          // per second: v *= max(0, 1 - drag * dt) each step
    float angularDrag = 0.05f;  // the same for the angular velocity
    Vector3 centerOfMass;       // local to the object
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // A body of what only shows (a dropped hat): it and its colliders never join this world,
    // which the simulation steps and replays; the DebrisWorld moves it instead.
    bool presentationOnly = false;

    ~Rigidbody() override;
    void Fields(FieldVisitor& v) override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Recomputes the inertia from the current colliders and mass.
    void ResetInertiaTensor();

    // Kinematic bodies reach the pose at the end of the next step, pushing what is in the
    // way; dynamic bodies are placed at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

private:
    friend class PhysicsWorld;
    uint32_t joinId_ = 0;
    int entry_ = -1;
    // Kept while the body is not built, and carried across rebuilds.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool sleeping_ = false;
    bool hasMoveTarget_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
};

}  // namespace engine
