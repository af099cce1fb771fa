#include "profile/ScriptableActiveLevels.h"

#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/Register.h"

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

std::string ScriptableActiveLevels::LevelScene(std::string_view levelIdOrScenePath, std::string otherwise) {
    const auto* levels = engine::Resources::Load<ScriptableActiveLevels>(kResourceName);
    const ScriptableLevelData* level = levels ? levels->FindLevel(levelIdOrScenePath) : nullptr;
    return level && level->sceneRef.IsSet() ? level->sceneRef.scenePath : otherwise;
}
