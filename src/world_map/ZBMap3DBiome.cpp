#include "world_map/ZBMap3DBiome.h"

#include "core/ZBDebug.h"
#include "engine/serialize/Register.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBMap3DBiome);

namespace {

bool Holds(const std::vector<engine::Ref<ZBMap3DLevel>>& buttons, const ScriptableLevelData* level) {
    for (const auto& button : buttons)
        if (button && button->levelData.Get() == level) return true;
    return false;
}

}  // namespace

void ZBMap3DBiome::Init(int32_t indexOnActiveList, ZBPlayerProfile& profile, bool showPurpleStarWithPerfect) {
    biomeIndexOnActiveList = indexOnActiveList;
    const std::vector<ScriptableLevelData*> visible = GetVisibleMainLevels();
    for (size_t k = 0; k < mainLevels3DBtns.size(); ++k) {
        ZBMap3DLevel* button = mainLevels3DBtns[k].Get();
        if (!button) continue;
        if (k < visible.size()) button->levelData = visible[k];
        button->Init(profile, showPurpleStarWithPerfect);
    }
    for (const auto& bonus : bonusIslands)
        if (bonus)
            for (const auto& button : bonus->levels3DBtns)
                if (button) button->Init(profile, showPurpleStarWithPerfect);
    const ZBMap3DLevel* first = mainLevels3DBtns.empty() ? nullptr : mainLevels3DBtns.front().Get();
    if (first && first->levelData && first->currentState != levelState::notAvailable &&
        first->currentState != levelState::locked)
        isUnlock = true;
}

std::vector<ScriptableLevelData*> ZBMap3DBiome::GetVisibleMainLevels() const {
    std::vector<ScriptableLevelData*> visible;
    for (const auto& level : mainLevelsData2)
        if (level && !level->Hidden) visible.push_back(level.Get());
    return visible;
}

ZBMap3DLevel* ZBMap3DBiome::GetLastUnlockedMainLevel(ZBPlayerProfile& profile) const {
    ZBMap3DLevel* last = nullptr;
    for (const auto& button : mainLevels3DBtns) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
        if (record && record->unlocked) last = button.Get();
    }
    if (!last && !mainLevels3DBtns.empty()) last = mainLevels3DBtns.front().Get();
    return last;
}

bool ZBMap3DBiome::IsIslandComplete(ZBPlayerProfile& profile) const {
    for (const auto& button : mainLevels3DBtns) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, false);
        if (!record || !record->completed) return false;
    }
    return true;
}

ZBMap3DChest* ZBMap3DBiome::GetFirstUnlockedChest() const {
    for (const auto& chest : chest3DBtns)
        if (chest && chest->isChestReadyToStartUnlockTime && !chest->claimed) return chest.Get();
    ZBDebug::New("ZBMap3DBiome").Warn("Looking for first availableChest but no chest was found");
    return nullptr;
}

ZB3DMapBonus* ZBMap3DBiome::GetOptionalIslandByLevel(const ScriptableLevelData* level) const {
    if (!level) return nullptr;
    for (const auto& bonus : bonusIslands)
        if (bonus && Holds(bonus->levels3DBtns, level)) return bonus.Get();
    return nullptr;
}
