/*
 * Drives one pawn's visible body: it resets the parts at the start of a life, passes hits,
 * switches and deaths on to them, and ticks them late in the frame. Init has to run before the
 * rest, since it seeds the look's random stream, binds the parts and undoes what the previous
 * death hid. Shader values gather in one shared property block that is pushed whole to the body,
 * the clothes and the reveal renderer. The aim weights and the damage flash are only started by
 * their setters; LateTick moves them on frame by frame. A part that is not assigned is skipped, so
 * a puppet may carry just some of them.
 */
#include "presentation/pawn_look/ZBPawnPuppet.h"

#include <algorithm>

#include "engine/anim/RigConstraints.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "level/ZBLevelFrameHooks.h"
#include "presentation/ZBThoughtsController.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/pawn_look/CharacterBonesParts.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBBodyIK.h"
#include "presentation/pawn_look/ZBPawnShadow.h"

ZB_REGISTER_COMPONENT(ZBPawnPuppet);

namespace {
// Goes into the first mix of each seed, so changing it changes the look of all pawns at once.
constexpr uint32_t kLookSeed = 0x70757070u;

// splitmix-style mix of the look's seed parts: nearby pawns get unrelated looks.
uint32_t MixSeed(uint32_t a, uint32_t b) {
    // The shifts act on the first argument only, so the order of the arguments matters: Init mixes
    // in the pawn index first and the life count second. Overflow simply wraps, as the type is
    // unsigned.
    uint32_t h = a ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
}  // namespace

void ZBPawnPuppet::UpgradeMaterial::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, name);
    ZB_FIELD(v, material);
}

void ZBPawnPuppet::RevealExtras::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, anim);
    ZB_FIELD(v, renderer);
}

// Runtime state such as the owner, the default material, the timers and spellCastTransform is not
// visited here. invDamageTime and invLerpIKTime are left out too, because they are worked out
// again from damageTime and lerpIKTime.
void ZBPawnPuppet::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, resetPosition);
    ZB_FIELD(v, colorDamage);
    ZB_FIELD(v, damageTime);
    ZB_FIELD(v, frozenPawnMaterial);
    ZB_FIELD(v, overheatSkeletonMaterial);
    ZB_FIELD(v, powerMaterial);
    ZB_FIELD(v, upgradeMaterials);
    ZB_FIELD(v, animPreset);
    ZB_FIELD(v, mainGraphicsObj);
    ZB_FIELD(v, _animPlayer);
    ZB_FIELD(v, _meshBodyParts);
    ZB_FIELD(v, _bonesBodyParts);
    ZB_FIELD(v, _clothesController);
    ZB_FIELD(v, _ragdollToAnimatedControl);
    ZB_FIELD(v, _visualFXControl);
    ZB_FIELD(v, _weaponVisualController);
    ZB_FIELD(v, _thoughtsController);
    ZB_FIELD(v, _audioController);
    ZB_FIELD(v, _pawnShadow);
    ZB_FIELD(v, lodGroup);
    ZB_FIELD(v, rigBuilder);
    ZB_FIELD(v, ikAimTransform);
    ZB_FIELD(v, headIKAim);
    ZB_FIELD(v, spineIKAim);
    ZB_FIELD(v, _IKArmsManager);
    ZB_FIELD(v, _IKSpineManager);
    ZB_FIELD(v, lerpIKTime);
    ZB_FIELD(v, layerEnableSilhouette);
    ZB_FIELD(v, layerDisableSilhouette);
    ZB_FIELD(v, boneMap);
    ZB_FIELD(v, revealExtras);
    ZB_FIELD(v, durationDieSpikes);
    ZB_FIELD(v, driveItself);
}

// Each enabling counts as a new life for a puppet that drives itself. Once SetOwner has cleared
// the flag, calling Init and LateTick is up to the caller.
void ZBPawnPuppet::OnEnable() {
    if (driveItself) Init();
}

void ZBPawnPuppet::LateUpdate() {
    if (driveItself) LateTick(engine::Time::DeltaTime());
}

// An explicit owner wins. The search through the parents is made only while the puppet drives
// itself, so a display model without an owner gets null, and callers must allow for that.
const ZBPawn* ZBPawnPuppet::LookOwner() const {
    if (owner) return owner;
    return driveItself ? gameObject()->GetComponentInParent<ZBPawn>(true) : nullptr;
}

