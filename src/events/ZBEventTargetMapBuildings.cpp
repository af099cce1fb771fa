#include "events/ZBEventTargetMapBuildings.h"

#include "core/ZBDebug.h"
#include "engine/core/Transform.h"
#include "events/ZBEventTargetInfo.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DController.h"

namespace {

const ZBDebug& Channel() {
    static const ZBDebug channel = ZBDebug::New("ZBEventTargetInfo");
    return channel;
}

ZBMap3DController* Map() {
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    const ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr;
    return world ? world->map3DController.Get() : nullptr;
}

// The first item over the islands in order whose bound definition is `wanted`.
template <class Item, class Definition>
Item* Find(const ZBMap3DController& map, std::vector<engine::Ref<Item>> ZBMap3DBiome::*list,
           engine::Ref<Definition> Item::*field, const Definition* wanted) {
    if (!wanted) return nullptr;
    for (const auto& island : map.instantiatedBiomes)
        if (island)
            for (const auto& item : island.Get()->*list)
                if (item && (item.Get()->*field).Get() == wanted) return item.Get();
    return nullptr;
}

}  // namespace

engine::Transform* MapBuildingTarget(const ZBEventTargetInfo& info) {
    ZBMap3DController* map = Map();
    if (!map) return nullptr;
    switch (info.targetType) {
        case EventTargetTypes::Map_Statue:
            if (ZB3DMapStatue* s = Find(*map, &ZBMap3DBiome::statues, &ZB3DMapStatue::statueData, info.targetStatue.Get()))
                return s->transform();
            Channel().Error("no more statues to upgrade");
            return nullptr;
        case EventTargetTypes::Map_Chest:
            if (ZBMap3DChest* c = Find(*map, &ZBMap3DBiome::chest3DBtns, &ZBMap3DChest::chestData, info.targetChest.Get()))
                return c->transform();
            // The same words as for statues.
            Channel().Error("no more statues to upgrade");
            return nullptr;
        case EventTargetTypes::Map_miniGameBtn: {
            const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
            const int idx = info.miniGameBtnIdx;
            if (!profile || idx < 0 || static_cast<size_t>(idx) >= profile->bonus3DInMapProgress.size()) return nullptr;
            const ScriptableBonus3DMapData* bridge =
                profile->bonus3DInMapProgress[static_cast<size_t>(idx)].assignedBonus3DInMap.Get();
            ZB3DMapBonus* b = Find(*map, &ZBMap3DBiome::bonusesInMap, &ZB3DMapBonus::bonusData, bridge);
            return b ? b->transform() : nullptr;
        }
        default:
            return nullptr;
    }
}
