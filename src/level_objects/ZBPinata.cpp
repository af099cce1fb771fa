/*
 * Turns hits and pawn actions into reward items that spawn at the pinata. Init copies the prize
 * entry for the pinata's id into pinataRewards, and the release methods read that copy. OnGetHit,
 * after a delay, and OnPawnAction both end in ShowPinataItem, while ShowPinataPoolItems handles
 * the Goal_activate and OnDestroyed entries. Plain items go straight to CreateReward; pools first
 * pass through GetPoolItems, which rolls the gacha table and spaces the results in time. stepLevel
 * supplies the account level for rolls and the level index for coin amounts, with 0 and 1 standing
 * in when it is null.
 */
#include "level_objects/ZBPinata.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "level_objects/PinataItem2D.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "profile/ScriptableLevelData.h"
#include "profile/economy/ZBGachaData.h"

ZB_REGISTER_ASSET(ZBPinataRewardsDataList);

namespace {

// Handed out by reference when no prize matches, so it has to outlive the call. Its empty pinataId
// is how Init recognises a failed lookup.
const ZBPinataReward kNoReward;

}  // namespace

void ZBPinataRewardItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, requestType);
    ZB_FIELD(v, requestAmount);
    ZB_FIELD(v, itemId);
    ZB_FIELD(v, itemType);
    ZB_FIELD(v, amount);
    ZB_FIELD(v, multiplierType);
}

void ZBPinataReward::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pinataId);
    ZB_FIELD(v, rewardItems);
}

void ZBPinataRewardsDataList::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pinataRewardsPath);
    ZB_FIELD(v, pinataItem2DTemplate);
    ZB_FIELD(v, prizes);
}

void ZBPinataRewardsDataList::ValidateRewards(const ZBGachaData& gacha) {
    // Assigning instead of appending drops the results of an earlier call, so validating twice
    // does not list the same entry twice.
    errors = csvErrors;
    for (const ZBPinataReward& prize : prizes)
        for (const ZBPinataRewardItem& item : prize.rewardItems) {
            // Pools and items are looked up separately, so an id known only as an item is still
            // reported when the entry is a Pool.
            if (item.itemType == ZBPinataRewardTypes::Pool && !gacha.FindPool(item.itemId))
                errors.push_back("item " + item.itemId + " wasn't found in gacha pool");
            if (item.itemType == ZBPinataRewardTypes::Item && !gacha.FindItem(item.itemId))
                errors.push_back("item " + item.itemId + " wasn't found in gacha items");
        }
}

// pinataRewards and allPinataItems2D are run-time state and stay out of the visited fields; Init
// fills the former from the list.
void ZBPinata::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pinataRewardsDataList);
    ZB_FIELD(v, gachaData);
    ZB_FIELD(v, pinataId);
    ZB_FIELD(v, timeWaitNewItem);
    ZB_FIELD(v, triggers);
}

void ZBPinata::Init() {
    // Data can overwrite the member's default with an empty string. The fallback comes before the
    // lookup, so the warning below names the id that was really searched for.
    if (pinataId.empty()) pinataId = "pinata_goal";
    // This is a copy: later edits to the list's prizes do not reach this pinata until Init runs
    // again.
    pinataRewards = GetPinataGoalData(pinataId);
    // It then releases nothing; said once, at load, so the level's author sees why.
    if (!pinataRewardsDataList)
        engine::Log::Warning("pinataRewardsDataList: a pinata needs a rewards list", this);
    else if (pinataRewards.pinataId.empty())
        engine::Log::Warning("pinataId: no prize '" + pinataId + "' in the rewards list", this);
}

const ZBPinataReward& ZBPinata::GetPinataGoalData(std::string_view id) const {
    // The first entry with the id wins, so a second one with the same id is not reachable here.
    // The result refers into the list's own vector and holds only while prizes is unchanged.
    if (const ZBPinataRewardsDataList* list = pinataRewardsDataList.Get())
        for (const ZBPinataReward& prize : list->prizes)
            if (prize.pinataId == id) return prize;
    return kNoReward;
}

