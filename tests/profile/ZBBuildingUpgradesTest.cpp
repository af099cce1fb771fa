/*
 * Checks building upgrades and the free gift against a profile that holds one building, the hut.
 * Paying coins either raises the level at once or starts a wait; a wait that ends becomes pending
 * and needs a claim, while gems finish it directly. The calls are given the current time as an
 * argument, so a test can step forwards and backwards through a wait. The menu's timer controller
 * watches the same profile in two of the tests, to show that a level is not given twice.
 */
#include "profile/ZBBuildingUpgrades.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/CurrencyTypes.h"
#include "engine/assets/Resources.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBUpgradesTimersController.h"
#include "profile/HoldingsFixture.h"

namespace zbtest {
namespace building_upgrades_test {

using ZBBuildingUpgrades::Refusal;

constexpr int64_t kT = 1'700'000'000'000;  // the holdings fixture's pinned clock
constexpr int64_t kWait = 600'000;  // the hut's wait to level 2

// The hut: coins 50, 100, 200 for levels 1 to 3; level 1 at once, level 2 after 10 minutes
// (6 gems to skip), level 3 after an hour; a finished wait waits for its claim.
class BuildingUpgrades : public HoldingsTest {
protected:
    // The base comes first because it points the data root at the fixtures the hut is loaded from.
    // A failed assertion here makes gtest skip the test body.
    void SetUp() override {
        HoldingsTest::SetUp();
        hut = engine::Resources::Load<ZBUpgradeData>("Upgrades/Hut");
        ASSERT_NE(hut, nullptr);
    }
    int Held(CurrencyTypes type) const { return profile.inventory.GetCurrencyAmount(type); }
    void SetHeld(CurrencyTypes type, int amount) { profile.inventory.SetCurrency(type, amount); }
    // The hut's entry at that level.
    ZBUpgradeProgress& Own(int level) {
        ZBUpgradeProgress& entry = profile.upgrades.emplace_back();
        entry.upgradeData = hut;
        entry.name = "building_hut";
        entry.currentLevel = level;
        return entry;
    }
    ZBBuildingUpgrades::Status Status(int64_t now) const { return ZBBuildingUpgrades::Read(profile, *hut, now); }
    // The hut at a level with its wait to the next one running from kT.
    void Waiting(int level) {
        ZBUpgradeProgress& entry = Own(level);
        entry.upgradeStartTime = kT;
        entry.targetLevelAfterTimer = level + 1;
    }

