/*
 * Works on mesh geometry held in CPU arrays, and keeps one table of meshes by name that fills
 * itself from model files on demand. The geometry half derives normals and bounds, describes
 * inconsistencies as text, merges meshes and skins a single vertex. The library half shares one
 * LibraryState: Find looks in the table, runs the registered loader at most once per file until
 * Clear, looks again, and logs a missing name once. SetModelLoader has to come before the first
 * Find of a file's mesh, since the file counts as read even when no loader was there.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {

// Without a sub-mesh list the whole triangle list is sub-mesh 0, which agrees with subMeshCount()
// returning 1. Any index out of range gives the empty range {0, 0}, so a caller looping over it
// does nothing.
SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return index == 0 ? SubMesh{0, static_cast<uint32_t>(triangles.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<size_t>(index)];
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero);
    const size_t n = vertices.size();
    // The test on t + 2 leaves out an incomplete last triple: with 7 indices t takes 0 and 3, and
    // index 6 is never read.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // One index out of range drops the whole triangle, so its other corners get nothing from
        // it either.
        if (a >= n || b >= n || c >= n) continue;
        // Unnormalised: its length is twice the triangle's area, which is the weighting.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals) {
        const float length = normal.magnitude();
        // The zero test also covers vertices whose triangles have no area or whose faces cancel
        // out; dividing by that length would give NaN.
        normal = length > 0.0f ? normal / length : Vector3::up;  // a vertex of no triangle
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
    } else {
        // Starting at the first vertex keeps the origin out of the box: x values of 5 and 7 give 5
        // to 7, not 0 to 7.
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds.SetMinMax(lo, hi);
    }
    MarkChanged();
}

// Gathers the problems into one string joined by "; " and changes nothing. The index and bone
// loops stop at their first bad entry, while sub-meshes and blend shapes are reported one by one.
std::string Mesh::Check() const {
    std::string out;
    auto problem = [&out](const std::string& what) {
        if (!out.empty()) out += "; ";
        out += what;
    };
    const size_t n = vertices.size();
    auto perVertex = [&](const char* what, size_t count) {
        // A count of 0 passes because an empty array means the mesh lacks that channel.
        if (count != 0 && count != n)
            problem(std::string(what) + ": " + std::to_string(count) + " for " + std::to_string(n) + " vertices");
    };
    perVertex("normals", normals.size());
    perVertex("uv", uv.size());
    perVertex("colors", colors.size());
    perVertex("boneWeights", boneWeights.size());
    if (triangles.size() % 3 != 0)
        problem("triangles: " + std::to_string(triangles.size()) + " indices, not a multiple of 3");
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= n) {
            problem("triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(triangles[i]) + " of " +
                    std::to_string(n));
            break;  // one is enough to say the list is broken
        }
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        // Summed in 64 bits: in 32 bits a start of 4294967295 and a count of 2 would wrap to 1 and
        // pass the test below.
        const uint64_t end = static_cast<uint64_t>(subMeshes[s].indexStart) + subMeshes[s].indexCount;
        if (end > triangles.size())
            problem("sub-mesh " + std::to_string(s) + " ends at index " + std::to_string(end) + " of " +
                    std::to_string(triangles.size()));
    }
    for (size_t v = 0; v < boneWeights.size(); ++v) {
        bool bad = false;
        for (int k = 0; k < 4 && !bad; ++k) {
            const int32_t bone = boneWeights[v].index[static_cast<size_t>(k)];
            // A slot of weight 0 is not checked, so unused slots may hold any index, even in a
            // mesh without bindposes.
            if (boneWeights[v].weight[static_cast<size_t>(k)] != 0.0f &&
                (bone < 0 || static_cast<size_t>(bone) >= bindposes.size())) {
                problem("vertex " + std::to_string(v) + " names bone " + std::to_string(bone) + " of " +
                        std::to_string(bindposes.size()));
                bad = true;
            }
        }
        if (bad) break;
    }
    for (const BlendShape& shape : blendShapes) {
        if (shape.deltaVertices.size() != n)
            problem("blend shape '" + shape.name + "': " + std::to_string(shape.deltaVertices.size()) +
                    " offsets for " + std::to_string(n) + " vertices");
        if (!shape.deltaNormals.empty() && shape.deltaNormals.size() != n)
            problem("blend shape '" + shape.name + "': " + std::to_string(shape.deltaNormals.size()) +
                    " normal offsets for " + std::to_string(n) + " vertices");
    }
    return out;
}

// Takes two passes over the parts: the first settles which channels the result has, the second
// appends the geometry. Both skip parts without a mesh, and the sources are only read.
std::unique_ptr<Mesh> Mesh::Combine(std::span<const CombineInstance> parts, bool mergeSubMeshes) {
    auto out = std::make_unique<Mesh>();
    bool allNormals = true, anyUv = false, anyColors = false;
    for (const CombineInstance& part : parts) {
        if (!part.mesh) continue;
        // Normals survive only if every part has one per vertex. For uv and colours one part that
        // has them is enough; the others are filled with zero uv and white.
        allNormals = allNormals && part.mesh->normals.size() == part.mesh->vertices.size();
        anyUv = anyUv || !part.mesh->uv.empty();
        anyColors = anyColors || !part.mesh->colors.empty();
    }
    for (const CombineInstance& part : parts) {
        const Mesh* m = part.mesh;
        if (!m) continue;
        // Read before this part's vertices are appended, as it is what its indices are shifted by:
        // with 24 vertices already merged, index 3 becomes 27.
        const uint32_t base = static_cast<uint32_t>(out->vertices.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        // It does not keep their length, hence the normalizing below.
        const Matrix4x4 normalMatrix = part.transform.inverse().transpose();
        // A mirroring transform turns the triangles inside out; swap two corners back.
        const bool mirrored = part.transform.determinant() < 0.0f;
        for (size_t v = 0; v < m->vertices.size(); ++v) {
            out->vertices.push_back(part.transform.MultiplyPoint3x4(m->vertices[v]));
            if (allNormals) out->normals.push_back(normalMatrix.MultiplyVector(m->normals[v]).normalized());
            if (anyUv) out->uv.push_back(v < m->uv.size() ? m->uv[v] : Vector2());
            if (anyColors) out->colors.push_back(v < m->colors.size() ? m->colors[v] : Color::white);
        }
        for (int s = 0; s < m->subMeshCount(); ++s) {
            const SubMesh sub = m->GetSubMesh(s);
            const uint32_t start = static_cast<uint32_t>(out->triangles.size());
            // The end is cut to the source's list, and the loop takes whole triples only: start 3
            // and count 7 end at 10, so triangles at 3 and 6 are copied and index 9 is left out.
            const size_t end = std::min<size_t>(static_cast<size_t>(sub.indexStart) + sub.indexCount, m->triangles.size());
            for (size_t i = sub.indexStart; i + 3 <= end; i += 3) {
                const uint32_t a = m->triangles[i], b = m->triangles[i + 1], c = m->triangles[i + 2];
                out->triangles.push_back(base + a);
                out->triangles.push_back(base + (mirrored ? c : b));
                out->triangles.push_back(base + (mirrored ? b : c));
            }
            // The range is measured in the merged list. A source sub-mesh that copied nothing
            // still gets an entry, so the numbering follows the sources; when merging, the list
            // stays empty and stands for one sub-mesh.
            if (!mergeSubMeshes)
                out->subMeshes.push_back({start, static_cast<uint32_t>(out->triangles.size()) - start});
        }
    }
    out->RecalculateBounds();
    return out;
}

// Blend shapes are added first, in mesh space, and the bones then move the result, so the order of
// the two steps matters. A vertex out of range gives zero.
Vector3 Mesh::SkinnedVertex(int vertex, std::span<const Matrix4x4> boneMatrices, std::span<const float> blendWeights,
                            const Matrix4x4& rootMatrix) const {
    if (vertex < 0 || static_cast<size_t>(vertex) >= vertices.size()) return Vector3::zero;
    const size_t v = static_cast<size_t>(vertex);
    Vector3 p = vertices[v];
    for (size_t s = 0; s < blendShapes.size() && s < blendWeights.size(); ++s) {
        // Weights run to 100, so 50 adds half of the offset. Shapes beyond the end of blendWeights
        // are not applied.
        const float w = blendWeights[s] / 100.0f;
        if (w != 0.0f && v < blendShapes[s].deltaVertices.size()) p += blendShapes[s].deltaVertices[v] * w;
    }
    if (v >= boneWeights.size()) return rootMatrix.MultiplyPoint3x4(p);
    Vector3 sum = Vector3::zero;
    float total = 0.0f;
    for (size_t k = 0; k < 4; ++k) {
        const float w = boneWeights[v].weight[k];
        if (w == 0.0f) continue;
        const int32_t bone = boneWeights[v].index[k];
        // A bone without a matrix contributes the unmoved point, so its share of the weight is not
        // lost from the sum.
        const Vector3 moved = bone >= 0 && static_cast<size_t>(bone) < boneMatrices.size()
                                  ? boneMatrices[static_cast<size_t>(bone)].MultiplyPoint3x4(p)
                                  : p;
        sum += moved * w;
        total += w;
    }
    // The sum is not divided by total, so it relies on the weights adding up to 1. The total only
    // tells whether any bone took part.
    return total != 0.0f ? sum : rootMatrix.MultiplyPoint3x4(p);
}

namespace {

// State behind all the static MeshLibrary calls. The std::less<> comparators let a string_view be
// looked up without building a string.
struct LibraryState {
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
    std::vector<std::unique_ptr<Mesh>> replaced;
    // Holds failed files too, so a file that could not be read is not tried again before Clear.
    std::set<std::string, std::less<>> filesRead;
    std::map<std::string, std::string, std::less<>> fileErrors;
    std::set<std::string, std::less<>> reported;
    ModelLoader loader = nullptr;
    MeshLibrary::BoundsReader boundsReader = nullptr;
    uint64_t generation = 1;
};

LibraryState& Library() {
    static LibraryState* state = new LibraryState();  // never freed: meshes may outlive static destructors
    return *state;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    // The size test must come first: with a shorter s the subtraction would wrap and substr would
    // throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

bool MeshLibrary::Contains(std::string_view name) { return Library().meshes.count(name) > 0; }

Mesh* MeshLibrary::Find(std::string_view name) {
    LibraryState& lib = Library();
    if (auto it = lib.meshes.find(name); it != lib.meshes.end()) return it->second.get();
    const size_t hash = name.find('#');
    // Everything before the first '#'. Without one, hash is npos and substr takes the whole name.
    const std::string_view file = name.substr(0, hash);
    if ((EndsWith(file, ".gltf") || EndsWith(file, ".glb")) && !lib.filesRead.count(file)) {
        // Marked before the loader runs, so a Find of the same file from inside the loader does
        // not start it a second time.
        lib.filesRead.emplace(file);
        std::string error;
        if (!lib.loader)
            error = std::string(file) + ": no model loader is registered";
        else if (!lib.loader(file, error) && error.empty())
            error = std::string(file) + ": could not be read";
        // A message is kept even when the loader returned true; the general text above only fills
        // in for a silent failure.
        if (!error.empty()) lib.fileErrors.emplace(std::string(file), error);
        // Looked up again whatever the loader returned, as it may have added this mesh before
        // failing on another.
        if (auto it = lib.meshes.find(name); it != lib.meshes.end()) return it->second.get();
    }
    // The insertion succeeds only for the first miss of a name, so later misses return null
    // without logging.
    if (lib.reported.emplace(name).second) {
        auto failed = lib.fileErrors.find(file);
        if (failed != lib.fileErrors.end())
            Log::Error(failed->second + " (wanted mesh '" + std::string(name) + "')");
        else if (hash == std::string_view::npos)
            Log::Error("Mesh '" + std::string(name) + "' not found");
        else
            Log::Error(std::string(file) + ": no mesh '" + std::string(name.substr(hash + 1)) + "'");
    }
    return nullptr;
}

Mesh* MeshLibrary::Add(std::string name, std::unique_ptr<Mesh> mesh) {
    if (!mesh) return nullptr;
    LibraryState& lib = Library();
    // An unnamed mesh takes the part after '#', "Floor" for "Models/Tiles.gltf#Floor", or the
    // whole name when there is no '#'.
    if (mesh->name.empty()) mesh->name = name.substr(name.find('#') == std::string::npos ? 0 : name.find('#') + 1);
    std::unique_ptr<Mesh>& slot = lib.meshes[name];
    if (slot) lib.replaced.push_back(std::move(slot));
    slot = std::move(mesh);
    lib.reported.erase(name);
    return slot.get();
}

// Destroys the meshes, replaced ones included, so pointers from Find and Add are dead afterwards.
// The loader and the bounds reader stay registered, and files can be read afresh.
void MeshLibrary::Clear() {
    LibraryState& lib = Library();
    lib.meshes.clear();
    lib.replaced.clear();
    lib.filesRead.clear();
    lib.fileErrors.clear();
    lib.reported.clear();
    ++lib.generation;
}

uint64_t MeshLibrary::generation() { return Library().generation; }

void MeshLibrary::SetModelLoader(ModelLoader loader) { Library().loader = loader; }

// Goes from cheapest to dearest: a mesh in memory, then the bounds reader, then a full Find.
// Memory comes first because a mesh added in code may differ from its file.
bool MeshLibrary::FindBounds(std::string_view name, Bounds& out) {
    LibraryState& lib = Library();
    if (auto it = lib.meshes.find(name); it != lib.meshes.end()) {
        out = it->second->bounds;
        return true;
    }
    if (lib.boundsReader && lib.boundsReader(name, out)) return true;
    const Mesh* mesh = Find(name);
    if (!mesh) return false;
    out = mesh->bounds;
    return true;
}

void MeshLibrary::SetBoundsReader(BoundsReader reader) { Library().boundsReader = reader; }

}  // namespace engine
