#include "world_map/ZBMap3DController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"

ZB_REGISTER_COMPONENT(ZBMap3DController);

namespace {

// Position of the level among the island's visible main levels, or -1.
int VisibleIndex(const ZBMap3DBiome& biome, const ScriptableLevelData* level) {
    const std::vector<ScriptableLevelData*> visible = biome.GetVisibleMainLevels();
    for (size_t k = 0; k < visible.size(); ++k)
        if (visible[k] == level) return static_cast<int>(k);
    return -1;
}

ZBMap3DLevel* MainButton(const ZBMap3DBiome& biome, int k) {
    if (k < 0 || k >= static_cast<int>(biome.mainLevels3DBtns.size())) return nullptr;
    return biome.mainLevels3DBtns[static_cast<size_t>(k)].Get();
}

bool IslandHolds(const ZBMap3DBiome& biome, const ScriptableLevelData* level) {
    if (VisibleIndex(biome, level) >= 0) return true;
    for (const auto& bonus : biome.bonusIslands)
        if (bonus)
            for (const auto& button : bonus->levels3DBtns)
                if (button && button->levelData.Get() == level) return true;
    return false;
}

template <class Item, class Data, class List>
Item* FindIn(const List& items, const Data* data, engine::Ref<Data> Item::*field) {
    if (!data) return nullptr;
    for (const auto& item : items)
        if (item && (item.Get()->*field).Get() == data) return item.Get();
    return nullptr;
}

}  // namespace

ZBMap3DBiome* ZBMap3DController::GetCurrentBiome() {
    if (instantiatedBiomes.empty()) return nullptr;
    const auto last = static_cast<int32_t>(instantiatedBiomes.size()) - 1;
    if (currBiomeInstanceIndex > last || currBiomeInstanceIndex < 0) {
        engine::Log::Warning("Current island index " + std::to_string(currBiomeInstanceIndex) +
                             " is outside the map's islands; taking island " + std::to_string(last));
        currBiomeInstanceIndex = std::clamp(currBiomeInstanceIndex, 0, last);
    }
    return instantiatedBiomes[static_cast<size_t>(currBiomeInstanceIndex)].Get();
}

ZBMap3DLevel* ZBMap3DController::GetLevelButtonInAllBiome(const ScriptableLevelData* level) const {
    for (const auto& biome : instantiatedBiomes) {
        if (!biome) continue;
        if (ZBMap3DLevel* found = FindIn(biome->mainLevels3DBtns, level, &ZBMap3DLevel::levelData)) return found;
        for (const auto& bonus : biome->bonusIslands)
            if (bonus)
                if (ZBMap3DLevel* found = FindIn(bonus->levels3DBtns, level, &ZBMap3DLevel::levelData)) return found;
    }
    return nullptr;
}

ZBMap3DLevel* ZBMap3DController::GetLevelButtonInAllBiomeById(int32_t idx) const {
    const auto matches = [idx](const engine::Ref<ZBMap3DLevel>& button) {
        return button && button->levelData && button->levelData->idx == idx;
    };
    for (const auto& biome : instantiatedBiomes) {
        if (!biome) continue;
        for (const auto& button : biome->mainLevels3DBtns)
            if (matches(button)) return button.Get();
        for (const auto& bonus : biome->bonusIslands)
            if (bonus)
                for (const auto& button : bonus->levels3DBtns)
                    if (matches(button)) return button.Get();
    }
    return nullptr;
}

ZBMap3DLevel* ZBMap3DController::TryGetNextLevelBtnFromLevel(const ScriptableLevelData& level, bool& sameIsland) {
    sameIsland = false;
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    const ScriptableLevelData* next = list ? list->GetNextLevelFrom(level.levelId, level.isMainLevel) : nullptr;
    ZBMap3DBiome* current = GetCurrentBiome();
    ZBMap3DLevel* button = nullptr;
    if (next && current && next->isMainLevel) {
        if (ZBMap3DLevel* here = MainButton(*current, VisibleIndex(*current, next))) {
            button = here;
            sameIsland = true;
        } else {
            const size_t after = static_cast<size_t>(currBiomeInstanceIndex) + 1;
            ZBMap3DBiome* nextIsland = after < instantiatedBiomes.size() ? instantiatedBiomes[after].Get() : nullptr;
            button = nextIsland ? MainButton(*nextIsland, VisibleIndex(*nextIsland, next)) : nullptr;
            ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
            const ZBPlayerLevelProgression* record =
                button && profile ? profile->GetLevelProgress(next->levelId, false) : nullptr;
            if (record && record->unlocked) nextIsland->needUnlockAnim = true;
        }
    } else if (next && current) {
        if (ZB3DMapBonus* bonus = current->GetOptionalIslandByLevel(next)) {
            button = FindIn(bonus->levels3DBtns, next, &ZBMap3DLevel::levelData);
            sameIsland = button != nullptr;
        }
    }
    if (!button)
        engine::Log::Warning(
            "New unlocked level button was not found neither on the current or next island, is this the last level of "
            "the game? if not, check if the data for each island is correctly assigned");
    return button;
}

