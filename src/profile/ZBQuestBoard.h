#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "profile/ZBQuestInventory.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

class QuestRewardScriptable;
class ZBQuestScriptable;
struct QuestGodData;
struct QuestData;

// The rules of a god's quest offer, apart from any screen: which challenges are chosen, when
// the period renews, and the claims, each one profile transaction. Times are Unix ms handed in
// by the caller, so tests pin them.
namespace ZBQuestBoard {

// What the offer depends on besides the definitions.
struct OfferContext {
    int32_t numDailyQuests = 3;
    int32_t islandIndex = -1;          // the world map's current island
    std::vector<int32_t> ownedSpells;  // spell indices the player holds
    // A draw in [0, count); the engine's shared generator when empty.
    std::function<int32_t(int32_t count)> draw;
};

// The choice of a god's challenges. Mandatory definitions are held at once; the others are
// drawn into the free slots (numDailyQuests less those claimed this period). Returns how many
// were drawn; lastQuestStart moves to now only when one was.
int32_t ChooseChallenges(ZBQuestInventory& quests, ZBQuestInventoryGod& god, const QuestGodData& godData,
                         const OfferContext& context, int64_t now);

// Every held challenge without a reward gets one of its definition's rewards at random; one
// whose saved index no longer names a reward goes back to the first. True when one changed.
bool DrawRewards(ZBQuestInventoryGod& god, const QuestGodData& godData,
                 const std::function<int32_t(int32_t)>& draw = {});

// Milliseconds left of the current period, at most one period. A clock set back before the
// period's start restarts the period from now: the held challenges, claimed or not, stay.
int64_t RemainingMillis(ZBQuestInventory& quests, const ZBQuestScriptable& data, int64_t now);

// The god's challenges and its claimed count go; the next period starts now.
void ClearQuests(ZBQuestInventory& quests, ZBQuestInventoryGod& god, int64_t now);

// The reward a claim pays: floor(multiplier x amount x times).
int32_t RewardAmount(const QuestRewardScriptable& reward, float multiplier, int32_t times);

// The multiplier of a reward at an account level: its own table, or else the quest asset's.
float RewardMultiplier(const QuestRewardScriptable& reward, const ZBQuestScriptable& data, int32_t accountLevel);

// What a claim pays in place of its reward's currency or item when the reward is a store
// chest: the lines rolled for the chest, and the quest's stars.
struct ChestPay {
    std::vector<ZBChestReward> lines;
    int32_t stars = 0;
};

// Pays a completed, unclaimed challenge (times 1 single, 2 double) and marks it claimed in the
// same transaction: the saved profile holds both or neither. False, paying nothing, when the
// challenge cannot be claimed or the commit was refused.
// With chest, the chest's lines and the stars are paid instead, in the same transaction.
bool ClaimChallenge(ZBQuestInventoryGod& god, ZBQuestInventoryChallenge& challenge, const QuestRewardScriptable& reward,
                    float multiplier, int32_t times, const ChestPay* chest = nullptr);

// The big chest once the claimed challenges have filled its bar: pays its reward and empties
// the bar in one transaction. False when the bar is not full.
// With chest, as for a challenge.
bool ClaimBigChest(ZBQuestInventoryGod& god, const QuestGodData& godData, float multiplier,
                   const ChestPay* chest = nullptr);
bool BigChestReady(const ZBQuestInventoryGod& god, const QuestGodData& godData);

// The paid renewal: takes the gems and clears the god's challenges. False, changing nothing,
// when the player holds too few.
bool PayRefresh(ZBQuestInventory& quests, ZBQuestInventoryGod& god, int32_t gems, int64_t now);

}  // namespace ZBQuestBoard
