// The closed-form sphere, capsule and box tests against Bullet's general ones, on seeded
// random small cases: same hit or miss, distance, point and normal for casts; same overlap
// sets; same penetration direction and depth. Cases within a hair of grazing are left out:
// Bullet's iterative answers are only good to about a millimetre there.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace zbtest {
namespace {

using engine::Collider;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using engine::bullet::Bt;
using engine::bullet::Pose;
using engine::bullet::Vec;

constexpr float kDistanceTol = 2e-3f;
constexpr float kNormalTol = 2e-2f;
constexpr float kGraze = 2e-3f;  // cases closer than this to a touch are not compared
constexpr int kCases = 400;

// Portable across standard libraries: mt19937 is specified, distributions are not.
class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    Vector3 InBox(float h) { return {Uniform(-h, h), Uniform(-h, h), Uniform(-h, h)}; }
    Vector3 Direction() {
        for (;;) {
            const Vector3 v = InBox(1.0f);
            if (v.sqrMagnitude() > 0.01f && v.sqrMagnitude() <= 1.0f) return v.normalized();
        }
    }
    Quaternion Rotation() { return Quaternion::Euler(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)); }

private:
    std::mt19937 rng_;
};

// Bullet's own view of the world for the reference answers: the same shapes at the same poses.
struct Reference {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    struct Placed {
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape;
        btCollisionObject object;
    };
    std::unique_ptr<Placed> Place(const Collider& c) {
        auto p = std::make_unique<Placed>();
        const engine::ColliderShape s = c.WorldShape();
        p->shape = engine::bullet::MakeShape(s, p->mesh);
        p->object.setCollisionShape(p->shape.get());
        p->object.setWorldTransform(Pose(s.position, s.rotation));
        return p;
    }

    // Deepest contact of a against b: depth > 0 when penetrating, and the normal to move a by.
    float Contact(btCollisionObject& a, btCollisionObject& b, btVector3& normal) {
        struct Deepest : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* a = nullptr;
            float separation = 1e30f;
            btVector3 normal{0, 0, 0};
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                if (cp.getDistance() < separation) {
                    separation = cp.getDistance();
                    normal = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                }
                return 0;
            }
        } cb;
        cb.a = &a;
        world.contactPairTest(&a, &b, cb);
        normal = cb.normal;
        return -cb.separation;
    }
};

// Case i's place: on a grid near the origin, so float precision stays fine.
Vector3 Spot(int i) {
    return {30.0f * static_cast<float>(i % 10), 30.0f * static_cast<float>(i / 10 % 10), 30.0f * static_cast<float>(i / 100)};
}

class PhysicsFastPath : public PhysicsFixture {
protected:
    // One target per case, each far from the others, so every query meets only its own.
    Collider* Target(Dice& dice, int i) {
        engine::GameObject* go = Object(("t" + std::to_string(i)).c_str(), Spot(i));
        go->transform()->SetRotation(dice.Rotation());
        switch (dice.Pick(3)) {
            case 0: {
                auto* s = go->AddComponent<engine::SphereCollider>();
                s->radius = dice.Uniform(0.1f, 1.5f);
                return s;
            }
            case 1: {
                auto* c = go->AddComponent<engine::CapsuleCollider>();
                c->radius = dice.Uniform(0.1f, 0.8f);
                c->height = 2.0f * c->radius + dice.Uniform(0.0f, 2.5f);
                c->direction = dice.Pick(3);
                return c;
            }
            default: {
                auto* b = go->AddComponent<engine::BoxCollider>();
                b->size = {dice.Uniform(0.1f, 3.0f), dice.Uniform(0.1f, 3.0f), dice.Uniform(0.1f, 3.0f)};
                return b;
            }
        }
    }
    static btCollisionObject* QueryObjectOf(const Collider& c) {
        engine::PhysicsWorld& w = engine::PhysicsWorld::Instance();
        w.Sync();
        const btCollisionObjectArray& all = w.QueryWorld()->getCollisionObjectArray();
        for (int k = 0; k < all.size(); ++k)
            if (w.ColliderOf(all[k]) == &c) return all[k];
        return nullptr;
    }
    Reference ref;
};

