/*
 * Rolls gacha chests and pools and checks what comes out. A chest line names an item or a pool and
 * gets an amount; a pool then draws weighted entries until that amount is used up, with filters,
 * loot level and remaining amount deciding which entries may be drawn. Most tests build their
 * tables in memory and feed seeded random streams, so a roll can be repeated. The last test loads
 * tables from disk through the shared asset cache and has to restore it afterwards.
 */
#include "profile/economy/ZBGachaData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

namespace {

using Rewards = std::vector<GachaRewardCount>;

ZBGachaPoolItem Entry(std::string id, float weight, int32_t drain = 0, std::vector<std::string> filters = {},
                      std::string modifier = "") {
    return ZBGachaPoolItem{std::move(id), weight, drain, std::move(filters), std::move(modifier)};
}

ZBGachaChestReward Reward(std::string id, int32_t amountMin, int32_t amountMax, int32_t maxUnique = 0) {
    return ZBGachaChestReward{std::move(id), amountMin, amountMax, maxUnique, "", {}};
}

// coins and gems as items, a pool per scenario, one chest per reward list.
class ZBGachaRoll : public testing::Test {
protected:
    ZBGachaRoll() {
        // The number in each row is the account level an item needs: crown stays out of every draw
        // below level 5, and the other two have no such bound.
        data.items = {{"coins", "Coins", ZBGachaItemType::Currency, 0, ZBGachaItemRarity::Common},
                      {"gems", "Gems", ZBGachaItemType::Currency, 0, ZBGachaItemRarity::Rare},
                      {"crown", "Crown", ZBGachaItemType::Power, 5, ZBGachaItemRarity::Epic}};
    }

    // Rolls one pool directly, without a chest, and expects success. Each call starts a new stream
    // from its seed, so equal arguments give equal results and a test varies the outcome by
    // varying the seed.
    Rewards Pool(std::vector<ZBGachaPoolItem> entries, int32_t amount, int32_t maxUnique = 0, int32_t level = 1,
                 uint32_t seed = 1) {
        const ZBGachaPool pool{"p", std::move(entries)};
        engine::RandomStream random(seed);
        Rewards out;
        const engine::Result<void> rolled = data.RollPool(pool, amount, maxUnique, level, random, out);
        EXPECT_TRUE(rolled.ok()) << rolled.error();
        return out;
    }

    ZBGachaData data;
};

TEST_F(ZBGachaRoll, ChestAmountsCoverTheirRangeBothEndsIncluded) {
    data.chests = {{"fixed", {Reward("coins", 3, 3)}}, {"range", {Reward("coins", 1, 2)}}};
    engine::RandomStream random(7);
    EXPECT_EQ(*data.RollChest("fixed", 1, random), (Rewards{{"coins", 3}}));
    std::set<int32_t> seen;
    // A single roll may give either end, so many rolls on one continuing stream collect the
    // counts. The set must then hold 1 and 2 and no other value.
    for (int i = 0; i < 200; ++i) seen.insert((*data.RollChest("range", 1, random))[0].count);
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2}));
}

TEST_F(ZBGachaRoll, ChestMergesRepeatedItemsAtTheirFirstPlace) {
    data.pools = {{"gem_pool", {Entry("gems", 1)}}};
    // Coins come up twice, 2 and 3, and merge to 5 in the place of the first. The name "nothing"
    // is neither item nor pool and adds no reward.
    data.chests = {
        {"c", {Reward("coins", 2, 2), Reward("gem_pool", 1, 1), Reward("nothing", 5, 5), Reward("coins", 3, 3)}}};
    engine::RandomStream random(1);
    EXPECT_EQ(*data.RollChest("c", 1, random), (Rewards{{"coins", 5}, {"gems", 1}}));
    engine::LogCapture log;
    // An unknown chest is no failure: the result is an empty list and one warning.
    EXPECT_TRUE(data.RollChest("no_such_chest", 1, random)->empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ZBGachaRoll, DrainUsesUpTheAmount) {
    // A drain of 0 uses one unit per draw, so an amount of 5 gives five draws.
    EXPECT_EQ(Pool({Entry("coins", 1)}, 5), (Rewards{{"coins", 5}}));
    // After a drain-3 draw two units are left, and the drain-3 entry no longer fits.
    int withGems = 0;
    // Which entry comes up depends on the seed, so both outcomes are accepted here. The final
    // check on withGems makes sure that the gems case occurred at least once.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Rewards out = Pool({Entry("coins", 1), Entry("gems", 1, 3)}, 5, 0, 1, seed);
        int coins = 0, gems = 0;
        // The conditional yields the variable itself, so each count is assigned to either coins or
        // gems.
        for (const GachaRewardCount& r : out) (r.id == "coins" ? coins : gems) = r.count;
        if (gems > 0) {
            ++withGems;
            EXPECT_EQ(gems, 1);
            EXPECT_EQ(coins, 2);
        } else {
            EXPECT_EQ(coins, 5);
        }
    }
    EXPECT_GT(withGems, 0);
}

