/*
 * Feeds the scene reader one component with a single bad field per row, then checks that exactly
 * one error names the field by its full path and that the component still exists with the field at
 * its earlier value. The table at the end supplies the rows. One test body serves them all, since
 * each block of checks runs only when the object has that component type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBGround.h"
#include "level_objects/ZBPlanksRefill.h"
#include "board/ZBTileGroup.h"
#include "engine/serialize/SceneLoader.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBSpawner.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

// One row: a component entry with a bad value, and the error it gives.
struct RejectCase {
    const char* name;
    const char* component;
    // Only the part after "components[0]."; the test puts the file name and object path in front.
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in RejectCase's namespace.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class LevelFieldRejects : public EngineFixture, public ::testing::WithParamInterface<RejectCase> {};

// The bad value is refused where it is read, and the authored value stays.
TEST_P(LevelFieldRejects, NameTheFieldAndKeepTheAuthoredValue) {
    const RejectCase& c = GetParam();
    std::vector<std::string> errors;
    engine::ObjectTreeReader reader("level.scene.json", errors);
    auto go = reader.ReadObject(
        engine::Json::parse(std::string(R"({"name": "A", "components": [)") + c.component + "]}"), "objects[4]");
    // Finish comes before the count, so an error it adds would fail the row too.
    reader.Finish();
    ASSERT_TRUE(go);
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    EXPECT_EQ(errors.front(), "level.scene.json: objects[4].components[0]." + c.error);
    if (const auto* spawner = go->GetComponent<ZBSpawner>()) {
        // The burst entry stays in the list with count 0 even when its own count is refused, so
        // every spawner row must list exactly one entry.
        ASSERT_EQ(spawner->initialPawns.size(), 1u);
        EXPECT_EQ(spawner->initialPawns[0].count, 0);
        EXPECT_EQ(spawner->bounds.size(), engine::Vector3::one);
    }
    if (const auto* group = go->GetComponent<ZBTileGroup>()) {
        EXPECT_EQ(group->groupSize, ZBVector3Int{});
    }
    if (const auto* ground = go->GetComponent<ZBGround>()) {
        EXPECT_EQ(ground->maxPlodletsAvailableOnGround, 1);
    }
    if (const auto* refill = go->GetComponent<ZBPlanksRefill>()) {
        EXPECT_EQ(refill->planksToGive, 0);
    }
    if (const auto* builder = go->GetComponent<ZBPawnBuilder>()) {
        EXPECT_EQ(builder->planksCostPerBuilding, 2);
    }
}

// 1e10 gets its own message because it does not fit an integer, so the 0 to 1000 range is not what
// it reports. NegativeSpawnArea lists an empty burst entry to meet the size check in the test
// body. The names become test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Data, LevelFieldRejects,
    ::testing::Values(
        RejectCase{"NegativeBurstCount", R"({"type": "ZBSpawner", "initialPawns": [{"unitType": 6, "count": -3}]})",
                   "initialPawns[0].count: must be 0 to 1000, got -3"},
        RejectCase{"HugeBurstCount", R"({"type": "ZBSpawner", "initialPawns": [{"unitType": 6, "count": 100000}]})",
                   "initialPawns[0].count: must be 0 to 1000, got 100000"},
        RejectCase{"BurstCountBeyondAnInteger",
                   R"({"type": "ZBSpawner", "initialPawns": [{"unitType": 6, "count": 1e10}]})",
                   "initialPawns[0].count: integer out of range"},
        RejectCase{"NegativeSpawnArea", R"({"type": "ZBSpawner", "initialPawns": [{}], "boundsSize": [2, 1, -4]})",
                   "boundsSize: must not be negative"},
        RejectCase{"EmptyTileGroup", R"({"type": "ZBTileGroup", "groupSize": {"x": 2, "y": 0, "z": 2}})",
                   "groupSize: every side must be at least 1 tile"},
        RejectCase{"NegativePawnSlots", R"({"type": "ZBGround", "maxPlodletsAvailableOnGround": -1})",
                   "maxPlodletsAvailableOnGround: must not be negative, got -1"},
        RejectCase{"NegativePlanksRefill", R"({"type": "ZBPlanksRefill", "planksToGive": -2})",
                   "planksToGive: must not be negative, got -2"},
        RejectCase{"NegativePlanksPerBuild", R"({"type": "ZBPawnBuilder", "planksCostPerBuilding": -1})",
                   "planksCostPerBuilding: must not be negative, got -1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zbtest
