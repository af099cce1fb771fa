#include <gtest/gtest.h>

#include <string>

#include "board/ZBTile.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/UnbakedScene.h"
#include "support/EngineFixture.h"

namespace tile_baking_test {

using D = ZBTileDir;
using N = ZBNeighborsDir;
using S = NeigborState;

// The small board (tests/fixtures/board/scenes/Small), tile centres at y = 1:
//   CellWest: A (1,1) B (3,1) C (1,3) D (3,3)   CellEast: E (5,1) F (5,3)
//   Above (1,3,1) on A; Ramp (1,-1) facing Right, so its side touches A;
//   Turned (11,1) facing Right beside Plain (13,1).
class ZBTileBoard : public zbtest::EngineFixture {
protected:
    ZBTileBoard() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/board") {}

    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::LoadUnbakedScene("scenes/Small");
        if (HasFatalFailure()) return;
    }
    void TearDown() override {
        ZBTileArtRebuild::rebuildGroup = nullptr;
        ZBTileArtRebuild::rebuildTile = nullptr;
        EngineFixture::TearDown();
    }

    static ZBTile* Tile(const char* name) {
        engine::GameObject* go = engine::SceneManager::ActiveScene().Find(name);
        return go ? go->GetComponent<ZBTile>() : nullptr;
    }
    static std::string NameAt(const ZBTile* tile, N slot) {
        const ZBTile* n = tile->GetClosestNeighborInDir(slot);
        return n ? n->gameObject()->name : "-";
    }
};

struct SlotCase {
    const char* tile;
    N slot;
    S state;
    const char* neighbor;  // "-" for none
};

TEST_F(ZBTileBoard, BakesSidesCornersAboveAndBelow) {
    EXPECT_EQ(ZBTileBaker::BakeActiveScene(), 10);
    const SlotCase cases[] = {
        {"A", N::Front, S::Ocuppied, "C"},
        {"A", N::Right, S::Ocuppied, "B"},
        {"A", N::FrontRight, S::Ocuppied, "D"},
        {"A", N::Left, S::Empty, "-"},
        {"A", N::FrontLeft, S::Empty, "-"},
        {"A", N::Up, S::Ocuppied, "Above"},
        {"A", N::Down, S::Empty, "-"},
        // The ramp's side: refused, then removed as an exception.
        {"A", N::Back, S::Empty, "-"},
        // Another group is a neighbour like any tile.
        {"B", N::Right, S::Ocuppied, "E"},
        {"B", N::FrontRight, S::Ocuppied, "F"},
        // A corner takes any tile, but the group drops its exceptions from every tile.
        {"B", N::BackLeft, S::Empty, "-"},
        {"Above", N::Down, S::Ocuppied, "A"},
        {"Ramp", N::Front, S::Empty, "-"},
        // A lone tile only drops its own exceptions: the corner stays.
        {"Ramp", N::FrontRight, S::Ocuppied, "B"},
        {"Turned", N::Right, S::Ocuppied, "Plain"},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " " + ToString(c.slot));
        const ZBTile* tile = Tile(c.tile);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Neighbors()->State(c.slot), c.state);
        EXPECT_EQ(NameAt(tile, c.slot), c.neighbor);
        EXPECT_EQ(tile->Neighbors()->neighbornTiles.size(), 10u);
    }
    ZBTile* a = Tile("A");
    ASSERT_EQ(a->exceptionTiles.size(), 1u);
    EXPECT_EQ(a->exceptionTiles[0].Get(), Tile("Ramp"));
    ASSERT_EQ(a->ParentGroup()->tileExceptionList.size(), 1u);
    EXPECT_TRUE(a->IsExternalTile());
    EXPECT_FALSE(Tile("Ramp")->IsExternalTile());
}

