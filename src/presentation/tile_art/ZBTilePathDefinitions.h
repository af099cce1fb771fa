#pragma once

#include <string_view>
#include <vector>

#include "board/ZBTileNeighbors.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"

// A family of path tiles: the neighbour patterns that a painted path tile may show.
class ZBTilePathDefinition : public engine::DataAsset {
    ZB_TYPE(ZBTilePathDefinition, engine::DataAsset)
public:
    std::vector<ZBTileNeighbors> pathTiles;

    void Fields(engine::FieldVisitor& v) override;
};

// Every path definition the level builder paints with ("PathTilesDefinitions").
class ZBTilePathDefinitionsLibrary : public engine::DataAsset {
    ZB_TYPE(ZBTilePathDefinitionsLibrary, engine::DataAsset)
public:
    static constexpr std::string_view kAssetName = "PathTilesDefinitions";

    std::vector<engine::Ref<ZBTilePathDefinition>> tilesDefinitions;

    void Fields(engine::FieldVisitor& v) override;
    // The bundled library, loaded once; null (logged) when it is missing.
    static ZBTilePathDefinitionsLibrary* Instance();
    // The first path tile, definitions and their tiles in order, that matches the needed
    // record at one of its four quarter turns: its copy turned as it matched (the tile's own
    // scratch, good until the tile is asked again), or null.
    ZBTileNeighbors* GetTileFor(const ZBTileNeighbors& neededConfig) const;
};
