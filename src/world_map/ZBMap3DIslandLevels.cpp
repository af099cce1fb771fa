/*
 * Fills the shared ZBMap3DBiomeData::templateReads with lookup functions during static
 * initialization. A caller first resolves an island to its ZBMap3DBiome, then hands that to the
 * other reads, which take a reference and so need a null check beforehand.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "world_map/ZBMap3DBiome.h"

// The island catalogue reads its templates' level lists through these.
namespace {

[[maybe_unused]] const bool kInstalled = [] {
    ZBMap3DBiomeData::TemplateReads& reads = ZBMap3DBiomeData::templateReads;
    reads.resolve = [](const ZBMap3DBiomeData& island) -> ZBMap3DBiome* {
        engine::GameObject* root = engine::Resources::LoadTemplate(island.assignedTemplate);
        return root ? root->GetComponent<ZBMap3DBiome>() : nullptr;
    };
    reads.mainLevels = [](const ZBMap3DBiome& island) { return &island.mainLevelsData2; };
    reads.optionalCount = [](const ZBMap3DBiome& island) { return island.optionalLevels.size(); };
    // The index is not checked here: it must stay below optionalCount.
    reads.optionalLevels = [](const ZBMap3DBiome& island, size_t index) {
        return &island.optionalLevels[index].levelData;
    };
    return true;
}();

}  // namespace
