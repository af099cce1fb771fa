#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBodies.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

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
    // The layer first, from the entry's own object pointer: most candidates a crowd's queries
    // turn away are on other layers, and so their colliders are never read.
    bool Accepts(const QueryShape& q) const {
        const GameObject* owner = q.owner;
        if (!owner) return false;
        const int layer = owner->layer;
        if (!(((static_cast<uint32_t>(mask) >> (layer & 31)) & 1u) && layer >= 0 && layer < 32)) return false;
        const Collider* c = q.collider;
        return c && c->enabled() && (triggers || !c->isTrigger);
    }
};

QueryFilter MakeFilter(int32_t mask, QueryTriggerInteraction q) {
    return {mask, Physics::HitsTriggers(q)};
}

struct Hit {
    Collider* collider;
    float distance;
    Vector3 point, normal;
};

// Reused by every query, so a query allocates nothing once they have grown. Queries never
// nest (no callback reaches user code).
struct Scratch {
    std::vector<int> candidates;  // entries of the built world
    std::vector<Hit> hits;
    std::vector<Collider*> found;
};
Scratch& Scratchpad() {
    static Scratch s;
    return s;
}

// An entry with its bounds and its collider's layer bit (0 for none a query accepts), so a
// query filters a region's candidates in one linear pass without reading the colliders it
// cannot take. The layer is read when the region gathers: nothing in the short stretch of
// queries a region serves changes a layer, and each candidate is still filtered as it is now.
struct Leaf {
    int entry;
    uint32_t layerBit;
    Vector3 lo, hi;
};

uint32_t LayerBit(const QueryShape& q) {
    const int layer = q.owner ? q.owner->layer : -1;
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

struct Region {
    Vector3 lo, hi;
    uint64_t version = 0;  // of the world when gathered; 0 before the first query
    uint64_t serial = 0;   // which region this is, for what is kept while it lives
    std::vector<Leaf> leaves;
};
std::vector<Region> regions;  // reused; the first `regionDepth` are live
size_t regionDepth = 0;
uint64_t regionSerial = 0;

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
    // The reach below is never less than extent + 1 (sums of non-negative floats only grow),
    // so a short cast keeps its length without the world's bounds. An empty world, where the
    // reach is 1, has nothing to hit whatever the length.
    if (maxDistance <= extent + 1.0f) return maxDistance;
    btVector3 lo, hi;
    world->getBroadphase()->getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return std::min(maxDistance, 1.0f);
    const Vector3 c = Vec((lo + hi) * 0.5f), h = Vec((hi - lo) * 0.5f);
    const float reach = (origin - c).magnitude() + h.magnitude() + extent + 1.0f;
    return std::min(maxDistance, reach);
}

// Inclusive, so touching shapes stay candidates. The bounds are the broadphase's own (the
// shape's, grown by the contact threshold), which every narrow-phase hit lies within.
bool Touches(const Vector3& aLo, const Vector3& aHi, const Vector3& lo, const Vector3& hi) {
    return aLo.x <= hi.x && aHi.x >= lo.x && aLo.y <= hi.y && aHi.y >= lo.y && aLo.z <= hi.z && aHi.z >= lo.z;
}

struct RayLeaves : btBroadphaseRayCallback {
    std::vector<int>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
        return true;
    }
};

// The entries whose leaves the segment meets, grown by [aabbMin, aabbMax]; for long casts.
void GatherAlong(btCollisionWorld* world, const Vector3& from, const Vector3& to, const btVector3& aabbMin,
                 const btVector3& aabbMax, std::vector<int>& out) {
    RayLeaves cb;
    cb.out = &out;
    const btVector3 span = Bt(to) - Bt(from);
    const btVector3 dir = span.length2() > 0.0f ? span.normalized() : btVector3(1, 0, 0);
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = dir.dot(span);
    world->getBroadphase()->rayTest(Bt(from), Bt(to), cb, aabbMin, aabbMax);
}

