/*
 * Builds meshes from small box scenes and checks the answers to path, sampling, link and
 * failed-build queries. The fixtures lay out a floor with a wall, or two floors with a gap, and
 * leave the build to the test, so that it can first change colliders, links or settings. Queries
 * read the last mesh built, so a scene change shows only after another Build. Output objects are
 * often filled with wrong values beforehand, to show that a query overwrites them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/nav/NavMesh.h"

namespace zbtest {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Starting at 1 pairs each corner with the one before it, so a path with no corners or a single
// one has length 0.
float Length(const NavMeshPath& p) {
    float total = 0.0f;
    for (size_t i = 1; i < p.corners.size(); ++i) total += Vector3::Distance(p.corners[i - 1], p.corners[i]);
    return total;
}

// The least horizontal distance between the path and the rectangle x0..x1, z0..z1
// (0 when a leg crosses it), sampled every 2 cm.
float Clearance(const NavMeshPath& p, float x0, float x1, float z0, float z1) {
    // A path with fewer than two corners has no legs and leaves this at infinity, which would pass
    // any "greater than" check. Callers therefore also check that the path was found.
    float least = kInf;
    for (size_t i = 1; i < p.corners.size(); ++i) {
        const Vector3 a = p.corners[i - 1], b = p.corners[i];
        // The added 1 keeps the divisor below from being zero when two corners coincide, and keeps
        // the spacing within 2 cm. A leg of 0.05 gives 1 + 2 = 3 steps of about 1.7 cm.
        const int steps = 1 + static_cast<int>(Vector3::Distance(a, b) / 0.02f);
        for (int s = 0; s <= steps; ++s) {
            const Vector3 q = Vector3::Lerp(a, b, static_cast<float>(s) / static_cast<float>(steps));
            // At most one of the two differences on an axis is positive, and between the sides the
            // 0 wins. For a rectangle from x -0.5 to 0.5, a sample at x = 2 gives dx = 1.5 and one
            // at x = 0.2 gives 0. Height is ignored.
            const float dx = std::max({x0 - q.x, 0.0f, q.x - x1}), dz = std::max({z0 - q.z, 0.0f, q.z - z1});
            least = std::min(least, std::sqrt(dx * dx + dz * dz));
        }
    }
    return least;
}

// A 20 x 20 floor split by a wall along z from -6 to 6 at x = 0, three metres tall.
class NavWall : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        Floor("floor", -10, 10, -10, 10);
        // The box is 3 tall and centred at 1.5, so it stands on the floor's top. It leaves four
        // metres of floor free beyond either end, and the two ways round are equally long for a
        // trip along z = 0.
        wall = Box("wall", {0, 1.5f, 0}, {1, 3, 12});
    }
    engine::BoxCollider* wall = nullptr;
};

TEST_F(NavWall, PathGoesRoundTheWallAndIsComplete) {
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 4u);  // start, two corners round one end of the wall, goal
    EXPECT_LT(Vector3::Distance(path.corners.front(), {-5, 0, 0}), 0.2f);
    EXPECT_LT(Vector3::Distance(path.corners.back(), {5, 0, 0}), 0.2f);
    // The agent's radius off the wall, less a cell or so where the voxels cut the corner.
    EXPECT_GT(Clearance(path, -0.5f, 0.5f, -6.0f, 6.0f), 0.35f);
    // Round an end: at least 2 x sqrt(5^2 + 6.5^2).
    EXPECT_GT(Length(path), 16.0f);
    // Keeping half a metre from the wall, the square route through (-1, 6.5) and (1, 6.5) measures
    // 2 x sqrt(4^2 + 6.5^2) + 2, about 17.3. The upper limit leaves less than a metre for detours.
    EXPECT_LT(Length(path), 18.0f);

    Vector3 buffer[2];
    // The path has at least four corners, so the return value is the number written to the buffer
    // and not the number in the path.
    EXPECT_EQ(path.GetCornersNonAlloc(buffer, 2), 2);
    EXPECT_EQ(buffer[1], path.corners[1]);
}

TEST_F(NavWall, RebuildAfterTheWallIsDisabledGoesStraight) {
    Build();
    NavMeshPath before, after;
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, before);
    const uint64_t hashBefore = NavMesh::ContentHash(0);

    wall->SetEnabled(false);
    NavMeshPath stale;
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, stale);
    EXPECT_EQ(stale.corners, before.corners) << "the mesh changes only on a rebuild";

    Build();
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, after));
    EXPECT_EQ(after.status, NavMeshPathStatus::PathComplete);
    // Just start and goal: with the wall gone, no leftover corner may remain in the middle of the
    // floor.
    EXPECT_EQ(after.corners.size(), 2u);
    EXPECT_NEAR(Length(after), 10.0f, 0.1f);
    EXPECT_NE(NavMesh::ContentHash(0), hashBefore);
}

TEST_F(NavWall, LayerMaskLeavesOutTheWall) {
    wall->gameObject()->layer = 5;
    engine::NavMeshBuildSettings settings;
    // Every bit but 5 stays set. The wall is still enabled and still in the scene, so the mask
    // alone keeps it out of the build.
    settings.layerMask = ~(1 << 5);
    Build(settings);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavWall, TwoBuildsOfTheSameSceneAreBitIdentical) {
    // Each call does its own build before it reads the corners, the triangles and the hash, so the
    // comparison below is between two separate builds.
    auto snapshot = [&](std::vector<Vector3>& corners, engine::NavMeshTriangulation& tri, uint64_t& hash) {
        Build();
        NavMeshPath path;
        NavMesh::CalculatePath({-5, 0, -3}, {6, 0, 4}, NavMesh::AllAreas, path);
        corners = path.corners;
        NavMesh::Triangulate(tri);
        hash = NavMesh::ContentHash(0);
    };
    std::vector<Vector3> c1, c2;
    engine::NavMeshTriangulation t1, t2;
    uint64_t h1 = 0, h2 = 0;
    snapshot(c1, t1, h1);
    // Tear the scene down and put it back together: nothing may carry over.
    engine::SceneManager::Reset();
    // Dropping the mesh as well as the scene means that the second build has no earlier mesh to
    // start from.
    NavMesh::Clear();
    Floor("floor", -10, 10, -10, 10);
    Box("wall", {0, 1.5f, 0}, {1, 3, 12});
    snapshot(c2, t2, h2);

    // The route crosses the wall's line, so it has to bend. A straight path of two corners would
    // compare equal without testing much.
    ASSERT_GE(c1.size(), 3u);
    EXPECT_EQ(c1, c2);  // exact float equality
    EXPECT_EQ(h1, h2);
    ASSERT_FALSE(t1.indices.empty());
    // Three indices make a triangle, and there is one area for each triangle.
    EXPECT_EQ(t1.indices.size(), t1.areas.size() * 3);
    for (int i : t1.indices) ASSERT_LT(static_cast<size_t>(i), t1.vertices.size());
    EXPECT_EQ(t1.vertices, t2.vertices);
    EXPECT_EQ(t1.indices, t2.indices);
    EXPECT_EQ(t1.areas, t2.areas);
}

// Floors A (x -10..0) and B (x 2..12) with a two-metre gap between them.
class NavGap : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        Floor("A", -10, 0, -5, 5);
        Floor("B", 2, 12, -5, 5);
    }
};

TEST_F(NavGap, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
    Build();
    struct Case {
        const char* name;
        Vector3 goal;
        Vector3 expectedEnd;  // A's edge, eroded by the radius
    };
    // A's edge at x = 0 is pulled in by the agent's radius of 0.5, to x = -0.5. That edge runs
    // along z, so its nearest point to a goal keeps the goal's z: (40, 0, -2) ends at (-0.5, 0,
    // -2).
    const Case cases[] = {
        {"goal on the other floor", {6, 0, 1}, {-0.5f, 0, 1}},
        {"goal off every floor", {40, 0, -2}, {-0.5f, 0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        // A partial path still returns true. The status is what tells a caller that the goal was
        // not reached.
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, c.goal, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(Vector3::Distance(path.corners.back(), c.expectedEnd), 0.25f);
    }
}

TEST_F(NavGap, StartOffTheMeshIsInvalidWithNoCorners) {
    NavMeshPath path;
    // A leftover corner shows that a failed query empties the path and does not merely leave it
    // alone.
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {-2, 0, 0}, NavMesh::AllAreas, path)) << "no mesh yet";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    Build();
    struct Case {
        const char* name;
        Vector3 start;
        int mask;
        int agentType;
    };
    // All rows fail at the start point, because the goal (-2, 0, 0) lies on floor A. The mask ~1
    // clears bit 0, the area of plain ground, and agent type 3 has never been built.
    const Case cases[] = {
        {"high above the floor", {-5, 5, 0}, NavMesh::AllAreas, 0},
        {"in the gap", {1, 0, 0}, NavMesh::AllAreas, 0},
        {"beside every floor", {-5, 0, 20}, NavMesh::AllAreas, 0},
        {"ground area masked out", {-5, 0, 0}, ~1, 0},
        {"no mesh of that agent type", {-5, 0, 0}, NavMesh::AllAreas, 3},
        {"not a number", {std::nanf(""), 0, 0}, NavMesh::AllAreas, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path object is shared by all rows, so it is made to look like a complete one again
        // before each query.
        path.corners.assign(3, Vector3::one);
        path.status = NavMeshPathStatus::PathComplete;
        EXPECT_FALSE(NavMesh::CalculatePath(c.start, {-2, 0, 0}, c.mask, path, c.agentType));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavGap, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
    Build();
    struct Case {
        const char* name;
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        Vector3 expected;
    };
    // The diagonal row is 0.9 from the eroded edge at x = 2.5 and 0.95 above it. Both are within
    // 1.0, but the true distance is about 1.31, so a search by box alone would wrongly find it. In
    // the edge row, x = 1.2 is 1.3 from floor B's edge and 1.7 from floor A's, so B wins.
    const Case cases[] = {
        {"straight below", {-4, 1.5f, 2}, 2.0f, NavMesh::AllAreas, true, {-4, 0, 2}},
        {"beyond the distance", {-4, 3.0f, 2}, 2.0f, NavMesh::AllAreas, false, {}},
        {"diagonally beyond the distance, inside its box", {1.6f, 0.95f, 3}, 1.0f, NavMesh::AllAreas, false, {}},
        {"off the edge, nearest is the eroded edge", {1.2f, 0, 3}, 2.0f, NavMesh::AllAreas, true, {2.5f, 0, 3}},
        {"ground area masked out", {-4, 0, 2}, 2.0f, ~1, false, {}},
        {"zero distance away from the mesh", {-4, 1, 2}, 0.0f, NavMesh::AllAreas, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // Starts as the opposite of the expected answer, so a query that never writes the flag
        // fails the row.
        hit.hit = !c.found;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LT(Vector3::Distance(hit.position, c.expected), 0.15f);
            EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_GT(hit.normal.y, 0.99f);
            // The hit's mask is a bit mask and not an area index: area 0 appears as 1 << 0.
            EXPECT_EQ(hit.mask, 1);
        } else {
            // A miss puts the position at infinity, so a caller that ignores the result does not
            // get a believable point.
            EXPECT_EQ(hit.position, Vector3(kInf, kInf, kInf));
        }
    }
}

TEST_F(NavGap, LinkJoinsTheFloorsOneWayOrBothAndObeysTheAreaMask) {
    struct Case {
        const char* name;
        bool bidirectional;
        Vector3 from, to;
        int mask;
        NavMeshPathStatus expected;
    };
    const Case cases[] = {
        {"across", true, {-5, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"back across", true, {6, 0, 0}, {-5, 0, 0}, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"one way, forwards", false, {-5, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"one way, backwards", false, {6, 0, 0}, {-5, 0, 0}, NavMesh::AllAreas, NavMeshPathStatus::PathPartial},
        {"link area masked out", true, {-5, 0, 0}, {6, 0, 0}, ~(1 << 3), NavMeshPathStatus::PathPartial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes the floors made in SetUp, which is why both are put back for every
        // row. The previous row's mesh is replaced by the Build below.
        engine::SceneManager::Reset();
        Floor("A", -10, 0, -5, 5);
        Floor("B", 2, 12, -5, 5);
        engine::NavMeshLink* link = Link({-1.5f, 0, 0}, {2, 0, 0});  // from x -1 to x 3.5
        // The link's points are relative to its transform, so the start at x = -1.5 lands at -1 in
        // the world. The corner checks below therefore use the world points.
        link->transform()->SetPosition({0.5f, 0, 0});
        link->bidirectional = c.bidirectional;
        link->area = 3;
        Build();

        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, c.mask, path));
        EXPECT_EQ(path.status, c.expected);
        // A partial path stays on its own floor and has no corners on the link to look for.
        if (c.expected != NavMeshPathStatus::PathComplete) continue;
        // The corners step onto the link at one end and off at the other.
        const bool forwards = c.from.x < c.to.x;
        const Vector3 on = forwards ? link->WorldStartPoint() : link->WorldEndPoint();
        const Vector3 off = forwards ? link->WorldEndPoint() : link->WorldStartPoint();
        size_t i = 0;
        while (i < path.corners.size() && Vector3::Distance(path.corners[i], on) > 0.2f) ++i;
        // This covers both a search that ran off the end and a match on the last corner, so
        // reading corner i + 1 below stays in range.
        ASSERT_LT(i + 1, path.corners.size()) << "no corner at the link's near end";
        EXPECT_LT(Vector3::Distance(path.corners[i + 1], off), 0.2f);
    }
}

TEST_F(NavGap, DisabledLinkOrOtherAgentTypeIsLeftOut) {
    engine::NavMeshLink* off = Link({-1, 0, 0}, {3, 0, 0});
    off->SetEnabled(false);
    engine::NavMeshLink* other = Link({-1, 0, 1}, {3, 0, 1});
    // The build is for agent type 0, so a link for type 7 does not count. Either link would bridge
    // the gap if it were used, so a partial path shows that both were left out.
    other->agentTypeID = 7;
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavGap, LinkCostDecidesBetweenTwoCrossings) {
    // Two links side by side; the dearer one is never taken, whichever is first in the scene.
    for (int cheap = 0; cheap < 2; ++cheap) {
        SCOPED_TRACE(cheap);
        engine::SceneManager::Reset();
        Floor("A", -10, 0, -5, 5);
        Floor("B", 2, 12, -5, 5);
        // The links mirror each other about z = 0, where the trip starts and ends, so both
        // crossings are equally long and the cost modifier alone decides.
        engine::NavMeshLink* first = Link({-1, 0, -1}, {3, 0, -1});
        engine::NavMeshLink* second = Link({-1, 0, 1}, {3, 0, 1});
        (cheap == 0 ? second : first)->costModifier = 50.0f;
        Build();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        const float expectedZ = cheap == 0 ? -1.0f : 1.0f;
        bool usedCheap = false;
        // Looks for a corner at the chosen link's landing point on floor B, x = 3. With cheap == 0
        // the second link is the dear one, so the landing must be at z = -1.
        for (const Vector3& c : path.corners) usedCheap |= std::abs(c.x - 3) < 0.2f && std::abs(c.z - expectedZ) < 0.2f;
        EXPECT_TRUE(usedCheap);
    }
}

TEST_F(NavFixture, BadSettingsOrNoGroundFailWithAReasonAndKeepTheOldMesh) {
    Floor("floor", -5, 5, -5, 5);
    Build();
    // The serial is read after a good build. If it is unchanged after each failure, no failed
    // build has replaced that mesh.
    const uint64_t serial = NavMesh::BuildSerial(0);
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so a row can edit the
        // settings but cannot use the test's local variables.
        void (*edit)(engine::NavMeshBuildSettings&);
        const char* field;
    };
    // Each row starts from default settings and breaks one rule. The fine-cell row also sets a
    // radius, and its 10-metre floor would need 10,000 cells along each side. The last row asks
    // for layer 4, while the floor is on layer 0.
    const Case cases[] = {
        {"zero radius", [](auto& s) { s.agentRadius = 0; }, "agentRadius"},
        {"not a number", [](auto& s) { s.agentHeight = std::nanf(""); }, "agentHeight"},
        {"climb over height", [](auto& s) { s.agentClimb = 3; }, "agentClimb"},
        {"vertical slope", [](auto& s) { s.agentSlope = 90; }, "agentSlope"},
        {"negative cell", [](auto& s) { s.cellSize = -0.1f; }, "cellSize"},
        {"cells too fine for the level", [](auto& s) { s.cellSize = 0.001f; s.agentRadius = 0.2f; }, "cellSize"},
        {"nothing in the layer mask", [](auto& s) { s.layerMask = 1 << 4; }, "collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshBuildSettings s;
        c.edit(s);
        const engine::Result<void> built = NavMesh::Build(s);
        EXPECT_FALSE(built);
        // The message has to name the setting at fault, so a build that fails for some other
        // reason does not pass the row.
        EXPECT_NE(built.error().find(c.field), std::string::npos) << built.error();
        EXPECT_EQ(NavMesh::BuildSerial(0), serial);
    }
}

TEST_F(NavFixture, RoundAndMeshCollidersAreWalkedOnAndBlock) {
    Floor("floor", -10, 10, -10, 10);
    // A ramp mesh up to a box platform, wound facing down: the winding must not matter.
    auto* ramp = engine::GameObject::Create("ramp")->AddComponent<engine::MeshCollider>();
    // The ramp climbs from y = 0 at x = 2 to y = 1 at x = 6, where the platform's top begins.
    // Halfway up, at x = 4, the surface is at 0.5, the height sampled below.
    ramp->vertices = {{2, 0, -2}, {2, 0, 2}, {6, 1, 2}, {6, 1, -2}};
    ramp->triangles = {0, 2, 1, 0, 3, 2};
    Box("platform", {8, 0.5f, 0}, {4, 1, 4});
    // A sphere in the way on the floor.
    auto* ball = engine::GameObject::Create("ball");
    ball->transform()->SetPosition({-4, 0, 0});
    ball->AddComponent<engine::SphereCollider>()->radius = 1.5f;
    Build();

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({4, 2, 0}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.5f, 0.15f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 1, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners.back().y, 1.0f, 0.15f);
    // The ball's radius and the agent's from its centre, give or take its sixteen sides.
    EXPECT_GT(Clearance(path, -4, -4, 0, 0), 1.7f);
}

}  // namespace
}  // namespace zbtest
