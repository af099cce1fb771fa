/*
 * Runs the store's data definitions against files loaded from disk. Most tests use a small fixture
 * catalogue whose contents are known, so exact pointers, amounts and messages can be expected; the
 * last one reads the game's own data and checks that its references hold together. Lookups are
 * compared by address, because a definition found by kind, by id or by asset path has to be the
 * same loaded object. The validation tests build broken definitions in memory and compare what is
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBStarRoadPrizeDataList.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class StoreDefinitions : public EngineFixture {
protected:
    StoreDefinitions() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/catalogue") {}
};

TEST_F(StoreDefinitions, CurrenciesAreFoundByKindOrNameFirstInListOrder) {
    const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get();  // Coins, Gems, Gems2
    ASSERT_NE(list, nullptr);
    const auto* gems = engine::Resources::Load<ZBCurrencyDefinition>("Currencies/Gems");
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems), gems);
    EXPECT_EQ(ZBCurrencyDefinition::FromId("Gems"), gems);
    // An id need not spell the kind: "Souls" leads to the definition that the kind Coins finds.
    EXPECT_EQ(ZBCurrencyDefinition::FromId("Souls"), ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins));
    EXPECT_EQ(list->GetCurrencyIndex(CurrencyTypes::Gems), 1);

    // The capture starts after the successful lookups, so the errors counted below come from the
    // missing kind alone.
    engine::LogCapture log;
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Stars), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to find currency:Stars"), 1);
    // A kind that is not in the list gives -1, so a caller has to check the result before using it
    // as an index.
    EXPECT_EQ(list->GetCurrencyIndex(CurrencyTypes::Stars), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "currency idx for Stars not found, add it to ZBCurrencyDefinitionList.orderedCurrencies"),
              1);
}

TEST_F(StoreDefinitions, AFixedChestGivesItsLinesAndATableChestRollsEveryTime) {
    const ZBStorePurchaseDefinition* fixed = ZBStorePurchaseDefinition::FromId("fixed");
    const ZBStorePurchaseDefinition* rolled = ZBStorePurchaseDefinition::FromId("rolled");
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(rolled, nullptr);
    EXPECT_EQ(ZBStorePurchaseDefinition::FromId("none"), nullptr);

    // Both chests draw from this one stream, seeded so the run repeats. Adding a draw before the
    // loop below shifts the sequence that the loop sees.
    engine::RandomStream random(7);
    const std::vector<ZBChestReward> lines = fixed->GetRewards(random, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].itemToGive.Get(), ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins));
    EXPECT_EQ(lines[0].amount, 50);

    // One draw of coins or gems, each turned into its currency definition.
    std::vector<const engine::DataAsset*> seen;
    for (int i = 0; i < 32; ++i) {
        const std::vector<ZBChestReward> roll = rolled->GetRewards(random, 1);
        ASSERT_EQ(roll.size(), 1u);
        EXPECT_EQ(roll[0].amount, 1);
        if (std::find(seen.begin(), seen.end(), roll[0].itemToGive.Get()) == seen.end())
            seen.push_back(roll[0].itemToGive.Get());
    }
    // Two distinct addresses after 32 rolls mean that both outcomes occurred and that nothing else
    // was ever given.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StoreDefinitions, EditorCheckOfAPurchaseFlagsEmptyAndWrongRewardsAndUnknownChests) {
    ZBStorePurchaseDefinition purchase;
    ZBStoreData notAReward;
    // One reward of each sort: empty, an asset that is no reward, and a real currency. The first
    // gives a warning and the second an error; a total of one error shows that the third passes
    // and that the chest id is found.
    purchase.rewards = {
        {nullptr, 1}, {&notAReward, 1}, {engine::Resources::Load<ZBCurrencyDefinition>("Currencies/Coins"), 1}};
    purchase.gachaChestId = "coin_chest";
    engine::LogCapture log;
    purchase.ValidatePurchase();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Store purchase definition has an empty reward"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a valid chest reward"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(purchase.gachaChestValid);
    purchase.gachaChestId = "no_chest";
    // The flag is worked out again on each call, so it drops from true to false once the id no
    // longer matches a chest.
    purchase.ValidatePurchase();
    EXPECT_FALSE(purchase.gachaChestValid);
}

TEST_F(StoreDefinitions, AnIslandDealsDurationIsComputedOnce) {
    ZBStoreBiomeBundle deal;
    deal.hours = 1;
    deal.minutes = 30;
    deal.seconds = 15;
    EXPECT_EQ(deal.getDuration(), (1 * 3600 + 30 * 60 + 15) * 1000LL);
    deal.hours = 5;
    // The first call fixes the result at 5,415 s, or 5,415,000 ms, and the later change to five
    // hours is ignored. The fields therefore have to be set before the duration is first read.
    EXPECT_EQ(deal.getDuration(), 5415000LL);

    // A fresh bundle is needed because the one above keeps its first result. 600 hours are
    // 2,160,000,000 ms, more than the 2,147,483,647 a signed 32-bit value holds, so the product
    // must be formed in 64 bits.
    ZBStoreBiomeBundle longDeal;
    longDeal.hours = 600;  // past 2^31 ms: does not wrap
    EXPECT_EQ(longDeal.getDuration(), 2'160'000'000LL);
}

TEST_F(StoreDefinitions, StarRoadCheckListsEveryBrokenRankAndGivesEachRankItsArt) {
    const ZBGachaData* gacha = ZBGachaData::Get();
    ASSERT_NE(gacha, nullptr);
    ZBStarRoadPrizeDataList road;
    road.csvErrors = {"line 3: bad number"};
    road.prizes.resize(5);
    for (int i = 0; i < 5; ++i) {
        road.prizes[i].level = i + 1;
        road.prizes[i].rankUnlockedPawn = "coins";
    }
    // Ranks 1 to 4 each get one fault: no pawn, a pawn missing from the gacha items, a pawn whose
    // item names a currency that does not exist, and a lost chest among rewards that are otherwise
    // found. Rank 5 keeps "coins" and must add no error.
    road.prizes[0].rankUnlockedPawn = "";
    road.prizes[1].rankUnlockedPawn = "dragon";
    road.prizes[2].rankUnlockedPawn = "ghost";
    road.prizes[3].rewards = {{"fixed", ZBStarRoadPrizeType::Chest, {}, 1},
                              {"lost_chest", ZBStarRoadPrizeType::Chest, {}, 1},
                              {"gems", ZBStarRoadPrizeType::Item, {}, 3}};
    // Three art entries for five ranks: validation has to grow the list to one per rank without
    // losing what the existing entries hold.
    road.prizesArt.resize(3);
    road.prizesArt[0].comic = "kept";

    engine::LogCapture log;
    road.ValidatePrizes(*gacha);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to find currency:NoSuchCurrency"), 1);
    // The whole list is compared, so order matters: errors from reading the table come first, then
    // the faults by rising rank.
    const std::vector<std::string> expected = {
        "line 3: bad number",
        "rank 1 doesn't have an unlockable pawn",
        "item dragon wasn't found in gacha items",
        "item ghost gameid:NoSuchCurrency type:Currency wasn't found in game data",
        "chest lost_chest wasn't found in chest scriptables",
    };
    EXPECT_EQ(road.errors, expected);
    ASSERT_EQ(road.prizesArt.size(), 5u);
    EXPECT_EQ(road.prizesArt[0].comic, "kept");
}

class BundledStore : public EngineFixture {
protected:
    // Uses the real data folder in place of the fixtures, so an edit to the game's tables can make
    // the test below fail.
    BundledStore() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(BundledStore, TheMapChestsOpenStorePurchasesThatExist) {
    ASSERT_NE(ZBStoreData::Get(), nullptr);
    EXPECT_GT(ZBStoreData::Get()->gemValueInGold, 0.0f);
    const ZBChestInMapDefinitionList* chests = ZBChestInMapDefinitionList::Get();
    ASSERT_NE(chests, nullptr);
    for (const auto& chest : chests->chestInMapDefinitions) {
        ASSERT_NE(chest->chestReference.Get(), nullptr) << chest->Id;
        // Looking the id up again must return the very object the chest refers to. Two purchases
        // sharing an id could make the lookup return the other one.
        EXPECT_EQ(ZBStorePurchaseDefinition::FromId(chest->chestReference->id), chest->chestReference.Get());
    }
}

}  // namespace
}  // namespace zbtest