// The entries whose bounds meet the box: from the live region when it holds the box,
// otherwise from the grid. Both give the same set, so answers never depend on which.
// mask: the layers the query takes; a region leaves out the others (the grid does not).
std::vector<int>& Near(const Vector3& lo, const Vector3& hi, int32_t mask) {
    PhysicsWorld& pw = PhysicsWorld::Instance();
    std::vector<int>& out = Scratchpad().candidates;
    out.clear();
    if (regionDepth > 0) {
        Region& r = regions[regionDepth - 1];
        if (r.lo.x <= lo.x && r.lo.y <= lo.y && r.lo.z <= lo.z && hi.x <= r.hi.x && hi.y <= r.hi.y &&
            hi.z <= r.hi.z) {
            if (r.version != pw.Version()) {
                pw.Grid().Gather(r.lo, r.hi, out);
                r.leaves.clear();
                for (int e : out) {
                    const QueryShape& q = pw.Shape(e);
                    r.leaves.push_back({e, LayerBit(q), q.lo, q.hi});
                }
                out.clear();
                r.version = pw.Version();
            }
            const auto layers = static_cast<uint32_t>(mask);
            for (const Leaf& leaf : r.leaves)
                if ((leaf.layerBit & layers) != 0 && Touches(leaf.lo, leaf.hi, lo, hi)) out.push_back(leaf.entry);
            return out;
        }
    }
    pw.Grid().Gather(lo, hi, out);
    return out;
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

bool First(const std::vector<Hit>& hits, RaycastHit& hit) {
    if (hits.empty()) return false;
    const Hit& h = *std::min_element(hits.begin(), hits.end(), ByDistance);
    hit = {h.collider, h.point, h.normal, h.distance};
    return true;
}

// The nearest hit on one object (a mesh reports one per triangle; the first nearest stays).
struct NearestRay : btCollisionWorld::RayResultCallback {
    bool hit = false;
    float fraction = 0.0f;
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (!hit || r.m_hitFraction < fraction) {
            hit = true;
            fraction = r.m_hitFraction;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;  // stays 1: every hit along the ray is wanted
    }
};

struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    bool hit = false;
    float fraction = 0.0f;
    btVector3 point, normal;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (!hit || r.m_hitFraction < fraction) {
            hit = true;
            fraction = r.m_hitFraction;
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }
};

// Casts longer than this gather their candidates along the path, not in its bounds.
constexpr float kLongCast = 16.0f;

// The candidates of a ray from origin to `to`: a short ray takes the box gather of its
// bounds, as a short cast does: the same hits, as every collider the ray meets has bounds
// that meet the ray's. Shorter than a cast's limit, so a slanted ray's bounds stay a few cells.
std::vector<int>& RayCandidates(btCollisionWorld* world, const Vector3& origin, const Vector3& to, float length,
                                int32_t mask) {
    if (length <= kLongCast * 0.5f) return Near(Vector3::Min(origin, to), Vector3::Max(origin, to), mask);
    std::vector<int>& near = Scratchpad().candidates;
    near.clear();
    GatherAlong(world, origin, to, btVector3(0, 0, 0), btVector3(0, 0, 0), near);
    return near;
}

// Bullet's ray test against one candidate.
bool RayHit(const QueryShape& q, const Vector3& origin, const Vector3& dir, float length, const btTransform& from,
            const btTransform& end, Hit& out) {
    NearestRay cb;
    btCollisionWorld::rayTestSingle(from, end, q.object, q.object->getCollisionShape(), q.object->getWorldTransform(),
                                    cb);
    if (!cb.hit) return false;
    const float d = cb.fraction * length;
    // A ray has no volume: the collider it starts in (or on) is not a hit.
    const auto kind = q.object->getCollisionShape()->getShapeType();
    if (kind == CONVEX_HULL_SHAPE_PROXYTYPE) {
        if (d <= 0.0f) return false;
    } else if (kind != TRIANGLE_MESH_SHAPE_PROXYTYPE && q.collider->ClosestPoint(origin) == origin) {
        return false;
    }
    out = {q.collider, d, origin + dir * d, Vec(cb.normal).normalized()};
    return true;
}

// A ray as its candidates are tested: its reach cut to the world's, and Bullet's end poses.
struct RayPath {
    Vector3 origin, dir;
    float length;
    btTransform from, end;
};