// A round shape against a box answers as the nearest-point search does, also where it skips
// the search (a core end inside the box, a core wholly beyond one face): cores placed all
// around boxes near and far from the origin, with radii at, just under and just over the
// distance the search finds.
TEST(ShapeOverlaps, ARoundShapeOnABoxAnswersAsItsNearestPoint) {
    namespace shapes = engine::shapes;
    Dice dice(20261231);
    int hits = 0, misses = 0;
    for (int i = 0; i < 20000; ++i) {
        shapes::Box box;
        const Vector3 offset = i % 4 == 0 ? dice.InBox(2000.0f) : dice.InBox(5.0f);
        box.center = offset;
        const Quaternion q = i % 3 == 0 ? Quaternion::identity : dice.Rotation();
        box.axis[0] = q * Vector3::right;
        box.axis[1] = q * Vector3::up;
        box.axis[2] = q * Vector3::forward;
        box.half = {dice.Uniform(0.05f, 2), dice.Uniform(0.05f, 2), dice.Uniform(0.05f, 2)};
        shapes::Round round;
        round.a = offset + dice.InBox(4.0f);
        round.b = dice.Pick(5) == 0 ? round.a : offset + dice.InBox(4.0f);
        Vector3 onSegment, onBox;
        const float d2 = shapes::SegmentBoxDistanceSq(round.a, round.b, box, onSegment, onBox);
        const float d = std::sqrt(d2);
        switch (dice.Pick(4)) {
            case 0: round.radius = dice.Uniform(0, 3); break;
            case 1: round.radius = d; break;
            case 2: round.radius = std::nextafter(d, 0.0f); break;
            default: round.radius = d * (1.0f + dice.Uniform(-1e-3f, 1e-3f)); break;
        }
        const bool expected = d2 <= round.radius * round.radius;
        ASSERT_EQ(shapes::Overlap(round, box), expected) << "case " << i;
        (expected ? hits : misses)++;
    }
    // Both answers well represented, so neither early answer went untested.
    EXPECT_GT(hits, 5000);
    EXPECT_GT(misses, 5000);
}

