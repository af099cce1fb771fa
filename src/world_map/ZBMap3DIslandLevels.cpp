#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "world_map/ZBMap3DBiome.h"

// The island catalogue reads its templates' level lists through these.
namespace {

[[maybe_unused]] const bool kInstalled = [] {
    ZBMap3DBiomeData::TemplateReads& reads = ZBMap3DBiomeData::templateReads;
    reads.resolve = [](const ZBMap3DBiomeData& island) { return island.assignedTemplate.Get(); };
    reads.mainLevels = [](const ZBMap3DBiome& island) { return &island.mainLevelsData2; };
    reads.optionalCount = [](const ZBMap3DBiome& island) { return island.optionalLevels.size(); };
    reads.optionalLevels = [](const ZBMap3DBiome& island, size_t index) {
        return &island.optionalLevels[index].levelData;
    };
    return true;
}();

}  // namespace