// Calls visit(candidate, ray) for each collider the filter accepts whose bounds the ray may meet.
template <class Visit>
void ForRayCandidates(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                      Visit&& visit) {
    btCollisionWorld* world = Ready();
    const Vector3 dir = direction.normalized();
    if (!world || dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return;
    PhysicsWorld& pw = PhysicsWorld::Instance();
    const float length = Reach(world, origin, 0.0f, maxDistance);
    const Vector3 to = origin + dir * length;
    const RayPath ray{origin, dir, length, Pose(origin, Quaternion::identity), Pose(to, Quaternion::identity)};
    for (int e : RayCandidates(world, origin, to, length, filter.mask)) {
        const QueryShape& q = pw.Shape(e);
        if (filter.Accepts(q)) visit(q, ray);
    }
}

void RayHits(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
             std::vector<Hit>& hits) {
    hits.clear();
    ForRayCandidates(origin, direction, maxDistance, filter, [&](const QueryShape& q, const RayPath& ray) {
        Hit h;
        if (RayHit(q, ray.origin, ray.dir, ray.length, ray.from, ray.end, h)) hits.push_back(h);
    });
}

// Bullet's ray test ends its advance within a centimetre of a surface (its GJK tolerance is
// 1e-4 squared), so the closed form decides a ray vs a round shape only where that
// tolerance, with room for rounding, cannot change the answer.
constexpr float kRayBand = 0.05f;

// The colliders a ray hits, as RayHits finds them, without their distances: round shapes
// the ray clearly misses or enters are told in closed form, the rest by Bullet.
void RayColliders(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                  std::vector<Collider*>& found) {
    found.clear();
    ForRayCandidates(origin, direction, maxDistance, filter, [&](const QueryShape& q, const RayPath& ray) {
        if (q.kind == QueryShape::Kind::Round) {
            const shapes::Sure meet = shapes::RayEnters(ray.origin, ray.dir, ray.length, q.round, kRayBand);
            if (meet == shapes::Sure::No) return;
            if (meet == shapes::Sure::Yes) {
                found.push_back(q.collider);
                return;
            }
        }
        Hit h;
        if (RayHit(q, ray.origin, ray.dir, ray.length, ray.from, ray.end, h)) found.push_back(q.collider);
    });
}

// A cast or overlap shape: Bullet's view of it for the general tests, and the closed-form
// view where it has one.
struct Probe {
    enum class Kind { Sphere, Capsule, Box } kind;
    btConvexShape* shape;
    btTransform pose;
    shapes::Round round;
    shapes::Box box;
};

Probe SphereProbe(btSphereShape& shape, const Vector3& center, float radius) {
    return {Probe::Kind::Sphere, &shape, Pose(center, Quaternion::identity), {center, center, radius}, {}};
}

struct CapsuleShape {
    btCapsuleShape shape;
    Vector3 center;
    Quaternion rot;
    // A capsule between two sphere centres, as Bullet's y capsule turned onto p0 -> p1.
    CapsuleShape(const Vector3& p0, const Vector3& p1, float radius)
        : shape(radius, (p1 - p0).magnitude()), center((p0 + p1) * 0.5f) {
        const Vector3 axis = p1 - p0;
        rot = axis.sqrMagnitude() > 0.0f ? Quaternion::FromToRotation(Vector3::up, axis) : Quaternion::identity;
    }
};

Probe CapsuleProbe(CapsuleShape& c, const Vector3& p0, const Vector3& p1, float radius) {
    return {Probe::Kind::Capsule, &c.shape, Pose(c.center, c.rot), {p0, p1, radius}, {}};
}

btBoxShape BoxShape(const Vector3& halfExtents) {
    btBoxShape box(Bt(Vector3(Mathf::Abs(halfExtents.x), Mathf::Abs(halfExtents.y), Mathf::Abs(halfExtents.z))));
    box.setMargin(0.0f);
    return box;
}

Probe BoxProbe(btBoxShape& shape, const Vector3& center, const Quaternion& rot) {
    Probe p{Probe::Kind::Box, &shape, Pose(center, rot), {}, {}};
    p.box.center = center;
    p.box.axis[0] = rot * Vector3::right;
    p.box.axis[1] = rot * Vector3::up;
    p.box.axis[2] = rot * Vector3::forward;
    p.box.half = Vec(shape.getHalfExtentsWithMargin());
    return p;
}

struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.0f) touching = true;
        return 0;
    }
};

// GJK's answers for two boxes hold to about 1e-4; the separating axis test decides a pair
// only when it stays apart grown by this, or overlaps shrunk by it.
constexpr float kBoxBand = 0.01f;

