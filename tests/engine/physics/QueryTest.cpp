/*
 * Checks the scene queries (casts, overlaps, closest points, penetration and layer versions)
 * against distances worked out by hand from simple shapes. Most tests share one row of colliders
 * along x and add their own shapes far from it, so the two do not meet. Tables run the same cases
 * through several cast or overlap kinds. Later tests change transforms, fields, parents or
 * activity between queries, to pin down which changes a query sees by itself and which wait for a
 * sync. Results are compared as object names, so their order is tested too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace zbtest {
namespace {

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// Slack for distances and normals that come out of float arithmetic; results expected to be exact
// use EXPECT_EQ instead.
constexpr float kTol = 1e-3f;

// A row of three unit colliders along +x at x = 3, 6, 9: a box, a sphere and a capsule
// (the sphere a trigger on layer 8), and a second box hidden on layer 9 at x = 12.
class PhysicsQuery : public PhysicsFixture {
protected:
    // The creation order is also the join order, which overlaps use for their results. Along +x it
    // matches the distance order, with near faces at 2.5, 5.5, 8.5 and 11.5.
    void SetUp() override {
        PhysicsFixture::SetUp();
        box = Box("box", {3, 0, 0});
        sphere = Sphere("sphere", {6, 0, 0}, 0.5f, 8);
        sphere->isTrigger = true;
        capsule = Capsule("capsule", {9, 0, 0});
        far = Box("far", {12, 0, 0}, {1, 1, 1}, 9);
    }
    // Reads the first n entries alone, since a query leaves the rest of the buffer unwritten; n
    // must be the count the query returned.
    std::vector<std::string> Names(const RaycastHit* hits, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(hits[i].collider->gameObject()->name);
        return out;
    }
    std::vector<std::string> Names(Collider* const* cs, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(cs[i]->gameObject()->name);
        return out;
    }
    engine::BoxCollider* box = nullptr;
    engine::SphereCollider* sphere = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::BoxCollider* far = nullptr;
};

// One cast kind: writes the hits of a cast from `origin` along `dir` into the buffer.
using CastFn = std::function<int(const Vector3& origin, const Vector3& dir, RaycastHit* out, int capacity,
                                 float maxDistance, int32_t mask, QueryTriggerInteraction q)>;

// Lets one table of cases run over all the cast kinds. The adapters below fix each shape's size
// and rotation, so a case has to give just the origin, direction and filters.
struct CastKind {
    const char* name;
    // Subtracted from the expected distance: with 0.25, a face 2.5 away is met after travelling
    // 2.25.
    float reach;  // how far ahead of its origin the cast shape's front is
    CastFn cast;
};

const CastKind kCasts[] = {
    {"ray", 0.0f,
     [](auto o, auto d, auto out, int cap, float md, int32_t m, auto q) {
         return Physics::RaycastNonAlloc(o, d, out, cap, md, m, q);
     }},
    {"sphere", 0.25f,
     [](auto o, auto d, auto out, int cap, float md, int32_t m, auto q) {
         return Physics::SphereCastNonAlloc(o, 0.25f, d, out, cap, md, m, q);
     }},
    {"box", 0.25f,
     [](auto o, auto d, auto out, int cap, float md, int32_t m, auto q) {
         return Physics::BoxCastNonAlloc(o, Vector3(0.25f, 0.25f, 0.25f), d, out, cap, engine::Quaternion::identity, md,
                                         m, q);
     }},
    {"capsule", 0.25f,
     [](auto o, auto d, auto out, int cap, float md, int32_t m, auto q) {
         // The segment is upright and 0.2 long, so along x the capsule's front is still its
         // radius, 0.25, ahead of the origin.
         return Physics::CapsuleCastNonAlloc(o + Vector3(0, -0.1f, 0), o + Vector3(0, 0.1f, 0), 0.25f, d, out, cap,
                                             md, m, q);
     }},
};

// One row of inputs with the names it must return, in order. The row is shared by all cast kinds,
// so its numbers have to leave room for shapes that reach 0.25 further than a ray.
struct CastCase {
    const char* name;
    Vector3 origin;
    Vector3 dir;
    float maxDistance;
    // One bit per layer: -1 is every layer, ~(1 << 9) drops layer 9, and -5 is ~(1 << 2).
    int32_t mask;
    QueryTriggerInteraction q;
    // At most 8, the size of the buffer the test passes.
    int capacity;
    std::vector<std::string> expected;
    // Whether the query must report that hits were dropped for lack of room. With capacity 0
    // nothing is returned, yet this is true, as there was something to hit.
    bool truncated;
};

// Runs each case through each cast kind. At maximum distance 4 even the fattest cast stops short
// of the sphere, met at 5.5 - 0.25 = 5.25. The miss at y = 3 clears the tallest shape, the capsule
// with its top at 1. The global trigger case relies on the fixture having set queriesHitTriggers
// to true.
TEST_F(PhysicsQuery, CastsHitMissOrderMaskTriggersAndOverflow) {
    const auto all = QueryTriggerInteraction::Collide;
    const auto solid = QueryTriggerInteraction::Ignore;
    const std::vector<CastCase> cases = {
        {"all in distance order", {0, 0, 0}, {1, 0, 0}, 100, -1, all, 8, {"box", "sphere", "capsule", "far"}, false},
        {"triggers ignored", {0, 0, 0}, {1, 0, 0}, 100, -1, solid, 8, {"box", "capsule", "far"}, false},
        {"mask drops layer 9", {0, 0, 0}, {1, 0, 0}, 100, ~(1 << 9), all, 8, {"box", "sphere", "capsule"}, false},
        {"default mask sees all but layer 2", {0, 0, 0}, {1, 0, 0}, 100, -5, all, 8,
         {"box", "sphere", "capsule", "far"}, false},
        {"max distance stops short", {0, 0, 0}, {1, 0, 0}, 4, -1, all, 8, {"box"}, false},
        {"miss above", {0, 3, 0}, {1, 0, 0}, 100, -1, all, 8, {}, false},
        {"pointing away", {0, 0, 0}, {-1, 0, 0}, 100, -1, all, 8, {}, false},
        {"full buffer keeps the nearest", {0, 0, 0}, {1, 0, 0}, 100, -1, all, 2, {"box", "sphere"}, true},
        {"zero capacity", {0, 0, 0}, {1, 0, 0}, 100, -1, all, 0, {}, true},
        {"global trigger flag", {0, 0, 0}, {1, 0, 0}, 100, -1, QueryTriggerInteraction::UseGlobal, 8,
         {"box", "sphere", "capsule", "far"}, false},
    };
    for (const CastKind& kind : kCasts) {
        for (const CastCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            RaycastHit hits[8];
            const int n = kind.cast(c.origin, c.dir, hits, c.capacity, c.maxDistance, c.mask, c.q);
            EXPECT_EQ(Names(hits, n), c.expected);
            // Must be read straight after the cast, as it describes the latest query.
            EXPECT_EQ(Physics::LastQueryTruncated(), c.truncated);
        }
    }
}

// A buffer of one forces the cast to pick the nearest of four hits, not the first it comes across.
TEST_F(PhysicsQuery, NearestHitReportsTheFaceExactly) {
    for (const CastKind& kind : kCasts) {
        SCOPED_TRACE(kind.name);
        RaycastHit hits[1];
        ASSERT_EQ(kind.cast({0, 0, 0}, {1, 0, 0}, hits, 1, 100, -1, QueryTriggerInteraction::Collide), 1);
        EXPECT_EQ(hits[0].collider, box);
        // The unit box's near face is at x = 2.5; the cast's front reaches it.
        EXPECT_NEAR(hits[0].distance, 2.5f - kind.reach, kTol);
        EXPECT_NEAR(hits[0].point.x, 2.5f, kTol);
        EXPECT_NEAR(hits[0].normal.x, -1.0f, kTol);
        EXPECT_NEAR(hits[0].normal.y, 0.0f, kTol);
    }
    RaycastHit hit;
    // Triggers are asked for explicitly because the sphere is one. Its top is at y = 0.5, so a ray
    // from y = 5 travels 4.5.
    ASSERT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit, 10, -1, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    EXPECT_NEAR(hit.normal.y, 1.0f, kTol);
    ASSERT_TRUE(Physics::Raycast({9, 5, 0}, {0, -1, 0}, hit, 10, -1));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 4.0f, kTol);  // capsule top at y = 1
    EXPECT_EQ(hit.transform(), capsule->transform());
    // No Rigidbody was added to the capsule, so the hit has none to report.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

// Covers the two cases where distance alone does not settle the answer: shapes that already
// overlap at the start, and hits that tie.
TEST_F(PhysicsQuery, InitialOverlapAndEqualDistances) {
    // A shape cast starting inside the box reports it first, at 0, against the direction.
    for (const CastKind& kind : kCasts) {
        // The ray has its own expectation below, as it skips a collider it starts in.
        if (std::string(kind.name) == "ray") continue;
        SCOPED_TRACE(kind.name);
        RaycastHit hits[4];
        const int n = kind.cast({3, 0, 0}, {1, 0, 0}, hits, 4, 100, -1, QueryTriggerInteraction::Ignore);
        // Box, capsule and far; the sphere is a trigger and is ignored here.
        ASSERT_EQ(n, 3);
        EXPECT_EQ(hits[0].collider, box);
        EXPECT_EQ(hits[0].distance, 0.0f);
        // There is no contact point to measure at distance 0, so the cast's own origin is
        // reported.
        EXPECT_EQ(hits[0].point, Vector3(3, 0, 0));
        EXPECT_EQ(hits[0].normal, Vector3(-1, 0, 0));
    }
    // A ray has no volume: starting inside the box it sees only what lies beyond.
    RaycastHit hits[4];
    const int n = Physics::RaycastNonAlloc({3, 0, 0}, {1, 0, 0}, hits, 4, 100, -1, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"capsule", "far"}));

    // Two boxes at the same distance: the one that joined first comes first.
    auto* twinB = Box("twinB", {0, 5, 3});
    auto* twinA = Box("twinA", {0, 5, -3});
    (void)twinA;
    (void)twinB;
    Collider* found[4];
    // The faces turned to the probe are at z = 2.5 and -2.5, both inside its radius of 3.
    const int m = Physics::OverlapSphereNonAlloc({0, 5, 0}, 3, found, 4, -1, QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(found, m), (std::vector<std::string>{"twinB", "twinA"}));
    RaycastHit down[4];
    // The flat box is 8 long in z and covers both twins. Its underside starts at 7.9 and meets
    // their tops at 5.5, so both are 2.4 away.
    const int k = Physics::BoxCastNonAlloc({0, 8, 0}, Vector3(1, 0.1f, 4), {0, -1, 0}, down, 4,
                                           engine::Quaternion::identity, 10, -1, QueryTriggerInteraction::Collide);
    ASSERT_EQ(k, 2);
    EXPECT_EQ(Names(down, k), (std::vector<std::string>{"twinB", "twinA"}));
    // Compared exactly: join order breaks a tie only if the two distances are equal to the last
    // bit.
    EXPECT_EQ(down[0].distance, down[1].distance);
}

// Overlap results carry no distance, so the expected lists are in join order. Each shape runs with
// four filters or capacities: everything, no triggers, no layer 9, and a buffer that is too small.
TEST_F(PhysicsQuery, OverlapsPerShapeWithMaskTriggersAndOverflow) {
    struct Case {
        const char* name;
        std::function<int(Collider**, int, int32_t, QueryTriggerInteraction)> overlap;
        std::vector<std::string> expected;
    };
    using Q = QueryTriggerInteraction;
    // The first probe spans 3.3 to 5.7 on x and cuts the box (to 3.5) and the sphere (from 5.5).
    // With radius 0.5 at the same centre it spans 4 to 5 and falls between them.
    const std::vector<Case> cases = {
        {"sphere over box and sphere",
         [](Collider** out, int cap, int32_t m, Q q) { return Physics::OverlapSphereNonAlloc({4.5f, 0, 0}, 1.2f, out, cap, m, q); },
         {"box", "sphere"}},
        {"box over everything",
         [](Collider** out, int cap, int32_t m, Q q) {
             return Physics::OverlapBoxNonAlloc({7.5f, 0, 0}, Vector3(5, 1, 1), out, cap, engine::Quaternion::identity, m, q);
         },
         {"box", "sphere", "capsule", "far"}},
        {"capsule over sphere and capsule",
         [](Collider** out, int cap, int32_t m, Q q) {
             return Physics::OverlapCapsuleNonAlloc({6, 0, 0}, {9, 0, 0}, 0.1f, out, cap, m, q);
         },
         {"sphere", "capsule"}},
        {"sphere in the gap",
         [](Collider** out, int cap, int32_t m, Q q) { return Physics::OverlapSphereNonAlloc({4.5f, 0, 0}, 0.5f, out, cap, m, q); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* found[8];
        int n = c.overlap(found, 8, -1, Q::Collide);
        EXPECT_EQ(Names(found, n), c.expected);
        EXPECT_FALSE(Physics::LastQueryTruncated());

        // The filtered lists are derived from the full one: the sphere is the sole trigger in the
        // row, and far the sole collider on layer 9.
        std::vector<std::string> solid, visible;
        for (const std::string& s : c.expected) {
            if (s != "sphere") solid.push_back(s);
            if (s != "far") visible.push_back(s);
        }
        n = c.overlap(found, 8, -1, Q::Ignore);
        EXPECT_EQ(Names(found, n), solid);
        n = c.overlap(found, 8, ~(1 << 9), Q::Collide);
        EXPECT_EQ(Names(found, n), visible);
        // A buffer of one overflows only if two or more colliders match, so the empty case is left
        // out. What stays must be the first in join order.
        if (c.expected.size() > 1) {
            n = c.overlap(found, 1, -1, Q::Collide);
            EXPECT_EQ(Names(found, n), std::vector<std::string>{c.expected[0]});
            EXPECT_TRUE(Physics::LastQueryTruncated());
        }
    }
    // The box's top is at y = 0.5: a centre at 0.9 is 0.4 away, inside the radius of 0.5, while
    // one at 1.1 is 0.6 away.
    EXPECT_TRUE(Physics::CheckSphere({3, 0.9f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({3, 1.1f, 0}, 0.5f));
}

// Disabling a component and deactivating its object must both hide a collider from the next query,
// and enabling it again must bring it back.
TEST_F(PhysicsQuery, DisabledInactiveAndMovedColliders) {
    RaycastHit hit;
    box->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, -1, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, capsule);
    box->SetEnabled(true);
    capsule->gameObject()->SetActive(false);
    // Starts at x = 7, past the box, so with the capsule inactive the first solid thing ahead is
    // far.
    ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit, 100, -1, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, far);
    // A moved transform is seen by the next query without an explicit sync.
    far->transform()->SetPosition({12, 0, 20});
    EXPECT_FALSE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit, 100, -1, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, -1, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 2.5f, kTol);
}

// Changes the parent's position, the collider's centre and the parent's scale in turn, and
// measures the top of the child from above after each. The effects add up, so a change that was
// missed would spoil the later distances too.
TEST_F(PhysicsQuery, MovedParentsAndCentresAreSeen) {
    engine::GameObject* parent = Object("parent", {0, 0, 30});
    engine::BoxCollider* child = Box("child", {0, 0, 30});
    child->transform()->SetParent(parent->transform());
    // Returns the distance down to the first hit, or -1 on a miss, which no expected distance
    // equals.
    auto depthBelow = [](float y) {
        RaycastHit hit;
        return Physics::Raycast({0, y, 30}, {0, -1, 0}, hit, 100) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(depthBelow(5), 4.5f, kTol);
    parent->transform()->SetPosition({0, 1, 30});
    EXPECT_NEAR(depthBelow(5), 3.5f, kTol);
    child->center = {0, 1, 0};
    EXPECT_NEAR(depthBelow(5), 2.5f, kTol);
    // Position 1 plus the scaled centre 2 * 1 gives 3; half of the doubled height is 1, so the top
    // is at 4 and a ray from 5 travels 1.
    parent->transform()->SetLocalScale({1, 2, 1});  // centre at 3, two high
    EXPECT_NEAR(depthBelow(5), 1.0f, kTol);
}

// A sync with no transform written since the last one still sees the fields it compares: each
// kind's centre, a trigger flag and a body's settings, with nothing else moving in between.
TEST_F(PhysicsQuery, FieldChangesWithNothingMovedAreSeen) {
    // These locals hide the fixture's sphere and capsule. They stand at other z values, so the
    // rays below cannot meet the row.
    engine::SphereCollider* sphere = Sphere("sphere", {0, 0, 50});
    engine::CapsuleCollider* capsule = Capsule("capsule", {0, 0, 60});
    engine::BoxCollider* lid = Box("lid", {0, 0, 70});
    auto depthBelow = [](float z) {
        RaycastHit hit;
        return Physics::Raycast({0, 5, z}, {0, -1, 0}, hit, 100) ? hit.distance : -1.0f;
    };
    // These first queries also bring the world up to date, so the centres written next are the
    // sole difference left to find.
    EXPECT_NEAR(depthBelow(50), 4.5f, kTol);
    EXPECT_NEAR(depthBelow(60), 4.0f, kTol);
    sphere->center = {0, 1, 0};
    EXPECT_NEAR(depthBelow(50), 3.5f, kTol);
    capsule->center = {0, 1, 0};
    EXPECT_NEAR(depthBelow(60), 3.0f, kTol);
    lid->center = capsule->center;  // a field copied from another is a write too
    EXPECT_NEAR(depthBelow(70), 3.5f, kTol);

    engine::PhysicsWorld& world = engine::PhysicsWorld::Instance();
    auto* body = Object("body", {0, 0, 80})->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->gameObject()->AddComponent<engine::BoxCollider>();
    // Takes in the new body and its collider first; otherwise their joining would be counted in
    // the comparisons below.
    Physics::SyncTransforms();
    const uint64_t rebuilds = world.Rebuilds(), version = world.Version();
    Physics::SyncTransforms();
    // A sync with nothing to do must leave both counters alone, or whatever is cached against the
    // version would be thrown away for nothing.
    EXPECT_EQ(world.Rebuilds(), rebuilds);
    EXPECT_EQ(world.Version(), version);
    lid->isTrigger = true;
    Physics::SyncTransforms();
    // A trigger flag or a mass costs one rebuild each, unlike the idle sync above, hence the
    // expected +1 and then +2.
    EXPECT_EQ(world.Rebuilds(), rebuilds + 1);
    body->mass = 3.0f;
    Physics::SyncTransforms();
    EXPECT_EQ(world.Rebuilds(), rebuilds + 2);
}

// The sync reads the chain it last took, link by link: a grandparent's move is seen, and so is
// a collider taken out of the chain before the links it left are destroyed.
TEST_F(PhysicsQuery, AChainThatChangesShapeUnderAColliderIsFollowed) {
    // The three start at the same place, so reparenting leaves the child's top at y = 0.5 and the
    // first distance at 4.5.
    engine::GameObject* grand = Object("grand", {0, 0, 40});
    engine::GameObject* parent = Object("parent", {0, 0, 40});
    parent->transform()->SetParent(grand->transform());
    engine::BoxCollider* child = Box("child", {0, 0, 40});
    child->transform()->SetParent(parent->transform());
    auto depthBelow = [](float y) {
        RaycastHit hit;
        return Physics::Raycast({0, y, 40}, {0, -1, 0}, hit, 100) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(depthBelow(5), 4.5f, kTol);
    grand->transform()->SetPosition({0, 1, 40});
    EXPECT_NEAR(depthBelow(5), 3.5f, kTol);
    // Detaching keeps the world position: the child stays at y = 1, where the grandparent's move
    // had put it, and the distance stays 3.5.
    child->transform()->SetParent(nullptr);
    engine::DestroyImmediate(grand);
    EXPECT_NEAR(depthBelow(5), 3.5f, kTol);
    // Moving the detached child shows that it is now followed by its own transform, with the old
    // links gone.
    child->transform()->SetPosition({0, 2, 40});
    EXPECT_NEAR(depthBelow(5), 2.5f, kTol);
}

TEST_F(PhysicsQuery, WithoutAutoSyncMovesWaitForASyncButJoinsAndLeavesDoNot) {
    RaycastHit hit;
    const auto solid = QueryTriggerInteraction::Ignore;
    // Places the row before automatic syncing goes off, so that far's move is the one change left
    // waiting.
    Physics::SyncTransforms();
    Physics::autoSyncTransforms = false;
    far->transform()->SetPosition({12, 0, 20});
    // Starts at x = 10, beyond the capsule's side at 9.5, so that far alone can be hit.
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 100, -1, solid));
    EXPECT_EQ(hit.collider, far);  // where the last sync left it
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 100, -1, solid));
    box->SetEnabled(false);
    // No sync comes between the disable and this ray: leaving the world takes effect at once, and
    // so does the join below.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, -1, solid));
    EXPECT_EQ(hit.collider, capsule);
    // Its near face is at x = 1, ahead of everything else on the ray.
    engine::BoxCollider* late = Box("late", {1.5f, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, -1, solid));
    EXPECT_EQ(hit.collider, late);
    // TearDown resets this as well, which covers a failed ASSERT that returns before this line.
    Physics::autoSyncTransforms = true;
}

// Overlaps answer on the shapes, not their bounds: exact touching counts, a probe inside a
// collider or around it counts, crossing capsules meet between their ends, a probe in a
// tilted box's bounds but off the box does not, and a non-convex mesh is tested against its
// triangles.
TEST_F(PhysicsQuery, OverlapsAtTheBoundaryInsideAndAroundShapes) {
    Sphere("ball", {40, 0, 0});
    // Turned 45 degrees about y, the unit box reaches 0.707 along x and z, but its faces are still
    // 0.5 from the centre along the diagonals.
    Box("tilted", {44, 0, 0})->transform()->SetEulerAngles({0, 45, 0});
    auto* ramp = Object("ramp", {48, 0, 0})->AddComponent<engine::MeshCollider>();
    ramp->vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 1}, {-1, 1, 1}};  // y = z over 0..1
    ramp->triangles = {0, 2, 1, 0, 3, 2};
    // The x and z parts of a unit vector at 45 degrees, used to step straight out from a tilted
    // face.
    const float r = std::sqrt(0.5f);
    struct Case {
        const char* name;
        std::function<int(Collider**)> overlap;
        std::vector<std::string> expected;
    };
    // Misses and hits come in close pairs. Off the tilted box, offset (0.6, 0.6) is inside the
    // bounds but 0.85 out along the diagonal, 0.35 from the face. The next probe is 0.7 out, 0.2
    // from the face, within its radius of 0.21. Beside the upright capsule the radii sum to 0.6,
    // so an axis distance of 0.55 meets and 0.65 does not. Over the ramp, heights of 0.05 and 0.2
    // are 0.035 and 0.14 along its normal, against a radius of 0.1.
    const std::vector<Case> cases = {
        {"spheres touching", [](Collider** out) { return Physics::OverlapSphereNonAlloc({41, 0, 0}, 0.5f, out, 8); },
         {"ball"}},
        {"spheres just apart", [](Collider** out) { return Physics::OverlapSphereNonAlloc({41.01f, 0, 0}, 0.5f, out, 8); },
         {}},
        {"probe inside the ball", [](Collider** out) { return Physics::OverlapSphereNonAlloc({40, 0, 0}, 0.1f, out, 8); },
         {"ball"}},
        {"probe around the ball", [](Collider** out) { return Physics::OverlapSphereNonAlloc({40, 0, 0}, 2.0f, out, 8); },
         {"ball"}},
        {"in the tilted box's bounds, off the box",
         [](Collider** out) { return Physics::OverlapSphereNonAlloc({44.6f, 0, 0.6f}, 0.1f, out, 8); }, {}},
        {"against the tilted box's face",
         [r](Collider** out) {
             return Physics::OverlapSphereNonAlloc({44 + 0.7f * r, 0, 0.7f * r}, 0.21f, out, 8);
         },
         {"tilted"}},
        {"capsule across the upright capsule's middle",
         [](Collider** out) { return Physics::OverlapCapsuleNonAlloc({9.55f, 0, -2}, {9.55f, 0, 2}, 0.1f, out, 8); },
         {"capsule"}},
        {"capsule just past it",
         [](Collider** out) { return Physics::OverlapCapsuleNonAlloc({9.65f, 0, -2}, {9.65f, 0, 2}, 0.1f, out, 8); }, {}},
        {"capsule lying on the ramp",
         [](Collider** out) { return Physics::OverlapCapsuleNonAlloc({47.5f, 0.55f, 0.5f}, {48.5f, 0.55f, 0.5f}, 0.1f, out, 8); },
         {"ramp"}},
        {"capsule above the ramp",
         [](Collider** out) { return Physics::OverlapCapsuleNonAlloc({47.5f, 0.7f, 0.5f}, {48.5f, 0.7f, 0.5f}, 0.1f, out, 8); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* found[8];
        EXPECT_EQ(Names(found, c.overlap(found)), c.expected);
    }
}

TEST_F(PhysicsQuery, MeshCollidersAsRampAndHull) {
    // A ramp: one quad rising along +z from y = 0 at z = 0 to y = 1 at z = 1, placed at x = 20.
    auto* ramp = Object("ramp", {20, 0, 0})->AddComponent<engine::MeshCollider>();
    ramp->vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 1}, {-1, 1, 1}};
    // Two triangles sharing the diagonal from vertex 0 to vertex 2 make up the quad.
    ramp->triangles = {0, 2, 1, 0, 3, 2};
    auto* hull = Object("hull", {25, 0, 0})->AddComponent<engine::MeshCollider>();
    // A convex mesh is built from its vertices alone, so no triangles are given. These eight are
    // the corners of a cube 2 wide.
    hull->convex = true;
    hull->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 5, 0.5f}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, ramp);
    EXPECT_NEAR(hit.point.y, 0.5f, kTol);
    // The slope is 45 degrees, so the normal's y part is the square root of a half. Its sign is
    // left out of the check.
    EXPECT_NEAR(std::abs(hit.normal.y), std::sqrt(0.5f), kTol);
    ASSERT_TRUE(Physics::Raycast({25, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, hull);
    EXPECT_NEAR(hit.distance, 4.0f, kTol);
    Collider* found[2];
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({25, 1.2f, 0}, 0.5f, found, 2), 1);
    // Bounds are in world space: the vertices' own range shifted by 20 on x.
    EXPECT_EQ(ramp->bounds().min(), Vector3(19, 0, 0));
    EXPECT_EQ(ramp->bounds().max(), Vector3(21, 1, 1));
}

// The scale is set first because every box figure below depends on it: 2 wide, the box spans x = 2
// to 4.
TEST_F(PhysicsQuery, BoundsClosestPointAndPenetration) {
    box->transform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(box->bounds().center, Vector3(3, 0, 0));
    EXPECT_EQ(box->bounds().extents, Vector3(1, 0.5f, 0.5f));
    EXPECT_EQ(box->ClosestPoint({10, 3, 0}), Vector3(4, 0.5f, 0));
    // A point already inside the collider comes back unchanged instead of being pushed to the
    // surface.
    EXPECT_EQ(box->ClosestPoint({3.5f, 0, 0}), Vector3(3.5f, 0, 0));
    EXPECT_EQ(sphere->ClosestPoint({6, 10, 0}), Vector3(6, 0.5f, 0));
    EXPECT_EQ(capsule->ClosestPoint({9, 10, 0}), Vector3(9, 1, 0));
    EXPECT_EQ(capsule->ClosestPoint({10, 0, 0}), Vector3(9.5f, 0, 0));
    EXPECT_EQ(capsule->bounds().extents, Vector3(0.5f, 1, 0.5f));

    Vector3 dir;
    float dist = 0;
    // The sphere 0.3 into the (2 wide) box's +x face: pushed out along +x by 0.3.
    ASSERT_TRUE(Physics::ComputePenetration(sphere, {4.2f, 0, 0}, engine::Quaternion::identity, box, {3, 0, 0},
                                            engine::Quaternion::identity, dir, dist));
    EXPECT_NEAR(dir.x, 1.0f, kTol);
    EXPECT_NEAR(dist, 0.3f, kTol);
    // At x = 5 the sphere's left side is at 4.5, clear of the face, so there is no penetration to
    // report.
    EXPECT_FALSE(Physics::ComputePenetration(sphere, {5, 0, 0}, engine::Quaternion::identity, box, {3, 0, 0},
                                             engine::Quaternion::identity, dir, dist));
}

// A layer's version moves with what a query on it could find, and only with that: a move on
// another layer leaves it, a join, a move or a leave on it changes it. A wide mask (every layer
// but the moved one) is summed from the layers it leaves out, and must agree.
TEST_F(PhysicsQuery, ALayersVersionChangesOnlyWithItsOwnColliders) {
    // All three masks include layer 9 and none includes layer 0, so one set of expectations fits
    // them all. Layer 3 is empty and must not disturb the last one.
    const int32_t masks[] = {1 << 9, ~1, (1 << 9) | (1 << 3)};
    std::vector<uint64_t> before;
    auto versions = [&] {
        std::vector<uint64_t> v;
        for (int32_t m : masks) v.push_back(Physics::QueryLayersVersion(m));
        return v;
    };
    auto expectAllChanged = [&](const char* what) {
        const std::vector<uint64_t> now = versions();
        // Compares with the previous step and then moves the baseline on, so each later step has
        // to cause a change of its own.
        for (size_t i = 0; i < now.size(); ++i) EXPECT_NE(now[i], before[i]) << what << ", mask " << masks[i];
        before = now;
    };
    before = versions();
    // Reading the versions must not change them, or the checks below would prove nothing.
    EXPECT_EQ(versions(), before);
    box->transform()->SetPosition({3, 1, 0});  // layer 0
    EXPECT_EQ(versions(), before);
    far->transform()->SetPosition({12, 1, 0});
    expectAllChanged("a move");
    Box("another", {15, 0, 0}, {1, 1, 1}, 9);
    expectAllChanged("a join");
    far->gameObject()->SetActive(false);
    expectAllChanged("a leave");
    // A rebuild counts as a change even though no collider was touched.
    Physics::RebuildWorld();
    expectAllChanged("a build");
}

}  // namespace
}  // namespace zbtest
