/*
 * Runs the boards of hidden rewards that the player uncovers with bolts. The asset holds the
 * reward table and prices, while each bridge's board lives in the player's profile and refers to
 * rewards by their index in that table. A board is fetched or dealt first, then checked for a new
 * deal, and then changed by reveals and gem purchases, which save the profile. Buying a new board
 * only marks the old one as expired, so VerifyPlayerPoolOfRewards has to run afterwards for the
 * new clouds to appear.
 */
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"

#include <set>
#include <utility>

#include "core/ZBAppContext.h"
#include "core/ZBUtils.h"
#include "engine/serialize/Validation.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/serialize/Register.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "profile/economy/ZBTransaction.h"
#include "services/GameNotificationsManager.h"

ZB_REGISTER_ASSET(ZBScriptableMinigame);
ZB_REGISTER_ASSET(ScriptableStormCloudsMinigame);

namespace {
// The reminders go through the running game's manager; without one (tests, tools) there are none.
GameNotificationsManager* Notifications() { return ZBAppContext::Current().notifications.Get(); }
}  // namespace

// The asset's runtime type decides this. An empty reference gives false, since a dynamic_cast of
// null is null.
bool ZBStormCloudReward::IsChest() const {
    return dynamic_cast<const ZBStorePurchaseDefinition*>(stormCloudReward.Get()) != nullptr;
}

int32_t ZBStormCloudReward::GetNewRandomAmount() {
    // The upper end is excluded: 5 to 8 draws 5, 6 or 7. An equal or reversed range gives
    // randomStart, so a fixed amount can be set with randomStart alone. The draw is kept on the
    // shared asset but is not among its visited fields, so it is not serialized with them.
    lastCalculatedAmount = randomEnd > randomStart ? engine::Random::Range(randomStart, randomEnd) : randomStart;
    return lastCalculatedAmount;
}

void ScriptableStormCloudsMinigame::Fields(engine::FieldVisitor& v) {
    // The base fields go through the same visitor, or minigameId and minigamePath would be left
    // out.
    ZBScriptableMinigame::Fields(v);
    ZB_FIELD(v, minigameRewards);
    ZB_FIELD(v, chestRewards);
    ZB_FIELD(v, refreshThundersPrice);
    ZB_FIELD(v, refreshCloudsPrice);
    ZB_FIELD(v, newRerollTitle);
    ZB_FIELD(v, newRerollBody);
    ZB_FIELD(v, delayPopUpToContinue);
}

void ScriptableStormCloudsMinigame::Validate(engine::ValidationContext& ctx) {
    // Boards store indexes 0 to 8 into this table, one per cloud, so the count must match exactly.
    if (minigameRewards.size() != static_cast<size_t>(MAX_CLOUDS))
        ctx.Reject("minigameRewards", "This minigame requires [" + std::to_string(MAX_CLOUDS) + "] rewards");
}

bool ScriptableStormCloudsMinigame::RevealedAllClouds(const StormCloudRewardsOptions& board) {
    for (const RewardOption& o : board.rewardOptions)
        if (!o.claimed) return false;
    return true;
}

ScriptableStormCloudsMinigame* ScriptableStormCloudsMinigame::Get() {
    static engine::Ref<ScriptableStormCloudsMinigame> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

void ScriptableStormCloudsMinigame::RefreshPoolRewards(StormCloudRewardsOptions& board, int64_t now) {
    // Assigning replaces the old clouds along with their claimed flags, and brings a board of the
    // wrong size back to nine.
    board.rewardOptions.assign(static_cast<size_t>(MAX_CLOUDS), RewardOption{});
    const size_t n = std::min(minigameRewards.size(), board.rewardOptions.size());
    for (size_t i = 0; i < n; ++i) board.rewardOptions[i] = {static_cast<int32_t>(i), false};
    // A forward shuffle: each place swaps with itself or a later one, so every index stays on the
    // board exactly once. Writing the bound as i + 1 < n also copes with n = 0, where an unsigned
    // n - 1 would wrap round.
    for (size_t i = 0; i + 1 < n; ++i) {
        const size_t j = static_cast<size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(n)));
        std::swap(board.rewardOptions[i], board.rewardOptions[j]);
    }
    // The board keeps an absolute time, while the reminder below is given the span itself. Dealt
    // at 1000000, the board's refresh falls at 87400000.
    board.nextRewardsRewindTimeInMillis = now + kRefreshMillis;
    board.playerRemainingThunders = MAX_THUNDERS;
    if (GameNotificationsManager* notifications = Notifications())
        notifications->SendNotification(newRerollTitle.GetLocalizedString(), newRerollBody.GetLocalizedString(),
                                        std::nullopt, true, "", "", "", kRefreshNotificationId, -1, kRefreshMillis);
}

