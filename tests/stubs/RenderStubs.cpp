// Temporary stand-ins for the render module's CPU side (Mesh.cpp, Material.cpp, Renderer.cpp),
// which are written on another branch. Just enough for the model loader, its template builder
// and their tests to link and run. Delete this file (and its line in CMakeLists.txt) when the
// real sources land.
#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"

namespace engine {
namespace {

// Owns the meshes by name. The std::less<> comparison lets Find search with a string_view without
// building a string first.
struct Library {
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
    MeshLibrary::ModelLoader loader = nullptr;
};
// Created on first use, so it is ready even for calls made during static initialization, and never
// deleted, so it outlives other static objects at exit.
Library& Lib() {
    static Library* lib = new Library();
    return *lib;
}

}  // namespace

// Looks the name up as it stands, then tries to load it. For "a#b" the loader gets "a" and is
// expected to Add its meshes, after which the full name is searched again. A name without '#', or
// no loader, gives null.
Mesh* MeshLibrary::Find(std::string_view name) {
    Library& lib = Lib();
    if (auto it = lib.meshes.find(name); it != lib.meshes.end()) return it->second.get();
    const size_t hash = name.find('#');
    if (hash != std::string_view::npos && lib.loader) {
        std::string error;
        // A failed load is logged but doesn't end the search: the lookup after it decides the
        // result.
        if (!lib.loader(name.substr(0, hash), error)) Log::Error(error);
        if (auto it = lib.meshes.find(name); it != lib.meshes.end()) return it->second.get();
    }
    return nullptr;
}

// Adding a name that exists replaces the old mesh and destroys it, so pointers to that one end
// here.
Mesh* MeshLibrary::Add(std::string name, std::unique_ptr<Mesh> mesh) {
    Mesh* raw = mesh.get();
    Lib().meshes[std::move(name)] = std::move(mesh);
    return raw;
}

// Destroys the meshes but keeps the loader, so a later Find of a name with '#' can load again.
void MeshLibrary::Clear() { Lib().meshes.clear(); }
void MeshLibrary::SetModelLoader(ModelLoader loader) { Lib().loader = loader; }

// An id is the position in the order names were first asked for: the first name gets 0, the next
// new one 1, and a repeated name its old id. Ids therefore hold for one run only and must not be
// saved.
int MaterialProperties::PropertyToID(std::string_view name) {
    static std::vector<std::string>* names = new std::vector<std::string>();
    for (size_t i = 0; i < names->size(); ++i)
        if ((*names)[i] == name) return static_cast<int>(i);
    names->emplace_back(name);
    return static_cast<int>(names->size()) - 1;
}

MaterialProperties::Value& MaterialProperties::Slot(int id, Kind kind) {
    // values_ stays sorted by id, which lower_bound depends on. With ids 1 and 4 present, asking
    // for 3 stops at 4 and inserts before it.
    auto it = std::lower_bound(values_.begin(), values_.end(), id, [](const auto& e, int i) { return e.first < i; });
    if (it == values_.end() || it->first != id) it = values_.insert(it, {id, Value{}});
    it->second.kind = kind;
    return it->second;
}

const MaterialProperties::Value* MaterialProperties::Find(int id) const {
    for (const auto& [key, value] : values_)
        if (key == id) return &value;
    return nullptr;
}

void MaterialProperties::SetColor(int id, const Color& c) {
    Slot(id, Kind::Color).vector = Vector4(c.r, c.g, c.b, c.a);
}
Color MaterialProperties::GetColor(int id) const {
    const Value* v = Find(id);
    // A colour that was never set reads as transparent black, not as an error.
    return v ? Color(v->vector.x, v->vector.y, v->vector.z, v->vector.w) : Color(0, 0, 0, 0);
}

int Material::BaseColorId() {
    static const int id = MaterialProperties::PropertyToID("_BaseColor");
    return id;
}

void Material::Fields(FieldVisitor& v) {
    ZB_FIELD(v, shader);
    ZB_FIELD(v, renderQueue);
    ZB_FIELD(v, floats);
    ZB_FIELD(v, colors);
    ZB_FIELD(v, vectors);
    ZB_FIELD(v, textures);
}

// Makes the loaded colours readable by id. If a name is listed twice, the later entry wins.
void Material::OnLoaded() {
    for (const MaterialColor& c : colors)
        properties.SetColor(MaterialProperties::PropertyToID(c.name), c.value);
}

ZB_REGISTER_ASSET(Material);

void Renderer::Fields(FieldVisitor& v) { ZB_FIELD(v, sharedMaterials); }
void Renderer::SetSharedMaterial(Material* m) {
    sharedMaterials.clear();
    sharedMaterials.push_back(m);
}

Mesh* MeshFilter::sharedMesh() const {
    // A mesh owned by the filter itself takes precedence over the name.
    if (owned_) return owned_.get();
    // Searches again when the name has changed or the last search found nothing, so a mesh added
    // to the library later is still picked up.
    if (!resolved_ || resolvedName_ != mesh) {
        resolved_ = MeshLibrary::Find(mesh);
        resolvedName_ = mesh;
    }
    return resolved_;
}

Bounds MeshRenderer::bounds() const { return {}; }
void MeshRenderer::Collect(RenderList&, const RenderView&) {}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    ZB_FIELD(v, mesh);
    ZB_FIELD(v, bones);
    ZB_FIELD(v, rootBone);
    ZB_FIELD(v, blendShapeWeights);
}

Mesh* SkinnedMeshRenderer::sharedMesh() const {
    if (!resolved_ || resolvedName_ != mesh) {
        resolved_ = MeshLibrary::Find(mesh);
        resolvedName_ = mesh;
    }
    return resolved_;
}

// Gives one matrix per bone, in bone order. A bone that is unset, has no bind pose or belongs to a
// renderer without a mesh gets the identity, so the indices never shift: with three bones and two
// bind poses, the third is the identity.
void SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<Matrix4x4>& out) const {
    out.clear();
    const Mesh* m = sharedMesh();
    for (size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].Get();
        out.push_back(bone && m && i < m->bindposes.size() ? bone->localToWorldMatrix() * m->bindposes[i]
                                                           : Matrix4x4::identity);
    }
}

Bounds SkinnedMeshRenderer::bounds() const { return {}; }
void SkinnedMeshRenderer::Collect(RenderList&, const RenderView&) {}

ZB_REGISTER_COMPONENT(MeshFilter);
ZB_REGISTER_COMPONENT(MeshRenderer);
ZB_REGISTER_COMPONENT(SkinnedMeshRenderer);

}  // namespace engine