// ---- set-up ----

void ZBPawnPuppet::Init() {
    // A death routine left from the last life must end first: a late SpikesRoutine would otherwise
    // call PopBody and hide the fresh body.
    StopAllRoutines();
    ResetPositionAndRotation(transform());
    ++lifeCount_;
    const ZBPawn* lookOwner = LookOwner();
    // The index is shifted by one so that 0 stands for "no pawn": pawn 0 mixes in 1, pawn 4 mixes
    // in 5. The life count, already raised above, gives the same pawn another look in its next
    // life. Seeding has to come before RandomCloths, which follows the handover of this stream.
    lookRandom_.Seed(MixSeed(MixSeed(kLookSeed, lookOwner ? static_cast<uint32_t>(lookOwner->pawnIndex) + 1u : 0u),
                             static_cast<uint32_t>(lifeCount_)));
    if (iZBPuppetAnimPlayer* anim = GetAnimPlayer()) anim->VerifyControll();
    if (ZBRagdollController* ragdoll = _ragdollToAnimatedControl.Get()) ragdoll->Init(this);
    if (CharacterBonesParts* bones = _bonesBodyParts.Get()) bones->ResetBody();
    // A bone map never filled by the editor (a template written by hand) is filled here alike.
    if (boneMap.transforms.empty()) OnValidate();
    CharacterMeshParts* meshes = _meshBodyParts.Get();
    if (meshes) {
        meshes->SetLookRandom(&lookRandom_);
        meshes->ResetMeshes();
        // Needs the bone map, which is why an empty one is filled further up.
        meshes->RandomCloths(GetAppearancePreset(), boneMap.Transforms(), boneMap.names);
    }
    if (CharacterClothesController* clothes = _clothesController.Get()) {
        // Clothes are set up after the meshes because the gender is read from them; without mesh
        // parts the type is Unique.
        clothes->Init(meshes ? meshes->typeGender : TypeOfCharacter::Unique);
        clothes->ResetClothes();
    }
    if (iZBPuppetBodyFX* fx = GetVisualFX()) {
        fx->Init(*this);
        fx->ResetBody(*this);
    }
    if (ZBThoughtsController* thoughts = _thoughtsController.Get()) thoughts->Init();
    if (ZBPawnShadow* shadow = _pawnShadow.Get()) shadow->Init(this);
    if (WeaponVisualController* weapons = _weaponVisualController.Get()) weapons->Init(this);
    if (iZBPuppetAnimPlayer* anim = GetAnimPlayer()) anim->Init(false);
    // Needs an owner with a manager as well as an installed hook. The hook is handed
    // spellCastTransform, the point AimStep follows; while that reference is empty, aiming leaves
    // the aim transform alone.
    if (const ZBGameManager* game = owner && owner->manager ? owner->manager->Root() : nullptr)
        if (const auto ring = ZBLevelFrameHooks::Installed().spellAimRing) ring(*game, spellCastTransform);
    // It stays under its pawn: the pawn's transform follows the simulation position and facing
    // every frame, so the brain has nothing to place.
    gameObject()->SetActive(true);
    SetAimWeights(0.0f);
    enableIKAim = false;
    // Brings back the graphics that PopBody switched off in an earlier life.
    if (engine::GameObject* main = mainGraphicsObj.Get()) main->SetActive(true);
    // Kept as a factor so that the flash needs no division per frame: 0.2 s gives 5. damageTime
    // must not be zero.
    invDamageTime = 1.0f / damageTime;
    SetSilhouetteEnabled(true);
}

// Works in local space, so the puppet returns to its set offset under the parent, with no turn of
// its own.
void ZBPawnPuppet::ResetPositionAndRotation(engine::Transform* t) const {
    if (!t) return;
    t->SetLocalPosition(resetPosition);
    t->SetLocalRotation(engine::Quaternion::identity);
}

// The mesh parts are ticked at once, so the forced level does not wait for the next LateTick.
void ZBPawnPuppet::ForceLOD0() {
    if (engine::LODGroup* group = lodGroup.Get()) group->ForceLOD(0);
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) {
        meshes->forceNearLod = true;
        meshes->LateTick();
    }
}

