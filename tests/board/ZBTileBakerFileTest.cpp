/*
 * Runs the tile baker on scene files on disk and checks what it writes back: neighbour records and
 * ids in the JSON, the neighbours a later load restores from them, and a refusal that leaves the
 * file untouched. The baker takes a scene name such as "scenes/Small", while the helpers read the
 * matching "Small.scene.json" in the test's own folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/ZBTile.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileNeighbors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Bakes a copy of the board fixtures, so the checked-in scenes stay unbaked.
class ZBTileBakerFile : public zbtest::EngineFixture {
protected:
    // Root() needs the current test's name; this works here because GoogleTest sets the current
    // test info before it constructs the fixture.
    ZBTileBakerFile() : EngineFixture(Root().string()) {}

    // One folder per test: ctest runs the tests of this suite side by side.
    static fs::path Root() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        return fs::path(testing::TempDir()) / ("zb_tile_baker_" + std::string(test->name()));
    }

    void SetUp() override {
        // The copy below has no overwrite option, so files left by an earlier run would make it
        // fail.
        fs::remove_all(Root());
        fs::copy(fs::path(ZB_FIXTURES_DIR) / "board", Root(), fs::copy_options::recursive);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }

    // Gives the raw text, for exact comparisons. ASSERT macros cannot be used in a function that
    // returns a value, so a failed read is recorded and an empty string returned.
    static std::string Text(const char* scene) {
        engine::Result<std::string> text = engine::ReadTextFile((Root() / "scenes" / scene).string());
        EXPECT_TRUE(text) << text.error();
        return text ? *text : std::string();
    }
    static Json Read(const char* scene) { return Json::parse(Text(scene)); }

    // The result refers into the object passed in, so the parsed document must outlive it. The
    // static null value keeps the reference valid when no record is found.
    static const Json& Record(const Json& object) {
        for (const Json& c : object.at("components"))
            if (c.at("type") == "ZBTileNeighborsController") return c.at("neighbors");
        static const Json none;
        ADD_FAILURE() << "no neighbour record on " << object.dump();
        return none;
    }
};

TEST_F(ZBTileBakerFile, WritesTheRecordsBackAndKeepsTheRest) {
    // Read before baking, because the baker overwrites this same file.
    const Json before = Read("Small.scene.json");
    std::string error;
    ASSERT_TRUE(ZBTileBaker::BakeSceneFile("scenes/Small", error)) << error;
    EXPECT_EQ(error, "");  // every tile of this scene is an entry of the file
    const Json after = Read("Small.scene.json");

    const Json& objects = after.at("objects");
    // Entries are found by position, so reordering the objects in the fixture scene breaks these
    // indices.
    const Json& a = objects[1].at("children")[0];
    const Json& above = objects[3];
    ASSERT_TRUE(above.contains("id"));  // referenced, so it was given one
    const Json& record = Record(a);
    // States are stored as the enum's integers, so renumbering NeigborState would change the
    // meaning of scenes already baked.
    EXPECT_EQ(record.at("front"), static_cast<int>(NeigborState::Ocuppied));
    EXPECT_EQ(record.at("back"), static_cast<int>(NeigborState::Empty));
    const Json& slots = record.at("neighbornTiles");
    // There is one slot per direction, indexed by ZBNeighborsDir. A slot holds the neighbour's id,
    // or null when there is none, so positions never shift.
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(slots[static_cast<int>(ZBNeighborsDir::Front)], "c");
    EXPECT_EQ(slots[static_cast<int>(ZBNeighborsDir::Up)], above.at("id"));
    EXPECT_TRUE(slots[static_cast<int>(ZBNeighborsDir::Back)].is_null());
    // The override keeps the template's other fields: only the ones given are read.
    EXPECT_EQ(a.at("template"), "Board/Tile");

    // Everything but the tiles' records and ids is as it was.
    EXPECT_EQ(objects[0], before.at("objects")[0]);
    EXPECT_EQ(objects.back(), before.at("objects").back());
    EXPECT_EQ(objects[1].at("components"), before.at("objects")[1].at("components"));
    EXPECT_EQ(objects[4].at("components")[0].at("tileType"), 1);

    // Baking a baked scene changes nothing.
    const std::string once = Text("Small.scene.json");
    ASSERT_TRUE(ZBTileBaker::BakeSceneFile("scenes/Small", error)) << error;
    // Comparing text rather than parsed JSON also catches changed formatting, and a second bake
    // that hands out new ids instead of keeping the first ones.
    EXPECT_EQ(Text("Small.scene.json"), once);
}

TEST_F(ZBTileBakerFile, ABakedSceneLoadsItsNeighbours) {
    std::string error;
    ASSERT_TRUE(ZBTileBaker::BakeSceneFile("scenes/Small", error)) << error;
    // The test does not bake again after loading, so the neighbours checked below have to come
    // from the records in the file.
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Small").ok);
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    const ZBTile* a = scene.Find("A")->GetComponent<ZBTile>();
    const ZBTile* above = scene.Find("Above")->GetComponent<ZBTile>();
    EXPECT_EQ(a->GetNeighborAtDir(ZBTileDir::Up), above);
    EXPECT_EQ(above->GetNeighborAtDir(ZBTileDir::Down), a);
    EXPECT_EQ(a->Neighbors()->right, NeigborState::Ocuppied);
    EXPECT_EQ(a->GetNeighborAtDir(ZBTileDir::Back), nullptr);
}

TEST_F(ZBTileBakerFile, RefusesScenesThatDoNotLoadWhole) {
    const std::string before = Text("Broken.scene.json");
    std::string error;
    engine::LogCapture log;
    EXPECT_FALSE(ZBTileBaker::BakeSceneFile("scenes/Broken", error));
    // The misspelt field is logged once during the attempt, and the returned error must repeat it
    // along with the file's name.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "tileTipe: unknown field of ZBTile"), 1);
    EXPECT_NE(error.find("Broken.scene.json: not baked"), std::string::npos) << error;
    EXPECT_NE(error.find("tileTipe"), std::string::npos) << error;
    EXPECT_EQ(Text("Broken.scene.json"), before);

    // The error string still holds the message about Broken, so finding Missing's name in it shows
    // that this call wrote its own.
    EXPECT_FALSE(ZBTileBaker::BakeSceneFile("scenes/Missing", error));
    EXPECT_NE(error.find("Missing.scene.json"), std::string::npos) << error;
}

}  // namespace
