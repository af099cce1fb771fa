#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileArt.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "support/UnbakedScene.h"
#include "support/EngineFixture.h"
#include "support/TilePattern.h"

namespace tile_art_test {

using D = ZBTileDir;
using N = ZBNeighborsDir;
using S = NeigborState;

using zbtest::Pattern;

ZBTileSkinEntry Entry(const char* slots, const char* label, engine::GameObject* art = nullptr,
                      engine::GameObject* dark = nullptr) {
    ZBTileSkinEntry e;
    e.pattern = Pattern(slots);
    e.artFace.label = label;
    e.artFace.tileTemplate = art;
    e.artFace.tileTemplateDark = dark;
    if (dark) e.artFace.swapCheckerType = ZBTileArtFace::SwapCheckerType::Template;
    return e;
}

ZBTileGroupFaceSkin Skin(D dir, std::vector<std::vector<ZBTileSkinEntry>> columns, bool canRotate = true) {
    ZBTileGroupFaceSkin s;
    s.dir = dir;
    s.canRotate = canRotate;
    for (auto& c : columns) s.columns.push_back({std::move(c)});
    return s;
}

// The small board of the neighbour tests (tests/fixtures/board/scenes/Small):
//   CellWest (2,0,2): A (1,1) B (3,1) C (1,3) D (3,3)   CellEast (6,0,2): E (5,1) F (5,3)
//   Above (1,3,1) on A; Ramp (1,-1); Turned (11,1) beside Plain (13,1).
class ZBTileArt : public zbtest::EngineFixture {
protected:
    ZBTileArt() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/board") {}

    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::LoadUnbakedScene("scenes/Small");
        if (HasFatalFailure()) return;
        ZBTileBaker::BakeActiveScene();
        builder = engine::SceneManager::ActiveScene().Find("Builder")->GetComponent<ZBLevelConstructor>();
        builder->biomeToBuild = &biome;
        biome.skinsLibraries = {&library};
        biome.wallMaterials = {&wall};  // a biome always has its walls' material
        for (const char* name : {"A", "B", "C", "D", "E", "F", "Above", "Ramp", "Turned", "Plain"})
            Tile(name)->levelConstructor = builder;
        for (const char* name : {"CellWest", "CellEast"}) Group(name)->levelConstructor = builder;
        grass = Template("Grass");
        grassDark = Template("GrassDark");
    }