// Refills the bone map on each call, but looks for a level-of-detail group only when none is
// assigned, so a hand-picked group stays. Init also calls this at run time when the map is empty.
void ZBPawnPuppet::OnValidate() {
    if (const CharacterBonesParts* bones = _bonesBodyParts.Get())
        if (engine::Transform* root = bones->_root.Get()) boneMap.FillWithRoot(root);
    if (!lodGroup) lodGroup = gameObject()->GetComponentInChildren<engine::LODGroup>(true);
}

// ---- materials and shader values ----

void ZBPawnPuppet::SetSkinMaterial(engine::Material* material) {
    if (!material) {
        engine::Log::Error(kNullSkinMessage, this);
        return;
    }
    // The first material to arrive is kept as the one RemovePowerMaterial goes back to, and later
    // calls don't replace it. The normal skin therefore has to be set before the power material.
    if (!defaultMaterial) defaultMaterial = material;
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) meshes->SetSkinMaterial(material);
    if (engine::Renderer* r = revealExtras.renderer.Get()) r->SetSharedMaterial(material);
}

void ZBPawnPuppet::SetSkeletonMaterial(engine::Material* material) {
    if (!material) {
        engine::Log::Error(kNullSkinMessage, this);
        return;
    }
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) meshes->SetSkeletonMaterial(material);
}

void ZBPawnPuppet::ResetSkinMaterial() {
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) meshes->ResetMaterials();
}

// Picks the upgrade by the name of each base material and keeps its slot number. With
// "Skin_Gameplay" in slot 2, the entry named "Gameplay" goes to renderer 2 of the complete body.
// Slots that are empty or have another name keep what they show.
void ZBPawnPuppet::SetUpgradeMaterial() {
    CharacterMeshParts* meshes = _meshBodyParts.Get();
    if (!meshes) return;
    for (int i = 0; i < static_cast<int>(meshes->baseMaterials.size()); ++i) {
        const engine::Material* base = meshes->baseMaterials[static_cast<size_t>(i)].Get();
        if (!base) continue;
        const std::string& name = base->name;
        std::string_view key;
        if (name == "Skin_Characters")
            key = "Characters";
        else if (name == "Skin_Gameplay")
            key = "Gameplay";
        else if (name == "Skin_LightBringer")
            key = "LightBringer";
        else if (name == "Bomber")
            key = "Bomber";
        else
            continue;
        PutMaterialToMesh(key, i);
    }
}

void ZBPawnPuppet::PutMaterialToMesh(std::string_view key, int index) {
    CharacterMeshParts* meshes = _meshBodyParts.Get();
    // The search does not stop at a match, so of two entries with the same name the later one
    // stays on the renderer. An entry without a material logs an error and ends the whole search.
    for (const UpgradeMaterial& entry : upgradeMaterials) {
        engine::Material* material = entry.material.Get();
        if (!material) {
            engine::Log::Error(kNullSkinMessage, this);
            return;
        }
        // Comes before the name check, so the first entry can become the default material even
        // when its name does not match.
        if (!defaultMaterial) defaultMaterial = material;
        if (entry.name != key || !meshes) continue;
        // The list of renderers can be shorter than the list of base materials, hence the range
        // check.
        if (index < static_cast<int>(meshes->mesh.completeBody.size()))
            if (engine::Renderer* r = meshes->mesh.completeBody[static_cast<size_t>(index)].Get())
                r->SetSharedMaterial(material);
    }
}

// Gives out the live block, not a copy. A change made through it reaches the renderers only with
// the next SetPropertyBlock.
engine::MaterialPropertyBlock& ZBPawnPuppet::GetPropertyBlock() {
    mpbCreated_ = true;
    return mpb_;
}

void ZBPawnPuppet::SetPropertyBlock(const engine::MaterialPropertyBlock& block) {
    // The setters below edit the block in place and pass it back, so no copy is needed then. A
    // block from outside replaces all values set before, including outline and mask colour.
    if (&block != &mpb_) mpb_ = block;
    mpbCreated_ = true;
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) meshes->SetPropertyBlock(mpb_, 0);
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->SetPropertyBlock(mpb_);
    if (engine::Renderer* r = revealExtras.renderer.Get()) r->SetPropertyBlock(mpb_);
}

