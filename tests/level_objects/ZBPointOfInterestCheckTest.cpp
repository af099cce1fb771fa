#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
        fs::remove_all(Root());
        fs::create_directories(Root() / "scenes");
        fs::create_directory_symlink(fs::path(ZB_DATA_DIR) / "resources", Root() / "resources");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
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
    lane["objects"].push_back(
        Json{{"name", "Points"}, {"children", Json::array({point("OnTheLane", 6.0f), point("Afloat", 40.0f)})}});
    std::ofstream(Root() / "scenes" / "Lane.scene.json") << lane.dump(1);

    const auto result = engine::SceneManager::LoadScene("scenes/Lane");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front(),
              File() +
                  ": Points/Afloat: ZBPointOfInterestForPawns.position: no ground under the point of interest "
                  "(no tile within 2 units of 1.5 below it)");
}

// Bare tiles (no group, so none is an open gap) and points around them: a point has ground when
// a tile centre is strictly within 2 units of 1.5 below it, on whichever side, at any coordinate.
TEST_F(PointOfInterestCheck, GroundIsATileStrictlyWithinReachOfTheSpotBelowThePoint) {
    engine::LogCapture log;  // bare tiles warn that they have no neighbours
    struct Point {
        const char* name;
        float x, y, z;  // the spot 1.5 below the point, from the tile at the origin
        bool ground;
    };
    const Point points[] = {
        {"Above", 0.0f, 1.99f, 0.0f, true},     {"Beside", -1.99f, 0.0f, 0.0f, true},
        {"Corner", -1.15f, -1.15f, 1.15f, true}, {"AtReach", 2.0f, 0.0f, 0.0f, false},
        {"Below", 0.0f, -2.01f, 0.0f, false},   {"Diagonal", 1.42f, 0.0f, -1.42f, false},
        {"FarTile", -1001.0f, -7.0f, 55.5f, true}, {"NearFar", -1003.1f, -7.0f, 55.5f, false},
    };
    auto object = [](const std::string& name, float x, float y, float z, const char* type) {
        return Json{{"name", name}, {"position", {x, y, z}}, {"components", Json::array({Json{{"type", type}}})}};
    };
    Json objects = Json::array({object("Tile", 0.0f, 0.0f, 0.0f, "ZBTile"),
                                object("FarTile", -1001.0f, -7.0f, 55.5f, "ZBTile")});
    for (const Point& p : points) objects.push_back(object(p.name, p.x, p.y + 1.5f, p.z, "ZBPointOfInterestForPawns"));
    std::ofstream(Root() / "scenes" / "Lane.scene.json") << Json{{"objects", objects}}.dump(1);

    const auto result = engine::SceneManager::LoadScene("scenes/Lane");
    ASSERT_TRUE(result.ok);
    std::vector<std::string> expected;
    for (const Point& p : points)
        if (!p.ground)
            expected.push_back(File() + ": " + p.name +
                               ": ZBPointOfInterestForPawns.position: no ground under the point of interest (no "
                               "tile within 2 units of 1.5 below it)");
    EXPECT_EQ(result.errors, expected);
}

}  // namespace
}  // namespace zbtest
