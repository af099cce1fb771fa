#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/CurrencyTypes.h"

class ZBMap3DBiomeData;
class ZBStorePurchaseDefinition;
class ZBUpgradeData;

// A pack of one currency the store sells for another.
class ZBUIStoreCurrencyPack : public engine::DataAsset {
    ZB_TYPE(ZBUIStoreCurrencyPack, engine::DataAsset)
public:
    engine::loc::LocalizedString localizedName;
    int32_t reward = 0;
    CurrencyTypes rewardType = CurrencyTypes::NONE;
    float cost = 0.0f;
    CurrencyTypes costType = CurrencyTypes::NONE;
    std::string image;  // texture resource name

    void Fields(engine::FieldVisitor& v) override;
};

// A free chest of the store that comes back after its time, bound to the daily or weekly slot.
class ZBUIStoreTimedChest : public engine::DataAsset {
    ZB_TYPE(ZBUIStoreTimedChest, engine::DataAsset)
public:
    std::string id;
    engine::Ref<ZBStorePurchaseDefinition> chest;
    int32_t seconds = 0;
    int32_t minutes = 0;
    int32_t hours = 0;
    std::string image;  // texture resource name
    engine::loc::LocalizedString localizedName;
    engine::loc::LocalizedString notificationTitle;
    engine::loc::LocalizedString notificationBody;
    int32_t minutesToSendNotification = 2;
    int64_t duration = 0;  // ms; run time, filled on first use

    void Fields(engine::FieldVisitor& v) override;
    // In ms, computed once. Each product is 32-bit, as the data was authored against: past
    // 596 hours it wraps.
    int64_t getDuration();
};

// One island deal of the store.
class ZBStoreBiomeBundle : public engine::DataAsset {
    ZB_TYPE(ZBStoreBiomeBundle, engine::DataAsset)
public:
    int32_t cost = 0;  // gems
    engine::loc::LocalizedString BundleName;
    engine::Ref<ZBMap3DBiomeData> biome;
    engine::Ref<ZBStorePurchaseDefinition> bundle;
    std::string biomeBG;  // texture resource names
    std::string biomeChestReward;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int64_t duration = 0;  // ms; run time, filled on first use

    void Fields(engine::FieldVisitor& v) override;
    // How long the deal lasts, in ms, computed once.
    int64_t getDuration();
};

// The store's prices and sections, loaded once from "StoreData".
class ZBStoreData : public engine::DataAsset {
    ZB_TYPE(ZBStoreData, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "StoreData";

    enum class Section : int32_t { CoinPacks = 0, TimedChests = 1, GemPacks = 2 };
    struct SectionOrder {
        Section section = Section::CoinPacks;
        engine::Color headerColor;
        void Fields(engine::FieldVisitor& v) {
            ZB_FIELD(v, section);
            ZB_FIELD(v, headerColor);
        }
    };

    float gemValueInGold = 0.0f;     // gold one gem buys
    float gemValueInMinutes = 0.0f;  // minutes of waiting one gem buys
    float gemValueInEnergy = 0.0f;   // energy one gem buys
    engine::loc::LocalizedString coinPacksName;
    std::vector<engine::Ref<ZBUIStoreCurrencyPack>> coinPacks;
    engine::loc::LocalizedString timedChestName;
    std::vector<engine::Ref<ZBUIStoreTimedChest>> timedChests;
    engine::loc::LocalizedString gemPacksName;
    std::vector<engine::Ref<ZBUIStoreCurrencyPack>> gemPacks;
    engine::loc::LocalizedString BiomeDealsName;
    std::vector<engine::Ref<ZBStoreBiomeBundle>> biomeDeals;
    std::vector<SectionOrder> order;
    std::vector<engine::Ref<ZBStorePurchaseDefinition>> purchaseDefinitions;  // for the chest opener's debug view

    void Fields(engine::FieldVisitor& v) override;
    static ZBStoreData* Get();
};

// One upgrade building of the map.
class ZBBuildingData : public engine::DataAsset {
    ZB_TYPE(ZBBuildingData, engine::DataAsset)
public:
    engine::Ref<ZBUpgradeData> upgrade;  // its level in the profile is the building's level
    std::string buildingName;
    CurrencyTypes generatedCurrency = CurrencyTypes::NONE;
    std::vector<CurrencyTypes> currenciesToActiveOnAvailable;
    std::vector<engine::Ref<ZBUpgradeData>> itemUpgrades;

    void Fields(engine::FieldVisitor& v) override;
};
