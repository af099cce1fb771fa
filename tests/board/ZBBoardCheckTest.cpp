/*
 * Changes copies of the bundled Lane board and checks what the loader reports about them. Each
 * test parses the board to JSON, edits it in memory, writes it to a data folder of its own and
 * loads it from there, so the bundled file is never written. One test removes the bake and
 * compares the resulting tile records; the parameterised ones break a single cell and compare the
 * first error word for word.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/ZBTile.h"
#include "board/ZBTileNeighbors.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace board_check_test {

namespace fs = std::filesystem;
using engine::Json;

// Each tile's record as plain values: its states and where its neighbours stand.
std::vector<std::string> Records() {
    std::vector<ZBTile*> tiles;
    engine::SceneManager::ActiveScene().FindObjectsOfType(tiles, true);
    std::vector<std::string> out;
    auto where = [](const ZBTile& t) {
        const engine::Vector3 p = t.transform()->position();
        return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    };
    for (const ZBTile* tile : tiles) {
        const ZBTileNeighbors* n = tile->Neighbors();
        std::string line = where(*tile);
        // The test on n sits in the loop conditions, so a tile without a record yields its
        // position alone.
        for (int s = 0; n && s < kNeighborSlots; ++s) line += " " + std::to_string(static_cast<int>(n->State(static_cast<ZBNeighborsDir>(s))));
        for (size_t i = 0; n && i < n->neighbornTiles.size(); ++i)
            line += n->neighbornTiles[i] ? " " + where(*n->neighbornTiles[i]) : " -";
        out.push_back(line);
    }
    return out;
}

// The bundled Lane board, changed and loaded from a data folder of its own that shares the
// bundled resources.
class ZBBoardCheck : public EngineFixture {
protected:
    // Root is static because it is called here, before the base class has been constructed.
    ZBBoardCheck() : EngineFixture(Root().string()) {}

    // The test's name keeps the folders of different tests apart. A parameterised name contains a
    // slash, as in "AreReportedWithTheObjectAndTheField/OffGrid", so the root can be two folders
    // deep.
    static fs::path Root() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        return fs::path(testing::TempDir()) / ("zb_board_check_" + std::string(test->name()));
    }
    void SetUp() override {
        // Leftovers of an interrupted run go first, since creating the symlink fails if one is
        // already there. remove_all deletes the link itself and does not follow it into the
        // bundled resources.
        fs::remove_all(Root());
        fs::create_directories(Root() / "scenes");
        fs::create_directory_symlink(fs::path(ZB_DATA_DIR) / "resources", Root() / "resources");
        // The engine starts on this root, so the folder has to be in place before the base set-up.
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(Root());
    }

    static Json Lane() {
        const std::string file = std::string(ZB_DATA_DIR) + "/scenes/Boards/Lane.scene.json";
        engine::Result<std::string> text = engine::ReadTextFile(file);
        EXPECT_TRUE(text) << text.error();
        // An unreadable file has already been recorded as a failure; the empty object only keeps
        // the parser from being given no text.
        return Json::parse(text ? *text : std::string("{}"));
    }
    // The second root object is the Board, and its children are the cells in order. The result
    // refers into lane, so edits through it change what Load writes.
    static Json& Cells(Json& lane) { return lane["objects"][1]["children"]; }

    engine::SceneManager::LoadResult Load(const Json& scene) {
        // The stream closes at the end of this statement, so LoadScene reads a complete file. A
        // second Load in the same test replaces the first one's scene file.
        std::ofstream(Root() / "scenes" / "Lane.scene.json") << scene.dump(1);
        return engine::SceneManager::LoadScene("scenes/Lane");
    }
    static std::string File() { return (Root() / "scenes" / "Lane.scene.json").string(); }
};

// A board without its bake is reported with the command that fixes it, and plays with the
// records a bake gives.
TEST_F(ZBBoardCheck, AnUnbakedBoardNamesZbBakeAndIsBakedInMemory) {
    engine::LogCapture log;
    Json lane = Lane();
    ASSERT_TRUE(Load(lane).errors.empty());
    const std::vector<std::string> baked = Records();

    // Held in a std::function so that the lambda can call itself by name. It walks objects and
    // arrays alike, because controllers may sit at any depth.
    std::function<void(Json&)> strip = [&](Json& node) {
        if (node.is_object()) {
            // The default of an empty string lets nodes without a type pass through unchanged.
            if (node.value("type", std::string()) == "ZBTileNeighborsController") node.erase("neighbors");
            for (auto& item : node.items()) strip(item.value());
        } else if (node.is_array()) {
            for (Json& item : node) strip(item);
        }
    };
    strip(lane);
    const auto result = Load(lane);
    ASSERT_TRUE(result.ok);
    // One error stands for the whole board, although the records were stripped from every
    // controller in it.
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string& e = result.errors.front();
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix: the file, then a tile inside Cell0.
    EXPECT_EQ(e.rfind(File() + ": Board/Cell0/", 0), 0u) << e;
    EXPECT_NE(e.find(": ZBTileNeighborsController.neighbors: the board is not baked or its bake is out of date"),
              std::string::npos)
        << e;
    EXPECT_NE(e.find("run `zb bake scenes/Lane`"), std::string::npos) << e;
    EXPECT_EQ(Records(), baked);
}

struct CellCase {
    const char* name;
    std::function<void(Json& cells)> change;
    std::string error;  // the first error, after the file's name
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class ZBBoardCells : public ZBBoardCheck, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ZBBoardCells, AreReportedWithTheObjectAndTheField) {
    engine::LogCapture log;
    Json lane = Lane();
    GetParam().change(Cells(lane));
    const auto result = Load(lane);
    // A misplaced cell is reported without failing the load, so ok and a filled error list go
    // together.
    ASSERT_TRUE(result.ok);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors.front(), File() + ": " + GetParam().error);
}

// Centres at 4i + 2 are 2, 6, 10 and so on. The first case puts x at 9, which would need i = 1.75.
INSTANTIATE_TEST_SUITE_P(
    Data, ZBBoardCells,
    ::testing::Values(
        CellCase{"OffGrid", [](Json& cells) { cells[2]["position"][0] = 9; },
                 "Board/Cell2: position: the cell is off the grid: its centre must be at x, z = 4i + 2"},
        CellCase{"Rotated", [](Json& cells) { cells[1]["rotation"] = Json::array({0, 45, 0}); },
                 "Board/Cell1: rotation: a cell is never turned (its facing is groupForward)"},
        CellCase{"Duplicate",
                 [](Json& cells) {
                     Json copy = cells[0];
                     // The new name lets the error tell the copy from the cell it repeats, whose
                     // position it keeps.
                     copy["name"] = "Again";
                     copy.erase("overrides");  // its ids are the first cell's
                     cells.push_back(copy);
                 },
                 "Board/Again: position: a second cell at the place of Board/Cell0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zbtest
