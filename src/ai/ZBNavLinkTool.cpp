/*
 * Rewrites the generated navigation links inside a scene's JSON file. Generating works on two
 * views of the same scene: the parsed file, which is edited and saved, and the loaded scene, in
 * which the generator runs its physics tests. The links it makes there are copied into the file as
 * children of the generator's entry, with their ids listed in generatedLinks, and that list is how
 * a later run or a clean recognises them. Cleaning needs the parsed file alone.
 */
#include "ai/ZBNavLinkTool.h"

#include <cmath>
#include <set>

#include "ai/ZBNavMeshLinkGenerator.h"
#include "board/ZBBoardCheck.h"
#include "board/ZBBoardLevel.h"
#include "board/ZBTileBaker.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/serialize/Json.h"

using engine::Json;
using engine::Vector3;

namespace {

constexpr const char* kGeneratorType = "ZBNavMeshLinkGenerator";

struct SceneFile {
    std::string path;  // on disk
    Json data;
};

bool ReadScene(const std::string& scenePath, SceneFile& out, std::string& error) {
    std::string relative = scenePath;
    // A path that already ends in ".json" is kept; otherwise "scenes/Levels/Cliff" becomes
    // "scenes/Levels/Cliff.scene.json".
    if (relative.size() < 5 || relative.compare(relative.size() - 5, 5, ".json") != 0) relative += ".scene.json";
    if (!engine::Resources::ResolveDataPath(relative, out.path)) {
        error = relative + ": invalid scene path";
        return false;
    }
    engine::Result<Json> read = engine::ReadJsonFile(out.path);
    if (!read) {
        error = read.error();
        return false;
    }
    out.data = std::move(*read);
    // Checked here so that callers can index "objects" as an array without testing again.
    if (!out.data.is_object() || !out.data.contains("objects") || !out.data["objects"].is_array()) {
        error = out.path + ": expected {\"objects\": [...]}";
        return false;
    }
    return true;
}

Json* GeneratorComponent(Json& entry) {
    auto components = entry.find("components");
    if (components == entry.end() || !components->is_array()) return nullptr;
    for (Json& c : *components)
        if (c.is_object() && c.value("type", std::string()) == kGeneratorType) return &c;
    return nullptr;
}

// The root entry holding the generator, or null.
Json* GeneratorEntry(Json& objects) {
    // Looks at root entries alone; a generator nested under another object's children is not
    // found.
    for (Json& entry : objects)
        if (entry.is_object() && GeneratorComponent(entry)) return &entry;
    return nullptr;
}

// Drops the children the generator's list names and empties the list; the number dropped.
int RemoveGenerated(Json& entry) {
    // Dereferenced unchecked: entry must come from GeneratorEntry or otherwise be known to hold
    // the component.
    Json& component = *GeneratorComponent(entry);
    std::set<std::string> named;
    if (auto list = component.find("generatedLinks"); list != component.end() && list->is_array())
        for (const Json& id : *list)
            if (id.is_string()) named.insert(id.get<std::string>());
    component["generatedLinks"] = Json::array();
    int removed = 0;
    if (auto children = entry.find("children"); children != entry.end() && children->is_array()) {
        Json kept = Json::array();
        for (Json& child : *children) {
            // Ownership goes by id, not by name or component type, so a child without a string id,
            // or with one the list does not name, is kept in its old order.
            const bool generated = child.is_object() && child.contains("id") && child["id"].is_string() &&
                                   named.count(child["id"].get<std::string>());
            if (generated)
                ++removed;
            else
                kept.push_back(std::move(child));
        }
        // An emptied array is removed altogether, so cleaning leaves no bare "children" key
        // behind.
        if (kept.empty())
            entry.erase("children");
        else
            *children = std::move(kept);
    }
    return removed;
}

// Four decimals: what a designer can read back, and free of float noise in the file.
double Round(float v) {
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    // Negative zero also equals 0.0 and is replaced by plain zero. So 1.23456 is written as
    // 1.2346, and -0.00001, which rounds to -0.0, as 0.0.
    return r == 0.0 ? 0.0 : r;
}
Json ToJson(const Vector3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// Position and rotation are local, because the entry is stored as a child of the generator's
// object and the link was created under that object's transform.
Json LinkEntry(const engine::NavMeshLink& link, const std::string& id) {
    const engine::Transform& t = *link.transform();
    Json component = {{"type", "NavMeshLink"},
                      {"startPoint", ToJson(link.startPoint)},
                      {"endPoint", ToJson(link.endPoint)},
                      {"width", Round(link.width)},
                      {"bidirectional", link.bidirectional},
                      {"area", link.area},
                      {"agentTypeID", link.agentTypeID},
                      {"costModifier", Round(link.costModifier)}};
    return Json{{"name", link.gameObject()->name},
                {"id", id},
                {"position", ToJson(t.localPosition())},
                {"rotation", ToJson(t.localEulerAngles())},
                {"components", Json::array({std::move(component)})}};
}

}  // namespace

bool ZBNavLinkTool::GenerateSceneFile(const std::string& scenePath, int& made, std::string& error) {
    made = 0;
    SceneFile file;
    if (!ReadScene(scenePath, file, error)) return false;

    engine::SceneManager::LoadResult loaded;
    {
        // The neighbour records are baked below, whatever the file holds.
        const ZBBoardCheck::SkipBakeCheck rebaking;
        loaded = engine::SceneManager::LoadScene(scenePath);
    }
    if (!loaded.ok || !loaded.errors.empty()) {
        // Links from a scene that did not load whole would miss what the loader dropped.
        error = file.path + ": no links made, the scene has errors";
        for (const std::string& e : loaded.errors) error += "\n" + e;
        return false;
    }
    // Tiles inside cell templates carry no saved records: bake them as the level does.
    ZBTileBaker::BakeActiveScene();

    Json& objects = file.data["objects"];
    Json* entry = GeneratorEntry(objects);
    ZBNavMeshLinkGenerator* generator = nullptr;
    if (entry) {
        // Root entries and roots are in the same order.
        const auto& roots = engine::SceneManager::ActiveScene().roots();
        // The entry's place in the array is also its root's place in the scene: the third entry
        // gives index 2. Adding or removing root entries before this point would break the match.
        const size_t index = static_cast<size_t>(entry - &objects[0]);
        if (index < roots.size()) generator = roots[index]->GetComponent<ZBNavMeshLinkGenerator>();
        if (!generator) {
            error = file.path + ": the navigation link generator's object did not load";
            return false;
        }
        // Done before the ids are collected below, so the old links' ids are free to be used
        // again.
        RemoveGenerated(*entry);
    } else {
        objects.push_back(
            Json{{"name", "NavMeshLinks"}, {"components", Json::array({Json{{"type", kGeneratorType}}})}});
        // Taken after the push, which may move the array's entries in memory.
        entry = &objects.back();
        // The loaded scene gets the same object as the file, so the generator has a transform to
        // put its links under.
        generator = engine::GameObject::Create("NavMeshLinks")->AddComponent<ZBNavMeshLinkGenerator>();
    }

    // Links loaded from the file are destroyed in the scene too, since MakeLinks appends to
    // generatedLinks and would leave the old ones listed beside the new.
    generator->CleanAllGeneratedLinks();
    // The tool's own board of the scene it loaded: only its builder is read.
    ZBBoardLevel board;
    // Generate must come first: it fills the drops that MakeLinks turns into links.
    generator->Generate(board);
    generator->MakeLinks();

    std::set<std::string> ids;
    ZBTileBaker::CollectIds(file.data, ids);
    Json& children = (*entry)["children"];
    // Indexing above creates a null "children" when the entry had none, and this makes it an
    // array.
    if (!children.is_array()) children = Json::array();
    Json names = Json::array();
    int next = 0;
    for (const engine::Ref<engine::NavMeshLink>& ref : generator->generatedLinks) {
        const engine::NavMeshLink* link = ref.Get();
        if (!link) continue;
        std::string id;
        // Counts on past ids already in use. If another object holds "navlink-1", the first two
        // links become "navlink-0" and "navlink-2".
        do id = "navlink-" + std::to_string(next++);
        while (ids.count(id));
        ids.insert(id);
        children.push_back(LinkEntry(*link, id));
        names.push_back(id);
        ++made;
    }
    // With no links and no other children, the key created above is taken out again.
    if (children.empty()) entry->erase("children");
    (*GeneratorComponent(*entry))["generatedLinks"] = std::move(names);

    // Clears whatever text the caller's string held, so it is empty on success.
    error.clear();
    if (engine::Result<void> written = engine::WriteFileAtomically(file.path, file.data.dump(2) + "\n"); !written) {
        error = written.error();
        return false;
    }
    return true;
}

// Edits the file without loading the scene, so it also works on a scene whose objects would fail
// to load.
bool ZBNavLinkTool::CleanSceneFile(const std::string& scenePath, int& removed, std::string& error) {
    removed = 0;
    SceneFile file;
    if (!ReadScene(scenePath, file, error)) return false;
    Json* entry = GeneratorEntry(file.data["objects"]);
    error.clear();
    if (!entry) return true;  // never generated: nothing to clean
    // The file is written even when this is 0, because the list itself may have been emptied.
    removed = RemoveGenerated(*entry);
    if (engine::Result<void> written = engine::WriteFileAtomically(file.path, file.data.dump(2) + "\n"); !written) {
        error = written.error();
        return false;
    }
    return true;
}