bool ZBPinata::HasTrigger(ZBPinataTriggerOptions trigger) const {
    return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

void ZBPinata::OnGetHit(float delayBeforeTriggering, const engine::Vector3& startTargetPos,
                        ZBTarget* targetTriggering) {
    if (!HasTrigger(ZBPinataTriggerOptions::OnHit)) return;
    StartRoutine(HitAfter(delayBeforeTriggering, startTargetPos, targetTriggering));
}

// The position is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the caller returns during the wait.
engine::Routine ZBPinata::HitAfter(float delay, engine::Vector3 startTargetPos, ZBTarget* targetTriggering) {
    co_await engine::WaitForSeconds{delay};
    ShowPinataItem(1, startTargetPos, targetTriggering);
}

void ZBPinata::OnPawnAction(ZBPawn* pawnTriggering) {
    if (!pawnTriggering || !HasTrigger(ZBPinataTriggerOptions::OnPlayerAction)) return;
    const ZBSpawner* spawner = pawnTriggering->comesFromSpawner.Get();
    ZBSpecialUnitsShrine* shrine = spawner ? spawner->shrine.Get() : nullptr;
    // A shrine's unit rewards the first pinata it acts on in a round, and no other.
    if (!shrine || shrine->demigodActionDone) return;
    // The flag sits on the shrine, so it is shared by the units whose spawners point to that
    // shrine. It is set before the release and not cleared here.
    shrine->demigodActionDone = true;
    ShowPinataItem(1, transform()->position(), pawnTriggering->thisTarget.Get());
}

void ZBPinata::ShowPinataItem(int pawnsEnters, const engine::Vector3& startTargetPos, ZBTarget* targetTriggering) {
    for (const ZBPinataRewardItem& item : pinataRewards.rewardItems) {
        // The count must match exactly: with pawnsEnters 1, a Pawn_enters entry asking for 2 is
        // skipped. OnReceiveDamage entries ignore the count and also qualify when the call comes
        // from OnPawnAction.
        const bool qualifies =
            item.requestType == ZBPinataRequestTypes::OnReceiveDamage ||
            (item.requestType == ZBPinataRequestTypes::Pawn_enters && item.requestAmount == pawnsEnters);
        if (!qualifies) continue;
        // Pool entries are started without being awaited, so several of them release side by side,
        // unlike in ShowPinataPoolItems.
        if (item.itemType == ZBPinataRewardTypes::Item)
            CreateReward(startTargetPos, item.itemId, item.amount, item.multiplierType, targetTriggering);
        else if (item.itemType == ZBPinataRewardTypes::Pool)
            StartRoutine(GetPoolItems(item, startTargetPos, targetTriggering));
    }
}

engine::Routine ZBPinata::ShowPinataPoolItems(engine::Vector3 startTargetPos, ZBTarget* targetTriggering) {
    // The loop suspends between entries, and an Init during such a wait would replace the vector
    // being walked; the local copy keeps the iteration valid.
    const std::vector<ZBPinataRewardItem> items = pinataRewards.rewardItems;
    for (const ZBPinataRewardItem& item : items) {
        if (item.requestType != ZBPinataRequestTypes::Goal_activate &&
            item.requestType != ZBPinataRequestTypes::OnDestroyed)
            continue;
        if (item.itemType == ZBPinataRewardTypes::Item)
            CreateReward(startTargetPos, item.itemId, item.amount, item.multiplierType, targetTriggering);
        else if (item.itemType == ZBPinataRewardTypes::Pool)
            co_await GetPoolItems(item, startTargetPos, targetTriggering);
    }
}

engine::Routine ZBPinata::GetPoolItems(ZBPinataRewardItem inItem, engine::Vector3 startTargetPos,
                                       ZBTarget* targetTriggering) {
    const int32_t rolls = std::max(inItem.amount, 1);
    std::vector<GachaRewardCount> drawn;
    const int32_t accountLevel = stepLevel ? stepLevel->AccountLevel() : 0;
    if (const ZBGachaData* gacha = gachaData.Get())
        for (const ZBGachaPool& pool : gacha->pools)
            if (pool.id == inItem.itemId) {
                // A pool that cannot be drawn gives nothing; the roll says why in its result.
                if (auto rolled = gacha->RollPool(pool, rolls, rolls, accountLevel, rolls_, drawn); !rolled)
                    engine::Log::Warning("pinata " + pinataId + ": pool " + pool.id + " gave nothing", this);
            }
    // The rolling is finished before the first suspension, so no pointer into the gacha table is
    // used across a wait. With no matching pool, drawn is empty and the routine simply ends.
    for (const GachaRewardCount& reward : drawn) {
        CreateReward(startTargetPos, reward.id, reward.count, inItem.multiplierType, targetTriggering);
        // The wait also follows the last item, which keeps the gap before an awaiting caller's
        // next entry: three items at 0.1 seconds take about 0.3 seconds.
        co_await engine::WaitForSeconds{timeWaitNewItem};
    }
}

// Ids are compared exactly. An unknown one gives NONE, not an error, and CreateReward still
// releases the item.
CurrencyTypes ZBPinata::GetItemCurrencyType(std::string_view itemId) {
    if (itemId == "currency_gold") return CurrencyTypes::Coins;
    if (itemId == "currency_gems") return CurrencyTypes::Gems;
    if (itemId == "currency_energy") return CurrencyTypes::Energy;
    if (itemId == "currency_experience") return CurrencyTypes::XP;
    return CurrencyTypes::NONE;
}

int32_t ZBPinata::RewardValue(int32_t amount, ZBMultiplierTypes multiplierType, CurrencyTypes currency,
                              int32_t levelIdx) {
    const int32_t value = std::max(amount, 1);
    if (multiplierType != ZBMultiplierTypes::level_id || currency != CurrencyTypes::Coins) return value;
    // With level index 3, 5 coins become 15, while 5 gems have already returned as 5. The outer
    // max raises the product back to 1 when the index is 0.
    return std::max(value * levelIdx, 1);
}

PinataItem2D* ZBPinata::CreateReward(const engine::Vector3& position, std::string_view itemId, int32_t amount,
                                     ZBMultiplierTypes multiplierType, ZBTarget* targetTriggering) {
    const ZBPinataRewardsDataList* list = pinataRewardsDataList.Get();
    // A missing list, an empty path and a failed load all end as null and share the error report
    // below.
    const engine::GameObject* original = list && !list->pinataItem2DTemplate.empty()
                                             ? engine::Resources::LoadTemplate(list->pinataItem2DTemplate)
                                             : nullptr;
    if (!original) {
        engine::Log::Error(
            "pinataItem2DTemplate: no reward template '" + (list ? list->pinataItem2DTemplate : "") + "'", this);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*original, position, engine::Quaternion::identity);
    auto* item = copy ? copy->GetComponent<PinataItem2D>() : nullptr;
    if (!item) {
        // list cannot be null here, because a non-null original is only obtained through it.
        engine::Log::Error("pinataItem2DTemplate: '" + list->pinataItem2DTemplate + "' carries no PinataItem2D", this);
        return nullptr;
    }
    item->currencyType = GetItemCurrencyType(itemId);
    // Reads the currency set just above, so the order matters. Without a stepLevel the index is 1,
    // which leaves a coin amount unmultiplied.
    const int32_t value = RewardValue(amount, multiplierType, item->currencyType, stepLevel ? stepLevel->LevelIndex() : 1);
    item->originTransform = transform();
    copy->transform()->SetPosition(transform()->position());
    item->amountReward = value;
    // Init comes after the currency, origin, position and amount are set, so it can already read
    // them.
    item->Init(targetTriggering, stepLevel);
    allPinataItems2D.emplace_back(item);
    return item;
}