TEST_F(PhysicsFastPath, SphereCastsMatchBulletsSweep) {
    Dice dice(1234);
    int hits = 0, misses = 0, inside = 0;
    for (int i = 0; i < kCases; ++i) {
        Collider* target = Target(dice, i);
        const Vector3 at = target->WorldShape().position;
        const float r = dice.Uniform(0.05f, 1.0f);
        const Vector3 origin = at + dice.Direction() * dice.Uniform(0.5f, 4.0f);
        // Mostly towards the target, some past it.
        const Vector3 dir = ((at + dice.InBox(1.5f)) - origin).normalized();
        const float length = dice.Uniform(0.05f, 5.0f);
        SCOPED_TRACE("case " + std::to_string(i));

        auto placed = ref.Place(*target);
        btSphereShape probe(r);
        btCollisionObject start;
        start.setCollisionShape(&probe);
        start.setWorldTransform(Pose(origin, Quaternion::identity));
        btVector3 n;
        const float startDepth = ref.Contact(start, placed->object, n);
        if (std::abs(startDepth) < kGraze) continue;

        btCollisionWorld::ClosestConvexResultCallback sweep(Bt(origin), Bt(origin + dir * length));
        if (startDepth < 0.0f)
            btCollisionWorld::objectQuerySingle(&probe, Pose(origin, Quaternion::identity),
                                                Pose(origin + dir * length, Quaternion::identity), &placed->object,
                                                placed->shape.get(), placed->object.getWorldTransform(), sweep, 0.0f);
        // Where the sweep ends, so cases that stop a hair short of the target are left out.
        btCollisionObject end;
        end.setCollisionShape(&probe);
        end.setWorldTransform(Pose(origin + dir * length, Quaternion::identity));
        const float endDepth = ref.Contact(end, placed->object, n);
        if (startDepth < 0.0f && !sweep.hasHit() && std::abs(endDepth) < kGraze) continue;

        RaycastHit out[2];
        const int got = Physics::SphereCastNonAlloc(origin, r, dir, out, 2, length, -1, QueryTriggerInteraction::Collide);
        if (startDepth > 0.0f) {
            ++inside;
            ASSERT_EQ(got, 1);
            EXPECT_EQ(out[0].distance, 0.0f);
            EXPECT_EQ(out[0].point, origin);
            EXPECT_TRUE(Vector3::Approximately(out[0].normal, -dir, 1e-6f));
            continue;
        }
        if (!sweep.hasHit()) {
            // A hit Bullet does not see can only be a graze: the path passes within kGraze.
            if (got == 1) {
                btCollisionObject there;
                there.setCollisionShape(&probe);
                there.setWorldTransform(Pose(origin + dir * out[0].distance, Quaternion::identity));
                EXPECT_LT(std::abs(ref.Contact(there, placed->object, n)), kGraze);
            }
            ++misses;
            continue;
        }
        ++hits;
        ASSERT_EQ(got, 1);
        EXPECT_EQ(out[0].collider, target);
        // Bullet stops its advance within a millimetre of the surface, which at a glancing
        // angle is further along the path: compare the gap across the surface.
        const float along = sweep.m_closestHitFraction * length;
        const float across = std::abs(Vector3::Dot(out[0].normal, dir));
        EXPECT_GE(out[0].distance, along - kDistanceTol);
        EXPECT_LT((out[0].distance - along) * across, kDistanceTol);
        EXPECT_TRUE(Vector3::Approximately(out[0].point, Vec(sweep.m_hitPointWorld), kDistanceTol))
            << "point " << out[0].point.x << "," << out[0].point.y << "," << out[0].point.z;
        EXPECT_TRUE(Vector3::Approximately(out[0].normal, Vec(sweep.m_hitNormalWorld).normalized(), kNormalTol));
    }
    // The table covers every outcome.
    EXPECT_GT(hits, kCases / 10);
    EXPECT_GT(misses, kCases / 10);
    EXPECT_GT(inside, kCases / 20);
}

// A cast is not tested against round shapes out of its reach; one that ends a hair past its
// hit on a sphere or capsule still finds it, at the distance a long cast gives.
TEST_F(PhysicsFastPath, SphereCastsEndingJustPastARoundShapeHitIt) {
    Dice dice(4321);
    int checked = 0;
    for (int i = 0; i < kCases; ++i) {
        Collider* target = Target(dice, i);
        const Vector3 at = target->WorldShape().position;
        const float r = dice.Uniform(0.05f, 1.0f);
        const Vector3 origin = at + dice.Direction() * dice.Uniform(2.5f, 6.0f);
        const Vector3 dir = ((at + dice.InBox(1.0f)) - origin).normalized();
        if (target->WorldShape().kind == engine::ColliderShape::Kind::Box) continue;
        SCOPED_TRACE("case " + std::to_string(i));
        RaycastHit far;
        if (!Physics::SphereCast(origin, r, dir, far, 100.0f) || far.distance <= 0.0f) continue;
        for (const float past : {1e-5f, 1e-3f, 0.1f}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::SphereCast(origin, r, dir, hit, far.distance + past)) << past;
            EXPECT_EQ(hit.distance, far.distance);
        }
        ++checked;
    }
    EXPECT_GT(checked, kCases / 4);
}

