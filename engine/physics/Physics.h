#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The single physics world: queries, the manual step and transform sync.
//
// Order: every query returns its hits sorted by distance, ties by the collider's
// creation order (its join order in the world); overlaps by creation order alone. A query
// with more hits than capacity writes the first `capacity` in that order and
// LastQueryTruncated() reads true until the next query.
//
// Initial overlap: a sphere, box or capsule cast that starts overlapping a collider reports
// it at distance 0, point = the cast's origin (a capsule's mid-point), normal = -direction.
// A ray has no volume: it does not report a collider whose volume holds its origin.
//
// Layers: a collider is seen when its object's layer is in layerMask. Disabled colliders
// and those on inactive objects are not in the world at all.
//
// Sync: with autoSyncTransforms (the default) every query first pushes the transforms moved
// since the last sync, which visits every collider. Code that syncs at known points may turn
// it off around many queries (ScopedManualSync): each then costs the broadphase walk and its
// hits only, and sees colliders where the last sync, step or rebuild left them (joins and
// leaves still apply).
class Physics {
public:
    static inline Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = true;
    // Fixed solver iterations per step (determinism: never adaptive).
    static constexpr int kSolverIterations = 10;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results, int capacity,
                               float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // The colliders RaycastNonAlloc would report, without where: in creation order. For a
    // caller that only asks what is in the way; a full buffer holds the nearest ones.
    static int RaycastCollidersNonAlloc(const Vector3& origin, const Vector3& direction, Collider** results,
                                        int capacity, float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Changes whenever what a query on these layers could find changes (a collider on one of
    // them joins, leaves or moves, or the world is built again): the same query, asked again
    // with the same answer, need not be cast again while it holds. Syncs as a query does.
    static uint64_t QueryLayersVersion(int32_t layerMask);

    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* results,
                                  int capacity, float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::identity, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = -5, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               RaycastHit* results, int capacity, const Quaternion& orientation = Quaternion::identity,
                               float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                   const Vector3& direction, RaycastHit* results, int capacity,
                                   float maxDistance = Mathf::Infinity, int32_t layerMask = -5,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Touching counts as overlapping.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results, int capacity,
                                     int32_t layerMask = -1,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                                  const Quaternion& orientation = Quaternion::identity, int32_t layerMask = -1,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius, Collider** results,
                                      int capacity, int32_t layerMask = -1,
                                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The colliders whose bounds (as the broadphase grows them) meet the box lo-hi, in creation
    // order: every collider a query that stays inside the box could report is among them.
    static int OverlapBoundsNonAlloc(const Vector3& lo, const Vector3& hi, Collider** results, int capacity,
                                     int32_t layerMask = -1,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int32_t layerMask = -5,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static bool LastQueryTruncated();
    // Whether a query asked with q reports trigger colliders.
    static bool HitsTriggers(QueryTriggerInteraction q) {
        return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    // Places a and b at the given poses (their own centres and sizes apply) and, when they
    // overlap, gives the direction and distance to move a by to separate them.
    static bool ComputePenetration(Collider* a, const Vector3& posA, const Quaternion& rotA, Collider* b,
                                   const Vector3& posB, const Quaternion& rotB, Vector3& direction, float& distance);

    // Contacts and triggers between the two stop (or resume). Keyed by the colliders
    // themselves, so it survives rebuilds; a collider on a body stops the whole body pair.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);

    // One step of exactly deltaTime: no accumulator, no sub-steps. Then writes the dynamic
    // bodies' poses to their transforms and raises this step's trigger and collision callbacks.
    static void Simulate(float deltaTime);
    // Pushes transforms moved since the last sync into the world. Queries and steps do it first.
    static void SyncTransforms();
    // Rebuilds the whole world in creation order, dropping the solver's caches, so that a
    // round replays exactly. Body velocities are kept.
    static void RebuildWorld();
};

// Turns the per-query sync off while it lives and restores the setting after. For code that
// runs many queries between sync points it keeps itself (the pawn step syncs at its stages).
class ScopedManualSync {
public:
    ScopedManualSync() : was_(Physics::autoSyncTransforms) { Physics::autoSyncTransforms = false; }
    ~ScopedManualSync() { Physics::autoSyncTransforms = was_; }
    ScopedManualSync(const ScopedManualSync&) = delete;
    ScopedManualSync& operator=(const ScopedManualSync&) = delete;

private:
    bool was_;
};

// Gathers the colliders whose bounds meet a box once, for the queries made while it lives:
// a query whose bounds lie inside the box tests only those, any other query walks the whole
// broadphase. Answers are the same either way (same hits, same order); a change of the world
// in between (a sync that moves something, a join, a leave) gathers again. Regions nest.
class ScopedQueryRegion {
public:
    ScopedQueryRegion(const Vector3& center, const Vector3& halfExtents);
    ~ScopedQueryRegion();
    ScopedQueryRegion(const ScopedQueryRegion&) = delete;
    ScopedQueryRegion& operator=(const ScopedQueryRegion&) = delete;
};

}  // namespace engine
