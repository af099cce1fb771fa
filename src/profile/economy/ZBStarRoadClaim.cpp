/*
 * Works out where a star amount stands on the prize road and pays out one prize at a time. Screens
 * can ask SpanFor, IsClaimable and FirstClaimable without changing the profile; Claim repeats the
 * checks itself and then does the paying. The caller passes the amount in, normally from
 * RoadAmount, so the checks and the claim must be given the same figure. Within Claim the order
 * matters: items are committed first, then chests are granted, then the claimed flag and rank are
 * set, and the profile is saved last.
 */
#include "profile/economy/ZBStarRoadClaim.h"

#include <string>

#include "core/CurrencyTypes.h"
#include "core/ZBDebug.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBGachaData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "profile/economy/ZBTransaction.h"
#include "services/analytics/ZBAnalytics.h"

namespace {

// A local static is built on the first call, so logging doesn't depend on the order in which
// globals are initialised.
const ZBDebug& Log() {
    static const ZBDebug channel = ZBDebug::New("ZBStarRoad");
    return channel;
}

// The -1 that FirstClaimable and SpanFor use for "none" fails here, so it can be passed on as an
// index and is simply refused.
bool InRange(const std::vector<ZBStarRoadPrize>& prizes, int index) {
    return index >= 0 && static_cast<size_t>(index) < prizes.size();
}

}  // namespace

int32_t ZBStarRoadClaim::RoadAmount(const ZBPlayerProfile& profile, CurrencyTypes currency) {
    if (currency == CurrencyTypes::Stars) return profile.GetTotalStars();
    return profile.inventory.GetCurrencyAmount(currency);
}

// Needs prizes in ascending starRequirement, because the scan stops at the first one above the
// amount. With requirements 10, 25 and 50, an amount of 30 gives prevIndex 1, nextIndex 2 and the
// bounds 25 and 50. An amount of 5 gives prevIndex -1, nextIndex 0 and the bounds 0 and 10.
ZBStarRoadSpan ZBStarRoadClaim::SpanFor(const std::vector<ZBStarRoadPrize>& prizes, int32_t amount) {
    ZBStarRoadSpan span;
    for (int i = 0; i < static_cast<int>(prizes.size()); ++i) {
        if (prizes[static_cast<size_t>(i)].starRequirement > amount) {
            span.nextIndex = i;
            break;
        }
        // A requirement equal to the amount counts as reached, the same rule as in IsClaimable and
        // Claim.
        span.prevIndex = i;
    }
    if (span.prevIndex >= 0) span.starsToPrevLevel = prizes[static_cast<size_t>(span.prevIndex)].starRequirement;
    // With all prizes reached both bounds are equal, so code that divides by their difference has
    // to handle zero.
    span.starsToNextLevel =
        span.nextIndex >= 0 ? prizes[static_cast<size_t>(span.nextIndex)].starRequirement : span.starsToPrevLevel;
    return span;
}

// The range test must come first, since it guards the indexing after it. Claim tests the same
// conditions one by one to tell the refusals apart, so a change to the rule belongs in both.
bool ZBStarRoadClaim::IsClaimable(const ZBPlayerProfile& profile, const std::vector<ZBStarRoadPrize>& prizes, int index,
                                  int32_t amount) {
    return InRange(prizes, index) && prizes[static_cast<size_t>(index)].starRequirement <= amount &&
           !profile.starRoad.IsPrizeClaimed(index);
}

int ZBStarRoadClaim::FirstClaimable(const ZBPlayerProfile& profile, const std::vector<ZBStarRoadPrize>& prizes,
                                    int32_t amount) {
    for (int i = 0; i < static_cast<int>(prizes.size()); ++i)
        if (IsClaimable(profile, prizes, i, amount)) return i;
    return -1;
}

// Takes two steps: the item id finds the row in the chest tables, and that row's gameId and
// itemType find the asset. Tables that aren't available end in the same message as an unknown id.
engine::DataAsset* ZBStarRoadClaim::ResolveItem(const std::string& itemId) {
    const ZBGachaData* gacha = ZBGachaData::Get();
    const ZBGachaItem* item = gacha ? gacha->FindItem(itemId) : nullptr;
    if (!item) {
        Log().Error("item " + itemId + " wasn't found in gacha items");
        return nullptr;
    }
    return ZBPlayerInventory::GetItem(item->gameId, item->itemType);
}

