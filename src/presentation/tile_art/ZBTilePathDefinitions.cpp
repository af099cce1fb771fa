#include "presentation/tile_art/ZBTilePathDefinitions.h"

#include "core/ZBUtils.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBTilePathDefinition);
ZB_REGISTER_ASSET(ZBTilePathDefinitionsLibrary);

void ZBTilePathDefinition::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, pathTiles); }

void ZBTilePathDefinitionsLibrary::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, tilesDefinitions); }

ZBTilePathDefinitionsLibrary* ZBTilePathDefinitionsLibrary::Instance() {
    static engine::Ref<ZBTilePathDefinitionsLibrary> cache;
    return ZBUtils::GetAsset(cache, kAssetName);
}

ZBTileNeighbors* ZBTilePathDefinitionsLibrary::GetTileFor(const ZBTileNeighbors& neededConfig) const {
    for (const engine::Ref<ZBTilePathDefinition>& ref : tilesDefinitions) {
        ZBTilePathDefinition* definition = ref.Get();
        if (!definition) continue;
        for (ZBTileNeighbors& tile : definition->pathTiles)
            if (ZBTileNeighbors* turned = tile.CheckMatchOnAnyRotations(neededConfig)) return turned;
    }
    return nullptr;
}
