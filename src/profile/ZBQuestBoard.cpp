/*
 * Fills a god's quest board, draws rewards for its quests, times them and pays out claims.
 * ChooseChallenges adds the quests and DrawRewards then settles which reward each one carries. The
 * paying functions share one pattern: open a transaction, queue the pay or price, change the quest
 * state, then commit. When the commit fails they restore the state by hand, so progress and
 * payment change together.
 */
#include "profile/ZBQuestBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/random/Random.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/economy/ZBTransaction.h"

namespace ZBQuestBoard {

namespace {

// A supplied draw must answer from 0 to count - 1, because ChooseChallenges indexes its pool with
// the result directly.
int32_t Draw(const std::function<int32_t(int32_t)>& draw, int32_t count) {
    return draw ? draw(count) : engine::Random::Range(0, count);
}

bool Holds(const ZBQuestInventoryGod& god, QuestChallenge kind) {
    return std::any_of(god.challenges.begin(), god.challenges.end(),
                       [kind](const ZBQuestInventoryChallenge& c) { return c.questId == kind; });
}

// The fallback kind is not reached from ChooseChallenges, since Offered turns away data without a
// challenge asset first.
QuestChallenge KindOf(const QuestData& data) {
    const ZBQuestChallengeScriptable* challenge = data.challengeData.Get();
    return challenge ? challenge->challenge : QuestChallenge::LetXPawnsFallToTheWater;
}

bool Offered(const QuestData& data, const ZBQuestInventory& quests, const ZBQuestInventoryGod& god,
             const OfferContext& context) {
    if (!data.challengeData) return false;
    const QuestChallenge kind = KindOf(data);
    if (kind == QuestChallenge::CompleteTutorial && quests.completeTutorialQuest) return false;
    // -1 stands for no requirement, here and among the required spells below.
    if (data.biomeRequired != -1 && data.biomeRequired != context.islandIndex) return false;
    for (const int32_t spell : data.spellsRequired)
        if (spell != -1 &&
            std::find(context.ownedSpells.begin(), context.ownedSpells.end(), spell) == context.ownedSpells.end())
            return false;
    if (Holds(god, kind)) return false;
    // Daily quests pass only until ChooseChallenges sets the flag; the others can still be offered
    // on later calls.
    return !(data.daily && quests.dailyQuestsSelected);
}

// The context id: "claim_{0}_reward" with the reward's currency kind, NONE for an item.
std::string ClaimContext(const QuestRewardScriptable& reward, bool doubled) {
    const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(reward.typeOfReward.Get());
    const CurrencyTypes kind = currency ? currency->currencyType : CurrencyTypes::NONE;
    const std::string name(ZBEnumToName(kind).value_or("NONE"));
    return "claim_" + name + (doubled ? "_duplicated_reward" : "_reward");
}

void QueueReward(const QuestRewardScriptable& reward, int32_t amount) {
    const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(reward.typeOfReward.Get());
    // A currency definition of kind NONE is handed over as an inventory item, like any reward that
    // is not a currency.
    if (currency && currency->currencyType != CurrencyTypes::NONE)
        ZBTransaction::GiveCurrency(currency->currencyType, amount);
    else
        ZBTransaction::GiveInventory(reward.typeOfReward.Get(), amount);
}

// Chest contents replace the reward entirely: `amount` is then unused, so neither the multiplier
// nor a doubled claim alters what the chest gives.
void QueuePay(const QuestRewardScriptable& reward, int32_t amount, const ChestPay* chest) {
    if (!chest) {
        QueueReward(reward, amount);
        return;
    }
    for (const ZBChestReward& line : chest->lines) ZBTransaction::GiveInventory(line.itemToGive.Get(), line.amount);
    if (chest->stars > 0) ZBTransaction::GiveCurrency(CurrencyTypes::Stars, chest->stars);
}

}  // namespace

int32_t ChooseChallenges(ZBQuestInventory& quests, ZBQuestInventoryGod& god, const QuestGodData& godData,
                         const OfferContext& context, int64_t now) {
    // Has to run before the candidates are gathered, because Offered reads the daily flag.
    quests.CheckDailyReset();
    struct Candidate {
        QuestChallenge kind;
        const QuestData* data;
    };
    std::vector<Candidate> pool;
    for (const QuestData& data : godData.questData) {
        if (!Offered(data, quests, god, context)) continue;
        // Mandatory quests skip the draw and are added even when the limit is already reached, but
        // they do use up places for the drawn ones.
        if (data.mandatory) {
            // Held at once, so a later definition of the same kind is not offered again.
            ZBQuestInventoryChallenge held;
            held.questId = KindOf(data);
            god.challenges.push_back(held);
            continue;
        }
        pool.push_back({KindOf(data), &data});
    }
    // Set only after the loop; any earlier and Offered would refuse the remaining daily quests of
    // this same pass.
    quests.dailyQuestsSelected = true;

    // With three daily quests and one claimed the limit is 2, so a single mandatory quest on the
    // board leaves room for one draw. A limit of zero or less ends the pass here.
    const int32_t limit = context.numDailyQuests - god.claimedQuestAmount;
    int32_t attempts = std::min(static_cast<int32_t>(pool.size()), limit);
    if (attempts < 1) return 0;

    const int32_t held = static_cast<int32_t>(god.challenges.size());
    std::vector<ZBQuestInventoryChallenge> picks;
    while (held + static_cast<int32_t>(picks.size()) < limit && attempts > 0 && !pool.empty()) {
        const int32_t at = Draw(context.draw, static_cast<int32_t>(pool.size()));
        // Counting every draw guarantees that the loop ends even if all remaining candidates
        // clash. With two attempts, one clash means at most one pick.
        --attempts;
        // Copied, since the erase below shifts the pool's elements.
        const Candidate entry = pool[static_cast<size_t>(at)];
        // A draw that clashes with this pass's picks stays in the pool and still costs its attempt.
        const bool clashes = std::any_of(
            entry.data->incopatibleChallenges.begin(), entry.data->incopatibleChallenges.end(),
            [&](QuestChallenge kind) {
                return std::any_of(picks.begin(), picks.end(),
                                   [kind](const ZBQuestInventoryChallenge& p) { return p.questId == kind; });
            });
        if (clashes) continue;
        pool.erase(pool.begin() + at);
        ZBQuestInventoryChallenge pick;
        pick.questId = entry.kind;
        picks.push_back(pick);
    }
    god.AddChallenges(picks);
    if (!picks.empty()) quests.lastQuestStart = now;
    // Counts the drawn quests only; mandatory ones added above are not included.
    return static_cast<int32_t>(picks.size());
}

bool DrawRewards(ZBQuestInventoryGod& god, const QuestGodData& godData, const std::function<int32_t(int32_t)>& draw) {
    bool changed = false;
    for (ZBQuestInventoryChallenge& challenge : god.challenges) {
        const QuestData* data = godData.GetQuest(challenge.questId);
        if (!data) continue;
        const int32_t count = static_cast<int32_t>(data->rewardData.size());
        // A negative reward index means not drawn yet. An index past the end, such as 4 in a list
        // of three, falls back to 0 instead of being drawn again. Quests without a definition keep
        // their index.
        if (challenge.reward < 0 && count > 0) {
            challenge.reward = Draw(draw, count);
            changed = true;
        } else if (challenge.reward < 0 || challenge.reward >= count) {
            challenge.reward = 0;
            changed = true;
        }
    }
    return changed;
}

int64_t RemainingMillis(ZBQuestInventory& quests, const ZBQuestScriptable& data, int64_t now) {
    // A clock set back would stretch the wait: with a duration of 1000, a start of 5000 and now at
    // 4000, 2000 would remain. Moving the start to now caps it at 1000.
    if (now < quests.lastQuestStart) quests.lastQuestStart = now;
    return std::max<int64_t>(0, data.questMaxDuration + quests.lastQuestStart - now);
}

void ClearQuests(ZBQuestInventory& quests, ZBQuestInventoryGod& god, int64_t now) {
    god.ClearChallenges();
    quests.lastQuestStart = now;
}

int32_t RewardAmount(const QuestRewardScriptable& reward, float multiplier, int32_t times) {
    // Rounds down once, after all factors: 1.5 times 5 gives 7, but doubled it gives 15, not 14.
    return static_cast<int32_t>(std::floor(multiplier * static_cast<float>(reward.amount) * static_cast<float>(times)));
}

float RewardMultiplier(const QuestRewardScriptable& reward, const ZBQuestScriptable& data, int32_t accountLevel) {
    const float own = reward.GetRewardMultiplier(accountLevel);
    // A reward's own multiplier wins when above zero; otherwise the one shared by all quests
    // applies.
    return own > 0.0f ? own : data.GetRewardMultiplier(accountLevel);
}

bool ClaimChallenge(ZBQuestInventoryGod& god, ZBQuestInventoryChallenge& challenge, const QuestRewardScriptable& reward,
                    float multiplier, int32_t times, const ChestPay* chest) {
    if (!challenge.completed || challenge.claimed) return false;
    ZBTransaction::Init(ZBTransaction::kQuestComplete, ClaimContext(reward, times > 1));
    QueuePay(reward, RewardAmount(reward, multiplier, times), chest);
    // Marked before the commit schedules its save, so no saved profile has the pay without the mark.
    challenge.claimed = true;
    god.claimedQuestAmount += 1;
    god.bigClaimedQuestAmount += challenge.bigChestProgress;
    if (ZBTransaction::Commit()) return true;
    // Undoes the three changes made before the commit, so the challenge can be claimed again.
    challenge.claimed = false;
    god.claimedQuestAmount -= 1;
    god.bigClaimedQuestAmount -= challenge.bigChestProgress;
    return false;
}

bool BigChestReady(const ZBQuestInventoryGod& god, const QuestGodData& godData) {
    // Without the first test a threshold of zero would make the chest ready at once, with no
    // progress.
    return godData.questsToBigChestReward > 0 && god.bigClaimedQuestAmount >= godData.questsToBigChestReward;
}

bool ClaimBigChest(ZBQuestInventoryGod& god, const QuestGodData& godData, float multiplier, const ChestPay* chest) {
    const QuestRewardScriptable* reward = godData.rewardBigChest.Get();
    if (!reward || !BigChestReady(god, godData)) return false;
    // Both counters are kept because they are zeroed before the commit. Progress is not carried
    // over: 7 points against a threshold of 5 leave 0 after the claim.
    const int32_t bigBefore = god.bigClaimedQuestAmount;
    const int32_t completedBefore = god.completedQuestAmount;
    ZBTransaction::Init(ZBTransaction::kQuestComplete, ClaimContext(*reward, false));
    QueuePay(*reward, RewardAmount(*reward, multiplier, 1), chest);
    god.bigClaimedQuestAmount = 0;
    god.completedQuestAmount = 0;
    if (ZBTransaction::Commit()) return true;
    god.bigClaimedQuestAmount = bigBefore;
    god.completedQuestAmount = completedBefore;
    return false;
}

bool PayRefresh(ZBQuestInventory& quests, ZBQuestInventoryGod& god, int32_t gems, int64_t now) {
    ZBTransaction::Init(ZBTransaction::kQuestRefresh, "");
    // A price of zero or less queues no charge, yet the refresh still goes through the
    // transaction.
    if (gems > 0) ZBTransaction::TakeCurrency(CurrencyTypes::Gems, gems);
    // The copies must be taken before ClearQuests, as they are what a failed commit puts back.
    const std::vector<ZBQuestInventoryChallenge> before = god.challenges;
    const int32_t claimedBefore = god.claimedQuestAmount;
    const int64_t startBefore = quests.lastQuestStart;
    ClearQuests(quests, god, now);
    if (ZBTransaction::Commit()) return true;
    god.challenges = before;
    god.claimedQuestAmount = claimedBefore;
    quests.lastQuestStart = startBefore;
    return false;
}

}  // namespace ZBQuestBoard