// The answer for a box probe against a box collider, kept for the same probe (bit for bit)
// and the collider's shape and pose as they were (its serial): a trigger volume resting on
// the board asks about the same tiles step after step, touching ones among them, which only
// Bullet's test answers.
struct BoxPairAnswer {
    uint64_t serial = 0;
    btTransform pose;
    Vector3 half;
    bool overlaps = false;
};
// Four ways a set, so a few colliders whose serials share a set do not push each other out
// step after step.
struct BoxPairSet {
    std::array<BoxPairAnswer, 4> ways;
    uint8_t next = 0;
};
std::array<BoxPairSet, 64> boxPairAnswers;

bool SamePose(const btTransform& a, const btTransform& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::memcmp(&a.getBasis()[i][j], &b.getBasis()[i][j], sizeof(float)) != 0) return false;
    for (int i = 0; i < 3; ++i)
        if (std::memcmp(&a.getOrigin()[i], &b.getOrigin()[i], sizeof(float)) != 0) return false;
    return true;
}

// Spheres, capsules and boxes against each other in closed form (boxes against boxes unless
// they nearly touch).
// Other convex pairs are a yes-or-no question that GJK answers on the shapes' cores (boxes
// and hulls have no margin): they overlap when the cores meet or are no further apart than
// the two margins. A full contact test would also run EPA for the depth, which costs most
// when shapes overlap deeply. Touching counts; meshes, and the rare case GJK gives up on,
// take the full contact test.
bool Overlaps(btCollisionWorld* world, const Probe& p, const QueryShape& q) {
    const bool round = p.kind != Probe::Kind::Box;
    if (q.kind == QueryShape::Kind::Round)
        return round ? shapes::Overlap(p.round, q.round) : shapes::Overlap(q.round, p.box);
    if (q.kind == QueryShape::Kind::Box && round) return shapes::Overlap(p.round, q.box);
    BoxPairAnswer* kept = nullptr;
    auto keep = [&](bool overlaps) {
        if (kept) *kept = {q.serial, p.pose, p.box.half, overlaps};
        return overlaps;
    };
    if (q.kind == QueryShape::Kind::Box) {
        BoxPairSet& set = boxPairAnswers[q.serial % boxPairAnswers.size()];
        for (const BoxPairAnswer& a : set.ways)
            if (a.serial == q.serial && SamePose(a.pose, p.pose) &&
                std::memcmp(&a.half, &p.box.half, sizeof(Vector3)) == 0)
                return a.overlaps;
        kept = &set.ways[set.next];
        set.next = static_cast<uint8_t>((set.next + 1) % set.ways.size());
        const shapes::Sure sure = shapes::BoxesOverlap(p.box, q.box, kBoxBand);
        if (sure != shapes::Sure::Unsure) return keep(sure == shapes::Sure::Yes);
    }
    const btCollisionShape* other = q.object->getCollisionShape();
    if (other->isConvex()) {
        const auto* b = static_cast<const btConvexShape*>(other);
        const btTransform& at = q.object->getWorldTransform();
        btGjkEpaSolver2::sResults r;
        const btVector3 guess = at.getOrigin() - p.pose.getOrigin();
        if (btGjkEpaSolver2::Distance(p.shape, p.pose, b, at, guess, r))
            return keep(r.distance <= p.shape->getMargin() + b->getMargin());
        if (r.status == btGjkEpaSolver2::sResults::Penetrating) return keep(true);
    }
    btCollisionObject probe;
    probe.setCollisionShape(p.shape);
    probe.setWorldTransform(p.pose);
    AnyContact cb;
    world->contactPairTest(&probe, q.object, cb);
    return keep(cb.touching);
}

void Bounds(const Probe& p, Vector3& lo, Vector3& hi) {
    btVector3 a, b;
    p.shape->getAabb(p.pose, a, b);
    lo = Vec(a);
    hi = Vec(b);
}

void OverlapHits(const Probe& p, QueryFilter filter, std::vector<Collider*>& found) {
    found.clear();
    btCollisionWorld* world = Ready();
    if (!world) return;
    PhysicsWorld& pw = PhysicsWorld::Instance();
    Vector3 lo, hi;
    Bounds(p, lo, hi);
    for (int e : Near(lo, hi, filter.mask)) {
        const QueryShape& q = pw.Shape(e);
        if (filter.Accepts(q) && Overlaps(world, p, q)) found.push_back(q.collider);
    }
}

