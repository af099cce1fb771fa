/*
 * Three separate mesh helpers that share no state. One merges the child meshes of an object into a
 * single mesh, or merely sets the object's static flag. One copies a mesh into plain arrays in
 * Start and builds a new mesh from them in Awake once its serialized flag is set. The last writes
 * a mesh's height into a material, and needs GetMeshAndMaterial to run before CalculateHeight.
 */
#include "presentation/effects/ZBMeshTools.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBOptimizeGraphicMesh);
ZB_REGISTER_COMPONENT(ZBGeneratedMeshSerialization);
ZB_REGISTER_COMPONENT(ZBMeshCalculatorHeight);

// --- Combining --------------------------------------------------------------------------------

void ZBOptimizeGraphicMesh::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, objectsAffected);
    ZB_FIELD(v, parentMehsCombine);
    ZB_FIELD(v, optimizeType);
}

// Combining needs a filter and a renderer on this object, so missing ones are added here;
// CombineMeshes checks again for an object that did not pass through this.
void ZBOptimizeGraphicMesh::Validate(engine::ValidationContext& /*ctx*/) {
    if (optimizeType != TypeMeshOptimize::combineMesh) return;
    if (!GetComponent<engine::MeshFilter>()) gameObject()->AddComponent<engine::MeshFilter>();
    if (!GetComponent<engine::MeshRenderer>()) gameObject()->AddComponent<engine::MeshRenderer>();
}

void ZBOptimizeGraphicMesh::Init() {
    if (optimizeType == TypeMeshOptimize::staticBatching) {
        // The engine draws every renderer on its own; static batching is only the flag.
        gameObject()->isStatic = true;
        return;
    }
    CombineMeshes(*gameObject());
}

void ZBOptimizeGraphicMesh::CombineMeshes(engine::GameObject& obj) {
    engine::Transform* t = obj.transform();
    const engine::Vector3 kept = t->position();
    t->SetPosition(engine::Vector3::zero);  // the sources' matrices then land in the object's space
    std::vector<engine::MeshFilter*> filters;
    obj.GetComponentsInChildren(filters);
    engine::MeshFilter* own = obj.GetComponent<engine::MeshFilter>();
    std::vector<engine::Mesh::CombineInstance> parts;
    objectsAffected.clear();
    for (engine::MeshFilter* f : filters) {
        // The object's own filter receives the result, so it cannot also be a source.
        if (f == own) continue;
        const engine::Mesh* mesh = f->sharedMesh();
        if (!mesh) continue;
        parts.push_back({mesh, f->transform()->localToWorldMatrix()});
        objectsAffected.emplace_back(f);
    }
    if (!own) own = obj.AddComponent<engine::MeshFilter>();
    if (!obj.GetComponent<engine::MeshRenderer>()) obj.AddComponent<engine::MeshRenderer>();
    own->SetOwnedMesh(engine::Mesh::Combine(parts));
    // Sources are hidden only after Combine has read them. A filter on the object itself is passed
    // over, since hiding it would hide the combined mesh too.
    for (const engine::Ref<engine::MeshFilter>& f : objectsAffected)
        if (f && f->gameObject() != &obj) f->gameObject()->SetActive(false);
    obj.SetActive(true);
    t->SetPosition(kept);
}

// --- Kept meshes ------------------------------------------------------------------------------

void ZBGeneratedMeshSerialization::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, uv);
    ZB_FIELD(v, verticies);
    ZB_FIELD(v, triangles);
    ZB_FIELD(v, serialized);
}

// Awake comes before Start, so kept data is rebuilt first and Start, finding the flag set, does
// not overwrite it.
void ZBGeneratedMeshSerialization::Awake() {
    if (serialized) Rebuild();
}

void ZBGeneratedMeshSerialization::Start() {
    if (!serialized) Serialize();
}

void ZBGeneratedMeshSerialization::Serialize() {
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    // With no mesh the flag stays false, so a later call can still take the copy.
    if (!mesh) return;
    uv = mesh->uv;
    verticies = mesh->vertices;
    triangles.assign(mesh->triangles.begin(), mesh->triangles.end());
    serialized = true;
}

void ZBGeneratedMeshSerialization::Rebuild() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter) return;
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->name = gameObject()->name;
    mesh->vertices = verticies;
    // Each uv belongs to the vertex at the same index, so a list of another length is left out
    // whole.
    if (uv.size() == verticies.size()) mesh->uv = uv;
    for (const int32_t i : triangles)
        if (i >= 0) mesh->triangles.push_back(static_cast<uint32_t>(i));
    // Integer division cuts off an unfinished triangle: 8 indices become 8 / 3 * 3 = 6.
    mesh->triangles.resize(mesh->triangles.size() / 3 * 3);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    filter->SetOwnedMesh(std::move(mesh));
}

// --- Height -----------------------------------------------------------------------------------

void ZBMeshCalculatorHeight::GetMeshAndMaterial() {
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    meshObject = filter ? filter->sharedMesh() : nullptr;
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) objectMaterial = r->sharedMaterial();
}

void ZBMeshCalculatorHeight::CalculateHeight() {
    if (!meshObject) return;
    // These are the mesh's own bounds, so the object's scale is not counted.
    objectHeight = meshObject->bounds.size().y;
    if (engine::Material* m = objectMaterial.Get()) m->properties.SetFloat("_HighObject", objectHeight);
}