// A ray asked only for what it meets answers round shapes in closed form where Bullet's
// iterative test cannot disagree, and asks Bullet elsewhere: every case must name the same
// colliders as the full ray, grazes, starts on the surface and ends at it included.
TEST_F(PhysicsFastPath, RaysAskedWhatTheyMeetMatchBulletsRayTest) {
    Dice dice(777);
    constexpr int kRaysPerTarget = 24;
    int hits = 0, misses = 0, inside = 0;
    for (int i = 0; i < kCases; ++i) {
        Collider* target = Target(dice, i);
        const engine::ColliderShape shape = target->WorldShape();
        const Vector3 at = shape.position;
        const bool round = shape.kind != engine::ColliderShape::Kind::Box;
        const Vector3 axis = shape.kind == engine::ColliderShape::Kind::Capsule ? shape.Axis() : Vector3::up;
        for (int k = 0; k < kRaysPerTarget; ++k) {
            Vector3 origin, dir;
            float length;
            if (round && k % 2 == 1) {
                // Past the surface by a few centimetres either way, where the closed form hands over.
                const Vector3 core = at + axis * (shape.halfSegment * dice.Uniform(-1.2f, 1.2f));
                const Vector3 side = Vector3::Cross(axis, dice.Direction()).normalized();
                const Vector3 pass = core + side * (shape.radius + dice.Uniform(-0.15f, 0.15f));
                dir = Vector3::Cross(side, dice.Direction()).normalized();
                origin = pass - dir * dice.Uniform(0.0f, 3.0f);
                length = dice.Uniform(0.05f, 6.0f);
            } else {
                origin = at + dice.Direction() * dice.Uniform(0.1f, 4.0f);
                dir = ((at + dice.InBox(1.5f)) - origin).normalized();
                length = dice.Uniform(0.05f, 6.0f);
            }
            SCOPED_TRACE("case " + std::to_string(i) + " ray " + std::to_string(k));
            RaycastHit full[2];
            const int want =
                Physics::RaycastNonAlloc(origin, dir, full, 2, length, -1, QueryTriggerInteraction::Collide);
            Collider* met[2] = {};
            const int got =
                Physics::RaycastCollidersNonAlloc(origin, dir, met, 2, length, -1, QueryTriggerInteraction::Collide);
            ASSERT_EQ(got, want);
            if (got == 1) {
                EXPECT_EQ(met[0], full[0].collider);
            }
            if (want == 1) {
                ++hits;
            } else if (target->ClosestPoint(origin) == origin) {
                ++inside;
            } else {
                ++misses;
            }
        }
    }
    EXPECT_GT(hits, kCases * kRaysPerTarget / 10);
    EXPECT_GT(misses, kCases * kRaysPerTarget / 10);
    EXPECT_GT(inside, kCases * kRaysPerTarget / 50);
}

// A full buffer keeps the nearest the ray meets, as the full ray's would.
TEST_F(PhysicsFastPath, RaysAskedWhatTheyMeetKeepTheNearestWhenFull) {
    std::vector<Collider*> row;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* go = Object(("c" + std::to_string(i)).c_str(), {static_cast<float>(4 - i) * 1.5f, 0, 0});
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        row.push_back(c);
    }
    Collider* met[3] = {};
    const int got = Physics::RaycastCollidersNonAlloc({-1, 0, 0}, Vector3::right, met, 3, 20.0f);
    EXPECT_TRUE(Physics::LastQueryTruncated());
    // The three nearest are the last made, and come in creation order.
    ASSERT_EQ(got, 3);
    EXPECT_EQ(met[0], row[2]);
    EXPECT_EQ(met[1], row[3]);
    EXPECT_EQ(met[2], row[4]);
    EXPECT_EQ(Physics::RaycastCollidersNonAlloc({-1, 0, 0}, Vector3::right, met, 3, 2.0f), 1);
    EXPECT_FALSE(Physics::LastQueryTruncated());
}

