/*
 * Opens scene files for the board tools, saves them back, and writes the editor grid's blocks into
 * them as child objects. Open loads the same file twice, as JSON to edit and as a built scene to
 * read resolved references from, and BuildBoardFile pairs the two by root index. It works on the
 * JSON in memory and calls Save last, so a failure on the way leaves the file on disk unchanged.
 */
#include "presentation/tile_art/ZBLevelGridFile.h"

#include <memory>
#include <set>
#include <vector>

#include "board/ZBBoardCheck.h"
#include "board/ZBTileBaker.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "presentation/tile_art/ZBLevelGrid.h"

namespace {

using engine::Json;

// The result points into object, so it stays usable while the components array is not resized;
// index is set only on a match.
Json* GridComponent(Json& object, size_t& index) {
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    Json& components = object["components"];
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].value("type", "") == "ZBLevelGrid") {
            index = i;
            return &components[i];
        }
    return nullptr;
}

// The file's indent, so a rewrite keeps the rest of the file as it was.
int IndentOf(const std::string& text) {
    // Counts the spaces that start the second line: 4 for a file indented by four. Text without a
    // line break, or with a second line that starts with no space, gets 2.
    const size_t line = text.find('\n');
    if (line == std::string::npos) return 2;
    size_t n = 0;
    while (line + 1 + n < text.size() && text[line + 1 + n] == ' ') ++n;
    return n == 0 ? 2 : static_cast<int>(n);
}

}  // namespace

// Defined here, where engine::Scene is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
ZBSceneFileEdit::ZBSceneFileEdit() = default;
ZBSceneFileEdit::~ZBSceneFileEdit() = default;

bool ZBSceneFileEdit::Open(const std::string& scenePath, const char* tool, std::string& message) {
    std::string relative = scenePath;
    // "levels/one" becomes "levels/one.scene.json", while a path that ends in ".json" is used as
    // given.
    if (relative.size() < 5 || relative.compare(relative.size() - 5, 5, ".json") != 0) relative += ".scene.json";
    if (!engine::Resources::ResolveDataPath(relative, file)) {
        message = relative + ": invalid scene path";
        return false;
    }
    engine::Result<std::string> read = engine::ReadTextFile(file);
    if (!read) {
        message = read.error();
        return false;
    }
    text = *read;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    data = Json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        message = file + ": expected {\"objects\": [...]}";
        return false;
    }
    std::vector<std::string> loadErrors;
    {
        // Scoped to this block, so the check is skipped for the build alone.
        const ZBBoardCheck::SkipBakeCheck building;
        built = engine::BuildSceneFromFile(scenePath, loadErrors);
    }
    if (!built || !loadErrors.empty()) {
        message = file + ": no " + tool + ", the scene has errors";
        for (const std::string& e : loadErrors) message += "\n" + e;
        return false;
    }
    return true;
}

bool ZBSceneFileEdit::Save(std::string& message) const {
    // A file whose data came back the same is left as written, hand layout and all.
    if (const Json original = Json::parse(text, nullptr, false); original == data) return true;
    const std::string out = data.dump(IndentOf(text)) + "\n";
    if (engine::Result<void> written = engine::WriteFileAtomically(file, out); !written) {
        message = written.error();
        return false;
    }
    return true;
}

int ZBSceneFileEdit::ComponentIndex(const Json& object, const char* type) {
    if (!object.contains("components") || !object["components"].is_array()) return -1;
    const Json& components = object["components"];
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].value("type", "") == type) return static_cast<int>(i);
    return -1;
}