    ZBUpgradeData* hut = nullptr;
};

TEST_F(BuildingUpgrades, ALevelUpTakesItsCoinsOnceAndStartsItsWaitInTheSameCommit) {
    // Paying at level 0 takes 50 coins and gives level 1 at once. At level 1 the price is 100, so
    // 130 coins become 30, but the level stays 1 because only the wait has begun. A refusal leaves
    // coins and level as they were.
    struct Case {
        const char* what;
        int level;  // -1: the building is not there
        bool waiting;
        bool pending;
        int coins;
        Refusal result;
        int coinsAfter;
        int levelAfter;
        bool waitingAfter;
    } cases[] = {
        {"not built yet", -1, false, false, 500, Refusal::Locked, 500, -1, false},
        {"one coin short", 0, false, false, 49, Refusal::NotEnoughCoins, 49, 0, false},
        {"a level without wait", 0, false, false, 50, Refusal::None, 0, 1, false},
        {"a level with a wait", 1, false, false, 130, Refusal::None, 30, 1, true},
        {"a wait runs", 1, true, false, 500, Refusal::Running, 500, 1, true},
        {"a level waits for its claim", 1, false, true, 500, Refusal::Pending, 500, 1, false},
        {"the last level", 3, false, false, 500, Refusal::AtMax, 500, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.upgrades.clear();
        SetHeld(CurrencyTypes::Coins, c.coins);
        if (c.level >= 0) {
            ZBUpgradeProgress& entry = Own(c.level);
            // A running wait has both a target level and a start time; a pending one has its
            // target and the pending flag but no start time.
            if (c.waiting || c.pending) entry.targetLevelAfterTimer = c.level + 1;
            // One second into a wait of ten minutes, so the case meets a wait that is not yet due.
            if (c.waiting) entry.upgradeStartTime = kT - 1000;
            entry.hasPendingUpgrade = c.pending;
        }
        EXPECT_EQ(ZBBuildingUpgrades::StartWithCoins(*hut, kT), c.result);
        // A second tap in the same frame starts nothing more.
        if (c.result == Refusal::None) {
            // The reason differs by case: after the level without a wait no coins are left for the
            // next one, and after the other a wait is running. Coins and level are read after this
            // second call, so they cover it too.
            EXPECT_NE(ZBBuildingUpgrades::StartWithCoins(*hut, kT), Refusal::None);
        }
        EXPECT_EQ(Held(CurrencyTypes::Coins), c.coinsAfter);
        const ZBBuildingUpgrades::Status s = Status(kT);
        EXPECT_EQ(s.level, c.levelAfter);
        EXPECT_EQ(s.running, c.waitingAfter);
        EXPECT_GE(Held(CurrencyTypes::Coins), 0);
    }
}

// The wait counts on the device clock from the saved start: it never reads below zero nor above
// its length, a clock set back does not end it, and it ends once.
TEST_F(BuildingUpgrades, AWaitEndsOnceOnTheClockWhateverTheClockDoes) {
    Waiting(1);
    ZBUpgradesTimersController menu;  // the menu's clock ticks alongside the building
    menu.Init(&profile);
    // The steps share one wait and must stay in this order: the first three leave it running, the
    // fourth ends it, and the last two look at a level that is already pending.
    struct Step {
        const char* what;
        int64_t now;
        int64_t left;
        bool ends;
        bool pending;
    } steps[] = {
        {"just started", kT, kWait, false, false},
        {"half way", kT + kWait / 2, kWait / 2, false, false},
        {"the clock set back an hour", kT - 3'600'000, kWait, false, false},
        {"due", kT + kWait, 0, true, true},
        {"long after", kT + 10 * kWait, 0, false, true},
        {"the clock set back again", kT - 3'600'000, 0, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Tick takes no time argument, so the clock is pinned to the same moment that the building
        // calls are given.
        ZBTime::PinClock(s.now, 0);
        EXPECT_EQ(Status(s.now).leftMillis, s.left);
        // Called before the menu's Tick, so at the due step it is this call that ends the wait and
        // reports true.
        EXPECT_EQ(ZBBuildingUpgrades::EndIfDue(*hut, s.now), s.ends);
        menu.Tick();
        EXPECT_EQ(Status(s.now).pending, s.pending);
        EXPECT_EQ(Status(s.now).level, 1);
    }
    // The claim is what raises the level, from 1 to 2. A second claim finds neither a wait nor a
    // pending level and is refused.
    EXPECT_EQ(ZBBuildingUpgrades::Claim(*hut), Refusal::None);
    EXPECT_EQ(ZBBuildingUpgrades::Claim(*hut), Refusal::NotRunning);
    EXPECT_EQ(Status(kT).level, 2);
    EXPECT_FALSE(Status(kT).running || Status(kT).pending);
}

TEST_F(BuildingUpgrades, FinishingEarlyTakesTheConfirmedGemsOnlyWhileTheWaitRuns) {
    // The price follows the time left: 6 gems for the whole ten minutes, 3 for five, and still 1
    // for the last second. The confirmed price is what the player agreed to, and in the last case
    // it is 6 although the wait is over and nothing may be taken.
    struct Case {
        const char* what;
        int64_t now;
        int gems;
        int price;  // what the button offers
        int confirmed;
        Refusal result;
        int gemsAfter;
        int levelAfter;
    } cases[] = {
        {"at the start", kT, 10, 6, 6, Refusal::None, 4, 2},
        {"half way", kT + kWait / 2, 10, 3, 3, Refusal::None, 7, 2},
        {"a second left", kT + kWait - 1000, 10, 1, 1, Refusal::None, 9, 2},
        {"too few gems", kT, 5, 6, 6, Refusal::NotEnoughGems, 5, 1},
        {"ended while the player read the price", kT + kWait, 10, 0, 6, Refusal::NotRunning, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.upgrades.clear();
        Waiting(1);
        SetHeld(CurrencyTypes::Gems, c.gems);
        EXPECT_EQ(ZBBuildingUpgrades::GemsToFinish(*hut, profile.upgrades.back(), c.now), c.price);
        EXPECT_EQ(ZBBuildingUpgrades::FinishWithGems(*hut, c.confirmed, c.now), c.result);
        // A repeat after success finds no wait any more, so the gems are taken once. A repeat
        // after a refusal meets the same state and gets the same answer.
        EXPECT_EQ(ZBBuildingUpgrades::FinishWithGems(*hut, c.confirmed, c.now), c.result == Refusal::None
                                                                                       ? Refusal::NotRunning
                                                                                       : c.result);
        EXPECT_EQ(Held(CurrencyTypes::Gems), c.gemsAfter);
        EXPECT_EQ(Status(c.now).level, c.levelAfter);
    }
    // The menu's timer of a wait finished with gems does not end it a second time.
    profile.upgrades.clear();
    Waiting(1);
    SetHeld(CurrencyTypes::Gems, 10);
    ZBUpgradesTimersController menu;
    // The controller is set up while the wait still runs, so it has the chance to track it before
    // the gems finish it.
    menu.Init(&profile);
    ASSERT_EQ(ZBBuildingUpgrades::FinishWithGems(*hut, 6, kT), Refusal::None);
    ZBTime::PinClock(kT + kWait, 0);
    menu.Tick();
    // Still level 2 at the moment the wait would have ended: the tick neither raised the level
    // again nor left one pending.
    EXPECT_EQ(Status(kT + kWait).level, 2);
    EXPECT_FALSE(Status(kT + kWait).pending);
    EXPECT_EQ(menu.TryGetTimerForUpgrade(hut), nullptr);
}

TEST_F(BuildingUpgrades, TheFreeGiftComesEveryFourHoursAndIsClaimedOnce) {
    const auto* chest = engine::Resources::Load<ZBStorePurchaseDefinition>("Store/GiftChest");
    ASSERT_NE(chest, nullptr);
    const std::vector<ZBChestReward> rewards = chest->rewards;
    constexpr int64_t kInterval = ZBFreeGift::kIntervalMillis;
    ZBFreeGift::StartClock(profile, kT);  // never claimed: the first interval starts now
    ZBFreeGift::StartClock(profile, kT + 5000);
    // The second call, five seconds later, did not move the start, so asking repeatedly cannot put
    // the gift off.
    EXPECT_EQ(profile.inventory.freeChestLastClaimTime, kT);
    // With the clock set back by one interval, two intervals would remain by plain subtraction.
    // The time left is held to one interval, so a wrong clock cannot make the wait longer than
    // that.
    struct Step {
        const char* what;
        int64_t now;
        bool canClaim;
        int64_t left;
    } steps[] = {
        {"at the start", kT, false, kInterval},
        {"a second early", kT + kInterval - 1000, false, 1000},
        {"the clock set back", kT - kInterval, false, kInterval},
        {"due", kT + kInterval, true, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const ZBFreeGift::Status status = ZBFreeGift::Read(profile, s.now);
        EXPECT_EQ(status.canClaim, s.canClaim);
        EXPECT_EQ(status.leftMillis, s.left);
        // The claim is tried just in the steps where it must fail. A successful one would move the
        // claim time that the checks after the loop start from.
        if (!s.canClaim) {
            EXPECT_FALSE(ZBFreeGift::Claim(*chest, rewards, s.now));
        }
    }
    const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);
    EXPECT_TRUE(ZBFreeGift::Claim(*chest, rewards, kT + kInterval));
    EXPECT_FALSE(ZBFreeGift::Claim(*chest, rewards, kT + kInterval));  // a double tap
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + 50);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems + 2);
    // The next interval counts from the claim, so the gift is due again at exactly two intervals
    // after the start and not a millisecond earlier.
    EXPECT_EQ(profile.inventory.freeChestLastClaimTime, kT + kInterval);
    EXPECT_FALSE(ZBFreeGift::Read(profile, kT + 2 * kInterval - 1).canClaim);
    EXPECT_TRUE(ZBFreeGift::Read(profile, kT + 2 * kInterval).canClaim);
}

}  // namespace
}  // namespace zbtest