    static engine::GameObject* Template(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    static ZBTile* Tile(const char* name) {
        engine::GameObject* go = engine::SceneManager::ActiveScene().Find(name);
        return go ? go->GetComponent<ZBTile>() : nullptr;
    }
    static ZBTileGroup* Group(const char* name) {
        engine::GameObject* go = engine::SceneManager::ActiveScene().Find(name);
        return go ? go->GetComponent<ZBTileGroup>() : nullptr;
    }
    static void SkinTop(ZBTile* tile) { tile->Face(D::Up)->artType = ZBTileArtType::Skin; }
    // The name of the art on a face, "-" for none.
    static std::string ArtOn(const ZBTile* tile, D dir) {
        const engine::Transform* art = tile->Face(dir)->currArtAssigned.Get();
        return art ? art->gameObject()->name : "-";
    }

    engine::Material wall;  // outlives the biome that names it
    ZBBiomeArtData biome;
    ZBTileSkinsLibrary library;
    ZBLevelConstructor* builder = nullptr;
    engine::GameObject* grass = nullptr;
    engine::GameObject* grassDark = nullptr;
};

struct PatternCase {
    const char* record;  // the tile's neighbours
    const char* art;     // the label of the skin chosen, "-" for none
    D faceRotation;
};

TEST_F(ZBTileArt, ChoosesTheSkinWhosePatternTheNeighboursShowAtSomeTurn) {
    library.skins = {
        Skin(D::Up, {{Entry("-.-..-.-", "Island")}}),      Skin(D::Up, {{Entry("-o-..-.-", "End")}}),
        Skin(D::Up, {{Entry("-o-..-o-", "Straight")}}),    Skin(D::Up, {{Entry("-o-.o-.-", "Corner")}}),
        Skin(D::Up, {{Entry("oooooooo", "Full")}}, false),
    };
    const PatternCase cases[] = {
        {"........", "Island", D::Forward},   {".o......", "End", D::Forward},
        {"...o....", "End", D::Left},  // one quarter turn brings the left slot to the front
        {"......o.", "End", D::Back},         {"....o...", "End", D::Right},
        {"o.o.....", "Island", D::Forward},  // corners are ignored by these skins
        {".o....o.", "Straight", D::Forward}, {"...oo...", "Straight", D::Left},
        {".o..o...", "Corner", D::Forward},   {"oooooooo", "Full", D::Forward},
        {"ooooooo.", "-", D::Forward},  // three sides and most corners: nothing fits
    };
    engine::GameObject* holder = engine::GameObject::Create("Record");
    auto* controller = holder->AddComponent<ZBTileNeighborsController>();
    ZBPathTileSkinMatrix matrix;
    matrix.size = {1, 1};
    matrix.Validate();
    matrix.tilesColumns[0].tiles[0] = controller;
    for (const PatternCase& c : cases) {
        controller->neighbors.CopyFrom(Pattern(c.record));
        ZBTileSkinMatch match;
        for (int start = 0; start < 5; ++start) {
            const bool found =
                library.GetSkinFor(D::Up, ZBTileType::Cube, {1, 1, 1}, D::Forward, &matrix, match, start);
            EXPECT_EQ(found ? match.artFaces[0][0].label : "-", c.art) << c.record << " from " << start;
            if (found) {
                EXPECT_EQ(match.skinInfos[0][0].faceRotation, c.faceRotation) << c.record;
            }
        }
    }
    // Skins of another face, kind or size never answer.
    controller->neighbors.CopyFrom(Pattern("........"));
    ZBTileSkinMatch match;
    EXPECT_FALSE(library.GetSkinFor(D::Left, ZBTileType::Cube, {1, 1, 1}, D::Forward, &matrix, match));
    EXPECT_FALSE(library.GetSkinFor(D::Up, ZBTileType::Ramp, {1, 1, 1}, D::Forward, &matrix, match));
    EXPECT_FALSE(library.GetSkinFor(D::Up, ZBTileType::Cube, {2, 1, 2}, D::Forward, &matrix, match));
}

TEST_F(ZBTileArt, ALoneTileGetsTheMatchedArtOverItsFace) {
    // Plain has Turned on its left and nothing else.
    library.skins = {Skin(D::Up, {{Entry("-.-..-.-", "Island", grass)}}),
                     Skin(D::Up, {{Entry("-o-..-.-", "End", grass)}})};
    ZBTile* plain = Tile("Plain");
    SkinTop(plain);
    plain->SetSkinAsSingleTile();
    const engine::Transform* art = plain->Face(D::Up)->currArtAssigned.Get();
    ASSERT_NE(art, nullptr);
    EXPECT_NE(art->gameObject()->name.find("Grass"), std::string::npos);
    EXPECT_TRUE(art->IsChildOf(plain->transform()));
    // Half a tile above the tile's centre, facing its turn (the left slot came to the front).
    EXPECT_FLOAT_EQ(art->position().y, plain->Position().y + 1.0f);
    EXPECT_FALSE(plain->Face(D::Up)->mRenderer->enabled());
    // Faces left projected get no art.
    EXPECT_EQ(ArtOn(plain, D::Right), "-");
    // Building again replaces the art rather than stacking it.
    plain->SetSkinAsSingleTile();
    int arts = 0;
    for (int i = 0; i < plain->transform()->childCount(); ++i)
        if (plain->transform()->GetChild(i)->gameObject()->name.find("Grass") != std::string::npos) ++arts;
    EXPECT_EQ(arts, 1);
}

TEST_F(ZBTileArt, AGroupFaceSkinsEveryTileOfItsMatrixWithTheCheckerboardShade) {
    // Up matrix: column 0 the back row (z = 3) west to east, column 1 the front row.
    ZBTileGroup* west = Group("CellWest");
    west->GetAndSortTilesOnMatrix();
    west->groupSize = {2, 1, 2};
    west->GetFaceMatrixForDir(D::Up)->size = {2, 2};
    west->GetFaceMatrixForDir(D::Up)->Validate();
    west->ApplyUpMatrix();
    const ZBPathTileSkinMatrix& up = *west->GetFaceMatrixForDir(D::Up);
    ASSERT_EQ(up.tilesColumns.size(), 2u);
    EXPECT_EQ(up.tilesColumns[0].tiles[0]->Tile()->gameObject()->name, "C");
    EXPECT_EQ(up.tilesColumns[0].tiles[1]->Tile()->gameObject()->name, "D");
    EXPECT_EQ(up.tilesColumns[1].tiles[0]->Tile()->gameObject()->name, "A");
    EXPECT_EQ(up.tilesColumns[1].tiles[1]->Tile()->gameObject()->name, "B");

    engine::GameObject* corner = Template("Corner");
    engine::GameObject* cornerDark = Template("CornerDark");
    ZBTileGroupFaceSkin skin =
        Skin(D::Up,
             {{Entry("--------", "BackWest", corner, cornerDark), Entry("--------", "BackEast", grass, grassDark)},
              {Entry("--------", "FrontWest", grass, grassDark), Entry("--------", "FrontEast", grass, grassDark)}},
             false);
    skin.size = {2, 1, 2};
    library.skins = {skin};
    for (const char* name : {"A", "B", "C", "D"}) SkinTop(Tile(name));
    west->SetSkin();
    EXPECT_NE(ArtOn(Tile("C"), D::Up).find("Corner"), std::string::npos);
    EXPECT_EQ(ArtOn(Tile("C"), D::Up).find("CornerDark"), std::string::npos);  // x = 2, z = 2 is light
    EXPECT_NE(ArtOn(Tile("D"), D::Up).find("Grass"), std::string::npos);
    EXPECT_NE(ArtOn(Tile("B"), D::Up).find("Grass"), std::string::npos);
    EXPECT_EQ(ArtOn(Tile("A"), D::Up).find("Dark"), std::string::npos);

    // The east cell (x = 6) is a dark square: its tiles take the dark templates.
    ZBTileGroup* east = Group("CellEast");
    east->groupSize = {1, 1, 2};
    east->GetAndSortTilesOnMatrix();
    ZBTileGroupFaceSkin eastSkin =
        Skin(D::Up, {{Entry("--------", "E0", grass, grassDark)}, {Entry("--------", "E1", grass, grassDark)}}, false);
    eastSkin.size = {1, 1, 2};
    library.skins = {eastSkin};
    for (const char* name : {"E", "F"}) SkinTop(Tile(name));
    east->SetSkin();
    EXPECT_NE(ArtOn(Tile("E"), D::Up).find("GrassDark"), std::string::npos);
    EXPECT_NE(ArtOn(Tile("F"), D::Up).find("GrassDark"), std::string::npos);
}

TEST_F(ZBTileArt, RotatingASkinnedTileRebuildsItsArtWhenTheBuilderAsks) {
    library.skins = {Skin(D::Up, {{Entry("--------", "Any", grass)}})};
    ZBTile* plain = Tile("Plain");
    SkinTop(plain);
    plain->RotateLeft();  // the fixture's builder does not rebuild while editing
    EXPECT_EQ(ArtOn(plain, D::Up), "-");
    builder->setArtWhileEditing = true;
    plain->RotateLeft();
    EXPECT_NE(ArtOn(plain, D::Up).find("Grass"), std::string::npos);
}

TEST_F(ZBTileArt, AGroupFaceNoWholeSkinFitsIsDressedTileByTile) {
    ZBTileGroup* west = Group("CellWest");
    west->groupSize = {2, 1, 2};
    west->GetAndSortTilesOnMatrix();
    for (const char* name : {"A", "B", "C", "D"}) SkinTop(Tile(name));
    // Every tile of the cell has neighbours on two sides that meet: in front and to the right
    // at some quarter turn.
    engine::GameObject* corner = Template("Corner");
    library.skins = {Skin(D::Up, {{Entry("-o--o---", "Corner", corner)}})};
    west->SetSkin();
    for (const char* name : {"A", "B", "C", "D"})
        EXPECT_NE(ArtOn(Tile(name), D::Up).find("Corner"), std::string::npos) << name;
    // C (back west) has its neighbours to its right and behind: three quarter turns from A's.
    const ZBPathTileSkinMatrix& up = *west->GetFaceMatrixForDir(D::Up);
    ZBTileSkinMatch match;
    ASSERT_TRUE(library.GetSkinFor(D::Up, ZBTileType::Cube, {2, 1, 2}, D::Forward, &up, match));
    EXPECT_EQ(match.skinInfos[0][0].faceRotation, D::Right);    // C
    EXPECT_EQ(match.skinInfos[0][1].faceRotation, D::Back);     // D: F (east of it) counts too, so two turns do
    EXPECT_EQ(match.skinInfos[1][0].faceRotation, D::Forward);  // A
    EXPECT_EQ(match.skinInfos[1][1].faceRotation, D::Forward);  // B
}

TEST_F(ZBTileArt, TheCheckerboardIsMirroredAboutTheAxes) {
    struct Case {
        float x, z;
        bool dark;
    };
    const Case cases[] = {{6, 2, true},  {2, 2, false}, {-2, 2, false}, {-6, 2, true},
                          {6, 6, false}, {2, -6, true}, {10, 2, false}};
    for (const Case& c : cases) EXPECT_EQ(ZBTileGroup::IsDarkCell({c.x, 0.0f, c.z}), c.dark) << c.x << ", " << c.z;
}

TEST_F(ZBTileArt, ARampGroupNeverSkinsItsForwardFace) {
    ZBTileGroup* east = Group("CellEast");
    east->tileType = ZBTileType::Ramp;
    east->ValidateFaceMatrices();
    for (D dir : {D::Forward, D::Right}) {
        ZBPathTileSkinMatrix& m = *east->GetFaceMatrixForDir(dir);
        m.size = {1, 1};
        m.Validate();
        m.tilesColumns[0].tiles[0] = Tile("F")->neighborsC.Get();
    }
    library.skins = {Skin(D::Forward, {{Entry("--------", "Front", grass)}}),
                     Skin(D::Right, {{Entry("--------", "Right", grass)}})};
    for (auto& s : library.skins) s.tileType = ZBTileType::Ramp;
    ZBTile* f = Tile("F");
    f->Face(D::Forward)->artType = ZBTileArtType::Skin;
    f->Face(D::Right)->artType = ZBTileArtType::Skin;
    east->SetSkin();
    EXPECT_EQ(ArtOn(f, D::Forward), "-");
    EXPECT_NE(ArtOn(f, D::Right), "-");
}

TEST_F(ZBTileArt, MissingArtIsAnErrorNamingTheLevelFileAndTheTile) {
    ZBTile* plain = Tile("Plain");
    SkinTop(plain);
    {
        // Nothing in the library fits: the face is left bare.
        library.skins = {Skin(D::Up, {{Entry("oooooooo", "Full", grass)}}, false)};
        engine::LogCapture log;
        plain->SetSkinAsSingleTile();
        EXPECT_EQ(
            log.Count(engine::LogLevel::Error, "scenes/Small: Plain: No skin found for direction: Up for tile: Plain"),
            1);
        EXPECT_EQ(ArtOn(plain, D::Up), "-");
    }
    {
        // A skin index past the biome's libraries falls back to the first, and is stored back.
        library.skins = {Skin(D::Up, {{Entry("--------", "Any", grass)}})};
        plain->skinTypeIndex = 3;
        engine::LogCapture log;
        plain->SetSkinAsSingleTile();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "greater than the available skins"), 1);
        EXPECT_EQ(plain->skinTypeIndex, 0);
        EXPECT_NE(ArtOn(plain, D::Up), "-");
    }
    {
        // A matched entry without a template says so, naming the tile.
        library.skins[0].columns[0].entries[0].artFace.tileTemplate = nullptr;
        engine::LogCapture log;
        plain->SetSkinAsSingleTile();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "scenes/Small: Plain: the skin for face Up has no tileTemplate"),
                  1);
    }
    {
        ZBBiomeArtData empty;
        plain->overrideBiomeArtData = &empty;
        engine::LogCapture log;
        plain->SetSkinAsSingleTile();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Plain: Curr biome doesn't have skins setted"), 1);
        plain->overrideBiomeArtData = nullptr;
        builder->biomeToBuild = nullptr;
        plain->SetSkinAsSingleTile();
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Plain: No biome art data defined"), 1);
    }
}

