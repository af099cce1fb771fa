#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"
#include "profile/ScriptableLevelData.h"
#include "world_map/ZBFreeGiftsStore.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBProfileUpgradesStore.h"

// One group of optional levels of an island.
struct OptionalLevels {
    std::vector<engine::Ref<ScriptableLevelData>> levelData;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, levelData); }
};

// An island of the world map, as a template the map builds. The level lists the catalogue
// reads and the items the map's searches walk; the map's own behaviour comes with the map.
class ZBMap3DBiome : public engine::Script {
    ZB_TYPE(ZBMap3DBiome, engine::Script)
public:
    std::vector<engine::Ref<ScriptableLevelData>> mainLevelsData2;
    std::vector<OptionalLevels> optionalLevels;
    int32_t biomeIndexOnActiveList = 0;
    std::vector<engine::Ref<ZBMap3DLevel>> mainLevels3DBtns;
    std::vector<engine::Ref<ZBMap3DChest>> chest3DBtns;
    std::vector<engine::Ref<ZB3DMapStatue>> statues;
    std::vector<engine::Ref<ZB3DMapBonus>> bonusIslands;
    std::vector<engine::Ref<ZBMap3DBarrier>> barriers;
    std::vector<engine::Ref<ZBProfileUpgradesStore>> upgradeStores;
    std::vector<engine::Ref<ZBFreeGiftsStore>> freeGifts;
    bool isOpen = false;
    bool isUnlock = false;
    bool needUnlockAnim = false;  // a level of this island opened while another was current
    int newStarsGrants = 0;       // stand-in: how often the grant of pending stars was started

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, mainLevelsData2);
        ZB_FIELD(v, optionalLevels);
        ZB_FIELD(v, biomeIndexOnActiveList);
        ZB_FIELD(v, mainLevels3DBtns);
        ZB_FIELD(v, chest3DBtns);
        ZB_FIELD(v, statues);
        ZB_FIELD(v, bonusIslands);
        ZB_FIELD(v, barriers);
        ZB_FIELD(v, upgradeStores);
        ZB_FIELD(v, freeGifts);
    }

    // Started as a routine of the island in the map; the stand-in only counts it.
    void GiveNewStarsIfNedeed() { ++newStarsGrants; }

    // Binds main button k to visible main level k and builds every level button from the
    // profile; buttons beyond the visible levels keep what they hold. The island is unlocked
    // once its first main level shows as open.
    void Init(int32_t indexOnActiveList, ZBPlayerProfile& profile, bool showPurpleStarWithPerfect);
    // The main levels not Hidden, in order.
    std::vector<ScriptableLevelData*> GetVisibleMainLevels() const;
    // The last main button whose level is open; the first button when none is (null only
    // without buttons).
    ZBMap3DLevel* GetLastUnlockedMainLevel(ZBPlayerProfile& profile) const;
    // Every main button's level won.
    bool IsIslandComplete(ZBPlayerProfile& profile) const;
    // The first chest whose countdown may run and that is not claimed; null with a warning.
    ZBMap3DChest* GetFirstUnlockedChest() const;
    // The first bonus island listing that level, or null.
    ZB3DMapBonus* GetOptionalIslandByLevel(const ScriptableLevelData* level) const;
};
