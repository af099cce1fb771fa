/*
 * Checks that a level grid turns its list of blocks into placed objects, first through the scene
 * file on disk and then in a loaded scene. The file tests build or damage a scene, read it back
 * and compare its text or JSON; the last test changes the grid's blocks in memory and refreshes
 * it. Both ways share the fixture's temporary copy of the data, which serves as the engine's root.
 * A block's cell position is scaled by 4 to give its object's position.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Json.h"
#include "presentation/tile_art/ZBLevelGrid.h"
#include "presentation/tile_art/ZBLevelGridFile.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Builds boards in a copy of the fixtures, so the committed scene and its expected result stay.
class LevelGridFile : public zbtest::EngineFixture {
protected:
    LevelGridFile() : EngineFixture(Root().string()) {}

    // Named after the running test, so tests do not share a directory. The constructor may call
    // this because gtest sets the current test before it builds the fixture.
    static fs::path Root() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        return fs::path(testing::TempDir()) / ("zb_level_grid_" + std::string(test->name()));
    }
    // A copy left by a broken-off run is removed first, since fs::copy fails on files that already
    // exist. The files must be in place before the engine fixture starts on that root.
    void SetUp() override {
        fs::remove_all(Root());
        fs::copy(fs::path(ZB_FIXTURES_DIR) / "tile_art", Root(), fs::copy_options::recursive);
        EngineFixture::SetUp();
    }
    // The engine goes down before the directory it was reading from is deleted.
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }
    // Uses EXPECT because ASSERT needs a function that returns void; a failed read is recorded and
    // gives an empty string.
    static std::string Text(const fs::path& p) {
        engine::Result<std::string> text = engine::ReadTextFile(p.string());
        EXPECT_TRUE(text) << text.error();
        return text ? *text : std::string();
    }
    // The ASSERT ends this helper and not the test that called it.
    static void Write(const fs::path& p, const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomically(p.string(), text));
    }
};

TEST_F(LevelGridFile, PlacesThePaletteBlocksAsCommittedAndASecondRunChangesNothing) {
    int placed = 0;
    std::string message;
    ASSERT_TRUE(ZBLevelGridFile::BuildBoardFile("scenes/Grid", placed, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(placed, 3);
    const std::string built = Text(Root() / "scenes/Grid.scene.json");
    // The comparison is of raw text, so the writer's layout and key order count as well as the
    // values.
    EXPECT_EQ(built, Text(fs::path(ZB_FIXTURES_DIR) / "tile_art/scenes/Grid.built.json"));

    // placed still holds 3 from the first run, so the 0 below shows that the call sets it anew.
    ASSERT_TRUE(ZBLevelGridFile::BuildBoardFile("scenes/Grid", placed, message)) << message;
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(Text(Root() / "scenes/Grid.scene.json"), built);

    // A moved block moves its object; one more block adds one.
    std::string edited = built;
    // Moves the block at (1, 1, 1) to (2, 1, 1). The search text includes the writer's line breaks
    // and indentation; if those change, find returns npos and replace throws.
    edited.replace(edited.find("\"position\": [\n                1,\n                1,\n                1"),
                   std::string("\"position\": [\n                1,\n                1,\n                1").size(),
                   "\"position\": [\n                2,\n                1,\n                1");
    Write(Root() / "scenes/Grid.scene.json", edited);
    ASSERT_TRUE(ZBLevelGridFile::BuildBoardFile("scenes/Grid", placed, message)) << message;
    const engine::Json after = engine::Json::parse(Text(Root() / "scenes/Grid.scene.json"));
    const engine::Json& children = after["objects"][1]["children"];
    // Still three children: the ramp was moved, not added again. Cell (2, 1, 1) times 4 gives (8,
    // 4, 4).
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[2]["position"], engine::Json({8, 4, 4}));
    EXPECT_EQ(children[2]["template"], "Blocks/Ramp");
}

TEST_F(LevelGridFile, BadGridsFailNamingTheFileAndField) {
    const fs::path scene = Root() / "scenes/Grid.scene.json";
    const std::string original = Text(scene);
    struct Case {
        const char* from;
        const char* to;
        const char* says;
    };
    // The first match of each text is the one replaced, and for type and direction it has to lie
    // in block 2, which the messages name. Type 1 is valid with 2 templates; 5 is not.
    const Case cases[] = {
        {"\"type\": 1\n", "\"type\": 5\n", "objects[1].components[0].blocks[2].type: 5 is past the palette's 2 templates"},
        {"\"direction\": 1,", "\"direction\": 7,", "blocks[2].direction"},
        {"\"palette\": {\n            \"asset\": \"Editor/Palette\"\n          },", "",
         "objects[1].components[0].palette: can't refresh level with empty palette"},
    };
    for (const Case& c : cases) {
        // Starts from the original for each case, so one fault does not carry over into the next.
        std::string text = original;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        Write(scene, text);
        int placed = 0;
        std::string message;
        EXPECT_FALSE(ZBLevelGridFile::BuildBoardFile("scenes/Grid", placed, message));
        EXPECT_NE(message.find("Grid.scene.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(Text(scene), text);  // nothing written
    }
}

TEST_F(LevelGridFile, InAnEditedSceneTheGridPlacesMovesAndRebuildsItsBlocks) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Grid").ok);
    ZBLevelGrid* grid = engine::SceneManager::ActiveScene().Find("Grid")->GetComponent<ZBLevelGrid>();
    // The first tick places the blocks and clears the dirty flag.
    grid->Tick();
    engine::Transform* t = grid->transform();
    ASSERT_EQ(t->childCount(), 3);
    EXPECT_FLOAT_EQ(t->GetChild(1)->position().x, 4.0f);
    EXPECT_FLOAT_EQ(t->GetChild(2)->position().y, 4.0f);
    EXPECT_FALSE(grid->dirty);

    // A moved block moves the object it manages.
    engine::GameObject* ramp = t->GetChild(2)->gameObject();
    grid->blocks[2].position = {2, 1, 1};
    grid->RefreshBlocks();
    // The same object as before, so the refresh moved it instead of making a new one; x goes from
    // cell 2 to 8.
    EXPECT_EQ(t->GetChild(2)->gameObject(), ramp);
    EXPECT_FLOAT_EQ(ramp->transform()->position().x, 8.0f);
    // Its direction, East, turns its front to the grid's +x; back to North, it faces +z again.
    const engine::Vector3 east = ramp->transform()->rotation() * engine::Vector3{0, 0, 1};
    EXPECT_NEAR(east.x, 1.0f, 1e-5f);
    EXPECT_NEAR(east.z, 0.0f, 1e-5f);
    grid->blocks[2].direction = ZBDirection::North;
    grid->RefreshBlocks();
    EXPECT_NEAR((ramp->transform()->rotation() * engine::Vector3{0, 0, 1}).z, 1.0f, 1e-5f);

    // A child it does not know of: everything is made again.
    engine::GameObject::Create("Stray")->transform()->SetParent(t, false);
    // Set up before the refresh, and kept to the end of the test to catch the palette error too.
    engine::LogCapture log;
    grid->RefreshBlocks();
    // The stray makes four children against three managed objects. After the rebuild three are
    // left, so the stray is gone too; ramp, taken before it, is not used from here on.
    EXPECT_TRUE(log.Contains("children count mismatch"));
    EXPECT_EQ(t->childCount(), 3);
    EXPECT_EQ(grid->managedObjects.size(), 3u);

    // Without a palette the refresh logs the same words that the file build returns in its
    // message.
    grid->palette = nullptr;
    grid->RefreshBlocks();
    EXPECT_TRUE(log.Contains("can't refresh level with empty palette"));
}

}  // namespace