int32_t ZBMap3DController::GetLastLevelButtonUnlock() const {
    if (currBiomeInstanceIndex < 0 || currBiomeInstanceIndex >= static_cast<int32_t>(instantiatedBiomes.size()))
        return 0;
    const ZBMap3DBiome* biome = instantiatedBiomes[static_cast<size_t>(currBiomeInstanceIndex)].Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!biome || !profile) return 0;
    int32_t last = 0;
    for (size_t k = 0; k < biome->mainLevels3DBtns.size(); ++k) {
        const ZBMap3DLevel* button = biome->mainLevels3DBtns[k].Get();
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        const ZBPlayerLevelProgression* record = level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
        if (record && record->unlocked) last = static_cast<int32_t>(k);
    }
    return last;
}

bool ZBMap3DController::CompletedCurrBiomeMainGoals() {
    const ZBMap3DBiome* biome = GetCurrentBiome();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!biome || !profile || biome->mainLevelsData2.empty() || !biome->mainLevelsData2.back()) return false;
    const ZBPlayerLevelProgression* record = profile->GetLevelProgress(biome->mainLevelsData2.back()->levelId, false);
    return record && record->completed;
}

ZBMap3DChest* ZBMap3DController::GetChestBtnInAllBiome(const ZBChestInMapDefinition* chest) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZBMap3DChest* found = FindIn(biome->chest3DBtns, chest, &ZBMap3DChest::chestData)) return found;
    return nullptr;
}

ZB3DMapStatue* ZBMap3DController::GetStatueBtnInAllBiome(const ScriptableStatueData* statue) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZB3DMapStatue* found = FindIn(biome->statues, statue, &ZB3DMapStatue::statueData)) return found;
    return nullptr;
}

ZB3DMapBonus* ZBMap3DController::GetBonusBtnInAllBiome(const ScriptableBonus3DMapData* bonus) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZB3DMapBonus* found = FindIn(biome->bonusIslands, bonus, &ZB3DMapBonus::bonusData)) return found;
    return nullptr;
}

ZBMap3DBarrier* ZBMap3DController::GetBarrierBtnInAllBiome(const ScriptableBarrierData* barrier) const {
    for (const auto& biome : instantiatedBiomes)
        if (biome)
            if (ZBMap3DBarrier* found = FindIn(biome->barriers, barrier, &ZBMap3DBarrier::barrierData)) return found;
    return nullptr;
}

void ZBMap3DController::Init(bool /*needToMoveCamera*/) {
    ++inits;
    state = Map3DStates::SelectingBiome;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) {
        for (size_t i = 0; i < instantiatedBiomes.size(); ++i)
            if (ZBMap3DBiome* biome = instantiatedBiomes[i].Get())
                biome->Init(static_cast<int32_t>(i), *profile, showPurpleStarWithPerfect);
        const ScriptableLevelData* reference = ZBAppContext::Current().lastPlayedLevel.Get();
        if (!reference)
            if (const ScriptableActiveLevels* list = ScriptableActiveLevels::Get()) {
                const int last = std::max(profile->GetLastUnlockedLevelIdx(), 0);
                if (last < static_cast<int>(list->levels.size()))
                    reference = list->levels[static_cast<size_t>(last)].Get();
            }
        for (size_t i = 0; reference && i < instantiatedBiomes.size(); ++i)
            if (instantiatedBiomes[i] && IslandHolds(*instantiatedBiomes[i], reference)) {
                currBiomeInstanceIndex = static_cast<int32_t>(i);
                break;
            }
    }
    ZB3DWorldMenuController::LEVELES_WAS_LOADED = true;
    OpenCurrBiomeMainLevels();
}

void ZBMap3DController::OpenCurrBiomeMainLevels() {
    state = Map3DStates::SelectingLevel;
    for (size_t i = 0; i < instantiatedBiomes.size(); ++i)
        if (ZBMap3DBiome* biome = instantiatedBiomes[i].Get())
            biome->isOpen = static_cast<int32_t>(i) == currBiomeInstanceIndex;
}

void ZBMap3DController::OpenChest(ZBMap3DChest* chest) {
    if (chest) chest->openingStarted = true;
}

void ZBMap3DController::PanelShow() {
    ++panelShows;
    if (openFromMap) {
        isFullyOpen = true;
        state = Map3DStates::SelectingLevel;
    }
}

void ZBMap3DController::SetNavigationLock(bool isLocked, bool lockLevelsNavitation,
                                          const std::vector<int32_t>& activeLevelIndexExceptions) {
    Init(false);
    isBiomeNavigationLocked = isLocked;
    isLevelsSelectionLocked = lockLevelsNavitation;
    ZBMap3DBiome* biome = GetCurrentBiome();
    if (!biome) {
        engine::Log::Warning("Trying to set navigation lock in map, but there is no current island");
        return;
    }
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    for (const auto& button : biome->mainLevels3DBtns) {
        const ScriptableLevelData* level = button ? button->levelData.Get() : nullptr;
        if (!level) continue;
        const ZBPlayerLevelProgression* record = profile ? profile->GetLevelProgress(level->levelId, false) : nullptr;
        if (!record || !record->unlocked) continue;
        const bool excepted = std::find(activeLevelIndexExceptions.begin(), activeLevelIndexExceptions.end(),
                                        level->idx) != activeLevelIndexExceptions.end();
        button->selectionBlocked = lockLevelsNavitation && !excepted;
    }
}
