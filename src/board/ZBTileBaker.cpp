/*
 * Computes the neighbour records and face visibility of a scene's tiles and stores the results in
 * the scene's JSON, leaving the other data in place. BakeSceneFile is the whole path for a file:
 * read, build the scene, BakeScene, WriteRecords, write back. ZBBoardFileChanges serves edits to a
 * live scene: its constructor takes a snapshot, and Write later patches the fields that differ.
 * Both pair built objects with JSON entries by position, so the pairing has to be made while
 * hierarchy and data still agree. Objects inside template instances have no entry and are written
 * as overrides, and what can't be placed is counted and returned.
 */
#include "board/ZBTileBaker.h"

#include <functional>
#include <map>
#include <set>

#include "board/ZBBoardCheck.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldWriter.h"
#include "engine/serialize/SceneLoader.h"

using engine::GameObject;
using engine::Json;

int ZBTileBaker::BakeActiveScene() { return BakeScene(engine::SceneManager::ActiveScene()); }

// Returns how many tiles were visited, grouped ones included. The steps depend on each other:
// constructor links, then neighbour records, then faces.
int ZBTileBaker::BakeScene(engine::Scene& scene) {
    ZBLevelConstructor* builder = scene.FindObjectOfType<ZBLevelConstructor>(true);
    GameObject* temporary = nullptr;
    // A scene without a constructor gets a temporary one, because finding the tiles is the
    // constructor's work. It is removed again before returning.
    if (!builder) {
        temporary = GameObject::Create("TileBakerLevelConstructor");
        builder = temporary->AddComponent<ZBLevelConstructor>();
    }
    builder->FindTiles(scene);
    // Done for all the tiles before any neighbours are updated, so that an update never meets a
    // neighbour that is not yet validated and linked.
    for (const auto& tile : builder->allTiles) {
        if (!tile) continue;
        tile->Validate();
        tile->SetLevelConstructor(builder);
    }
    for (const auto& group : builder->allTileGroups)
        if (group) ZBTileGroupBaking::UpdateNeighbors(*group, false, nullptr, nullptr);
    int baked = 0;
    for (const auto& tile : builder->allTiles) {
        if (!tile) continue;
        // Grouped tiles were handled through their group above, so here they are just counted.
        if (!tile->ParentGroup()) tile->UpdateNeighborsAsSingleTile(false, nullptr, nullptr);
        ++baked;
    }
    // Faces last: a face looks at its neighbour's faces, so every record must be final.
    for (const auto& tile : builder->allTiles)
        if (tile) tile->SetFacesVisibility();
    // The tiles' links are cleared while the temporary constructor is still alive, both because
    // allTiles belongs to it and so that no tile is left pointing at it.
    if (temporary) {
        for (const auto& tile : builder->allTiles)
            if (tile) tile->levelConstructor.Reset();
        engine::DestroyImmediate(temporary);
    }
    return baked;
}

namespace {

// The override of a template instance's object at path, made on demand.
Json* OverrideAt(Json& instanceEntry, const std::string& path) {
    // Indexing creates a missing key as null, which the next line turns into an array.
    Json& overrides = instanceEntry["overrides"];
    if (!overrides.is_array()) overrides = Json::array();
    for (Json& o : overrides)
        if (o.is_object() && o.value("path", std::string()) == path) return &o;
    // Growing the array can move the overrides already in it, so pointers from earlier calls must
    // not be kept across this one.
    overrides.push_back(Json{{"path", path}});
    return &overrides.back();
}

// Where each scene object came from in the file: its own entry, or, for an object inside a
// template instance, the instance's entry and the object's path in it (written as an override).
struct EntryMap {
    std::map<const GameObject*, Json*> entries;  // only looked up, never iterated
    std::map<const GameObject*, std::pair<Json*, std::string>> inTemplates;

