/*
 * Finds the transforms of things on the 3D world map, reaching the map through the menu in the
 * event context. MapTarget picks the search by kind: by definition across all instantiated
 * islands, by progress or index on the current island, or through a hook for the skip buttons in
 * building panels. Hooks are gathered by Install into one shared set, but MapTarget reads the set
 * its context points to. Null is the answer wherever a link or an item is missing.
 */
#include "events/ZBEventTargetMapBuildings.h"

#include <string>

#include "core/ZBDebug.h"
#include "engine/core/Transform.h"
#include "profile/ZBEventContext.h"
#include "profile/ZBEventTargetInfo.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DBonusIsland.h"
#include "world_map/ZBMap3DController.h"

namespace {

using T = EventTargetTypes;

// Uses the same channel name as the code that resolves the other targets, so messages from both
// appear together.
const ZBDebug& Channel() {
    static const ZBDebug channel = ZBDebug::New("ZBEventTargetInfo");
    return channel;
}

// Any missing link from the menu to the map gives null, so callers check once instead of at each
// step.
ZBMap3DController* Map(const ZBEventContext& ctx) {
    const ZBUiMenuController* menu = ctx.menu.Get();
    const ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr;
    return world ? world->map3DController.Get() : nullptr;
}

// The first item over the islands in order whose bound definition is `wanted`.
template <class Item, class Definition>
Item* Find(const ZBMap3DController& map, std::vector<engine::Ref<Item>> ZBMap3DBiome::*list,
           engine::Ref<Definition> Item::*field, const Definition* wanted) {
    // Without this test a null `wanted` would equal the empty definition of an unbound item, and
    // that item would be returned as a match.
    if (!wanted) return nullptr;
    // The first match wins, so if two items share a definition, the one on the earlier island is
    // returned.
    for (const auto& island : map.instantiatedBiomes)
        if (island)
            for (const auto& item : island.Get()->*list)
                if (item && (item.Get()->*field).Get() == wanted) return item.Get();
    return nullptr;
}

// A camera target left unset in data: the item is where the shot should look.
template <class Item>
engine::Transform* ZoomTargetOf(Item& item, bool zoom) {
    engine::Transform* target = zoom ? item.cinematicCameraTargetTransform.Get() : nullptr;
    return target ? target : item.transform();
}

// Logs the missing island itself, so callers return null without a second message.
ZBMap3DBiome* CurrentIsland(ZBMap3DController& map) {
    ZBMap3DBiome* island = map.GetCurrentBiome();
    if (!island) Channel().Error("map3dcontroller.CurrIsland is null");
    return island;
}

// A missing profile is treated like an island with no unlocked main level: both log the same
// error.
engine::Transform* LastUnlockedLevel(ZBMap3DController& map, ZBPlayerProfile* profile) {
    ZBMap3DBiome* island = CurrentIsland(map);
    if (!island) return nullptr;
    ZBMap3DLevel* level = profile ? island->GetLastUnlockedMainLevel(*profile) : nullptr;
    if (!level) {
        Channel().Error("lastUnlockedMainLevel is null");
        return nullptr;
    }
    return level->transform();
}

// The index counts within the current island, not over the whole map. With four buttons, 0 to 3
// are looked up, while 4, -1 or an empty slot logs the index and returns null.
engine::Transform* MainLevelAt(ZBMap3DController& map, int32_t index) {
    ZBMap3DBiome* island = CurrentIsland(map);
    if (!island) return nullptr;
    const auto& buttons = island->mainLevels3DBtns;
    ZBMap3DLevel* level =
        index >= 0 && static_cast<size_t>(index) < buttons.size() ? buttons[static_cast<size_t>(index)].Get() : nullptr;
    if (!level) {
        Channel().Error("level of index: " + std::to_string(index) + " is null");
        return nullptr;
    }
    return level->transform();
}

// The index selects an entry of the profile's progress list, whose definition is then searched for
// on the map. Index 2 means the profile's third entry, wherever that bridge stands among the
// islands.
engine::Transform* BridgeByProgressIndex(const ZBMap3DController& map, const ZBPlayerProfile* profile, int32_t idx) {
    if (!profile || idx < 0 || static_cast<size_t>(idx) >= profile->bonus3DInMapProgress.size()) return nullptr;
    const ScriptableBonus3DMapData* bridge =
        profile->bonus3DInMapProgress[static_cast<size_t>(idx)].assignedBonus3DInMap.Get();
    ZB3DMapBonus* b = Find(map, &ZBMap3DBiome::bonusesInMap, &ZB3DMapBonus::bonusData, bridge);
    return b ? b->transform() : nullptr;
}

}  // namespace

// Created on first use, so a namespace-scope initialiser in another file can call Install whatever
// order the files are initialised in.
ZBMapTargetHooks& ZBMapTargetHooks::Get() {
    static ZBMapTargetHooks hooks;
    return hooks;
}

