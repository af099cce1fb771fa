/*
 * Follows a player's energy as time refills it, level starts spend it, and gems or a boon fill it
 * up. The state behind all of this is the held amount and one time stamp, from which whole refill
 * periods are counted. Every call is handed the current time, so the tests move time by passing
 * other values and never wait. Changes go through a transaction whose result stays readable
 * afterwards, and some tests inspect it to see what was given and why.
 */
#include "profile/economy/ZBEnergy.h"

#include <gtest/gtest.h>

#include "core/BoonsType.h"
#include "core/CurrencyTypes.h"
#include "profile/HoldingsFixture.h"
#include "profile/economy/RealLifeTimeManager.h"
#include "profile/economy/ZBTransaction.h"

namespace {

constexpr int64_t kPeriod = ZBEnergy::kDefaultRefillMillis;

// The holdings player: Energy's maximum is 30, one unit every ten minutes.
class EnergyTest : public zbtest::HoldingsTest {
protected:
    static constexpr int64_t T = kStartMillis;

    // The defaults of zero matter in the table tests: they overwrite the gems and boons that an
    // earlier case left in the same profile.
    void Hold(int energy, int64_t stamp, int gems = 0, int refills = 0) {
        profile.inventory.SetCurrency(CurrencyTypes::Energy, energy);
        profile.inventory.SetCurrency(CurrencyTypes::Gems, gems);
        profile.inventory.EnsurePlayerBoons();
        profile.inventory.SetBoons(BoonsType::EnergyRefill, refills);
        profile.inventory.lastEnergyMillis = stamp;
    }
    int Energy() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Energy); }
    int Gems() const { return profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems); }
    int64_t Stamp() const { return profile.inventory.lastEnergyMillis; }
};

TEST_F(EnergyTest, TheClockGivesWholePeriodsUpToTheMaximumAndNothingWhenSetBack) {
    struct Case {
        const char* what;
        int held;
        int64_t stamp;
        int64_t now;
        int heldAfter;
        int64_t stampAfter;
    };
    // With 3 periods and 100 ms gone, 10 becomes 13 and the stamp moves by exactly 3 periods, so
    // the 100 ms still count towards the next unit. From 28, ten periods give only 2 units and the
    // stamp jumps to now, so the other eight are dropped and not saved up. A stamp of 0 means the
    // clock never ran.
    const Case cases[] = {
        {"part of a period gives nothing and keeps the stamp", 10, T, T + kPeriod - 1, 10, T},
        {"several periods give one each; the part left counts on", 10, T, T + 3 * kPeriod + 100, 13, T + 3 * kPeriod},
        {"capped at the maximum, the stamp then follows now", 28, T, T + 10 * kPeriod, 30, T + 10 * kPeriod},
        {"a clock set back gives nothing and keeps the stamp", 10, T, T - 3600'000, 10, T},
        {"while full the stamp follows now", 30, T - 5 * kPeriod, T, 30, T},
        {"while full a clock set back leaves the stamp", 30, T, T - kPeriod, 30, T},
        {"a player whose clock never ran starts full", 4, 0, T, 30, T},
        {"more than the maximum is never trimmed", 35, T, T + kPeriod, 35, T + kPeriod},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.held, c.stamp);
        // Writes the entry directly to hold 35 against a maximum of 30. Index 2 has to be Energy
        // in the fixture's currency list, so reordering that list breaks this case.
        if (c.held > 30) profile.inventory.currencies->at(2).amount = c.held;  // a maximum lowered since
        ZBEnergy::RefillByTime(c.now);
        EXPECT_EQ(Energy(), c.heldAfter);
        EXPECT_EQ(Stamp(), c.stampAfter);
    }
}

TEST_F(EnergyTest, TimeCountedOnceWhenTheClockGoesBackAndForwardAgain) {
    Hold(10, T);
    // Two hours back must leave the stamp at T. Had it moved back as well, the next call would
    // find 12 whole ten-minute periods and pay them out a second time.
    ZBEnergy::RefillByTime(T - 2 * 3600'000);
    ZBEnergy::RefillByTime(T + kPeriod - 1);
    EXPECT_EQ(Energy(), 10);
    ZBEnergy::RefillByTime(T + kPeriod);
    EXPECT_EQ(Energy(), 11);
    // The unit just gained moved the stamp to T + kPeriod, so one second later a full period less
    // 1000 ms is left.
    EXPECT_EQ(ZBEnergy::MillisToNext(T + kPeriod + 1000), kPeriod - 1000);
}

TEST_F(EnergyTest, ALockedTimerGivesNothing) {
    Hold(10, T);
    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, true);
    ZBEnergy::RefillByTime(T + 5 * kPeriod);
    // The lock lives outside the profile, so it has to be released here or later tests would get
    // no energy from the clock.
    RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, false);
    EXPECT_EQ(Energy(), 10);
    // The locked time is not owed afterwards.
    ZBEnergy::RefillByTime(T + 5 * kPeriod + 1);
    // With the stamp still at T, this call would have found five periods and raised 10 to 15. The
    // locked call must therefore move the stamp although it gives nothing.
    EXPECT_EQ(Energy(), 10);
}

