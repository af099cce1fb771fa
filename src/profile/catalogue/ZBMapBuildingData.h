#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The world map's building definitions, each found by its string id in its list asset.

class ZBChestInMapDefinition : public engine::DataAsset {
    ZB_TYPE(ZBChestInMapDefinition, engine::DataAsset)
public:
    std::string Id;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, Id); }

    // The first chest of "ChestInMapList" with that id; none, logged, when there is none.
    static ZBChestInMapDefinition* GetChestInMap(std::string_view chestId);
};

class ScriptableStatueData : public engine::DataAsset {
    ZB_TYPE(ScriptableStatueData, engine::DataAsset)
public:
    std::string statueId;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, statueId); }

    // The last statue of "StatuesInMapList" with that id; none, logged, when there is none.
    static ScriptableStatueData* GetStatueInMap(std::string_view statueId);
};

class ScriptableBonus3DMapData : public engine::DataAsset {
    ZB_TYPE(ScriptableBonus3DMapData, engine::DataAsset)
public:
    std::string bonusInMapId;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, bonusInMapId); }

    static ScriptableBonus3DMapData* GetBonusInMap(std::string_view bonus3DInMapId);
};

class ScriptableBarrierData : public engine::DataAsset {
    ZB_TYPE(ScriptableBarrierData, engine::DataAsset)
public:
    std::string barrierId;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, barrierId); }

    static ScriptableBarrierData* GetBarrierInMap(std::string_view id);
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