bool ZBMapTargetHooks::Install(const ZBMapTargetHooks& hooks) {
    ZBMapTargetHooks& installed = Get();
    // An unset hook leaves the installed one in place, so several callers can each supply their
    // part. It also means a hook can't be removed through Install.
    if (hooks.buildingSkipButton) installed.buildingSkipButton = hooks.buildingSkipButton;
    return true;
}

// Narrower than MapTarget: the three skip button kinds resolve there but are false here, since
// they sit in panels and not in the map camera's view.
bool IsMapObjectTarget(EventTargetTypes type) {
    switch (type) {
        case T::Map_miniGameBtn:
        case T::Map_LastUnlockedLevel:
        case T::Map_FirstUnlockedChest:
        case T::Map_MainLevel_IndexOnIsland:
        case T::Map_Statue:
        case T::Map_Bonus_Island:
        case T::Map_Chest:
        case T::Map_Level:
        case T::Map_Normal_camera_position:
            return true;
        default:
            return false;
    }
}

engine::Camera* MapTargetView(const ZBEventContext& ctx) {
    const ZBMap3DController* map = Map(ctx);
    const ZBDragCamera* camera = map ? map->dragCamera.Get() : nullptr;
    return camera ? camera->menuCamera.Get() : nullptr;
}

engine::Transform* MapTarget(const ZBEventTargetInfo& info, const ZBEventContext& ctx) {
    ZBMap3DController* map = Map(ctx);
    if (!map) return nullptr;
    // An empty set to stand in when the context has none, so the code below can test the hook
    // itself without checking the pointer again.
    static const ZBMapTargetHooks kNone;
    const ZBMapTargetHooks& hooks = ctx.mapHooks ? *ctx.mapHooks : kNone;
    switch (info.targetType) {
        case T::Map_miniGameBtn:
            return BridgeByProgressIndex(*map, ctx.profile, info.miniGameBtnIdx);
        case T::Map_LastUnlockedLevel:
            return LastUnlockedLevel(*map, ctx.profile);
        case T::Map_FirstUnlockedChest: {
            // The island warns when it holds no such chest.
            ZBMap3DBiome* island = map->GetCurrentBiome();
            ZBMap3DChest* chest = island ? island->GetFirstUnlockedChest() : nullptr;
            return chest ? chest->transform() : nullptr;
        }
        case T::Map_MainLevel_IndexOnIsland:
            return MainLevelAt(*map, info.activeLevelIndex);
        case T::Map_Statue:
            // A record with no statue assigned ends at the same error, because Find returns null
            // for a null definition.
            if (ZB3DMapStatue* s = Find(*map, &ZBMap3DBiome::statues, &ZB3DMapStatue::statueData, info.targetStatue.Get()))
                return s->transform();
            Channel().Error("no more statues to upgrade");
            return nullptr;
        case T::Map_Chest:
            if (ZBMap3DChest* c = Find(*map, &ZBMap3DBiome::chest3DBtns, &ZBMap3DChest::chestData, info.targetChest.Get()))
                return ZoomTargetOf(*c, info.useChestZoomTarget);
            // The same words as for statues.
            Channel().Error("no more statues to upgrade");
            return nullptr;
        case T::Map_Level:
            if (ZBMap3DLevel* l =
                    Find(*map, &ZBMap3DBiome::mainLevels3DBtns, &ZBMap3DLevel::levelData, info.targetLevel.Get()))
                return ZoomTargetOf(*l, info.useZoomTarget);
            Channel().Error("no level found");
            return nullptr;
        // Searched by hand instead of through Find, and the cinematic target is preferred without
        // asking useZoomTarget, unlike levels and chests.
        case T::Map_Bonus_Island: {
            const ScriptableMap3DBonusIsland* wanted = info.targetBonusIsland.Get();
            for (const auto& biome : map->instantiatedBiomes) {
                // With no island named in the record every biome is skipped and the search ends at
                // the error below.
                if (!biome || !wanted) continue;
                for (const auto& island : biome->bonusIslands)
                    if (island && island->bonusIslandData.Get() == wanted) {
                        engine::Transform* shot = island->cinematicCameraTargetTransform.Get();
                        return shot ? shot : island->transform();
                    }
            }
            Channel().Error("bonusIsland is null");
            return nullptr;
        }
        case T::Map_Normal_camera_position: {
            const ZBDragCamera* camera = map->dragCamera.Get();
            return camera ? camera->normalPosition.Get() : nullptr;
        }
        // The panel is asked through the hook and may have no button to offer. The map check at
        // the top still applies, so without a map these give null too.
        case T::Map_Statue_SkipBtn:
        case T::Map_Chest_SkipBtn:
        case T::Map_barrier_skipBtn:
            return hooks.buildingSkipButton ? hooks.buildingSkipButton(info.targetType) : nullptr;
        default:
            return nullptr;
    }
}
