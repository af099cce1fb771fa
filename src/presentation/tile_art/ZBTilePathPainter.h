#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "presentation/tile_art/ZBTilePathDefinitions.h"

// A painted path over the board: the walkable cells it runs through, and the art laid on
// them. Each cell gets the path tile of the definitions library that fits which of its four
// sides the path goes on to, turned to fit (`zb board paint`, ZBTilePathPainter::PaintSceneFile).
class ZBTilePathPainter : public engine::Script {
    ZB_TYPE(ZBTilePathPainter, engine::Script)
public:
    // Unset: the bundled library (PathTilesDefinitions).
    engine::Ref<ZBTilePathDefinitionsLibrary> library;
    // Cells (x, z) of the board's walkable grid, 4 units apart, from the painter's origin.
    std::vector<std::array<int32_t, 2>> cells;

    void Fields(engine::FieldVisitor& v) override;

    // One cell's choice: which path tile, from which definition, and its turn.
    struct Stroke {
        int definition = -1;
        int tile = -1;
        float yaw = 0.0f;  // degrees about the vertical, turning the art's +z to the record's front
    };
    // The record a cell needs: each side occupied when the path goes on there; the corners
    // are left to the path tile.
    static ZBTileNeighbors NeededFor(const std::vector<std::array<int32_t, 2>>& cells, size_t index);
    // A stroke per cell, in order. False with the field that stops it ("cells[i]: ...").
    bool Plan(const ZBTilePathDefinitionsLibrary& paths, std::vector<Stroke>& out, std::string& error) const;

    // `zb board paint SCENE`: every root object with a painter gets its art as its children,
    // replacing what an earlier paint laid, so a second run leaves the file as it was. False,
    // naming the file and field, for a scene with errors, a cell listed twice or that no path
    // tile fits, or a path tile with no art template.
    static bool PaintSceneFile(const std::string& scenePath, int& painted, std::string& message);
};