bool ZBLevelGridFile::BuildBoardFile(const std::string& scenePath, int& placed, std::string& message) {
    placed = 0;
    ZBSceneFileEdit scene;
    if (!scene.Open(scenePath, "board built", message)) return false;
    const std::string& file = scene.file;
    Json& data = scene.data;
    const std::unique_ptr<engine::Scene>& built = scene.built;
    std::set<std::string> ids;
    // Starts from the ids already in the file so that the ids made below do not repeat one.
    ZBTileBaker::CollectIds(data, ids);

    Json& objects = data["objects"];
    const auto& roots = built->roots();
    for (size_t r = 0; r < objects.size() && r < roots.size(); ++r) {
        size_t componentIndex = 0;
        Json* gridJson = GridComponent(objects[r], componentIndex);
        const ZBLevelGrid* grid = roots[r]->GetComponent<ZBLevelGrid>();
        if (!gridJson || !grid) continue;
        const std::string field = "objects[" + std::to_string(r) + "].components[" + std::to_string(componentIndex) + "]";
        const ZBEditorPalette* palette = grid->palette.Get();
        if (!palette) {
            message = file + ": " + field + ".palette: can't refresh level with empty palette";
            return false;
        }
        // A copy, because the default block is added to it and to the JSON while the built grid
        // stays as loaded.
        std::vector<ZBLevelBlockData> blocks = grid->blocks;
        if (blocks.empty()) {
            blocks.push_back({});
            (*gridJson)["blocks"] = Json::array({{{"position", {0, 0, 0}}, {"direction", 0}, {"type", 0}}});
        }
        Json& object = objects[r];
        if (!object.contains("children") || !object["children"].is_array()) object["children"] = Json::array();
        Json& children = object["children"];
        Json managed = gridJson->value("managedObjects", Json::array());
        if (!managed.is_array()) managed = Json::array();
        // Children and managed ids are matched by position, so unequal counts make the pairing
        // useless and both lists start again empty. The note goes into message but the run
        // continues, so message can hold text even when the result is true.
        if (managed.size() != children.size()) {
            if (!message.empty()) message += "\n";
            message += file + ": " + field + ".managedObjects: children count mismatch";
            managed = Json::array();
            children = Json::array();
        }
        // New ids build on the object's id, else its name, else the word "grid".
        const std::string base = objects[r].value("id", objects[r].value("name", std::string("grid")));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const ZBLevelBlockData& block = blocks[i];
            if (block.type < 0 || block.type >= static_cast<int>(palette->templates.size())) {
                message = file + ": " + field + ".blocks[" + std::to_string(i) + "].type: " +
                          std::to_string(block.type) + " is past the palette's " +
                          std::to_string(palette->templates.size()) + " templates";
                return false;
            }
            // The enum comes from scene data as a number and can hold a value outside its four
            // names.
            const int turn = static_cast<int>(block.direction);
            if (turn < 0 || turn > 3) {
                message = file + ": " + field + ".blocks[" + std::to_string(i) + "].direction: " +
                          std::to_string(turn) + " is not North (0), East (1), South (2) or West (3)";
                return false;
            }
            constexpr int kCell = static_cast<int>(ZBLevelGrid::kCellSize);
            const Json position = {block.position[0] * kCell, block.position[1] * kCell, block.position[2] * kCell};
            // A block turns a quarter clockwise (seen from above) per step from North.
            const auto turnChild = [&](Json& child) {
                // North drops the key instead of writing zeros, so a child that had no rotation
                // still equals the file's data when Save compares.
                if (turn == 0) child.erase("rotation");
                else child["rotation"] = {0, 90 * turn, 0};
            };
            if (i < managed.size()) {
                // Managed objects are the grid's children in order.
                children[i]["position"] = position;
                turnChild(children[i]);
                continue;
            }
            const ZBTemplate& entry = palette->templates[static_cast<size_t>(block.type)];
            const std::string templateName = engine::Resources::TemplateName(entry.block.Get());
            if (templateName.empty()) {
                message = file + ": " + field + ".palette: templates[" + std::to_string(block.type) +
                          "].block is not a template";
                return false;
            }
            std::string id = base + "-block" + std::to_string(i);
            // If "grid-block3" is taken, "grid-block3-2" is tried, then "grid-block3-3", until one
            // is free.
            for (int k = 2; ids.count(id); ++k) id = base + "-block" + std::to_string(i) + "-" + std::to_string(k);
            ids.insert(id);
            children.push_back({{"template", templateName},
                                {"name", (entry.idBlock.empty() ? std::string("Block") : entry.idBlock) + std::to_string(i)},
                                {"id", id},
                                {"position", position}});
            turnChild(children.back());
            // Grows in step with children, so the counts match on the next run. It also makes
            // managed.size() i + 1, which sends the following block to this branch too.
            managed.push_back(id);
            ++placed;
        }
        (*gridJson)["managedObjects"] = managed;
    }
    return scene.Save(message);
}