// Changes one value and pushes the whole block again, so values set earlier under other names,
// such as the mask colour, stay in force.
void ZBPawnPuppet::SetMaterialFloat(std::string_view name, float value) {
    GetPropertyBlock().properties.SetFloat(name, value);
    SetPropertyBlock(mpb_);
}

void ZBPawnPuppet::SetMaterialFloat(int id, float value) {
    GetPropertyBlock().properties.SetFloat(id, value);
    SetPropertyBlock(mpb_);
}

void ZBPawnPuppet::SetMaterialColor(std::string_view name, const engine::Color& value) {
    GetPropertyBlock().properties.SetColor(name, value);
    SetPropertyBlock(mpb_);
}

void ZBPawnPuppet::SetMaterialVector(int id, const engine::Vector4& value) {
    GetPropertyBlock().properties.SetVector(id, value);
    SetPropertyBlock(mpb_);
}

// Shows the full damage colour at once and starts the countdown that LateTick fades. Another hit
// during the fade starts it again from the full time.
void ZBPawnPuppet::FeedBackFlashDamage() {
    SetMaskColor(colorDamage);
    currDamageTime = damageTime;
}

void ZBPawnPuppet::SetSilhouetteEnabled(bool on) {
    const int layer = on ? layerEnableSilhouette : layerDisableSilhouette;
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->SetMeshLayer(layer);
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) meshes->SetMeshLayer(layer);
}

// ---- animation pass-throughs ----

bool ZBPawnPuppet::updatingAnimationManually() const {
    const iZBPuppetAnimPlayer* anim = GetAnimPlayer();
    return anim && anim->UpdatingAnimationManually();
}

// The animator is switched directly only when the wrapper does not update it by hand. In manual
// mode, or with no wrapper, the wish is just noted in shouldSimulateAnimation.
void ZBPawnPuppet::SetAnimatorEnabled(bool on) {
    iZBPuppetAnimPlayer* anim = GetAnimPlayer();
    if (anim && !anim->UpdatingAnimationManually())
        anim->SetAnimatorEnabled(on);
    else
        shouldSimulateAnimation = on;
}

void ZBPawnPuppet::SetPoseForRagdoll() {
    if (iZBPuppetAnimPlayer* anim = GetAnimPlayer()) anim->SetRagdollPose();
}

void ZBPawnPuppet::InitiateGetUpAnimation(bool facingUp) {
    if (iZBPuppetAnimPlayer* anim = GetAnimPlayer()) anim->InitiateGetUpAnimation(facingUp);
}

// Only activates the object of the extra animation; PlayReveal enables the component itself,
// together with the body's own reveal.
void ZBPawnPuppet::SetupForReveal() {
    if (engine::Behaviour* anim = revealExtras.anim.Get()) anim->gameObject()->SetActive(true);
}

void ZBPawnPuppet::PlayReveal() {
    if (iZBPuppetAnimPlayer* anim = GetAnimPlayer()) anim->PlayReveal();
    if (engine::Behaviour* extra = revealExtras.anim.Get()) extra->SetEnabled(true);
}

// ---- switches ----

void ZBPawnPuppet::SetClimbing(bool on) {
    if (ArmsIKManager* arms = _IKArmsManager.Get()) arms->SetIKActive(!on);
}

// Uses the same arms IK switch as SetClimbing, and no count is kept: whichever was called last
// decides. Leaving either state turns the arms IK on.
void ZBPawnPuppet::SetDefending(bool on) {
    if (ArmsIKManager* arms = _IKArmsManager.Get()) arms->SetIKActive(!on);
}

// A given direction is negated, so 0.5 becomes a side of -0.5. Without one the side is drawn at
// random: 0 to 1 for a weapon in the right hand, -1 to 0 otherwise, also when there is no weapon
// controller. kNoAttackDirection is compared exactly, so callers must pass that very constant.
void ZBPawnPuppet::SetAttacking(bool on, float specificAttackDirection) {
    iZBPuppetAnimPlayer* anim = GetAnimPlayer();
    if (!on) {
        if (anim) anim->ActiveLocomotion();
        return;
    }
    float side;
    if (specificAttackDirection != kNoAttackDirection)
        side = -specificAttackDirection;
    else if (const WeaponVisualController* weapons = _weaponVisualController.Get();
             weapons && weapons->weaponIsInRightHand)
        side = lookRandom_.Range(0.0f, 1.0f);
    else
        side = lookRandom_.Range(-1.0f, 0.0f);
    if (anim) anim->SetAmountSide(side);
}

