/*
 * Checks how a spawn area is split into cells, first on plain lists and then through a live
 * spawner. A share carries its current and last settled percent, and the static grid functions are
 * run on such lists to see them come back adding up to 100. The component tests change a spawner's
 * own lists, then refresh its boundaries before updating its percentages, and read the resulting
 * cells. The last two tests cover neighbours of the grid: a block of fixed spawn points handed out
 * in turn, and the per-level lists of a preset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pawns/ZBPresetSpawner.h"
#include "pawns/ZBSpawnGrid.h"
#include "pawns/ZBSpawnPoint.h"
#include "pawns/ZBSpawner.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

// Current and last percent start equal, so a test that later writes percent alone leaves exactly
// one entry looking edited.
std::vector<ColumnOrRowConfigs> Settled(std::initializer_list<int> percents) {
    std::vector<ColumnOrRowConfigs> out;
    for (int p : percents) out.push_back({p, p});
    return out;
}

// Also asserts that the list is settled, so call it only after an update; on a list with a pending
// edit it fails the test by itself.
std::vector<int> Percents(const std::vector<ColumnOrRowConfigs>& configs) {
    std::vector<int> out;
    for (const ColumnOrRowConfigs& c : configs) {
        out.push_back(c.percent);
        EXPECT_EQ(c.lastPercent, c.percent);  // every entry settled after the update
    }
    return out;
}

TEST(ZBSpawnGrid, AnEditedShareIsTakenFromTheOthersUntilTheyAddUpToAHundred) {
    struct Case {
        std::vector<int> before;
        int edited;
        int newPercent;
        bool freezeFirst;
        std::vector<int> expected;
    };
    // Each expected list adds up to 100. In the third case the first share grows by 50, which
    // takes all 30 of the second entry and then all 20 of the third. In the fourth, cutting the
    // last share from 50 to 10 frees 40, and the first entry goes from 20 to 60.
    const std::vector<Case> cases = {
        {{50, 30, 20}, 0, 70, false, {70, 10, 20}},      // the next entry absorbs it
        {{60, 40}, 1, 70, false, {30, 70}},              // nothing follows: the residual pass takes it
        {{50, 30, 20}, 0, 100, false, {100, 0, 0}},      // spills over entries that hit 0
        {{20, 30, 50}, 2, 10, false, {60, 30, 10}},      // a freed share wraps round to the front
        {{40, 30, 30}, 1, 60, true, {40, 60, 0}},        // the frozen first row keeps its share
        {{50, 50}, 0, 130, false, {100, 0}},             // clamped to 100 first
    };
    for (const Case& c : cases) {
        std::vector<int> init = c.before;
        std::vector<ColumnOrRowConfigs> configs;
        for (int p : init) configs.push_back({p, p});
        // lastPercent keeps the old value; the difference between the two is the edit to be
        // balanced.
        configs[static_cast<size_t>(c.edited)].percent = c.newPercent;
        ZBSpawnGrid::UpdatePercents(configs, c.freezeFirst);
        EXPECT_EQ(Percents(configs), c.expected) << "edit " << c.edited << " to " << c.newPercent;
    }
}

TEST(ZBSpawnGrid, EqualSharesGiveTheRestToTheFirstFreeEntry) {
    std::vector<ColumnOrRowConfigs> columns = Settled({10, 20, 70});
    int rest = 0;
    // 100 over three columns is 33 each with 1 left over, which the first column receives as 34.
    EXPECT_EQ(ZBSpawnGrid::MatchSizes(columns, false, rest), 33);
    EXPECT_EQ(rest, 1);
    EXPECT_EQ(Percents(columns), (std::vector<int>{34, 33, 33}));

    std::vector<ColumnOrRowConfigs> rows = Settled({40, 10, 10, 40});
    // The frozen first row keeps 40, and the other 60 is split over three rows, 20 each.
    ZBSpawnGrid::MatchSizes(rows, true, rest);
    EXPECT_EQ(Percents(rows), (std::vector<int>{40, 20, 20, 20}));
}

TEST(ZBSpawnGrid, CellsFollowTheSharesFromTheAreasMinimumCorner) {
    // Bounds takes a centre and a full size, so the minimum corner here is (7, 0, 18).
    const engine::Bounds area(engine::Vector3(10, 1, 20), engine::Vector3(6, 2, 4));
    std::vector<ZBSpawnColumn> columns;
    ZBSpawnGrid::LayoutCells(area, Settled({50, 50}), Settled({25, 75}), columns);
    ASSERT_EQ(columns.size(), 2u);
    ASSERT_EQ(columns[0].rows.size(), 2u);
    EXPECT_FLOAT_EQ(columns[0].xSize, 3.0f);
    const engine::Vector3 lo = area.min();
    const engine::Bounds& first = columns[0].rows[0];
    EXPECT_EQ(first.size(), engine::Vector3(3, 2, 1));
    EXPECT_EQ(first.center, engine::Vector3(lo.x + 1.5f, 1.0f, lo.z + 0.5f));
    EXPECT_EQ(columns[0].rows[1].size(), engine::Vector3(3, 2, 3));
    // Column 0 is 3 wide and row 0 is 1 deep, so this cell of 3 by 3 starts at (3, 1) from the
    // corner and has its centre at (4.5, 2.5).
    EXPECT_EQ(columns[1].rows[1].center, engine::Vector3(lo.x + 4.5f, 1.0f, lo.z + 2.5f));
}

class ZBSpawnerGridTest : public EngineFixture {
protected:
    ZBSpawner* MakeSpawner() {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->transform()->SetPosition(engine::Vector3(2, 1, 2));
        return go->AddComponent<ZBSpawner>();
    }
};

TEST_F(ZBSpawnerGridTest, ANewColumnStartsAtTenPercentTakenFromTheFirst) {
    ZBSpawner* s = MakeSpawner();
    s->columnsConfigs = Settled({50, 50});
    s->rowsConfigs = Settled({100});
    // The remembered amounts must match the list sizes, or the first update would see entries as
    // newly added.
    s->lastColumnsAmount = 2;
    s->lastRowsAmount = 1;
    s->OnRefreshBoundries();
    s->UpdateCellsPercentage();
    EXPECT_EQ(Percents(s->columnsConfigs), (std::vector<int>{50, 50}));  // consistent data stays

    // The list now holds three entries against a remembered two, and that mismatch makes the last
    // one a new column.
    s->columnsConfigs.push_back({});
    s->OnRefreshBoundries();
    s->UpdateCellsPercentage();
    EXPECT_EQ(Percents(s->columnsConfigs), (std::vector<int>{40, 50, 10}));
    EXPECT_EQ(s->columnsBounds.size(), 3u);
    EXPECT_EQ(s->bounds.center, engine::Vector3(2, 1, 2));
}

TEST_F(ZBSpawnerGridTest, AnEmptyGridGetsOneFullCellAndFreezingNeedsThreeRows) {
    ZBSpawner* s = MakeSpawner();
    s->freezeFirstRow = true;
    engine::LogCapture log;
    s->OnRefreshBoundries();
    s->UpdateCellsPercentage();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "freeze first round"), 1);
    EXPECT_FALSE(s->freezeFirstRow);
    EXPECT_EQ(Percents(s->columnsConfigs), (std::vector<int>{100}));
    EXPECT_EQ(Percents(s->rowsConfigs), (std::vector<int>{100}));
    ASSERT_EQ(s->columnsBounds.size(), 1u);
    // With a single 100 percent column and row, the one cell equals the whole area.
    EXPECT_EQ(s->columnsBounds[0].rows.at(0), s->bounds);
}

TEST_F(ZBSpawnerGridTest, SpawnPointsFillRowByRowAndComeRoundAgain) {
    engine::GameObject* go = engine::GameObject::Create("Points");
    go->transform()->SetPosition(engine::Vector3(1, 0, 1));
    ZBSpawnPoint* points = go->AddComponent<ZBSpawnPoint>();
    points->rows = 2;
    points->col = 3;
    points->offset = engine::Vector3(0, 1, 0);
    points->Init(4);  // fewer than the grid holds
    ASSERT_EQ(points->targetPoint.size(), 4u);
    // Points lie 2 units apart from the object's position, so the third in a row is at x = 1 + 2 *
    // 2, raised by the offset's 1.
    EXPECT_EQ(points->targetPoint[2], engine::Vector3(5, 1, 1));
    EXPECT_EQ(points->targetPoint[3], engine::Vector3(1, 1, 3));  // second row
    // Uses up the four points, so the next call returns the first one: the cycle follows the
    // points made, not the 2 by 3 grid.
    for (int i = 0; i < 4; ++i) points->GetTargetPoint();
    EXPECT_EQ(points->GetTargetPoint(), engine::Vector3(1, 1, 1));
}

TEST(ZBPresetSpawner, ValidationKeepsOneValuePerLevelForEveryKind) {
    ZBPresetSpawner preset;
    preset.numLevels = 0;
    preset.OnValidate();
    EXPECT_EQ(preset.numLevels, 1);
    preset.numLevels = 3;
    preset.OnValidate();
    for (const SpawnerDataPerUnitType& unit : preset.perUnitData)
        EXPECT_EQ(unit.spawningTimePerLevel.values.size(), 3u);
}

}  // namespace
}  // namespace zbtest
