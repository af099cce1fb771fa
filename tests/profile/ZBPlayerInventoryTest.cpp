/*
 * Exercises what a player holds: currencies, spells and boons, and the lookup of the assets that
 * describe them. Currency changes go through a maximum computed from the currency's base value
 * plus the owned upgrade cards, while spells are stored as list indices and boons as counts by
 * slot. Profile methods wrap the inventory and set uploadTimeout when a change is to be saved, so
 * the tests zero that field to see which calls schedule a save. Bad input is expected to log an
 * error and return a neutral value, which is why most tests open a LogCapture before the calls
 * they check.
 */
#include "profile/ZBPlayerInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "profile/ZBBoon.h"
#include "profile/ZBSpells.h"
#include "profile/HoldingsFixture.h"
#include "profile/ZBCurrencyDefinition.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using zbtest::HoldingsTest;

// Returns the listed asset itself, so the tests can compare spells by pointer.
ZBSpells* Spell(int index) { return ZBSpellOptions::Get()->At(index); }

// Each row owns at most one card, sets a starting amount, applies one change and compares both the
// stored amount and the returned one. With a level 1 card the maximum is 1000 + 500, so 990 + 600
// stops at 1500 and 510 is reported as given.
TEST_F(HoldingsTest, CurrencyChangesAreClampedToTheMaximumThePlayersUpgradesGive) {
    struct Case {
        const char* what;
        CurrencyTypes type;
        int purseLevel;  // below -1: no card
        // Has to lie within the row's maximum, since SetCurrency must store it unchanged before
        // the change is tried; 1990 coins fit only because the level 2 card raises the limit to
        // 2000.
        int held;
        int give;
        int expected;
    };
    const Case cases[] = {
        {"past the maximum", CurrencyTypes::Coins, -2, 990, 50, 1000},
        {"a take never goes below 0", CurrencyTypes::Coins, -2, 20, -30, 0},
        {"a card not owned (level -1) adds nothing", CurrencyTypes::Coins, -1, 990, 50, 1000},
        {"level 0 adds its first value, 0", CurrencyTypes::Coins, 0, 990, 50, 1000},
        {"level 1 raises the maximum by 500", CurrencyTypes::Coins, 1, 990, 600, 1500},
        {"level 2 by 1000", CurrencyTypes::Coins, 2, 1990, 100, 2000},
        {"a level past the card's table is logged and adds nothing", CurrencyTypes::Coins, 7, 990, 50, 1000},
        {"the card raises only its own currency", CurrencyTypes::Gems, 2, 450, 100, 500},
        {"within the maximum", CurrencyTypes::Gems, -2, 10, 15, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.upgrades.clear();
        // Level -1 still creates an entry, which is a different case from having no entry at all;
        // -2 stands for the latter.
        if (c.purseLevel >= -1) OwnCard("coin_purse", c.purseLevel);
        LogCapture log;
        profile.inventory.SetCurrency(c.type, c.held);
        ASSERT_EQ(profile.inventory.GetCurrencyAmount(c.type), c.held);
        const int given = profile.inventory.GiveCurrency(c.type, c.give);
        EXPECT_EQ(profile.inventory.GetCurrencyAmount(c.type), c.expected);
        // The return value is the change that really took place, with its sign: taking 30 from 20
        // coins gives -20, not -30.
        EXPECT_EQ(given, c.expected - c.held);
        const bool pastTable = c.purseLevel == 7;
        // Asks for at least one message rather than an exact count, so the test does not depend on
        // how often the stat is read during a row.
        EXPECT_EQ(log.Count(LogLevel::Error, "Upgrade level 7 outside the 3 values of stat `Currency.MaxAmount`") > 0,
                  pastTable);
        // Both counts are equal only if no other kind of error was logged; for rows inside the
        // table both must be 0.
        EXPECT_EQ(log.Count(LogLevel::Error), log.Count(LogLevel::Error, "Upgrade level 7"));
    }
}

TEST_F(HoldingsTest, AnUnlistedCurrencyReadsZeroAndIsNeverWritten) {
    LogCapture log;
    // XP has no entry among the four currencies. Giving it reports 0 and must not add a fifth
    // entry, which the size check at the end confirms.
    EXPECT_EQ(profile.inventory.GiveCurrency(CurrencyTypes::XP, 5), 0);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::XP), 0);
    EXPECT_FALSE(profile.inventory.GetCurrency(CurrencyTypes::XP).itemDefinition);
    EXPECT_GE(log.Count(LogLevel::Error, "XP"), 1);
    EXPECT_EQ(profile.inventory.currencies->size(), 4u);
}

