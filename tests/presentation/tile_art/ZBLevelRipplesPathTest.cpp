#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/ZBTile.h"
#include "board/ZBTileBaker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "presentation/tile_art/ZBLevelRipplesPath.h"
#include "support/UnbakedScene.h"
#include "support/EngineFixture.h"

namespace level_ripples_path_test {

using D = ZBTileDir;

// A 3 x 3 board of loose tiles (tests/fixtures/board/scenes/Shore): T<x><z> at (2x + 1, 1, 2z + 1),
// the water at the tiles' centre height, so the eight round the middle one are its shore.
class RipplesPath : public zbtest::EngineFixture {
protected:
    RipplesPath() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/board") {}
    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::LoadUnbakedScene("scenes/Shore");
        if (HasFatalFailure()) return;
        ZBTileBaker::BakeActiveScene();
        ripples = engine::SceneManager::ActiveScene().Find("Water")->GetComponent<ZBLevelRipplesPathConstructor>();
    }
    static ZBTile* Tile(const char* name) {
        return engine::SceneManager::ActiveScene().Find(name)->GetComponent<ZBTile>();
    }
    static std::string Names(const ZBRipplesPathLineRenderer& path) {
        std::string out;
        for (const ZBRipplesPathPoint& p : path.points) out += p.tile->gameObject()->name + " ";
        return out;
    }

    ZBLevelRipplesPathConstructor* ripples = nullptr;
};

TEST_F(RipplesPath, WalksTheShoreOnceRoundAndDrawsItAsALoop) {
    ripples->BuildPaths();
    EXPECT_EQ(ripples->externalTiles.size(), 8u);  // not the middle tile
    ASSERT_EQ(ripples->paths.size(), 1u);
    ZBRipplesPathLineRenderer& path = *ripples->paths[0];
    // From the first tile with an open front, round the board clockwise and back.
    EXPECT_EQ(Names(path), "T02 T12 T22 T21 T20 T10 T00 T01 T02 ");
    EXPECT_TRUE(path.ArePointsInLoop());

    // The smooth contour keeps off the board by the border offset: every vertex lies on the
    // square 2 + 1.5 units round the middle tile, at the water height plus the lift.
    const engine::LineRenderer* line = path.Line();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->loop);
    ASSERT_GE(line->positions.size(), 8u);
    for (const engine::Vector3& v : line->positions) {
        EXPECT_FLOAT_EQ(std::max(std::fabs(v.x - 3.0f), std::fabs(v.z - 3.0f)), 3.5f) << v.x << "," << v.z;
        EXPECT_FLOAT_EQ(v.y, 1.2f);
    }
    // Raw, a loop draws each tile once.
    path.RawDraw(0.0f);
    EXPECT_EQ(line->positions.size(), 8u);
    EXPECT_TRUE(line->loop);
}

TEST_F(RipplesPath, StepsGoOnRoundTheShoreBeforeTurningBack) {
    EXPECT_EQ(ZBLevelRipplesPathConstructor::GetOrderValidateDirections(D::Right),
              (std::vector<D>{D::Left, D::Forward, D::Right, D::Back}));
    ripples->SetExternalTiles();
    engine::GameObject* go = engine::GameObject::Create("Path");
    go->AddComponent<engine::LineRenderer>();
    auto* path = go->AddComponent<ZBRipplesPathLineRenderer>();
    // Came into T12 from T02 (a step Right): Right leads on round the shore (0), Left back (-2).
    path->AddTilePoint(Tile("T02"))->SetNextDir(D::Right);
    path->AddTilePoint(Tile("T12"));
    auto best = ripples->GetBestNeighborFor(*path, *Tile("T12"), &path->points[0]);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->dir, D::Right);
    EXPECT_EQ(best->tile.Get(), Tile("T22"));
    EXPECT_EQ(ZBLevelRipplesPathConstructor::GetScoreForDirection(D::Left, {D::Left}, &path->points[0]), -2);

    // A dead end's only way out is back: taken, at -2.
    ripples->externalTiles = {Tile("T02"), Tile("T12")};
    best = ripples->GetBestNeighborFor(*path, *Tile("T12"), &path->points[0]);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->dir, D::Left);
    EXPECT_EQ(best->dirScore, -2);

    // A missing tile is refused and leaves the path as it was.
    engine::LogCapture log;
    EXPECT_EQ(path->AddTilePoint(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Trying to add a null point"));
    EXPECT_EQ(path->points.size(), 2u);

    // A loop of A, B, A draws two positions.
    path->Reset();
    path->AddTilePoint(Tile("T02"));
    path->AddTilePoint(Tile("T12"));
    path->AddTilePoint(Tile("T02"));
    path->RawDraw(0.0f);
    EXPECT_EQ(path->Line()->positions.size(), 2u);
    EXPECT_TRUE(path->Line()->loop);
}

TEST_F(RipplesPath, WaterAtATilesBottomFloatsItAndAtItsTopDoesNot) {
    ripples->useThisTransformAsWater = false;
    struct Case { float water; bool floats; };
    for (const Case c : {Case{0.0f, true}, Case{1.99f, true}, Case{2.0f, false}, Case{-0.01f, false}}) {
        ripples->customYWaterPos = c.water;
        EXPECT_EQ(ripples->IsTileFloatingInWater(engine::Vector3(0, 1, 0), engine::Vector3(1, 1, 1)), c.floats)
            << c.water;
    }
}

}  // namespace
