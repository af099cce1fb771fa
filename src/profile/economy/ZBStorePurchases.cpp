/*
 * Carries out the store's purchases as transactions and keeps the two timed chest slots in the
 * profile. A purchase first checks the balance with Holds, then opens a transaction with Init,
 * queues what is taken and given, and ends in Committed, which turns the commit into a Result. The
 * slot functions use no transaction; they change the profile directly and save it.
 */
#include "profile/economy/ZBStorePurchases.h"

#include <cmath>

#include "core/ZBDebug.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBTransaction.h"

namespace ZBStorePurchases {
namespace {

// With no profile this is false, so the purchases answer CannotAfford before any transaction is
// opened.
bool Holds(CurrencyTypes type, int32_t amount) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return profile && profile->inventory.CheckIfHasCurrency(type, amount);
}

Result Committed() { return ZBTransaction::Commit() ? Result::Bought : Result::Refused; }

}  // namespace

Result BuyPack(const ZBUIStoreCurrencyPack& pack) {
    // The price is converted once, so the balance check and the amount taken use the same whole
    // number.
    const auto cost = static_cast<int32_t>(pack.cost);
    if (!Holds(pack.costType, cost)) return Result::CannotAfford;
    ZBTransaction::Init(ZBTransaction::kShopCurrencyPack, "purchase__currency_pack");
    ZBTransaction::TakeCurrency(pack.costType, cost);
    ZBTransaction::GiveCurrency(pack.rewardType, pack.reward);
    return Committed();
}

// Only takes the gems. The chest's contents are a separate transaction, made by GrantChest.
Result FinishTimedChest(const ZBUIStoreTimedChest& chest, int32_t gems) {
    if (!Holds(CurrencyTypes::Gems, gems)) return Result::CannotAfford;
    ZBTransaction::Init(ZBTransaction::kShopTimedChest, "purchase_" + chest.id + "_item");
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, gems);
    return Committed();
}

Result BuyBiomeDeal(int32_t cost, std::string_view purchaseId) {
    if (!Holds(CurrencyTypes::Gems, cost)) return Result::CannotAfford;
    ZBTransaction::Init(ZBTransaction::kShopBiomeBundle, "purchase_" + std::string(purchaseId) + "_bundle");
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, cost);
    return Committed();
}

Result BuyMissingCoins(int32_t coins, int32_t gems) {
    // Must come before the gems are touched, or a request for no coins would still cost gems.
    if (coins <= 0) return Result::Refused;
    if (!Holds(CurrencyTypes::Gems, gems)) return Result::CannotAfford;
    ZBTransaction::Init(ZBTransaction::kShopCurrencyPack, "purchase_missing_coins");
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, gems);
    ZBTransaction::GiveCurrency(CurrencyTypes::Coins, coins);
    return Committed();
}

// There is no balance check because nothing is taken; the caller settles any price beforehand.
Result GrantChest(const ZBStorePurchaseDefinition& purchase, const std::vector<ZBChestReward>& rewards) {
    ZBTransaction::Init(ZBTransaction::kCollectChest, purchase.purchaseName);
    for (const ZBChestReward& reward : rewards) ZBTransaction::GiveInventory(reward.itemToGive.Get(), reward.amount);
    return Committed();
}

// Both divisions round down, first to whole minutes and then to whole gems. With 150,000 ms left
// and 0.5 minutes per gem, 2 minutes cost 4 gems. The guard also keeps a zero rate from being
// divided by.
int32_t GemsToFinish(int64_t remainingMs, float gemValueInMinutes) {
    if (remainingMs <= 0 || gemValueInMinutes <= 0.0f) return 0;
    const int64_t minutes = remainingMs / 60000;
    return static_cast<int32_t>(std::floor(static_cast<float>(minutes) / gemValueInMinutes));
}

// Existing bindings are looked up before free slots, so a chest that already holds the weekly slot
// doesn't also take an empty daily one. The order of calls decides the rest: the first new chest
// gets the daily slot, the second the weekly.
int BindTimedChestSlot(ZBPlayerProfile& profile, const std::string& chestId, int64_t nowMs) {
    if (!profile.dailyChestName.empty() && profile.dailyChestName == chestId) return kDailySlot;
    if (!profile.weeklyChestName.empty() && profile.weeklyChestName == chestId) return kWeeklySlot;
    if (profile.dailyChestName.empty()) {
        // A start of 0 makes PassedMillis return nowMs itself, so a newly bound daily chest counts
        // as having waited since time zero.
        profile.dailyChestStart = 0;
        profile.dailyChestName = chestId;
        profile.Save();
        return kDailySlot;
    }
    if (profile.weeklyChestName.empty()) {
        profile.weeklyChestName = chestId;
        // The weekly slot starts at the current time instead, so its passed time begins at 0 and
        // the full wait lies ahead.
        profile.weeklyChestStart = nowMs;
        profile.Save();
        return kWeeklySlot;
    }
    // Both slots belong to other chests; the profile is neither changed nor saved.
    return kNoSlot;
}

// -1 means no such slot, which differs from the 0 of a slot that has just started.
int64_t PassedMillis(const ZBPlayerProfile& profile, int slot, int64_t nowMs) {
    if (slot == kDailySlot) return nowMs - profile.dailyChestStart;
    if (slot == kWeeklySlot) return nowMs - profile.weeklyChestStart;
    return -1;
}

// Only the start time moves and the chest stays bound to its slot. An unknown slot returns before
// the save.
void RestartSlot(ZBPlayerProfile& profile, int slot, int64_t nowMs) {
    if (slot == kDailySlot) profile.dailyChestStart = nowMs;
    else if (slot == kWeeklySlot) profile.weeklyChestStart = nowMs;
    else return;
    profile.Save();
}

}  // namespace ZBStorePurchases
