/*
 * Caches the models read from .gltf files and builds a GameObject tree from one of them. Load is
 * the way in: it answers from the cache or reads the file, as an outline or in full, and a full
 * read hands its meshes and clips to their libraries. BuildGltfTemplate writes the node tree as
 * JSON, lets ObjectTreeReader make the objects, then walks both trees together to attach
 * renderers, bones and an Animation. The cache and the on-demand switch are process-wide state.
 * The libraries reach this code through callbacks registered during static initialization.
 */
#include "engine/render/Gltf.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"

namespace engine {
namespace {

using namespace gltf_model;

// Allocated once and not destroyed at exit. The unique_ptr values keep a model's address fixed
// while the map grows, which the raw pointers from Load rely on, and std::less<> lets a
// string_view look a file up without building a string.
std::map<std::string, std::unique_ptr<GltfModel>, std::less<>>& Models() {
    static auto* models = new std::map<std::string, std::unique_ptr<GltfModel>, std::less<>>();
    return *models;
}

bool& GeometryOnDemand() {
    static bool onDemand = false;
    return onDemand;
}

// A file first met by its template while geometry waits for its first use: its outline alone,
// which a full read later completes in place.
GltfModel* LoadOutline(std::string_view file, std::string& error) {
    auto fresh = std::make_unique<GltfModel>();
    std::string path;
    if (!Resources::ResolveDataPath("resources/" + std::string(file), path))
        fresh->error = std::string(file) + ": invalid model name";
    else
        fresh->ok = ReadOutline(path, file, *fresh);
    // Taken before the move below: only the owner changes, the model stays where it is. A failed
    // outline is stored too, so its error answers the next call.
    GltfModel* raw = fresh->ok ? fresh.get() : nullptr;
    if (!raw) error = fresh->error;
    Models().emplace(std::string(file), std::move(fresh));
    return raw;
}

// An entry that failed answers with its stored error. With outline set, an entry that is ok is
// enough as it stands; otherwise its meshes must all be alive and its clips all in their library,
// or the file is read again.
GltfModel* Load(std::string_view file, std::string& error, bool outline = false) {
    auto& models = Models();
    auto it = models.find(file);
    if (it == models.end() && outline) return LoadOutline(file, error);
    if (it != models.end()) {
        GltfModel& m = *it->second;
        if (!m.ok) {
            error = m.error;
            return nullptr;
        }
        if (outline) return &m;
        bool complete = true;
        for (const ModelMesh& mesh : m.meshes)
            complete &= static_cast<bool>(mesh.mesh);
        for (const std::string& clip : m.clips)
            complete &= ClipLibrary::Contains(clip);
        if (complete) return &m;
    }

    auto fresh = std::make_unique<GltfModel>();
    std::string path;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    if (!Resources::ResolveDataPath("resources/" + std::string(file), path))
        fresh->error = std::string(file) + ": invalid model name";
    else  // a file read again keeps the materials its templates hold
        fresh->ok = ReadGeometry(path, file, *fresh, meshes, clips, it == models.end());
    if (!fresh->ok) {
        error = fresh->error;
        // Only a first read stores its failure; a failed second read leaves the entry that
        // templates were built from as it was.
        if (it == models.end()) models.emplace(std::string(file), std::move(fresh));
        return nullptr;
    }

    // Read again after a library was cleared: put back what is missing, keep the rest (templates hold its materials).
    GltfModel& kept = it != models.end() ? *it->second : *fresh;
    // Meshes pair up by index, so the entry and the new read must list them in the same order. On
    // a first read kept is fresh itself, whose meshes are all still unset, so each one is added.
    for (size_t i = 0; i < meshes.size() && i < kept.meshes.size(); ++i)
        if (!kept.meshes[i].mesh) kept.meshes[i].mesh = MeshLibrary::Add(kept.meshes[i].name, std::move(meshes[i]));
    for (size_t i = 0; i < clips.size() && i < kept.clips.size(); ++i)
        if (!ClipLibrary::Contains(kept.clips[i])) ClipLibrary::Add(kept.clips[i], std::move(clips[i]));
    if (it != models.end()) return &kept;
    GltfModel* raw = fresh.get();
    models.emplace(std::string(file), std::move(fresh));
    return raw;
}

// Children keep the order of n.children, because MapNodes later pairs objects with nodes by
// position alone. The nodes must form a tree: a cycle would never stop recursing.
Json NodeJson(const GltfModel& m, int index) {
    const ModelNode& n = m.nodes[index];
    Json out = Json::object();
    out["name"] = n.name;
    out["position"] = Json::array({n.position.x, n.position.y, n.position.z});
    out["rotation"] = Json::array({n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w});
    out["scale"] = Json::array({n.scale.x, n.scale.y, n.scale.z});
    Json children = Json::array();
    for (int c : n.children)
        children.push_back(NodeJson(m, c));
    out["children"] = std::move(children);
    return out;
}

// Pairs each node with the object built for it, walking both trees in the same order.
void MapNodes(const GltfModel& m, int index, GameObject& go, std::vector<GameObject*>& byNode) {
    byNode[index] = &go;
    const ModelNode& n = m.nodes[index];
    for (size_t i = 0; i < n.children.size() && i < go.children().size(); ++i)
        MapNodes(m, n.children[i], *go.children()[i], byNode);
}

}  // namespace

bool LoadGltfModel(std::string_view file, std::string& error) { return Load(file, error) != nullptr; }

bool GltfNamesClip(std::string_view file, std::string_view name) {
    std::string error;
    const GltfModel* m = GeometryOnDemand() ? Load(file, error, true) : nullptr;
    // A full read, or a broken file: the library reads it and reports what is wrong once.
    if (!m) return ClipLibrary::Find(name) != nullptr;
    return std::find(m->clips.begin(), m->clips.end(), name) != m->clips.end();
}

bool GltfMeshBounds(std::string_view name, Bounds& out) {
    // "Models/Caveman.gltf#Body" splits into the file "Models/Caveman.gltf" and the mesh; the
    // comparison below uses the whole name, as the model stores it.
    const size_t hash = name.find('#');
    if (!GeometryOnDemand() || hash == std::string_view::npos) return false;
    std::string error;
    // A broken file answers nothing here: the mesh library reads it and reports it once.
    const GltfModel* m = Load(name.substr(0, hash), error, true);
    if (!m) return false;
    for (const ModelMesh& mesh : m->meshes)
        if (mesh.name == name) {
            // A mesh already read gives its own bounds; before that the outline's serve, if it has
            // them.
            if (const Mesh* read = mesh.mesh.Get()) out = read->bounds;
            else if (mesh.hasBounds) out = mesh.bounds;
            else return false;
            return true;
        }
    return false;
}

std::unique_ptr<GameObject> BuildGltfTemplate(std::string_view file, std::vector<std::string>& errors) {
    std::string error;
    GltfModel* m = Load(file, error, GeometryOnDemand());
    if (!m) {
        errors.push_back(error);
        return nullptr;
    }
    // "Models/Caveman.gltf" gives "Caveman"; a name without a slash is taken from its start.
    std::string stem(file.substr(file.find_last_of('/') == std::string_view::npos ? 0 : file.find_last_of('/') + 1));
    if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos) stem.resize(dot);
    Json tree = Json::object();
    tree["name"] = stem;
    Json children = Json::array();
    for (int r : m->roots)
        children.push_back(NodeJson(*m, r));
    tree["children"] = std::move(children);

