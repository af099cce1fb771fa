#include "profile/catalogue/ZBMapBuildingData.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBChestInMapDefinition);
ZB_REGISTER_ASSET(ScriptableStatueData);
ZB_REGISTER_ASSET(ScriptableBonus3DMapData);
ZB_REGISTER_ASSET(ScriptableBarrierData);
ZB_REGISTER_ASSET(ZBChestInMapDefinitionList);
ZB_REGISTER_ASSET(ScriptableStatueDataDefinitionList);
ZB_REGISTER_ASSET(ZBScriptableBonus3DMapDataDefinitionList);
ZB_REGISTER_ASSET(ZBScriptableBarrierMapDataDefinitionList);

ZBChestInMapDefinitionList* ZBChestInMapDefinitionList::Get() {
    static engine::Ref<ZBChestInMapDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
ScriptableStatueDataDefinitionList* ScriptableStatueDataDefinitionList::Get() {
    static engine::Ref<ScriptableStatueDataDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
ZBScriptableBonus3DMapDataDefinitionList* ZBScriptableBonus3DMapDataDefinitionList::Get() {
    static engine::Ref<ZBScriptableBonus3DMapDataDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
ZBScriptableBarrierMapDataDefinitionList* ZBScriptableBarrierMapDataDefinitionList::Get() {
    static engine::Ref<ZBScriptableBarrierMapDataDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBChestInMapDefinition* ZBChestInMapDefinition::GetChestInMap(std::string_view chestId) {
    if (const ZBChestInMapDefinitionList* list = ZBChestInMapDefinitionList::Get())
        for (const engine::Ref<ZBChestInMapDefinition>& entry : list->chestInMapDefinitions)
            if (ZBChestInMapDefinition* chest = entry.Get(); chest && chest->Id == chestId) return chest;
    engine::Log::Info("Requested chest_map: " + std::string(chestId) + " , but not found on the ChestInMap List");
    return nullptr;
}

ScriptableStatueData* ScriptableStatueData::GetStatueInMap(std::string_view id) {
    ScriptableStatueData* found = nullptr;
    if (const ScriptableStatueDataDefinitionList* list = ScriptableStatueDataDefinitionList::Get()) {
        for (const engine::Ref<ScriptableStatueData>& entry : list->statueInMapDefinitions) {
            ScriptableStatueData* statue = entry.Get();
            if (!statue) {
                engine::Log::Error("Statue with id " + std::string(id) + "is null in statueInMapDefinitions");
                continue;
            }
            if (statue->statueId == id) found = statue;
        }
    }
    if (!found)
        engine::Log::Warning("Requested statue in map: " + std::string(id) +
                             " , but not found on the Statues/Data/Resources folder");
    return found;
}

ScriptableBonus3DMapData* ScriptableBonus3DMapData::GetBonusInMap(std::string_view id) {
    ScriptableBonus3DMapData* found = nullptr;
    if (const ZBScriptableBonus3DMapDataDefinitionList* list = ZBScriptableBonus3DMapDataDefinitionList::Get())
        for (const engine::Ref<ScriptableBonus3DMapData>& entry : list->bonus3DMapDefinitions)
            if (ScriptableBonus3DMapData* bonus = entry.Get(); bonus && bonus->bonusInMapId == id) found = bonus;
    if (!found)
        engine::Log::Error("Requested bonus3D in map: " + std::string(id) +
                           " , but not found on the Bonus/Data/Resources folder");
    return found;
}

ScriptableBarrierData* ScriptableBarrierData::GetBarrierInMap(std::string_view id) {
    ScriptableBarrierData* found = nullptr;
    if (const ZBScriptableBarrierMapDataDefinitionList* list = ZBScriptableBarrierMapDataDefinitionList::Get()) {
        for (const engine::Ref<ScriptableBarrierData>& entry : list->barrierAssetList) {
            ScriptableBarrierData* barrier = entry.Get();
            if (!barrier) {
                engine::Log::Error("barrier with id " + std::string(id) + "is null in barrierAssetList");
                continue;
            }
            if (barrier->barrierId == id) found = barrier;
        }
    }
    if (!found)
        engine::Log::Error("Requested Barrier in map: " + std::string(id) +
                           " , but not found on the Barrier/Data/Resources folder");
    return found;
}
