// The main menu's side of the scripted targets inside the map's building panels (the Map tab's
// buildings sheet answers for the statue, chest and barrier skips).

#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "profile/ZBEventTargetInfo.h"
#include "events/ZBEventTargetMapBuildings.h"
#include "menus/ZBMapBuildingPanels.h"
#include "menus/ZBMapBuildingsBar.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"

namespace {

using Tile = ZBMapBuildingsBar::Tile;

// Picks as the bar does, the first living entry, so a target and the sheet speak of the same
// building.
template <class T, class List>
const T* FirstDefinition(const List* list, std::vector<engine::Ref<T>> List::*field) {
    if (!list) return nullptr;
    for (const engine::Ref<T>& ref : list->*field)
        if (const T* t = ref.Get()) return t;
    return nullptr;
}

// Whether the sheet's panel for that tile offers a skip now; read only, as a target must.
bool OffersSkip(Tile tile, ZBPlayerProfile& profile) {
    // The panel reading is called directly, not through the bar's ViewOf, because ViewOf advances
    // the building first and may write the profile.
    const int64_t now = ZBTime::NowMillis();
    switch (tile) {
        case Tile::Statue:
            if (const auto* s = FirstDefinition(ScriptableStatueDataDefinitionList::Get(),
                                                &ScriptableStatueDataDefinitionList::statueInMapDefinitions))
                return ZBMapBuildingPanels::Statue(profile, *s, now).skipButton;
            return false;
        case Tile::Chest:
            if (const auto* c = FirstDefinition(ZBChestInMapDefinitionList::Get(),
                                                &ZBChestInMapDefinitionList::chestInMapDefinitions))
                return ZBMapBuildingPanels::Chest(profile, *c, now).skipButton;
            return false;
        case Tile::Barrier:
            if (const auto* b = FirstDefinition(ZBScriptableBarrierMapDataDefinitionList::Get(),
                                                &ZBScriptableBarrierMapDataDefinitionList::barrierAssetList))
                return ZBMapBuildingPanels::Barrier(profile, *b, now).skipButton;
            return false;
        // The bridge lands here: SkipButton maps no target to it.
        default:
            return false;
    }
}

// Gives the button's transform only while it would really act as the skip of the building asked
// for; nullptr means there is no such target now.
engine::Transform* SkipButton(EventTargetTypes kind) {
    Tile tile{};
    switch (kind) {
        case EventTargetTypes::Map_Statue_SkipBtn: tile = Tile::Statue; break;
        case EventTargetTypes::Map_Chest_SkipBtn: tile = Tile::Chest; break;
        case EventTargetTypes::Map_barrier_skipBtn: tile = Tile::Barrier; break;
        default: return nullptr;
    }
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    const ZBMapBuildingsBar* bar = menu ? menu->mapBuildingsBar.Get() : nullptr;
    // All buildings share one action button, so the open tile must match. Asking for the chest's
    // skip (1) while the statue's panel (0) is open gives nullptr.
    if (!bar || bar->open != static_cast<int>(tile)) return nullptr;
    const engine::GameObject* panel = bar->infoPanel.Get();
    ZBUIButton* action = bar->infoAction.Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // activeInHierarchy also fails when a parent of the panel is hidden, which the panel's own
    // flag wouldn't tell.
    if (!panel || !panel->activeInHierarchy() || !action || !profile || !OffersSkip(tile, *profile)) return nullptr;
    // The panel's one action button is its skip while the building waits.
    return action->transform();
}

// The constant exists for its initialiser, which installs the hook during static initialisation;
// nothing reads the value.
[[maybe_unused]] const bool kInstalled = ZBMapTargetHooks::Install({.buildingSkipButton = SkipButton});

}  // namespace
