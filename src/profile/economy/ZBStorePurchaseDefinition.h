#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/economy/ZBGachaItemType.h"

namespace engine {
class RandomStream;
}


enum class ZBChest3DModel : int32_t { Horns = 0, Wings = 1 };

// One content line of a chest: a currency definition, an upgrade card or a boon, and how many.
struct ZBChestReward {
    engine::Ref<engine::DataAsset> itemToGive;
    int32_t amount = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, itemToGive);
        ZB_FIELD(v, amount);
    }
};

// A chest or bundle that the store, the map and the star road open.
class ZBStorePurchaseDefinition : public engine::DataAsset {
    ZB_TYPE(ZBStorePurchaseDefinition, engine::DataAsset)
public:
    std::string id;
    std::string purchaseName;  // context id of the "collect_chest" transaction
    engine::loc::LocalizedString purchaseLocalizedName;
    engine::loc::LocalizedString pluralPurchaseLocalizedName;
    std::string image;         // texture resource name
    std::string gachaChestId;  // a chest of the chest tables; empty: the fixed rewards
    bool gachaChestValid = false;
    std::vector<ZBChestReward> rewards;
    bool override3dModel = false;
    ZBChest3DModel chest3dModel = ZBChest3DModel::Horns;

    void Fields(engine::FieldVisitor& v) override;

    // The first definition of "StorePurchaseDefinitionDataList" with that id, or null (no log).
    static ZBStorePurchaseDefinition* FromId(std::string_view itemId);

    // The fixed rewards, or a fresh roll of the chest table on every call. A failed roll, or a
    // rolled item with no game asset, is logged and left out.
    std::vector<ZBChestReward> GetRewards(engine::RandomStream& random, int32_t accountLevel) const;

    // Editor-time: reports reward lines that cannot be given and checks the chest id.
    void ValidatePurchase();
};

class ZBStorePurchaseDefinitionDataList : public engine::DataAsset {
    ZB_TYPE(ZBStorePurchaseDefinitionDataList, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "StorePurchaseDefinitionDataList";
    std::vector<engine::Ref<ZBStorePurchaseDefinition>> purchaseDefinitions;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, purchaseDefinitions); }
    static ZBStorePurchaseDefinitionDataList* Get();
};
