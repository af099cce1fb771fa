#pragma once

// What the glTF reader's files share (Gltf.cpp, GltfGeometry.cpp, GltfOutline.cpp): the reader
// is split so that an edit to one part does not recompile the others. Not for use elsewhere.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tinygltf {
class Model;
}

namespace engine {
class AnimationClip;
}

namespace engine::gltf_model {

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::vector<int> joints;
    int skeleton = -1;
    std::vector<Matrix4x4> bindposes;
};

struct ModelMesh {
    std::string name;            // in MeshLibrary
    std::vector<int> materials;  // per primitive; -1 the default
    Ref<Mesh> mesh;
    // From the outline: the positions' least and greatest values, as the read mesh's bounds.
    bool hasBounds = false;
    Bounds bounds;
};

// What a file gave, kept for its templates; the meshes and clips live in their libraries.
struct GltfModel {
    bool ok = false;
    std::string error;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelSkin> skins;
    std::vector<ModelMesh> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Material> defaultMaterial;
    std::vector<std::string> clips;
};

// Engine space is glTF space mirrored in z.
inline Vector3 Mirror(const Vector3& v) { return {v.x, v.y, -v.z}; }
inline Quaternion Mirror(const Quaternion& q) { return {-q.x, -q.y, q.z, q.w}; }
inline Matrix4x4 Mirror(const Matrix4x4& m) {
    Matrix4x4 out = m;
    for (int i = 0; i < 4; ++i) {
        if (i == 2) continue;
        out(2, i) = -out(2, i);
        out(i, 2) = -out(i, 2);
    }
    return out;
}

inline std::string NameOr(const std::string& name, const char* kind, size_t index) {
    std::string n = name.empty() ? kind + std::to_string(index) : name;
    for (char& c : n)
        if (c == '/') c = '_';  // names make paths
    return n;
}

// A whole file's meshes and clips into fresh ones, its nodes and skins into `m`, and its materials
// too when `materials`. False with `m.error` set when the file cannot be used.
bool ReadGeometry(const std::string& path, std::string_view file, GltfModel& m,
                  std::vector<std::unique_ptr<Mesh>>& meshes, std::vector<std::unique_ptr<AnimationClip>>& clips,
                  bool materials);
// A file's outline into `m` (GltfOutline.cpp): everything but its meshes' and clips' contents.
bool ReadOutline(const std::string& path, std::string_view file, GltfModel& m);

// Shared by both reads.
bool ConvertNodes(const tinygltf::Model& model, GltfModel& out, std::string& why);
bool ConvertSkins(const tinygltf::Model& model, GltfModel& out, std::string& why);
std::string MeshName(const tinygltf::Model& model, std::string_view file, const GltfModel& m, size_t i);
void ConvertMaterials(const tinygltf::Model& model, GltfModel& m);

}  // namespace engine::gltf_model