TEST_F(PhysicsFastPath, OverlapsMatchBulletsContacts) {
    Dice dice(99);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < kCases; ++i) {
        Collider* target = Target(dice, i);
        const Vector3 at = target->WorldShape().position + dice.InBox(2.0f);
        const int kind = dice.Pick(3);
        SCOPED_TRACE("case " + std::to_string(i) + " probe " + std::to_string(kind));
        auto placed = ref.Place(*target);

        std::unique_ptr<btConvexShape> probe;
        btTransform pose;
        Collider* found[2];
        int got = 0;
        if (kind == 0) {
            const float r = dice.Uniform(0.05f, 1.2f);
            probe = std::make_unique<btSphereShape>(r);
            pose = Pose(at, Quaternion::identity);
            got = Physics::OverlapSphereNonAlloc(at, r, found, 2);
        } else if (kind == 1) {
            const float r = dice.Uniform(0.05f, 0.8f);
            const Vector3 half = dice.Direction() * dice.Uniform(0.0f, 1.2f);
            probe = std::make_unique<btCapsuleShape>(r, 2.0f * half.magnitude());
            const Quaternion rot =
                half.sqrMagnitude() > 0.0f ? Quaternion::FromToRotation(Vector3::up, half) : Quaternion::identity;
            pose = Pose(at, rot);
            got = Physics::OverlapCapsuleNonAlloc(at - half, at + half, r, found, 2);
        } else {
            const Vector3 half(dice.Uniform(0.05f, 1.2f), dice.Uniform(0.05f, 1.2f), dice.Uniform(0.05f, 1.2f));
            const Quaternion rot = dice.Rotation();
            auto box = std::make_unique<btBoxShape>(Bt(half));
            box->setMargin(0.0f);
            probe = std::move(box);
            pose = Pose(at, rot);
            got = Physics::OverlapBoxNonAlloc(at, half, found, 2, rot);
        }
        btCollisionObject obj;
        obj.setCollisionShape(probe.get());
        obj.setWorldTransform(pose);
        btVector3 n;
        const float depth = ref.Contact(obj, placed->object, n);
        if (std::abs(depth) < kGraze) continue;
        (depth > 0.0f ? overlapping : apart)++;
        EXPECT_EQ(got, depth > 0.0f ? 1 : 0) << "Bullet depth " << depth;
        if (got == 1) {
            EXPECT_EQ(found[0], target);
        }
    }
    EXPECT_GT(overlapping, kCases / 5);
    EXPECT_GT(apart, kCases / 5);
}

// Box against box has no query fast path, but the simulation's trigger pairs answer it in
// closed form: the separating axis test must agree with Bullet's box pair, near-parallel
// boxes included.
TEST_F(PhysicsFastPath, BoxOverlapsMatchBulletsBoxPair) {
    Dice dice(31);
    int overlapping = 0, apart = 0;
    auto box = [&](const Vector3& at, const Quaternion& rot, btBoxShape& shape, btCollisionObject& obj) {
        shape.setMargin(0.0f);
        obj.setCollisionShape(&shape);
        obj.setWorldTransform(Pose(at, rot));
        engine::shapes::Box b;
        b.center = at;
        b.axis[0] = rot * Vector3::right;
        b.axis[1] = rot * Vector3::up;
        b.axis[2] = rot * Vector3::forward;
        b.half = Vec(shape.getHalfExtentsWithMargin());
        return b;
    };
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        auto half = [&] { return Vector3(dice.Uniform(0.05f, 1.5f), dice.Uniform(0.05f, 1.5f), dice.Uniform(0.05f, 1.5f)); };
        const Quaternion rotA = dice.Rotation();
        // A quarter of the cases turn the second box by a hair from the first.
        const Quaternion rotB = dice.Pick(4) == 0 ? rotA * Quaternion::Euler(dice.Uniform(-0.01f, 0.01f), 0, 0)
                                                  : dice.Rotation();
        btBoxShape shapeA(Bt(half())), shapeB(Bt(half()));
        btCollisionObject objA, objB;
        const Vector3 at = Spot(i);
        const engine::shapes::Box a = box(at, rotA, shapeA, objA);
        const engine::shapes::Box b = box(at + dice.InBox(2.5f), rotB, shapeB, objB);
        btVector3 n;
        const float depth = ref.Contact(objA, objB, n);
        if (std::abs(depth) < kGraze) continue;
        (depth > 0.0f ? overlapping : apart)++;
        EXPECT_EQ(engine::shapes::Overlap(a, b), depth > 0.0f) << "Bullet depth " << depth;
        EXPECT_EQ(engine::shapes::Overlap(b, a), depth > 0.0f) << "Bullet depth " << depth;
    }
    EXPECT_GT(overlapping, kCases / 5);
    EXPECT_GT(apart, kCases / 5);
}

