/*
 * Moves an upgrade through its stages on the player's progress entry, and keeps the free gift's
 * clock. A start either applies the next level at once or stamps a wait; EndIfDue or
 * FinishWithGems ends that wait, and Claim takes a level left pending. Paid changes are written to
 * the entry first and then committed, and a refused commit puts the old values back. The time is
 * passed in by the caller in milliseconds and compared with saved stamps, so a wait needs no
 * running timer to count down.
 */
#include "profile/ZBBuildingUpgrades.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CurrencyTypes.h"
#include "core/ZBTime.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"
#include "profile/economy/ZBTransaction.h"
#include "profile/economy/ZBUpgradesTimersController.h"

namespace ZBBuildingUpgrades {
namespace {

constexpr std::string_view kBuildingContext = "upgrade_building";

int64_t WaitMillis(const ZBUpgradeData& card, int level) {
    if (level < 0 || level >= static_cast<int>(card.upgradeWaitTimes.size())) return 0;
    const float seconds = card.upgradeWaitTimes[static_cast<size_t>(level)];
    return seconds > 0.0f ? static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1000.0)) : 0;
}

// Returns -1 when the card lists no price for the level. A negative listed price becomes 0, so it
// cannot be mistaken for that -1.
int CoinsFor(const ZBUpgradeData& card, int level) {
    if (level < 0 || level >= static_cast<int>(card.upgradeCostsCoins.size())) return -1;
    return std::max(0, card.upgradeCostsCoins[static_cast<size_t>(level)]);
}

// The entry's fields that a commit changes, put back when the commit is refused.
struct Snapshot {
    // The copy is made here, so a snapshot has to be taken before the first change. The entry
    // itself is held by reference and must stay where it is in the profile until the commit is
    // decided.
    explicit Snapshot(ZBUpgradeProgress& e) : entry(e), saved(e) {}
    void Restore() { entry = saved; }
    ZBUpgradeProgress& entry;
    ZBUpgradeProgress saved;
};

bool CommitOrRestore(Snapshot& before) {
    if (ZBTransaction::Commit()) return true;
    before.Restore();
    return false;
}

// For a card id "mill", a start towards level 3 gives "mill_start_3".
std::string ContextId(const ZBUpgradeData& card, const char* what, int level) {
    return card.upgradeUniqueId + "_" + what + "_" + std::to_string(level);
}

}  // namespace

// With a wait of 60000 started at 100000, a clock at 130000 leaves 30000, one at 90000 leaves the
// full 60000 and one at 200000 leaves 0. An entry whose card does not resolve has a wait of 0, and
// so nothing left.
int64_t LeftMillis(const ZBUpgradeProgress& entry, int64_t nowMillis) {
    if (!entry.IsCurrentlyUpgrading()) return 0;
    const ZBUpgradeData* card = entry.upgradeData.Get();
    const int64_t wait = card ? WaitMillis(*card, entry.targetLevelAfterTimer) : 0;
    const int64_t passed = std::max<int64_t>(0, nowMillis - entry.upgradeStartTime);
    return std::clamp<int64_t>(wait - passed, 0, wait);
}

Status Read(const ZBPlayerProfile& profile, const ZBUpgradeData& card, int64_t nowMillis) {
    Status s;
    s.levelCount = card.LevelCount();
    const ZBUpgradeProgress* entry = profile.GetUpgradeProgress(&card);
    // A missing entry and an entry below level 0 both read as -1, which makes level 0 the next
    // level.
    s.level = entry ? std::max(entry->currentLevel, -1) : -1;
    s.exists = s.level >= 0;
    s.shards = entry ? entry->shards : 0;
    // Pending is tested first, so an entry never shows as both pending and running, and a pending
    // one keeps its wait figures at 0.
    if (entry && entry->hasPendingUpgrade) {
        s.pending = true;
        s.targetLevel = entry->targetLevelAfterTimer;
    } else if (entry && entry->IsCurrentlyUpgrading()) {
        s.running = true;
        s.targetLevel = entry->targetLevelAfterTimer;
        s.waitMillis = WaitMillis(card, s.targetLevel);
        s.leftMillis = LeftMillis(*entry, nowMillis);
    }
    // Coins are looked up by the level to reach, shards by the level held. At level 2 this reads
    // upgradeCostsCoins[3] but asks for the shard cost of level 2; a level of -1 asks for that of
    // level 0.
    s.nextCoins = CoinsFor(card, s.level + 1);
    s.nextShards = s.AtMax() ? 0 : card.GetUpgradeShardCost(std::max(s.level, 0));
    return s;
}

