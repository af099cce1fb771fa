#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/economy/ZBStorePurchaseDefinition.h"

class ZBPlayerProfile;
class ZBUIStoreCurrencyPack;
class ZBUIStoreTimedChest;

// The store's purchases and its free chests' clocks, each purchase one transaction. A price
// is checked against the holdings first, so a purchase that cannot be paid changes nothing.
namespace ZBStorePurchases {

enum class Result { Bought, CannotAfford, Refused };

// Takes the pack's cost and gives its reward.
Result BuyPack(const ZBUIStoreCurrencyPack& pack);
// Takes the gems; the caller then marks the chest ready.
Result FinishTimedChest(const ZBUIStoreTimedChest& chest, int32_t gems);
// Takes the deal's gems; the caller then grants its chest.
Result BuyBiomeDeal(int32_t cost, std::string_view purchaseId);
// The coins a price is missing, bought with gems.
Result BuyMissingCoins(int32_t coins, int32_t gems);
// Gives every reward line in one "collect_chest" transaction named after the purchase.
Result GrantChest(const ZBStorePurchaseDefinition& purchase, const std::vector<ZBChestReward>& rewards);

// The gems that finish a timed chest early: the remaining whole minutes divided by the
// minutes one gem buys, rounded down.
int32_t GemsToFinish(int64_t remainingMs, float gemValueInMinutes);

// Timed chest slots of the profile: daily 0, weekly 1, none -1.
constexpr int kNoSlot = -1;
constexpr int kDailySlot = 0;
constexpr int kWeeklySlot = 1;
// The slot the chest already holds, else the first free one: a free daily slot starts at 0, so
// the first chest is ready at once; a free weekly slot starts now. Saves when it binds.
int BindTimedChestSlot(ZBPlayerProfile& profile, const std::string& chestId, int64_t nowMs);
// Ms since the slot's clock started; -1 without a slot.
int64_t PassedMillis(const ZBPlayerProfile& profile, int slot, int64_t nowMs);
// Starts the slot's clock again and saves.
void RestartSlot(ZBPlayerProfile& profile, int slot, int64_t nowMs);

}  // namespace ZBStorePurchases
