#include "profile/ScriptableActiveLevels.h"

#include "core/ZBUtils.h"

ZB_REGISTER_ASSET(ScriptableActiveLevels);

namespace {
engine::Ref<ScriptableActiveLevels> cache;
}

ScriptableActiveLevels* ScriptableActiveLevels::Get() { return ZBUtils::GetAsset(cache, kResourceName); }

ScriptableLevelData* ScriptableActiveLevels::GetLevelData(std::string_view levelId) const {
    for (const auto& ref : levels)
        if (ScriptableLevelData* level = ref.Get(); level && level->levelId == levelId) return level;
    return nullptr;
}

ScriptableLevelData* ScriptableActiveLevels::GetLevelDataByScenePath(std::string_view path) const {
    for (const auto& ref : levels)
        if (ScriptableLevelData* level = ref.Get();
            level && level->sceneRef.IsSet() && level->sceneRef.scenePath == path)
            return level;
    return nullptr;
}

ScriptableLevelData* ScriptableActiveLevels::FindLevel(std::string_view levelIdOrScenePath) const {
    if (ScriptableLevelData* level = GetLevelData(levelIdOrScenePath)) return level;
    return GetLevelDataByScenePath(levelIdOrScenePath);
}
