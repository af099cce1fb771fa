#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::Bt;
using bullet::Pose;
using bullet::Vec;

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

bool truncated = false;

struct QueryFilter {
    int32_t mask = -1;
    bool triggers = true;
    bool Accepts(const Collider* c) const {
        return c && c->enabled() && ((static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u) &&
               c->gameObject()->layer >= 0 && c->gameObject()->layer < 32 && (triggers || !c->isTrigger);
    }
};

QueryFilter MakeFilter(int32_t mask, QueryTriggerInteraction q) {
    return {mask, q == QueryTriggerInteraction::Collide ||
                      (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers)};
}

struct Hit {
    Collider* collider;
    float distance;
    Vector3 point, normal;
};

// Keeps the nearest hit of each collider (a mesh reports one per triangle).
struct HitSet {
    std::map<Collider*, size_t> index;  // looked up only, never iterated
    std::vector<Hit> hits;
    void Add(const Hit& h) {
        auto [it, fresh] = index.emplace(h.collider, hits.size());
        if (fresh)
            hits.push_back(h);
        else if (h.distance < hits[it->second].distance)
            hits[it->second] = h;
    }
};

Collider* ColliderOfProxy(const btBroadphaseProxy* proxy) {
    return PhysicsWorld::Instance().ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    float length = 0;
    Vector3 origin, dir;
    HitSet* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(ColliderOfProxy(proxy)); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Instance().ColliderOf(r.m_collisionObject);
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float d = r.m_hitFraction * length;
        out->Add({c, d, origin + dir * d, Vec(n).normalized()});
        return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    HitSet* out = nullptr;
    // Already reported at distance 0; sweeping a shape that starts inside is the costly case.
    const std::vector<Collider*>* inside = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOfProxy(proxy);
        return filter.Accepts(c) && std::find(inside->begin(), inside->end(), c) == inside->end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::Instance().ColliderOf(r.m_hitCollisionObject);
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        out->Add({c, r.m_hitFraction * length, Vec(r.m_hitPointLocal), Vec(n).normalized()});
        return m_closestHitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && filter.Accepts(ColliderOfProxy(proxy));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::Instance().ColliderOf(other);
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

btCollisionWorld* Ready() {
    PhysicsWorld& w = PhysicsWorld::Instance();
    if (Physics::autoSyncTransforms)
        w.Sync();
    else
        w.Prepare();
    return w.QueryWorld();
}

// Bullet works in fractions of the cast: an unbounded cast is cut where the world ends,
// so the fraction keeps its precision.
float Reach(btCollisionWorld* world, const Vector3& origin, float extent, float maxDistance) {
    btVector3 lo, hi;
    world->getBroadphase()->getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return std::min(maxDistance, 1.0f);
    const Vector3 c = Vec((lo + hi) * 0.5f), h = Vec((hi - lo) * 0.5f);
    const float reach = (origin - c).magnitude() + h.magnitude() + extent + 1.0f;
    return std::min(maxDistance, reach);
}

bool ByDistance(const Hit& a, const Hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->CreationOrder() < b.collider->CreationOrder();
}

int Emit(std::vector<Hit>& hits, RaycastHit* results, int capacity) {
    std::sort(hits.begin(), hits.end(), ByDistance);
    const int n = std::min(static_cast<int>(hits.size()), std::max(capacity, 0));
    truncated = static_cast<int>(hits.size()) > n;
    for (int i = 0; i < n; ++i) results[i] = {hits[i].collider, hits[i].point, hits[i].normal, hits[i].distance};
    return n;
}

int Emit(std::vector<Collider*>& found, Collider** results, int capacity) {
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    const int n = std::min(static_cast<int>(found.size()), std::max(capacity, 0));
    truncated = static_cast<int>(found.size()) > n;
    std::copy_n(found.begin(), n, results);
    return n;
}

std::vector<Hit> RayHits(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter) {
    std::vector<Hit> none;
    btCollisionWorld* world = Ready();
    const Vector3 dir = direction.normalized();
    if (!world || dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return none;
    const float length = Reach(world, origin, 0.0f, maxDistance);
    HitSet set;
    RayCollector cb;
    cb.filter = filter;
    cb.length = length;
    cb.origin = origin;
    cb.dir = dir;
    cb.out = &set;
    world->rayTest(Bt(origin), Bt(origin + dir * length), cb);
    // A ray has no volume: the collider it starts in (or on) is not a hit.
    std::erase_if(set.hits, [&](const Hit& h) {
        const auto kind = h.collider->WorldShape().kind;
        if (kind == ColliderShape::Kind::TriangleMesh) return false;
        if (kind == ColliderShape::Kind::ConvexMesh) return h.distance <= 0.0f;
        return h.collider->ClosestPoint(origin) == origin;
    });
    for (Hit& h : set.hits) h.point = origin + dir * h.distance;
    return std::move(set.hits);
}

// The query world's objects whose bounds meet the box, through the broadphase tree.
struct Candidates : btBroadphaseAabbCallback {
    QueryFilter filter;
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.Accepts(ColliderOfProxy(proxy)))
            out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// A sphere or capsule as its core segment (a sphere's is a point) and radius, in world space.
struct RoundCore {
    btVector3 a, b;
    float radius = 0.0f;
    bool Read(const btCollisionShape& shape, const btTransform& pose) {
        const btVector3 o = pose.getOrigin();
        switch (shape.getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                a = b = o;
                radius = static_cast<const btSphereShape&>(shape).getRadius();
                return true;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(shape);
                const btVector3 h = pose.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
                a = o - h;
                b = o + h;
                radius = c.getRadius();
                return true;
            }
            default: return false;
        }
    }
};

// Squared distance between segments p0-p1 and q0-q1 (either may be a point): minimise over
// the two segment parameters, clamping one and re-solving the other at the ends.
float SegmentDistanceSq(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a > kTiny || e > kTiny) {
        if (a <= kTiny) {
            t = std::clamp(f / e, 0.0f, 1.0f);
        } else {
            const float c = d1.dot(r);
            if (e <= kTiny) {
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else {
                const float b = d1.dot(d2), denom = a * e - b * b;
                s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
                t = (b * s + f) / e;
                if (t < 0.0f) {
                    t = 0.0f;
                    s = std::clamp(-c / a, 0.0f, 1.0f);
                } else if (t > 1.0f) {
                    t = 1.0f;
                    s = std::clamp((b - c) / a, 0.0f, 1.0f);
                }
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Spheres and capsules (pawns against pawns) overlap when their cores are no further apart
// than the two radii. Other convex against convex is a yes-or-no question that GJK answers on the shapes' cores (a
// sphere's centre, a capsule's segment; boxes and hulls have no margin): they overlap when
// the cores meet or are no further apart than the two margins. A full contact test would
// also run EPA for the depth, which costs most when shapes overlap deeply, as in a crowd.
// Touching counts; meshes, and the rare case GJK gives up on, take the full contact test.
std::vector<Collider*> Overlaps(btCollisionWorld* world, btCollisionShape& shape, const btTransform& pose,
                                QueryFilter filter) {
    std::vector<Collider*> found;
    if (!world) return found;
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    std::vector<const btCollisionObject*> candidates;
    Candidates near;
    near.filter = filter;
    near.out = &candidates;
    world->getBroadphase()->aabbTest(lo, hi, near);
    if (candidates.empty()) return found;

    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector full;
    full.filter = filter;
    full.self = &probe;
    full.out = &found;
    const auto* convex = shape.isConvex() ? static_cast<const btConvexShape*>(&shape) : nullptr;
    RoundCore probeCore, otherCore;
    const bool round = probeCore.Read(shape, pose);
    for (const btCollisionObject* obj : candidates) {
        const btCollisionShape* other = obj->getCollisionShape();
        if (round && otherCore.Read(*other, obj->getWorldTransform())) {
            const float reach = probeCore.radius + otherCore.radius;
            if (SegmentDistanceSq(probeCore.a, probeCore.b, otherCore.a, otherCore.b) <= reach * reach)
                found.push_back(PhysicsWorld::Instance().ColliderOf(obj));
            continue;
        }
        if (convex && other->isConvex()) {
            const auto* b = static_cast<const btConvexShape*>(other);
            const btTransform& at = obj->getWorldTransform();
            btGjkEpaSolver2::sResults r;
            const btVector3 guess = at.getOrigin() - pose.getOrigin();
            if (btGjkEpaSolver2::Distance(convex, pose, b, at, guess, r)) {
                if (r.distance <= convex->getMargin() + b->getMargin())
                    found.push_back(PhysicsWorld::Instance().ColliderOf(obj));
                continue;
            }
            if (r.status == btGjkEpaSolver2::sResults::Penetrating) {
                found.push_back(PhysicsWorld::Instance().ColliderOf(obj));
                continue;
            }
        }
        world->contactPairTest(&probe, const_cast<btCollisionObject*>(obj), full);
    }
    return found;
}

std::vector<Hit> SweepHits(btConvexShape& shape, const Vector3& origin, const Quaternion& rot, float extent,
                           const Vector3& direction, float maxDistance, QueryFilter filter) {
    std::vector<Hit> none;
    btCollisionWorld* world = Ready();
    const Vector3 dir = direction.normalized();
    if (!world || dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return none;
    const btTransform from = Pose(origin, rot);
    // Initial overlaps first: they are reported at distance 0 whatever the sweep says.
    std::vector<Collider*> inside = Overlaps(world, shape, from, filter);
    HitSet set;
    for (Collider* c : inside) set.hits.push_back({c, 0.0f, origin, -dir});
    for (size_t i = 0; i < set.hits.size(); ++i) set.index.emplace(set.hits[i].collider, i);
    const float length = Reach(world, origin, extent, maxDistance);
    if (length > 0.0f) {
        HitSet swept;
        SweepCollector cb;
        cb.filter = filter;
        cb.length = length;
        cb.out = &swept;
        cb.inside = &inside;
        world->convexSweepTest(&shape, from, Pose(origin + dir * length, rot), cb, 0.0f);
        for (const Hit& h : swept.hits)
            if (!set.index.count(h.collider)) set.Add(h);
    }
    return std::move(set.hits);
}

// A capsule between two sphere centres, as Bullet's y capsule turned onto p0 -> p1.
struct CapsuleProbe {
    btCapsuleShape shape;
    Vector3 center;
    Quaternion rot;
    CapsuleProbe(const Vector3& p0, const Vector3& p1, float radius)
        : shape(radius, (p1 - p0).magnitude()), center((p0 + p1) * 0.5f) {
        const Vector3 axis = p1 - p0;
        rot = axis.sqrMagnitude() > 0.0f ? Quaternion::FromToRotation(Vector3::up, axis) : Quaternion::identity;
    }
};

btBoxShape BoxProbe(const Vector3& halfExtents) {
    btBoxShape box(Bt(Vector3(Mathf::Abs(halfExtents.x), Mathf::Abs(halfExtents.y), Mathf::Abs(halfExtents.z))));
    box.setMargin(0.0f);
    return box;
}

bool First(std::vector<Hit> hits, RaycastHit& hit) {
    if (hits.empty()) return false;
    std::sort(hits.begin(), hits.end(), ByDistance);
    hit = {hits[0].collider, hits[0].point, hits[0].normal, hits[0].distance};
    return true;
}

}  // namespace

bool Physics::LastQueryTruncated() { return truncated; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    return First(RayHits(origin, direction, maxDistance, MakeFilter(layerMask, q)), hit);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results, int capacity,
                             float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Hit> hits = RayHits(origin, direction, maxDistance, MakeFilter(layerMask, q));
    return Emit(hits, results, capacity);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    btSphereShape shape(Mathf::Abs(radius));
    return First(SweepHits(shape, origin, Quaternion::identity, radius, direction, maxDistance, MakeFilter(layerMask, q)),
                 hit);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* results,
                                int capacity, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    btSphereShape shape(Mathf::Abs(radius));
    std::vector<Hit> hits =
        SweepHits(shape, origin, Quaternion::identity, radius, direction, maxDistance, MakeFilter(layerMask, q));
    return Emit(hits, results, capacity);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    btBoxShape shape = BoxProbe(halfExtents);
    return First(SweepHits(shape, center, orientation, halfExtents.magnitude(), direction, maxDistance,
                           MakeFilter(layerMask, q)),
                 hit);
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             RaycastHit* results, int capacity, const Quaternion& orientation, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction q) {
    btBoxShape shape = BoxProbe(halfExtents);
    std::vector<Hit> hits = SweepHits(shape, center, orientation, halfExtents.magnitude(), direction, maxDistance,
                                      MakeFilter(layerMask, q));
    return Emit(hits, results, capacity);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    CapsuleProbe p(point1, point2, Mathf::Abs(radius));
    return First(SweepHits(p.shape, p.center, p.rot, (point2 - point1).magnitude() + radius, direction, maxDistance,
                           MakeFilter(layerMask, q)),
                 hit);
}

int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                 const Vector3& direction, RaycastHit* results, int capacity, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction q) {
    CapsuleProbe p(point1, point2, Mathf::Abs(radius));
    std::vector<Hit> hits = SweepHits(p.shape, p.center, p.rot, (point2 - point1).magnitude() + radius, direction,
                                      maxDistance, MakeFilter(layerMask, q));
    return Emit(hits, results, capacity);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results, int capacity,
                                   int32_t layerMask, QueryTriggerInteraction q) {
    btCollisionWorld* world = Ready();
    btSphereShape shape(Mathf::Abs(radius));
    std::vector<Collider*> found = Overlaps(world, shape, Pose(position, Quaternion::identity), MakeFilter(layerMask, q));
    return Emit(found, results, capacity);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                                const Quaternion& orientation, int32_t layerMask, QueryTriggerInteraction q) {
    btCollisionWorld* world = Ready();
    btBoxShape shape = BoxProbe(halfExtents);
    std::vector<Collider*> found = Overlaps(world, shape, Pose(center, orientation), MakeFilter(layerMask, q));
    return Emit(found, results, capacity);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius, Collider** results,
                                    int capacity, int32_t layerMask, QueryTriggerInteraction q) {
    btCollisionWorld* world = Ready();
    CapsuleProbe p(point0, point1, Mathf::Abs(radius));
    std::vector<Collider*> found = Overlaps(world, p.shape, Pose(p.center, p.rot), MakeFilter(layerMask, q));
    return Emit(found, results, capacity);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int32_t layerMask, QueryTriggerInteraction q) {
    btCollisionWorld* world = Ready();
    btSphereShape shape(Mathf::Abs(radius));
    truncated = false;
    return !Overlaps(world, shape, Pose(position, Quaternion::identity), MakeFilter(layerMask, q)).empty();
}

bool Physics::ComputePenetration(Collider* a, const Vector3& posA, const Quaternion& rotA, Collider* b,
                                 const Vector3& posB, const Quaternion& rotB, Vector3& direction, float& distance) {
    direction = Vector3::zero;
    distance = 0.0f;
    if (!a || !b || !a->transform() || !b->transform()) return false;
    btCollisionWorld* world = Ready();
    if (!world) return false;
    // Each collider's own shape and scale, placed at the given pose instead of its transform's.
    auto place = [](Collider& c, const Vector3& pos, const Quaternion& rot, std::unique_ptr<btTriangleMesh>& mesh,
                    btCollisionObject& obj) {
        const ColliderShape s = c.WorldShape();
        const Vector3 center = Vector3::Scale(c.LocalCenter(), c.transform()->lossyScale());
        auto shape = bullet::MakeShape(s, mesh);
        if (shape) obj.setWorldTransform(Pose(pos + rot * center, rot));
        return shape;
    };
    std::unique_ptr<btTriangleMesh> meshA, meshB;
    btCollisionObject objA, objB;
    auto shapeA = place(*a, posA, rotA, meshA, objA);
    auto shapeB = place(*b, posB, rotB, meshB, objB);
    if (!shapeA || !shapeB) return false;
    objA.setCollisionShape(shapeA.get());
    objB.setCollisionShape(shapeB.get());

    struct Deepest : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* a = nullptr;
        float depth = 0.0f;
        btVector3 normal{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() < -depth) {
                depth = -cp.getDistance();
                // The normal points from the second object towards the first.
                normal = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    } cb;
    cb.a = &objA;
    world->contactPairTest(&objA, &objB, cb);
    if (!(cb.depth > 0.0f)) return false;
    direction = Vec(cb.normal).normalized();
    distance = cb.depth;
    return true;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a && b && a != b) PhysicsWorld::Instance().SetIgnored(*a, *b, ignore);
}

void Physics::Simulate(float deltaTime) { PhysicsWorld::Instance().Step(deltaTime); }
void Physics::SyncTransforms() { PhysicsWorld::Instance().Sync(); }
void Physics::RebuildWorld() { PhysicsWorld::Instance().Rebuild(); }

}  // namespace engine
