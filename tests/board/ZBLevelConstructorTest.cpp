#include <gtest/gtest.h>

#include <string>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

// The small board of the neighbour tests: groups CellWest (A to D) and CellEast (E, F), loose
// tiles Above, Ramp, Turned and Plain.
class LevelConstructorActions : public zbtest::EngineFixture {
protected:
    LevelConstructorActions() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/board") {}
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Small").ok);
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

}  // namespace
