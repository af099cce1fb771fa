/*
 * Paints the paths of a scene file and checks the art that ends up in the JSON on disk. Each test
 * works in its own temporary copy of the fixtures, which SetUp fills before the engine fixture
 * starts and TearDown deletes after it has stopped. The first test compares each painted child
 * with its cell and with the pattern in the tile library, then repaints to see that the file is
 * stable. The second breaks the scene or the library by text edits and expects an error that names
 * the place and leaves the scene unwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Json.h"
#include "presentation/tile_art/ZBTilePathPainter.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Paints in a copy of the fixtures, so the committed scene stays as it is.
class TilePathPainter : public zbtest::EngineFixture {
protected:
    // The folder does not exist yet at this point: the base gets its path here, and SetUp creates
    // it before calling the base's SetUp.
    TilePathPainter() : EngineFixture(Root().string()) {}

    // The name of the running test is part of the path, so the tests of this fixture do not share
    // a folder. It is static because the constructor calls it before the object is complete.
    static fs::path Root() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        return fs::path(testing::TempDir()) / ("zb_path_painter_" + std::string(test->name()));
    }
    void SetUp() override {
        // Leftovers of an interrupted run have to go first, since the copy below is not told to
        // overwrite and would fail on files that are already there.
        fs::remove_all(Root());
        fs::copy(fs::path(ZB_FIXTURES_DIR) / "tile_art", Root(), fs::copy_options::recursive);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }
    // A failed read marks the test as failed but goes on with an empty string, because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    static std::string Text(const fs::path& p) {
        engine::Result<std::string> text = engine::ReadTextFile(p.string());
        EXPECT_TRUE(text) << text.error();
        return text ? *text : std::string();
    }
    static void Write(const fs::path& p, const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomically(p.string(), text));
    }
};

// An end, a straight run, a fork, a corner and two more ends: each cell's art, turned as
// painted, reaches out to exactly the cells its path goes on to.
TEST_F(TilePathPainter, EachCellGetsThePathTileThatFitsTurnedTowardItsNeighbours) {
    int painted = 0;
    std::string message;
    ASSERT_TRUE(ZBTilePathPainter::PaintSceneFile("scenes/Path", painted, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(painted, 6);
    const std::string first = Text(Root() / "scenes/Path.scene.json");
    const Json scene = Json::parse(first);
    const Json& painter = scene["objects"][1];
    const Json& children = painter["children"];
    ASSERT_EQ(children.size(), 6u);

    // Cells and children run in parallel: child i is the art laid for cell i, which the loop below
    // relies on.
    const Json& cells = painter["components"][0]["cells"];
    const ZBTilePathDefinition* tiles = engine::Resources::Load<ZBTilePathDefinition>("Paths/Tiles");
    ASSERT_NE(tiles, nullptr);
    const char* want[] = {"Paths/End", "Paths/Straight", "Paths/Fork", "Paths/Corner", "Paths/End", "Paths/End"};
    for (size_t i = 0; i < children.size(); ++i) {
        const Json& child = children[i];
        EXPECT_EQ(child["template"], want[i]) << i;
        const int x = cells[i][0], z = cells[i][1];
        // A cell is 4 units wide in both directions, so the cell (1, -1) has its art at (4, 0,
        // -4).
        EXPECT_EQ(child["position"], Json({x * 4, 0, z * 4})) << i;
        // Finds the library index whose art has the child's template name. The art list and the
        // pattern list share their indices, so the same number then picks the pattern.
        size_t tile = 0;
        while (tile < tiles->pathTilesArt.size() &&
               engine::Resources::TemplateName(tiles->pathTilesArt[tile].Get()) != child["template"].get<std::string>())
            ++tile;
        ASSERT_LT(tile, tiles->pathTiles.size()) << i;
        // The rotation is written as Euler angles with the yaw second, and a child without the
        // field is unturned.
        const float yaw = child.contains("rotation") ? child["rotation"][1].get<float>() : 0.0f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
        const ZBTileNeighbors& pattern = tiles->pathTiles[tile];
        // The art's arms, authored as the pattern faces, land on path cells and miss none.
        int arms = 0, neighbours = 0;
        const struct {
            NeigborState state;
            engine::Vector3 toward;
        } sides[] = {{pattern.front, {0, 0, 1}}, {pattern.right, {1, 0, 0}}, {pattern.back, {0, 0, -1}},
                     {pattern.Left, {-1, 0, 0}}};
        for (const auto& side : sides) {
            if (side.state != NeigborState::Ocuppied) continue;
            const engine::Vector3 to = turn * side.toward;
            // Rounded, not truncated: a quarter turn in floats may give 0.9999999 where 1 is
            // meant, and a cast alone would make that 0.
            const Json next = {x + static_cast<int>(std::lround(to.x)), z + static_cast<int>(std::lround(to.z))};
            EXPECT_NE(std::find(cells.begin(), cells.end(), next), cells.end()) << i << " reaches " << next.dump();
            ++arms;
        }
        // Counts the path cells one step away along x or z. The sides point to different cells, so
        // if each arm lands on a path cell and the counts agree, no neighbour is left without an
        // arm.
        for (const Json& c : cells)
            if (std::abs(c[0].get<int>() - x) + std::abs(c[1].get<int>() - z) == 1) ++neighbours;
        EXPECT_EQ(arms, neighbours) << i;
    }

    // A repaint replaces the art it laid: the file stays as it was.
    ASSERT_TRUE(ZBTilePathPainter::PaintSceneFile("scenes/Path", painted, message)) << message;
    EXPECT_EQ(Text(Root() / "scenes/Path.scene.json"), first);
}

TEST_F(TilePathPainter, BadPathsAndLibrariesFailNamingTheFileAndField) {
    const fs::path scene = Root() / "scenes/Path.scene.json";
    const fs::path tiles = Root() / "resources/Paths/Tiles.asset.json";
    const std::string originalScene = Text(scene), originalTiles = Text(tiles);
    engine::LogCapture log;  // the broken files' load errors
    // Each case replaces one piece of text in the scene or the library. The scene has six cells,
    // so an appended one is cells[6]: (0, 0) repeats cells[1], and (5, 5) finds no tile that fits.
    struct Case {
        bool inLibrary;
        const char* from;
        const char* to;
        const char* file;
        const char* says;
    } cases[] = {
        {false, "[1, -1]]", "[1, -1], [0, 0]]", "Path.scene.json",
         "objects[1].components[0].cells[6]: (0, 0) is already cells[1]"},
        {false, "[1, -1]]", "[1, -1], [5, 5]]", "Path.scene.json",
         "objects[1].components[0].cells[6]: no path tile fits (5, 5)"},
        {false, "\"cells\"", "\"cels\"", "Path.scene.json", "cels"},
        {true, "    {\"template\": \"Paths/Cross\"}\n", "", "Tiles.asset.json", "pathTilesArt"},
    };
    for (const Case& c : cases) {
        const fs::path& edited = c.inLibrary ? tiles : scene;
        std::string text = c.inLibrary ? originalTiles : originalScene;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // Cutting the last entry leaves a comma after Paths/Fork, which JSON does not allow. The
        // 14 characters up to and including that comma are replaced, so the case fails on the
        // shorter list and not on the syntax.
        if (c.inLibrary) text.replace(text.find("\"Paths/Fork\"},"), 14, "\"Paths/Fork\"}");
        Write(edited, text);
        // The library may still be cached from the case before, and then the edited file would not
        // be read.
        engine::Resources::ClearCache();
        int painted = 0;
        std::string message;
        EXPECT_FALSE(ZBTilePathPainter::PaintSceneFile("scenes/Path", painted, message)) << c.says;
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(Text(scene), c.inLibrary ? originalScene : text);  // nothing written
        // Both files go back to their original text, so the next case starts from a single edit.
        Write(scene, originalScene);
        Write(tiles, originalTiles);
    }
}

}  // namespace