    // The object's entry; an override is created on demand for an object of a template.
    Json* Find(const GameObject& go) {
        // An object with its own entry is found without side effects. For an object inside a
        // template, even a plain presence check adds an override to the data.
        if (auto it = entries.find(&go); it != entries.end()) return it->second;
        auto t = inTemplates.find(&go);
        if (t == inTemplates.end()) return nullptr;
        return OverrideAt(*t->second.first, t->second.second);
    }
};

// The path starts below the instance: a child "Body" with a child "Face" gives "Body" and
// "Body/Face".
void MapTemplateObjects(Json& instanceEntry, const GameObject& go, const std::string& path, EntryMap& out) {
    out.inTemplates[&go] = {&instanceEntry, path};
    for (const auto& child : go.children()) MapTemplateObjects(instanceEntry, *child, path + "/" + child->name, out);
}

// A template's own children come first in the built object, then the entry's "children".
void MapEntries(Json& entry, const GameObject& go, EntryMap& out) {
    out.entries[&go] = &entry;
    // The number of children that come from the template. If it has two and the entry lists one
    // child, built children 0 and 1 become overrides and built child 2 belongs to children[0].
    // Without a loadable template the offset stays 0.
    size_t offset = 0;
    if (auto t = entry.find("template"); t != entry.end() && t->is_string())
        if (const GameObject* source = engine::Resources::LoadTemplate(t->get<std::string>())) {
            offset = source->children().size();
            for (size_t j = 0; j < offset && j < go.children().size(); ++j)
                MapTemplateObjects(entry, *go.children()[j], go.children()[j]->name, out);
        }
    auto children = entry.find("children");
    if (children == entry.end() || !children->is_array()) return;
    // Both limits are checked, so a built object with fewer children than the file leaves the
    // extra entries unmapped.
    for (size_t j = 0; j < children->size() && offset + j < go.children().size(); ++j)
        MapEntries((*children)[j], *go.children()[offset + j], out);
}

// The entry of the object's first component of that type, created when the file has none
// (on a template instance it then overrides the template's first one).
Json& ComponentEntry(Json& objectEntry, std::string_view type) {
    Json& components = objectEntry["components"];
    if (!components.is_array()) components = Json::array();
    for (Json& c : components)
        if (c.is_object() && c.value("type", std::string()) == type) return c;
    // Adding a component can move the others in the array, so use the returned reference before
    // asking for another one.
    components.push_back(Json{{"type", std::string(type)}});
    return components.back();
}

}  // namespace

// Gathers string ids at any depth, whatever kind of node holds them, so that a generated id can't
// repeat one already in the file.
void ZBTileBaker::CollectIds(const Json& node, std::set<std::string>& ids) {
    if (node.is_object()) {
        if (auto id = node.find("id"); id != node.end() && id->is_string()) ids.insert(id->get<std::string>());
        for (const auto& item : node.items()) CollectIds(item.value(), ids);
    } else if (node.is_array()) {
        for (const auto& item : node) CollectIds(item, ids);
    }
}

namespace {

using Handle = std::pair<uint32_t, uint32_t>;
// Two plain numbers that can outlive the object. The generation tells an object apart from a later
// one placed in the same slot.
Handle HandleOf(const engine::Object& o) { return {o.Slot(), o.Generation()}; }

// An object's saved state for comparing: references to scene objects are held as handles,
// turned into file ids only for what changed.
Json StateOf(GameObject& go) {
    Json out = Json::object();
    out["static"] = go.isStatic;
    out["active"] = go.activeSelf();
    Json components = Json::array();
    for (const auto& c : go.components()) {
        // The transform is left out, so moves, turns and scaling are not noticed by the
        // comparison. Write skips it in the same way to keep its component indices in line.
        if (c.get() == go.transform()) continue;
        Json entry = Json::object();
        // Neighbour records are WriteRecords' to write, with the bake's ids.
        if (c->TypeName() == ZBTileNeighborsController::kTypeName) {
            // The empty entry still takes its place in the list, so the components after it keep
            // their index.
            components.push_back(std::move(entry));
            continue;
        }
        if (auto* b = dynamic_cast<const engine::Behaviour*>(c.get())) entry["enabled"] = b->enabled();
        // References are tried in this order: null, named asset, named template, then scene
        // object. The first three are already in file form; the last becomes something like
        // {"$slot": 12, "$gen": 3} for ToFile to resolve.
        engine::JsonFieldWriter w(entry, [](engine::Object* o) -> Json {
            if (!o) return nullptr;
            if (auto* a = dynamic_cast<engine::DataAsset*>(o); a && !a->resourceName().empty())
                return Json::object({{"asset", a->resourceName()}});
            if (auto* g = dynamic_cast<GameObject*>(o))
                if (const std::string name = engine::Resources::TemplateName(g); !name.empty())
                    return Json::object({{"template", name}});
            return Json::object({{"$slot", o->Slot()}, {"$gen", o->Generation()}});
        });
        c->Fields(w);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    return out;
}

}  // namespace

struct ZBBoardFileChanges::Impl {
    // Held by reference, and the entry pointers below lead into it, so the JSON and the scene must
    // both outlive this object.
    Json& data;
    engine::Scene& scene;
    std::map<Handle, Json> before;  // only looked up
    std::map<Handle, Json*> entries;
    std::map<Handle, std::pair<Json*, std::string>> inTemplates;
    std::set<std::string> ids;
    int nextId = 0;

