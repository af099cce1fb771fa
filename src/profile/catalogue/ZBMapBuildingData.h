#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/loc/LocalizedString.h"
#include "profile/ZBConditionsGroup.h"
#include "core/CurrencyTypes.h"

namespace engine {
class Material;
}
class ZBStorePurchaseDefinition;
class ZBScriptableMinigame;
class ZBPlayerProfile;

// The world map's building definitions, each found by its string id in its list asset.

class ZBChestInMapDefinition : public engine::DataAsset {
    ZB_TYPE(ZBChestInMapDefinition, engine::DataAsset)
public:
    int32_t idx = 0;  // position in the active chest list
    engine::Ref<ZBStorePurchaseDefinition> chestReference;  // the chest that opens
    std::string chestName;
    std::string Id;
    bool generateId = false;  // editor: make Id from chestName at the next validation
    int32_t amountCurrency = 0;
    CurrencyTypes typeCurrency = CurrencyTypes::NONE;
    bool payWhenOpen = false;
    bool isOptionalChest = false;
    int32_t timeToOpenInSeconds = 0;
    int32_t skipWithGemsCostPerHour = 10;
    bool isTutorialChest = false;
    ZBConditionsGroup conditionToOpen;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override { conditionToOpen.Validate(ctx, "conditionToOpen"); }

    // The first chest of "ChestInMapList" with that id; none, logged, when there is none.
    static ZBChestInMapDefinition* GetChestInMap(std::string_view chestId);
    // True without conditions, else the group's answer.
    // Whether its opening condition holds for that profile (an empty one always does).
    bool EvaluateCanOpenChest(ZBPlayerProfile& profile);
    // Editor-time: a requested id is made from the chest's name.
    void ValidateChest();
};

class ScriptableStatueData : public engine::DataAsset {
    ZB_TYPE(ScriptableStatueData, engine::DataAsset)
public:
    std::string statueId;
    bool statueTutorial = false;
    bool isOptionalStatue = false;
    int32_t timeToOpenInSeconds = 0;
    ZBConditionsGroup conditionToOpen;
    std::vector<int32_t> storageLimit;  // per statue level
    CurrencyTypes currencyToUpdate = CurrencyTypes::NONE;
    std::vector<int32_t> costToUpgrade;
    std::vector<int32_t> currencyGiveEachTime;
    float percentageToClaimWithClick = 0.0f;
    std::vector<int32_t> buildingTime;  // seconds
    int32_t skipBuildingTime = 10;      // seconds
    std::vector<float> timeToGiveCurrency;  // seconds
    std::vector<engine::Ref<engine::Material>> statueMaterial;
    std::vector<engine::loc::LocalizedString> statueMaterialString;
    std::vector<std::string> statueMaterialSprite;  // texture resource names
    int32_t gemsToSkipPerHour = 10;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override { conditionToOpen.Validate(ctx, "conditionToOpen"); }
    // Editor-time: the three material arrays go together.
    void OnLoaded() override { ValidateStatue(); }

    // The last statue of "StatuesInMapList" with that id; none, logged, when there is none.
    static ScriptableStatueData* GetStatueInMap(std::string_view statueId);
    bool EvaluateCanOpen(ZBPlayerProfile& profile);
    void ValidateStatue() const;
};

class ScriptableBonus3DMapData : public engine::DataAsset {
    ZB_TYPE(ScriptableBonus3DMapData, engine::DataAsset)
public:
    std::string bonusInMapId;
    bool isOptionalBonus = false;
    int32_t timeToOpenInSeconds = 0;
    ZBConditionsGroup conditionToOpen;
    int32_t buildBridgeTime = 0;  // seconds
    CurrencyTypes currencyToUpdate = CurrencyTypes::NONE;
    int32_t costToBuild = 0;
    int32_t gemsToSkipPerHour = 0;
    engine::loc::LocalizedString otherBridgeIsBuildingTittle;
    engine::loc::LocalizedString otherBridgeIsBuildingDescription;
    engine::Ref<ZBScriptableMinigame> zbScriptableMinigame;  // what a built bridge opens
    engine::loc::LocalizedString buildPanelTittle;
    engine::loc::LocalizedString buildPanelDescription;  // {0}: the coin price

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override { conditionToOpen.Validate(ctx, "conditionToOpen"); }

