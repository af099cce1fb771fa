#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ScriptableLevelData.h"

// One group of optional levels of an island.
struct OptionalLevels {
    std::vector<engine::Ref<ScriptableLevelData>> levelData;

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, levelData); }
};

// An island of the world map, as a template the map builds. Only the level lists the
// catalogue reads so far; the map's own behaviour comes with the map.
class ZBMap3DBiome : public engine::Script {
    ZB_TYPE(ZBMap3DBiome, engine::Script)
public:
    std::vector<engine::Ref<ScriptableLevelData>> mainLevelsData2;
    std::vector<OptionalLevels> optionalLevels;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, mainLevelsData2);
        ZB_FIELD(v, optionalLevels);
    }
};
