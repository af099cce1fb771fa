/*
 * Loads a copy of a bundled board to which two points of interest were added, one above a tile and
 * one far past the last tile, and expects a single error, for the second. The fixture builds the
 * temporary data folder before the engine fixture starts on it and deletes it once that has shut
 * down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// The bundled Lane board (cells at x = 2 .. 18, z = 2, top at y = 1) with points of interest
// added, loaded from a data folder of its own that shares the bundled resources.
class PointOfInterestCheck : public EngineFixture {
protected:
    PointOfInterestCheck() : EngineFixture(Root().string()) {}

    static fs::path Root() { return fs::path(testing::TempDir()) / "zb_poi_check"; }
    void SetUp() override {
        // An interrupted run may leave the folder behind, and creating the symlink below fails if
        // its name is already taken.
        fs::remove_all(Root());
        fs::create_directories(Root() / "scenes");
        fs::create_directory_symlink(fs::path(ZB_DATA_DIR) / "resources", Root() / "resources");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Removing the tree deletes the symlink itself, not the bundled resources it points to.
        fs::remove_all(Root());
    }
    static std::string File() { return (Root() / "scenes" / "Lane.scene.json").string(); }
};

TEST_F(PointOfInterestCheck, APointWithNoGroundUnderItIsReportedWithItsFileObjectAndField) {
    engine::LogCapture log;
    engine::Result<std::string> text =
        engine::ReadTextFile(std::string(ZB_DATA_DIR) + "/scenes/Boards/Lane.scene.json");
    ASSERT_TRUE(text) << text.error();
    Json lane = Json::parse(*text);
    auto point = [](const char* name, float x) {
        return Json{{"name", name},
                    {"position", {x, 1.0f, 2.0f}},
                    {"components", Json::array({Json{{"type", "ZBPointOfInterestForPawns"}}})}};
    };
    // The last cell is at x = 18, so x = 6 has a tile below it and x = 40 has none.
    lane["objects"].push_back(
        Json{{"name", "Points"}, {"children", Json::array({point("OnTheLane", 6.0f), point("Afloat", 40.0f)})}});
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the scene is loaded.
    std::ofstream(Root() / "scenes" / "Lane.scene.json") << lane.dump(1);

    const auto result = engine::SceneManager::LoadScene("scenes/Lane");
    ASSERT_TRUE(result.ok);
    // The load still counts as ok. One error means OnTheLane passed, and it makes front() below
    // valid.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front(),
              File() +
                  ": Points/Afloat: ZBPointOfInterestForPawns.position: no ground under the point of interest "
                  "(no tile within 2 units of 1.5 below it)");
}

}  // namespace
}  // namespace zbtest