TEST_F(ZBTileArt, ProjectedFacesTakeTheBiomeMaterials) {
    engine::Material wall, otherWall, top;
    biome.wallMaterials = {&wall, &otherWall};
    biome.TopMaterial = &top;
    ZBTile* plain = Tile("Plain");
    plain->proyectedArtMaterial = 1;
    Group("CellWest")->proyectedArtTypeIndex = 5;
    engine::LogCapture log;
    builder->PushNewProyectedMaterials();
    EXPECT_EQ(plain->Face(D::Up)->proyectedArtMat.Get(), &top);
    EXPECT_EQ(plain->Face(D::Right)->proyectedArtMat.Get(), &otherWall);
    // An index past the wall materials falls back to the first and is stored back.
    EXPECT_EQ(Group("CellWest")->proyectedArtTypeIndex, 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "CellWest: proyectedArtTypeIndex is greater than wall materials"), 1);
    EXPECT_EQ(Tile("A")->Face(D::Left)->proyectedArtMat.Get(), &wall);
}

TEST_F(ZBTileArt, BecomingARailProjectsTheTopFacesOfASkinnedGroup) {
    ZBTileGroup* west = Group("CellWest");
    for (const char* name : {"A", "B", "C", "D"}) SkinTop(Tile(name));
    west->SetIsRail(true);
    EXPECT_TRUE(west->IsRail());
    for (const char* name : {"A", "B", "C", "D"}) EXPECT_EQ(Tile(name)->Face(D::Up)->artType, ZBTileArtType::Projected);
    // Writing the current value changes nothing, even on a group that would switch.
    Tile("A")->Face(D::Up)->artType = ZBTileArtType::Skin;
    west->SetIsRail(true);
    EXPECT_EQ(Tile("A")->Face(D::Up)->artType, ZBTileArtType::Skin);
}