TEST_F(ZBTileBoard, RampsJoinOnlyAlongTheirSlope) {
    ZBTile* a = Tile("A");
    ZBTile* ramp = Tile("Ramp");
    ZBTile* turned = Tile("Turned");
    ZBTile* plain = Tile("Plain");
    EXPECT_FALSE(a->ValidNeighborForDir(ramp, D::Back));  // the ramp faces Right: Back is its side
    EXPECT_TRUE(a->ValidNeighborForDir(ramp, D::Left));
    EXPECT_TRUE(a->ValidNeighborForDir(ramp, D::Right));
    EXPECT_FALSE(ramp->ValidNeighborForDir(a, D::Forward));
    EXPECT_TRUE(ramp->ValidNeighborForDir(a, D::Left));
    turned->tileType = ZBTileType::Ramp;
    EXPECT_TRUE(ramp->ValidNeighborForDir(turned, D::Forward));  // ramp beside ramp

    // Hidden tiles are no neighbours, except inside one group.
    Tile("D")->gameObject()->SetActive(false);
    plain->gameObject()->SetActive(false);
    EXPECT_TRUE(a->ValidNeighborForDir(Tile("D"), D::Forward));
    EXPECT_FALSE(Tile("E")->ValidNeighborForDir(plain, D::Right));
}

TEST_F(ZBTileBoard, FacesHideBehindNeighbours) {
    ZBTileBaker::BakeActiveScene();
    ZBTile* a = Tile("A");
    const std::pair<D, bool> visible[] = {{D::Forward, false}, {D::Back, true}, {D::Left, true},
                                          {D::Right, false},   {D::Up, false},  {D::Down, true}};
    for (const auto& [face, shown] : visible) EXPECT_EQ(a->IsFaceVisible(face), shown) << ToString(face);

    // A neighbour's half wall or transparent face does not close the side.
    ZBTile* b = Tile("B");
    b->Face(D::Left)->isHalfWall = true;
    a->SetFacesVisibility();
    b->SetFacesVisibility();
    EXPECT_TRUE(a->IsFaceVisible(D::Right));
    EXPECT_FALSE(b->IsFaceVisible(D::Left));  // a half wall itself hides behind any neighbour
    b->Face(D::Left)->isHalfWall = false;
    b->Face(D::Left)->markedAsTransparent = true;
    a->SetFacesVisibility();
    EXPECT_TRUE(a->IsFaceVisible(D::Right));

    // Turned faces Right: its front looks at Plain's left face, not at Plain's back.
    ZBTile* turned = Tile("Turned");
    ZBTile* plain = Tile("Plain");
    plain->Face(D::Back)->markedAsTransparent = true;
    turned->SetFacesVisibility();
    EXPECT_FALSE(turned->IsFaceVisible(D::Forward));
    plain->Face(D::Left)->markedAsTransparent = true;
    turned->SetFacesVisibility();
    EXPECT_TRUE(turned->IsFaceVisible(D::Forward));
}

TEST_F(ZBTileBoard, AFaceWithoutGraphicsEndsTheVisibilityPass) {
    ZBTileBaker::BakeActiveScene();
    ZBTile* a = Tile("A");
    a->Face(D::Left)->artType = ZBTileArtType::None;
    for (D later : {D::Right, D::Up, D::Down}) a->Face(later)->isVisible = later != D::Down;
    a->Face(D::Forward)->isVisible = true;
    a->SetFacesVisibility();
    EXPECT_FALSE(a->IsFaceVisible(D::Forward));  // before the None face: recomputed
    EXPECT_TRUE(a->IsFaceVisible(D::Right));     // after it: left as they were
    EXPECT_TRUE(a->IsFaceVisible(D::Up));
    EXPECT_FALSE(a->IsFaceVisible(D::Down));
}

TEST_F(ZBTileBoard, FaceVisibilityKeepsForcedAndDressedFaces) {
    ZBTileFace* face = Tile("Plain")->Face(D::Up);
    engine::MeshRenderer* renderer = face->mRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    face->SetVisibility(false);
    EXPECT_FALSE(face->isVisible);
    EXPECT_FALSE(renderer->enabled());

    face->forceAlwaysVisible = true;
    face->SetVisibility(false);
    EXPECT_TRUE(face->isVisible);
    EXPECT_TRUE(renderer->enabled());
    face->forceAlwaysVisible = false;

    face->disableFaceGraphics = true;
    face->SetVisibility(false);
    EXPECT_TRUE(face->isVisible);
    face->disableFaceGraphics = false;

    // Art on the face keeps it counted visible; taking the art off shows the face again.
    face->currArtAssigned = Tile("Turned")->transform();
    face->SetVisibility(false);
    EXPECT_FALSE(face->isVisible);
    EXPECT_TRUE(face->IsFaceVisible());
    face->CleanArtAssigned();
    EXPECT_TRUE(face->isVisible);
    EXPECT_EQ(face->cachedArtAssigned.Get(), Tile("Turned")->transform());
}

