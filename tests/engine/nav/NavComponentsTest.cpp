/*
 * Loads a scene holding a navigation surface, a one-way link and an agent, then checks how these
 * components act on the mesh that NavMesh holds. Loading builds nothing: the mesh for agent type 0
 * appears when RunStartsAndUpdates runs, so each test calls that before it relies on a mesh. The
 * surface owns its mesh until another build replaces it. The agent can be placed and can plan only
 * while it is enabled and standing on a mesh.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"

namespace zbtest {
namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshSurface;
using engine::SceneManager;
using engine::Vector3;

// Two floors (x -10..0 and 2..12) joined by a one-way link, a surface and a pawn, from data.
class NavScene : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        const auto result = SceneManager::LoadScene("nav/Bridge");
        ASSERT_TRUE(result.ok);
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
        surface = SceneManager::ActiveScene().Find("Surface")->GetComponent<NavMeshSurface>();
        agent = SceneManager::ActiveScene().Find("Pawn")->GetComponent<NavMeshAgent>();
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(agent, nullptr);
    }
    NavMeshSurface* surface = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavScene, SurfaceBuildsFromTheSceneWhenItStarts) {
    EXPECT_FALSE(NavMesh::HasMesh(0)) << "not before the scene's first frame";
    engine::Lifecycle::RunStartsAndUpdates();
    ASSERT_TRUE(NavMesh::HasMesh(0));
    EXPECT_TRUE(surface->OwnsMesh());
    EXPECT_FLOAT_EQ(NavMesh::Settings(0)->agentRadius, 0.4f);

    // The link from data: one way, area 2.
    NavMeshPath there, back;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {7, 0, 0}, NavMesh::AllAreas, there));
    EXPECT_EQ(there.status, NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(NavMesh::CalculatePath({7, 0, 0}, {-5, 0, 0}, NavMesh::AllAreas, back));
    EXPECT_EQ(back.status, NavMeshPathStatus::PathPartial);
    // Clearing bit 2 bars the link's area. The same trip that was complete above now ends partial,
    // because the link is the one way over the gap.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {7, 0, 0}, ~(1 << 2), there));
    EXPECT_EQ(there.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavScene, SurfaceRemovesItsMeshWhenDisabledOrDestroyedButNotAnothers) {
    engine::Lifecycle::RunStartsAndUpdates();
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::HasMesh(0));
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::HasMesh(0)) << "re-enabling builds again";

    // A build by someone else replaces the mesh; the surface must not take that one away.
    const engine::Result<void> built = NavMesh::Build(engine::NavMeshBuildSettings{});
    // This build succeeds while the surface is still enabled, so ownership is lost through the
    // replacement alone and not through any change to the surface.
    ASSERT_TRUE(built) << built.error();
    EXPECT_FALSE(surface->OwnsMesh());
    engine::DestroyImmediate(surface->gameObject());
    EXPECT_TRUE(NavMesh::HasMesh(0));
}

TEST_F(NavScene, SurfaceWithBadSettingsLogsAndBuildsNothing) {
    // The slope has to change before the first frame, since the surface reads its settings when it
    // starts.
    surface->settings.agentSlope = 120;
    engine::LogCapture log;
    engine::Lifecycle::RunStartsAndUpdates();
    EXPECT_FALSE(NavMesh::HasMesh(0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "agentSlope"), 1);
}

TEST_F(NavScene, AgentPlacesWarpsAndKeepsItsPath) {
    EXPECT_FALSE(agent->isOnNavMesh()) << "no mesh yet";
    engine::Lifecycle::RunStartsAndUpdates();
    EXPECT_TRUE(agent->isOnNavMesh()) << "its feet are baseOffset below the transform";

    // Warp snaps within the placement distance and keeps the base offset; too far, nothing moves.
    EXPECT_FALSE(agent->Warp({1, 0, 0}));
    // The gap runs from x 0 to 2, and the agent's 0.4 radius pulls the mesh back from both edges.
    // From x = 1 the nearest mesh is therefore about 1.4 away, and the refused warp leaves the
    // pawn at its loaded position.
    EXPECT_EQ(agent->transform()->position(), Vector3(-5, 1, 0));
    ASSERT_TRUE(agent->Warp({-3, 0.5f, 2}));
    const Vector3 at = agent->transform()->position();
    EXPECT_NEAR(at.x, -3, 1e-3f);
    EXPECT_NEAR(at.z, 2, 1e-3f);
    EXPECT_NEAR(at.y, 1.0f, 0.15f);
    // nextPosition is the point at the feet, one unit below the transform, so adding the offset
    // back must give the transform's position exactly.
    EXPECT_EQ(agent->nextPosition() + Vector3(0, 1, 0), at);

    ASSERT_TRUE(agent->SetDestination({7, 0, 1}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->path().status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(Vector3::Distance(agent->path().corners.front(), agent->nextPosition()), 1e-3f);
    EXPECT_FALSE(agent->SetPath(NavMeshPath{})) << "an invalid path is refused";
    EXPECT_TRUE(agent->hasPath()) << "and the old one kept";

    // Disabled: off the mesh, no planning, the path dropped.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isOnNavMesh());
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({7, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->Warp({-3, 0, 2}));

    // Walked off the edge by its pawn: off the mesh, no start for a path.
    agent->SetEnabled(true);
    // Enabling the agent again comes first, so that the refusals below are due to the position
    // alone: x = 1 is in the middle of the gap.
    agent->transform()->SetPosition({1, 1, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({7, 0, 1}));
    EXPECT_FALSE(agent->hasPath());
}

}  // namespace
}  // namespace zbtest
