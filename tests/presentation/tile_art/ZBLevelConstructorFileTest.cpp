#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "board/ZBTileBaker.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "presentation/tile_art/ZBLevelConstructorFile.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using Action = ZBLevelConstructorFile::Action;

fs::path TestRoot(const char* kind) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(testing::TempDir()) / (std::string("zb_builder_file_") + kind + "_" + test->name());
}

std::string Text(const fs::path& p) {
    engine::Result<std::string> text = engine::ReadTextFile(p.string());
    EXPECT_TRUE(text) << text.error();
    return text ? *text : std::string();
}

// Acts on a copy of the board fixtures, so the committed scenes stay as they are.
class LevelConstructorFile : public zbtest::EngineFixture {
protected:
    LevelConstructorFile() : EngineFixture(TestRoot("fixture").string()) {}
    void SetUp() override {
        fs::remove_all(TestRoot("fixture"));
        fs::copy(fs::path(ZB_FIXTURES_DIR) / "board", TestRoot("fixture"), fs::copy_options::recursive);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(TestRoot("fixture"));
    }
    static fs::path Scene(const char* name) { return TestRoot("fixture") / "scenes" / (std::string(name) + ".scene.json"); }
    static Json Read(const char* name) { return Json::parse(Text(Scene(name))); }

    // The override a template instance's entry holds for the object at that path.
    static const Json* Override(const Json& entry, const std::string& path) {
        if (!entry.contains("overrides")) return nullptr;
        for (const Json& o : entry["overrides"])
            if (o.value("path", std::string()) == path) return &o;
        return nullptr;
    }
    static Json FaceField(const Json& entry, const std::string& face, const char* type, const char* field) {
        const Json* o = Override(entry, "Rot/" + face);
        if (!o || !o->contains("components")) return nullptr;
        for (const Json& c : (*o)["components"])
            if (c.value("type", std::string()) == type && c.contains(field)) return c[field];
        return nullptr;
    }
};

