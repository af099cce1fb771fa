/*
 * Finds levels in the ordered level list by id, by scene path or by the place after another level.
 * The lookups scan from the front and skip references that resolve to null, so the first match
 * wins and the order of the list is part of its meaning. ValidateLevels ties that order to the
 * levels themselves by writing each position into idx.
 */
#include "profile/ScriptableActiveLevels.h"

#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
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

// Without the IsSet test an empty path would match the first level that has no scene.
ScriptableLevelData* ScriptableActiveLevels::GetLevelDataByScenePath(std::string_view path) const {
    for (const auto& ref : levels)
        if (ScriptableLevelData* level = ref.Get();
            level && level->sceneRef.IsSet() && level->sceneRef.scenePath == path)
            return level;
    return nullptr;
}

ScriptableLevelData* ScriptableActiveLevels::GetLevelDataByScenePath(std::string_view levelScenePath,
                                                                   int /*challengeIndex*/) {
    const ScriptableActiveLevels* list = Get();
    return list ? list->GetLevelDataByScenePath(levelScenePath) : nullptr;
}

// Only the direct neighbour counts; a neighbour of the wrong kind is not skipped to reach a later
// one. With ids A, B, A, C, where C is a main level and B is not, asking for the main level after
// A passes over B at i = 0 and returns C at i = 2.
ScriptableLevelData* ScriptableActiveLevels::GetNextLevelFrom(std::string_view levelId, bool isMainLevel) const {
    // Written as i + 1 because size() - 1 would wrap around on an empty list. The last entry has
    // no neighbour, so it is never tried.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        const ScriptableLevelData* level = levels[i].Get();
        if (!level || level->levelId != levelId) continue;
        ScriptableLevelData* next = levels[i + 1].Get();
        if (next && next->isMainLevel == isMainLevel) return next;
    }
    return nullptr;
}

// Resolved assets are compared, not ids: empty entries are no duplicates, and two assets sharing a
// levelId go unreported. One level at 0, 2 and 5 gives a line for each pair, three in all.
void ScriptableActiveLevels::ValidateLevels() {
    std::string lines;
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j)
            if (levels[i].Get() && levels[i].Get() == levels[j].Get())
                lines += " CAREFULL!, you have the same level applied two times on the scriptableActiveLevels : index: " +
                         std::to_string(i) + " and: " + std::to_string(j) + ".\n";
    if (!lines.empty())
        engine::Log::Warning("You have errors on the level assignment, too see full details click here \n" + lines);
    // A level listed twice keeps its later position, so one at 1 and 4 ends with idx 4.
    for (size_t i = 0; i < levels.size(); ++i)
        if (ScriptableLevelData* level = levels[i].Get()) level->idx = static_cast<int32_t>(i);
}

ScriptableLevelData* ScriptableActiveLevels::FindLevel(std::string_view levelIdOrScenePath) const {
    // The id is tried first, so a text that is one level's id and another's scene path picks the
    // level with the id.
    if (ScriptableLevelData* level = GetLevelData(levelIdOrScenePath)) return level;
    return GetLevelDataByScenePath(levelIdOrScenePath);
}

std::string ScriptableActiveLevels::LevelScene(std::string_view levelIdOrScenePath, std::string otherwise) {
    const auto* levels = engine::Resources::Load<ScriptableActiveLevels>(kResourceName);
    const ScriptableLevelData* level = levels ? levels->FindLevel(levelIdOrScenePath) : nullptr;
    // A level found by its id may still have no scene, and then the fallback is returned as well.
    return level && level->sceneRef.IsSet() ? level->sceneRef.scenePath : otherwise;
}