// A capsule's overlap without Bullet's capsule (a rotation onto its axis, a shape, their
// bounds) unless a candidate needs it: spheres, capsules and boxes answer in closed form. Its
// bounds are its own, widened so rounding never leaves out a shape the tests accept; more
// candidates change nothing, as each is tested.
constexpr float kCapsuleBoundsSlack = 0.01f;

void OverlapCapsuleHits(const Vector3& p0, const Vector3& p1, float radius, QueryFilter filter,
                        std::vector<Collider*>& found) {
    found.clear();
    btCollisionWorld* world = Ready();
    if (!world) return;
    PhysicsWorld& pw = PhysicsWorld::Instance();
    const shapes::Round round{p0, p1, radius};
    const float pad = radius + kCapsuleBoundsSlack;
    const Vector3 lo = Vector3::Min(p0, p1) - Vector3(pad, pad, pad);
    const Vector3 hi = Vector3::Max(p0, p1) + Vector3(pad, pad, pad);
    std::optional<CapsuleShape> shape;
    for (int e : Near(lo, hi, filter.mask)) {
        const QueryShape& q = pw.Shape(e);
        if (!filter.Accepts(q)) continue;
        bool hit;
        if (q.kind == QueryShape::Kind::Round) {
            hit = shapes::Overlap(round, q.round);
        } else if (q.kind == QueryShape::Kind::Box) {
            hit = shapes::Overlap(round, q.box);
        } else {
            if (!shape) shape.emplace(p0, p1, radius);
            hit = Overlaps(world, CapsuleProbe(*shape, p0, p1, radius), q);
        }
        if (hit) found.push_back(q.collider);
    }
}

// Initial overlaps are reported at distance 0 whatever a sweep would say; the others are
// swept in closed form for a sphere against spheres, capsules and boxes, by Bullet otherwise.
void SweepHits(const Probe& p, const Vector3& origin, float extent, const Vector3& direction, float maxDistance,
               QueryFilter filter, std::vector<Hit>& hits) {
    hits.clear();
    btCollisionWorld* world = Ready();
    const Vector3 dir = direction.normalized();
    if (!world || dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return;
    PhysicsWorld& pw = PhysicsWorld::Instance();
    const float length = Reach(world, origin, extent, maxDistance);
    Vector3 lo, hi;
    Bounds(p, lo, hi);
    const Vector3 travel = dir * std::max(length, 0.0f);
    const Vector3 sweptLo = Vector3::Min(lo, lo + travel), sweptHi = Vector3::Max(hi, hi + travel);
    std::vector<int>* near;
    if (length <= kLongCast) {
        near = &Near(sweptLo, sweptHi, filter.mask);
    } else {
        near = &Scratchpad().candidates;
        near->clear();
        GatherAlong(world, origin, origin + travel, Bt(lo - origin), Bt(hi - origin), *near);
    }
    const btTransform to = btTransform(p.pose.getBasis(), Bt(origin + travel));
    // A sphere's cast reaches no round shape whose core lies beyond the cast's length and both
    // radii; the slack keeps the sweep's rounding on the side of testing.
    const float reach = p.round.radius + length;
    for (int e : *near) {
        const QueryShape& q = pw.Shape(e);
        if (!filter.Accepts(q)) continue;
        if (p.kind == Probe::Kind::Sphere && q.kind == QueryShape::Kind::Round) {
            // Overlaps' own test, its distance kept for the reach below.
            float s, t;
            const float d2 = shapes::SegmentDistanceSq(p.round.a, p.round.b, q.round.a, q.round.b, s, t);
            const float touch = p.round.radius + q.round.radius;
            if (d2 <= touch * touch) {
                hits.push_back({q.collider, 0.0f, origin, -dir});
                continue;
            }
            const float far = reach + q.round.radius;
            if (!(length > 0.0f) || d2 > far * far * 1.001f + 1.0e-3f) continue;
            shapes::Contact c;
            if (shapes::SweepSphere(origin, p.round.radius, dir, length, q.round, c))
                hits.push_back({q.collider, c.distance, c.point, c.normal});
            continue;
        }
        if (Overlaps(world, p, q)) {
            hits.push_back({q.collider, 0.0f, origin, -dir});
            continue;
        }
        if (!(length > 0.0f)) continue;
        shapes::Contact c;
        if (p.kind == Probe::Kind::Sphere && q.kind == QueryShape::Kind::Box) {
            if (shapes::SweepSphere(origin, p.round.radius, dir, length, q.box, c))
                hits.push_back({q.collider, c.distance, c.point, c.normal});
            continue;
        }
        NearestSweep cb;
        btCollisionWorld::objectQuerySingle(p.shape, p.pose, to, q.object, q.object->getCollisionShape(),
                                            q.object->getWorldTransform(), cb, 0.0f);
        if (cb.hit) hits.push_back({q.collider, cb.fraction * length, Vec(cb.point), Vec(cb.normal).normalized()});
    }
}

// A collider's shape placed at a pose (its own centre and scale applied), in closed form.
// False for hulls and meshes.
bool PlaceSolid(const Collider& c, const Vector3& pos, const Quaternion& rot, bool& isRound, shapes::Round& round,
                shapes::Box& box) {
    // Only the sizes: the pose is the caller's, so the transform's own is never derived.
    const Vector3 scale = c.transform()->lossyScale();
    const ColliderShape s = c.SizedShape(scale);
    const Vector3 center = pos + rot * Vector3::Scale(c.LocalCenter(), scale);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            isRound = true;
            round = {center, center, s.radius};
            return true;
        case ColliderShape::Kind::Capsule: {
            const Vector3 local = s.direction == 0 ? Vector3::right : s.direction == 2 ? Vector3::forward : Vector3::up;
            const Vector3 h = (rot * local) * s.halfSegment;
            isRound = true;
            round = {center - h, center + h, s.radius};
            return true;
        }
        case ColliderShape::Kind::Box:
            isRound = false;
            box.center = center;
            box.axis[0] = rot * Vector3::right;
            box.axis[1] = rot * Vector3::up;
            box.axis[2] = rot * Vector3::forward;
            box.half = s.halfExtents;
            return true;
        default: return false;
    }
}

