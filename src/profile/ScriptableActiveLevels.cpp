#include "profile/ScriptableActiveLevels.h"

#include "core/ZBUtils.h"

ZB_REGISTER_ASSET(ScriptableActiveLevels);

namespace {
engine::Ref<ScriptableActiveLevels> cache;
}

ScriptableActiveLevels* ScriptableActiveLevels::Get() { return ZBUtils::GetAsset(cache, kResourceName); }

ScriptableLevelData* ScriptableActiveLevels::GetLevelDataByScenePath(std::string_view path) const {
    for (const auto& ref : levels)
        if (ScriptableLevelData* level = ref.Get(); level && level->scenePath == path) return level;
    return nullptr;
}