// On a board of cubes and a gap the walls action writes what the bake writes: one
// implementation of the records.
TEST_F(LevelConstructorFile, WallsWriteTheBakesRecords) {
    std::string message;
    ASSERT_TRUE(ZBLevelConstructorFile::RunOnSceneFile("scenes/Quarry", Action::Walls, message)) << message;
    EXPECT_EQ(message, "");
    const std::string walls = Text(Scene("Quarry"));
    ASSERT_NE(walls, Text(fs::path(ZB_FIXTURES_DIR) / "board/scenes/Quarry.scene.json"));
    fs::copy_file(fs::path(ZB_FIXTURES_DIR) / "board/scenes/Quarry.scene.json", Scene("Quarry"),
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(ZBTileBaker::BakeSceneFile("scenes/Quarry", message)) << message;
    EXPECT_EQ(Json::parse(Text(Scene("Quarry"))), Json::parse(walls));
}

// Materials go on the visible projected faces of groups and loose tiles, walls and tops apart,
// and not on gaps; the static flag goes on the face art; a second run changes nothing.
TEST_F(LevelConstructorFile, MaterialsAndStaticFlagsAreWrittenIntoTheFile) {
    std::string message;
    ASSERT_TRUE(ZBLevelConstructorFile::RunOnSceneFile("scenes/Quarry", Action::Materials, message)) << message;
    EXPECT_EQ(message, "");
    Json scene = Read("Quarry");
    const Json& cell = scene["objects"][1]["children"][0];
    const Json& loose = scene["objects"][2];
    const Json& gap = scene["objects"][3];
    const Json stone = {{"asset", "Art/Stone"}}, moss = {{"asset", "Art/Moss"}};
    for (const Json* tile : {&cell, &loose}) {
        EXPECT_EQ(FaceField(*tile, "Top", "ZBTileFace", "proyectedArtMat"), moss) << tile->dump();
        EXPECT_EQ(FaceField(*tile, "Front", "ZBTileFace", "proyectedArtMat"), stone) << tile->dump();
        EXPECT_EQ(FaceField(*tile, "Front", "MeshRenderer", "materials"), Json::array({stone})) << tile->dump();
    }
    // Cell's A is walled by B on its right: that face stays hidden and bare.
    EXPECT_EQ(FaceField(cell, "Right", "ZBTileFace", "proyectedArtMat"), nullptr);
    EXPECT_EQ(FaceField(gap, "Top", "ZBTileFace", "proyectedArtMat"), nullptr);

    ASSERT_TRUE(ZBLevelConstructorFile::RunOnSceneFile("scenes/Quarry", Action::Static, message)) << message;
    scene = Read("Quarry");
    const Json* top = Override(scene["objects"][2], "Rot/Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->value("static", false), true);

    const std::string done = Text(Scene("Quarry"));
    for (Action again : {Action::Materials, Action::Static, Action::Walls}) {
            ASSERT_TRUE(ZBLevelConstructorFile::RunOnSceneFile("scenes/Quarry", again, message)) << message;
        EXPECT_EQ(Text(Scene("Quarry")), done) << static_cast<int>(again);
    }
}

// A bad scene, or a change the file cannot hold, fails naming the file (and the field), and
// leaves the file as it was.
TEST_F(LevelConstructorFile, BadScenesFailNamingFileAndField) {
    struct Case {
        const char* scene;
        Action action;
        const char* says;
    };
    const Case cases[] = {
        {"Shore", Action::Materials, "objects[0].components[0].biomeToBuild: not set"},
        {"Broken", Action::Walls, "no board walls, the scene has errors"},
        {"Missing", Action::Static, "Missing.scene.json"},
        // The grass a skin lays is made by the action: the file has no entry to hold it.
        {"Meadow", Action::Paths, "changed objects or records have no place in the file"},
    };
    for (const Case& c : cases) {
        const std::string before = fs::exists(Scene(c.scene)) ? Text(Scene(c.scene)) : std::string();
        std::string message;
        const engine::LogCapture loaderErrors;  // the broken scene's loader names its faults too
        EXPECT_FALSE(ZBLevelConstructorFile::RunOnSceneFile(std::string("scenes/") + c.scene, c.action, message));
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find(c.scene), std::string::npos) << message;
        if (!before.empty()) {
            EXPECT_EQ(Text(Scene(c.scene)), before) << c.scene;
        }
        }
}

// Each action run on a copy of a bundled level leaves the level playing as it did.
TEST(LevelConstructorFileOnBundledLevel, ActionsKeepTheRunHash) {
    const fs::path root = TestRoot("data");
    fs::remove_all(root);
    fs::copy(ZB_DATA_DIR, root, fs::copy_options::recursive);
    engine::Resources::SetDataRoot(root.string());
    const std::string level = "Tutorial2";
    const std::string original = Text(root / "scenes/Levels" / (level + ".scene.json"));
    for (Action action : {Action::Walls, Action::Paths, Action::Static}) {
        std::string message;
        EXPECT_TRUE(ZBLevelConstructorFile::RunOnSceneFile("scenes/Levels/" + level, action, message)) << message;
        EXPECT_EQ(message, "");
        }
    std::string message;
    EXPECT_FALSE(ZBLevelConstructorFile::RunOnSceneFile("scenes/Levels/" + level, Action::Materials, message));
    EXPECT_NE(message.find("biomeToBuild: not set"), std::string::npos) << message;
    EXPECT_EQ(Text(root / "scenes/Levels" / (level + ".scene.json")), original);

    uint32_t hashes[2] = {};
    const std::string roots[2] = {ZB_DATA_DIR, root.string()};
    for (int i = 0; i < 2; ++i) {
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = roots[i];
        settings.level = level;
        settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + level + ".txt";
        ZBPlayReport report;
        std::string error;
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
        engine::Application::End();
        hashes[i] = report.runHash;
    }
    EXPECT_NE(hashes[0], 0u);
    EXPECT_EQ(hashes[1], hashes[0]);
    fs::remove_all(root);
}

}  // namespace