// A box query meeting a box answers in closed form unless the two nearly touch, and must then
// say what the query's GJK test says: every case, near touches and tiles' quarter turns included.
TEST_F(PhysicsFastPath, BoxQueriesOnBoxesMatchBulletsGjk) {
    Dice dice(57);
    int overlapping = 0, apart = 0;
    auto turn = [&](int style) {
        if (style == 0) return Quaternion::Euler(0, 90.0f * static_cast<float>(dice.Pick(4)), 0);
        if (style == 1)
            return Quaternion::Euler(dice.Uniform(-0.01f, 0.01f), 90.0f * static_cast<float>(dice.Pick(4)), 0);
        return dice.Rotation();
    };
    auto shape = [](const Vector3& at, const Quaternion& rot, const Vector3& half) {
        engine::shapes::Box b;
        b.center = at;
        b.axis[0] = rot * Vector3::right;
        b.axis[1] = rot * Vector3::up;
        b.axis[2] = rot * Vector3::forward;
        b.half = half;
        return b;
    };
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const int style = dice.Pick(3);
        engine::GameObject* go = Object(("b" + std::to_string(i)).c_str(), Spot(i));
        go->transform()->SetRotation(turn(style));
        auto* target = go->AddComponent<engine::BoxCollider>();
        target->size = {dice.Uniform(0.1f, 4.0f), dice.Uniform(0.1f, 3.0f), dice.Uniform(0.1f, 4.0f)};
        const engine::ColliderShape ts = target->WorldShape();
        const engine::shapes::Box t = shape(ts.position, ts.rotation, ts.halfExtents);
        const Vector3 half(dice.Uniform(0.05f, 2.0f), dice.Uniform(0.05f, 1.5f), dice.Uniform(0.05f, 2.0f));
        const Quaternion rot = turn(style);
        Vector3 at;
        if (dice.Pick(3) == 0) {
            at = ts.position + dice.InBox(3.0f);
        } else {
            // Where the probe first touches along a direction, then a hair or a few centimetres either way.
            const Vector3 dir = dice.Direction();
            float in = 0.0f, out = 10.0f;
            for (int k = 0; k < 40; ++k) {
                const float mid = 0.5f * (in + out);
                (engine::shapes::Overlap(t, shape(ts.position + dir * mid, rot, half)) ? in : out) = mid;
            }
            const float off = dice.Pick(2) == 0 ? 1e-4f : 0.03f;
            at = ts.position + dir * (in + dice.Uniform(-off, off));
        }
        // The query world's own object: at a hair from touching, GJK hangs on the pose's last bits.
        btCollisionObject* placed = QueryObjectOf(*target);
        ASSERT_NE(placed, nullptr);
        btBoxShape probe(Bt(half));
        probe.setMargin(0.0f);
        const btTransform pose = Pose(at, rot);
        bool want;
        btGjkEpaSolver2::sResults r;
        const btTransform& there = placed->getWorldTransform();
        btVector3 lo, hi;
        probe.getAabb(pose, lo, hi);
        const btBroadphaseProxy* bounds = placed->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(lo, hi, bounds->m_aabbMin, bounds->m_aabbMax)) {
            want = false;  // the query tests only what its bounds meet
        } else if (btGjkEpaSolver2::Distance(&probe, pose,
                                             static_cast<const btConvexShape*>(placed->getCollisionShape()), there,
                                             there.getOrigin() - pose.getOrigin(), r)) {
            want = r.distance <= 0.0f;
        } else if (r.status == btGjkEpaSolver2::sResults::Penetrating) {
            want = true;
        } else {
            btCollisionObject obj;
            obj.setCollisionShape(&probe);
            obj.setWorldTransform(pose);
            btVector3 n;
            want = ref.Contact(obj, *placed, n) >= 0.0f;
        }
        Collider* found[2];
        EXPECT_EQ(Physics::OverlapBoxNonAlloc(at, half, found, 2, rot), want ? 1 : 0);
        (want ? overlapping : apart)++;
    }
    EXPECT_GT(overlapping, kCases / 5);
    EXPECT_GT(apart, kCases / 5);
}

