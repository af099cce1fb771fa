#include "profile/catalogue/ZBActiveIslandsScriptable.h"

#include <cctype>
#include <cstdio>

#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestScriptable.h"
#include "profile/ZBUpgradeData.h"
#include "world_map/ZBMap3DBiome.h"

ZB_REGISTER_ASSET(ZBMap3DBiomeData);
ZB_REGISTER_ASSET(ZBActiveIslandsScriptable);
ZB_REGISTER_ASSET(ZBBiomeData);
ZB_REGISTER_ASSET(ZBBiomesDataList);

namespace {

bool Holds(const std::vector<engine::Ref<ScriptableLevelData>>& levels, const ScriptableLevelData* level) {
    for (const auto& ref : levels)
        if (ref.Get() == level) return true;
    return false;
}

bool HoldsId(const std::vector<engine::Ref<ScriptableLevelData>>& levels, std::string_view levelId) {
    for (const auto& ref : levels)
        if (const ScriptableLevelData* level = ref.Get(); level && level->levelId == levelId) return true;
    return false;
}

}  // namespace

std::string ZBLevelAnalyticsId(int32_t islandIndex, std::string_view islandAnalyticsId, int32_t levelIndex,
                               std::string_view levelId) {
    char island[16], level[16];
    std::snprintf(island, sizeof island, "%02d", islandIndex);
    std::snprintf(level, sizeof level, "%02d", levelIndex);
    return std::string(island) + "_" + std::string(islandAnalyticsId) + "-" + level + "_" + std::string(levelId);
}

void ZBMap3DBiomeData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, biomeName);
    ZB_FIELD(v, analyticsId);
    ZB_FIELD(v, assignedTemplate);
    ZB_FIELD(v, intId);
    ZB_FIELD(v, questGod);
    ZB_FIELD(v, mainLevels);
    ZB_FIELD(v, testLevels);
}

std::vector<engine::Ref<ZBMap3DBiomeData>> ZBMap3DBiomeData::GetBiomes() {
    const ZBActiveIslandsScriptable* list = ZBActiveIslandsScriptable::Get();
    return list ? list->biomes : std::vector<engine::Ref<ZBMap3DBiomeData>>{};
}

ZBMap3DBiomeData* ZBMap3DBiomeData::GetBiomeForLevel(std::string_view levelId) {
    const ZBActiveIslandsScriptable* list = ZBActiveIslandsScriptable::Get();
    if (!list) return nullptr;
    for (const auto& ref : list->biomes) {
        ZBMap3DBiomeData* biome = ref.Get();
        if (!biome) continue;
        // Its test levels too: off the player's list, they still play on that island.
        if (HoldsId(biome->mainLevels, levelId) || HoldsId(biome->testLevels, levelId)) return biome;
        if (const ZBMap3DBiome* island = biome->assignedTemplate.Get())
            for (const OptionalLevels& optional : island->optionalLevels)
                if (HoldsId(optional.levelData, levelId)) return biome;
    }
    return nullptr;
}