TEST_F(HoldingsTest, SpendingNeedsTheWholeAmountAndOnlyASuccessfulSpendSaves) {
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 20);
    // 30 is more than the 20 held, so nothing is taken, not even the part that could be paid, and
    // no save is scheduled.
    EXPECT_FALSE(profile.SpendIfHasCurrency(CurrencyTypes::Coins, 30));
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 20);
    EXPECT_EQ(profile.uploadTimeout, 0.0f);

    // Spending exactly what is held is allowed and leaves 0.
    EXPECT_TRUE(profile.SpendIfHasCurrency(CurrencyTypes::Coins, 20));
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 0);
    EXPECT_EQ(profile.uploadTimeout, ZBPlayerProfile::kUploadDelay);

    // Cleared because the successful spend above set it; otherwise the next check could not tell
    // whether GiveCurrencyWithoutSave scheduled a save.
    profile.uploadTimeout = 0.0f;
    profile.GiveCurrencyWithoutSave(CurrencyTypes::Stars, 7);
    EXPECT_EQ(profile.uploadTimeout, 0.0f);
    profile.GiveCurrency(CurrencyTypes::Stars, 2);
    EXPECT_EQ(profile.GetTotalStars(), 9);
    EXPECT_EQ(profile.uploadTimeout, ZBPlayerProfile::kUploadDelay);
}

TEST_F(HoldingsTest, ValidateRebuildsStoredCurrenciesInListOrderKeepingTheirAmountsUnclamped) {
    const auto* coins = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins);
    const auto* gems = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems);
    const auto* stars = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Stars);
    // Built apart from the fixture's profile so that its arrays can start in a state Validate has
    // to repair.
    ZBPlayerInventory stored;
    // As an older build saved it: another order, Energy missing, one entry no longer listed.
    stored.currencies = std::vector<ZBItem>{{const_cast<ZBCurrencyDefinition*>(gems), 7},
                                            {nullptr, 99},
                                            {const_cast<ZBCurrencyDefinition*>(coins), 5000},
                                            {const_cast<ZBCurrencyDefinition*>(stars), 3}};
    stored.boonsInInventory = std::vector<int32_t>{2, 0, 5};  // the boon list grew by one since
    LogCapture log;
    stored.Validate();
    EXPECT_EQ(log.Count(LogLevel::Info, "Recreating currency array"), 1);
    ASSERT_EQ(stored.currencies->size(), 4u);
    const CurrencyTypes order[] = {CurrencyTypes::Coins, CurrencyTypes::Gems, CurrencyTypes::Energy,
                                   CurrencyTypes::Stars};
    // Coins stay at 5000 although the base maximum is 1000: rebuilding moves amounts and does not
    // clamp them. Energy had no entry and starts at 0, and the 99 of the null entry is dropped.
    const int amounts[] = {5000, 7, 0, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*stored.currencies)[i].currencyType(), order[i]);
        EXPECT_EQ((*stored.currencies)[i].amount, amounts[i]);
    }
    // Boon counts belong to their position, so the missing fourth slot is appended as 0 and the
    // first three keep their places.
    EXPECT_EQ(*stored.boonsInInventory, (std::vector<int32_t>{2, 0, 5, 0}));

    log.Clear();
    stored.Validate();  // in order now: left alone
    EXPECT_EQ(log.Count(LogLevel::Info, "Recreating currency array"), 0);
    EXPECT_EQ((*stored.currencies)[0].amount, 5000);
}