TEST_F(ZBTileArt, TurningAGroupTakesTheShortestWayAboutItsPivot) {
    EXPECT_EQ(ZBTileGroup::ShortestTurn(D::Forward, D::Left), -90.0f);
    EXPECT_EQ(ZBTileGroup::ShortestTurn(D::Left, D::Forward), 90.0f);
    EXPECT_EQ(ZBTileGroup::ShortestTurn(D::Right, D::Left), 180.0f);
    EXPECT_EQ(ZBTileGroup::ShortestTurn(D::Back, D::Back), 0.0f);
    // A left turn of the west cell about its centre (2, 0, 2), counter-clockwise seen from
    // above: A at (1, 1) goes to (3, 1).
    ZBTileGroup* west = Group("CellWest");
    west->RotateLeft();
    EXPECT_EQ(west->groupForward, D::Left);
    const engine::Vector3 a = Tile("A")->Position();
    EXPECT_NEAR(a.x, 3.0f, 1e-5f);
    EXPECT_NEAR(a.z, 1.0f, 1e-5f);
    EXPECT_NEAR(Tile("A")->transform()->rotation().eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(ZBTileArt, ABiomeFromItsDataFilesPaintsTheBoard) {
    ZBBiomeArtData* meadow = engine::Resources::Load<ZBBiomeArtData>("Art/Meadow");
    ASSERT_NE(meadow, nullptr);
    EXPECT_TRUE(engine::Resources::AssetErrors("Art/Meadow").empty());
    EXPECT_TRUE(engine::Resources::AssetErrors("Art/MeadowSkins").empty());
    builder->biomeToBuild = meadow;
    // Plain has Turned on its left; the library's one skin wants exactly that.
    ZBTile* plain = Tile("Plain");
    SkinTop(plain);
    builder->PaintAllPathTiles();
    EXPECT_NE(ArtOn(plain, D::Up).find("Grass"), std::string::npos);
    EXPECT_EQ(ArtOn(Tile("Turned"), D::Up), "-");  // left projected

    // A skin naming art that does not exist is refused naming the file and the field.
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::Load<ZBTileSkinsLibrary>("Art/BrokenSkins"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "tileTemplate: no template 'Art/NoSuchArt'"), 1);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("Art/BrokenSkins");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("BrokenSkins"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("tileTemplate"), std::string::npos) << errors[0];
}

TEST(ZBTileNeighborColumn, SkinInfosFollowTheTileCount) {
    ZBTileNeighborColumn column;
    column.tiles.resize(2);
    ZBTileArtSkinInfo info;
    info.faceRotation = D::Left;
    column.SetArtSkinInfoAtIndex(info, 1);
    ASSERT_EQ(column.artSkinInfo.size(), 2u);
    EXPECT_EQ(column.GetArtSkinInfoAtIndex(1).faceRotation, D::Left);
    column.tiles.resize(3);
    info.faceRotation = D::Back;
    column.SetArtSkinInfoAtIndex(info, 0);
    ASSERT_EQ(column.artSkinInfo.size(), 3u);
    EXPECT_EQ(column.GetArtSkinInfoAtIndex(0).faceRotation, D::Back);
    EXPECT_EQ(column.GetArtSkinInfoAtIndex(1).faceRotation, D::Forward);  // the old entry was dropped
}

}  // namespace