TEST_F(ZBTileBoard, PropagationRebakesTheNewNeighbours) {
    ZBTileBaker::BakeActiveScene();
    ZBTile* above = Tile("Above");
    ZBTile* a = Tile("A");
    above->transform()->SetPosition({-1, 1, 1});  // now left of A
    above->UpdateNeighborsAsSingleTile(true, nullptr, nullptr);
    EXPECT_EQ(above->GetNeighborAtDir(D::Right), a);
    // Without tile art, the new neighbour's group re-bakes and refreshes its faces.
    EXPECT_EQ(a->GetNeighborAtDir(D::Left), above);
    EXPECT_EQ(a->Neighbors()->up, S::Empty);
    EXPECT_FALSE(a->IsFaceVisible(D::Left));
    EXPECT_TRUE(a->IsFaceVisible(D::Up));

    // Only slots whose tile changed notify: the same bake again notifies nobody.
    int groupRebuilds = 0;
    static int* counter;  // the hook is a plain function pointer
    counter = &groupRebuilds;
    ZBTileArtRebuild::rebuildGroup = [](ZBTileGroup& g, bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
        EXPECT_EQ(g.gameObject()->name, "CellWest");
        EXPECT_TRUE(propagate);
        EXPECT_EQ(sender, nullptr);
        EXPECT_NE(senderTile, nullptr);
        ++*counter;
    };
    above->UpdateNeighborsAsSingleTile(true, nullptr, nullptr);
    EXPECT_EQ(groupRebuilds, 0);
    above->transform()->SetPosition({1, 3, 1});
    above->UpdateNeighborsAsSingleTile(true, nullptr, nullptr);
    EXPECT_EQ(groupRebuilds, 1);
}

TEST_F(ZBTileBoard, ClosestNeighbourTowardAPoint) {
    ZBTileBaker::BakeActiveScene();
    engine::LogCapture log;
    // Straight above: no horizontal direction, so Down, with the conversion's warning.
    EXPECT_EQ(Tile("Above")->GetClosestNeighborToPoint({1, 10, 1}, engine::Vector3::zero, false), Tile("A"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no tileDirection fits"), 1);
    // Nothing behind B; its other neighbours are its own group or farther than B.
    EXPECT_EQ(Tile("B")->GetClosestNeighborToPoint({3, 1, -5}, engine::Vector3::zero, false), nullptr);
    EXPECT_EQ(Tile("B")->GetClosestNeighborToPoint({9, 1, 0}, engine::Vector3::zero, false), Tile("E"));
    // Without a neighbour there, the column below answers.
    EXPECT_EQ(Tile("Above")->GetClosestNeighborInDir(engine::Vector3::right), Tile("B"));
    EXPECT_EQ(Tile("Above")->ClosestTileFaceDirToPoint({1, 10, 1}), D::Up);
}

TEST_F(ZBTileBoard, RotatingTiles) {
    ZBTileBaker::BakeActiveScene();  // gives the tiles the scene's builder, which builds no art while editing
    ZBTile* turned = Tile("Turned");
    turned->RotateRight();
    EXPECT_EQ(turned->forward, D::Back);
    EXPECT_NEAR(turned->rotTransform->localEulerAngles().y, 180.0f, 1e-3f);
    turned->RotateLeft();
    turned->RotateLeft();
    EXPECT_EQ(turned->forward, D::Forward);

    engine::LogCapture log;
    Tile("A")->RotateRight();
    EXPECT_EQ(Tile("A")->forward, D::Forward);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "please rotate the tile group instead"), 1);
}

}  // namespace