// Switching on takes full weight at once, while switching off starts a fade that LateTick carries
// out. The spine's weight decides whether there is anything to fade; at zero, or without a spine
// constraint, no fade starts.
void ZBPawnPuppet::SetAimIKEnable(bool on) {
    enableIKAim = on;
    if (on) {
        SetAimWeights(1.0f);
        return;
    }
    if (const engine::MultiAimConstraint* spine = spineIKAim.Get(); spine && spine->weight > 0.0f) {
        lerpIKDurationElapse = 0.0f;
        invLerpIKTime = 1.0f / lerpIKTime;
        enableIKAimLerp = true;
    }
}

void ZBPawnPuppet::SetAimWeights(float weight) {
    if (engine::MultiAimConstraint* spine = spineIKAim.Get()) spine->SetWeight(weight);
    if (engine::MultiAimConstraint* head = headIKAim.Get()) head->SetWeight(weight);
}

// ---- hit reactions ----

void ZBPawnPuppet::ReactHit(ZBDamageFrom damageFrom, const engine::Vector3& direction) {
    if (damageFrom == ZBDamageFrom::Undefined) return;
    if (damageFrom == ZBDamageFrom::PawnTank) {
        if (iZBPuppetAnimPlayer* anim = GetAnimPlayer()) anim->ReceiveBigGuyAttackTrigger();
    } else if (damageFrom == ZBDamageFrom::Hazard) {
        Squash(direction);
    }
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ReactHitFX(damageFrom);
}

// A blocked hit shows the body effect only, with neither the animation trigger nor the squash of
// ReactHit.
void ZBPawnPuppet::ReactShieldHit(ZBDamageFrom damageFrom, const engine::Vector3& /*direction*/) {
    if (damageFrom == ZBDamageFrom::Undefined) return;
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ReactHitFX(damageFrom);
}

void ZBPawnPuppet::Squash(const engine::Vector3& direction) {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ShowSquashedFaceFX(OwnerTypeOr(ZBPawnType::PawnTank), direction);
}

void ZBPawnPuppet::Knock(const engine::Vector3& /*direction*/, float /*force*/) {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->SetKnockedFX(true);
}

void ZBPawnPuppet::GetUpFromKnockedRagdollState() {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->SetKnockedFX(false);
}

// Two draws: the first decides whether something drops, the second whether it is the weapon or the
// hat. A chance of 0.4 gives about 0.2 for each. If the chosen part is missing nothing drops, as
// there is no switch to the other. The draws come from the look's stream, so they shift its later
// results.
void ZBPawnPuppet::RandomDropAnything(float chance) {
    if (!(chance > lookRandom_.Range(0.0f, 1.0f))) return;
    if (lookRandom_.Range(0.0f, 1.0f) < 0.5f) {
        if (WeaponVisualController* weapons = _weaponVisualController.Get()) weapons->DropWeapon();
    } else if (CharacterClothesController* clothes = _clothesController.Get()) {
        clothes->DropHat();
    }
}

void ZBPawnPuppet::Blood(const engine::Vector3& position, const engine::Vector3& normal) {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ShowBloodFXInContactPoint(position, normal);
}

// ---- death effects ----

void ZBPawnPuppet::DropAllObjects() {
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->DropAndHideAllClothes();
    if (WeaponVisualController* weapons = _weaponVisualController.Get()) weapons->DropWeapon();
}

// With canDie false the pawn only loses its clothes and weapon; the body stays whole and keeps its
// power-up particles.
void ZBPawnPuppet::Die(bool /*explode*/, const engine::Vector3& /*direction*/, float /*force*/, bool canDie) {
    DropAllObjects();
    if (!canDie) return;
    BodyDissolve(true, true);
    ClearPowerUpParticles();
}

void ZBPawnPuppet::DieByPop() {
    DropAllObjects();
    ClearPowerUpParticles();
    PopBody();
}

// Hides the graphics, clothes and shadow but leaves the puppet's own object active. SpikesRoutine
// uses this as well, after its delay.
void ZBPawnPuppet::PopBody() {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ShowPopOnDeadParticles(OwnerTypeOr(ZBPawnType::PawnTank));
    if (engine::GameObject* main = mainGraphicsObj.Get()) main->SetActive(false);
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->SetAllClothesActive(false);
    if (ZBPawnShadow* shadow = _pawnShadow.Get()) shadow->SetActive(false);
}

