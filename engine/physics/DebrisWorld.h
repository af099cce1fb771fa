#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// A physics world of its own for what only shows: dropped clothes and weapons. Its bodies
// (`Rigidbody::presentationOnly`) land on and bounce off the simulation's colliders, copied in
// as fixed objects around each moving body, but the simulation's world never holds, steps or
// rebuilds for them, so a replay does not depend on whether anything was drawn. It is made on
// the first Add (a run that draws nothing never makes one) and steps on the frame clock in
// fixed steps of its own.
class DebrisWorld {
public:
    static constexpr float kStep = 1.0f / 240.0f;

    static DebrisWorld& Instance();
    // Null until something was added.
    static DebrisWorld* IfMade();
    // Drops every body and copied collider (tests; a scene change keeps nothing alive).
    static void Reset();

    ~DebrisWorld();

    // The body joins dynamic with its collider's shape as the transforms stand now, with its
    // mass, drag and gravity, meeting the simulation's colliders on layerMask's layers. A body
    // already in is left as it is.
    void Add(Rigidbody& rb, Collider& collider, int32_t layerMask = -1);
    void Remove(Rigidbody& rb);
    bool Contains(const Rigidbody& rb) const;
    int BodyCount() const;

    // An impulse pushing the body away from centre (lowered by upwardsModifier, so it also
    // lifts), scaled down linearly to nothing at radius from the centre; nothing past it.
    // A radius of 0 pushes at full force whatever the distance.
    void AddExplosionImpulse(Rigidbody& rb, float force, const Vector3& centre, float radius,
                             float upwardsModifier);
    void SetVelocity(Rigidbody& rb, const Vector3& velocity);
    Vector3 Velocity(const Rigidbody& rb) const;
    // True once the body has stopped and gone to sleep.
    bool IsResting(const Rigidbody& rb) const;

    // Runs the fixed steps due in dt and writes the bodies' poses to their transforms.
    void Advance(float dt);
    uint64_t Steps() const;

private:
    DebrisWorld();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
