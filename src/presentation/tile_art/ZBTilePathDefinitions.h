#pragma once

#include <string_view>
#include <vector>

#include "board/ZBTileArt.h"
#include "board/ZBTileNeighbors.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"

// A family of path tiles: the neighbour patterns that a painted path tile may show.
class ZBTilePathDefinition : public engine::DataAsset {
    ZB_TYPE(ZBTilePathDefinition, engine::DataAsset)
public:
    std::vector<ZBTileNeighbors> pathTiles;
    // The art the painter lays for each path tile, authored as the tile's pattern faces
    // (its front along +z); one template per entry of pathTiles.
    std::vector<engine::Ref<engine::GameObject>> pathTilesArt;

    void Fields(engine::FieldVisitor& v) override;
    // Refuses art that does not pair one to one with the path tiles.
    void Validate(engine::ValidationContext& ctx) override;
};

// One face's skin matrix kept as an asset of its own, for the face direction it serves.
class ZBTilePathSkinData : public engine::DataAsset {
    ZB_TYPE(ZBTilePathSkinData, engine::DataAsset)
public:
    ZBTileDir skinDir = ZBTileDir::Forward;
    ZBPathTileSkinMatrix tileSkinMatrix;

    void Fields(engine::FieldVisitor& v) override;
    // The matrix takes its size: size.y columns of size.x cells, keeping what fits.
    void Validate(engine::ValidationContext&) override { tileSkinMatrix.Validate(); }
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
    // The same, also naming where the match came from (definition and tile index).
    ZBTileNeighbors* GetTileFor(const ZBTileNeighbors& neededConfig, int& definitionIndex, int& tileIndex) const;
};