void ZBMap3DBiomeData::ValidateBiome(std::string_view assetName) {
    if (analyticsId.empty()) {
        analyticsId = std::string(assetName);
        for (char& c : analyticsId) {
            if (c == ' ') c = '_';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    const ZBMap3DBiome* island = assignedTemplate.Get();
    mainLevels = island ? island->mainLevelsData2 : std::vector<engine::Ref<ScriptableLevelData>>{};
}

ZBActiveIslandsScriptable* ZBActiveIslandsScriptable::Get() {
    static engine::Ref<ZBActiveIslandsScriptable> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBMap3DBiome* ZBActiveIslandsScriptable::GetBiomeTemplateForLevel(const ScriptableLevelData* levelToSearch) const {
    if (levelToSearch) {
        for (const auto& ref : biomes) {
            const ZBMap3DBiomeData* biome = ref.Get();
            ZBMap3DBiome* island = biome ? biome->assignedTemplate.Get() : nullptr;
            if (!island) continue;
            if (Holds(island->mainLevelsData2, levelToSearch) || Holds(biome->testLevels, levelToSearch)) return island;
            for (const OptionalLevels& optional : island->optionalLevels)
                if (Holds(optional.levelData, levelToSearch)) return island;
        }
    }
    engine::Log::Warning("Searching island for level: " + (levelToSearch ? levelToSearch->ToString() : std::string()) +
                         " but was not found anywhere");
    return nullptr;
}

int32_t ZBActiveIslandsScriptable::GetAllOwnedStarsForIslandActiveIndex(int32_t activeIndex,
                                                                        bool ignoreHiddenLevels) const {
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    return profile ? GetAllOwnedStarsForIslandActiveIndex(*profile, activeIndex, ignoreHiddenLevels) : 0;
}

int32_t ZBActiveIslandsScriptable::GetAllOwnedStarsForIslandActiveIndex(ZBPlayerProfile& profile, int32_t activeIndex,
                                                                        bool ignoreHiddenLevels) const {
    const ZBMap3DBiomeData* biome = biomes.at(static_cast<size_t>(activeIndex)).Get();
    if (!biome) return 0;
    int32_t stars = 0;
    for (const auto& ref : biome->mainLevels) {
        const ScriptableLevelData* level = ref.Get();
        if (!level || (ignoreHiddenLevels && level->Hidden)) continue;
        if (const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false))
            stars += record->stars;
    }
    return stars;
}

int32_t ZBActiveIslandsScriptable::GetIndex(const ZBMap3DBiomeData* data) const {
    for (size_t i = 0; i < biomes.size(); ++i)
        if (biomes[i].Get() == data) return static_cast<int32_t>(i);
    return -1;
}

ScriptableLevelData* ZBActiveIslandsScriptable::NextLevelInChain(const ScriptableLevelData& level) {
    // Quiet when missing: a level fixture has a list and no islands.
    const auto* list = engine::Resources::Load<ScriptableActiveLevels>(ScriptableActiveLevels::kResourceName);
    if (!list) return nullptr;
    if (level.isMainLevel) {
        bool passed = false;
        for (const auto& ref : list->levels) {
            ScriptableLevelData* entry = ref.Get();
            if (!entry) continue;
            if (passed && entry->isMainLevel) return entry;
            if (entry == &level) passed = true;
        }
        return nullptr;
    }
    if (const auto* islands = engine::Resources::Load<ZBActiveIslandsScriptable>(kResourceName))
        for (const auto& biome : islands->biomes) {
            const ZBMap3DBiome* island = biome ? biome->assignedTemplate.Get() : nullptr;
            if (!island) continue;
            for (const OptionalLevels& optional : island->optionalLevels)
                for (size_t i = 0; i < optional.levelData.size(); ++i)
                    if (optional.levelData[i].Get() == &level)
                        return i + 1 < optional.levelData.size() ? optional.levelData[i + 1].Get() : nullptr;
        }
    return list->GetNextLevelFrom(level.levelId, false);
}

void ZBActiveIslandsScriptable::ValidateIslands(ScriptableActiveLevels& levelList) const {
    std::vector<engine::Ref<ScriptableLevelData>> levels;
    for (size_t i = 0; i < biomes.size(); ++i) {
        const ZBMap3DBiomeData* biome = biomes[i].Get();
        if (!biome) {
            engine::Log::Warning("Found empty field in islands list at position " + std::to_string(i));
            continue;
        }
        const ZBMap3DBiome* island = biome->assignedTemplate.Get();
        if (!island) {
            engine::Log::Warning("Unable to get levels data for island " + biome->biomeName);
            continue;
        }
        for (size_t j = 0; j < island->mainLevelsData2.size(); ++j) {
            ScriptableLevelData* level = island->mainLevelsData2[j].Get();
            if (!level) continue;
            level->fullAnalyticsId = ZBLevelAnalyticsId(static_cast<int32_t>(i), biome->analyticsId,
                                                        static_cast<int32_t>(j), level->levelId);
            levels.emplace_back(level);
        }
        for (const OptionalLevels& optional : island->optionalLevels)
            for (const auto& ref : optional.levelData)
                if (ref.Get()) levels.push_back(ref);
    }
    levelList.levels = std::move(levels);
}

void ZBBiomeData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, nameLocalizedString);
    ZB_FIELD(v, id);
    ZB_FIELD(v, biomeName);
    ZB_FIELD(v, biomeBackground);
    ZB_FIELD(v, biomeDetailBackground);
    ZB_FIELD(v, biomePawnFloorTemplate);
    ZB_FIELD(v, LevelFrom);
    ZB_FIELD(v, upgrades);
}

ZBBiomesDataList* ZBBiomesDataList::Get() {
    static engine::Ref<ZBBiomesDataList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}
