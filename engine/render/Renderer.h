#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {

class RenderList;
struct RenderView;

// Something drawn. Holds the materials it draws with (shared, or its own instances once
// material() is asked for) and one property block per material index. Drawn when enabled,
// on an active object of a live scene, on a layer of the camera's culling mask, inside the
// camera's frustum, and not hidden by its level-of-detail group.
class Renderer : public Behaviour {
    ZB_TYPE(Renderer, Behaviour)
public:
    // Shared materials, one per sub-mesh (the last one repeats for further sub-meshes).
    std::vector<Ref<Material>> sharedMaterials;

    void Fields(FieldVisitor& v) override;

    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].Get(); }
    void SetSharedMaterial(Material* material);
    // The renderer's own copy of its first material, made on first use (later changes to the
    // shared one do not reach it). materials() makes a copy of each.
    Material* material();
    std::vector<Material*> materials();
    // The material drawn at a material index, own instance first.
    const Material* MaterialAt(int index) const;
    int materialCount() const { return static_cast<int>(sharedMaterials.size()); }

    // Index -1: the block for every material index without its own.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex = -1);
    // Copies the block in use at the index into block (cleared when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex = -1) const;
    bool HasPropertyBlock() const;
    // The block drawn at the index: its own, else the general one, else null.
    const MaterialProperties* PropertiesAt(int materialIndex) const;

    // World-space bounds of what it draws.
    virtual Bounds bounds() const = 0;
    // Adds its draw items. Called only when it passed every visibility test.
    virtual void Collect(RenderList& list, const RenderView& view) = 0;

    // Set by its level-of-detail group each frame.
    bool hiddenByLod() const { return hiddenByLod_; }
    void SetHiddenByLod(bool hidden) { hiddenByLod_ = hidden; }

protected:
    Renderer() = default;

private:
    std::vector<std::unique_ptr<Material>> ownMaterials_;  // by index; null: the shared one
    std::vector<std::pair<int, MaterialPropertyBlock>> blocks_;  // by material index, -1 general
    bool hiddenByLod_ = false;
};

// Holds the mesh a MeshRenderer on the same object draws: by resource name from data, or
// set by code (owned or not).
class MeshFilter : public Component {
    ZB_TYPE(MeshFilter, Component)
public:
    std::string mesh;  // "Models/Tiles.gltf#Floor"

    void Fields(FieldVisitor& v) override { ZB_FIELD(v, mesh); }
    // The mesh named by `mesh` (looked up once), or the one set by code.
    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // Takes ownership of a mesh made for this filter.
    Mesh* SetOwnedMesh(std::unique_ptr<Mesh> mesh);
    // The mesh's local bounds, without reading a mesh not read yet where its model says them
    // (MeshLibrary::FindBounds); empty bounds when there is no mesh.
    Bounds sharedBounds() const;

private:
    mutable Bounds bounds_;
    mutable uint64_t boundsGeneration_ = 0;  // MeshLibrary::generation() of bounds_, 0: none
    mutable Mesh* resolved_ = nullptr;
    mutable std::string resolvedName_;
    mutable uint64_t resolvedGeneration_ = 0;  // MeshLibrary::generation() of the lookup
    Ref<Mesh> codeMesh_;                        // set by code; wins over the name
    std::unique_ptr<Mesh> owned_;
};

class MeshRenderer : public Renderer {
    ZB_TYPE(MeshRenderer, Renderer)
public:
    Bounds bounds() const override;
    void Collect(RenderList& list, const RenderView& view) override;
    Mesh* mesh() const;
    // The mesh's bounds in its own space (MeshFilter::sharedBounds).
    Bounds localBounds() const;
};

// A mesh moved by bones (transforms anywhere in the scene), skinned on the GPU. Blend shape
// weights (0 to 100) are applied on the CPU into a copy of the mesh kept by the renderer.
class SkinnedMeshRenderer : public Renderer {
    ZB_TYPE(SkinnedMeshRenderer, Renderer)
public:
    std::string mesh;  // resource name, as MeshFilter's
    std::vector<Ref<Transform>> bones;  // one per bind pose of the mesh
    Ref<Transform> rootBone;
    std::vector<float> blendShapeWeights;

