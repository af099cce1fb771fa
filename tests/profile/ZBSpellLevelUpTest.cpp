/*
 * Checks the rules for raising a spell card's level: which shards and coins it needs, how missing
 * coins are bought with gems, and which result is returned when something is short. The price
 * function is tested alone with a table. The fixture then runs LevelUp on a profile with the
 * bundled Bomber card and compares card, shards and purse before and after. The last test reads
 * the recorded ZBTransaction, which is shared state and is reset after each fixture test.
 */
#include "profile/ZBSpellLevelUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBTransaction.h"
#include "support/EngineFixture.h"

namespace {

// The price that stands for "cannot be bought". It is also the ceiling for prices too large for
// the type: 2000000000 coins at 0.5 would be 4000000000 gems.
constexpr int32_t kOutOfReach = std::numeric_limits<int32_t>::max();

TEST(SpellLevelUp, MissingCoinsCostTheirGemsRoundedDown) {
    // The quotient is cut, not rounded: 7 / 2.5 = 2.8 gives 2, and 50 / 100 gives 0, so a small
    // gap is free. Nothing missing costs 0 even without a usable gem value, so that case is
    // decided before the gem value is judged.
    const struct {
        int32_t missing;
        float gemValue;
        int32_t gems;
    } cases[] = {
        {150, 100.0f, 1},
        {50, 100.0f, 0},
        {99, 10.0f, 9},
        {100, 10.0f, 10},
        {105, 10.0f, 10},
        {0, 10.0f, 0},
        {-20, 10.0f, 0},
        {7, 2.5f, 2},
        {2'000'000'000, 0.5f, kOutOfReach},
        // A store without a gem value sells no coins.
        {1, 0.0f, kOutOfReach},
        {1, -5.0f, kOutOfReach},
        {1, std::nanf(""), kOutOfReach},
        {0, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missing << " at " << c.gemValue);
        EXPECT_EQ(ZBSpellLevelUp::GemsForMissingCoins(c.missing, c.gemValue), c.gems);
    }
}

// The bundled Bomber card: coins 100, 250, 500, 1000; shards 2, 5, 10, 20; five levels.
class SpellLevelUpOnProfile : public zbtest::EngineFixture {
protected:
    SpellLevelUpOnProfile() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        profile.inventory.Validate();
        card = ZBUpgradeData::FromId("Card.Bomber");
        ASSERT_NE(card, nullptr);
        // The tests pass 10 as the gem value themselves; this ties their numbers to the bundled
        // store.
        ASSERT_EQ(ZBStoreData::Get()->gemValueInGold, 10.0f);
    }
    void TearDown() override {
        ZBTransaction::Reset();
        EngineFixture::TearDown();
    }

    ZBPlayerProfile profile;
    // Declared after the profile it refers to, so it is built later and destroyed earlier.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBUpgradeData* card = nullptr;
};

TEST_F(SpellLevelUpOnProfile, ALevelUpTakesTheShardsAndBuysOnlyTheMissingCoins) {
    using R = ZBSpellLevelUpResult;
    // Coins must be held but are not spent, so 100 stay 100 after the first case. From level 1 the
    // card needs 250: with 100 held, 150 are missing, which costs 15 gems and leaves 5 of 20 gems
    // and 250 coins. In the refused cases card and purse stay as they were.
    const struct Case {
        const char* what;
        bool owned;
        int level, shards, coins, gems;
        bool buy;
        R result;
        int levelAfter, shardsAfter, coinsAfter, gemsAfter;
    } cases[] = {
        {"enough of both", true, 0, 3, 100, 0, false, R::LeveledUp, 1, 1, 100, 0},
        {"one shard short", true, 0, 1, 500, 50, true, R::NotEnoughShards, 0, 1, 500, 50},
        {"coins short, no purchase", true, 0, 2, 99, 50, false, R::NotEnoughCoins, 0, 2, 99, 50},
        {"150 coins for 15 gems", true, 1, 5, 100, 20, true, R::LeveledUp, 2, 0, 250, 5},
        {"5 coins cost no gem", true, 1, 5, 245, 0, true, R::LeveledUp, 2, 0, 250, 0},
        {"one gem short", true, 1, 5, 100, 14, true, R::NotEnoughGems, 1, 5, 100, 14},
        {"last level", true, 4, 50, 9999, 50, true, R::AtMaxLevel, 4, 50, 9999, 50},
        {"never seen", false, 0, 0, 9999, 50, true, R::NoCard, 0, 0, 9999, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.upgrades.clear();
        if (c.owned) {
            ZBUpgradeProgress& entry = profile.upgrades.emplace_back();
            entry.upgradeData = card;
            entry.currentLevel = c.level;
            entry.shards = c.shards;
        }
        profile.inventory.SetCurrency(CurrencyTypes::Coins, c.coins);
        profile.inventory.SetCurrency(CurrencyTypes::Gems, c.gems);
        const ZBSpellLevelUpResult result = ZBSpellLevelUp::LevelUp(profile, *card, c.buy, 10.0f);
        EXPECT_EQ(result, c.result) << ZBSpellLevelUp::ResultName(result);
        // Null for the card that was never seen; level and shards then read as 0.
        const ZBUpgradeProgress* entry = profile.GetUpgradeProgress(card);
        EXPECT_EQ(entry ? entry->currentLevel : 0, c.levelAfter);
        EXPECT_EQ(profile.GetShardAmount(card), c.shardsAfter);
        EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), c.coinsAfter);
        EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems), c.gemsAfter);
    }
}

TEST_F(SpellLevelUpOnProfile, BuyingTheCoinsIsPartOfTheLevelUpsOneTransaction) {
    ZBUpgradeProgress& entry = profile.upgrades.emplace_back();
    entry.upgradeData = card;
    entry.shards = 2;
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 40);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 6);
    ASSERT_EQ(ZBSpellLevelUp::LevelUp(profile, *card, true, 10.0f), ZBSpellLevelUpResult::LeveledUp);
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kUpgradeCard);
    EXPECT_EQ(ZBTransaction::contextId(), "upgrade_Bomb_spell_with_gems");
    // Gems are the only currency taken: 60 coins are missing from 100, so 6 gems go out and 60
    // coins come in, together with the 2 shards in the same transaction.
    ASSERT_EQ(ZBTransaction::takeCurrencies().size(), 1u);
    EXPECT_EQ(ZBTransaction::takeCurrencies()[0].amount, 6);
    ASSERT_EQ(ZBTransaction::giveCurrencies().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveCurrencies()[0].amount, 60);
    ASSERT_EQ(ZBTransaction::takeItems().size(), 1u);
    EXPECT_EQ(ZBTransaction::takeItems()[0].amount, 2);
    EXPECT_EQ(profile.GetUpgradeProgress(card)->currentLevel, 1);

    // A level-up that is waiting for its timer asks nothing more.
    entry.SetStartTime(ZBTime::FromMillis(1'750'000'000'000));
    entry.shards = 50;
    // The purse now holds 100 coins and no gems while the next level needs 250, so Waiting instead
    // of a shortage shows that the timer is checked before the purse.
    EXPECT_EQ(ZBSpellLevelUp::LevelUp(profile, *card, true, 10.0f), ZBSpellLevelUpResult::Waiting);
    EXPECT_EQ(profile.GetShardAmount(card), 50);
}

}  // namespace
