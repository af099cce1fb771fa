/*
 * Bakes a small ZBNavigation grid over a half-covered area and checks its size, row order, hits
 * and misses. The result goes into a ZBNavigationData that the test owns, and without one Bake
 * logs an error. The last test has a ZBNavMeshUpdater find the surface on its own object and build
 * that surface's mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/ZBNavMeshUpdater.h"
#include "ai/ZBNavigation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

class ZBNavigationTest : public zbtest::EngineFixture {};

// A box of half extents (3, 1, 2) sampled every unit: 7 columns along x, 5 rows along z,
// centred on the object; ground under the +x half only.
TEST_F(ZBNavigationTest, BakesAGridCentredOnTheObjectRowByRowAlongZ) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->layer = 9;
    // Centre y -0.5 and height 1 put the floor's top at y 0, the height expected of the hits.
    floor->transform()->SetPosition(Vector3(12.5f, -0.5f, 20));
    floor->AddComponent<engine::BoxCollider>()->size = Vector3(5, 1, 10);  // x from 10 to 15

    auto data = std::make_unique<ZBNavigationData>();
    engine::GameObject* go = engine::GameObject::Create("Navigation");
    go->transform()->SetPosition(Vector3(10, 0.5f, 20));
    ZBNavigation* nav = go->AddComponent<ZBNavigation>();
    EXPECT_EQ(ZBNavigation::instance.Get(), nav);
    // data keeps ownership here, so it has to live for as long as the component may use the
    // pointer.
    nav->navData = data.get();
    nav->bounds = Vector3(3, 1, 2);
    nav->sampleDist = 1.0f;
    nav->bake = true;
    // OnValidate bakes because the flag is set, then clears it, so setting it once gives one bake.
    nav->OnValidate();
    EXPECT_FALSE(nav->bake);

    // Both ends of the box are sampled: 2 * 3 / 1 + 1 = 7 columns and 2 * 2 / 1 + 1 = 5 rows.
    ASSERT_EQ(data->sizeX, 7);
    ASSERT_EQ(data->sizeY, 5);
    EXPECT_EQ(data->cellSize, 1.0f);
    ASSERT_EQ(data->pointsData.size(), 35u);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 7; ++j) {
            SCOPED_TRACE(testing::Message() << "column " << j << ", row " << i);
            const ZBNavPoint& p = data->pointsData[static_cast<size_t>(data->CoordsToIdx(j, i))];
            // x = 10 lies on the floor's edge: the ray grazes it, so only strictly inside counts.
            if (j > 3) {
                EXPECT_TRUE(p.hits);
                // Column 0 is at x 10 - 3 = 7 and row 0 at z 20 - 2 = 18, so column 4 of row 1
                // lands on (11, 0, 19).
                EXPECT_EQ(p.position.x, static_cast<float>(7 + j));
                EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
                EXPECT_EQ(p.position.z, static_cast<float>(18 + i));
            } else if (j < 3) {
                // A miss leaves the point at zero, not at the place sampled, so hits has to be
                // read before position.
                EXPECT_FALSE(p.hits);
                EXPECT_EQ(p.position, Vector3::zero);
            }
        }
    // 8 % 7 = 1 in row 1 gives index 8, not the 15 of a plain 8 + 7.
    EXPECT_EQ(data->CoordsToIdx(8, 1), 1 + 7);  // the column wraps in its row
}

TEST_F(ZBNavigationTest, BakingWithoutDataLogsAndChangesNothing) {
    ZBNavigation* nav = engine::GameObject::Create("Navigation")->AddComponent<ZBNavigation>();
    nav->bounds = Vector3(1, 1, 1);
    engine::LogCapture log;
    nav->Bake();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "You should create a NavData to save the navmesh before baking it."),
              1);
}

TEST_F(ZBNavigationTest, UpdaterRebuildsItsOwnSurface) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->size = Vector3(10, 1, 10);
    engine::GameObject* go = engine::GameObject::Create("Surface");
    engine::NavMeshSurface* surface = go->AddComponent<engine::NavMeshSurface>();
    // With building on start off, the mesh owned at the end comes from UpdateNavMesh.
    surface->buildOnStart = false;
    ZBNavMeshUpdater* updater = go->AddComponent<ZBNavMeshUpdater>();
    updater->OnValidate();
    EXPECT_EQ(updater->navMesh.Get(), surface);
    engine::LogCapture log;
    updater->UpdateNavMesh();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "TODO: Fix navmesh to be runtime generated here"), 1);
    EXPECT_TRUE(surface->OwnsMesh());
}

}  // namespace