    std::string path;
    Resources::ResolveDataPath("resources/" + std::string(file), path);
    ObjectTreeReader reader(path, errors);
    std::unique_ptr<GameObject> root = reader.ReadObject(tree, "");
    reader.Finish();
    if (!root) return nullptr;

    // A node that no root leads to stays null here, so it gets no renderer, and a joint on it
    // becomes a null bone.
    std::vector<GameObject*> byNode(m->nodes.size(), nullptr);
    for (size_t i = 0; i < m->roots.size() && i < root->children().size(); ++i)
        MapNodes(*m, m->roots[i], *root->children()[i], byNode);
    const auto material = [&](int index) {
        return index >= 0 && index < static_cast<int>(m->materials.size()) ? m->materials[index].get()
                                                                           : m->defaultMaterial.get();
    };
    for (size_t i = 0; i < m->nodes.size(); ++i) {
        const ModelNode& n = m->nodes[i];
        GameObject* go = byNode[i];
        if (!go || n.mesh < 0) continue;
        const ModelMesh& mesh = m->meshes[n.mesh];
        Renderer* renderer = nullptr;
        if (n.skin >= 0) {
            auto* skinned = go->AddComponent<SkinnedMeshRenderer>();
            // Set by name, not by pointer, so a template can be built while the mesh itself is
            // still unread.
            skinned->mesh = mesh.name;
            const ModelSkin& skin = m->skins[n.skin];
            // A missing joint still takes its place as null, so bone k keeps matching joint k and
            // its bind pose.
            for (int j : skin.joints)
                skinned->bones.push_back(byNode[j] ? byNode[j]->transform() : nullptr);
            const int rootJoint = skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints[0]);
            if (rootJoint >= 0 && byNode[rootJoint]) skinned->rootBone = byNode[rootJoint]->transform();
            renderer = skinned;
        } else {
            go->AddComponent<MeshFilter>()->mesh = mesh.name;
            renderer = go->AddComponent<MeshRenderer>();
        }
        // One material per sub-mesh, in the same order; an index of -1 or out of range gets the
        // model's default material.
        for (int mat : mesh.materials)
            renderer->sharedMaterials.push_back(material(mat));
    }
    if (!m->clips.empty()) {
        auto* animation = root->AddComponent<Animation>();
        animation->clips = m->clips;
        // The first clip becomes the default, without its file: "Models/Caveman.gltf#Idle" gives
        // "Idle".
        animation->clip = m->clips[0].substr(m->clips[0].find('#') + 1);
    }
    return root;
}

// Pointers that Load returned earlier end with their models here.
void ClearGltfModels() { Models().clear(); }

// Affects later calls only: a model already read in full stays so and also serves requests for an
// outline.
void SetGltfGeometryOnDemand(bool onDemand) { GeometryOnDemand() = onDemand; }

[[maybe_unused]] static const bool zbGltfLoaderRegistered = [] {
    MeshLibrary::SetModelLoader(&LoadGltfModel);
    MeshLibrary::SetBoundsReader(&GltfMeshBounds);
    ClipLibrary::SetModelLoader(&LoadGltfModel);
    ClipLibrary::SetClipNamer(&GltfNamesClip);
    return true;
}();

}  // namespace engine
