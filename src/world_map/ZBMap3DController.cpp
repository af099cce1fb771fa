#include "world_map/ZBMap3DController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZBDragCamera.h"

ZB_REGISTER_COMPONENT(ZBMap3DController);

namespace {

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
    if (state == Map3DStates::Inactive) state = Map3DStates::SelectingBiome;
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
