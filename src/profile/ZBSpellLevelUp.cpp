/*
 * Prices the next level of a spell card, carries out the level-up, and finds the star-road rank
 * that gives a card. Quote only reads the profile and card; LevelUp takes a fresh quote, turns the
 * first unmet condition into a result, and leaves the change itself to one TryStartUpgrade call.
 * UnlockRank works from prize and chest data alone and does not look at the profile.
 */
#include "profile/ZBSpellLevelUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CurrencyTypes.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBStarRoadPrizeDataList.h"

// With a gem worth 100 gold, 250 missing coins cost 2 gems and 99 cost none.
int32_t ZBSpellLevelUp::GemsForMissingCoins(int32_t missingCoins, float gemValueInGold) {
    if (missingCoins <= 0) return 0;
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(gemValueInGold > 0.0f)) return std::numeric_limits<int32_t>::max();
    const float gems = std::floor(static_cast<float>(missingCoins) / gemValueInGold);
    // The largest int32_t becomes 2147483648 as a float, one more than the type holds, so equality
    // must also take the limit; casting that value would be undefined.
    return gems >= static_cast<float>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(gems);
}

ZBSpellLevelUpQuote ZBSpellLevelUp::Quote(const ZBPlayerProfile& profile, const ZBUpgradeData& card,
                                          float gemValueInGold) {
    ZBSpellLevelUpQuote q;
    // Balances are filled before the first early return, so a screen can show them even for a card
    // the player lacks.
    q.coins = profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins);
    q.gems = profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems);
    const ZBUpgradeProgress* entry = profile.GetUpgradeProgress(&card);
    if (!entry) return q;
    q.owned = true;
    q.level = entry->currentLevel;
    q.shards = entry->shards;
    q.waiting = entry->IsCurrentlyUpgrading() || entry->hasPendingUpgrade;
    // The coin table sets the level count: with five entries, level 3 has a next level and level 4
    // does not. Costs stay 0 when there is none.
    q.hasNextLevel = q.level + 1 < card.LevelCount();
    if (!q.hasNextLevel) return q;
    // A card below level 0 pays level 0's costs, as the shard table already reads it.
    const size_t at = static_cast<size_t>(std::max(q.level, 0));
    // The shard table may be shorter than the coin table, and a level beyond it costs no shards.
    // From level -1 up, the coin index needs no such test, as hasNextLevel already bounds it.
    q.shardCost = at < card.upgradeCostsShards.size() ? card.upgradeCostsShards[at] : 0;
    q.coinNeed = card.upgradeCostsCoins[at];
    q.enoughShards = q.shards >= q.shardCost;
    q.enoughCoins = q.coinNeed <= 0 || q.coins >= q.coinNeed;
    q.missingCoins = q.enoughCoins ? 0 : q.coinNeed - q.coins;
    q.gemsForMissingCoins = GemsForMissingCoins(q.missingCoins, gemValueInGold);
    return q;
}

ZBSpellLevelUpResult ZBSpellLevelUp::LevelUp(ZBPlayerProfile& profile, const ZBUpgradeData& card, bool buyMissingCoins,
                                             float gemValueInGold) {
    // The order of the tests decides which reason is reported: a card that is both waiting and at
    // its last level gives AtMaxLevel.
    const ZBSpellLevelUpQuote q = Quote(profile, card, gemValueInGold);
    if (!q.owned) return ZBSpellLevelUpResult::NoCard;
    if (!q.hasNextLevel) return ZBSpellLevelUpResult::AtMaxLevel;
    if (q.waiting) return ZBSpellLevelUpResult::Waiting;
    if (!q.enoughShards) return ZBSpellLevelUpResult::NotEnoughShards;
    ZBCoinsForGems purchase;
    if (!q.enoughCoins) {
        if (!buyMissingCoins) return ZBSpellLevelUpResult::NotEnoughCoins;
        if (q.gems < q.gemsForMissingCoins) return ZBSpellLevelUpResult::NotEnoughGems;
        // A price of 0 gems still goes through here: 50 coins short at 100 gold per gem buys 50
        // coins for nothing.
        purchase.gems = q.gemsForMissingCoins;
        purchase.coins = q.missingCoins;
    }
    return profile.TryStartUpgrade(&card, purchase) ? ZBSpellLevelUpResult::LeveledUp : ZBSpellLevelUpResult::Refused;
}

int32_t ZBSpellLevelUp::UnlockRank(const ZBStarRoadPrizeDataList* prizes, const ZBGachaData* gacha,
                                   std::string_view upgradeId) {
    if (!prizes || !gacha) return 0;
    for (const ZBStarRoadPrize& prize : prizes->prizes) {
        // Level 0 is skipped because 0 is the answer for no rank.
        if (prize.level == 0) continue;
        for (const ZBStarRoadPrizeReward& reward : prize.rewards) {
            if (reward.itemType != ZBStarRoadPrizeType::Item) continue;
            // Follows reward id to chest item to game id to card. The first match in list order
            // wins, even if a later prize has a lower level.
            const auto item = std::find_if(gacha->items.begin(), gacha->items.end(),
                                           [&](const ZBGachaItem& i) { return i.id == reward.itemId; });
            if (item == gacha->items.end() || item->itemType != ZBGachaItemType::Power) continue;
            const auto* card =
                dynamic_cast<const ZBUpgradeData*>(ZBPlayerInventory::GetItem(item->gameId, ZBGachaItemType::Power));
            if (card && card->upgradeUniqueId == upgradeId) return prize.level;
        }
    }
    return 0;
}

const char* ZBSpellLevelUp::ResultName(ZBSpellLevelUpResult result) {
    switch (result) {
        case ZBSpellLevelUpResult::LeveledUp:
            return "LeveledUp";
        case ZBSpellLevelUpResult::NoCard:
            return "NoCard";
        case ZBSpellLevelUpResult::AtMaxLevel:
            return "AtMaxLevel";
        case ZBSpellLevelUpResult::Waiting:
            return "Waiting";
        case ZBSpellLevelUpResult::NotEnoughShards:
            return "NotEnoughShards";
        case ZBSpellLevelUpResult::NotEnoughCoins:
            return "NotEnoughCoins";
        case ZBSpellLevelUpResult::NotEnoughGems:
            return "NotEnoughGems";
        case ZBSpellLevelUpResult::Refused:
            return "Refused";
    }
    // Reached only by a value outside the enum; leaving out a default lets compilers warn about an
    // unhandled result.
    return "?";
}
