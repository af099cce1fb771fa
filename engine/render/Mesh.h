#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Up to four bones move a vertex; weights sum to 1 (unused slots weigh 0).
struct BoneWeight {
    std::array<int32_t, 4> index{};
    std::array<float, 4> weight{};
};

// Offsets of every vertex at full weight (100), added in proportion to the weight.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;  // empty: normals are left as they are
};

// A range of the triangle list drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh;

// One of the meshes a merged mesh was built of: all of its triangles lie, in order, in the
// merged sub-mesh subMesh, and it weighs the merged mesh's bones alike. A body merged from
// shared parts is one draw alone; a crowd of them is fewer drawn piece by piece, each piece
// instanced over every body that wears it, so the device may draw the pieces instead. A piece
// that takesBlendShapes is the one the merged mesh's blend shapes came from.
struct MeshPiece {
    int subMesh = 0;
    std::shared_ptr<const Mesh> mesh;  // a library mesh is held without owning it
    bool takesBlendShapes = false;
};

// Geometry on the CPU. The GPU copy is the render device's, keyed by the mesh's id and
// refreshed when version() moves, so every change must end with MarkChanged (the
// Recalculate and Set calls do it themselves).
class Mesh : public Object {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;      // empty or one per vertex
    std::vector<Vector2> uv;           // empty or one per vertex
    std::vector<Color> colors;         // empty or one per vertex; multiplies the material's colour
    std::vector<uint32_t> triangles;   // three indices a triangle
    std::vector<SubMesh> subMeshes;    // empty: one sub-mesh of every triangle
    std::vector<BoneWeight> boneWeights;  // empty or one per vertex
    std::vector<Matrix4x4> bindposes;     // one per bone: mesh space to the bone's space at bind time
    std::vector<BlendShape> blendShapes;
    std::vector<MeshPiece> pieces;  // empty unless merged from other meshes
    Bounds bounds;

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Smooth normals, area weighted over the triangles that share a vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

    // Empty when the mesh is sound, else what is wrong ("triangle 3 names vertex 40 of 12").
    std::string Check() const;

    struct CombineInstance {
        const Mesh* mesh = nullptr;
        Matrix4x4 transform = Matrix4x4::identity;
    };
    // One mesh of all of them, vertices taken through their transforms (normals through the
    // inverse transpose); with mergeSubMeshes one sub-mesh, else one per source sub-mesh.
    // Skins and blend shapes are dropped.
    static std::unique_ptr<Mesh> Combine(std::span<const CombineInstance> parts, bool mergeSubMeshes = true);

    // The position of one vertex after blend shapes and skinning, as the GPU computes it:
    // boneMatrices[i] = the bone's world matrix x bindposes[i]; the result is in world space.
    // Without bone weights the vertex is taken through rootMatrix.
    Vector3 SkinnedVertex(int vertex, std::span<const Matrix4x4> boneMatrices, std::span<const float> blendWeights,
                          const Matrix4x4& rootMatrix = Matrix4x4::identity) const;

private:
    uint64_t version_ = 1;
};

// Reads a model file (".gltf", ".glb"), adding each of its meshes to the MeshLibrary as
// "<file>#<mesh>"; false with a message naming the file when it cannot. Asked once per file,
// on the first name of it that is not found.
using ModelLoader = bool (*)(std::string_view file, std::string& error);

// Meshes and models by resource name, kept for the run (see Resources::LoadTemplate for
// models placed in scenes). A name is "<file>#<mesh>", e.g. "Models/Tiles.gltf#Floor".
class MeshLibrary {
public:
    // Null (and one logged error naming the file) when it cannot be had.
    static Mesh* Find(std::string_view name);
    // Adds a mesh made in code under a name; the library owns it. A mesh already under the
    // name is replaced (the old one is kept alive until Clear, as renderers may hold it).
    static Mesh* Add(std::string name, std::unique_ptr<Mesh> mesh);
    // Whether the mesh is there now, without reading anything.
    static bool Contains(std::string_view name);
    // Forgets every mesh and which files were read; bumps generation().
    static void Clear();
    // Moves on every Clear, so holders of a looked-up mesh know to look again.
    static uint64_t generation();

    using ModelLoader = engine::ModelLoader;
    static void SetModelLoader(ModelLoader loader);

    // A mesh's bounds. A mesh not read yet may be answered from its model's outline (glTF
    // keeps each position's least and greatest values), so a run that draws nothing need not
    // read the geometry; otherwise the mesh is read as Find reads it. False when it cannot be had.
    static bool FindBounds(std::string_view name, Bounds& out);
    using BoundsReader = bool (*)(std::string_view name, Bounds& out);
    static void SetBoundsReader(BoundsReader reader);
};

}  // namespace engine