bool Reveal(const ZBUpgradeData& buildingCard) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return false;
    ZBUpgradeProgress* entry = profile->GetUpgradeProgress(&buildingCard);
    // An entry can exist below level 0. It is then raised to 0 and keeps its other fields, instead
    // of a second entry being added for the same card.
    if (entry && entry->currentLevel >= 0) return false;
    if (!entry) {
        entry = &profile->upgrades.emplace_back();
        // The entry's reference takes a non-const card; the card is not changed here.
        entry->upgradeData = const_cast<ZBUpgradeData*>(&buildingCard);
        entry->name = buildingCard.upgradeUniqueId;
    }
    entry->currentLevel = 0;
    entry->isNew = true;
    profile->Save();
    return true;
}

Refusal StartWithCoins(const ZBUpgradeData& buildingCard, int64_t nowMillis) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return Refusal::NoProfile;
    ZBUpgradeProgress* entry = profile->GetUpgradeProgress(&buildingCard);
    if (!entry || entry->currentLevel < 0) return Refusal::Locked;
    if (entry->hasPendingUpgrade) return Refusal::Pending;
    if (entry->IsCurrentlyUpgrading()) return Refusal::Running;
    const int target = entry->currentLevel + 1;
    if (target >= buildingCard.LevelCount()) return Refusal::AtMax;
    const int coins = CoinsFor(buildingCard, target);
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) < coins) return Refusal::NotEnoughCoins;

    // Taken after the checks and before the first change, so a refusal above has nothing to undo
    // and one below restores the entry whole.
    Snapshot before(*entry);
    const int64_t wait = WaitMillis(buildingCard, target);
    if (wait > 0) {
        // Never a start of 0: that reads as no wait at all.
        entry->upgradeStartTime = std::max<int64_t>(nowMillis, 1);
        entry->targetLevelAfterTimer = target;
    } else {
        // Without a wait the level is reached in the same commit that takes the coins, and the
        // entry never counts as running.
        entry->currentLevel = target;
    }
    ZBTransaction::Init(kBuildingContext, ContextId(buildingCard, "start", target));
    if (coins > 0) ZBTransaction::TakeCurrency(CurrencyTypes::Coins, coins);
    if (!CommitOrRestore(before)) return Refusal::NotEnoughCoins;
    // The timer is added only once the commit has gone through, so a refused start leaves none
    // behind. Without a current controller the saved stamp still lets EndIfDue end the wait.
    if (wait > 0)
        if (ZBUpgradesTimersController* timers = ZBUpgradesTimersController::Current()) timers->AddNewTimer(*entry);
    return Refusal::None;
}

// The state checks come before CanStartUpgrade because that call answers only yes or no, and the
// caller needs to know which reason applies. An item with no entry counts as short of shards, not
// as Locked.
Refusal StartWithShards(const ZBUpgradeData& itemCard) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return Refusal::NoProfile;
    const ZBUpgradeProgress* entry = profile->GetUpgradeProgress(&itemCard);
    if (!entry) return Refusal::NotEnoughShards;
    if (entry->hasPendingUpgrade) return Refusal::Pending;
    if (entry->IsCurrentlyUpgrading()) return Refusal::Running;
    if (entry->currentLevel + 1 >= itemCard.LevelCount()) return Refusal::AtMax;
    if (!profile->CanStartUpgrade(&itemCard)) return Refusal::NotEnoughShards;
    return profile->TryStartUpgrade(&itemCard, {}) ? Refusal::None : Refusal::NotEnoughShards;
}

int32_t GemsToFinish(const ZBUpgradeData& card, const ZBUpgradeProgress& entry, int64_t nowMillis) {
    if (!entry.IsCurrentlyUpgrading() || entry.hasPendingUpgrade) return 0;
    const int target = entry.targetLevelAfterTimer;
    const int64_t wait = WaitMillis(card, target);
    const int64_t left = LeftMillis(entry, nowMillis);
    // Also keeps the division below from dividing by a wait of 0.
    if (wait <= 0 || left <= 0) return 0;
    const int skip = target >= 0 && target < static_cast<int>(card.upgradeWaitSkipCosts.size())
                         ? card.upgradeWaitSkipCosts[static_cast<size_t>(target)]
                         : 0;
    // Adding wait - 1 before dividing rounds up. A skip cost of 10 with 30001 of 60000 left gives
    // (300010 + 59999) / 60000 = 6, where plain division would give 5. The product is made in 64
    // bits, as a cost times milliseconds can outgrow 32.
    const int64_t gems = (static_cast<int64_t>(std::max(skip, 0)) * left + wait - 1) / wait;
    // A running wait costs at least one gem, even on a card that lists no skip cost for the level.
    return static_cast<int32_t>(std::max<int64_t>(gems, 1));
}

