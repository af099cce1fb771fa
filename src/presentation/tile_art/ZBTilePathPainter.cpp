/*
 * Turns a painter's list of path cells into template children inside a scene file. For each cell
 * it derives which sides touch another path cell, asks the definitions library for a matching
 * pattern, and records the definition, tile and yaw as a stroke. Strokes are planned for the whole
 * painter before its children are built, and stroke i belongs to cell i throughout. Children are
 * written into the scene's JSON in memory, and an error returns before the save is reached.
 */
#include "presentation/tile_art/ZBTilePathPainter.h"

#include <map>
#include <set>
#include <utility>

#include "board/ZBTileBaker.h"
#include "board/ZBTilesUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "presentation/tile_art/ZBLevelGridFile.h"

ZB_REGISTER_COMPONENT(ZBTilePathPainter);

namespace {

using engine::Json;
using Cell = std::array<int32_t, 2>;

std::string CellText(const Cell& c) { return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ")"; }

// Quarter turns the path tile made to match: each one carries its front to its right.
float YawOf(ZBTileDir forward) {
    // A turn that carries the front to the right also brings the left side round to the front, so
    // Left pairs with 90 degrees, Back with two turns and Right with three. Forward, like any
    // direction without a case, needs no turn.
    switch (forward) {
        case ZBTileDir::Left: return 90.0f;
        case ZBTileDir::Back: return 180.0f;
        case ZBTileDir::Right: return 270.0f;
        default: return 0.0f;
    }
}

}  // namespace

void ZBTilePathPainter::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, library);
    ZB_FIELD(v, cells);
}

// Describes the surroundings of one cell by searching the whole list for each side. With cells (0,
// 0), (0, 1) and (1, 0), the record for (0, 0) has front and right occupied, back and left empty.
ZBTileNeighbors ZBTilePathPainter::NeededFor(const std::vector<Cell>& cells, size_t index) {
    const Cell& at = cells[index];
    const auto has = [&](int dx, int dz) {
        for (const Cell& c : cells)
            if (c[0] == at[0] + dx && c[1] == at[1] + dz) return NeigborState::Ocuppied;
        return NeigborState::Empty;
    };
    ZBTileNeighbors needed;
    // Front is +z and right +x, as in a tile's baked record.
    needed.front = has(0, 1);
    needed.back = has(0, -1);
    needed.right = has(1, 0);
    needed.Left = has(-1, 0);
    // Only the four sides are derived from the cells; diagonals are marked Ignore whether or not a
    // path cell lies there.
    needed.frontLeft = needed.frontRight = needed.backLeft = needed.backRight = NeigborState::Ignore;
    return needed;
}

// Fills out with one stroke per cell, in cell order. On failure error starts with the offending
// cells index, ready for the caller to prefix, and out may hold the strokes made so far, so use it
// only after a true result.
bool ZBTilePathPainter::Plan(const ZBTilePathDefinitionsLibrary& paths, std::vector<Stroke>& out,
                             std::string& error) const {
    out.clear();
    // Maps each cell to the index where it first appeared. If cells 0 and 4 are both (2, 3), the
    // error reads "cells[4]: (2, 3) is already cells[0]".
    std::map<Cell, size_t> seen;
    for (size_t i = 0; i < cells.size(); ++i)
        if (auto [it, fresh] = seen.emplace(cells[i], i); !fresh) {
            error = "cells[" + std::to_string(i) + "]: " + CellText(cells[i]) + " is already cells[" +
                    std::to_string(it->second) + "]";
            return false;
        }
    for (size_t i = 0; i < cells.size(); ++i) {
        Stroke stroke;
        const ZBTileNeighbors* turned = paths.GetTileFor(NeededFor(cells, i), stroke.definition, stroke.tile);
        if (!turned) {
            error = "cells[" + std::to_string(i) + "]: no path tile fits " + CellText(cells[i]) +
                    " (a path cell needs a path neighbour on one side at least)";
            return false;
        }
        // The yaw is read at once because turned points to the pattern's scratch copy, which a
        // later cell matching the same pattern may overwrite.
        stroke.yaw = YawOf(turned->forward);
        out.push_back(stroke);
    }
    return true;
}

