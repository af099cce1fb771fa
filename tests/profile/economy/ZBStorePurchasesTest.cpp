#include "profile/economy/ZBStorePurchases.h"

#include <gtest/gtest.h>

#include "profile/HoldingsFixture.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/economy/ZBStoreData.h"

namespace zbtest {
namespace {

using ZBStorePurchases::Result;

class StorePurchases : public HoldingsTest {
protected:
    void Hold(int coins, int gems) {
        profile.inventory.SetCurrency(CurrencyTypes::Coins, coins);
        profile.inventory.SetCurrency(CurrencyTypes::Gems, gems);
    }
    int Coins() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins); }
    int Gems() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems); }
};

// Coins bought with gems: the price is checked before anything changes.
TEST_F(StorePurchases, APackIsBoughtWhenItsPriceIsHeldAndOtherwiseNothingChanges) {
    ZBUIStoreCurrencyPack pack;
    pack.reward = 100;
    pack.rewardType = CurrencyTypes::Coins;
    pack.cost = 10.9f;  // paid as a whole number, as the label shows it
    pack.costType = CurrencyTypes::Gems;
    struct Case {
        int gems;
        Result result;
        int coinsAfter, gemsAfter;
    } cases[] = {
        {25, Result::Bought, 150, 15},
        {10, Result::Bought, 150, 0},  // exactly the price, down to zero
        {9, Result::CannotAfford, 50, 9},
        {0, Result::CannotAfford, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        Hold(50, c.gems);
        EXPECT_EQ(ZBStorePurchases::BuyPack(pack), c.result);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Gems(), c.gemsAfter);
    }
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kShopCurrencyPack);
}

TEST_F(StorePurchases, AChestGrantGivesEveryLineInOneTransactionNamedAfterThePurchase) {
    ZBStorePurchaseDefinition chest;
    chest.purchaseName = "Daily chest";
    ZBCurrencyDefinition* coins = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins);
    ZBCurrencyDefinition* gems = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems);
    ASSERT_TRUE(coins && gems);
    const std::vector<ZBChestReward> rewards{{coins, 80}, {gems, 3}, {coins, 20}};
    Hold(950, 0);
    EXPECT_EQ(ZBStorePurchases::GrantChest(chest, rewards), Result::Bought);
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kCollectChest);
    EXPECT_EQ(ZBTransaction::contextId(), "Daily chest");
    // Never past the maximum of 1000.
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Gems(), 3);
}

TEST_F(StorePurchases, FinishingAChestEarlyCostsTheWholeMinutesLeftOverTheMinutesAGemBuys) {
    struct Case {
        int64_t remainingMs;
        float gemValueInMinutes;
        int gems;
    } cases[] = {
        {(4 * 60 + 59) * 1000, 5.0f, 0},  // under five whole minutes: free
        {60 * 60'000, 6.0f, 10},
        {(60 * 60 + 59) * 1000, 6.0f, 10},
        {0, 6.0f, 0},
        {60'000, 0.0f, 0},  // no price set: nothing to pay rather than a division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZBStorePurchases::GemsToFinish(c.remainingMs, c.gemValueInMinutes), c.gems) << c.remainingMs;

    ZBUIStoreTimedChest chest;
    chest.id = "weekly";
    Hold(0, 4);
    EXPECT_EQ(ZBStorePurchases::FinishTimedChest(chest, 5), Result::CannotAfford);
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(ZBStorePurchases::FinishTimedChest(chest, 4), Result::Bought);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(ZBTransaction::contextId(), "purchase_weekly_item");
}

// A new profile: the first chest takes the daily slot ready at once, the second the weekly
// one with its clock started, a third none; after a restart each finds its slot again.
TEST_F(StorePurchases, TimedChestsBindToTheDailyThenTheWeeklySlotAndKeepThem) {
    const int64_t now = kStartMillis;
    EXPECT_EQ(ZBStorePurchases::BindTimedChestSlot(profile, "daily", now), ZBStorePurchases::kDailySlot);
    EXPECT_EQ(ZBStorePurchases::PassedMillis(profile, ZBStorePurchases::kDailySlot, now), now);
    EXPECT_EQ(ZBStorePurchases::BindTimedChestSlot(profile, "weekly", now), ZBStorePurchases::kWeeklySlot);
    EXPECT_EQ(ZBStorePurchases::PassedMillis(profile, ZBStorePurchases::kWeeklySlot, now), 0);
    EXPECT_EQ(ZBStorePurchases::BindTimedChestSlot(profile, "third", now), ZBStorePurchases::kNoSlot);
    EXPECT_EQ(ZBStorePurchases::PassedMillis(profile, ZBStorePurchases::kNoSlot, now), -1);

    const int64_t later = now + 3'600'000;
    ZBStorePurchases::RestartSlot(profile, ZBStorePurchases::kDailySlot, now);
    // Bound in the other order after a restart, each still finds its own slot and clock.
    EXPECT_EQ(ZBStorePurchases::BindTimedChestSlot(profile, "weekly", later), ZBStorePurchases::kWeeklySlot);
    EXPECT_EQ(ZBStorePurchases::BindTimedChestSlot(profile, "daily", later), ZBStorePurchases::kDailySlot);
    EXPECT_EQ(ZBStorePurchases::PassedMillis(profile, ZBStorePurchases::kDailySlot, later), 3'600'000);
    EXPECT_EQ(ZBStorePurchases::PassedMillis(profile, ZBStorePurchases::kWeeklySlot, later), 3'600'000);
}

TEST(StoreTimedChest, ItsDurationIsComputedOnceFromItsHoursMinutesAndSeconds) {
    ZBUIStoreTimedChest chest;
    chest.hours = 1;
    chest.minutes = 30;
    chest.seconds = 15;
    EXPECT_EQ(chest.getDuration(), (3600 + 30 * 60 + 15) * 1000);
    chest.hours = 5;
    EXPECT_EQ(chest.getDuration(), (3600 + 30 * 60 + 15) * 1000);
}

}  // namespace
}  // namespace zbtest