void ZBPawnPuppet::DieByFreeze() {
    engine::Log::Info("Dying by frooze", this);
    DropAllObjects();
    ClearPowerUpParticles();
    BodyDissolve(true, true);
}

void ZBPawnPuppet::DieBySpikes() {
    DropAllObjects();
    ClearPowerUpParticles();
    // Ends whatever routine still runs, so that a second death call cannot leave two timers that
    // both pop the body.
    StopAllRoutines();
    StartRoutine(SpikesRoutine());
}

void ZBPawnPuppet::DieByCrush(float delayFlatten) {
    DropAllObjects();
    ClearPowerUpParticles();
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->FlattenBody(*this, delayFlatten);
    StopAllRoutines();
}

void ZBPawnPuppet::DieByAsh() {
    DropAllObjects();
    ClearPowerUpParticles();
    StopAllRoutines();
    StartRoutine(AshRoutine());
}

// Takes the whole puppet away with no drops and no effects. Init makes the object active again.
void ZBPawnPuppet::SuddenDeath() { gameObject()->SetActive(false); }

// Reports the length of the dissolve effect only, whatever kind of death is playing, and 0 without
// body effects.
float ZBPawnPuppet::GetDeadDuration() {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) return fx->BodyDissolve().GetFXsDuration();
    return 0.0f;
}

// The pawn's own timers end its life: the puppet only shows the death, so the routines flag
// nothing on the pawn.
engine::Routine ZBPawnPuppet::SpikesRoutine() {
    // The body stays visible on the spikes for this time and then pops: with the default 1.5 s the
    // routine lasts 2.1 s in all. Stopping it during this wait means the body never pops.
    co_await engine::WaitForSeconds{durationDieSpikes};
    PopBody();
    co_await engine::WaitForSeconds{0.6f};
}

engine::Routine ZBPawnPuppet::AshRoutine() {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ShowAshVFX();
    co_await engine::WaitForSeconds{5.0f};
}

void ZBPawnPuppet::BodyDissolve(bool dissolveSkeleton, bool showSkeleton) {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->DissolveBody(dissolveSkeleton, showSkeleton);
}

void ZBPawnPuppet::ClearPowerUpParticles() {
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->ClearPowerUpParticles();
}

// The fallback covers display models, which have no pawn to ask.
ZBPawnType ZBPawnPuppet::OwnerTypeOr(ZBPawnType fallback) const {
    const ZBPawn* pawn = LookOwner();
    return pawn ? pawn->pawnType : fallback;
}

// ---- late step ----

void ZBPawnPuppet::LateTick(float deltaTime) {
    // Must run once per frame: a second call would shorten both the aim fade and the damage flash.
    // Active aiming has priority, so a fade that was still running waits until aiming is switched
    // off, which restarts it.
    if (enableIKAim)
        AimStep();
    else if (enableIKAimLerp)
        AimFadeStep(deltaTime);
    if (CharacterMeshParts* meshes = _meshBodyParts.Get()) meshes->LateTick();
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->LateTick();
    if (WeaponVisualController* weapons = _weaponVisualController.Get()) weapons->LateTick();
    if (iZBPuppetBodyFX* fx = GetVisualFX()) fx->LateTick();
    if (currDamageTime > 0.0f) {
        // The clamp to zero makes the last step write plain black, after which the block is left
        // alone until the next flash. With 0.2 s set and 0.05 s gone, 0.15 * 5 gives 0.75 of the
        // damage colour.
        currDamageTime = std::max(0.0f, currDamageTime - deltaTime);
        const float t = engine::Mathf::Clamp01(currDamageTime * invDamageTime);
        const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
        SetMaskColor(engine::Color::Lerp(black, colorDamage, t));
    }
}

