#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

// Answers sphere sweeps and capsule overlaps that a pawn's step asks more than once with the
// same shape and path, differing only in layers, from one query. Hits come sorted by distance
// then creation order (overlaps by creation order) whatever the filter, so each ask reads its
// own layers off the shared result in the order its own query would give them. Valid only
// while nothing in the physics world moves or joins: the step clears it before and after each
// group of asks.
class ZBSweepMemo {
public:
    void Clear() {
        valid_ = false;
        overlapValid_ = false;
    }

    // Physics::SphereCastNonAlloc for layerMask and q. A miss runs one query for
    // layerMask | wideMask, so later asks for layers in wideMask are answered from it.
    int SphereCast(const engine::Vector3& origin, float radius, const engine::Vector3& direction,
                   engine::RaycastHit* results, int capacity, float maxDistance, int32_t layerMask,
                   engine::QueryTriggerInteraction q, int32_t wideMask);

    // Physics::OverlapCapsuleNonAlloc, shared the same way.
    int OverlapCapsule(const engine::Vector3& point0, const engine::Vector3& point1, float radius,
                       engine::Collider** results, int capacity, int32_t layerMask, engine::QueryTriggerInteraction q,
                       int32_t wideMask);

    // Queries run against the world, for tests.
    int queries() const { return queries_; }

private:
    // Room for every layer of a group; a fuller sweep is not kept, its asks run on their own.
    static constexpr int kCapacity = 128;

    bool Matches(const engine::Vector3& origin, float radius, const engine::Vector3& direction, float maxDistance,
                 int32_t layerMask, bool triggers) const;

    std::array<engine::RaycastHit, kCapacity> hits_{};
    int count_ = 0;
    bool valid_ = false;
    engine::Vector3 origin_, direction_;
    float radius_ = 0.0f, maxDistance_ = 0.0f;
    int32_t mask_ = 0;
    bool triggers_ = false;

    std::array<engine::Collider*, kCapacity> overlaps_{};
    int overlapCount_ = 0;
    bool overlapValid_ = false;
    engine::Vector3 point0_, point1_;
    float overlapRadius_ = 0.0f;
    int32_t overlapMask_ = 0;
    bool overlapTriggers_ = false;

    int queries_ = 0;
};