ZBStarRoadClaim::Outcome ZBStarRoadClaim::Claim(const std::vector<ZBStarRoadPrize>& prizes, int index, int32_t amount,
                                                const ChestGrant& grantChest) {
    Outcome outcome;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    if (!profile || !InRange(prizes, index)) {
        outcome.refused = Refusal::NoPrize;
        return outcome;
    }
    // Filled in before the remaining checks so that those refusals still report the current level;
    // it is read again after a rank rise.
    outcome.accountLevel = profile->currentAccountLevel;
    // Checked here and not only by the screen: a second tap before the screen has redrawn,
    // or a row the screen still shows from before a reload, must pay nothing.
    if (profile->starRoad.IsPrizeClaimed(index)) {
        outcome.refused = Refusal::AlreadyClaimed;
        return outcome;
    }
    const ZBStarRoadPrize& prize = prizes[static_cast<size_t>(index)];
    if (prize.starRequirement > amount) {
        outcome.refused = Refusal::NotReached;
        return outcome;
    }

    // Rewards are only sorted here and nothing is paid yet. Chests wait in their own list because
    // they go through grantChest, not through the item transaction.
    std::vector<const ZBStorePurchaseDefinition*> chests;
    for (int r = 0; r < static_cast<int>(prize.rewards.size()); ++r) {
        const ZBStarRoadPrizeReward& reward = prize.rewards[static_cast<size_t>(r)];
        if (reward.itemType == ZBStarRoadPrizeType::Chest) {
            if (const ZBStorePurchaseDefinition* chest = ZBStorePurchaseDefinition::FromId(reward.itemId))
                chests.push_back(chest);
            else
                Log().Error("star road prize " + std::to_string(index) + ": no chest " + reward.itemId);
            continue;
        }
        // The reward's position r is kept because skipped rewards and chests make positions in
        // outcome.items differ from those in prize.rewards.
        if (engine::DataAsset* asset = ResolveItem(reward.itemId)) outcome.items.push_back({r, asset, reward.amount});
    }

    // A prize with only chests opens no item transaction.
    if (!outcome.items.empty()) {
        // Only the first item names the transaction. If it isn't a currency, the name is built
        // from NONE, even when a later item is one.
        const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(outcome.items.front().asset.Get());
        ZBTransaction::Init(ZBTransaction::kQuestComplete,
                            "claim_" + ToString(currency ? currency->currencyType : CurrencyTypes::NONE) + "_reward");
        for (const GrantedItem& item : outcome.items) ZBTransaction::GiveInventory(item.asset.Get(), item.amount);
        // Leaving here keeps the prize claimable: no chest has been granted and the claimed flag
        // is not set. The item list is cleared so the caller has nothing to reveal.
        if (!ZBTransaction::Commit()) {
            outcome.items.clear();
            outcome.refused = Refusal::NotApplied;
            return outcome;
        }
    }
    if (grantChest)
        for (const ZBStorePurchaseDefinition* chest : chests) grantChest(*chest);
    outcome.chests = static_cast<int>(chests.size());

    profile->starRoad.SetPrizeClaimed(index);
    // The level rises with the claim itself, not after the reveal: a save between the two
    // would keep the prize claimed and lose the rank.
    if (prize.level != 0) {
        RaiseRank(*profile);
        outcome.rankRaised = true;
    }
    outcome.accountLevel = profile->currentAccountLevel;
    profile->Save();
    return outcome;
}

// Claim saves after this call; this method itself doesn't save.
void ZBStarRoadClaim::RaiseRank(ZBPlayerProfile& profile) {
    profile.EnsureAccountLevelDataExistance();
    const int32_t level = profile.currentAccountLevel;
    // timeFromLastLevelUp holds the timePlayed value at the last level-up, not a duration, so the
    // difference is the time since then. A difference of 90 is sent as 1.5 and as 90.
    const float sinceLast = profile.timePlayed - profile.timeFromLastLevelUp;
    ZBAnalytics::LevelUpEvent({level + 1, sinceLast / 60.0f, sinceLast});
    profile.currentAccountLevel = level + 1;
    profile.timeFromLastLevelUp = profile.timePlayed;
}
