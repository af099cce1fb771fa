/*
 * Finds chest and bundle definitions by id and produces what they contain. A definition either
 * carries fixed rewards or names a chest in the chest tables, and gachaChestId decides which. For
 * a table chest, GetRewards rolls ids and counts, then resolves each id through its table row to a
 * game asset. ValidatePurchase checks both kinds of content and records whether the chest id is
 * known.
 */
#include "profile/economy/ZBStorePurchaseDefinition.h"

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ZBBoon.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBGachaData.h"

ZB_REGISTER_ASSET(ZBStorePurchaseDefinition);
ZB_REGISTER_ASSET(ZBStorePurchaseDefinitionDataList);

void ZBStorePurchaseDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, id);
    ZB_FIELD(v, purchaseName);
    ZB_FIELD(v, purchaseLocalizedName);
    ZB_FIELD(v, pluralPurchaseLocalizedName);
    ZB_FIELD(v, image);
    ZB_FIELD(v, gachaChestId);
    ZB_FIELD(v, gachaChestValid);
    ZB_FIELD(v, rewards);
    ZB_FIELD(v, override3dModel);
    ZB_FIELD(v, chest3dModel);
}

ZBStorePurchaseDefinitionDataList* ZBStorePurchaseDefinitionDataList::Get() {
    static engine::Ref<ZBStorePurchaseDefinitionDataList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

// Searches the whole list on each call. Empty references are skipped before their id is read, and
// a missing list gives null just as an unknown id does.
ZBStorePurchaseDefinition* ZBStorePurchaseDefinition::FromId(std::string_view itemId) {
    if (const ZBStorePurchaseDefinitionDataList* list = ZBStorePurchaseDefinitionDataList::Get())
        for (const auto& ref : list->purchaseDefinitions)
            if (ZBStorePurchaseDefinition* definition = ref.Get(); definition && definition->id == itemId)
                return definition;
    return nullptr;
}

// Callers that show the rewards and also grant them must keep one result, because a second call on
// a table chest advances the random stream and may roll something else.
std::vector<ZBChestReward> ZBStorePurchaseDefinition::GetRewards(engine::RandomStream& random,
                                                                 int32_t accountLevel) const {
    // Fixed rewards are returned as a copy, and neither the random stream nor the account level is
    // used.
    if (gachaChestId.empty()) return rewards;
    std::vector<ZBChestReward> rolled;
    const ZBGachaData* gacha = ZBGachaData::Get();
    // Without chest tables the result is empty and nothing is logged here.
    if (!gacha) return rolled;
    engine::Result<std::vector<GachaRewardCount>> roll = gacha->RollChest(gachaChestId, accountLevel, random);
    if (!roll) {
        engine::Log::Error("Chest " + gachaChestId + " of " + id + " could not be rolled: " + roll.error());
        return rolled;
    }
    for (const GachaRewardCount& result : roll.value()) {
        const ZBGachaItem* item = gacha->FindItem(result.id);
        engine::DataAsset* asset = item ? ZBPlayerInventory::GetItem(item->gameId, item->itemType) : nullptr;
        // Covers both an id without a table row and a row without an asset. Only that entry is
        // dropped, so the list can be shorter than the roll.
        if (!asset) {
            engine::Log::Error("Chest " + gachaChestId + " gave " + result.id + ", which has no game asset");
            continue;
        }
        ZBChestReward reward;
        reward.itemToGive = asset;
        reward.amount = result.count;
        rolled.push_back(reward);
    }
    return rolled;
}

void ZBStorePurchaseDefinition::ValidatePurchase() {
    for (const ZBChestReward& reward : rewards) {
        const engine::DataAsset* item = reward.itemToGive.Get();
        // An empty line only earns a warning, and the loop must move on because the type check
        // below reads the item.
        if (!item) {
            engine::Log::Warning("Store purchase definition has an empty reward");
            continue;
        }
        const std::string_view type = item->TypeName();
        // Types are compared by exact name, so a new kind of reward has to be added here as well
        // as to the message.
        if (type != ZBCurrencyDefinition::kTypeName && type != ZBUpgradeData::kTypeName && type != ZBBoon::kTypeName)
            engine::Log::Error(
                "Item " + item->resourceName() + " of type " + std::string(type) +
                " is not a valid chest reward\nValid items are CurrencyDefinition, Boons or UpgradeData");
    }
    bool found = false;
    if (!gachaChestId.empty())
        if (const ZBGachaData* gacha = ZBGachaData::Get())
            for (const ZBGachaChest& chest : gacha->chests)
                if (chest.id == gachaChestId) found = true;
    // An empty id counts as valid because the fixed rewards are used then. A non-empty id is
    // invalid when no chest matches, and also when the chest tables can't be had.
    gachaChestValid = gachaChestId.empty() || found;
}
