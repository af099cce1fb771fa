/*
 * Stores path tile patterns with their art and finds the pattern that fits a wanted set of
 * neighbours. The lookup walks the library's definitions, then each definition's patterns, and
 * stops at the first match. It reports the match as a pair of indices, and the tile index also
 * selects the art, which is why validation insists that the two lists of a definition pair up.
 */
#include "presentation/tile_art/ZBTilePathDefinitions.h"

#include "core/ZBUtils.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBTilePathDefinition);
ZB_REGISTER_ASSET(ZBTilePathDefinitionsLibrary);
ZB_REGISTER_ASSET(ZBTilePathSkinData);

void ZBTilePathSkinData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, skinDir);
    ZB_FIELD(v, tileSkinMatrix);
}

void ZBTilePathDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pathTiles);
    ZB_FIELD(v, pathTilesArt);
}

void ZBTilePathDefinitionsLibrary::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, tilesDefinitions); }

// The length check catches a missing or surplus template; the loop then names each empty slot by
// its index.
void ZBTilePathDefinition::Validate(engine::ValidationContext& ctx) {
    if (pathTilesArt.size() != pathTiles.size())
        ctx.Reject("pathTilesArt", std::to_string(pathTilesArt.size()) + " templates for " +
                                       std::to_string(pathTiles.size()) + " path tiles: each path tile needs its art");
    for (size_t i = 0; i < pathTilesArt.size(); ++i)
        if (!pathTilesArt[i]) ctx.Reject("pathTilesArt[" + std::to_string(i) + "]", "no template");
}

// The static reference is shared by all callers, so an asset found once can be reused by later
// calls.
ZBTilePathDefinitionsLibrary* ZBTilePathDefinitionsLibrary::Instance() {
    static engine::Ref<ZBTilePathDefinitionsLibrary> cache;
    return ZBUtils::GetAsset(cache, kAssetName);
}

ZBTileNeighbors* ZBTilePathDefinitionsLibrary::GetTileFor(const ZBTileNeighbors& neededConfig) const {
    int definitionIndex = -1, tileIndex = -1;
    return GetTileFor(neededConfig, definitionIndex, tileIndex);
}

ZBTileNeighbors* ZBTilePathDefinitionsLibrary::GetTileFor(const ZBTileNeighbors& neededConfig, int& definitionIndex,
                                                          int& tileIndex) const {
    // Both indices stay -1 when nothing matches, so values from an earlier call can't be mistaken
    // for a result.
    definitionIndex = tileIndex = -1;
    for (size_t d = 0; d < tilesDefinitions.size(); ++d) {
        ZBTilePathDefinition* definition = tilesDefinitions[d].Get();
        // An empty slot is passed over but still counted in d, so definitionIndex remains a valid
        // index into tilesDefinitions.
        if (!definition) continue;
        for (size_t k = 0; k < definition->pathTiles.size(); ++k)
            if (ZBTileNeighbors* turned = definition->pathTiles[k].CheckMatchOnAnyRotations(neededConfig)) {
                definitionIndex = static_cast<int>(d);
                tileIndex = static_cast<int>(k);
                return turned;
            }
    }
    return nullptr;
}