TEST_F(ZBGachaRoll, UniqueLimitRepeatsTheFirstDraws) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        // With a limit of one unique item, the first draw settles the item and the other five
        // draws repeat it, whichever of the two it was.
        const Rewards out = Pool({Entry("coins", 1), Entry("gems", 1)}, 6, 1, 1, seed);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].count, 6);
    }
}

TEST_F(ZBGachaRoll, FiltersAndLootLevelKeepEntriesOutBelowTheirLevel) {
    const std::vector<ZBGachaPoolItem> entries = {Entry("coins", 1, 0, {"greater_or_equal_than(account_level, 5)"}),
                                                  Entry("gems", 1, 0, {"", "less_than(account_level, 5)"})};
    // The two filters split at level 5: at 4 only gems pass, at 5 only coins, so the result does
    // not depend on the seed.
    EXPECT_EQ(Pool(entries, 3, 0, 4), (Rewards{{"gems", 3}}));
    EXPECT_EQ(Pool(entries, 3, 0, 5), (Rewards{{"coins", 3}}));
    // Crown's weight of 100 counts for nothing at level 4, because an entry below its loot level
    // is left out before weights are compared.
    EXPECT_EQ(Pool({Entry("crown", 100), Entry("gems", 1)}, 2, 0, 4), (Rewards{{"gems", 2}}));
    EXPECT_EQ(Pool({Entry("crown", 1)}, 2, 0, 5), (Rewards{{"crown", 2}}));
}

TEST_F(ZBGachaRoll, ModifiersSetTheCountOfADraw) {
    // The modifier is worked out for each draw and truncated, so 0.9 gives 0, and the item stays
    // in the result with a count of 0. Below, 2 * 10 + 5 is 25 per draw, and two draws add up to
    // 50.
    EXPECT_EQ(Pool({Entry("coins", 1, 0, {}, "0.9")}, 2), (Rewards{{"coins", 0}}));
    EXPECT_EQ(Pool({Entry("coins", 1, 0, {}, "2 * 10 + 5")}, 2), (Rewards{{"coins", 50}}));
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 100; ++seed)
        seen.insert(Pool({Entry("coins", 1, 0, {}, "random(1, 3)")}, 1, 0, 1, seed)[0].count);
    // A count of 3 is allowed but not demanded: truncation turns anything below 3 into 2 or less,
    // so only a draw of exactly 3 gives it.
    EXPECT_TRUE(seen.count(1) && seen.count(2));
    for (int32_t count : seen) EXPECT_TRUE(count >= 1 && count <= 3) << count;
}

TEST_F(ZBGachaRoll, ASeedReplaysTheSameRoll) {
    data.pools = {{"mix", {Entry("coins", 3, 0, {}, "random(1, 10)"), Entry("gems", 1, 2)}}};
    data.chests = {{"c", {Reward("mix", 4, 9), Reward("coins", 1, 4)}}};
    engine::RandomStream a(99), b(99);
    // The streams run on through all 20 rolls, so both sides must also use the same number of
    // draws per roll or they would drift apart.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(*data.RollChest("c", 1, a), *data.RollChest("c", 1, b));
}

