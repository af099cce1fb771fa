#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/CurrencyTypes.h"
#include "core/ZBStepLevel.h"

class ZBGachaData;
class ZBPawn;
class ZBTarget;
class PinataItem2D;

// Stored as their numbers in data.
enum class ZBPinataTriggerOptions : int32_t { OnHit = 0, OnDie = 1, OnPlayerAction = 2 };
enum class ZBPinataRequestTypes : int32_t { Pawn_enters = 0, Goal_activate = 1, OnReceiveDamage = 2, OnDestroyed = 3 };
enum class ZBPinataRewardTypes : int32_t { Item = 0, Pool = 1 };
enum class ZBMultiplierTypes : int32_t { None = 0, level_id = 1 };

struct ZBPinataRewardItem {
    ZBPinataRequestTypes requestType = ZBPinataRequestTypes::Pawn_enters;
    int32_t requestAmount = 0;  // entering pawns, for Pawn_enters
    std::string itemId;         // a currency id for Item, a gacha pool id for Pool
    ZBPinataRewardTypes itemType = ZBPinataRewardTypes::Item;
    int32_t amount = 0;  // currency for Item, rolls for Pool; below 1 counts as 1
    ZBMultiplierTypes multiplierType = ZBMultiplierTypes::None;

    void Fields(engine::FieldVisitor& v);
};

struct ZBPinataReward {
    std::string pinataId;
    std::vector<ZBPinataRewardItem> rewardItems;

    void Fields(engine::FieldVisitor& v);
};

// The prizes of every pinata id, and the flying item they release.
class ZBPinataRewardsDataList : public engine::DataAsset {
    ZB_TYPE(ZBPinataRewardsDataList, engine::DataAsset)
public:
    std::string pinataRewardsPath;     // source table, for the import
    std::string pinataItem2DTemplate;  // template resource carrying a PinataItem2D
    std::vector<ZBPinataReward> prizes;
    std::vector<std::string> errors;
    std::vector<std::string> csvErrors;

    void Fields(engine::FieldVisitor& v) override;
    // errors = csvErrors, then every reward that names a pool or item the gacha tables lack.
    void ValidateRewards(const ZBGachaData& gacha);
};

// A reward source on a target: a hit, or the first action of a shrine's unit in a round,
// releases the items of its prize entry.
class ZBPinata : public engine::Script {
    ZB_TYPE(ZBPinata, engine::Script)
public:
    engine::Ref<ZBPinataRewardsDataList> pinataRewardsDataList;
    engine::Ref<ZBGachaData> gachaData;
    std::string pinataId = "pinata_goal";
    ZBPinataReward pinataRewards;  // found at Init; empty when no entry matches
    std::vector<engine::Ref<PinataItem2D>> allPinataItems2D;
    float timeWaitNewItem = 0.1f;  // seconds between the items of one pool roll
    std::vector<ZBPinataTriggerOptions> triggers{ZBPinataTriggerOptions::OnHit};

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry

    void Init();
    bool HasTrigger(ZBPinataTriggerOptions trigger) const;
    void OnGetHit(float delayBeforeTriggering, const engine::Vector3& startTargetPos, ZBTarget* targetTriggering);
    void OnPawnAction(ZBPawn* pawnTriggering);
    void ShowPinataItem(int pawnsEnters, const engine::Vector3& startTargetPos, ZBTarget* targetTriggering);
    // The Goal_activate and OnDestroyed entries, one after another.
    engine::Routine ShowPinataPoolItems(engine::Vector3 startTargetPos, ZBTarget* targetTriggering);
    engine::Routine GetPoolItems(ZBPinataRewardItem inItem, engine::Vector3 startTargetPos, ZBTarget* targetTriggering);
    PinataItem2D* CreateReward(const engine::Vector3& position, std::string_view itemId, int32_t amount,
                               ZBMultiplierTypes multiplierType, ZBTarget* targetTriggering);
    const ZBPinataReward& GetPinataGoalData(std::string_view id) const;
    static CurrencyTypes GetItemCurrencyType(std::string_view itemId);
    // At least 1; a coin item with the level multiplier is worth amount x the level's index.
    static int32_t RewardValue(int32_t amount, ZBMultiplierTypes multiplierType, CurrencyTypes currency,
                               int32_t levelIdx);

private:
    engine::Routine HitAfter(float delay, engine::Vector3 startTargetPos, ZBTarget* targetTriggering);
    // Pool rolls are rewards, not play: they draw from the pinata's own stream.
    engine::RandomStream rolls_;
};