StormCloudRewardsOptions& ScriptableStormCloudsMinigame::GetPlayerProgressDataByBonusMap(ZBPlayerProfile& profile,
                                                                                         std::string_view bridgeId,
                                                                                         int64_t now) {
    std::vector<StormCloudBonusMapProgress>& boards = profile.stormCloudPlayerMinigames.stormCloudBonusMapProgresses;
    // The last entry of the id wins, as the saved list may hold an old one before it.
    for (auto it = boards.rbegin(); it != boards.rend(); ++it)
        if (it->bonusMapMinigameId == bridgeId) return it->stormCloudMinigameOptions;
    // Appending puts the new board last, where the backward search above finds it on the next
    // call. It can also move the vector's storage, which ends the life of references to other
    // boards.
    StormCloudBonusMapProgress& made = boards.emplace_back();
    made.bonusMapMinigameId = std::string(bridgeId);
    RefreshPoolRewards(made.stormCloudMinigameOptions, now);
    engine::Log::Info("Creating new rewards for bonus map [" + made.bonusMapMinigameId + "] rewards");
    return made.stormCloudMinigameOptions;
}

bool ScriptableStormCloudsMinigame::VerifyPlayerPoolOfRewards(StormCloudRewardsOptions& board, int64_t now) {
    // Both conditions are needed: a board with a hidden cloud left is kept however old it is, and
    // a finished one waits for its time. BuyWithGems meets the second condition early by setting
    // the time to 0.
    bool deal = RevealedAllClouds(board) && CountdownExpired(board, now);
    std::set<int32_t> seen;
    // A repeated index forces a new deal whatever the time, since a sound board holds each reward
    // once. Indexes 0, 1, 1 fail at the third cloud, where insert reports that the value is
    // already there.
    for (const RewardOption& o : board.rewardOptions)
        if (!seen.insert(o.rewardIdxOnCloudScriptable).second) deal = true;
    if (board.rewardOptions.size() != static_cast<size_t>(MAX_CLOUDS)) deal = true;
    if (!deal) return false;
    engine::Log::Info("Refreshing player pool rewards");
    RefreshPoolRewards(board, now);
    return true;
}

ZBStormCloudReward* ScriptableStormCloudsMinigame::RewardOf(const RewardOption& cloud) {
    const int32_t i = cloud.rewardIdxOnCloudScriptable;
    // The index comes from the profile, so it may not fit the present table. The sign is tested
    // before the cast, as a negative value would turn into a huge size_t.
    return i >= 0 && static_cast<size_t>(i) < minigameRewards.size() ? &minigameRewards[static_cast<size_t>(i)]
                                                                     : nullptr;
}

const ZBStormCloudReward* ScriptableStormCloudsMinigame::RewardOf(const RewardOption& cloud) const {
    // The cast is sound because the other overload changes nothing, and the result goes back to
    // the caller as const.
    return const_cast<ScriptableStormCloudsMinigame*>(this)->RewardOf(cloud);
}

ZBStormCloudReward* ScriptableStormCloudsMinigame::GetItemById(std::string_view id) {
    // Entries without an asset are passed over before an id is asked for.
    for (ZBStormCloudReward& r : minigameRewards)
        if (r.stormCloudReward && ZBPlayerInventory::GetItemId(r.stormCloudReward.Get()) == id) return &r;
    engine::Log::Info("Item [" + std::string(id) + "] was not found");
    return nullptr;
}

bool ScriptableStormCloudsMinigame::HasCountDownRunning(ZBPlayerProfile& profile,
                                                        const ScriptableBonus3DMapData& bridge, int64_t now) {
    // The board is fetched before the firstInteraction test, so this query deals one for a new
    // bridge even when it then answers false.
    const StormCloudRewardsOptions& board = GetPlayerProgressDataByBonusMap(profile, bridge.bonusInMapId, now);
    if (profile.stormCloudPlayerMinigames.firstInteraction) return false;
    // The exact opposite of CountdownExpired: at the very millisecond of the refresh the countdown
    // still runs.
    return board.nextRewardsRewindTimeInMillis >= now;
}

std::string ScriptableStormCloudsMinigame::GetCountTimeLeftAsFormattedString(ZBPlayerProfile& profile,
                                                                             const ScriptableBonus3DMapData& bridge,
                                                                             int64_t now) {
    const StormCloudRewardsOptions& board = GetPlayerProgressDataByBonusMap(profile, bridge.bonusInMapId, now);
    // The formatter is given seconds with their fraction: 90500 ms goes in as 90.5. A refresh
    // already past goes in as a negative number.
    return ZBTime::GetTimeSpanAsString(static_cast<double>(TimeLeftMillis(board, now)) / 1000.0);
}