Refusal FinishWithGems(const ZBUpgradeData& card, int32_t gems, int64_t nowMillis) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return Refusal::NoProfile;
    ZBUpgradeProgress* entry = profile->GetUpgradeProgress(&card);
    // A price of 0 here means that the wait has already run out, even if EndIfDue has not been
    // called yet. Refusing leaves the entry for EndIfDue and takes no gems.
    if (!entry || !entry->IsCurrentlyUpgrading() || entry->hasPendingUpgrade ||
        GemsToFinish(card, *entry, nowMillis) <= 0)
        return Refusal::NotRunning;
    if (gems < 1 || profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gems) return Refusal::NotEnoughGems;
    Snapshot before(*entry);
    // The target has to be copied before it is cleared. The transaction id below then reads
    // currentLevel, so it names the level just reached.
    entry->currentLevel = entry->targetLevelAfterTimer;
    entry->targetLevelAfterTimer = -1;
    entry->ResetStartTime();
    ZBTransaction::Init(kBuildingContext, ContextId(card, "finish", entry->currentLevel));
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, gems);
    return CommitOrRestore(before) ? Refusal::None : Refusal::NotEnoughGems;
}

// LeftMillis gives 0 when the card lists no wait for the target level, so such an entry ends as
// soon as the clock has reached its start. No currency moves, so the profile is saved directly
// instead of through a transaction.
bool EndIfDue(const ZBUpgradeData& card, int64_t nowMillis) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZBUpgradeProgress* entry = profile ? profile->GetUpgradeProgress(&card) : nullptr;
    if (!entry || !entry->IsCurrentlyUpgrading() || entry->hasPendingUpgrade) return false;
    // A clock set back before the start is not the end of the wait.
    if (nowMillis < entry->upgradeStartTime || LeftMillis(*entry, nowMillis) > 0) return false;
    profile->OnTimedUpgradeEnded(&card, false);
    profile->Save();
    return true;
}

Refusal Claim(const ZBUpgradeData& card) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return Refusal::NoProfile;
    ZBUpgradeProgress* entry = profile->GetUpgradeProgress(&card);
    if (!entry || !entry->hasPendingUpgrade) return Refusal::NotRunning;
    // Must come before the claim call, which changes the entry; a refused commit then makes the
    // level pending again.
    Snapshot before(*entry);
    if (!profile->TryToClaimPendingUpgrade(&card)) return Refusal::NotRunning;
    // Nothing is taken or given; the commit is there to save the claimed level. The id is built
    // after the claim and carries the level that call left in the entry.
    ZBTransaction::Init(kBuildingContext, ContextId(card, "claim", entry->currentLevel));
    return CommitOrRestore(before) ? Refusal::None : Refusal::NotRunning;
}

}  // namespace ZBBuildingUpgrades

namespace ZBFreeGift {

Status Read(const ZBPlayerProfile& profile, int64_t nowMillis) {
    Status s;
    const int64_t last = profile.inventory.freeChestLastClaimTime;
    // Three hours after a claim, passed is 10,800,000, which leaves 3,600,000 and a progress of
    // 0.75. The upper clamp keeps a long-due gift at exactly 1 with nothing left.
    const int64_t passed = last > 0 ? std::clamp<int64_t>(nowMillis - last, 0, kIntervalMillis) : 0;
    s.leftMillis = kIntervalMillis - passed;
    s.canClaim = last > 0 && s.leftMillis <= 0;
    s.percentProgress = static_cast<float>(static_cast<double>(passed) / static_cast<double>(kIntervalMillis));
    return s;
}

void StartClock(ZBPlayerProfile& profile, int64_t nowMillis) {
    if (profile.inventory.freeChestLastClaimTime > 0) return;
    // At least 1, because a stamp of 0 means never claimed and the clock would then be started
    // again by a later call.
    profile.inventory.freeChestLastClaimTime = std::max<int64_t>(nowMillis, 1);
    profile.Save();
}

bool Claim(const ZBStorePurchaseDefinition& chest, const std::vector<ZBChestReward>& rewards, int64_t nowMillis) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile || !Read(*profile, nowMillis).canClaim) return false;
    // A reference into the inventory, so the assignment below changes the profile itself. It has
    // to come before the commit, which saves the stamp together with the rewards.
    int64_t& stamp = profile->inventory.freeChestLastClaimTime;
    const int64_t before = stamp;
    // The next interval counts from this claim, not from when the gift fell due: claimed one hour
    // late, the next is still a full four hours away.
    stamp = nowMillis;
    ZBTransaction::Init(ZBTransaction::kCollectChest, chest.purchaseName.empty() ? chest.id : chest.purchaseName);
    for (const ZBChestReward& reward : rewards) ZBTransaction::GiveInventory(reward.itemToGive.Get(), reward.amount);
    if (ZBTransaction::Commit()) return true;
    // With the old stamp back, the gift is still due and can be claimed again.
    stamp = before;
    return false;
}

}  // namespace ZBFreeGift