TEST_F(EnergyTest, ARefillByTheClockIsOneTransactionWithTheStamp) {
    Hold(10, T);
    // The return value is the number of units given, and it matches the single amount recorded in
    // the transaction.
    EXPECT_EQ(ZBEnergy::RefillByTime(T + 2 * kPeriod), 2);
    EXPECT_TRUE(ZBTransaction::success());
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kRefillEnergy);
    ASSERT_EQ(ZBTransaction::giveCurrencies().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveCurrencies()[0].amount, 2);
}

TEST_F(EnergyTest, ALevelStartTakesItsCostOrNothing) {
    Hold(1, T);
    // One unit is held and the cost is 2. The start is refused as a whole, and the single unit
    // stays.
    EXPECT_FALSE(ZBEnergy::TakeForLevelStart(2, "Tutorial1", T));
    EXPECT_EQ(Energy(), 1);
    EXPECT_TRUE(ZBEnergy::TakeForLevelStart(1, "Tutorial1", T));
    EXPECT_EQ(Energy(), 0);
    EXPECT_EQ(ZBTransaction::contextType(), ZBEnergy::kStartRoundContext);
    EXPECT_EQ(ZBTransaction::contextId(), "Tutorial1");
    EXPECT_FALSE(ZBEnergy::TakeForLevelStart(1, "Tutorial1", T));
    EXPECT_EQ(Energy(), 0);
}

TEST_F(EnergyTest, TakingFromAFullBarStartsTheClockFromNow) {
    // The bar is full and its stamp is seven periods old. Unless spending first brings the stamp
    // up to now, those old periods would hand the spent unit straight back.
    Hold(30, T - 7 * kPeriod);
    ASSERT_TRUE(ZBEnergy::TakeForLevelStart(1, "Tutorial1", T));
    EXPECT_EQ(Energy(), 29);
    ZBEnergy::RefillByTime(T + kPeriod - 1);
    EXPECT_EQ(Energy(), 29);
    ZBEnergy::RefillByTime(T + kPeriod);
    EXPECT_EQ(Energy(), 30);
}

TEST_F(EnergyTest, TheGemPriceIsTheMaximumOverTheEnergyAGemBuysAtLeastOne) {
    // 5 / 10 is 0.5 and is raised to the least price of 1, and 25 / 10 is 2.5 and comes out as 2.
    // A rate of zero must not be divided by; the price is then one gem per unit.
    EXPECT_EQ(ZBEnergy::RefillGemCost(5, 10.0f), 1);
    EXPECT_EQ(ZBEnergy::RefillGemCost(25, 10.0f), 2);
    EXPECT_EQ(ZBEnergy::RefillGemCost(30, 5.0f), 6);
    EXPECT_EQ(ZBEnergy::RefillGemCost(30, 0.0f), 30);  // no exchange rate in the data: never free
}

TEST_F(EnergyTest, APaidRefillFillsToTheMaximumOnlyWhenAffordedAndNotFull) {
    using R = ZBEnergy::Refusal;
    struct Case {
        const char* what;
        int energy, gems, refills;
        bool withBoon;
        R result;
        int energyAfter, gemsAfter, refillsAfter;
    };
    // The gem price is 6, so 10 gems leave 4 and exactly 6 leave 0. A refusal changes nothing:
    // energy, gems and boons all keep their amounts. A boon refill takes one boon and does not
    // touch the gems.
    const Case cases[] = {
        {"gems afforded", 3, 10, 0, false, R::None, 30, 4, 0},
        {"exactly the price", 0, 6, 0, false, R::None, 30, 0, 0},
        {"too few gems", 3, 5, 0, false, R::NotEnoughGems, 3, 5, 0},
        {"full: the gems are kept", 30, 10, 0, false, R::Full, 30, 10, 0},
        {"a boon held", 3, 0, 2, true, R::None, 30, 0, 1},
        {"no boon", 3, 10, 0, true, R::NoBoon, 3, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.energy, T, c.gems, c.refills);
        const R result = c.withBoon ? ZBEnergy::RefillWithBoon(T) : ZBEnergy::BuyRefillWithGems(6, T);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Energy(), c.energyAfter);
        EXPECT_EQ(Gems(), c.gemsAfter);
        EXPECT_EQ(profile.inventory.GetBoons(BoonsType::EnergyRefill), c.refillsAfter);
    }
    // A second tap on a filled bar buys nothing.
    Hold(3, T, 20);
    EXPECT_EQ(ZBEnergy::BuyRefillWithGems(6, T), R::None);
    // The first purchase left 20 - 6 = 14 gems, and the refusal for a full bar keeps the second
    // from charging again.
    EXPECT_EQ(ZBEnergy::BuyRefillWithGems(6, T), R::Full);
    EXPECT_EQ(Gems(), 14);
}

}  // namespace
