/*
 * Runs one of the level builder's batch actions on a scene file and writes the result back. Parse
 * turns a name into an Action; RunOnSceneFile opens the file, runs the action on the scene built
 * from it, then carries the results into the JSON and saves. Errors logged while the action runs
 * are collected, and a single one is enough to stop the save.
 */
#include "presentation/tile_art/ZBLevelConstructorFile.h"

#include <vector>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTileArt.h"
#include "board/ZBTileBaker.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "presentation/tile_art/ZBLevelGridFile.h"

namespace {

// Indexed by Action, so the order has to match the enum: Parse turns position 2, "static", into
// Action::Static, and RunOnSceneFile reads the name back the same way for its messages.
constexpr const char* kNames[] = {"walls", "paths", "static", "materials"};

// "objects[i].components[j]" of the builder when it is a root's component, else its name.
std::string BuilderField(const ZBSceneFileEdit& scene, const ZBLevelConstructor& builder) {
    // Built roots and file objects are paired by index, up to the shorter list. A builder on the
    // second root as its third component gives "objects[1].components[2]"; one on a child object
    // falls through to the name.
    const auto& roots = scene.built->roots();
    const engine::Json& objects = scene.data["objects"];
    for (size_t r = 0; r < roots.size() && r < objects.size(); ++r)
        if (roots[r].get() == builder.gameObject()) {
            const int c = ZBSceneFileEdit::ComponentIndex(objects[r], std::string(ZBLevelConstructor::kTypeName).c_str());
            if (c >= 0) return "objects[" + std::to_string(r) + "].components[" + std::to_string(c) + "]";
        }
    return builder.gameObject()->name + ".ZBLevelConstructor";
}

}  // namespace

bool ZBLevelConstructorFile::Parse(const std::string& name, Action& action) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) {
            action = static_cast<Action>(i);
            return true;
        }
    return false;
}

bool ZBLevelConstructorFile::RunOnSceneFile(const std::string& scenePath, Action action, std::string& message) {
    message.clear();
    const std::string tool = std::string("board ") + kNames[static_cast<size_t>(action)];
    ZBSceneFileEdit scene;
    if (!scene.Open(scenePath, tool.c_str(), message)) return false;
    ZBLevelConstructor* builder = scene.built->FindObjectOfType<ZBLevelConstructor>(true);
    if (!builder) {
        message = scene.file + ": objects: no ZBLevelConstructor, " + tool + " needs the level's builder";
        return false;
    }
    const std::string field = scene.file + ": " + BuilderField(scene, *builder);
    // Checked before the bake and the action so the message can name the missing field.
    if (action == Action::Materials) {
        const ZBBiomeArtData* biome = builder->biomeToBuild.Get();
        if (!biome) {
            message = field + ".biomeToBuild: not set";
            return false;
        }
        if (biome->wallMaterials.empty()) {
            message = field + ".biomeToBuild: biome art " + biome->resourceName() + " has no wallMaterials";
            return false;
        }
    }

    // The neighbours are baked before the changes are watched: the records and visibility the
    // bake finds are written as the bake writes them, the action's own changes by comparison.
    builder->EnsureData(false);
    ZBBoardFileChanges changes(scene.data, *scene.built);
    // What the action logs as an error is a fault of the scene: nothing is written then.
    std::vector<std::string> errors;
    // The sink writes into the local errors list, so the previous sink is put back right after the
    // action, before the returns below.
    engine::Log::Sink previous = engine::Log::SetSink([&](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error)
            errors.push_back(entry.context.empty() ? entry.message : entry.context + ": " + entry.message);
    });
    switch (action) {
        case Action::Walls: builder->UpdateNeightborsAndWallsVisibility(); break;
        case Action::Paths: builder->PaintAllPathTiles(); break;
        case Action::Static: builder->ResetArtStaticFlag(); break;
        case Action::Materials: builder->PushNewProyectedMaterials(); break;
    }
    engine::Log::SetSink(std::move(previous));
    if (!errors.empty()) {
        message = scene.file + ": no " + tool + ", the action failed";
        for (const std::string& e : errors) message += "\n" + e;
        return false;
    }
    // These put the results into scene.data and count what found no place there. The file itself
    // is written by Save, which a count above zero skips.
    const int unsaved = ZBTileBaker::WriteRecords(scene.data, *scene.built) + changes.Write();
    if (unsaved > 0) {
        message = scene.file + ": no " + tool + ", " + std::to_string(unsaved) +
                  " changed objects or records have no place in the file";
        return false;
    }
    return scene.Save(message);
}
