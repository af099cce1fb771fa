/*
 * Tests the generator of drop links between board cells on two levels. The first tests build small
 * cells in code and ask the generator about single tiles and single links. The others run the file
 * tool on a temporary copy of the fixture scenes and compare the scene text it writes, then load
 * the result and ask the navigation mesh whether the drop can be walked. Each tool test has a
 * folder of its own, made before the engine fixture starts and removed after it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ai/ZBNavLinkTool.h"
#include "ai/ZBNavMeshLinkGenerator.h"
#include "board/ZBBoardCheck.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Vector3;

constexpr int kGroundLayer = 9;

// A cell whose ground is a slab one unit thick with its top at `top`; its one tile sits
// half a unit above the ground, at (x + 1, top + 0.5, z + 1).
ZBTileGroup* MakeCell(const char* name, const Vector3& centre, float top, ZBTileType type = ZBTileType::Cube,
                      ZBTileDir facing = ZBTileDir::Forward) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->layer = kGroundLayer;
    // The box is 1 thick and centred on the object, so its centre goes half a unit below the
    // wanted top. The y of the given centre is ignored.
    go->transform()->SetPosition(Vector3(centre.x, top - 0.5f, centre.z));
    // A cell centred at x = 2 therefore covers x from 0 to 4.
    go->AddComponent<engine::BoxCollider>()->size = Vector3(4, 1, 4);
    ZBTileGroup* group = go->AddComponent<ZBTileGroup>();
    // The cell object is its own ground: collider and tile group are on the same object.
    group->ground = go;
    group->tileType = type;
    group->groupForward = facing;
    engine::GameObject* tile = engine::GameObject::Create(std::string(name) + "Tile", go->transform());
    // Relative to the slab's centre: top - 0.5 + 1 gives the tile its height of top + 0.5.
    tile->transform()->SetLocalPosition(Vector3(1, 1, 1));
    tile->AddComponent<ZBTile>();
    return group;
}

// Relies on the tile being the cell's first child, so anything else must be attached after
// MakeCell.
ZBTile* TileOf(ZBTileGroup* group) { return group->gameObject()->children().front()->GetComponent<ZBTile>(); }

class ZBNavMeshLinkGeneratorTest : public zbtest::EngineFixture {};

// The tile of a cell topped at 3 looks right (+x) for lower ground, as each case places it.
TEST_F(ZBNavMeshLinkGeneratorTest, FindsLowerGroundOnlyWhereADropIsValid) {
    struct Case {
        const char* name;
        float otherTop;  // NaN: no other ground
        float otherX;    // centre of the other cell
        int offset;
        ZBTileType type;
        ZBTileDir facing;
        bool valid;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // The tile is at x = 3 and a tile is 2 wide, so offset one looks down at x = 5 and offset two
    // at x = 7. A cell centred at 6 covers 4 to 8 and is met at 5; one centred at 8 covers 6 to 10
    // and is met only at 7. The first three rows fix the smallest drop: 1 unit is enough, half a
    // unit is not.
    const Case cases[] = {
        {"two lower", 1.0f, 6, 1, ZBTileType::Cube, ZBTileDir::Forward, true},
        {"exactly one lower", 2.0f, 6, 1, ZBTileType::Cube, ZBTileDir::Forward, true},
        {"half a unit lower is a walk", 2.5f, 6, 1, ZBTileType::Cube, ZBTileDir::Forward, false},
        {"beyond the ray", -8.0f, 6, 1, ZBTileType::Cube, ZBTileDir::Forward, false},
        {"nothing below", none, 6, 1, ZBTileType::Cube, ZBTileDir::Forward, false},
        {"a ramp climbing the way of the drop", 1.0f, 6, 1, ZBTileType::Ramp, ZBTileDir::Right, false},
        {"a ramp across the drop", 1.0f, 6, 1, ZBTileType::Ramp, ZBTileDir::Forward, true},
        {"two tiles out, offset two", 1.0f, 8, 2, ZBTileType::Cube, ZBTileDir::Forward, true},
        {"two tiles out, offset one", 1.0f, 8, 1, ZBTileType::Cube, ZBTileDir::Forward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the cells of the case before, whose ground would otherwise still be found.
        engine::SceneManager::Reset();
        ZBTileGroup* own = MakeCell("Own", Vector3(2, 0, 2), 3.0f);
        if (!std::isnan(c.otherTop)) MakeCell("Other", Vector3(c.otherX, 0, 2), c.otherTop, c.type, c.facing);
        ZBNavMeshLinkGenerator* generator =
            engine::GameObject::Create("Generator")->AddComponent<ZBNavMeshLinkGenerator>();
        // Starts away from zero, so that a zero afterwards proves the call wrote it on failure.
        Vector3 hit(9, 9, 9);
        EXPECT_EQ(generator->TileHasValidUnderGround(*TileOf(own), ZBTileDir::Right, hit, c.offset), c.valid);
        // For offset one this is (5, otherTop, 3): one tile to the right of the tile, on the
        // surface of the lower ground, at the tile's own z.
        const Vector3 expected =
            c.valid ? Vector3(1.0f + 2.0f * static_cast<float>(c.offset) + 2.0f, c.otherTop, 3.0f) : Vector3::zero;
        EXPECT_FLOAT_EQ(hit.x, expected.x);
        EXPECT_FLOAT_EQ(hit.y, expected.y);
        EXPECT_FLOAT_EQ(hit.z, expected.z);
    }
}

TEST_F(ZBNavMeshLinkGeneratorTest, GroundOfTheTilesOwnGroupIsNoDrop) {
    ZBTileGroup* own = MakeCell("Own", Vector3(2, 0, 2), 3.0f);
    // A lower ledge that is part of the same cell.
    engine::GameObject* ledge = engine::GameObject::Create("Ledge", own->transform());
    ledge->layer = kGroundLayer;
    // With its top at 1 and x from 4 to 8, the ledge lies just where the first case above finds a
    // valid drop. What differs is that it belongs to the tile's own cell.
    ledge->transform()->SetPosition(Vector3(6, 0.5f, 2));
    ledge->AddComponent<engine::BoxCollider>()->size = Vector3(4, 1, 4);
    ZBNavMeshLinkGenerator* generator = engine::GameObject::Create("Generator")->AddComponent<ZBNavMeshLinkGenerator>();
    Vector3 hit;
    EXPECT_FALSE(generator->TileHasValidUnderGround(*TileOf(own), ZBTileDir::Right, hit, 1));
}

TEST_F(ZBNavMeshLinkGeneratorTest, AlignsALinkBetweenItsEndsAndSharesThePoints) {
    engine::GameObject* go = engine::GameObject::Create("Link");
    go->transform()->SetPosition(Vector3(1, 0, 0));
    go->transform()->SetLocalScale(Vector3(3, 3, 3));
    engine::NavMeshLink* link = go->AddComponent<engine::NavMeshLink>();
    // A second link on the same object. Moving the shared transform would shift its ends too, so
    // it has to receive the same new points.
    engine::NavMeshLink* twin = go->AddComponent<engine::NavMeshLink>();
    // With the object at (1, 0, 0) and not rotated, the ends are (1, 0, 0) and (5, -2, 0) in the
    // world, and their midpoint is (3, -1, 0).
    link->startPoint = Vector3(0, 0, 0);
    link->endPoint = Vector3(4, -2, 0);  // scale is not applied to the points
    ZBNavMeshLinkGenerator::AlignLinkTransformToEndPoints(*link);

    const engine::Transform& t = *go->transform();
    EXPECT_NEAR((t.position() - Vector3(3, -1, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((t.forward() - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-5f);  // the drop's slope removed
    EXPECT_NEAR((t.up() - Vector3(0, 1, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(t.localScale(), Vector3::one);
    // The object has moved and turned, yet the ends stay where they were in the world, because the
    // local points were rewritten to match.
    EXPECT_NEAR((link->WorldStartPoint() - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((link->WorldEndPoint() - Vector3(5, -2, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(twin->startPoint, link->startPoint);
    EXPECT_EQ(twin->endPoint, link->endPoint);
}

// The tool over a copy of the fixture scenes, so the checked-in ones stay as they are.
class ZBNavLinkToolTest : public zbtest::EngineFixture {
protected:
    // Root is static because it is called here before the object is built.
    ZBNavLinkToolTest() : EngineFixture(Root().string()) {}

    // Named after the running test, so two tests do not write to the same folder.
    static fs::path Root() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        return fs::path(testing::TempDir()) / ("zb_navlinks_" + std::string(test->name()));
    }
    void SetUp() override {
        // A run that was cut short may have left its folder behind. The copy must be in place
        // before the base fixture starts, since that fixture is given this folder as its root.
        fs::remove_all(Root());
        fs::copy(fs::path(ZB_FIXTURES_DIR) / "navlinks", Root(), fs::copy_options::recursive);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // The engine is shut down first, and only then are the files under it removed.
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }
    static std::string Text(const fs::path& file) {
        engine::Result<std::string> text = engine::ReadTextFile(file.string());
        // An expectation does not stop the test, so a file that cannot be read is reported here
        // and treated as empty text.
        EXPECT_TRUE(text) << text.error();
        return text ? *text : std::string();
    }
    // The mesh and the links do not read the tiles' records: no bake check.
    static void Load() {
        // A named object, so that it lasts through the load; an unnamed temporary would be gone
        // before the next line.
        const ZBBoardCheck::SkipBakeCheck noBake;
        EXPECT_TRUE(engine::SceneManager::LoadScene("scenes/Cliff").ok);
    }
    // Whether a walker on the high cell reaches the low ground east of it on the scene's mesh.
    static bool DropsEast() {
        // Loads again from the file, so the answer reflects what the tool last wrote and not what
        // is in memory.
        Load();
        engine::NavMeshSurface* surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        EXPECT_TRUE(surface->BuildNavMesh());
        engine::NavMeshPath path;
        // From the top of the high cell at height 3 to the eastern ground at height 1. Only a
        // complete path counts; one that stops at the edge means there is no way down.
        engine::NavMesh::CalculatePath(Vector3(2, 3, 3), Vector3(6, 1, 3), engine::NavMesh::AllAreas, path);
        return path.status == engine::NavMeshPathStatus::PathComplete;
    }
    static std::string Scene(const char* name) { return Text(Root() / "scenes" / (std::string(name) + ".scene.json")); }
};

// Cliff: a high cell with ground two units lower to its east, one and a half lower to its
// west, lower ground behind a wall to its south and nothing to its north.
TEST_F(ZBNavLinkToolTest, WritesTheCommittedLinksAndASecondRunChangesNothing) {
    const std::string original = Scene("Cliff");
    int made = 0;
    std::string error;
    ASSERT_TRUE(ZBNavLinkTool::GenerateSceneFile("scenes/Cliff", made, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(made, 4);
    const std::string once = Scene("Cliff");
    // Compared as text with the checked-in file, so a change in formatting or order fails as well
    // as a change in the links.
    EXPECT_EQ(once, Text(fs::path(ZB_FIXTURES_DIR) / "navlinks" / "Cliff.links.scene.json"));

    // The second run again reports four links made while the text stays the same: the old links
    // are replaced, not added to.
    ASSERT_TRUE(ZBNavLinkTool::GenerateSceneFile("scenes/Cliff", made, error)) << error;
    EXPECT_EQ(made, 4);
    EXPECT_EQ(Scene("Cliff"), once);

    // The written links load and the generator names them.
    Load();
    const auto* generator = engine::SceneManager::FindObjectOfType<ZBNavMeshLinkGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_EQ(generator->generatedLinks.size(), 4u);
    for (const auto& link : generator->generatedLinks) {
        ASSERT_TRUE(link);
        // A drop leads downwards, from the start point to the end point.
        EXPECT_LT(link->WorldEndPoint().y, link->WorldStartPoint().y);
    }

    EXPECT_TRUE(DropsEast());

    int removed = 0;
    ASSERT_TRUE(ZBNavLinkTool::CleanSceneFile("scenes/Cliff", removed, error)) << error;
    EXPECT_EQ(removed, 4);
    Json cleaned = Json::parse(Scene("Cliff"));
    Json expected = Json::parse(original);
    // Cleaning removes the links but leaves the generator's object with an empty list, so the
    // scene is the original plus this one object. The comparison is between parsed values, so
    // layout does not matter here.
    expected["objects"].push_back(Json{
        {"name", "NavMeshLinks"},
        {"components", Json::array({Json{{"type", "ZBNavMeshLinkGenerator"}, {"generatedLinks", Json::array()}}})}});
    EXPECT_EQ(cleaned, expected);
    EXPECT_FALSE(DropsEast());  // the ledge is too high to walk down
}

TEST_F(ZBNavLinkToolTest, RefusesScenesThatDoNotLoadWhole) {
    // Kept to show that a refused scene is not written back.
    const std::string before = Scene("Broken");
    int made = 0;
    std::string error;
    // The load error is expected, so it is captured and can be counted.
    engine::LogCapture log;
    EXPECT_FALSE(ZBNavLinkTool::GenerateSceneFile("scenes/Broken", made, error));
    // One unknown field is enough to refuse the whole scene.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "maxDownDistanse: unknown field of ZBNavMeshLinkGenerator"), 1);
    EXPECT_NE(error.find("Broken.scene.json: no links made"), std::string::npos) << error;
    // The returned error carries the cause as well as the file name, so a caller does not have to
    // search the log.
    EXPECT_NE(error.find("maxDownDistanse"), std::string::npos) << error;
    EXPECT_EQ(Scene("Broken"), before);

    // A scene that does not exist is refused in the same way, with its file named in the error.
    EXPECT_FALSE(ZBNavLinkTool::GenerateSceneFile("scenes/Missing", made, error));
    EXPECT_NE(error.find("Missing.scene.json"), std::string::npos) << error;
}

}  // namespace
