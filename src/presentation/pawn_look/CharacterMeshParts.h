#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "presentation/pawn_look/ZBBoneMap.h"

namespace engine {
class Material;
class Mesh;
class MaterialPropertyBlock;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine
class iZBAppearancePreset;

enum class TypeOfCharacter : int32_t { Unique = 0, Male = 1, Female = 2 };
enum class ZBLevelLOD : int32_t { Low = 0, High = 1, None = 2 };

// One mesh option (templates: entry 0 near, entry 1 far) or one set of the puppet's own
// instance renderers.
struct SkinnedMeshsLods {
    TypeOfCharacter type = TypeOfCharacter::Unique;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> lods;
    void Fields(engine::FieldVisitor& v);
};

// The renderers of one whole body.
struct MeshParts {
    std::vector<engine::Ref<engine::Renderer>> completeBody;
    void Fields(engine::FieldVisitor& v);
    void SetActive(bool on) const;
};

// The body of a pawn puppet: the living body's and the skeleton's renderers, their base
// materials, the random look drawn at every respawn and the near/far mesh swap.
class CharacterMeshParts : public engine::Script {
    ZB_TYPE(CharacterMeshParts, engine::Script)
public:
    MeshParts mesh;
    MeshParts skeletonMesh;
    std::vector<engine::Ref<engine::Material>> baseMaterials;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRendererForSwap;
    engine::Ref<engine::Transform> rootForSwap;
    std::vector<engine::Ref<engine::Renderer>> renderers;  // take the block and layer with mesh
    float lodDistance = 10.0f;                             // world units
    ZBLevelLOD currLodLevel = ZBLevelLOD::High;
    ZBLevelLOD lastLod = ZBLevelLOD::None;
    bool useVariations = false;
    TypeOfCharacter typeGender = TypeOfCharacter::Unique;
    engine::Ref<engine::Material> pawnMaterial;   // skin and beard
    engine::Ref<engine::Material> clothMaterial;  // handles, pants, necklace
    std::vector<SkinnedMeshsLods> skins;
    SkinnedMeshsLods currentSkin;
    std::vector<SkinnedMeshsLods> necklaces;
    SkinnedMeshsLods currentNecklaces;
    std::vector<SkinnedMeshsLods> beards;
    SkinnedMeshsLods currentBeards;
    std::vector<SkinnedMeshsLods> handleR;
    SkinnedMeshsLods currentHandleR;
    std::vector<SkinnedMeshsLods> handleL;
    SkinnedMeshsLods currentHandleL;
    std::vector<SkinnedMeshsLods> pants;
    SkinnedMeshsLods currentPants;
    SkinnedMeshsLods skinLOD;
    SkinnedMeshsLods beardLOD;
    SkinnedMeshsLods handle_LLOD;
    SkinnedMeshsLods handle_RLOD;
    SkinnedMeshsLods necklaceLOD;
    SkinnedMeshsLods pantLOD;
    ZBBoneMap boneMap;
    // Draws the worn parts as a second sub-mesh of the skin's renderer (their own renderers
    // switched off): one renderer and two draws a body instead of six. The parts must share the
    // skin's skeleton, bone for bone.
    bool mergePartsIntoSkin = false;

    void Fields(engine::FieldVisitor& v) override;

    // The look's draws come from this stream (the puppet hands over its own); never a
    // generator the simulation reads.
    void SetLookRandom(engine::RandomStream* random) { random_ = random; }
    void ResetMeshes();
    // Draws the look from the puppet's generator. The preset is not read.
    void RandomCloths(const iZBAppearancePreset* preset, const std::vector<engine::Transform*>& bones,
                      const std::vector<std::string>& names);
    void SetSkinMaterial(engine::Material* material);
    void SetSkeletonMaterial(engine::Material* material);
    void ResetMaterials();
    void SetPropertyBlock(const engine::MaterialPropertyBlock& block, int materialIndex);
    void SetMeshLayer(int layer);
    // The near/far swap by the main camera's distance; near for good once forced (a model a
    // menu shows close up through a camera of its own).
    void LateTick();
    bool forceNearLod = false;
    // From an explicit viewer position (the main camera's in LateTick).
    void UpdateLod(const engine::Vector3& viewer);
    void SwapMesh();
    // The skin's renderer with the parts merged in (done after every draw and swap when asked).
    void MergeParts();

    static void ActivateLods(const SkinnedMeshsLods& instances, bool on);
    void FillInstances(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& templates,
                       const SkinnedMeshsLods& instances, engine::Material* material);
    static std::vector<const SkinnedMeshsLods*> GetFilterMesh(const std::vector<SkinnedMeshsLods>& options,
                                                              TypeOfCharacter type);
    void InitLods(const std::vector<SkinnedMeshsLods>& options, const SkinnedMeshsLods& instances,
                  engine::Material* material, SkinnedMeshsLods& selection);
    void CopyMeshAndSkeletonData(const engine::SkinnedMeshRenderer& source, engine::SkinnedMeshRenderer& target);

private:
    engine::RandomStream& LookRandom() { return random_ ? *random_ : ownRandom_; }
    const engine::Mesh* skinSource_ = nullptr;  // the skin's own mesh, before the merge
    std::shared_ptr<engine::Mesh> mergedMesh_;
    engine::RandomStream* random_ = nullptr;
    engine::RandomStream ownRandom_{0x6d657368u};
    // Bone names of each template renderer, by its mesh's instance id; kept for the whole run.
    static std::map<uint32_t, std::vector<std::string>>& SourceSkin();
    static std::vector<bool>& TestedBones();
};

// Small renderer helpers.
struct MeshRendererExtensions {
    static void AddMaterial(engine::Renderer* renderer, engine::Material* material);
    static void RemoveMaterial(engine::Renderer* renderer, engine::Material* material);
    static void ChangeMaterialSize(std::vector<engine::Ref<engine::Material>>& materials, int size);
    static void SetNewArmature(engine::SkinnedMeshRenderer& renderer, engine::Transform* newRoot);
};
