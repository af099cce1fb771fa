#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// How a query treats trigger colliders; UseGlobal reads Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One hit of a ray or shape cast. A cast that starts inside a collider reports it at
// distance 0 with point = the cast's origin and normal = -direction.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// One contact of a collision, seen from the collider that receives the callback:
// normal points from the other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative while penetrating
};

// What OnCollisionEnter receives: the other collider and its body, the contacts, and
// the other body's velocity minus this one's, both taken before the step that touched.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
};

}  // namespace engine