TEST_F(HoldingsTest, SpellsAreOwnedOnceByTheirListIndex) {
    ZBPlayerInventory& inventory = profile.inventory;
    EXPECT_TRUE(inventory.GetOwnedSpells().empty());
    LogCapture log;
    // Index 1 is given before index 0 to show that the stored order is the order of giving, not
    // that of the list. The third call repeats index 1 and must leave the array alone.
    inventory.GiveSpell(Spell(1));
    inventory.GiveSpell(Spell(0));
    inventory.GiveSpell(Spell(1));
    EXPECT_EQ(log.Count(LogLevel::Info, "but player already has it"), 1);
    EXPECT_EQ(*inventory.spellIds, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(inventory.GetOwnedSpells(), (std::vector<const ZBSpells*>{Spell(1), Spell(0)}));
    EXPECT_TRUE(inventory.CheckIfHasSpell(Spell(0)));

    EXPECT_FALSE(inventory.CheckSpellCastedFirstTime(Spell(0)));
    inventory.SetSpellCastedFirstTime(Spell(0));
    // Marking the same spell twice must still leave a single entry.
    inventory.SetSpellCastedFirstTime(Spell(0));
    EXPECT_EQ(*inventory.spellsCastedFirstTime, (std::vector<int32_t>{0}));
    EXPECT_TRUE(inventory.CheckSpellCastedFirstTime(Spell(0)));

    // A saved index the list does not reach is logged, never read past the list.
    inventory.spellIds->push_back(9);
    log.Clear();
    // The unreachable index keeps its place in the result as a null pointer, so code walking the
    // owned spells has to check each one.
    EXPECT_EQ(inventory.GetOwnedSpells().back(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "index 9"), 1);

    profile.ResetSpells();
    EXPECT_FALSE(inventory.CheckIfHasSpell(Spell(1)));
    EXPECT_TRUE(inventory.GetOwnedSpells().empty());
}

TEST_F(HoldingsTest, BoonsCountWithoutAMaximum) {
    ZBPlayerInventory& inventory = profile.inventory;
    ASSERT_EQ(inventory.boonsInInventory->size(), 4u);
    inventory.GiveBoons(BoonsType::thunderbolt, 3);
    // Unlike currencies, boons add up with no upper limit: 3 + 2000000 is held in full.
    inventory.GiveBoons(BoonsType::thunderbolt, 2000000);
    EXPECT_EQ(inventory.GetBoons(BoonsType::thunderbolt), 2000003);
    EXPECT_FALSE(inventory.SpendIfHasBoons(BoonsType::hint, 1));
    // Leaves 3, so the checks that follow sit on either side of the boundary: having 3 succeeds,
    // having 4 fails.
    EXPECT_TRUE(inventory.SpendIfHasBoons(BoonsType::thunderbolt, 2000000));
    EXPECT_TRUE(inventory.CheckIfHasBoons(BoonsType::thunderbolt, 3));
    EXPECT_FALSE(inventory.CheckIfHasBoons(BoonsType::thunderbolt, 4));
    EXPECT_EQ(ZBPlayerInventory::GetBoonIdx(BoonsType::reinforcements), 3);
    LogCapture log;
    // COUNT lies one past the last boon. The write is refused with an error, and reading the same
    // slot gives 0.
    inventory.SetBoons(BoonsType::COUNT, 1);  // no such slot
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(inventory.GetBoons(BoonsType::COUNT), 0);
}

TEST_F(HoldingsTest, CurrencyStatsFollowTheUpgradesAndTruncateTowardZero) {
    const auto* coins = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins);
    EXPECT_EQ(profile.GetCurrencyCostToRefill(coins), 12);  // 12.9 authored
    EXPECT_EQ(profile.GetCurrencyMaxAmount(coins), 1000);
    // No card is owned yet, so the query above found nothing to cache.
    EXPECT_EQ(profile.numUpgradeDatasInCache, 0);
    OwnCard("coin_purse", 1);
    OwnCard("bomber_card", 0);
    // Cards gained after an earlier query must count at once: 1000 + 500 for the level 1 purse.
    // The cache then holds one card, as the second one has no effect on this currency stat.
    EXPECT_EQ(profile.GetCurrencyMaxAmount(coins), 1500);
    EXPECT_EQ(profile.numUpgradeDatasInCache, 1);
    EXPECT_EQ(profile.GetCurrencyCostToRefill(coins), 12);                   // the card changes another stat
    EXPECT_EQ(ZBPlayerProfile::GetCurrencyMaxAmount(nullptr, coins), 1000);  // no player: the base value
}

TEST_F(HoldingsTest, DebugFillGivesEveryCurrencyItsMaximum) {
    // The maximum differs by currency, 1000 for Coins and 30 for Energy. Filling schedules a save
    // while resetting does not, hence the timeout is cleared between the two.
    profile.FillAllCurrencies();
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 1000);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Energy), 30);
    EXPECT_EQ(profile.uploadTimeout, ZBPlayerProfile::kUploadDelay);
    profile.uploadTimeout = 0.0f;
    profile.ResetCurrencies();
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 0);
    EXPECT_EQ(profile.uploadTimeout, 0.0f);
}