// The first collider of ComputePenetration placed at its pose, kept while one region lives:
// a pawn's step tests its own capsule at one pose against each neighbour in turn. Held while
// the collider, the pose (bit for bit) and its transform chain's stamp are the same; nothing
// in the queries a region serves resizes a collider.
struct PlacedMemo {
    const Collider* collider = nullptr;
    uint64_t region = 0, stamp = 0;
    Vector3 pos;
    Quaternion rot;
    bool solid = false, isRound = false;
    shapes::Round round;
    shapes::Box box;
};
PlacedMemo placedMemo;

bool PlaceSolidKept(const Collider& c, const Vector3& pos, const Quaternion& rot, bool& isRound,
                    shapes::Round& round, shapes::Box& box) {
    if (regionDepth == 0) return PlaceSolid(c, pos, rot, isRound, round, box);
    PlacedMemo& m = placedMemo;
    const uint64_t region = regions[regionDepth - 1].serial;
    const uint64_t stamp = c.transform()->ChainChangeStamp();
    if (m.collider != &c || m.region != region || m.stamp != stamp || std::memcmp(&m.pos, &pos, sizeof pos) != 0 ||
        std::memcmp(&m.rot, &rot, sizeof rot) != 0) {
        m.collider = &c;
        m.region = region;
        m.stamp = stamp;
        m.pos = pos;
        m.rot = rot;
        m.solid = PlaceSolid(c, pos, rot, m.isRound, m.round, m.box);
    }
    isRound = m.isRound;
    round = m.round;
    box = m.box;
    return m.solid;
}

}  // namespace

bool Physics::LastQueryTruncated() { return truncated; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    std::vector<Hit>& hits = Scratchpad().hits;
    RayHits(origin, direction, maxDistance, MakeFilter(layerMask, q), hits);
    return First(hits, hit);
}

uint64_t Physics::QueryLayersVersion(int32_t layerMask) {
    Ready();
    return PhysicsWorld::Instance().LayersVersion(layerMask);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results, int capacity,
                             float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Hit>& hits = Scratchpad().hits;
    RayHits(origin, direction, maxDistance, MakeFilter(layerMask, q), hits);
    return Emit(hits, results, capacity);
}

