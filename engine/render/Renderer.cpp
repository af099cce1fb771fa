/*
 * Turns renderer components into draw items: a Collect finds or builds a mesh, picks the material
 * and property block of a submesh, measures depth along the view and adds the result to the render
 * list. Items point at meshes, materials and blocks held elsewhere, many of them by the renderers
 * themselves, so these have to outlive the use of the list. Named meshes are cached against the
 * library's generation, and bone matrices and skinned bounds against the collect pass. LODGroup
 * draws nothing itself and just hides or shows the renderers it lists.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Affine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/serialize/Register.h"

namespace engine {
namespace {

// Lines and billboards without a material of their own.
const Material* DefaultTransparent() {
    // Built on first use, then shared by the lines and billboards whose slot 0 gives no material.
    static const Material* material = [] {
        auto* m = new Material(ShaderKind::Transparent);  // never freed, as the libraries
        m->name = "Default Transparent";
        m->SetColor(Color::white);
        return m;
    }();
    return material;
}

// An axis-aligned box taken through a matrix: the box around the moved one.
Bounds Transformed(const Bounds& local, const Matrix4x4& m) {
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    Vector3 extents;
    // Absolute entries keep opposite signs from cancelling and shrinking the box: extents (1, 2,
    // 3) turned 90 degrees about z become (2, 1, 3).
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                       std::fabs(m(row, 2)) * local.extents.z;
    Bounds out;
    out.center = center;
    out.extents = extents;
    return out;
}

// Signed: a point behind the view position gets a negative depth.
float DepthAlong(const RenderView& view, const Vector3& p) { return Vector3::Dot(p - view.position, view.forward); }

int32_t QueueOf(const Material* m) { return m ? m->renderQueue : 2000; }

// Does not mark the target changed; the callers do so afterwards, through MarkChanged or
// RecalculateBounds.
void CopyGeometry(const Mesh& from, Mesh& to) {
    to.name = from.name;
    to.vertices = from.vertices;
    to.normals = from.normals;
    to.uv = from.uv;
    to.colors = from.colors;
    to.triangles = from.triangles;
    to.subMeshes = from.subMeshes;
    to.boneWeights = from.boneWeights;
    to.bindposes = from.bindposes;
    to.bounds = from.bounds;
    // The callers apply the shapes to the copied vertices themselves; shapes left on the copy
    // could be applied a second time.
    to.blendShapes.clear();
}

// The last three arguments are the caller's cache. A failed lookup is cached as well, so a null
// result stands until the name or the library's generation changes. An empty name returns early
// and leaves the cache alone.
Mesh* LookUpMesh(const std::string& name, Mesh*& resolved, std::string& resolvedName, uint64_t& generation) {
    if (name.empty()) return nullptr;
    if (resolvedName != name || generation != MeshLibrary::generation()) {
        resolved = MeshLibrary::Find(name);
        resolvedName = name;
        generation = MeshLibrary::generation();
    }
    return resolved;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Renderer

void Renderer::Fields(FieldVisitor& v) { v.Field("materials", sharedMaterials); }

// An instance in ownMaterials_ takes precedence over the shared material, so slot 0's must go or
// the new material would not show. A pointer obtained earlier from material() ends with it.
void Renderer::SetSharedMaterial(Material* m) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(m);
    else
        sharedMaterials[0] = m;
    if (!ownMaterials_.empty()) ownMaterials_[0].reset();
}

// The first call makes this renderer's own instance of slot 0 and later calls return the same one,
// so edits stay with this renderer. Even a call that just reads creates the instance; MaterialAt
// looks without creating one.
Material* Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back(nullptr);
    if (ownMaterials_.empty()) ownMaterials_.resize(1);
    if (!ownMaterials_[0]) {
        const Material* shared = sharedMaterials[0].Get();
        ownMaterials_[0] = shared ? shared->Instance() : std::make_unique<Material>();
        if (!shared) ownMaterials_[0]->name = "Default (Instance)";
    }
    return ownMaterials_[0].get();
}

std::vector<Material*> Renderer::materials() {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back(nullptr);
    // Grows but does not shrink, so instances may outnumber the shared slots; the loop below and
    // MaterialAt both stay within the shared count.
    if (ownMaterials_.size() < sharedMaterials.size()) ownMaterials_.resize(sharedMaterials.size());
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (!ownMaterials_[i]) {
            const Material* shared = sharedMaterials[i].Get();
            ownMaterials_[i] = shared ? shared->Instance() : std::make_unique<Material>();
        }
        out.push_back(ownMaterials_[i].get());
    }
    return out;
}

const Material* Renderer::MaterialAt(int index) const {
    if (sharedMaterials.empty()) return nullptr;
    // Clamped at both ends: with two materials, submeshes 1, 2 and 7 use slot 1, and a negative
    // index uses slot 0.
    const size_t i = std::min(static_cast<size_t>(std::max(index, 0)), sharedMaterials.size() - 1);
    if (i < ownMaterials_.size() && ownMaterials_[i]) return ownMaterials_[i].get();
    return sharedMaterials[i].Get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    const int index = std::max(materialIndex, -1);
    // blocks_ is kept sorted by index, one entry to an index, which this binary search depends on.
    // The general block, -1, therefore comes first.
    auto it = std::lower_bound(blocks_.begin(), blocks_.end(), index,
                               [](const auto& e, int key) { return e.first < key; });
    const bool found = it != blocks_.end() && it->first == index;
    if (block.isEmpty()) {
        if (found) blocks_.erase(it);  // an empty block takes the index's back off
        return;
    }
    if (found)
        it->second = block;
    else
        blocks_.insert(it, {index, block});
}

// Follows the same fallback as drawing: for an index without a block of its own, the general block
// is what comes back.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    const MaterialProperties* p = PropertiesAt(materialIndex);
    if (p)
        block.properties = *p;
    else
        block.Clear();
}

bool Renderer::HasPropertyBlock() const { return !blocks_.empty(); }

// A block for the exact index replaces the general one whole; the two are not merged, so a value
// set just in the -1 block does not reach a submesh that has its own. The pointer leads into
// blocks_ and may not be kept across a SetPropertyBlock.
const MaterialProperties* Renderer::PropertiesAt(int materialIndex) const {
    const MaterialProperties* general = nullptr;
    for (const auto& [index, block] : blocks_) {
        if (index == materialIndex) return &block.properties;
        if (index == -1) general = &block.properties;
    }
    return general;
}

// ---------------------------------------------------------------------------------------------
// MeshFilter, MeshRenderer

Mesh* MeshFilter::sharedMesh() const {
    // A mesh set from code wins over the serialized name, which serves again once that reference
    // gives null.
    if (Mesh* m = codeMesh_.Get()) return m;
    return LookUpMesh(mesh, resolved_, resolvedName_, resolvedGeneration_);
}

void MeshFilter::SetSharedMesh(Mesh* m) {
    // Passing the mesh already owned must not free it; any other, null included, releases it.
    if (owned_ && owned_.get() != m) owned_.reset();
    codeMesh_ = m;
}

Mesh* MeshFilter::SetOwnedMesh(std::unique_ptr<Mesh> m) {
    // Frees the mesh owned before, so earlier pointers to it end here. A null argument sends the
    // filter back to its named mesh.
    owned_ = std::move(m);
    codeMesh_ = owned_.get();
    return owned_.get();
}

Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

// Goes through FindBounds rather than Find, so asking for the bounds does not resolve the mesh
// here. A mesh already resolved for this name and generation answers with its own bounds, and a
// name not found gives empty ones, cached like the rest.
Bounds MeshFilter::sharedBounds() const {
    if (const Mesh* m = codeMesh_.Get()) return m->bounds;
    if (mesh.empty()) return Bounds();
    const uint64_t generation = MeshLibrary::generation();
    if (resolvedName_ == mesh && resolvedGeneration_ == generation) return resolved_ ? resolved_->bounds : Bounds();
    if (resolvedName_ != mesh || boundsGeneration_ != generation) {
        // Keyed by resolvedName_ as a lookup is: a renamed mesh is looked up again.
        if (!MeshLibrary::FindBounds(mesh, bounds_)) bounds_ = Bounds();
        // The name is now recorded without a mesh. Generation 0 marks that: while the library's
        // generation is another number, sharedMesh does its full lookup instead of returning this
        // null.
        resolved_ = nullptr;
        resolvedName_ = mesh;
        resolvedGeneration_ = 0;
        boundsGeneration_ = generation;
    }
    return bounds_;
}

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedBounds() : Bounds();
}

Bounds MeshRenderer::bounds() const {
    const Matrix4x4& world = transform()->PassLocalToWorld(Graphics::collectPass());
    return Transformed(localBounds(), world);
}

void MeshRenderer::Collect(RenderList& list, const RenderView& view) {
    const Mesh* m = mesh();
    if (!m || m->triangles.empty()) return;
    const Matrix4x4& world = transform()->PassLocalToWorld(Graphics::collectPass());
    // Measured at the centre of the mesh's bounds, not at the object's pivot, and shared by the
    // submeshes.
    const float depth = DepthAlong(view, world.MultiplyPoint3x4(m->bounds.center));
    for (int s = 0; s < m->subMeshCount(); ++s) {
        DrawItem item;
        item.mesh = m;
        item.subMesh = s;
        item.model = world;
        item.material = MaterialAt(s);
        item.block = PropertiesAt(s);
        item.renderQueue = QueueOf(item.material);
        item.depth = depth;
        list.Add(item);
    }
}

// ---------------------------------------------------------------------------------------------
// SkinnedMeshRenderer

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    ZB_FIELD(v, mesh);
    ZB_FIELD(v, bones);
    ZB_FIELD(v, rootBone);
    ZB_FIELD(v, blendShapeWeights);
}

Mesh* SkinnedMeshRenderer::sharedMesh() const {
    if (Mesh* m = codeMesh_.Get()) return m;
    return LookUpMesh(mesh, resolved_, resolvedName_, resolvedGeneration_);
}

// Takes no ownership: whoever made the mesh keeps it alive.
void SkinnedMeshRenderer::SetSharedMesh(Mesh* m) { codeMesh_ = m; }

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    // Setting index 3 on an empty list makes four weights, the first three 0.
    if (blendShapeWeights.size() <= static_cast<size_t>(index)) blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<size_t>(index) < blendShapeWeights.size() ? blendShapeWeights[static_cast<size_t>(index)]
                                                                               : 0.0f;
}

// Searches back from i - 1 through seen_, which must already hold the current bones below i.
// Returning i itself means not found, as it does for a null parent.
size_t SkinnedMeshRenderer::EarlierSlotOf(const Transform* parent, size_t i) const {
    for (size_t j = i; parent && j-- > 0;)
        if (seen_[j] == parent) return j;
    return i;
}

// Fills worlds_ and seen_ side by side; callers read seen_ to tell a missing bone from one whose
// matrix happens to be identity. The returned buffer is the renderer's own and is rewritten by
// later calls.
const std::vector<Matrix4x4>& SkinnedMeshRenderer::BoneWorlds() const {
    const size_t count = bones.size();
    // While drawing, every part of a body shares its skeleton's matrices.
    if (const uint64_t pass = Graphics::collectPass()) {
        // bounds and AppendBoneMatrices both come here while drawing, and the second gets the
        // first's result. A bone moved in the middle of a pass would not be noticed.
        if (worldsPass_ == pass && worlds_.size() == count) return worlds_;
        worlds_.resize(count);
        seen_.resize(count);
        if (parentSlots_.size() != count) parentSlots_.assign(count, ParentSlot{});
        // A bone whose parent came earlier in the list takes the parent's matrix from there, in
        // one walk down the skeleton; where the parent is elsewhere (or the hint is stale), the
        // transform walks its chain, and the hint is found again.
        constexpr size_t kAhead = 4;
        for (size_t i = 0; i < count; ++i) {
            // The bones met last pass, a few ahead: most are the same, and each is a miss.
            if (i + kAhead < count) __builtin_prefetch(seen_[i + kAhead]);
            const Transform* bone = seen_[i] = bones[i].Get();
            if (!bone) {
                worlds_[i] = Matrix4x4::identity;
                continue;
            }
            const Transform* parent = bone->parent();
            ParentSlot& hint = parentSlots_[i];
            // A slot is used when the bone still has that parent and the parent sits there,
            // earlier in the list; a slot at or past i would lend a matrix not yet written in this
            // pass. A kNoSlot hint is kept while the parent is unchanged, which costs at most the
            // transform's own walk.
            if (hint.parent != parent || (hint.slot != kNoSlot && (hint.slot >= i || seen_[hint.slot] != parent))) {
                const size_t j = EarlierSlotOf(parent, i);
                hint = {parent, j < i ? static_cast<uint32_t>(j) : kNoSlot};
            }
            worlds_[i] =
                hint.slot != kNoSlot ? bone->PassLocalToWorld(pass, worlds_[hint.slot]) : bone->PassLocalToWorld(pass);
        }
        worldsPass_ = pass;
        return worlds_;
    }
    // Outside a pass transforms can move between two calls, so nothing is reused, and 0 keeps a
    // later pass from taking these matrices for its own.
    worldsPass_ = 0;
    worlds_.resize(count);
    seen_.resize(count);
    // A bone's world matrix is its parent's times its local one, the same product the
    // transform forms itself; a parent met earlier in the list lends its matrix rather than
    // the whole chain being walked again for every bone.
    for (size_t i = 0; i < count; ++i) {
        const Transform* bone = seen_[i] = bones[i].Get();
        if (!bone) {
            worlds_[i] = Matrix4x4::identity;
            continue;
        }
        const size_t known = EarlierSlotOf(bone->parent(), i);
        // Only a slot below i has its matrix ready, since the list is filled from the front.
        if (known < i)
            worlds_[i] = worlds_[known] * Matrix4x4::TRS(bone->localPosition(), bone->localRotation(), bone->localScale());
        else
            worlds_[i] = bone->localToWorldMatrix();
    }
    return worlds_;
}

void SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<Matrix4x4>& out) const {
    out.clear();
    AppendBoneMatrices(out);
}

void SkinnedMeshRenderer::AppendBoneMatrices(std::vector<Matrix4x4>& out) const {
    const Mesh* m = sharedMesh();
    // One matrix for each bind pose, the count that bone indices refer to: surplus bones are cut
    // off and absent ones become identity. Without a mesh the plain bone matrices are given.
    const size_t count = m ? m->bindposes.size() : bones.size();
    // Must run before seen_ is read below, as it is what fills it.
    const std::vector<Matrix4x4>& worlds = BoneWorlds();
    const size_t at = out.size();
    out.resize(at + count);
    Matrix4x4* to = out.data() + at;
    // The bind pose stands on the right because it applies first, taking a vertex into the bone's
    // space; the bone's matrix then takes it to the world.
    for (size_t i = 0; i < count; ++i) {
        if (i >= worlds.size() || !seen_[i])
            to[i] = Matrix4x4::identity;
        else if (!m)
            to[i] = worlds[i];
        else if (affine::IsAffine(m->bindposes[i]))
            affine::MultiplyInto(worlds[i], m->bindposes[i], to[i]);
        else
            to[i] = worlds[i] * m->bindposes[i];
    }
}

namespace {
// Identifies a blended copy by source mesh, source version and weights, so an edited source no
// longer matches its old copies. Weights compare at full length: {50} and {50, 0} are different
// keys although they blend alike.
struct BlendedKey {
    uint32_t source;
    uint64_t version;
    std::vector<float> weights;
    bool operator<(const BlendedKey& o) const {
        if (source != o.source) return source < o.source;
        if (version != o.version) return version < o.version;
        return weights < o.weights;
    }
};
// Held by the renderers that show them; an entry whose mesh every renderer let go is dropped.
std::map<BlendedKey, std::weak_ptr<Mesh>>& BlendedMeshes() {
    static auto* cache = new std::map<BlendedKey, std::weak_ptr<Mesh>>();  // never freed, as the renderers
    return *cache;
}

// The source's geometry with the blend shapes applied at weights (0 to 100).
void Blend(const Mesh& source, const std::vector<float>& weights, Mesh& out) {
    CopyGeometry(source, out);
    for (size_t s = 0; s < source.blendShapes.size() && s < weights.size(); ++s) {
        // Weights are percentages: 50 adds half of each delta, and values outside 0 to 100 are not
        // clamped.
        const float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = source.blendShapes[s];
        for (size_t v = 0; v < out.vertices.size() && v < shape.deltaVertices.size(); ++v)
            out.vertices[v] += shape.deltaVertices[v] * w;
        for (size_t v = 0; v < out.normals.size() && v < shape.deltaNormals.size(); ++v)
            out.normals[v] += shape.deltaNormals[v] * w;
    }
    // Done once after the last shape, as the deltas add up on unnormalized normals.
    for (Vector3& n : out.normals) n = n.normalized();
    // The target may be a mesh already drawn with other weights, so its version has to move.
    out.MarkChanged();
}

// A merged mesh's blended copy keeps its pieces, the blended one blended alike, so the device
// can still draw it piece by piece.
void BlendPieces(const Mesh& source, const std::vector<float>& weights, Mesh& out) {
    // When a copy is blended again in place, this also lets go of the piece meshes of its former
    // weights.
    out.pieces.clear();
    for (const MeshPiece& piece : source.pieces) {
        MeshPiece p = piece;
        if (piece.takesBlendShapes && piece.mesh && !piece.mesh->blendShapes.empty()) {
            auto& cache = BlendedMeshes();
            const BlendedKey key{piece.mesh->InstanceId(), piece.mesh->version(), weights};
            // Indexing adds an empty entry for a new key, whose lock gives null just as a dead
            // entry's does, so both lead to a fresh blend.
            std::shared_ptr<Mesh> shared = cache[key].lock();
            if (!shared) {
                shared = std::make_shared<Mesh>();
                Blend(*piece.mesh, weights, *shared);
                cache[key] = shared;
            }
            // The piece now shares ownership, which keeps the blended mesh alive for as long as
            // the merged copy lists it; the cache holds it weakly.
            p.mesh = std::move(shared);
        }
        out.pieces.push_back(std::move(p));
    }
}
}  // namespace

// Returns the mesh to draw with the current blend shapes: the source itself when no weight
// matters, otherwise a shared copy found in or added to the cache. The last result is kept along
// with the source, version and weights it was made from, so an unchanged body skips the cache.
const Mesh* SkinnedMeshRenderer::drawnMesh() {
    const Mesh* source = sharedMesh();
    if (!source) return nullptr;
    bool any = false;
    // Weights past the source's last shape have no effect, so they do not force a copy.
    for (size_t i = 0; i < blendShapeWeights.size() && i < source->blendShapes.size(); ++i)
        any = any || blendShapeWeights[i] != 0.0f;
    if (!any) return source;
    if (blended_ && blendedSource_ == source && blendedVersion_ == source->version() && blendedWeights_ == blendShapeWeights)
        return blended_.get();
    // Bodies that show the same mesh with the same weights share one blended copy, so they
    // stay one mesh to the device (and one instanced draw).
    auto& cache = BlendedMeshes();
    const BlendedKey key{source->InstanceId(), source->version(), blendShapeWeights};
    const auto found = cache.find(key);
    std::shared_ptr<Mesh> shared = found != cache.end() ? found->second.lock() : nullptr;
    if (!shared) {
        // A copy no other body shows is blended again in place (its version moves, as an
        // edited mesh's does); its old entry goes with the dead ones.
        const bool alone = blended_ && blended_.use_count() == 1;
        for (auto it = cache.begin(); it != cache.end();) {
            // The entry of a copy about to be blended again must go too: its key describes the old
            // weights and would hand other bodies the new shape.
            const bool stale = it->second.expired() || (alone && it->second.lock() == blended_);
            it = stale ? cache.erase(it) : std::next(it);
        }
        shared = alone ? blended_ : std::make_shared<Mesh>();
        Blend(*source, blendShapeWeights, *shared);
        BlendPieces(*source, blendShapeWeights, *shared);
        cache[key] = shared;
    }
    blended_ = std::move(shared);
    blendedSource_ = source;
    blendedVersion_ = source->version();
    blendedWeights_ = blendShapeWeights;
    return blended_.get();
}

// Freezes the present pose and blend shapes into a plain mesh. The bone matrices lead to world
// space, and so do the normals worked out here. out must not be the source mesh, since copying
// into it clears the blend shapes that are read from the source afterwards.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const Mesh* source = sharedMesh();
    if (!source) {
        // With no source the target is emptied rather than left with its former contents.
        CopyGeometry(Mesh(), out);
        out.RecalculateBounds();
        return;
    }
    std::vector<Matrix4x4> matrices;
    ComputeBoneMatrices(matrices);
    const Matrix4x4 root = transform()->localToWorldMatrix();
    CopyGeometry(*source, out);
    for (size_t v = 0; v < source->vertices.size(); ++v)
        out.vertices[v] = source->SkinnedVertex(static_cast<int>(v), matrices, blendShapeWeights, root);
    for (size_t v = 0; v < out.normals.size(); ++v) {
        Vector3 n = out.normals[v];
        // Repeats the blend on the normals by hand, because CopyGeometry brought over the
        // unblended ones.
        for (size_t s = 0; s < source->blendShapes.size() && s < blendShapeWeights.size(); ++s)
            if (v < source->blendShapes[s].deltaNormals.size())
                n += source->blendShapes[s].deltaNormals[v] * (blendShapeWeights[s] / 100.0f);
        Vector3 sum = Vector3::zero;
        if (v < source->boneWeights.size()) {
            for (size_t k = 0; k < 4; ++k) {
                const float w = source->boneWeights[v].weight[k];
                const int32_t bone = source->boneWeights[v].index[k];
                // Influences with no weight or with an index outside the matrices are skipped; the
                // final normalizing makes up for weights that do not add up to 1.
                if (w != 0.0f && bone >= 0 && static_cast<size_t>(bone) < matrices.size())
                    sum += matrices[static_cast<size_t>(bone)].MultiplyVector(n) * w;
            }
        } else {
            // A vertex without bone weights moves rigidly with this object.
            sum = root.MultiplyVector(n);
        }
        out.normals[v] = sum.normalized();
    }
    // The pose is already in the vertices; with weights and bind poses left on, the mesh could be
    // skinned again.
    out.boneWeights.clear();
    out.bindposes.clear();
    out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const uint64_t pass = Graphics::collectPass();
    // Collect asks again for the depth, so one pass computes the box once. Outside a pass, where
    // the number is 0, it is worked out anew.
    if (pass != 0 && boundsPass_ == pass) return passBounds_;
    const Mesh* m = sharedMesh();
    const Transform* root = rootBone.Get() ? rootBone.Get() : transform();
    Bounds b = Transformed(m ? m->bounds : Bounds(), root->PassLocalToWorld(Graphics::collectPass()));
    // Bones stray from the bind pose: hold every bone and leave a margin.
    // Held as corners while the bones go in: a centre and extents rounded again for every bone
    // cost more than the box.
    const std::vector<Matrix4x4>& worlds = BoneWorlds();
    Vector3 lo = b.min(), hi = b.max();
    for (size_t i = 0; i < worlds.size(); ++i)
        if (seen_[i]) {
            // The fourth column of a world matrix is the bone's position.
            const Vector4 at = worlds[i].GetColumn(3);
            const Vector3 p(at.x, at.y, at.z);
            lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
        }
    b.SetMinMax(lo, hi);
    // A box of size (2, 2, 1) has a diagonal of 3, so Expand gets 0.31; the constant leaves a
    // margin even where the size is zero.
    b.Expand(b.size().magnitude() * 0.1f + 0.01f);
    boundsPass_ = pass;
    passBounds_ = b;
    return b;
}

void SkinnedMeshRenderer::Collect(RenderList& list, const RenderView& view) {
    const Mesh* m = drawnMesh();
    if (!m || m->triangles.empty()) return;
    DrawItem base;
    base.mesh = m;
    base.depth = DepthAlong(view, bounds().center);
    if (!m->boneWeights.empty() && !m->bindposes.empty()) {
        // Straight into the list: a crowd's bones are too many to go through a copy.
        base.boneOffset = static_cast<uint32_t>(list.boneMatrices.size());
        AppendBoneMatrices(list.boneMatrices);
        base.boneCount = static_cast<uint32_t>(list.boneMatrices.size() - base.boneOffset);
        // The bone matrices already end in world space, so a model matrix on top would move the
        // body twice.
        base.model = Matrix4x4::identity;
    } else {
        base.model = transform()->PassLocalToWorld(Graphics::collectPass());
    }
    for (int s = 0; s < m->subMeshCount(); ++s) {
        DrawItem item = base;
        item.subMesh = s;
        item.material = MaterialAt(s);
        item.block = PropertiesAt(s);
        item.renderQueue = QueueOf(item.material);
        list.Add(item);
    }
}

// ---------------------------------------------------------------------------------------------
// LineRenderer

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    ZB_FIELD(v, positions);
    ZB_FIELD(v, loop);
    ZB_FIELD(v, useWorldSpace);
    ZB_FIELD(v, widthMultiplier);
    ZB_FIELD(v, startColor);
    ZB_FIELD(v, endColor);
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && static_cast<size_t>(index) < positions.size()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && static_cast<size_t>(index) < positions.size() ? positions[static_cast<size_t>(index)] : Vector3::zero;
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Bounds(transform()->position(), Vector3::zero);
    const Matrix4x4 world = useWorldSpace ? Matrix4x4::identity : transform()->localToWorldMatrix();
    Bounds b(world.MultiplyPoint3x4(positions[0]), Vector3::zero);
    for (const Vector3& p : positions) b.Encapsulate(world.MultiplyPoint3x4(p));
    // Makes room for the strip's width around the bare points.
    b.Expand(widthMultiplier);
    return b;
}

void LineRenderer::Collect(RenderList& list, const RenderView& view) {
    // A single point has no segment, and the n - 1 below would divide by zero.
    if (positions.size() < 2) return;
    const Matrix4x4 world = useWorldSpace ? Matrix4x4::identity : transform()->localToWorldMatrix();
    std::vector<Vector3>& points = points_;
    points.clear();
    for (const Vector3& p : positions) points.push_back(world.MultiplyPoint3x4(p));
    // Repeats the first point at the end, so the closing segment is built like the others.
    if (loop) points.push_back(points.front());
    const size_t n = points.size();
    strip_.vertices.resize(n * 2);
    strip_.normals.resize(n * 2);
    strip_.colors.resize(n * 2);
    strip_.uv.resize(n * 2);
    strip_.triangles.clear();
    const float half = widthMultiplier * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        // In a loop the first and last points coincide, so the search for neighbours steps over
        // the duplicate. With 4 positions n is 5: points 0 and 4 both look at 3 and 1, get the
        // same side vector and join without a gap. An open line's ends use themselves as the
        // missing neighbour.
        const Vector3 prev = points[i == 0 ? (loop ? n - 2 : 0) : i - 1];
        const Vector3 next = points[i + 1 == n ? (loop ? 1 : n - 1) : i + 1];
        const Vector3 tangent = (next - prev).normalized();
        const Vector3 toCamera = (view.position - points[i]).normalized();
        // Perpendicular to both the line and the direction to the camera, which turns the strip's
        // flat side to the viewer.
        Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
        if (side == Vector3::zero) side = view.up;  // looking along the line
        // Runs by point index, not by length: of three points the middle one gets 0.5 however the
        // distances differ.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Color c = Color::LerpUnclamped(startColor, endColor, t);
        strip_.vertices[2 * i] = points[i] - side * half;
        strip_.vertices[2 * i + 1] = points[i] + side * half;
        strip_.normals[2 * i] = strip_.normals[2 * i + 1] = toCamera;
        strip_.colors[2 * i] = strip_.colors[2 * i + 1] = c;
        strip_.uv[2 * i] = Vector2(t, 0.0f);
        strip_.uv[2 * i + 1] = Vector2(t, 1.0f);
        if (i + 1 < n) {
            const uint32_t a = static_cast<uint32_t>(2 * i);
            // Two triangles join this pair of vertices to the next; for i = 1 they are (2, 3, 4)
            // and (3, 5, 4).
            strip_.triangles.insert(strip_.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    strip_.subMeshes.clear();
    strip_.RecalculateBounds();  // marks it changed
    DrawItem item;
    // The list points at the renderer's one strip, which the next Collect rewrites for its own
    // view.
    item.mesh = &strip_;
    item.material = MaterialAt(0) ? MaterialAt(0) : DefaultTransparent();
    item.block = PropertiesAt(0);
    item.renderQueue = QueueOf(item.material);
    item.depth = DepthAlong(view, strip_.bounds.center);
    list.Add(item);
}

// ---------------------------------------------------------------------------------------------
// BillboardRenderer

void BillboardRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    ZB_FIELD(v, size);
    ZB_FIELD(v, color);
    ZB_FIELD(v, texture);
}

Bounds BillboardRenderer::bounds() const {
    const Vector3 scale = transform()->lossyScale();
    // The quad turns with the view, so the longer scaled side is used on all three axes.
    const float r = std::max(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y));
    return Bounds(transform()->position(), Vector3(r, r, r));
}

void BillboardRenderer::Collect(RenderList& list, const RenderView& view) {
    const Vector3 scale = transform()->lossyScale();
    const Vector3 center = transform()->position();
    // Taken from the view's axes, so the object's rotation has no effect. With up (0, 1, 0) and
    // forward (0, 0, 1) the cross product is (1, 0, 0); the reverse order would mirror the
    // picture.
    const Vector3 right = Vector3::Cross(view.up, view.forward).normalized() * (size.x * scale.x * 0.5f);
    const Vector3 up = view.up * (size.y * scale.y * 0.5f);
    // Bottom left, bottom right, top left, top right: the uv and triangle lists below count on
    // this order.
    quad_.vertices = {center - right - up, center + right - up, center - right + up, center + right + up};
    quad_.normals.assign(4, -view.forward);
    quad_.uv = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    quad_.colors.assign(4, color);
    quad_.triangles = {0, 2, 1, 1, 2, 3};
    quad_.RecalculateBounds();
    DrawItem item;
    item.mesh = &quad_;
    item.material = MaterialAt(0) ? MaterialAt(0) : DefaultTransparent();
    item.block = PropertiesAt(0);
    if (!texture.empty()) {
        static const int baseMap = MaterialProperties::PropertyToID("_BaseMap");
        // Works on a copy, so the texture does not leak into the renderer's own property block.
        // The copy is a member because the item keeps a pointer to it.
        drawBlock_ = item.block ? *item.block : MaterialProperties();
        // Set after the copy, so the billboard's texture wins over a base map in the block.
        drawBlock_.SetTexture(baseMap, TextureLibrary::Find(texture));
        item.block = &drawBlock_;
    }
    item.renderQueue = QueueOf(item.material);
    item.depth = DepthAlong(view, center);
    list.Add(item);
}

// ---------------------------------------------------------------------------------------------
// LODGroup

void LODGroup::Fields(FieldVisitor& v) {
    ZB_FIELD(v, lods);
    ZB_FIELD(v, size);
}

void LODGroup::Choose(const RenderView& view) {
    int level = -1;
    if (forced_ >= 0) {
        // A forced level past the end gives -1, which hides the listed renderers.
        level = static_cast<size_t>(forced_) < lods.size() ? forced_ : -1;
    } else {
        const float distance = Vector3::Distance(transform()->position(), view.position);
        const float halfTan = Mathf::Tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
        // The share of the view's height that size takes up: size 2 at distance 10 with a 60
        // degree field of view gives about 0.17. At distance 0 the huge value avoids a division by
        // zero.
        const float height = distance > 0.0f ? size / (2.0f * distance * halfTan) : 1e30f;
        // The first threshold reached wins, so lods have to run from the largest down. With
        // thresholds 0.5 and 0.1, a height of 0.17 picks level 1, and 0.05 leaves -1.
        for (size_t i = 0; i < lods.size(); ++i)
            if (height >= lods[i].screenRelativeTransitionHeight) {
                level = static_cast<int>(i);
                break;
            }
    }
    current_ = level;
    // Hide first, then show: a renderer in two levels shows with either.
    for (const LOD& lod : lods)
        for (const Ref<Renderer>& r : lod.renderers)
            if (Renderer* renderer = r.Get()) renderer->SetHiddenByLod(true);
    if (level >= 0)
        for (const Ref<Renderer>& r : lods[static_cast<size_t>(level)].renderers)
            if (Renderer* renderer = r.Get()) renderer->SetHiddenByLod(false);
}

ZB_REGISTER_COMPONENT(MeshFilter);
ZB_REGISTER_COMPONENT(MeshRenderer);
ZB_REGISTER_COMPONENT(SkinnedMeshRenderer);
ZB_REGISTER_COMPONENT(LineRenderer);
ZB_REGISTER_COMPONENT(BillboardRenderer);
ZB_REGISTER_COMPONENT(LODGroup);

}  // namespace engine