TEST_F(ZBGachaRoll, BrokenTablesFailTheRollInsteadOfHanging) {
    struct Case {
        std::vector<ZBGachaPoolItem> entries;
        int32_t amount;
        const char* error;
    };
    // The first three have nothing to draw: zero weight, a filter no level 1 account passes, and a
    // drain of 5 with only 2 units left. Without an error such a pool would never use up its
    // amount. The next two carry the expression parser's column, counted within the filter or
    // modifier: '>' is character 15, and "random(1," ends after 9, so its error is at 10. The last
    // is one over the largest amount allowed.
    const Case cases[] = {
        {{Entry("coins", 0)}, 2, "pool p: no entry can be drawn with 2 left"},
        {{Entry("coins", 1, 0, {"less_than(account_level, 0)"})}, 1, "pool p: no entry can be drawn"},
        {{Entry("coins", 1, 5)}, 2, "pool p: no entry can be drawn"},
        {{Entry("coins", 1, 0, {"account_level >= 5"})},
         1,
         "pool p, entry 0 (coins): filter 'account_level >= 5': column 15: Unexpected character '>'"},
        {{Entry("coins", 1, 0, {}, "random(1,")}, 1, "pool p, entry 0 (coins): modifier 'random(1,': column 10: "},
        {{Entry("coins", 1)}, ZBGachaData::kMaxPoolAmount + 1, "pool p: amount 10001 is more than 10000"},
    };
    for (const Case& c : cases) {
        const ZBGachaPool pool{"p", c.entries};
        engine::RandomStream random(3);
        // The output starts with an entry of its own to show that a failed roll leaves the
        // caller's list as it was.
        Rewards out{{"kept", 1}};
        const engine::Result<void> rolled = data.RollPool(pool, c.amount, 0, 1, random, out);
        ASSERT_FALSE(rolled.ok()) << c.error;
        // Only the start of the message is compared, so a case may leave out its tail.
        EXPECT_EQ(rolled.error().rfind(c.error, 0), 0u) << rolled.error();
        EXPECT_EQ(out, (Rewards{{"kept", 1}}));
    }
}

TEST_F(ZBGachaRoll, ValidationNamesMissingItemsAndPools) {
    data.csvErrors = {"items.csv:3: column 2 'lootLevel': Unable to parse int from 'x'"};
    // The entry "*" is in no items list, yet it must not be reported as missing; "ruby" must be.
    data.pools = {{"p", {Entry("coins", 1), Entry("*", 1), Entry("ruby", 1)}}};
    data.chests = {{"c", {Reward("p", 1, 1), Reward("gems", 1, 1), Reward("emerald", 1, 1)}}};
    engine::LogCapture log;
    data.ValidateTables();
    EXPECT_EQ(data.errors, (std::vector<std::string>{
                               "items.csv:3: column 2 'lootLevel': Unable to parse int from 'x'",
                               "pool p refers to item ruby but it is not in the items list",
                               "chest c refers to item emerald but it is not in items or pools list",
                           }));
    // Three problems are listed but a single error is logged, so validation reports them together.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace

namespace {

TEST(ZBGachaData, LoadsOnceByNameAndRolls) {
    const std::string previousRoot = engine::Resources::DataRoot();
    engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/profile");
    // Data cached under the previous root would otherwise be returned in place of the fixture's.
    engine::Resources::ClearCache();
    {
        // The capture opens before the first Get, so the final check also covers errors and
        // warnings from loading the tables.
        engine::LogCapture log;
        ZBGachaData* data = ZBGachaData::Get();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(ZBGachaData::Get(), data);
        EXPECT_EQ(data->itemsPath, "tables/items.csv");
        ASSERT_EQ(data->items.size(), 2u);
        EXPECT_EQ(data->items[1].itemType, ZBGachaItemType::Power);
        EXPECT_EQ(data->items[1].rarity, ZBGachaItemRarity::Epic);
        engine::RandomStream random(5);
        EXPECT_EQ(*data->RollChest("wooden", 3, random), (std::vector<GachaRewardCount>{{"coins", 10}, {"fire", 4}}));
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    }
    // Drops the fixture data before the old root returns, so that later tests load their own
    // tables.
    engine::Resources::ClearCache();
    engine::Resources::SetDataRoot(previousRoot);
}

}  // namespace
