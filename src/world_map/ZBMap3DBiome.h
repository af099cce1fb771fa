#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ScriptableLevelData.h"
#include "world_map/ZBMap3DItem.h"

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
    int newStarsGrants = 0;  // stand-in: how often the grant of pending stars was started

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, mainLevelsData2);
        ZB_FIELD(v, optionalLevels);
        ZB_FIELD(v, biomeIndexOnActiveList);
        ZB_FIELD(v, mainLevels3DBtns);
        ZB_FIELD(v, chest3DBtns);
        ZB_FIELD(v, statues);
        ZB_FIELD(v, bonusIslands);
        ZB_FIELD(v, barriers);
    }

    // Started as a routine of the island in the map; the stand-in only counts it.
    void GiveNewStarsIfNedeed() { ++newStarsGrants; }
};