// A box query's answer on a touching box is kept only while that box stays as it was.
TEST_F(PhysicsFastPath, BoxQueriesOnATouchingBoxSeeItMove) {
    engine::BoxCollider* tile = Box("tile", {0, 0, 0}, {2, 1, 2});
    Collider* found[2];
    auto ask = [&] { return Physics::OverlapBoxNonAlloc({0, 1, 0}, {1, 0.5f, 1}, found, 2); };
    const int touching = ask();  // face to face: Bullet's call
    EXPECT_EQ(ask(), touching);
    tile->transform()->SetPosition({0, -0.5f, 0});
    EXPECT_EQ(ask(), 0);
    tile->transform()->SetPosition({0, 0.25f, 0});
    EXPECT_EQ(ask(), 1);
    tile->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(ask(), touching);
    tile->size = {2, 1.5f, 2};  // a resize is seen by a rebuild
    Physics::RebuildWorld();
    EXPECT_EQ(ask(), 1);
}

TEST_F(PhysicsFastPath, PenetrationsMatchBulletsDeepestContact) {
    Dice dice(7);
    int compared = 0;
    for (int i = 0; i < kCases; ++i) {
        Collider* target = Target(dice, i);
        // The moving side is a sphere or capsule, as a pawn's own collider is.
        engine::GameObject* go = Object(("a" + std::to_string(i)).c_str(), Spot(i) + Vector3(0, 15, 0));
        Collider* a;
        if (dice.Pick(2) == 0) {
            auto* s = go->AddComponent<engine::SphereCollider>();
            s->radius = dice.Uniform(0.1f, 1.0f);
            a = s;
        } else {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->radius = dice.Uniform(0.1f, 0.7f);
            c->height = 2.0f * c->radius + dice.Uniform(0.0f, 2.0f);
            c->direction = dice.Pick(3);
            a = c;
        }
        const engine::ColliderShape ts = target->WorldShape();
        const Vector3 posA = ts.position + dice.InBox(1.5f);
        const Quaternion rotA = dice.Rotation();
        SCOPED_TRACE("case " + std::to_string(i));

        auto placedB = ref.Place(*target);
        auto placedA = ref.Place(*a);
        placedA->object.setWorldTransform(Pose(posA, rotA));
        btVector3 normal;
        const float depth = ref.Contact(placedA->object, placedB->object, normal);
        if (std::abs(depth) < kGraze) continue;

        Vector3 dir;
        float dist = 0.0f;
        const bool hit = Physics::ComputePenetration(a, posA, rotA, target, target->transform()->position(),
                                                     target->transform()->rotation(), dir, dist);
        ASSERT_EQ(hit, depth > 0.0f) << "Bullet depth " << depth;
        if (!hit) continue;
        ++compared;
        EXPECT_NEAR(dist, depth, kDistanceTol);
        EXPECT_TRUE(Vector3::Approximately(dir, Vec(normal).normalized(), kNormalTol))
            << "dir " << dir.x << "," << dir.y << "," << dir.z << " bullet " << normal.x() << "," << normal.y() << ","
            << normal.z();
    }
    EXPECT_GT(compared, kCases / 5);
}