    Impl(Json& d, engine::Scene& s) : data(d), scene(s) {}

    // Works like EntryMap::Find but by handle, so the lookup needs no pointer to an object that
    // may have been destroyed since. It too adds an override for objects inside templates.
    Json* Find(Handle h) {
        if (auto it = entries.find(h); it != entries.end()) return it->second;
        auto t = inTemplates.find(h);
        if (t == inTemplates.end()) return nullptr;
        return OverrideAt(*t->second.first, t->second.second);
    }
    std::string IdOf(Json& entry) {
        if (auto id = entry.find("id"); id != entry.end() && id->is_string()) return id->get<std::string>();
        std::string id;
        // Counts on until a free name turns up: if board-0 and board-1 are taken, the result is
        // board-2. The id goes into the entry at once, so later references to the same object
        // share it.
        do id = "board-" + std::to_string(nextId++);
        while (ids.count(id));
        ids.insert(id);
        entry["id"] = id;
        return id;
    }
    // A compared value made fit for the file; null (counted) for an object the file does not hold.
    Json ToFile(const Json& value, const std::map<Handle, engine::Object*>& live, int& unsaved) {
        // Arrays and ordinary objects are rebuilt piece by piece, since a handle may sit at any
        // depth. Asset and template references pass through with the same content.
        if (value.is_array()) {
            Json out = Json::array();
            for (const Json& v : value) out.push_back(ToFile(v, live, unsaved));
            return out;
        }
        if (value.is_object() && !value.contains("$slot")) {
            Json out = Json::object();
            for (const auto& item : value.items()) out[item.key()] = ToFile(item.value(), live, unsaved);
            return out;
        }
        if (!value.is_object()) return value;
        // A handle missing from the live map belongs to an object that has since been destroyed,
        // and ends as a counted null.
        const auto it = live.find({value["$slot"].get<uint32_t>(), value["$gen"].get<uint32_t>()});
        engine::Object* o = it == live.end() ? nullptr : it->second;
        auto* component = dynamic_cast<engine::Component*>(o);
        auto* go = component ? component->gameObject() : dynamic_cast<GameObject*>(o);
        Json* entry = go ? Find(HandleOf(*go)) : nullptr;
        // A reference to an object or to its transform is saved as the object's own id; other
        // components need an id on their component entry.
        if (entry && (!component || component == go->transform())) return IdOf(*entry);
        if (entry) {
            // Only an object's first component of a type has a place of its own in the file.
            for (const auto& c : go->components())
                if (c->TypeName() == component->TypeName()) {
                    if (c.get() == component) return IdOf(ComponentEntry(*entry, component->TypeName()));
                    break;
                }
        }
        ++unsaved;
        return nullptr;
    }
};

ZBBoardFileChanges::ZBBoardFileChanges(Json& data, engine::Scene& scene) : impl_(std::make_unique<Impl>(data, scene)) {
    Json& objects = data["objects"];
    EntryMap map;
    // Roots and file objects are matched by position, so this has to be constructed before the
    // scene is edited.
    for (size_t i = 0; i < objects.size() && i < scene.roots().size(); ++i) MapEntries(objects[i], *scene.roots()[i], map);
    // Pointers are exchanged for handles, because the coming action may destroy objects and a
    // later one could reuse the address.
    for (const auto& [go, entry] : map.entries) impl_->entries[HandleOf(*go)] = entry;
    for (const auto& [go, where] : map.inTemplates) impl_->inTemplates[HandleOf(*go)] = where;
    ZBTileBaker::CollectIds(data, impl_->ids);
    for (const auto& root : scene.roots())
        root->VisitDepthFirst(true, [&](const GameObject& go) {
            impl_->before[HandleOf(go)] = StateOf(const_cast<GameObject&>(go));
            return true;
        });
}

ZBBoardFileChanges::~ZBBoardFileChanges() = default;

int ZBBoardFileChanges::Write() {
    Impl& m = *impl_;
    std::vector<GameObject*> objects;
    // Filled completely before any value is converted, since a reference may point to an object
    // that comes later in the walk.
    std::map<Handle, engine::Object*> live;
    for (const auto& root : m.scene.roots())
        root->VisitDepthFirst(true, [&](const GameObject& go) {
            auto* g = const_cast<GameObject*>(&go);
            objects.push_back(g);
            live[HandleOf(go)] = g;
            for (const auto& c : go.components()) live[HandleOf(*c)] = c.get();
            return true;
        });
    int unsaved = 0;
    size_t kept = 0;
    for (GameObject* go : objects) {
        const auto was = m.before.find(HandleOf(*go));
        if (was == m.before.end()) {
            ++unsaved;  // made by the action: the file has no entry for it
            continue;
        }
        ++kept;
        const Json now = StateOf(*go);
        if (now == was->second) continue;
        // Looked up just after a difference is found, because looking up an object inside a
        // template would otherwise leave an empty override behind for it.
        Json* entry = m.Find(HandleOf(*go));
        if (!entry) {
            ++unsaved;
            continue;
        }
        // Just the flag that changed is written, so the other stays as the file had it, present or
        // absent.
        for (const char* key : {"static", "active"})
            if (now[key] != was->second[key]) (*m.Find(HandleOf(*go)))[key] = now[key];
        const Json& a = was->second["components"];
        const Json& b = now["components"];
        std::map<std::string, int> seen;  // only looked up
        size_t i = 0;
        for (const auto& c : go->components()) {
            if (c.get() == go->transform()) continue;
            // Counts without the transform, as StateOf does, so index points at the same component
            // in both snapshots.
            const size_t index = i++;
            // Counted before the skips below, so that first means first of its type on the object
            // and not first changed one. ComponentEntry can address no other.
            const bool first = seen[std::string(c->TypeName())]++ == 0;
            if (index >= a.size() || index >= b.size() || a[index] == b[index]) continue;
            if (!first) {
                ++unsaved;
                continue;
            }
            for (const auto& field : b[index].items()) {
                // Unchanged fields are left out, so the file gains no defaults it did not spell
                // out before.
                if (a[index].contains(field.key()) && a[index][field.key()] == field.value()) continue;
                Json value = m.ToFile(field.value(), live, unsaved);
                // Found again: writing a reference may have added overrides beside this one.
                ComponentEntry(*m.Find(HandleOf(*go)), c->TypeName())[field.key()] = std::move(value);
            }
        }
    }
    // Handles from the snapshot that were not met again. With 10 objects before, 2 removed and 1
    // added, kept is 8 and the total is 1 + (10 - 8) = 3.
    unsaved += static_cast<int>(m.before.size() - kept);  // removed by the action
    return unsaved;
}

// Saves the bake's results into the JSON and returns how many tiles and neighbour references found
// no place there. It changes the data in memory; writing the file is up to the caller.
int ZBTileBaker::WriteRecords(Json& data, engine::Scene& scene) {
    Json& objects = data["objects"];
    EntryMap entries;
    for (size_t i = 0; i < objects.size() && i < scene.roots().size(); ++i) MapEntries(objects[i], *scene.roots()[i], entries);
    std::set<std::string> ids;
    CollectIds(data, ids);

    // Neighbours are saved as ids of their objects; tiles without one get "tile-<n>".
    int nextId = 0;
    auto idOf = [&](const GameObject& go) -> Json {
        Json* found = entries.Find(go);
        if (!found) return nullptr;
        Json& entry = *found;
        if (auto id = entry.find("id"); id != entry.end() && id->is_string()) return *id;
        std::string id;
        do id = "tile-" + std::to_string(nextId++);
        while (ids.count(id));
        ids.insert(id);
        entry["id"] = id;
        return id;
    };

    std::vector<ZBTile*> tiles;
    scene.FindObjectsOfType(tiles, true);
    int unsaved = 0;
    for (ZBTile* tile : tiles) {
        const ZBTileNeighbors* n = tile->Neighbors();
        // A tile without a record or an entry counts as one, and its faces are skipped with it.
        if (!n || !entries.Find(*tile->gameObject())) {
            ++unsaved;
            continue;
        }
        Json record = Json::object();
        record["forward"] = static_cast<int>(n->forward);
        // The names are the file's keys, spelling and capitals included, and their order has to
        // follow the values of ZBNeighborsDir, because the loop casts the index to it.
        const char* const kStates[] = {"front",    "frontRight", "frontLeft", "Left", "right",
                                       "back",     "backRight",  "backLeft",  "up",   "down"};
        for (int s = 0; s < kNeighborSlots; ++s)
            record[kStates[s]] = static_cast<int>(n->State(static_cast<ZBNeighborsDir>(s)));
        Json slots = Json::array();
        for (const auto& ref : n->neighbornTiles) {
            if (!ref) {
                // An empty neighbour is written as null instead of being left out, since the
                // position in the list tells which slot it is.
                slots.push_back(nullptr);
                continue;
            }
            Json id = idOf(*ref->gameObject());
            // The neighbour exists but has no entry to carry an id. The slot becomes null and is
            // counted, unlike a slot that was empty to begin with.
            if (id.is_null()) ++unsaved;
            slots.push_back(id);
        }
        record["neighbornTiles"] = std::move(slots);
        // Found again: recording the neighbours may have added overrides beside this one.
        ComponentEntry(*entries.Find(*tile->gameObject()), ZBTileNeighborsController::kTypeName)["neighbors"] =
            std::move(record);

        for (const auto& face : tile->faces) {
            if (!face) continue;
            // Visibility is derived from the neighbours, so it is saved along with them to keep
            // the two consistent in the file.
            if (Json* f = entries.Find(*face->gameObject()))
                ComponentEntry(*f, ZBTileFace::kTypeName)["isVisible"] = face->isVisible;
        }
    }
    return unsaved;
}

bool ZBTileBaker::BakeSceneFile(const std::string& scenePath, std::string& error) {
    std::string relative = scenePath;
    // A path such as "boards/one" becomes "boards/one.scene.json", while one already ending in
    // ".json" is kept. The length test comes first because size() - 5 would wrap around on a
    // shorter string.
    if (relative.size() < 5 || relative.compare(relative.size() - 5, 5, ".json") != 0) relative += ".scene.json";
    std::string file;
    if (!engine::Resources::ResolveDataPath(relative, file)) {
        error = relative + ": invalid scene path";
        return false;
    }
    engine::Result<Json> read = engine::ReadJsonFile(file);
    if (!read) {
        error = read.error();
        return false;
    }
    Json& data = *read;
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        error = file + ": expected {\"objects\": [...]}";
        return false;
    }

