#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBLayer.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBRagdollController.h"
#include "presentation/PresentationFwd.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/ZBBoneMap.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

namespace engine {
class DataAsset;
class LODGroup;
class MultiAimConstraint;
class Renderer;
class RigBuilder;
class Transform;
}  // namespace engine
class ArmsIKManager;
class CharacterBonesParts;
class CharacterClothesController;
class CharacterMeshParts;
class SpineIKManager;
class WeaponVisualController;
class ZBPawnShadow;

// The graphics root of one pawn: the visible body the animation brain moves and dresses while
// the simulation runs on its own position. It binds the animation player wrapper, the body
// meshes and their levels of detail, clothes and weapons, body effects, the ragdoll, the
// thought bubble, the sound cues and the blob shadow. It reads the pawn and never writes
// anything the simulation reads (the timed deaths' `desactivePawn` flag is the one exception the
// pawn waits on, and the pawn's own dying time covers it). Also a display model in menus,
// without an owner.
class ZBPawnPuppet : public engine::Script, public iZBRagdollPuppet {
    ZB_TYPE(ZBPawnPuppet, engine::Script)
public:
    struct UpgradeMaterial {
        std::string name;
        engine::Ref<engine::Material> material;
        void Fields(engine::FieldVisitor& v);
    };
    struct RevealExtras {
        engine::Ref<engine::Behaviour> anim;  // a named animation player component
        engine::Ref<engine::Renderer> renderer;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr std::string_view kNullSkinMessage = "trying to set a null skin material";
    static constexpr float kNoAttackDirection = -10.0f;

    engine::Vector3 resetPosition;
    engine::Color colorDamage = engine::Color::white;
    float damageTime = 0.2f;  // seconds
    float invDamageTime = 5.0f;
    float currDamageTime = 0.0f;
    engine::Ref<engine::Material> frozenPawnMaterial;
    engine::Ref<engine::Material> overheatSkeletonMaterial;
    engine::Ref<engine::Material> powerMaterial;
    std::vector<UpgradeMaterial> upgradeMaterials;
    engine::Ref<engine::Material> defaultMaterial;
    engine::Ref<engine::DataAsset> animPreset;  // an asset that offers iZBAppearancePreset
    engine::Ref<engine::GameObject> mainGraphicsObj;
    engine::Ref<engine::Behaviour> _animPlayer;  // a component that offers iZBPuppetAnimPlayer
    engine::Ref<CharacterMeshParts> _meshBodyParts;
    engine::Ref<CharacterBonesParts> _bonesBodyParts;
    engine::Ref<CharacterClothesController> _clothesController;
    engine::Ref<ZBRagdollController> _ragdollToAnimatedControl;
    engine::Ref<engine::Behaviour> _visualFXControl;  // a component that offers iZBPuppetBodyFX
    engine::Ref<WeaponVisualController> _weaponVisualController;
    engine::Ref<ZBThoughtsController> _thoughtsController;
    engine::Ref<ZBPawnAudio> _audioController;  // the pawn's sound cues
    engine::Ref<ZBPawnShadow> _pawnShadow;
    engine::Ref<engine::LODGroup> lodGroup;
    engine::Ref<engine::RigBuilder> rigBuilder;
    engine::Ref<engine::Transform> spellCastTransform;
    engine::Ref<engine::Transform> ikAimTransform;
    engine::Ref<engine::MultiAimConstraint> headIKAim;
    engine::Ref<engine::MultiAimConstraint> spineIKAim;
    engine::Ref<ArmsIKManager> _IKArmsManager;
    engine::Ref<SpineIKManager> _IKSpineManager;
    float lerpIKTime = 0.15f;  // seconds
    float invLerpIKTime = 0.0f;
    float lerpIKDurationElapse = 0.0f;
    bool enableIKAim = false;
    bool enableIKAimLerp = false;
    ZBPawn* owner = nullptr;
    bool shouldSimulateAnimation = false;
    int layerEnableSilhouette = ZBLayer::PawnPuppet;
    int layerDisableSilhouette = ZBLayer::PawnCloth;
    ZBBoneMap boneMap;
    RevealExtras revealExtras;
    float durationDieSpikes = 1.5f;  // seconds
    // Until an animation brain drives the puppet (its first SetOwner turns this off), a puppet
    // with this set initialises itself whenever its pawn comes into play and ticks itself late
    // every frame.
    bool driveItself = false;

    void Fields(engine::FieldVisitor& v) override;

    // Set-up.
    void Init();
    void SetOwner(ZBPawn* pawn) {
        owner = pawn;
        driveItself = false;
    }
    void ResetPositionAndRotation(engine::Transform* t) const;
    void ForceLOD0();
    // Editor validation: the bone map from the bone set's root, the level-of-detail group.
    void OnValidate();