    // The last bridge of "Bonus3DMapAssetList" with that id; none, logged, when there is none.
    static ScriptableBonus3DMapData* GetBonusInMap(std::string_view bonus3DInMapId);
    // Whether the bridge's minigame is waiting for its refresh, and the time left as text. For
    // the storm clouds, asking deals the bridge's board when it has none.
    struct MinigameCountdown {
        bool running = false;
        std::string text;
    };
    MinigameCountdown GetMinigameCountdown(ZBPlayerProfile& profile, int64_t now) const;
};

class ScriptableBarrierData : public engine::DataAsset {
    ZB_TYPE(ScriptableBarrierData, engine::DataAsset)
public:
    std::string barrierName;
    std::string barrierId;
    int32_t timeToOpenInSeconds = 0;
    ZBConditionsGroup conditionToOpen;
    int32_t gemsToSkipPerHour = 10;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override { conditionToOpen.Validate(ctx, "conditionToOpen"); }

    // The last barrier of "BarrierAssetList" with that id; none, logged, when there is none.
    static ScriptableBarrierData* GetBarrierInMap(std::string_view id);
    bool EvaluateCanOpen(ZBPlayerProfile& profile);
};

class ScriptableMap3DBonusIsland : public engine::DataAsset {
    ZB_TYPE(ScriptableMap3DBonusIsland, engine::DataAsset)
public:
    std::string bonusIslandId;
    ZBConditionsGroup conditionToOpen;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, bonusIslandId);
        ZB_FIELD(v, conditionToOpen);
    }
    void Validate(engine::ValidationContext& ctx) override { conditionToOpen.Validate(ctx, "conditionToOpen"); }
};

// The coins the world map gives after a level.
class ZBScriptableGiveCurrencyAfterLevel : public engine::DataAsset {
    ZB_TYPE(ZBScriptableGiveCurrencyAfterLevel, engine::DataAsset)
public:
    CurrencyTypes currencyType = CurrencyTypes::NONE;
    int32_t minValue = 0;
    int32_t maxValue = 0;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, currencyType);
        ZB_FIELD(v, minValue);
        ZB_FIELD(v, maxValue);
    }
};

// A row of the account-level table.
struct LevelData {
    int32_t level = 0;
    int32_t stars = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, level);
        ZB_FIELD(v, stars);
    }
};

struct ActiveChestOrder {
    engine::Ref<ZBChestInMapDefinition> assignedChest;
    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, assignedChest); }
};

struct ActiveChests {
    std::vector<ActiveChestOrder> chests;
    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, chests); }
};

// The map chests in map order, loaded once from "ScriptableChestActiveInMap".
class ScriptableActiveChests : public engine::DataAsset {
    ZB_TYPE(ScriptableActiveChests, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "ScriptableChestActiveInMap";
    ActiveChests activeChest;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, activeChest); }
    static ScriptableActiveChests* Get();
    // Editor-time: each chest's position becomes its idx.
    void ValidateChests();
};

class ZBChestInMapDefinitionList : public engine::DataAsset {
    ZB_TYPE(ZBChestInMapDefinitionList, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "ChestInMapList";
    std::vector<engine::Ref<ZBChestInMapDefinition>> chestInMapDefinitions;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, chestInMapDefinitions); }
    static ZBChestInMapDefinitionList* Get();
};

class ScriptableStatueDataDefinitionList : public engine::DataAsset {
    ZB_TYPE(ScriptableStatueDataDefinitionList, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "StatuesInMapList";
    std::vector<engine::Ref<ScriptableStatueData>> statueInMapDefinitions;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, statueInMapDefinitions); }
    static ScriptableStatueDataDefinitionList* Get();
};

class ZBScriptableBonus3DMapDataDefinitionList : public engine::DataAsset {
    ZB_TYPE(ZBScriptableBonus3DMapDataDefinitionList, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "Bonus3DMapAssetList";
    std::vector<engine::Ref<ScriptableBonus3DMapData>> bonus3DMapDefinitions;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, bonus3DMapDefinitions); }
    static ZBScriptableBonus3DMapDataDefinitionList* Get();
};

class ZBScriptableBarrierMapDataDefinitionList : public engine::DataAsset {
    ZB_TYPE(ZBScriptableBarrierMapDataDefinitionList, engine::DataAsset)
public:
    static constexpr std::string_view kResourceName = "BarrierAssetList";
    std::vector<engine::Ref<ScriptableBarrierData>> barrierAssetList;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, barrierAssetList); }
    static ZBScriptableBarrierMapDataDefinitionList* Get();
};