int Physics::RaycastCollidersNonAlloc(const Vector3& origin, const Vector3& direction, Collider** results, int capacity,
                                      float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*>& found = Scratchpad().found;
    const QueryFilter filter = MakeFilter(layerMask, q);
    RayColliders(origin, direction, maxDistance, filter, found);
    if (static_cast<int>(found.size()) > std::max(capacity, 0)) {
        // A full buffer keeps the nearest, by the ray's own distances.
        std::vector<Hit>& hits = Scratchpad().hits;
        RayHits(origin, direction, maxDistance, filter, hits);
        std::sort(hits.begin(), hits.end(), ByDistance);
        const size_t n = std::min(hits.size(), static_cast<size_t>(std::max(capacity, 0)));
        found.clear();
        for (size_t i = 0; i < n; ++i) found.push_back(hits[i].collider);
        const int count = Emit(found, results, capacity);
        truncated = hits.size() > n;
        return count;
    }
    return Emit(found, results, capacity);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    btSphereShape shape(Mathf::Abs(radius));
    std::vector<Hit>& hits = Scratchpad().hits;
    SweepHits(SphereProbe(shape, origin, Mathf::Abs(radius)), origin, radius, direction, maxDistance,
              MakeFilter(layerMask, q), hits);
    return First(hits, hit);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* results,
                                int capacity, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    btSphereShape shape(Mathf::Abs(radius));
    std::vector<Hit>& hits = Scratchpad().hits;
    SweepHits(SphereProbe(shape, origin, Mathf::Abs(radius)), origin, radius, direction, maxDistance,
              MakeFilter(layerMask, q), hits);
    return Emit(hits, results, capacity);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    btBoxShape shape = BoxShape(halfExtents);
    std::vector<Hit>& hits = Scratchpad().hits;
    SweepHits(BoxProbe(shape, center, orientation), center, halfExtents.magnitude(), direction, maxDistance,
              MakeFilter(layerMask, q), hits);
    return First(hits, hit);
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             RaycastHit* results, int capacity, const Quaternion& orientation, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction q) {
    btBoxShape shape = BoxShape(halfExtents);
    std::vector<Hit>& hits = Scratchpad().hits;
    SweepHits(BoxProbe(shape, center, orientation), center, halfExtents.magnitude(), direction, maxDistance,
              MakeFilter(layerMask, q), hits);
    return Emit(hits, results, capacity);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
    truncated = false;
    CapsuleShape c(point1, point2, Mathf::Abs(radius));
    std::vector<Hit>& hits = Scratchpad().hits;
    SweepHits(CapsuleProbe(c, point1, point2, Mathf::Abs(radius)), c.center, (point2 - point1).magnitude() + radius,
              direction, maxDistance, MakeFilter(layerMask, q), hits);
    return First(hits, hit);
}

int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                 const Vector3& direction, RaycastHit* results, int capacity, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction q) {
    CapsuleShape c(point1, point2, Mathf::Abs(radius));
    std::vector<Hit>& hits = Scratchpad().hits;
    SweepHits(CapsuleProbe(c, point1, point2, Mathf::Abs(radius)), c.center, (point2 - point1).magnitude() + radius,
              direction, maxDistance, MakeFilter(layerMask, q), hits);
    return Emit(hits, results, capacity);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results, int capacity,
                                   int32_t layerMask, QueryTriggerInteraction q) {
    btSphereShape shape(Mathf::Abs(radius));
    std::vector<Collider*>& found = Scratchpad().found;
    OverlapHits(SphereProbe(shape, position, Mathf::Abs(radius)), MakeFilter(layerMask, q), found);
    return Emit(found, results, capacity);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                                const Quaternion& orientation, int32_t layerMask, QueryTriggerInteraction q) {
    btBoxShape shape = BoxShape(halfExtents);
    std::vector<Collider*>& found = Scratchpad().found;
    OverlapHits(BoxProbe(shape, center, orientation), MakeFilter(layerMask, q), found);
    return Emit(found, results, capacity);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius, Collider** results,
                                    int capacity, int32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*>& found = Scratchpad().found;
    OverlapCapsuleHits(point0, point1, Mathf::Abs(radius), MakeFilter(layerMask, q), found);
    return Emit(found, results, capacity);
}