TEST_F(HoldingsTest, ItemAssetsAreFoundByKindAndDescribedWhereTheyHaveTheText) {
    struct Case {
        const char* id;
        ZBGachaItemType kind;
        const char* expectedAsset;  // null: none, logged
    };
    // The same kind of id string is resolved differently for each kind, so both are needed to find
    // an asset. The last row casts a number that is no known kind and expects the null result of
    // an unknown id.
    const Case cases[] = {
        {"Gems", ZBGachaItemType::Currency, "Currencies/Gems"},
        {"Souls", ZBGachaItemType::Currency, "Currencies/Coins"},  // the older name of Coins
        {"Pebbles", ZBGachaItemType::Currency, nullptr},
        {"thunderbolt", ZBGachaItemType::Boon, "Boons/thunderbolt"},
        {"coin_purse", ZBGachaItemType::Power, "Upgrades/CoinPurse"},
        {"starter_chest", ZBGachaItemType::StorePurchaseDefinition, "Store/StarterChest"},
        {"x", static_cast<ZBGachaItemType>(9), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LogCapture log;
        const engine::DataAsset* item = ZBPlayerInventory::GetItem(c.id, c.kind);
        // A missing item is compared as an empty string, which lets one check serve the found and
        // the null rows.
        EXPECT_EQ(item ? item->resourceName() : std::string(), c.expectedAsset ? c.expectedAsset : "");
        if (!c.expectedAsset) {
            EXPECT_GE(log.Count(LogLevel::Error), 1);
        }
    }

    const engine::DataAsset* gems = ZBPlayerInventory::GetItem("Gems", ZBGachaItemType::Currency);
    const engine::DataAsset* bolt = ZBPlayerInventory::GetItem("thunderbolt", ZBGachaItemType::Boon);
    const engine::DataAsset* purse = ZBPlayerInventory::GetItem("coin_purse", ZBGachaItemType::Power);
    // For a currency, a boon and a purchase the id leads back to the one used in the lookup. A
    // card does not: GetItemId gives an empty string for the purse further down.
    EXPECT_EQ(ZBPlayerInventory::GetItemId(gems), "Gems");
    EXPECT_EQ(ZBPlayerInventory::GetItemId(bolt), "thunderbolt");
    const engine::DataAsset* chest =
        ZBPlayerInventory::GetItem("starter_chest", ZBGachaItemType::StorePurchaseDefinition);
    EXPECT_EQ(ZBPlayerInventory::GetItemId(chest), "starter_chest");
    EXPECT_EQ(ZBPlayerInventory::GetItemSprite(chest), "Textures/StarterChest.png");
    ASSERT_NE(ZBPlayerInventory::GetLocalizedName(chest, false), nullptr);
    EXPECT_EQ(ZBPlayerInventory::GetLocalizedName(chest, false)->entry, "STARTER");
    EXPECT_EQ(ZBPlayerInventory::GetItemSprite(gems), "Textures/GemsLarge.png");
    ASSERT_NE(ZBPlayerInventory::GetLocalizedName(bolt, false), nullptr);
    EXPECT_EQ(ZBPlayerInventory::GetLocalizedName(bolt, false)->entry, "thunderbolt");

    // A card is named after its spell, singular or plural.
    const engine::DataAsset* bomberCard = ZBPlayerInventory::GetItem("bomber_card", ZBGachaItemType::Power);
    ASSERT_NE(ZBPlayerInventory::GetLocalizedName(bomberCard, true), nullptr);
    EXPECT_EQ(ZBPlayerInventory::GetLocalizedName(bomberCard, true)->entry, "BOMBER");

    // One capture serves all the failing lookups below. Each message names its asset, so a count
    // of 1 shows that the call just made logged it once; text lookups then return null, ids and
    // sprites an empty string.
    LogCapture log;
    EXPECT_EQ(ZBPlayerInventory::GetLocalizedName(purse, false), nullptr);  // a card without a spell
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to get localized name for item CoinPurse"), 1);
    EXPECT_EQ(ZBPlayerInventory::GetItemId(purse), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "Item not found or is not valid"), 1);
    EXPECT_EQ(ZBPlayerInventory::GetLocalizedName(gems, true), nullptr);  // no plural authored
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to get localized name for item Gems"), 1);
    EXPECT_EQ(ZBPlayerInventory::GetItemSprite(bolt), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to get icon for item:thunderbolt"), 1);
    EXPECT_EQ(ZBPlayerInventory::GetLocalizedDescription(chest), nullptr);  // a purchase has none
    // A missing description is reported with the same wording as a missing name, so the log alone
    // does not tell the two apart.
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to get localized name for item StarterChest"), 1);
    EXPECT_EQ(ZBPlayerInventory::GetItemSprite(nullptr), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "Trying to get sprite for null item"), 1);
}

}  // namespace