void ZBPawnPuppet::AimStep() {
    // The rig is switched on when aiming first needs it; ending the aim only takes the weights
    // down.
    if (engine::RigBuilder* rig = rigBuilder.Get(); rig && !rig->enabled()) rig->SetEnabled(true);
    engine::Transform* aim = ikAimTransform.Get();
    const engine::Transform* cast = spellCastTransform.Get();
    if (!aim || !cast) return;
    const engine::Vector3 castPos = cast->position();
    // Follows the cast point across the ground but keeps the aim transform's own height, so the
    // pawn does not look down at its target.
    engine::Vector3 target(castPos.x, aim->position().y, castPos.z);
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 f = transform()->forward();
    const float g = engine::Vector3::Dot(target - p, f);
    // A target behind the puppet is pushed forward to the plane through its position, so the spine
    // is never asked to twist backwards. At the origin facing +z, a target with x 3 and z -2 has g
    // = -2 and moves to x 3, z 0.
    if (g < 0.0f) target = target + f * -g;
    aim->SetPosition(target);
}

void ZBPawnPuppet::AimFadeStep(float deltaTime) {
    lerpIKDurationElapse += deltaTime;
    // Falls in a straight line from full weight: with 0.15 s set, 0.075 s gives 0.5.
    SetAimWeights(1.0f - lerpIKDurationElapse * invLerpIKTime);
    // The flag's clock is the literal second, not lerpIKTime: the weights reach 0 first.
    if (lerpIKDurationElapse >= 1.0f) {
        lerpIKDurationElapse = 0.0f;
        enableIKAimLerp = false;
        SetAimWeights(0.0f);
    }
}

// ---- parts ----

iZBPuppetAnimPlayer* ZBPawnPuppet::GetAnimPlayer() const {
    engine::Behaviour* b = _animPlayer.Get();
    return b ? engine::ComponentCast<iZBPuppetAnimPlayer>(b) : nullptr;
}

iZBPuppetBodyFX* ZBPawnPuppet::GetVisualFX() const {
    engine::Behaviour* b = _visualFXControl.Get();
    return b ? engine::ComponentCast<iZBPuppetBodyFX>(b) : nullptr;
}

// The asset is held by its general type, so one that does not offer the preset interface yields
// null here.
const iZBAppearancePreset* ZBPawnPuppet::GetAppearancePreset() const {
    const engine::DataAsset* a = animPreset.Get();
    return a ? dynamic_cast<const iZBAppearancePreset*>(a) : nullptr;
}

// These lookups return null for a part that is not assigned.
ZBRagdollController* ZBPawnPuppet::GetRagdollController() const { return _ragdollToAnimatedControl.Get(); }
CharacterMeshParts* ZBPawnPuppet::GetMeshParts() const { return _meshBodyParts.Get(); }
CharacterBonesParts* ZBPawnPuppet::GetBonesParts() const { return _bonesBodyParts.Get(); }
CharacterClothesController* ZBPawnPuppet::GetClothesController() const { return _clothesController.Get(); }
WeaponVisualController* ZBPawnPuppet::GetWeaponController() const { return _weaponVisualController.Get(); }
ZBThoughtsController* ZBPawnPuppet::GetThoughtsController() const { return _thoughtsController.Get(); }
ArmsIKManager* ZBPawnPuppet::GetArmsIK() const { return _IKArmsManager.Get(); }
SpineIKManager* ZBPawnPuppet::GetSpineIK() const { return _IKSpineManager.Get(); }
ZBPawnShadow* ZBPawnPuppet::GetShadow() const { return _pawnShadow.Get(); }

// Rebuilt on each call into one member that the returned reference points to, so a later call
// overwrites what an earlier caller still holds. Without bone parts the result is the default,
// empty set.
const ZBRagdollBones& ZBPawnPuppet::Bones() const {
    ragdollBones_ = {};
    if (const CharacterBonesParts* bones = _bonesBodyParts.Get()) {
        ragdollBones_.root = bones->_root.Get();
        ragdollBones_.backBone = bones->_spine.Get();
        ragdollBones_.resetRootRotation = bones->resetRootRotation;
    }
    return ragdollBones_;
}

void ZBPawnPuppet::DisableAllClothColliders() {
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->DisableAllClothColliders();
}

void ZBPawnPuppet::ResetAllClothColliders() {
    if (CharacterClothesController* clothes = _clothesController.Get()) clothes->ResetAllClothColliders();
}

// The shadow's object is destroyed explicitly along with the puppet, so nothing else should count
// on it outliving its puppet.
void ZBPawnPuppet::OnDestroy() {
    if (ZBPawnShadow* shadow = _pawnShadow.Get()) engine::Destroy(shadow->gameObject());
}