    // Built, not loaded: a bake starts no scripts, which would look for a running game.
    std::vector<std::string> loadErrors;
    std::unique_ptr<engine::Scene> built;
    {
        // A named object lasts until the closing brace, so it covers the build and nothing after
        // it.
        const ZBBoardCheck::SkipBakeCheck rebaking;
        built = engine::BuildSceneFromFile(scenePath, loadErrors);
    }
    if (!built || !loadErrors.empty()) {
        // Baking a scene that did not load whole would save over what the loader dropped.
        error = file + ": not baked, the scene has errors";
        for (const std::string& e : loadErrors) error += "\n" + e;
        return false;
    }

    ZBTileBaker::BakeScene(*built);
    const int unsaved = WriteRecords(data, *built);
    // Clears the caller's text before the write, so that a message left there on success can only
    // come from the unsaved count below.
    error.clear();
    if (engine::Result<void> written = engine::WriteFileAtomically(file, data.dump(2) + "\n"); !written) {
        error = written.error();
        return false;
    }
    // Still a success: the file has been written and the function returns true with text in error.
    // Callers must judge by the return value, not by whether error is empty.
    if (unsaved > 0) {
        error = file + ": " + std::to_string(unsaved) + " baked tiles or neighbours have no place in the file and were not saved";
        engine::Log::Warning(error);
    }
    return true;
}