ScriptableStormCloudsMinigame::Reveal ScriptableStormCloudsMinigame::RevealCloud(ZBPlayerProfile& profile,
                                                                                 StormCloudRewardsOptions& board,
                                                                                 int position,
                                                                                 const ChestGrant& grantChest) {
    Reveal out;
    // The three refusals come before any change, so a refused move costs no bolt and saves
    // nothing. Their order decides the answer: with no bolts left, a tap on a revealed cloud
    // reports NoBolts.
    if (position < 0 || static_cast<size_t>(position) >= board.rewardOptions.size()) {
        out.refused = Refusal::NoCloud;
        return out;
    }
    RewardOption& cloud = board.rewardOptions[static_cast<size_t>(position)];
    if (board.playerRemainingThunders <= 0) {
        out.refused = Refusal::NoBolts;
        return out;
    }
    if (cloud.claimed) {
        out.refused = Refusal::AlreadyRevealed;
        return out;
    }
    ZBStormCloudReward* reward = RewardOf(cloud);
    // The cloud and the bolt are spent even when the index matches no reward; the result then has
    // that index, an amount of 0 and no chest.
    cloud.claimed = true;
    board.playerRemainingThunders -= 1;
    out.rewardIndex = cloud.rewardIdxOnCloudScriptable;
    if (reward) {
        out.amount = reward->GetNewRandomAmount();
        out.chest = reward->IsChest();
        if (out.chest) {
            // The chest's grant is a transaction of its own ("collect_chest"): opened inside this
            // one it would wait for it, so a chest opens none here.
            if (grantChest && chestRewards) grantChest(*chestRewards);
        } else {
            ZBTransaction::Init(ZBTransaction::kStormCloudReward, "give_reward_cloud_minigame");
            ZBTransaction::GiveInventory(reward->stormCloudReward.Get(), out.amount);
            ZBTransaction::Commit();
        }
    }
    // Read after the cloud is marked, so the ninth reveal counts itself. With 3 bolts a deal,
    // finishing a board takes two refills: 3 + 3 + 3.
    out.boardFinished = RevealedAllClouds(board);
    if (profile.questInventory) {
        profile.questInventory->AddProgress(QuestChallenge::ClearXCloudsStormMinigame, 1);
        // Each reveal counts as one cleared cloud, but a played game counts once, on the reveal
        // that finishes the board.
        if (out.boardFinished) profile.questInventory->AddProgress(QuestChallenge::PlayXStormMinigames, 1);
    }
    // The bolt, the revealed cloud and the reward go in one save.
    profile.Save();
    return out;
}

int32_t ScriptableStormCloudsMinigame::GemOfferPrice(const StormCloudRewardsOptions& board) const {
    // BuyWithGems charges through this same method, so the price offered and the price taken agree
    // for the same board. A board finished with its last bolt gets the cloud price, not the bolt
    // price.
    return RevealedAllClouds(board) ? refreshCloudsPrice : refreshThundersPrice;
}

ScriptableStormCloudsMinigame::Refusal ScriptableStormCloudsMinigame::BuyWithGems(ZBPlayerProfile& profile,
                                                                                  StormCloudRewardsOptions& board) {
    // Taken once, before anything changes, so the check, the payment and the goods below follow
    // the same case.
    const bool all = RevealedAllClouds(board);
    // Nothing to buy while bolts and hidden clouds are left: a double tap pays once.
    if (!all && board.playerRemainingThunders > 0) return Refusal::NoCloud;
    ZBTransaction::Init(ZBTransaction::kStormCloudSpendGems, "spend_gems_clouds_minigame");
    ZBTransaction::TakeCurrency(CurrencyTypes::Gems, GemOfferPrice(board));
    // The board is changed only after the payment commits. On failure it keeps its bolts and time,
    // and nothing is saved here.
    if (!ZBTransaction::Commit()) {
        engine::Log::Info("Not enought currency");
        return Refusal::NotEnoughGems;
    }
    if (all) {
        // The open window deals it on its next frame; a board left so is dealt at its next opening.
        board.nextRewardsRewindTimeInMillis = 0;
    } else {
        // Setting the count loses no bolts, because the check above lets this case through only
        // when none are left.
        board.playerRemainingThunders = MAX_THUNDERS;
        if (profile.questInventory)
            profile.questInventory->AddProgress(QuestChallenge::BuyXThundersStormMinigame, MAX_THUNDERS);
        if (GameNotificationsManager* notifications = Notifications())
            notifications->CancelNotification(kRefreshNotificationId);
    }
    profile.Save();
    return Refusal::None;
}
