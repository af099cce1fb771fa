#include <gtest/gtest.h>

#include <string>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "support/UnbakedScene.h"
#include "support/EngineFixture.h"

namespace {

// The small board of the neighbour tests: groups CellWest (A to D) and CellEast (E, F), loose
// tiles Above, Ramp, Turned and Plain.
class LevelConstructorActions : public zbtest::EngineFixture {
protected:
    LevelConstructorActions() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/board") {}
    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::LoadUnbakedScene("scenes/Small");
        if (HasFatalFailure()) return;
        builder = engine::SceneManager::ActiveScene().Find("Builder")->GetComponent<ZBLevelConstructor>();
    }
    std::string Visit(bool skins, bool normals) {
        builder->FindTiles();
        std::string out;
        builder->DoActionOnTiles(
            [&](ZBTileGroup* g, ZBTile* t) { out += (g ? g->gameObject()->name : "~" + t->gameObject()->name) + " "; },
            skins, normals);
        return out;
    }
    engine::GameObject* Obj(const char* name) { return engine::SceneManager::ActiveScene().Find(name); }
    ZBTile* Tile(const char* name) { return Obj(name)->GetComponent<ZBTile>(); }
    ZBTileGroup* Group(const char* name) { return Obj(name)->GetComponent<ZBTileGroup>(); }
    // A ground object under the given parent, remembered as its owner's ground.
    engine::GameObject* GiveGround(engine::GameObject* owner, engine::Ref<engine::GameObject>& ground) {
        engine::GameObject* g = engine::GameObject::Create("Ground");
        g->transform()->SetParent(owner->transform());
        ground = g;
        return g;
    }
    ZBLevelConstructor* builder = nullptr;
};

TEST_F(LevelConstructorActions, GroupsComeFirstAndLooseTilesOnceAfterThem) {
    EXPECT_EQ(Visit(true, true), "CellWest CellEast ~Above ~Ramp ~Turned ~Plain ");
    EXPECT_EQ(Visit(false, false), "");
    // A skinned face puts its tile (and a group through its tiles) among the skins only.
    engine::SceneManager::ActiveScene().Find("Plain")->GetComponent<ZBTile>()->Face(ZBTileDir::Up)->artType =
        ZBTileArtType::Skin;
    engine::SceneManager::ActiveScene().Find("E")->GetComponent<ZBTile>()->Face(ZBTileDir::Up)->artType =
        ZBTileArtType::Skin;
    EXPECT_EQ(Visit(true, false), "CellEast ~Plain ");
    EXPECT_EQ(Visit(false, true), "CellWest ~Above ~Ramp ~Turned ");
}

// A find keeps its walk only while nothing has come or gone since.
TEST_F(LevelConstructorActions, EachFindSeesTheTilesMadeAndDestroyedSinceTheLast) {
    EXPECT_EQ(Visit(true, true), "CellWest CellEast ~Above ~Ramp ~Turned ~Plain ");
    engine::Instantiate(*Obj("Plain"))->name = "Copy";
    EXPECT_EQ(Visit(true, true), "CellWest CellEast ~Above ~Ramp ~Turned ~Plain ~Copy ");
    engine::DestroyImmediate(Obj("Ramp"));
    EXPECT_EQ(Visit(true, true), "CellWest CellEast ~Above ~Turned ~Plain ~Copy ");
}

// Under a tiles parent only its active tiles count; deleting all tiles needs that parent.
TEST_F(LevelConstructorActions, TilesParentBoundsTheSearchAndTheDeletion) {
    engine::LogCapture log;
    builder->DeleteAllTiles();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Assign a tilesParent first"), 1);
    EXPECT_NE(Obj("CellWest"), nullptr);

    engine::GameObject* board = engine::GameObject::Create("Board");
    for (const char* name : {"CellEast", "Ramp", "Turned"}) Obj(name)->transform()->SetParent(board->transform());
    Obj("Turned")->SetActive(false);
    builder->tilesParents = board->transform();
    EXPECT_EQ(Visit(true, true), "CellEast ~Ramp ");

    builder->DeleteAllTiles();
    EXPECT_EQ(board->transform()->childCount(), 0);
    EXPECT_TRUE(builder->allTiles.empty());
    EXPECT_TRUE(builder->allTileGroups.empty());
    EXPECT_NE(Obj("CellWest"), nullptr);
}

// Grounds belong to groups: a tile in a group refuses, a loose tile and a group delete theirs.
TEST_F(LevelConstructorActions, GroundCollidersAreDeletedByTheirOwners) {
    engine::LogCapture log;
    GiveGround(Obj("CellWest"), Group("CellWest")->ground);
    GiveGround(Obj("Ramp"), Tile("Ramp")->ground);
    GiveGround(Obj("E"), Tile("E")->ground);
    Tile("E")->ForceDeleteGroundCollider();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Ground collider must be controlled from parent tile group"), 1);
    EXPECT_NE(Tile("E")->ground.Get(), nullptr);

    builder->DeleteGroundColliders();
    EXPECT_EQ(Group("CellWest")->ground.Get(), nullptr);
    EXPECT_EQ(Tile("Ramp")->ground.Get(), nullptr);
    EXPECT_NE(Tile("E")->ground.Get(), nullptr);  // a group's tiles are left to the group
}

// The builder's flag reaches every face's renderer unless a group's or tile's override forces it.
TEST_F(LevelConstructorActions, StaticFlagOverridesWinOverTheBuilder) {
    builder->staticFlag = true;
    Group("CellEast")->overrideStaticFlag = ZBTileOverrideBool::False;
    Tile("F")->overrideStaticFlag = ZBTileOverrideBool::True;
    builder->ResetArtStaticFlag();
    // Hidden faces keep their flag, so each tile is judged by a face that shows.
    auto flag = [&](const char* tile) -> int {
        for (const engine::Ref<ZBTileFace>& face : Tile(tile)->faces)
            if (face && face->isVisible && face->mRenderer) return face->mRenderer->gameObject()->isStatic;
        return -1;
    };
    EXPECT_EQ(flag("A"), 1);
    EXPECT_EQ(flag("E"), 0);
    EXPECT_EQ(flag("F"), 1);
    EXPECT_EQ(flag("Ramp"), 1);
}

// Resetting the art hides nothing and keeps no art; the walls come back only with the update,
// which touches the normal tiles alone and clears the dirty mark.
TEST_F(LevelConstructorActions, ResetArtThenUpdateWallsBringsTheHiddenFacesBack) {
    builder->UpdateNeightborsAndWallsVisibility();
    const ZBTileFace* inner = Tile("A")->Face(ZBTileDir::Right);
    ASSERT_NE(inner, nullptr);
    const bool innerVisible = inner->isVisible;
    ASSERT_FALSE(innerVisible) << "A and B share this wall";

    engine::LogCapture log;
    builder->ResetAndCleanArtAndTrash();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Update Neighbors And Walls Visibility"), 1);
    for (const char* name : {"A", "B", "E", "Ramp", "Plain"})
        for (const engine::Ref<ZBTileFace>& face : Tile(name)->faces)
            if (face && face->artType != ZBTileArtType::None) {
                EXPECT_TRUE(face->isVisible) << name;
                EXPECT_EQ(face->currArtAssigned.Get(), nullptr) << name;
            }

    builder->isArtDirty = true;
    builder->UpdateNeightborsAndWallsVisibility();
    EXPECT_EQ(inner->isVisible, innerVisible);
    EXPECT_FALSE(builder->isArtDirty);
}

}  // namespace