    // Materials and shader values, all on the one property block.
    void SetSkinMaterial(engine::Material* material);
    void SetSkeletonMaterial(engine::Material* material);
    void SetPowerMaterial() { SetSkinMaterial(powerMaterial.Get()); }
    void RemovePowerMaterial() { SetSkinMaterial(defaultMaterial.Get()); }
    void ResetSkinMaterial();
    void SetUpgradeMaterial();
    engine::MaterialPropertyBlock& GetPropertyBlock();
    void SetPropertyBlock(const engine::MaterialPropertyBlock& block);
    void SetMaterialFloat(std::string_view name, float value);
    void SetMaterialFloat(int id, float value);
    void SetMaterialColor(std::string_view name, const engine::Color& value);
    void SetMaterialVector(int id, const engine::Vector4& value);
    void ActiveOutline(bool on) { SetMaterialFloat("ZBOutline", on ? 1.0f : 0.0f); }
    void SetMaskColor(const engine::Color& color) { SetMaterialColor("_ColorMask", color); }
    void FeedBackFlashDamage();
    void SetSilhouetteEnabled(bool on);

    // Animation pass-throughs.
    bool updatingAnimationManually() const;
    void SetAnimatorEnabled(bool on) override;
    void SetPoseForRagdoll() override;
    void SetupForReveal();
    void PlayReveal();

    // Switches the brain calls.
    void SetClimbing(bool on);
    void SetDefending(bool on);
    void SetAttacking(bool on, float specificAttackDirection = kNoAttackDirection);
    void SetAimIKEnable(bool on);

    // Hit reactions.
    void ReactHit(ZBDamageFrom damageFrom, const engine::Vector3& direction);
    void ReactShieldHit(ZBDamageFrom damageFrom, const engine::Vector3& direction);
    void Squash(const engine::Vector3& direction);
    void Knock(const engine::Vector3& direction, float force);
    void GetUpFromKnockedRagdollState();
    void RandomDropAnything(float chance);
    void Blood(const engine::Vector3& position, const engine::Vector3& normal);

    // Death effects.
    void DropAllObjects();
    void Die(bool explode, const engine::Vector3& direction, float force, bool canDie);
    void DieByPop();
    void PopBody();
    void DieByFreeze();
    void DieBySpikes();
    void DieByCrush(float delayFlatten);
    void DieByAsh();
    void SuddenDeath();
    float GetDeadDuration();

    // Once a frame after the others (the brain's LateTick, or a menu screen).
    void LateTick(float deltaTime);

    // The parts, for the brain, the pawn and the effects.
    iZBPuppetAnimPlayer* GetAnimPlayer() const;
    engine::Behaviour* GetAnimPlayerComponent() const { return _animPlayer.Get(); }
    iZBPuppetBodyFX* GetVisualFX() const;
    ZBPawnAudio* GetAudioComponent() const { return _audioController.Get(); }
    ZBRagdollController* GetRagdollController() const;
    CharacterMeshParts* GetMeshParts() const;
    CharacterBonesParts* GetBonesParts() const;
    CharacterClothesController* GetClothesController() const;
    WeaponVisualController* GetWeaponController() const;
    ZBThoughtsController* GetThoughtsController() const;
    ArmsIKManager* GetArmsIK() const;
    SpineIKManager* GetSpineIK() const;
    ZBPawnShadow* GetShadow() const;
    const iZBAppearancePreset* GetAppearancePreset() const;
    // The look's own generator: reseeded from the pawn's index and the puppet's life count at
    // every Init, so a pawn's look is the same on every run and never touches a gameplay draw.
    engine::RandomStream& LookRandom() { return lookRandom_; }
    int lifeCount() const { return lifeCount_; }

    // The ragdoll's view (iZBRagdollPuppet).
    ZBPawn* OwnerPawn() const override { return owner; }
    engine::Transform* PuppetTransform() const override { return transform(); }
    const ZBRagdollBones& Bones() const override;
    void InitiateGetUpAnimation(bool facingUp) override;
    bool HasClothesController() const override { return _clothesController.IsAssigned() && GetClothesController(); }
    void DisableAllClothColliders() override;
    void ResetAllClothColliders() override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AimStep();
    void AimFadeStep(float deltaTime);
    void SetAimWeights(float weight);
    engine::Routine SpikesRoutine();
    engine::Routine AshRoutine();
    // When the template carries no body effects: the puppet's own body dissolve.
    engine::Routine FallbackDissolve(bool dissolveSkeleton, bool showSkeleton);
    void BodyDissolve(bool dissolveSkeleton, bool showSkeleton);
    void ClearPowerUpParticles();
    ZBPawnType OwnerTypeOr(ZBPawnType fallback) const;
    // The owner, or while the puppet drives itself the pawn above it (read only).
    const ZBPawn* LookOwner() const;
    void PutMaterialToMesh(std::string_view key, int index);

    engine::MaterialPropertyBlock mpb_;
    bool mpbCreated_ = false;
    engine::RandomStream lookRandom_;
    int lifeCount_ = 0;
    mutable ZBRagdollBones ragdollBones_;
};