// Repaints each painter found on the scene's root objects. A failure in any of them returns
// without saving, even if earlier painters were already repainted in memory; painted may then be
// above zero, so it is meaningful only with a true result.
bool ZBTilePathPainter::PaintSceneFile(const std::string& scenePath, int& painted, std::string& message) {
    painted = 0;
    ZBSceneFileEdit scene;
    if (!scene.Open(scenePath, "path painted", message)) return false;
    std::set<std::string> ids;
    // Ids are gathered from the whole scene up front so that new children can avoid them.
    ZBTileBaker::CollectIds(scene.data, ids);
    Json& objects = scene.data["objects"];
    const auto& roots = scene.built->roots();
    // The JSON object and the built root at the same index are treated as the same object: the
    // built one supplies the cells and library, the JSON one receives the children.
    for (size_t r = 0; r < objects.size() && r < roots.size(); ++r) {
        const int componentIndex = ZBSceneFileEdit::ComponentIndex(objects[r], "ZBTilePathPainter");
        const ZBTilePathPainter* painter = roots[r]->GetComponent<ZBTilePathPainter>();
        if (componentIndex < 0 || !painter) continue;
        const std::string field =
            scene.file + ": objects[" + std::to_string(r) + "].components[" + std::to_string(componentIndex) + "]";
        // A library set on the painter takes precedence over the bundled one.
        const ZBTilePathDefinitionsLibrary* paths =
            painter->library ? painter->library.Get() : ZBTilePathDefinitionsLibrary::Instance();
        if (!paths) {
            message = field + ".library: no path definitions library (the bundled \"" +
                      std::string(ZBTilePathDefinitionsLibrary::kAssetName) + "\" is missing)";
            return false;
        }
        std::vector<Stroke> strokes;
        if (std::string error; !painter->Plan(*paths, strokes, error)) {
            message = field + "." + error;
            return false;
        }
        // The painter's children are all its own: an earlier paint is replaced whole, and its
        // ids are free again.
        Json& object = objects[r];
        // Without freeing these ids, a repaint would find its own old names taken and give the
        // children suffixed ids instead of the same ones.
        if (object.contains("children") && object["children"].is_array())
            for (const Json& child : object["children"])
                if (child.contains("id") && child["id"].is_string()) ids.erase(child["id"].get<std::string>());
        Json children = Json::array();
        // The prefix for child ids is the object's id, or its name when it has no id, or "path"
        // when it has neither.
        const std::string base = object.value("id", object.value("name", std::string("path")));
        for (size_t i = 0; i < strokes.size(); ++i) {
            const Stroke& s = strokes[i];
            const ZBTilePathDefinition* definition = paths->tilesDefinitions[static_cast<size_t>(s.definition)].Get();
            // An absent definition or an index beyond the art list gives an empty name, which the
            // check below reports together with art that has no template name.
            const std::string art = definition && static_cast<size_t>(s.tile) < definition->pathTilesArt.size()
                                        ? engine::Resources::TemplateName(definition->pathTilesArt[static_cast<size_t>(s.tile)].Get())
                                        : std::string();
            if (art.empty()) {
                message = field + ".cells[" + std::to_string(i) + "]: the path library's tilesDefinitions[" +
                          std::to_string(s.definition) + "] (" + (definition ? definition->name : std::string()) +
                          ").pathTilesArt[" + std::to_string(s.tile) + "] is not a template";
                return false;
            }
            std::string id = base + "-path" + std::to_string(i);
            // A taken id gets a number starting at 2: if "road-path0" exists, "road-path0-2" is
            // tried, then "road-path0-3".
            for (int k = 2; ids.count(id); ++k) id = base + "-path" + std::to_string(i) + "-" + std::to_string(k);
            // Recorded at once, so a later painter with the same prefix can't reuse it.
            ids.insert(id);
            constexpr int kCell = static_cast<int>(ZBTilesUtils::cellSize);
            const Cell& c = painter->cells[i];
            Json child = {{"template", art},
                          {"name", "Path" + std::to_string(i)},
                          {"id", id},
                          {"position", {c[0] * kCell, 0, c[1] * kCell}}};
            // The rotation is written only for a turned tile.
            if (s.yaw != 0.0f) child["rotation"] = {0, static_cast<int>(s.yaw), 0};
            children.push_back(std::move(child));
            ++painted;
        }
        object["children"] = std::move(children);
        // A painter with no cells loses its earlier children, and the key goes too rather than
        // staying as an empty array.
        if (object["children"].empty()) object.erase("children");
    }
    return scene.Save(message);
}
