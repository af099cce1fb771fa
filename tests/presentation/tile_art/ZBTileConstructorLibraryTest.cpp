/*
 * Checks the order a tile library gives its templates and the ranking helpers for skins, tile
 * types and directions. The first test builds templates in memory, lets Reorder fill in their
 * derived sizes and sort them, and compares the result as one string of object names. The second
 * calls the static helpers directly, so it needs no library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBTile.h"
#include "board/ZBTileArt.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace tile_constructor_library_test {

using D = ZBTileDir;

class TileConstructorLibrary : public zbtest::EngineFixture {
protected:
    // Sets just the tile of the definition. The size text and size vector are left empty here,
    // because Reorder has to read them from the group component.
    static ZBTileDefinition Group(const char* name, ZBVector3Int size, ZBTileType type = ZBTileType::Cube,
                                  int wallIndex = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* group = go->AddComponent<ZBTileGroup>();
        group->groupSize = size;
        group->tileType = type;
        group->proyectedArtTypeIndex = wallIndex;
        ZBTileDefinition d;
        d.tile = go;
        return d;
    }
    static std::string Order(const ZBTileConstructorLibrary& library) {
        std::string out;
        for (const ZBTileDefinition& d : library.availableTiles) out += d.tile->name + " ";
        return out;
    }
};

TEST_F(TileConstructorLibrary, ReadsEachTemplateAndSortsStablyByItsKeys) {
    ZBTileConstructorLibrary library;
    library.availableTiles = {Group("Small", {1, 1, 1}), Group("Wide", {2, 1, 1}), Group("Ramp", {1, 1, 1}, ZBTileType::Ramp),
                              Group("Wall1", {1, 1, 1}, ZBTileType::Cube, 1), Group("Gap", {2, 1, 2}, ZBTileType::GapCube),
                              Group("Small2", {1, 1, 1})};
    library.Reorder();
    // Wall1 is a plain cube yet comes last, so the wall index outweighs the type. Gap has the
    // largest group size yet follows the ramp, so the type outweighs the size. Among the cubes of
    // wall index 0 the larger Wide goes first.
    EXPECT_EQ(Order(library), "Wide Small Small2 Ramp Gap Wall1 ");
    const ZBTileDefinition& wide = library.availableTiles[0];
    // The group size {2, 1, 1} reads as 4x2x2, two for each group unit along an axis.
    EXPECT_EQ(wide.size, "4x2x2");
    EXPECT_FLOAT_EQ(wide.sizeVector.x * wide.sizeVector.y, 2.0f);
    // Equal in every key: the earlier stays first, also when sorted again.
    library.Reorder();
    EXPECT_EQ(Order(library), "Wide Small Small2 Ramp Gap Wall1 ");
}

TEST_F(TileConstructorLibrary, SkinDirectionsAndKindsHaveFixedRanks) {
    struct Case { std::vector<D> dirs; int rank; };
    // The last case contains both the Up and Down pair and the Forward and Up pair and still gives
    // 2, so the first pair decides. Forward alone has no rank of its own and stays at 0.
    const Case cases[] = {{{}, 0},           {{D::Up}, 1},         {{D::Up, D::Down}, 2},
                          {{D::Forward, D::Up}, 3}, {{D::Forward}, 0}, {{D::Down, D::Up, D::Forward}, 2}};
    for (const Case& c : cases) EXPECT_EQ(ZBTileConstructorLibrary::GetOrderSkinDirections(c.dirs), c.rank);
    EXPECT_EQ(ZBTileConstructorLibrary::GetOrderTileType(ZBTileType::GapCube), 3);
    // The second list is what the first must contain: an empty demand is met, while {Up} lacks the
    // Left that is asked for.
    EXPECT_TRUE(ZBTileConstructorLibrary::HasDirections({D::Up, D::Left}, {}));
    EXPECT_FALSE(ZBTileConstructorLibrary::HasDirections({D::Up}, {D::Up, D::Left}));
}

}  // namespace
