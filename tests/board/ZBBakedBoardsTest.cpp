/*
 * Guards the bundled boards against a stale bake by comparing their tile records before and after
 * baking again. Records turns the active scene's tiles into text, so the comparison does not
 * depend on object addresses and a mismatch can be read in the failure message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBTile.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileNeighbors.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

// Each tile's baked record as plain values: its states and where its neighbours stand.
std::vector<std::string> Records() {
    std::vector<ZBTile*> tiles;
    engine::SceneManager::ActiveScene().FindObjectsOfType(tiles, true);
    std::vector<std::string> out;
    for (const ZBTile* tile : tiles) {
        const ZBTileNeighbors* n = tile->Neighbors();
        // Positions stand in for identity: a tile at 1, 0, 3 is written as
        // "1.000000,0.000000,3.000000", so differences below the sixth decimal do not show.
        auto where = [](const ZBTile& t) {
            const engine::Vector3 p = t.transform()->position();
            return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
        };
        std::string line = where(*tile);
        if (!n) {
            out.push_back(line + " none");
            continue;
        }
        for (int s = 0; s < kNeighborSlots; ++s) line += " " + std::to_string(static_cast<int>(n->State(static_cast<ZBNeighborsDir>(s))));
        // An empty slot still writes a dash, which keeps later neighbours in their places; without
        // it a neighbour moving to another slot could go unnoticed.
        for (const auto& ref : n->neighbornTiles) line += ref ? " " + where(*ref) : " -";
        out.push_back(line);
    }
    return out;
}

class ZBBakedBoardsTest : public EngineFixture {
protected:
    ZBBakedBoardsTest() : EngineFixture(ZB_DATA_DIR) {}
};

// The boards in data/ carry their bake: baking again after loading changes nothing.
TEST_F(ZBBakedBoardsTest, BundledBoardsAreBaked) {
    for (const char* board : {"scenes/Boards/Lane", "scenes/Boards/LaneGapRamp", "scenes/Boards/TJunction"}) {
        const auto result = engine::SceneManager::LoadScene(board);
        ASSERT_TRUE(result.ok) << board;
        EXPECT_TRUE(result.errors.empty()) << board << ": " << result.errors.front();
        // Must be taken before the bake, which rewrites the records in place.
        const std::vector<std::string> saved = Records();
        ZBTileBaker::BakeActiveScene();
        EXPECT_EQ(Records(), saved) << board << " was changed since its bake; run zb bake " << board;
    }
}

}  // namespace
}  // namespace zbtest
