/*
 * Loads stat ids and an upgrade card from the stats fixture folder and checks the values computed
 * from them. The asset tests go through Resources, so object identity matters: two loads of one
 * path are expected to give the same pointer until the cache is cleared. The baker keeps a static
 * list of its own on top of that cache, which the fixture empties before each test. The scaling
 * test at the end needs no assets and uses a plain TEST.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AttributeOperation.h"
#include "core/ZBAttributeController.h"
#include "core/ZBScaling.h"
#include "core/ZBSpellUpgradeParamsBaker.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "profile/ZBUpgradableStat.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ZBUpgradeData.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

class StatsData : public zbtest::EngineFixture {
protected:
    StatsData() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/stats") {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is static and outlives a test; left filled, it would let the baker test pass on
        // entries gathered earlier.
        ZBSpellUpgradeParamsBaker::spellsStats.clear();
    }
};

TEST_F(StatsData, AssetKeyFindsTheAttributeTheConstantNames) {
    ZBStatsId* gravity = Resources::Load<ZBStatsId>("StatsId/Gravity");
    ASSERT_NE(gravity, nullptr);
    ZBAttributeController controller;
    controller.Init(nullptr, nullptr);
    // The attribute is stored under the id read from the asset and looked up through the constant,
    // so this passes only while the two strings agree.
    controller.CreateOrUpdateAttribute(gravity->id, -9.8f, false);
    ASSERT_TRUE(controller.HasAttribute(ZBStatsList::PAWN_GRAVITY));
    EXPECT_FLOAT_EQ(controller.GetAttribute(ZBStatsList::PAWN_GRAVITY)->GetValue(), -9.8f);
    EXPECT_FALSE(controller.HasAttribute("Pawn.Movement.Gravity"));  // the key's spelling is "Panw."
}

TEST_F(StatsData, ParentIsLoadedAndValidationNamesUnnamedStats) {
    ZBStatsId* boost = Resources::Load<ZBStatsId>("StatsId/Spells/GodSpeedBoost");
    ASSERT_NE(boost, nullptr);
    ASSERT_NE(boost->parent.Get(), nullptr);
    EXPECT_EQ(boost->parent->id, ZBStatsList::PAWN_SPEED_LEVEL);
    // Pointer equality shows that the parent reference resolves to the shared cached asset and not
    // to a second copy.
    EXPECT_EQ(boost->parent.Get(), Resources::Load<ZBStatsId>("StatsId/MovementSpeed"));

    EXPECT_TRUE(boost->staticName.empty());
    // Validation fills an empty staticName with the last part of the asset's path, here
    // GodSpeedBoost.
    boost->OnValidate();
    EXPECT_EQ(boost->staticName, "GodSpeedBoost");
    boost->parent->OnValidate();
    EXPECT_EQ(boost->parent->staticName, "Speed");  // an authored name is kept
}

TEST_F(StatsData, BakerGathersEveryStatIdInPathOrderAndCachesThem) {
    const auto& stats = ZBSpellUpgradeParamsBaker::GetSpellsData();
    std::vector<std::string> names;
    for (const auto& s : stats) names.push_back(s->resourceName());
    // The gathering descends into subfolders: the id under Spells/ is listed too, last because
    // "Spells" sorts after "MovementSpeed".
    EXPECT_EQ(names, (std::vector<std::string>{"StatsId/Gravity", "StatsId/MovementSpeed", "StatsId/Spells/GodSpeedBoost"}));
    const ZBStatsId* first = stats.front().Get();
    // The same pointer on a second call shows that the list was reused.
    EXPECT_EQ(ZBSpellUpgradeParamsBaker::GetSpellsData().front().Get(), first);

    // Unloaded assets are not handed out stale: the cache is rebuilt.
    Resources::ClearCache();
    const auto& again = ZBSpellUpgradeParamsBaker::GetSpellsData();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_NE(again.front().Get(), nullptr);
}

TEST_F(StatsData, UpgradableStatRaisesABaseAtALevelAndUpgradesChain) {
    const ZBUpgradeData* boots = Resources::Load<ZBUpgradeData>("Upgrades/SwiftBoots");
    ASSERT_NE(boots, nullptr);
    const ZBStatsId* speedId = Resources::Load<ZBStatsId>("StatsId/MovementSpeed");
    const ZBUpgradableStat* speed = boots->GetUpgradableStatValueForStatId(speedId);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->upgradeType, UpgradableStatType::pawn);  // the first entry of that stat, not the shrine one
    EXPECT_EQ(speed->operation, AttributeOperation::SumPercentage);

    // Levels count from 0. The card adds 10% at level 0, so 8 becomes 8 * 1.1 = 8.8, and 50% at
    // level 2, so 8 becomes 12.
    EXPECT_FLOAT_EQ(speed->GetUpgradedValue(8.0f, 0), 8.8f);
    EXPECT_FLOAT_EQ(speed->GetUpgradedValue(8.0f, 2), 12.0f);
    // Two upgrades of one stat chain: each applies to the previous result.
    const ZBUpgradableStat* gravity = boots->GetUpgradableStatValueForStatId(Resources::Load<ZBStatsId>("StatsId/Gravity"));
    ASSERT_NE(gravity, nullptr);
    EXPECT_FLOAT_EQ(speed->GetUpgradedValue(gravity->GetUpgradedValue(8.0f, 1), 1), 12.5f);

    ZBStatsId unrelated;
    // An id the card has no entry for and a null id both give null, without an error being needed
    // from the caller's side.
    EXPECT_EQ(boots->GetUpgradableStatValueForStatId(&unrelated), nullptr);
    EXPECT_EQ(boots->GetUpgradableStatValueForStatId(nullptr), nullptr);

    LogCapture log;
    // A level outside the card returns the base unchanged and logs one error naming the stat; one
    // call above the range and one below make the two counted further down.
    EXPECT_FLOAT_EQ(speed->GetUpgradedValue(8.0f, 3), 8.0f);  // past the card's levels
    EXPECT_FLOAT_EQ(speed->GetUpgradedValue(8.0f, -1), 8.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Pawn.Movement.SpeedLevels"), 2);
}

TEST(ZBScaling, OneValuePerLevel) {
    ZBScalingFloat scaling;
    // Validate sets the number of values to the number of levels, growing from 0 to 3 here and
    // cutting back to 2 later.
    scaling.Validate(3);
    ASSERT_EQ(scaling.values.size(), 3u);
    scaling.Set(2, 4.5f);
    EXPECT_FLOAT_EQ(scaling[2], 4.5f);
    scaling.Validate(2);
    EXPECT_EQ(scaling.values.size(), 2u);

    LogCapture log;
    // Index 2 went away with the cut to two values. Reading it gives 0 and logs an error; the Set
    // at 5 logs another and must not grow the array.
    EXPECT_FLOAT_EQ(scaling[2], 0.0f);
    scaling.Set(5, 1.0f);
    EXPECT_EQ(scaling.values.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    ZBScalingInt counts;
    counts.values = {1, 2};
    EXPECT_EQ(counts[1], 2);
}

}  // namespace