    void Fields(FieldVisitor& v) override;
    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // bone world matrix x bind pose, per bone (identity for a missing bone).
    void ComputeBoneMatrices(std::vector<Matrix4x4>& out) const;
    // The posed mesh in world space, skinned on the CPU as the GPU would (tests, picking).
    void BakeMesh(Mesh& out) const;

    Bounds bounds() const override;
    void Collect(RenderList& list, const RenderView& view) override;

    // The mesh drawn: the shared one, or the copy with the blend shapes applied.
    const Mesh* drawnMesh();

private:
    mutable Mesh* resolved_ = nullptr;
    mutable std::string resolvedName_;
    mutable uint64_t resolvedGeneration_ = 0;
    Ref<Mesh> codeMesh_;
    std::shared_ptr<Mesh> blended_;  // shared with every body blending the same mesh alike
    std::vector<float> blendedWeights_;
    const Mesh* blendedSource_ = nullptr;
    uint64_t blendedVersion_ = 0;
    // The bones' world matrices (identity for a missing bone).
    const std::vector<Matrix4x4>& BoneWorlds() const;
    void AppendBoneMatrices(std::vector<Matrix4x4>& out) const;

    mutable std::vector<Matrix4x4> worlds_;
    // By bone: where its parent sits in bones (a hint, checked as it is used), and the bones
    // met this pass.
    static constexpr uint32_t kNoSlot = ~0u;
    struct ParentSlot {
        const Transform* parent = nullptr;
        uint32_t slot = kNoSlot;
    };
    mutable std::vector<ParentSlot> parentSlots_;
    mutable std::vector<const Transform*> seen_;
    // The last place before i holding parent among the bones met this pass so far; i if none.
    size_t EarlierSlotOf(const Transform* parent, size_t i) const;
    // A gathering asks a body's bounds twice (the cull, the depth) and its bones' matrices three
    // times; nothing moves during one, so each is worked out once a pass (0: not kept).
    mutable uint64_t worldsPass_ = 0;
    mutable uint64_t boundsPass_ = 0;
    mutable Bounds passBounds_;
};

// A strip through points, facing the camera, widthMultiplier wide, in world space or the
// object's; the colour runs from startColor to endColor by point index.
class LineRenderer : public Renderer {
    ZB_TYPE(LineRenderer, Renderer)
public:
    std::vector<Vector3> positions;
    bool loop = false;
    bool useWorldSpace = true;
    float widthMultiplier = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;

    void Fields(FieldVisitor& v) override;
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;

    Bounds bounds() const override;
    void Collect(RenderList& list, const RenderView& view) override;

private:
    Mesh strip_;
    std::vector<Vector3> points_;  // world-space points, kept to save allocating every frame
};

// A textured quad that always faces the camera (sprites, markers).
class BillboardRenderer : public Renderer {
    ZB_TYPE(BillboardRenderer, Renderer)
public:
    Vector2 size = Vector2(1.0f, 1.0f);
    Color color = Color::white;
    std::string texture;  // optional texture resource

    void Fields(FieldVisitor& v) override;
    Bounds bounds() const override;
    void Collect(RenderList& list, const RenderView& view) override;

private:
    Mesh quad_;
    MaterialProperties drawBlock_;  // the renderer's block at index 0 with the texture added
};

// Shows one set of renderers by the share of the screen's height the group covers: LOD i
// while that share is at least lods[i].screenRelativeTransitionHeight; none below the last.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
    void Fields(FieldVisitor& v) {
        ZB_FIELD(v, screenRelativeTransitionHeight);
        ZB_FIELD(v, renderers);
    }
};

class LODGroup : public Behaviour {
    ZB_TYPE(LODGroup, Behaviour)
public:
    std::vector<LOD> lods;
    float size = 1.0f;  // world size of the group, against the screen's height

    void Fields(FieldVisitor& v) override;
    // -1: chosen by distance again.
    void ForceLOD(int index) { forced_ = index; }
    int forcedLod() const { return forced_; }
    // The level shown by the last camera that rendered; -1 none.
    int currentLod() const { return current_; }
    // Chooses the level for the view and hides the other levels' renderers.
    void Choose(const RenderView& view);

private:
    int forced_ = -1;
    int current_ = -1;
};

}  // namespace engine