// A region gives the same answers as the whole broadphase, for queries inside and outside it,
// and sees a move synced while it lives.
TEST_F(PhysicsFastPath, QueryRegionsAnswerAsTheBroadphase) {
    Dice dice(5);
    for (int i = 0; i < 60; ++i) {
        engine::GameObject* go = Object(("c" + std::to_string(i)).c_str(), dice.InBox(4.0f), i % 3);
        if (i % 2 == 0) go->AddComponent<engine::CapsuleCollider>()->radius = dice.Uniform(0.2f, 0.6f);
        else go->AddComponent<engine::BoxCollider>()->size = {dice.Uniform(0.2f, 2), dice.Uniform(0.2f, 2), 1};
    }
    struct Answer {
        std::vector<Collider*> overlaps;
        std::vector<std::pair<Collider*, float>> hits;
        bool operator==(const Answer&) const = default;
    };
    auto ask = [](const Vector3& at, const Vector3& dir, float length) {
        Answer a;
        Collider* found[64];
        const int n = Physics::OverlapCapsuleNonAlloc(at - Vector3(0, 0.5f, 0), at + Vector3(0, 0.5f, 0), 0.5f, found, 64,
                                                      ~(1 << 1));
        a.overlaps.assign(found, found + n);
        RaycastHit hits[64];
        const int m = Physics::SphereCastNonAlloc(at, 0.4f, dir, hits, 64, length);
        for (int i = 0; i < m; ++i) a.hits.emplace_back(hits[i].collider, hits[i].distance);
        return a;
    };
    for (int i = 0; i < 100; ++i) {
        const Vector3 at = dice.InBox(3.0f), dir = dice.Direction();
        const float length = dice.Uniform(0.0f, 3.0f);
        const Vector3 beside = at + Vector3(1.5f, 0, 0);
        const Answer plain = ask(at, dir, length), outside = ask(beside, dir, length);
        const engine::ScopedQueryRegion region(at, Vector3(2, 2, 2));
        EXPECT_EQ(ask(at, dir, length), plain) << "case " << i;
        EXPECT_EQ(ask(beside, dir, length), outside) << "case " << i;
    }
    // A collider moved into the region after it gathered is seen once synced.
    Physics::autoSyncTransforms = false;
    const engine::ScopedQueryRegion region(Vector3(20, 0, 0), Vector3(2, 2, 2));
    Collider* found[4];
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 0.5f, found, 4), 0);
    engine::SphereCollider* late = Sphere("late", {20, 0, 0});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 0.5f, found, 4), 1);  // joins are seen at once
    late->transform()->SetPosition({20, 5, 0});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 0.5f, found, 4), 1);  // moves wait for the sync
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 0.5f, found, 4), 0);
    Physics::autoSyncTransforms = true;
}

// In a region, the penetration of one collider against several in turn answers as without one,
// through its moves, a new pose and a change of the first collider.
TEST_F(PhysicsFastPath, PenetrationsInARegionAnswerAsWithout) {
    engine::GameObject* self = Object("self", {0, 0, 0});
    auto* own = self->AddComponent<engine::CapsuleCollider>();
    own->radius = 0.5f;
    own->height = 2.0f;
    engine::SphereCollider* other = Sphere("other", {10, 0, 0});
    std::vector<Collider*> near;
    for (int i = 0; i < 4; ++i)
        near.push_back(Sphere(("n" + std::to_string(i)).c_str(), {0.6f * static_cast<float>(i) - 0.9f, 0.3f, 0.4f}));
    struct Answer {
        bool hit;
        Vector3 dir;
        float dist;
        bool operator==(const Answer&) const = default;
    };
    auto ask = [&](Collider* a, const Vector3& at) {
        std::vector<Answer> out;
        for (Collider* b : near) {
            Answer r{};
            r.hit = Physics::ComputePenetration(a, at, Quaternion::identity, b, b->transform()->position(),
                                                b->transform()->rotation(), r.dir, r.dist);
            out.push_back(r);
        }
        return out;
    };
    const Vector3 poses[] = {{0, 0, 0}, {0.2f, 0, 0}, {0.2f, 0, 0}, {-0.3f, 0.1f, 0.2f}};
    for (const Vector3& at : poses) {
        const auto plain = ask(own, at), plainOther = ask(other, at);
        const engine::ScopedQueryRegion region(at, Vector3(3, 3, 3));
        EXPECT_EQ(ask(own, at), plain);
        EXPECT_EQ(ask(other, at), plainOther);  // another first collider
        EXPECT_EQ(ask(own, at), plain);
        // The first collider grown in place: its shape follows.
        self->transform()->SetLocalScale({2, 2, 2});
        const auto grown = ask(own, at);
        self->transform()->SetLocalScale({1, 1, 1});
        EXPECT_EQ(ask(own, at), plain);
        EXPECT_NE(grown, plain);
    }
}

}  // namespace
}  // namespace zbtest