int Physics::OverlapBoundsNonAlloc(const Vector3& lo, const Vector3& hi, Collider** results, int capacity,
                                   int32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*>& found = Scratchpad().found;
    found.clear();
    if (Ready()) {
        const QueryFilter filter = MakeFilter(layerMask, q);
        PhysicsWorld& pw = PhysicsWorld::Instance();
        for (int e : Near(lo, hi, filter.mask)) {
            const QueryShape& s = pw.Shape(e);
            if (filter.Accepts(s)) found.push_back(s.collider);
        }
    }
    return Emit(found, results, capacity);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int32_t layerMask, QueryTriggerInteraction q) {
    btSphereShape shape(Mathf::Abs(radius));
    std::vector<Collider*>& found = Scratchpad().found;
    OverlapHits(SphereProbe(shape, position, Mathf::Abs(radius)), MakeFilter(layerMask, q), found);
    truncated = false;
    return !found.empty();
}

bool Physics::ComputePenetration(Collider* a, const Vector3& posA, const Quaternion& rotA, Collider* b,
                                 const Vector3& posB, const Quaternion& rotB, Vector3& direction, float& distance) {
    direction = Vector3::zero;
    distance = 0.0f;
    if (!a || !b || !a->transform() || !b->transform()) return false;
    btCollisionWorld* world = Ready();
    if (!world) return false;

    bool roundA = false, roundB = false;
    shapes::Round ra, rb;
    shapes::Box ba, bb;
    if (PlaceSolidKept(*a, posA, rotA, roundA, ra, ba) && PlaceSolid(*b, posB, rotB, roundB, rb, bb) &&
        (roundA || roundB)) {
        bool hit;
        if (roundA && roundB) {
            hit = shapes::Penetration(ra, rb, direction, distance);
        } else if (roundA) {
            hit = shapes::Penetration(ra, bb, direction, distance);
        } else {
            hit = shapes::Penetration(rb, ba, direction, distance);
            direction = -direction;
        }
        if (hit && distance > 0.0f) return true;
        direction = Vector3::zero;
        distance = 0.0f;
        return false;
    }

    // Each collider's own built shape and scale, placed at the given pose instead of its
    // transform's; one is made only for a collider outside the world.
    PhysicsWorld& pw = PhysicsWorld::Instance();
    std::unique_ptr<btTriangleMesh> meshA, meshB;
    std::unique_ptr<btCollisionShape> madeA, madeB;
    auto shapeOf = [&](Collider& c, std::unique_ptr<btCollisionShape>& made, std::unique_ptr<btTriangleMesh>& mesh) {
        if (const btCollisionShape* built = pw.BuiltShape(c)) return const_cast<btCollisionShape*>(built);
        made = bullet::MakeShape(c.WorldShape(), mesh);
        return made.get();
    };
    btCollisionShape* shapeA = shapeOf(*a, madeA, meshA);
    btCollisionShape* shapeB = shapeOf(*b, madeB, meshB);
    if (!shapeA || !shapeB) return false;
    auto poseOf = [](Collider& c, const Vector3& pos, const Quaternion& rot) {
        const Vector3 center = Vector3::Scale(c.LocalCenter(), c.transform()->lossyScale());
        return Pose(pos + rot * center, rot);
    };
    btCollisionObject objA, objB;
    objA.setCollisionShape(shapeA);
    objB.setCollisionShape(shapeB);
    objA.setWorldTransform(poseOf(*a, posA, rotA));
    objB.setWorldTransform(poseOf(*b, posB, rotB));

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

ScopedQueryRegion::ScopedQueryRegion(const Vector3& center, const Vector3& halfExtents) {
    if (regions.size() <= regionDepth) regions.emplace_back();
    Region& r = regions[regionDepth++];
    r.lo = center - halfExtents;
    r.hi = center + halfExtents;
    r.version = 0;  // gathered by the first query that fits
    r.serial = ++regionSerial;
}

ScopedQueryRegion::~ScopedQueryRegion() { --regionDepth; }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a && b && a != b) PhysicsWorld::Instance().SetIgnored(*a, *b, ignore);
}

void Physics::Simulate(float deltaTime) { PhysicsWorld::Instance().Step(deltaTime); }
void Physics::SyncTransforms() { PhysicsWorld::Instance().Sync(); }
void Physics::RebuildWorld() { PhysicsWorld::Instance().Rebuild(); }
const std::vector<Rigidbody*>& PhysicsBodies() { return PhysicsWorld::Instance().bodies(); }

}  // namespace engine
