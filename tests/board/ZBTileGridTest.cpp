#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "board/ZBBoardLevel.h"
#include "board/BoardFixture.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTileGrid.h"

namespace zbtest {
namespace tile_grid_test {

using engine::Vector3;
using List = ZBTileGrid::List;

// The scans the index stands in for, kept here as the reference.
ZBTile* ScanFirstAt(const List& list, const Vector3& at) {
    for (const auto& ref : list)
        if (ZBTile* t = ref.Get(); t && ZBTilesUtils::IsTileAtPosition(t, at)) return t;
    return nullptr;
}

ZBTile* ScanClosest(const List& list, const Vector3& at, float maxDist, bool ignoreGaps) {
    const float maxSqr = maxDist * maxDist;
    float best = maxSqr;
    ZBTile* found = nullptr;
    for (const auto& ref : list) {
        ZBTile* t = ref.Get();
        if (!t) continue;
        if (ignoreGaps && t->ParentGroup() && t->ParentGroup()->IsOpenGap()) continue;
        const float d = (t->Position() - at).sqrMagnitude();
        if (d < maxSqr && d < best) {
            best = d;
            found = t;
        }
    }
    return found;
}

std::string Name(const ZBTile* t) { return t ? t->gameObject()->name : "none"; }

class ZBTileGridTest : public BoardFixture {
protected:
    ZBTile* AddTile(const std::string& name, const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        ZBTile* tile = go->AddComponent<ZBTile>();
        list.emplace_back(tile);
        ZBTileGrid::TilesChanged();
        return tile;
    }

    // Every probe answers as the scans do, at reaches that use the buckets and ones that
    // fall back to the whole list.
    void ExpectSameAsScan(const std::vector<Vector3>& probes, bool ignoreGaps = false) {
        for (const Vector3& p : probes) {
            const std::string where = std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
            EXPECT_EQ(Name(ZBTileGrid::For(list).FirstAt(p)), Name(ScanFirstAt(list, p))) << where;
            for (float reach : {0.5f, 1.0f, 2.0f, 2.5f, 4.0f, 1000.0f})
                EXPECT_EQ(Name(ZBTileGrid::For(list).Closest(p, reach, ignoreGaps)),
                          Name(ScanClosest(list, p, reach, ignoreGaps)))
                    << where << " within " << reach;
        }
    }

    List list;
};

std::vector<Vector3> Probes() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Vector3> probes = {{nan, 0, 0}, {inf, 0, 0}, {0, 0, -inf}, {-500, 0, 3}, {1e7f, 0, 1e7f}};
    // Every half unit over the tiles and past their edges: centres, midpoints (ties) and corners.
    for (float x = -6.0f; x <= 16.0f; x += 0.5f)
        for (float z = -6.0f; z <= 10.0f; z += 0.5f) probes.push_back({x, 0.0f, z});
    return probes;
}

TEST_F(ZBTileGridTest, AnswersAsTheScanTiesMovesAndDeathsIncluded) {
    // A row, a stack (one column, two heights), two tiles on the same spot (the first listed
    // wins), a far one in its own bucket, and two off the grid, either side of a bucket's edge.
    for (int x = 0; x < 5; ++x) AddTile("row" + std::to_string(x), {1.0f + 2.0f * x, 0.0f, 1.0f});
    AddTile("low", {3.0f, 0.0f, 5.0f});
    AddTile("high", {3.0f, 2.0f, 5.0f});
    AddTile("twinA", {7.0f, 0.0f, 5.0f});
    AddTile("twinB", {7.0f, 0.0f, 5.0f});
    ZBTile* far = AddTile("far", {14.0f, 0.0f, 9.0f});
    AddTile("edgeA", {11.9999f, 0.5f, 6.0001f});
    AddTile("edgeB", {12.0001f, -0.5f, 5.9999f});
    const std::vector<Vector3> probes = Probes();
    ExpectSameAsScan(probes);
    EXPECT_EQ(Name(ZBTileGrid::For(list).FirstAt({7.0f, 0.0f, 5.0f})), "twinA");
    EXPECT_EQ(Name(ZBTileGrid::For(list).Closest({4.0f, 0.0f, 1.0f}, 2.0f, false)), "row1");  // between row1 and row2

    // Moved across buckets: the index follows once told.
    far->transform()->SetPosition({-3.0f, 0.0f, -3.0f});
    ZBTileGrid::TilesChanged();
    ExpectSameAsScan(probes);
    EXPECT_EQ(Name(ZBTileGrid::For(list).FirstAt({-3.0f, 0.0f, -3.0f})), "far");

    // A destroyed tile is skipped; the one listed after it on the same spot answers.
    engine::DestroyImmediate(list[7].Get()->gameObject());
    ExpectSameAsScan(probes);
    EXPECT_EQ(Name(ZBTileGrid::For(list).FirstAt({7.0f, 0.0f, 5.0f})), "twinB");

    // A list refilled in place is a new list to the index.
    list.erase(list.begin(), list.begin() + 3);
    ZBTileGrid::TilesChanged();
    ExpectSameAsScan(probes);
}

TEST_F(ZBTileGridTest, BoardLookupsMatchTheScanWithGaps) {
    Load("LaneGapRamp");
    ZBLevelConstructor* builder = ZBTilesUtils::LevelConstructor(ZBBoardLevel::Current());
    builder->FindTiles();
    list = builder->allTiles;
    ASSERT_FALSE(list.empty());
    const std::vector<Vector3> probes = Probes();
    ExpectSameAsScan(probes, false);
    ExpectSameAsScan(probes, true);
    // Through the board's own entry point, on the builder's list itself.
    for (const Vector3& p : probes) {
        ZBTile* found = nullptr;
        ZBTilesUtils::GetTileAtPositionInLevel(p, found, builder, false);
        EXPECT_EQ(Name(found), Name(ScanFirstAt(builder->allTiles, p))) << p.x << "," << p.z;
    }
}

}  // namespace
}  // namespace zbtest
